/*
 * The expenses page: a navigator, two date fields and a Bereken button above an editable grid
 * bound to the live expenses statement. The statement's slot lives in one file-level variable.
 * Starten opens it only when none is open, Openen posts pending changes and closes any open slot
 * before running the statement again, and Sluiten saves the column widths, posts, unbinds and
 * closes it. Button1Click checks both dates before it computes and shows the VAT return.
 */
#include "trade/uitgaven/frameuitgaven.h"

#include "core/algemeen/klok.h"
#include "core/algemeen/meldingen.h"
#include "core/database/postboeking.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/gridinstellingen.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/venster/focuskleur.h"
#include "core/venster/paginaregister.h"
#include "core/venster/tabbladen.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/datefield.h"
#include "platform/dbwidgets/gridediting.h"
#include "platform/dbwidgets/zelkdbnavigator.h"
#include "platform/dbwidgets/zelkkeuzelijstcel.h"
#include "platform/dbwidgets/zelktablemodel.h"
#include "trade/uitgaven/btwaangifte.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
constexpr int GridNrUitgaven = 11;
constexpr int QryUitgavenLive = 92;

// -1 means no slot is open; a failed DoeDbQuery result of 0 or below is stored as -1 too.
int UitgavenSlot = -1;

const QStringList Velden = {QStringLiteral("NR"),      QStringLiteral("DATUM"),
                            QStringLiteral("OMSCHR"),  QStringLiteral("CATEGORIE"),
                            QStringLiteral("EXBTW"),   QStringLiteral("BTW"),
                            QStringLiteral("INCLBTW"), QStringLiteral("VIA")};

// Runs during static initialisation; the value only exists to make the call.
[[maybe_unused]] const bool geregistreerd = RegistreerPagina<TFrameUitgaven>(TabUitgaven);
} // namespace

TFrameUitgaven::TFrameUitgaven(QWidget *ouder)
    : TZelkFrame(ouder)
{
    setObjectName(QStringLiteral("FrameUitgaven"));
    auto *hoofd = new QVBoxLayout(this);
    auto *boven = new QHBoxLayout;
    DBNavigator1 = new ZelkDbNavigator(this);
    DateStart = new DateField(this);
    DateEnd = new DateField(this);
    DateStart->setFieldName(QStringLiteral("BTW data van"));
    DateEnd->setFieldName(QStringLiteral("t/m"));
    // Both ends of the period start at today's date.
    for (DateField *d : {DateStart, DateEnd})
        d->setDate(Nu().date());
    Button1 = new QPushButton(QStringLiteral("Bereken"), this);
    boven->addWidget(DBNavigator1);
    boven->addSpacing(20);
    boven->addWidget(new QLabel(QStringLiteral("BTW data van:"), this));
    boven->addWidget(DateStart);
    boven->addWidget(new QLabel(QStringLiteral("t/m:"), this));
    boven->addWidget(DateEnd);
    boven->addWidget(Button1);
    boven->addStretch();
    hoofd->addLayout(boven);
    DBGrid8 = new QTableView(this);
    DBGrid8->setObjectName(QStringLiteral("DBGrid8"));
    GridEditing::of(DBGrid8)->setAppends(true);
    DBNavigator1->setEditControl(DBGrid8);
    hoofd->addWidget(DBGrid8, 1);
    connect(Button1, &QPushButton::clicked, this, &TFrameUitgaven::Button1Click);
}

TFrameUitgaven::~TFrameUitgaven() = default;

