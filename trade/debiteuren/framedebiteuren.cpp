#include "trade/debiteuren/framedebiteuren.h"

#include "core/algemeen/meldingen.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/bevestigingen.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/printopdrachten.h"
#include "core/toegang/rechten.h"
#include "core/venster/paginaregister.h"
#include "core/venster/tabbladen.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/zelktablemodel.h"
#include "trade/debiteuren/debiteurenwerk.h"
#include "trade/debiteuren/onbetaaldefakturen.h"
#include "trade/documenten/dlgfaktuur.h"

#include <QAction>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int PrintopdrachtFaktuurNogmaals = 12;
constexpr int QryZoeken = 59;
constexpr int QryAlles = 60;
constexpr int QryFaktuurRegels = 63;
constexpr int QryAllesLive = 166;
constexpr int QryZoekenLive = 167;

// Kept for the whole run: the page is freed on a tab change.
int LijstSlot = -1;
int RegelSlot = -1;
QString Zoektekst;
int OnthoudenFaktnr = -1;

[[maybe_unused]] const bool geregistreerd = RegistreerPagina<TFrameDebiteuren>(TabDebiteuren);

bool Vraag(int positie, const QString &vraag)
{
    return !BevestigingGevraagd(positie) ||
           meldingen().vraagJaNee(vraag, QStringLiteral("Bevestigen"));
}
} // namespace

