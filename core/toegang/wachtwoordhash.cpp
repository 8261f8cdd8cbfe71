/*
 * Makes and checks password hashes as PBKDF2 with SHA-256, stored as text of four '$'-separated
 * parts. HashWachtwoord draws a fresh 16-byte salt per call, so two hashes of one password differ.
 * ControleerWachtwoord parses the stored text with ontleed and derives again with that text's own
 * salt and iteration count, so hashes made with older counts still verify. IsWachtwoordHash and
 * IsZwakkeHash rely on the same parser, so a text it rejects is neither a hash nor weak.
 */
#include "core/toegang/wachtwoordhash.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {

const QString Voorvoegsel = QStringLiteral("pbkdf2-sha256");
constexpr int ZoutLengte = 16;
constexpr int HashLengte = 32;
// Upper bound for a stored iteration count, so a tampered row cannot stall a login.
constexpr int MaxIteraties = 10000000;

QByteArray afleiden(const QString &wachtwoord, const QByteArray &zout, int iteraties)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, wachtwoord.toUtf8(), zout,
                                              iteraties, HashLengte);
}

bool gelijkInVasteTijd(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char verschil = 0;
    // Every byte is visited and the differences are ORed together, so the running time depends
    // only on the length.
    for (qsizetype i = 0; i < a.size(); ++i)
        verschil |= static_cast<unsigned char>(a[i] ^ b[i]);
    return verschil == 0;
}

struct Delen
{
    int iteraties = 0;
    QByteArray zout;
    QByteArray hash;
};

bool ontleed(const QString &opgeslagen, Delen &delen)
{
    const QStringList stukken = opgeslagen.split(QLatin1Char('$'));
    // Base64 holds no '$', so a well-formed text splits into exactly four parts.
    if (stukken.size() != 4 || stukken[0] != Voorvoegsel)
        return false;
    bool ok = false;
    delen.iteraties = stukken[1].toInt(&ok);
    // A count below 1 or above MaxIteraties is rejected before any derivation runs.
    if (!ok || delen.iteraties < 1 || delen.iteraties > MaxIteraties)
        return false;
    const auto zout = QByteArray::fromBase64Encoding(stukken[2].toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(stukken[3].toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    // The hash must decode to exactly 32 bytes; the salt may have any non-empty length, not only
    // 16.
    if (!zout || !hash || zout.decoded.isEmpty() || hash.decoded.size() != HashLengte)
        return false;
    delen.zout = zout.decoded;
    delen.hash = hash.decoded;
    return true;
}

} // namespace

QString HashWachtwoord(const QString &wachtwoord)
{
    QByteArray zout(ZoutLengte, Qt::Uninitialized);
    // The 16 salt bytes are filled as exactly four quint32 values.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(zout.data()),
                                          ZoutLengte / sizeof(quint32));
    return QStringLiteral("%1$%2$%3$%4")
        .arg(Voorvoegsel)
        .arg(WachtwoordIteraties)
        .arg(QString::fromLatin1(zout.toBase64()),
             QString::fromLatin1(afleiden(wachtwoord, zout, WachtwoordIteraties).toBase64()));
}

bool ControleerWachtwoord(const QString &wachtwoord, const QString &opgeslagen)
{
    Delen delen;
    if (!ontleed(opgeslagen, delen))
        return false;
    return gelijkInVasteTijd(afleiden(wachtwoord, delen.zout, delen.iteraties), delen.hash);
}

bool IsWachtwoordHash(const QString &opgeslagen)
{
    Delen delen;
    return ontleed(opgeslagen, delen);
}

bool IsZwakkeHash(const QString &opgeslagen)
{
    Delen delen;
    return ontleed(opgeslagen, delen) && delen.iteraties < WachtwoordIteraties;
}
