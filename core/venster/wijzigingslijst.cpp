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
        "- Week afsluiten: stap 3 kan pas als alle lijsten van stap 1 zijn afgedrukt;\n"
        "  na stap 3 meldt Zelk welke stappen eventueel niet gelukt zijn.\n"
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

TdlgLaatsteWijzigingen::~TdlgLaatsteWijzigingen() = default;