TFrameDebiteuren::TFrameDebiteuren(QWidget *ouder)
    : TZelkFrame(ouder)
{
    setObjectName(QStringLiteral("FrameDebiteuren"));
    auto *hoofd = new QVBoxLayout(this);
    ToolBar6 = new QToolBar(this);
    hoofd->addWidget(ToolBar6);
    auto *splitser = new QSplitter(this);
    hoofd->addWidget(splitser, 1);

    auto *links = new QWidget(splitser);
    auto *linksIndeling = new QVBoxLayout(links);
    auto *zoek = new QGroupBox(QStringLiteral("&Zoek:"), links);
    auto *zoekIndeling = new QVBoxLayout(zoek);
    EdZoek = new QLineEdit(zoek);
    EdZoek->setToolTip(QStringLiteral("Zoekt op (deel van) faktuurnummer, naam, ordernummer"));
    EdZoek->installEventFilter(this);
    zoekIndeling->addWidget(EdZoek);
    linksIndeling->addWidget(zoek);
    DBCtrlGrid4 = makeListGrid(links, QStringLiteral("DBCtrlGrid4"));
    linksIndeling->addWidget(DBCtrlGrid4, 1);

    GroupBox1 = new QGroupBox(QStringLiteral("Debiteuren Details:"), splitser);
    auto *details = new QVBoxLayout(GroupBox1);
    Label2 = new QLabel(QStringLiteral(" Alleen lezen  "), GroupBox1);
    DBMemo4 = new QPlainTextEdit(GroupBox1);
    DBMemo4->setReadOnly(true);
    DBMemo4->setFont(QFont(QStringLiteral("Monospace")));
    DBMemo4->setLineWrapMode(QPlainTextEdit::NoWrap);
    DBGrid1 = makeListGrid(GroupBox1, QStringLiteral("DBGrid1"));
    details->addWidget(Label2);
    details->addWidget(DBMemo4, 1);
    details->addWidget(DBGrid1, 1);
    splitser->setStretchFactor(1, 2);

    const auto actie = [this](const QString &titel, const QString &hint) {
        auto *a = new QAction(titel, this);
        a->setToolTip(hint);
        a->setStatusTip(hint);
        return a;
    };
    DrukFactuurAf = actie(QStringLiteral("Druk factuur (nogmaals) af"),
                          QStringLiteral("Druk deze factuur (nogmaals) af"));
    AfdrukVerdichttelijst = actie(QStringLiteral("Afdruk verdichtte lijst"),
                                  QStringLiteral("Druk de verdichtte lijst af"));
    AfdrukLijstFacturen =
        actie(QStringLiteral("Afdruk lijst facturen"), QStringLiteral("Druk de facturenlijst af"));
    WeekAfsluiten = actie(QStringLiteral("Week afsluiten..."),
                          QStringLiteral("Sluit de week af, markeer alles als verwerkt"));
    TotaalbedragDebiteuren = actie(QStringLiteral("Totaalbedrag debiteuren..."),
                                   QStringLiteral("Geef totaalbedrag debiteuren"));
    VerwijderBetaaldeDebiteuren =
        actie(QStringLiteral("BETAALDE debiteuren..."),
              QStringLiteral("Verwijder alle debiteuren gemarkeerd als BETAALD"));
    VerwijderVERWERKTEdebiteuren =
        actie(QStringLiteral("VERWERKTE debiteuren..."),
              QStringLiteral("Verwijder alle debiteuren gemarkeerd als VERWERKT"));
    VerwijderGEPRINTEdebiteuren =
        actie(QStringLiteral("GEPRINTE debiteuren..."),
              QStringLiteral("Verwijder alle debiteuren gemarkeerd als GEPRINT"));
    VerwijderDEZEdebiteur =
        actie(QStringLiteral("DEZE debiteur..."), QStringLiteral("Verwijder DEZE debiteur"));
    KnoppenbalkAanUit =
        actie(QStringLiteral("Knoppenbalk"), QStringLiteral("Tonen/verbergen knoppenbalk"));
    KnoppenbalkAanUit->setCheckable(true);
    // The condensed list comes with its report.
    AfdrukVerdichttelijst->setEnabled(false);

    m_menu = new QMenu(QStringLiteral("Debiteuren"), this);
    m_menu->addAction(DrukFactuurAf);
    m_menu->addAction(AfdrukVerdichttelijst);
    m_menu->addAction(AfdrukLijstFacturen);
    m_menu->addSeparator();
    m_menu->addAction(WeekAfsluiten);
    m_menu->addSeparator();
    m_menu->addAction(TotaalbedragDebiteuren);
    QMenu *verwijderen = m_menu->addMenu(QStringLiteral("Verwijderen"));
    for (QAction *a : {VerwijderBetaaldeDebiteuren, VerwijderGEPRINTEdebiteuren,
                       VerwijderVERWERKTEdebiteuren, VerwijderDEZEdebiteur})
        verwijderen->addAction(a);
    m_menu->addSeparator();
    m_menu->addAction(KnoppenbalkAanUit);

    for (QAction *a : {DrukFactuurAf, AfdrukVerdichttelijst, AfdrukLijstFacturen, WeekAfsluiten,
                       TotaalbedragDebiteuren})
        ToolBar6->addAction(a);
    auto *knop = new QToolButton(ToolBar6);
    knop->setObjectName(QStringLiteral("ToolButton37"));
    knop->setText(QStringLiteral("Verwijderen"));
    knop->setToolTip(QStringLiteral("Verwijderen..."));
    auto *popup = new QMenu(knop);
    popup->addAction(QStringLiteral("Verwijder BETAALDE debiteuren..."),
                     VerwijderBetaaldeDebiteuren, &QAction::trigger);
    popup->addAction(QStringLiteral("Verwijder VERWERKTE debiteuren..."),
                     VerwijderVERWERKTEdebiteuren, &QAction::trigger);
    popup->addAction(QStringLiteral("Verwijder GEPRINTE debiteuren..."),
                     VerwijderGEPRINTEdebiteuren, &QAction::trigger);
    popup->addAction(QStringLiteral("Verwijder DEZE debiteur..."), VerwijderDEZEdebiteur,
                     &QAction::trigger);
    knop->setMenu(popup);
    knop->setPopupMode(QToolButton::InstantPopup);
    ToolBar6->addWidget(knop);

    connect(DrukFactuurAf, &QAction::triggered, this, [this] {
        if (ToonPrinterDialoog(PrintopdrachtFaktuurNogmaals))
            PrintFaktuur(1, PrintopdrachtFaktuurNogmaals);
    });
    connect(AfdrukLijstFacturen, &QAction::triggered, this,
            [this] { DrukOnbetaaldeFakturen(this); });
    connect(WeekAfsluiten, &QAction::triggered, this, [this] { WeekAfsluitenExecute(); });
    connect(TotaalbedragDebiteuren, &QAction::triggered, this,
            &TFrameDebiteuren::TotaalbedragDebiteurenExecute);
    connect(VerwijderBetaaldeDebiteuren, &QAction::triggered, this, [this] {
        verwijder(QStringLiteral("Alle fakturen gemarkeerd als BETAALD worden verwijderd.\n\r"
                                 "Doorgaan?"),
                  VerwijderBetaaldeFakturen);
    });
    connect(VerwijderVERWERKTEdebiteuren, &QAction::triggered, this,
            [this] { VerwijderVERWERKTEdebiteurenExecute(); });
    connect(VerwijderGEPRINTEdebiteuren, &QAction::triggered, this, [this] {
        verwijder(QStringLiteral("Alle fakturen gemarkeerd als GEPRINT worden verwijderd.\n\r"
                                 "Doorgaan?"),
                  VerwijderGeprinteFakturen);
    });
    connect(VerwijderDEZEdebiteur, &QAction::triggered, this, [this] {
        const int faktNr = HuidigFaktnr();
        if (faktNr > 0)
            verwijder(QStringLiteral("Deze faktuur wordt verwijderd.\n\rDoorgaan?"),
                      [faktNr] { return VerwijderDezeFaktuur(faktNr); });
    });
    connect(KnoppenbalkAanUit, &QAction::triggered, this, [this](bool aan) {
        ToolBar6->setVisible(aan);
        Toolbar.Debiteuren = aan;
    });
}

