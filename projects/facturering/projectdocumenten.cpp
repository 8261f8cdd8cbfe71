#include "projects/facturering/projectdocumenten.h"

#include "core/algemeen/meldingen.h"
#include "core/instellingen/printopdrachten.h"
#include "trade/documenten/dlgfaktuur.h"
#include "trade/documenten/dlgpakbon.h"
#include "trade/documenten/documentteksten.h"

namespace {
// The job's printer settings are asked first when the job says so; false when refused.
bool PrinterAkkoord(int printopdracht)
{
    return PrinterInstellingen[printopdracht].DialoogTonen != 1 ||
           ToonPrinterDialoog(printopdracht);
}

bool Toon(TdlgDocumentAfdruk &dialoog, const ProjectFaktuur &faktuur, int rapportNr, int soort,
          bool verzamel, const ToonAfdrukDialoog &toon)
{
    dialoog.Verzamel = verzamel;
    dialoog.Geprint = false;
    dialoog.RapportNr = rapportNr;
    dialoog.Faktnr = faktuur.faktNr;
    dialoog.Klantnr = faktuur.klantNr;
    dialoog.Soort = soort;
    return toon(dialoog);
}
} // namespace

bool ToonModaal(TdlgDocumentAfdruk &dialoog)
{
    dialoog.exec();
    return dialoog.Geprint;
}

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
    return Toon(dialoog, faktuur, PrintopdrachtProjectFaktuur, afdrukSoort, verzamel, toon);
}

bool DrukProjectPakbon(int projectNr, const QString &klantNr, QWidget *ouder,
                       const ToonAfdrukDialoog &toon)
{
    if (klantNr.trimmed().isEmpty()) {
        meldingen().toon(QStringLiteral("Geen Klantnummer bekend."));
        return false;
    }
    if (OpenProjectRegels(projectNr).isEmpty()) {
        meldingen().toon(QStringLiteral("Geen (nieuwe) data in project."));
        return false;
    }
    if (!PrinterAkkoord(PrintopdrachtProjectPakbon))
        return false;
    ProjectFaktuur tijdelijk;
    if (!MaakTijdelijkRecord(tijdelijk, projectNr, false)) {
        meldingen().toon(QStringLiteral("De pakbon kon niet worden gemaakt."), MeldingSoort::Fout);
        return false;
    }
    bool geprint = false;
    {
        TdlgPakbon dialoog(ouder);
        geprint = Toon(dialoog, tijdelijk, PrintopdrachtProjectPakbon, SoortFaktuur, false, toon);
    }
    WisTijdelijkRecord(tijdelijk.faktNr);
    return geprint;
}
