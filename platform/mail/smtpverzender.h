#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Delivers one composed message through an SMTP server with libcurl: one connection, one
// MAIL FROM, a RCPT TO for every address, STARTTLS when the server offers it, no login.
struct SmtpResultaat
{
    bool gelukt = false;
    QString fout; // the client's or server's own text when not delivered
};

SmtpResultaat VerstuurSmtp(const QString &server, int poort, const QString &van,
                           const QStringList &ontvangers, const QByteArray &bericht);