TFrameDebiteuren::~TFrameDebiteuren() = default;

QChar TFrameDebiteuren::recht() const
{
    return RechtOp(RechtPositie::Debiteuren);
}

void TFrameDebiteuren::InitFrame()
{
    HelpOnderwerp = QStringLiteral("Tabblad Debiteuren");
    if (!basisfont.isEmpty())
        setFont(QFont(basisfont));
    QFont vet = Label2->font();
    vet.setBold(true);
    vet.setPointSize(vet.pointSize() + 1);
    Label2->setFont(vet);
    Label2->setStyleSheet(QStringLiteral("color: red"));
    const QChar r = recht();
    DrukFactuurAf->setVisible(r >= QLatin1Char('2'));
    GroupBox1->setVisible(r >= QLatin1Char('2'));
    if (r >= QLatin1Char('3'))
        Label2->setText(QStringLiteral("  Lezen / schrijven "));
    const bool beheer = r >= QLatin1Char('4');
    for (QAction *a :
         {AfdrukVerdichttelijst, AfdrukLijstFacturen, WeekAfsluiten, TotaalbedragDebiteuren,
          VerwijderBetaaldeDebiteuren, VerwijderVERWERKTEdebiteuren, VerwijderGEPRINTEdebiteuren,
          VerwijderDEZEdebiteur})
        a->setVisible(beheer);
    if (auto *knop = ToolBar6->findChild<QToolButton *>(QStringLiteral("ToolButton37")))
        knop->setVisible(beheer);
    ToolBar6->setVisible(Toolbar.Debiteuren);
    KnoppenbalkAanUit->setChecked(Toolbar.Debiteuren);
}

void TFrameDebiteuren::Starten()
{
    // The list panel keeps the user's share of the page.
    if (auto *splitser = findChild<QSplitter *>(); splitser && parentWidget()) {
        const int breedte = parentWidget()->width();
        const int links = std::max(200, breedte * Kolbreedte.Debiteuren / 100);
        splitser->setSizes({links, std::max(100, breedte - links)});
    }
    if (LijstSlot <= 0)
        Openen();
    EdZoek->setFocus();
    EdZoek->selectAll();
}

