#include "platform/mail/mailbericht.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QUuid>

#include <algorithm>

namespace {

bool IsPrintbaarAscii(const QString &tekst)
{
    for (const QChar c : tekst)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// Base64 wrapped at 76 characters, as MIME asks.
QByteArray Base64Regels(const QByteArray &data)
{
    const QByteArray b64 = data.toBase64();
    QByteArray uit;
    for (qsizetype i = 0; i < b64.size(); i += 76)
        uit += b64.mid(i, 76) + "\r\n";
    return uit;
}

// RFC 5322: no header line, CR LF not counted, is longer than this.
constexpr qsizetype MaxKopregel = 998;
// A header line should stay within this; longer ones are folded where the syntax allows.
constexpr qsizetype ZachteKopregel = 78;
// The longest header name an address goes under, with its colon and space: "From: ".
constexpr qsizetype AdresKopNaam = 6;

bool IsStuurteken(QChar c)
{
    return c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f);
}

// The text as a message box can show it: each control character as a "?".
QString Zichtbaar(const QString &tekst)
{
    QString t = tekst;
    for (QChar &c : t)
        if (IsStuurteken(c))
            c = QLatin1Char('?');
    return t;
}

qsizetype LangsteRegel(const QByteArray &kop)
{
    qsizetype langste = 0;
    for (const QByteArray &regel : kop.split('\n'))
        langste = qMax(langste, regel.size() - (regel.endsWith('\r') ? 1 : 0));
    return langste;
}

struct Mailbox
{
    QString naam; // as typed, quotes and all; empty for an address alone
    QString adres;
};

Mailbox SplitsMailbox(const QString &tekst)
{
    const QString t = tekst.trimmed();
    const qsizetype open = t.lastIndexOf(QLatin1Char('<'));
    if (open < 0 || !t.endsWith(QLatin1Char('>')))
        return {{}, t};
    return {t.left(open).trimmed(), t.mid(open + 1, t.size() - open - 2).trimmed()};
}

// The header line "naam: address, address", folded between addresses when the line would grow
// past the soft limit.
QByteArray AdresKop(const QByteArray &naam, const QStringList &adressen)
{
    QByteArray uit;
    qsizetype kolom = naam.size() + 2;
    for (const QString &a : adressen) {
        const QByteArray adres = KopAdres(a);
        const qsizetype eerste = adres.indexOf('\r') < 0 ? adres.size() : adres.indexOf('\r');
        if (!uit.isEmpty()) {
            const bool vouw = kolom + 2 + eerste > ZachteKopregel;
            uit += vouw ? ",\r\n " : ", ";
            kolom = vouw ? 1 : kolom + 2;
        }
        uit += adres;
        const qsizetype regelEinde = adres.lastIndexOf('\n');
        kolom = regelEinde < 0 ? kolom + adres.size() : adres.size() - regelEinde - 1;
    }
    return naam + ": " + uit + "\r\n";
}

// The text in quoted-printable UTF-8 with CR LF line ends, whatever line ends it was typed with.
// Lines stay as typed (a line of a single "." too: the SMTP client escapes it on the wire).
QByteArray QuotedPrintable(const QString &tekst)
{
    QString t = tekst;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QByteArray uit;
    const QList<QByteArray> regels = t.toUtf8().split('\n');
    for (const QByteArray &regel : regels) {
        QByteArray r;
        int kolom = 0;
        for (qsizetype i = 0; i < regel.size(); ++i) {
            const uchar c = uchar(regel.at(i));
            const bool laatste = i + 1 == regel.size();
            const bool letterlijk = (c >= 33 && c <= 126 && c != '=') || (c == ' ' && !laatste) ||
                                    (c == '\t' && !laatste);
            const QByteArray stuk =
                letterlijk ? QByteArray(1, char(c))
                           : "=" + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
            if (kolom + stuk.size() > 75) {
                r += "=\r\n";
                kolom = 0;
            }
            r += stuk;
            kolom += int(stuk.size());
        }
        uit += r + "\r\n";
    }
    return uit;
}

// "Fri, 12 Dec 2026 21:45:00 +0100": English names and a numeric offset, whatever the locale.
QByteArray DatumKop(const QDateTime &datum)
{
    const int minuten = qAbs(datum.offsetFromUtc()) / 60;
    return QLocale::c().toString(datum, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1() +
           (datum.offsetFromUtc() < 0 ? "-" : "+") +
           QByteArray::number(minuten / 60).rightJustified(2, '0') +
           QByteArray::number(minuten % 60).rightJustified(2, '0');
}

} // namespace

QString EnvelopAdres(const QString &mailbox)
{
    return SplitsMailbox(mailbox).adres;
}

QByteArray KopAdres(const QString &mailbox)
{
    const Mailbox m = SplitsMailbox(mailbox);
    if (m.naam.isEmpty())
        return m.adres.toUtf8();
    QString naam = m.naam;
    if (!IsPrintbaarAscii(naam)) { // an encoded word stands outside quotes
        if (naam.size() > 1 && naam.startsWith(QLatin1Char('"')) && naam.endsWith(QLatin1Char('"')))
            naam = naam.mid(1, naam.size() - 2);
        return CodeerKopregel(naam) + " <" + m.adres.toUtf8() + '>';
    }
    return naam.toLatin1() + " <" + m.adres.toUtf8() + '>';
}

QString OngeldigAdres(const QString &adres)
{
    if (adres.contains(QLatin1Char('\r')) || adres.contains(QLatin1Char('\n')))
        return QStringLiteral("Het adres \"%1\" bevat een regelovergang.").arg(adres.simplified());
    // An escape, a NUL or a DEL would reach the header and the SMTP commands as it is.
    if (std::any_of(adres.begin(), adres.end(), IsStuurteken))
        return QStringLiteral("Het adres \"%1\" bevat een stuurteken.").arg(Zichtbaar(adres));
    if (adres.startsWith(QLatin1Char('-')) || EnvelopAdres(adres).startsWith(QLatin1Char('-')))
        return QStringLiteral("Het adres \"%1\" mag niet met een \"-\" beginnen.").arg(adres);
    if (AdresKopNaam + LangsteRegel(KopAdres(adres)) > MaxKopregel)
        return QStringLiteral("Het adres \"%1...\" is te lang voor een mail.").arg(adres.left(40));
    return {};
}

QString OngeldigeKopregel(const QString &waarde)
{
    if (waarde.contains(QLatin1Char('\r')) || waarde.contains(QLatin1Char('\n')))
        return QStringLiteral("Een kopregel van de mail mag geen regelovergang bevatten.");
    return {};
}

QByteArray CodeerKopregel(const QString &waarde)
{
    // Plain ASCII that might not fit one header line, a header name before it, goes as encoded
    // words too: they fold.
    if (IsPrintbaarAscii(waarde) && waarde.size() <= MaxKopregel - ZachteKopregel)
        return waarde.toLatin1();
    // Encoded words are at most 75 characters: split the UTF-8 on character boundaries.
    QByteArrayList woorden;
    QByteArray stuk;
    for (qsizetype i = 0; i < waarde.size(); ++i) {
        const int lengte = waarde.at(i).isHighSurrogate() && i + 1 < waarde.size() ? 2 : 1;
        const QByteArray teken = waarde.mid(i, lengte).toUtf8();
        i += lengte - 1;
        if ((stuk.size() + teken.size() + 2) / 3 * 4 > 60) {
            woorden << "=?UTF-8?B?" + stuk.toBase64() + "?=";
            stuk.clear();
        }
        stuk += teken;
    }
    if (!stuk.isEmpty())
        woorden << "=?UTF-8?B?" + stuk.toBase64() + "?=";
    return woorden.join("\r\n ");
}

QByteArray BouwMimeBericht(const MailBericht &bericht, const QDateTime &datum, QString *fout)
{
    const QByteArray grens = "=_zelk_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray m;
    m += "Date: " + DatumKop(datum) + "\r\n";
    m += "From: " + KopAdres(bericht.van) + "\r\n";
    m += AdresKop("To", bericht.aan);
    if (!bericht.cc.isEmpty())
        m += AdresKop("Cc", bericht.cc);
    m += "Subject: " + CodeerKopregel(bericht.onderwerp) + "\r\n";
    m += "MIME-Version: 1.0\r\n";
    const QByteArray tekstDeel = "Content-Type: text/plain; charset=UTF-8\r\n"
                                 "Content-Transfer-Encoding: quoted-printable\r\n\r\n" +
                                 QuotedPrintable(bericht.tekst);
    if (bericht.bijlagen.isEmpty())
        return m + tekstDeel;
    m += "Content-Type: multipart/mixed; boundary=\"" + grens + "\"\r\n\r\n";
    m += "--" + grens + "\r\n" + tekstDeel;
    const QMimeDatabase mimes;
    for (const QString &pad : bericht.bijlagen) {
        QFile bestand(pad);
        if (!bestand.open(QIODevice::ReadOnly)) {
            if (fout)
                *fout = QStringLiteral("Bijlage \"%1\" kan niet worden gelezen.").arg(pad);
            return {};
        }
        const QByteArray naam = CodeerKopregel(QFileInfo(pad).fileName()).replace("\"", "");
        m += "--" + grens + "\r\n";
        m += "Content-Type: " + mimes.mimeTypeForFile(pad).name().toLatin1() + "; name=\"" + naam +
             "\"\r\n";
        m += "Content-Transfer-Encoding: base64\r\n";
        m += "Content-Disposition: attachment; filename=\"" + naam + "\"\r\n\r\n";
        m += Base64Regels(bestand.readAll());
    }
    m += "--" + grens + "--\r\n";
    return m;
}
