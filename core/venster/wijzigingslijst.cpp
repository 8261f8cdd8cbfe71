/*
 * Supplies the fixed change-list text, the check whether it must be shown, and the dialog that
 * displays it.
 */
#include "core/venster/wijzigingslijst.h"

#include "ui_wijzigingslijst.h"

QString MemoWijzigingen()
{
    return QStringLiteral(
        "Versie 1.0.0.0 (december 2026)\n"
        "------------------------------\n"
        "- Eerste versie op Linux, met MySQL/MariaDB of Firebird 3 als database.\n"
        "- Tabbladen worden getoond volgens de rechten van de gebruiker.\n"
        "- De statuslamp toont rood bij databasewerk, groen als Zelk gereed is en oranje\n"
        "  bij een trage verbinding.\n"
        "- Week afsluiten: stap 3 kan zodra stap 1 gedaan is; is een lijst niet afgedrukt,\n"
        "  dan vraagt Zelk eerst of de bestanden toch op nul moeten. Na elke stap meldt\n"
        "  Zelk welke stappen eventueel niet gelukt zijn.\n"
        "- Ctrl+C, afmelden of afsluiten van het systeem sluiten Zelk netjes af: instellingen\n"
        "  bewaard, afmelding in het log.\n"
        "- Het aantal gebruikers dat online is staat rechts in de statusbalk.\n");
}

bool NieuweVersie(const QString &laatstGetoond, const QString &huidig)
{
    return QString::compare(laatstGetoond, huidig, Qt::CaseSensitive) < 0;
}

TdlgLaatsteWijzigingen::TdlgLaatsteWijzigingen(QWidget *ouder)
    : QDialog(ouder), ui(std::make_unique<Ui::TdlgLaatsteWijzigingen>())
{
    ui->setupUi(this);
    ui->Memo1->setPlainText(MemoWijzigingen());
}

// The generated UI class is complete only in this file, and unique_ptr needs the full type to
// delete it, so the destructor is defaulted here.
TdlgLaatsteWijzigingen::~TdlgLaatsteWijzigingen() = default;
