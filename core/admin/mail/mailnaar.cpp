/*
 * Opens a mail to one address, either through StuurMail or through a prefilled TdlgMySmtpMailer
 * run modally, depending on Mailprog.
 */
#include "core/admin/mail/mailnaar.h"

#include "core/admin/mail/dlgmysmtpmailer.h"
#include "core/admin/mail/stuurmail.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/zelkinstellingen.h"

#include <QLineEdit>
#include <QPlainTextEdit>

void MailNaar(const QString &adres, QWidget *ouder)
{
    if (Mailprog == 0) {
        StuurMail({}, {}, {}, {}, {}, {}, adres);
    } else if (Mailprog == 1) {
        TdlgMySmtpMailer dlg(ouder);
        MailerSelectBG = SelectBG;
        dlg.ZetVan(afzender);
        dlg.ZetSmtpServer(smtpserver);
        dlg.ZetCC(CC);
        dlg.ZetAan(adres);
        dlg.ZetOnderwerp({});
        dlg.ZetTekst({});
        // Without an address the cursor starts in the recipients box; with one it starts in the
        // subject.
        dlg.ZetBeginVeld(adres.trimmed().isEmpty() ? QStringLiteral("MemoAan")
                                                   : QStringLiteral("EdOnderwerp"));
        dlg.exec();
    }
}