void TFrameDebiteuren::Openen()
{
    if (!dmZelkDatabase)
        return;
    if (LijstSlot > 0)
        Sluiten();
    Zoektekst = EdZoek->text();
    bool getal = false;
    const int nummer = Zoektekst.trimmed().toInt(&getal);
    const QString patroon = QLatin1Char('%') + Zoektekst.toUpper() + QLatin1Char('%');
    const QStringList parameters = {getal ? QString::number(nummer) : QStringLiteral("0"),
                                    TdmZelkDatabase::PasZoektekstAan(patroon, 30),
                                    TdmZelkDatabase::PasZoektekstAan(patroon, 10),
                                    TdmZelkDatabase::PasZoektekstAan(patroon, 80)};
    const bool schrijven = recht() >= QLatin1Char('3');
    const int nr = Zoektekst.isEmpty() ? (schrijven ? QryAllesLive : QryAlles)
                                       : (schrijven ? QryZoekenLive : QryZoeken);
    LijstSlot = dmZelkDatabase->DoeDbQuery(nr, Zoektekst.isEmpty() ? QStringList() : parameters);
    ToolBar6->setEnabled(LijstSlot > 0);
    DBCtrlGrid4->setEnabled(LijstSlot > 0);
    if (LijstSlot <= 0) {
        LijstSlot = -1;
        return;
    }
    dmZelkDatabase->ZetValutaFormaat(LijstSlot, QStringLiteral("BEDRAGINC"));
    ZelkDataset *ds = dmZelkDatabase->Dataset(LijstSlot);
    bindGrid(DBCtrlGrid4, ds,
             {QStringLiteral("FAKTNR"), QStringLiteral("NAAM"), QStringLiteral("ORDERNR"),
              QStringLiteral("BEDRAGINC"), QStringLiteral("BETAALD"), QStringLiteral("VERWERKT")},
             {QStringLiteral("Faktuur"), QStringLiteral("Naam"), QStringLiteral("Order:"),
              QStringLiteral("Bedrag incl:"), QStringLiteral("Betaald"),
              QStringLiteral("Verwerkt")},
             {Qt::AlignHCenter, {}, {}, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignHCenter});
    if (OnthoudenFaktnr > 0)
        for (int r = 0; r < ds->recordCount(); ++r)
            if (ds->valueAt(r, ds->fieldByName(QStringLiteral("FAKTNR")).index()).toInt() ==
                OnthoudenFaktnr)
                DBCtrlGrid4->selectRow(r);
    OnthoudenFaktnr = -1;
    connect(DBCtrlGrid4->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFrameDebiteuren::toonHuidige, Qt::UniqueConnection);
    toonHuidige();
    EdZoek->setFocus();
    EdZoek->selectAll();
}

int TFrameDebiteuren::HuidigFaktnr() const
{
    if (LijstSlot <= 0 || !dmZelkDatabase)
        return 0;
    const ZelkDataset *ds = dmZelkDatabase->Dataset(LijstSlot);
    return ds->isEmpty() ? 0 : ds->fieldByName(QStringLiteral("FAKTNR")).asInteger();
}

void TFrameDebiteuren::toonHuidige()
{
    if (RegelSlot > 0) {
        DBGrid1->setModel(nullptr);
        dmZelkDatabase->Sluitquery(RegelSlot);
        RegelSlot = -1;
    }
    const int faktNr = HuidigFaktnr();
    DBMemo4->clear();
    if (faktNr <= 0)
        return;
    DBMemo4->setPlainText(
        dmZelkDatabase->Dataset(LijstSlot)->fieldByName(QStringLiteral("FAKTUUR")).asString());
    RegelSlot = dmZelkDatabase->DoeDbQuery(QryFaktuurRegels, {QString::number(faktNr)});
    if (RegelSlot <= 0) {
        RegelSlot = -1;
        return;
    }
    dmZelkDatabase->ZetValutaFormaat(RegelSlot, QStringLiteral("TOTAAL"));
    dmZelkDatabase->ZetValutaFormaat(RegelSlot, QStringLiteral("STUKPR"));
    bindGrid(DBGrid1, dmZelkDatabase->Dataset(RegelSlot),
             {QStringLiteral("DATUM"), QStringLiteral("ARTNR"), QStringLiteral("OMSCHR"),
              QStringLiteral("AANTAL"), QStringLiteral("STUKPR"), QStringLiteral("BTWPERC"),
              QStringLiteral("TOTAAL"), QStringLiteral("OMSCHR2")},
             {QStringLiteral("Datum"), QStringLiteral("ArtikelNr"), QStringLiteral("Omschrijving"),
              QStringLiteral("Aantal"), QStringLiteral("StukPrijs"), QStringLiteral("BTW %"),
              QStringLiteral("Totaal"), QStringLiteral("Omschr 2")},
             {Qt::AlignHCenter,
              Qt::AlignHCenter,
              {},
              Qt::AlignHCenter,
              Qt::AlignRight,
              Qt::AlignRight,
              Qt::AlignRight,
              {}});
}

