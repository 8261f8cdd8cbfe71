#include "platform/mail/mailprogramma.h"

#include <QProcess>
#include <QStandardPaths>

int StartMailprogramma(const MailprogrammaBericht &bericht)
{
    const QString programma = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (programma.isEmpty())
        return -1;
    QStringList argumenten{QStringLiteral("--utf8")};
    if (!bericht.onderwerp.isEmpty())
        argumenten << QStringLiteral("--subject") << bericht.onderwerp;
    if (!bericht.tekst.isEmpty())
        argumenten << QStringLiteral("--body") << bericht.tekst;
    if (!bericht.bijlage.isEmpty())
        argumenten << QStringLiteral("--attach") << bericht.bijlage;
    // xdg-email knows no "--": an address that starts like an option is refused here, as the
    // mail program would refuse it, instead of being read as one.
    if (bericht.ontvanger.startsWith(QLatin1Char('-')))
        return 1;
    if (!bericht.ontvanger.isEmpty())
        argumenten << bericht.ontvanger;
    QProcess proces;
    proces.start(programma, argumenten);
    if (!proces.waitForStarted())
        return -1;
    if (!proces.waitForFinished(-1) || proces.exitStatus() != QProcess::NormalExit)
        return 1;
    return proces.exitCode();
}
