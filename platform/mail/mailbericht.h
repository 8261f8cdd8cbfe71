#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// One e-mail as the SMTP dialog composes it: plain text, with files attached.
struct MailBericht
{
    QString van;
    QStringList aan;
    QStringList cc;
    QString onderwerp;
    QString tekst;
    QStringList bijlagen; // paths of the files to attach
};

// Why an address or a header can't be used: a CR or LF would start a header or command of its
// own, and a leading "-" would be taken for an option by a mail program. Empty when usable.
QString OngeldigAdres(const QString &adres);
QString OngeldigeKopregel(const QString &waarde);

// A recipient line or sender as typed: an address alone ("jan@x.nl") or with a name
// ("Jan <jan@x.nl>", "\"Jansen, Jan\" <jan@x.nl>"). The envelope takes only the address; the
// header keeps the name, in RFC 2047 form when it is not plain ASCII.
QString EnvelopAdres(const QString &mailbox);
QByteArray KopAdres(const QString &mailbox);

// A header value in RFC 2047 form when it holds anything but printable ASCII.
QByteArray CodeerKopregel(const QString &waarde);

// The whole message in RFC 5322/MIME form with CR LF line ends: text/plain in UTF-8 and each
// attachment base64-encoded. Empty with `fout` set when an attachment can't be read.
QByteArray BouwMimeBericht(const MailBericht &bericht, const QDateTime &datum, QString *fout);