void TFrameDebiteuren::Sluiten()
{
    if (!dmZelkDatabase)
        return;
    if (RegelSlot > 0) {
        DBGrid1->setModel(nullptr);
        dmZelkDatabase->Sluitquery(RegelSlot);
    }
    RegelSlot = -1;
    if (auto *splitser = findChild<QSplitter *>();
        splitser && parentWidget() && parentWidget()->width() > 0 && !splitser->sizes().isEmpty())
        Kolbreedte.Debiteuren =
            std::clamp(splitser->sizes().first() * 100 / parentWidget()->width(), 10, 90);
    if (LijstSlot > 0) {
        OnthoudenFaktnr = HuidigFaktnr();
        dmZelkDatabase->PostIndienChanged(LijstSlot);
        DBCtrlGrid4->setModel(nullptr);
        dmZelkDatabase->Sluitquery(LijstSlot);
    }
    LijstSlot = -1;
}

bool TFrameDebiteuren::PrintFaktuur(int soort, int rapportNr)
{
    const int faktNr = HuidigFaktnr();
    if (faktNr <= 0)
        return false;
    const ZelkDataset *ds = dmZelkDatabase->Dataset(LijstSlot);
    const QString beeld = ds->fieldByName(QStringLiteral("FAKTUUR")).asString();
    if (beeld.trimmed().isEmpty())
        return false;
    const bool verzamel = IsVerzamelBeeld(beeld);
    const bool zonderRegels = RegelSlot <= 0 || dmZelkDatabase->Dataset(RegelSlot)->isEmpty();
    const QVariant klant = ds->fieldByName(QStringLiteral("KLANTNR")).value();
    if (verzamel || zonderRegels) {
        QString fout;
        if (!HerbouwFaktuurRegels(faktNr, beeld, &fout)) {
            if (!fout.isEmpty())
                meldingen().toon(fout, MeldingSoort::Fout);
            return false;
        }
        toonHuidige();
    }
    TdlgFaktuur dlg(this);
    dlg.Faktnr = faktNr;
    dlg.Klantnr = klant.isNull() || klant.toString().trimmed().isEmpty() ? -1 : klant.toInt();
    dlg.Soort = soort;
    dlg.RapportNr = rapportNr;
    dlg.Verzamel = verzamel;
    dlg.exec();
    return dlg.Geprint;
}

bool TFrameDebiteuren::WeekAfsluitenExecute()
{
    if (!Vraag(Bevestig::DebiteurenWeekAfsluiten,
               QStringLiteral("Alle fakturen worden als verwerkt gemarkeerd.\n\rDoorgaan?")))
        return false;
    const bool gelukt = MarkeerFakturenVerwerkt();
    Openen();
    return gelukt;
}

bool TFrameDebiteuren::verwijder(const QString &vraag, const std::function<bool()> &werk)
{
    if (!Vraag(Bevestig::DebiteurenVerwijderen, vraag))
        return false;
    Sluiten();
    const bool gelukt = werk();
    Openen();
    return gelukt;
}

bool TFrameDebiteuren::VerwijderVERWERKTEdebiteurenExecute()
{
    return verwijder(
        QStringLiteral("Alle fakturen gemarkeerd als VERWERKT worden verwijderd.\n\rDoorgaan?"),
        VerwijderVerwerkteFakturen);
}

void TFrameDebiteuren::TotaalbedragDebiteurenExecute()
{
    meldingen().toon(
        TotalenDebiteurenTekst(TotaalBedragAlleFakturen(), TotaalBedragOnbetaaldeFakturen()));
}

bool TFrameDebiteuren::VoerWeekActieUit(WeekActie actie)
{
    switch (actie) {
    case WeekActie::WeekAfsluiten:
        return WeekAfsluitenExecute();
    case WeekActie::VerwijderVerwerkteDebiteuren:
        return VerwijderVERWERKTEdebiteurenExecute();
    case WeekActie::AfdrukLijstFacturen:
        return DrukOnbetaaldeFakturen(this);
    default:
        return false; // the condensed list is not there yet
    }
}
