/*
 * Prints the documents of project invoicing through the shared document print dialogs, each only
 * after the printer prompt for its print job is accepted. The caller's ToonAfdrukDialoog shows the
 * filled dialog, and its bool is passed back as "printed". The packing slip has no record of its
 * own, so it makes a temporary record of the open lines, prints from it and removes it again
 * whatever the print result.
 */
#include "projects/facturering/projectdocumenten.h"

#include "core/algemeen/meldingen.h"
#include "core/instellingen/printopdrachten.h"
#include "trade/documenten/dlgfaktuur.h"
#include "trade/documenten/dlgpakbon.h"
#include "trade/documenten/documentteksten.h"

bool DrukProjectDocument(const ProjectFaktuur &faktuur, int soort, bool verzamel, QWidget *ouder,
                         const ToonAfdrukDialoog &toon)
{
    const bool isFaktuur = faktuur.faktNr > 0;
    if (!PrinterAkkoord(PrintopdrachtProjectFaktuur)) {
        if (isFaktuur)
            meldingen().toon(QStringLiteral("Faktuur ") + QString::number(faktuur.faktNr) +
                             QStringLiteral(" kan alsnog worden afgedrukt vanuit Debiteuren"));
        return false;
    }
    // Pro forma, quotation and order confirmation follow the invoice among the print kinds.
    const int afdrukSoort =
        isFaktuur ? int(SoortFaktuur) : SoortProforma + (soort - BetalingProForma);
    TdlgFaktuur dialoog(ouder);
    dialoog.ZetDocument(PrintopdrachtProjectFaktuur, faktuur.faktNr, faktuur.klantNr, afdrukSoort,
                        verzamel);
    return toon(dialoog);
}

bool DrukProjectPakbon(int projectNr, const QString &klantNr, QWidget *ouder,
                       const ToonAfdrukDialoog &toon)
{
    // A project without a customer stores number 0.
    if (klantNr.trimmed().toLongLong() == 0) {
        meldingen().toon(QStringLiteral("Geen Klantnummer bekend."));
        return false;
    }
    if (OpenProjectRegels(projectNr).isEmpty()) {
        meldingen().toon(QStringLiteral("Geen (nieuwe) data in project."));
        return false;
    }
    if (!PrinterAkkoord(PrintopdrachtProjectPakbon))
        return false;
    // The record is made only after the customer, open-line and printer checks pass, so a refusal
    // leaves nothing to remove.
    ProjectFaktuur tijdelijk;
    if (!MaakTijdelijkRecord(tijdelijk, projectNr, false)) {
        meldingen().toon(QStringLiteral("De pakbon kon niet worden gemaakt."), MeldingSoort::Fout);
        return false;
    }
    bool geprint = false;
    {
        TdlgPakbon dialoog(ouder);
        dialoog.ZetDocument(PrintopdrachtProjectPakbon, tijdelijk.faktNr, tijdelijk.klantNr,
                            SoortFaktuur, false);
        geprint = toon(dialoog);
    }
    WisTijdelijkRecord(tijdelijk.faktNr);
    return geprint;
}