void TFrameUitgaven::InitFrame()
{
    HelpOnderwerp = QStringLiteral("Tabblad Uitgaven");
    if (!basisfont.isEmpty())
        setFont(QFont(basisfont));
    ZetFocusKleur(DBGrid8);
    ZetGridKolommen(DBGrid8, GridNrUitgaven);
    // The indexes follow Velden: column 3 is CATEGORIE and column 7 is VIA, each given a fixed
    // pick list.
    ZetKeuzelijst(DBGrid8, 3,
                  {QStringLiteral("Desk. Bev."), QStringLiteral("Belastingen"),
                   QStringLiteral("Bureaukosten"), QStringLiteral("Huisvesting"),
                   QStringLiteral("Kilometers"), QStringLiteral("Inkoop/Verkoop"),
                   QStringLiteral("Hardware"), QStringLiteral("Software"),
                   QStringLiteral("Reclame")},
                  true);
    ZetKeuzelijst(DBGrid8, 7,
                  {QStringLiteral("Bank"), QStringLiteral("Giro"), QStringLiteral("Kas")}, true);
}

void TFrameUitgaven::Starten()
{
    // A later start keeps the open slot, and with it the current row and any edit in progress.
    if (UitgavenSlot <= 0)
        Openen();
}

void TFrameUitgaven::Openen()
{
    if (!dmZelkDatabase)
        return;
    // Pending changes are posted before the grid drops its model and the slot closes, so a reopen
    // does not lose a typed row.
    if (UitgavenSlot > 0) {
        dmZelkDatabase->PostIndienChanged(UitgavenSlot);
        DBGrid8->setModel(nullptr);
        dmZelkDatabase->Sluitquery(UitgavenSlot);
    }
    UitgavenSlot = dmZelkDatabase->DoeDbQuery(QryUitgavenLive, {});
    if (UitgavenSlot <= 0) {
        UitgavenSlot = -1;
        return;
    }
    // The three amount fields get the currency format before the grid is bound.
    for (const char *veld : {"EXBTW", "BTW", "INCLBTW"})
        dmZelkDatabase->ZetValutaFormaat(UitgavenSlot, QLatin1String(veld));
    ZelkDataset *ds = dmZelkDatabase->Dataset(UitgavenSlot);
    // An expense books money: a post whose answer is lost is never stored twice.
    BoekPosts(*ds);
    const Qt::Alignment rechts = Qt::AlignRight;
    bindGrid(DBGrid8, ds, Velden,
             {QStringLiteral("Nr"), QStringLiteral("Datum"), QStringLiteral("Omschrijving"),
              QStringLiteral("Categorie"), QStringLiteral("Ex BTW"), QStringLiteral("BTW"),
              QStringLiteral("Incl BTW"), QStringLiteral("Via")},
             {Qt::AlignHCenter, rechts, {}, {}, rechts, rechts, rechts, rechts});
    if (QFont f = DBGrid8->horizontalHeader()->font(); !f.bold()) {
        f.setBold(true);
        DBGrid8->horizontalHeader()->setFont(f);
    }
    DBNavigator1->bind(ds);
    ds->last();
    DBGrid8->setFocus();
}

void TFrameUitgaven::Sluiten()
{
    // 8 is the number of bound columns in Velden.
    BewaarGridKolommen(DBGrid8, GridNrUitgaven, 8);
    if (UitgavenSlot > 0 && dmZelkDatabase) {
        dmZelkDatabase->PostIndienChanged(UitgavenSlot);
        // The navigator and the grid let go of the dataset before its slot is closed.
        DBNavigator1->bind(nullptr);
        DBGrid8->setModel(nullptr);
        dmZelkDatabase->Sluitquery(UitgavenSlot);
    }
    // Reset even when nothing was open, so the next Starten runs the statement again.
    UitgavenSlot = -1;
}

void TFrameUitgaven::Button1Click()
{
    // A period typed wrongly is said before anything is computed over another one.
    for (DateField *d : {DateStart, DateEnd}) {
        if (const QString waarom = d->refusal(); !waarom.isEmpty()) {
            meldingen().toon(waarom);
            d->setFocus();
            d->selectAll();
            return;
        }
    }
    // On a failed statement the result is nullopt and no return text is shown.
    const auto aangifte = BerekenBtwAangifte(DateStart->date(), DateEnd->date());
    if (aangifte)
        meldingen().toon(BtwAangifteTekst(*aangifte));
}
