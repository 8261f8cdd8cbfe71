/*
 * Passes the subject, text, attachment and trimmed recipient address to StartMailprogramma, and
 * shows any non-zero result as an error before returning it.
 */
#include "core/admin/mail/stuurmail.h"

#include "core/algemeen/meldingen.h"
#include "platform/mail/mailprogramma.h"

int StuurMail(const QString &onderwerp, const QString &tekst, const QString &bijlage,
              const QString &afzenderNaam, const QString &afzenderAdres,
              const QString &ontvangerNaam, const QString &ontvangerAdres)
{
    Q_UNUSED(afzenderNaam);
    Q_UNUSED(afzenderAdres);
    Q_UNUSED(ontvangerNaam);
    const int resultaat = StartMailprogramma({onderwerp, tekst, bijlage, ontvangerAdres.trimmed()});
    if (resultaat != 0)
        meldingen().toon(QStringLiteral("Error sending mail (%1).").arg(resultaat), MeldingSoort::Fout);
    return resultaat;
}
