/*
 * Scrambles and checks short texts for the settings files. Each text becomes its Windows-1252
 * bytes. BerekenCRC turns them into a CRC-16 with a table built at compile time, written as five
 * decimal digits. CodeerTekst puts those digits in front of the upper-case hex of the bytes and
 * then swaps characters in place. DecodeerTekst undoes the swaps in reverse order, checks the five
 * digits against the hex and turns the hex back into text.
 */
#include "core/instellingen/zelkcodering.h"

#include "platform/text/windows1252.h"

#include <array>
#include <cstdint>

namespace {

// Builds the reflected table for CRC-16/ARC: each entry is its index shifted right eight times,
// with 0xA001 applied whenever the low bit was set.
constexpr std::array<std::uint16_t, 256> makeCrcTable()
{
    std::array<std::uint16_t, 256> table{};
    for (unsigned n = 0; n < 256; ++n) {
        std::uint16_t crc = std::uint16_t(n);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? std::uint16_t((crc >> 1) ^ 0xA001) : std::uint16_t(crc >> 1);
        table[n] = crc;
    }
    return table;
}

constexpr std::array<std::uint16_t, 256> crcTable = makeCrcTable();

// The exchange of position j (counted from 1) in a text of length n; applied for j upwards
// it scrambles, for j downwards it restores.
void exchange(QString &d, qsizetype j)
{
    const qsizetype n = d.size();
    // For n = 10: j = 1 swaps positions 1 and 10, j = 2 swaps 2 and 8, j = 3 swaps 3 and 6, and j
    // = 4 swaps 4 and 6. Pairs share positions, so only the exact reverse order restores the text.
    // For j up to n/2 the other position stays between 1 and n.
    const qsizetype other = (j % 2 == 1) ? n - 2 * j + 2 : n - j;
    std::swap(d[j - 1], d[other - 1]);
}

} // namespace

QString BerekenCRC(const QString &tekst)
{
    std::uint16_t crc = 0;
    for (const char b : toWindows1252(tekst.left(255)))
        crc = std::uint16_t((crc >> 8) ^ crcTable[(crc ^ static_cast<unsigned char>(b)) & 0xFF]);
    // The CRC is at most 65535, so five digits always hold it; 42 becomes "00042".
    return QStringLiteral("%1").arg(crc, 5, 10, QLatin1Char('0'));
}

QString CodeerTekst(const QString &tekst)
{
    if (tekst.isEmpty())
        return {};
    const QString hex = QString::fromLatin1(toWindows1252(tekst).toHex().toUpper());
    // The result length is 5 plus twice the byte count, so it is always odd, and the swaps run
    // over its first half.
    QString d = BerekenCRC(hex) + hex;
    for (qsizetype j = 1; j <= d.size() / 2; ++j)
        exchange(d, j);
    return d;
}

QString DecodeerTekst(const QString &tekst)
{
    if (tekst.isEmpty())
        return {};
    QString d = tekst;
    for (qsizetype j = d.size() / 2; j >= 1; --j)
        exchange(d, j);
    // The hex part follows the five check digits; the check below must match the digits
    // CodeerTekst put in front.
    const QString hex = d.mid(5);
    if (d.size() < 5 || BerekenCRC(hex) != d.left(5))
        return QStringLiteral("??");
    QByteArray bytes;
    // Reads two hex digits at a time; a lone last character is ignored.
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        bool ok = false;
        const uint b = hex.mid(i, 2).toUInt(&ok, 16);
        if (!ok) // only a hand-made text passes the check with other characters
            return QStringLiteral("??");
        bytes.append(char(b));
    }
    return fromWindows1252(bytes);
}
