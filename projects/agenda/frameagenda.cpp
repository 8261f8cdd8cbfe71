#include "projects/agenda/frameagenda.h"

#include "core/database/zelkdatabase.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/gridinstellingen.h"
#include "core/venster/focuskleur.h"
#include "core/venster/paginaregister.h"
#include "core/venster/tabbladen.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/zelkdatumdelegate.h"
#include "platform/dbwidgets/zelktablemodel.h"
#include "projects/gedeeld/gridkolommen.h"

#include <QTableView>
#include <QVBoxLayout>

int AgendaSlot = -1;

namespace {
constexpr int QryAgenda = 93;
constexpr int GridNrAgenda = 6;
} // namespace

TFrameAgenda::TFrameAgenda(QWidget *ouder) : TZelkFrame(ouder)
{
    setObjectName(QStringLiteral("FrameAgenda"));
    auto *layout = new QVBoxLayout(this);
    DBGrid10 = new QTableView(this);
    DBGrid10->setObjectName(QStringLiteral("DBGrid10"));
    DBGrid10->setItemDelegate(new ZelkDatumDelegate(DBGrid10));
    layout->addWidget(DBGrid10);
}

void TFrameAgenda::InitFrame()
{
    HelpOnderwerp = QStringLiteral("Tabblad Agenda");
    if (!basisfont.isEmpty())
        setFont(QFont(basisfont));
    ZetFocusKleur(DBGrid10);
    ZetGridKolommen(DBGrid10, GridNrAgenda);
}

void TFrameAgenda::Starten()
{
    if (AgendaSlot <= 0)
        OpenLijst();
}

bool TFrameAgenda::OpenLijst()
{
    if (!dmZelkDatabase)
        return false;
    if (AgendaSlot > 0) {
        dmZelkDatabase->PostIndienChanged(AgendaSlot);
        DBGrid10->setModel(nullptr);
        dmZelkDatabase->Sluitquery(AgendaSlot);
    }
    AgendaSlot = dmZelkDatabase->DoeDbQuery(QryAgenda, {});
    if (AgendaSlot <= 0) {
        AgendaSlot = -1;
        return false;
    }
    ZelkDataset *agenda = dmZelkDatabase->Dataset(AgendaSlot);
    ToonKolommen(DBGrid10, agenda,
                 {{"STARTDATUM", "Startdatum/tijd", Qt::AlignRight}, {"EINDDATUM", "Einddatum/tijd", Qt::AlignRight},
                  {"FUSER", "Gebruiker", Qt::AlignHCenter}, {"KLANT", "Klant", Qt::AlignLeft},
                  {"PROJECT", "Project", Qt::AlignLeft}, {"TEKST", "Tekst", Qt::AlignLeft},
                  {"AFHANDEL", "Afhandeling", Qt::AlignLeft}});
    agenda->last();
    DBGrid10->setFocus();
    return true;
}

void TFrameAgenda::Sluiten()
{
    BewaarGridKolommen(DBGrid10, GridNrAgenda, 7);
    if (AgendaSlot > 0 && dmZelkDatabase) {
        dmZelkDatabase->PostIndienChanged(AgendaSlot);
        DBGrid10->setModel(nullptr);
        dmZelkDatabase->Sluitquery(AgendaSlot);
    }
    AgendaSlot = -1;
}

namespace {
[[maybe_unused]] const bool geregistreerd = RegistreerPagina<TFrameAgenda>(TabAgenda);
}
