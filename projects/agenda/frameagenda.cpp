/*
 * Shows the agenda query in one editable grid page. OpenLijst closes any open slot after posting
 * pending edits, opens the query into the global AgendaSlot, sets the columns and moves to the
 * last row. Sluiten saves the grid's column layout and closes the slot the same way. An event
 * filter on the grid turns Insert into a new row and Ctrl+Delete into a confirmed delete, and the
 * page registers itself for its tab at startup.
 */
#include "projects/agenda/frameagenda.h"

#include "core/algemeen/meldingen.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/gridinstellingen.h"
#include "core/venster/focuskleur.h"
#include "core/venster/paginaregister.h"
#include "core/venster/tabbladen.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/editreports.h"
#include "platform/dbwidgets/gridediting.h"
#include "platform/dbwidgets/zelktablemodel.h"
#include "projects/gedeeld/gridkolommen.h"

#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>

// Shared by every instance of the page; a value of 0 or below means no open query, and Starten
// opens the list only in that case.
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
    // With appends on, the grid can add rows itself; the Insert key in eventFilter uses the same
    // append.
    GridEditing::of(DBGrid10)->setAppends(true);
    DBGrid10->installEventFilter(this);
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
    // Pending edits are posted and the model detached before the query closes, so the grid holds
    // no model of a closed dataset.
    if (AgendaSlot > 0) {
        dmZelkDatabase->PostIndienChanged(AgendaSlot);
        DBGrid10->setModel(nullptr);
        dmZelkDatabase->Sluitquery(AgendaSlot);
    }
    AgendaSlot = dmZelkDatabase->DoeDbQuery(QryAgenda, {});
    if (AgendaSlot <= 0) {
        // Any result of 0 or below is stored as -1, the closed value that the other methods test
        // for.
        AgendaSlot = -1;
        return false;
    }
    ZelkDataset *agenda = dmZelkDatabase->Dataset(AgendaSlot);
    ToonKolommen(DBGrid10, agenda,
                 {{"STARTDATUM", "Startdatum/tijd", Qt::AlignRight}, {"EINDDATUM", "Einddatum/tijd", Qt::AlignRight},
                  {"FUSER", "Gebruiker", Qt::AlignHCenter}, {"KLANT", "Klant"},
                  {"PROJECT", "Project"}, {"TEKST", "Tekst"}, {"AFHANDEL", "Afhandeling"}});
    // Positions on the last record, so the grid opens at the end of the list.
    agenda->last();
    DBGrid10->setFocus();
    return true;
}

bool TFrameAgenda::eventFilter(QObject *object, QEvent *event)
{
    ZelkDataset *agenda = AgendaSlot > 0 && dmZelkDatabase ? dmZelkDatabase->Dataset(AgendaSlot) : nullptr;
    // Only key presses on the grid of an open, writable agenda are handled here; everything else
    // goes to the base filter.
    if (object != DBGrid10 || event->type() != QEvent::KeyPress || !agenda || agenda->isReadOnly())
        return TZelkFrame::eventFilter(object, event);
    const auto *toets = static_cast<QKeyEvent *>(event);
    if (toets->key() == Qt::Key_Insert) {
        GridEditing::of(DBGrid10)->appendRow();
        return true;
    }
    if (toets->key() == Qt::Key_Delete && (toets->modifiers() & Qt::ControlModifier) && !agenda->isEmpty()) {
        if (meldingen().vraagJaNee(QStringLiteral("Regel verwijderen?"), QStringLiteral("Bevestig")))
            if (!agenda->deleteRecord())
                reportFailedDelete(*agenda);
        // The key is consumed even when the user answers no, so the grid does not act on it; in an
        // empty agenda it falls through.
        return true;
    }
    return TZelkFrame::eventFilter(object, event);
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
