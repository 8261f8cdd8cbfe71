/*
 * Builds the customers card page on top of TKaartPagina: a search row with a "Naam"/"Alles" scope
 * choice, a details area with an NAW tab, an Extra tab and a memo, and a menu for adding, deleting
 * and printing labels. The base page calls back through LijstQuery, ZoekParameters and KaartTekst
 * to pick the list statement, bind the search and render each card. The database work itself is
 * left to the free functions of klantenwerk. Every action first calls BewaarWijzigingen, so
 * pending edits are written before the current customer is acted on or replaced. The page
 * registers itself under TabKlanten when the program's statics are initialised.
 */
#include "trade/klanten/frameklanten.h"

#include "core/algemeen/meldingen.h"
#include "core/instellingen/bevestigingen.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/venster/focuskleur.h"
#include "core/venster/paginaregister.h"
#include "core/venster/tabbladen.h"
#include "platform/db/zelkdataset.h"
#include "platform/db/zelkfield.h"
#include "platform/dbwidgets/zelkdbedit.h"
#include "platform/dbwidgets/zelkdbmemo.h"
#include "trade/gedeeld/adreslabel.h"
#include "trade/klanten/klantenwerk.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One state object for every customers page, handed to the base by address; the suppliers page
// keeps its own.
TKaartPaginaToestand Toestand;

// The label statement is chosen by DrukLabel's flag: QryFaktuurAdreslabel for the invoice address,
// QryAdreslabel for the street address; both print under PrintjobKlantlabel.
constexpr int QryAdreslabel = 35;
constexpr int QryFaktuurAdreslabel = 36;
constexpr int PrintjobKlantlabel = 3;

// Reads a column of a list row by name; a column the dataset lacks gives an empty string instead
// of failing, so a card still renders from a statement without it. Values are trimmed so
// surrounding spaces don't reach the card.
QString Veld(const ZelkDataset &ds, int rij, const char *naam)
{
    const ZelkField *veld = ds.findField(QString::fromLatin1(naam));
    return veld ? ds.valueAt(rij, veld->index()).toString().trimmed() : QString();
}

} // namespace

TFrameKlanten::TFrameKlanten(QWidget *ouder)
    : TKaartPagina({QStringLiteral("Tabblad Klanten"), 2, QStringLiteral("KLANTNR"),
                    QStringLiteral("KLANTID"), 9, 14, 313, 311, 16, &Kolbreedte.Klanten,
                    &Paneelhoogte.Klanten, &Toolbar.Klanten, true, &Toestand, 5,
                    QStringLiteral("klant"), 395},
                   ouder)
{
    setObjectName(QStringLiteral("FrameKlanten"));
    // The combo and its "in:" label go into the base's search row at positions 0 and 1, so they
    // come before the widgets already there.
    ComboBox1 = new QComboBox(EdZoek->parentWidget());
    // LijstQuery compares the text "Alles" literally, so renaming this item changes which search
    // runs.
    ComboBox1->addItems({QStringLiteral("Naam"), QStringLiteral("Alles")});
    ZoekLayout()->insertWidget(0, new QLabel(QStringLiteral("in:"), EdZoek->parentWidget()));
    ZoekLayout()->insertWidget(1, ComboBox1);
    ZetFocusKleur(ComboBox1);
    Details->setTitle(QStringLiteral("Klanten Details:"));

    PageControl1 = new QTabWidget(Details);
    auto *naw = new QWidget;
    auto *nawLayout = new QHBoxLayout(naw);
    auto *adres = new QFormLayout;
    // Bron::Lijst edits bind to the list row, Bron::Extra ones to the other source; the number is
    // read-only because VoegKlantToe hands it out.
    auto *nummer = MaakEdit(Bron::Lijst, QStringLiteral("KLANTNR"), naw);
    nummer->setReadOnly(true);
    auto *laatst = MaakEdit(Bron::Lijst, QStringLiteral("LAATST"), naw);
    laatst->setReadOnly(true);
    auto *kop = new QHBoxLayout;
    kop->addWidget(nummer);
    kop->addWidget(new QLabel(QStringLiteral("Laatst:"), naw));
    kop->addWidget(laatst);
    adres->addRow(QStringLiteral("Klantnr:"), kop);
    // Kept so NieuweKlant can put the cursor in the name of a new customer.
    m_naam = MaakEdit(Bron::Lijst, QStringLiteral("NAAM"), naw);
    adres->addRow(QStringLiteral("Naam:"), m_naam);
    adres->addRow(QStringLiteral("Voorl:"), MaakEdit(Bron::Lijst, QStringLiteral("VOORL"), naw));
    adres->addRow(QStringLiteral("Naam2:"), MaakEdit(Bron::Lijst, QStringLiteral("NAAM2"), naw));
    adres->addRow(QStringLiteral("TAV:"), MaakEdit(Bron::Lijst, QStringLiteral("TAV"), naw));
    adres->addRow(QStringLiteral("Straat:"), MaakEdit(Bron::Lijst, QStringLiteral("STRAAT"), naw));
    adres->addRow(QStringLiteral("Land:"), MaakEdit(Bron::Lijst, QStringLiteral("LAND"), naw));
    adres->addRow(QStringLiteral("Postcode:"), MaakEdit(Bron::Lijst, QStringLiteral("POSTCODE"), naw));
    adres->addRow(QStringLiteral("Plaats:"), MaakEdit(Bron::Lijst, QStringLiteral("WOONPLAATS"), naw));
    adres->addRow(QStringLiteral("Tel:"), MaakEdit(Bron::Lijst, QStringLiteral("TELNR"), naw));
    adres->addRow(QStringLiteral("Fax:"), MaakEdit(Bron::Lijst, QStringLiteral("FAXNR"), naw));
    adres->addRow(QStringLiteral("E-mail:"),
                  MetMailKnop(MaakEdit(Bron::Extra, QStringLiteral("EMAIL"), naw), QStringLiteral("SpeedButton1")));
    adres->addRow(QStringLiteral("GSM:"), MaakEdit(Bron::Extra, QStringLiteral("GSM"), naw));
    // Stretch 3 against the invoice box's 2 gives the address column three fifths of the row's
    // width.
    nawLayout->addLayout(adres, 3);

    auto *faktuur = new QGroupBox(QStringLiteral("Faktuur:"), naw);
    faktuur->setStyleSheet(QStringLiteral("QGroupBox { background: #808080; } QLabel { color: white; }"));
    auto *faktLayout = new QFormLayout(faktuur);
    faktLayout->addRow(QStringLiteral("TAV"), MaakEdit(Bron::Lijst, QStringLiteral("FAKTTAV"), faktuur));
    faktLayout->addRow(QStringLiteral("STRAAT"), MaakEdit(Bron::Lijst, QStringLiteral("FAKTSTRAAT"), faktuur));
    faktLayout->addRow(QStringLiteral("POSTC"), MaakEdit(Bron::Lijst, QStringLiteral("FAKTPOSTCO"), faktuur));
    faktLayout->addRow(QStringLiteral("PLAATS"), MaakEdit(Bron::Lijst, QStringLiteral("FAKTPLAATS"), faktuur));
    faktLayout->addRow(QStringLiteral("BTW Nr:"), MaakEdit(Bron::Lijst, QStringLiteral("BTWNR"), faktuur));
    nawLayout->addWidget(faktuur, 2, Qt::AlignTop);
    PageControl1->addTab(naw, QStringLiteral("NAW"));

    auto *extra = new QWidget;
    auto *extraLayout = new QVBoxLayout(extra);
    extraLayout->addWidget(MaakContactgroep(extra), 1);
    auto *extraVelden = new QFormLayout;
    extraVelden->addRow(QStringLiteral("URL:"), MetWebKnop(MaakEdit(Bron::Extra, QStringLiteral("URL"), extra),
                                                           QStringLiteral("SpeedButton3"),
                                                           QStringLiteral("Bezoek website")));
    extraVelden->addRow(QStringLiteral("Inlognaam:"), MaakEdit(Bron::Extra, QStringLiteral("INLOGNAAM"), extra));
    extraVelden->addRow(QStringLiteral("Wachtwoord:"),
                        MaakWachtwoord(MaakEdit(Bron::Extra, QStringLiteral("WACHTWOORD"), extra), extra));
    auto *rubrieken = new QHBoxLayout;
    // RUBRIEK1 through RUBRIEK5 side by side in a single form row.
    for (int i = 1; i <= 5; ++i)
        rubrieken->addWidget(MaakEdit(Bron::Extra, QStringLiteral("RUBRIEK%1").arg(i), extra));
    extraVelden->addRow(QStringLiteral("Rubrieken:"), rubrieken);
    extraVelden->addRow(QStringLiteral("KvK Nr:"), MaakEdit(Bron::Lijst, QStringLiteral("KVKNR"), extra));
    extraLayout->addLayout(extraVelden);
    PageControl1->addTab(extra, QStringLiteral("Extra"));
    // The tabs and the memo together make up the details panel.
    MaakPaneel(PageControl1, MaakMemo(QStringLiteral("MEMO"), Details));

    ZetMenuTitel(QStringLiteral("Klanten"));
    // The actions are kept as members so InitFrame can enable them by write rights.
    Toevoegen = Actie(QStringLiteral("Toevoegen"), QStringLiteral("Voeg een klant toe"));
    Verwijderen = Actie(QStringLiteral("Verwijderen..."), QStringLiteral("Verwijder deze klant..."));
    Menu()->addSeparator();
    auto *labels = Menu()->addMenu(QStringLiteral("Label afdrukken"));
    LabelNaarStraat = labels->addAction(QStringLiteral("Naar straat"));
    LabelNaarStraat->setToolTip(QStringLiteral("Label naar straat"));
    LabelNaarFaktuuradres = labels->addAction(QStringLiteral("Naar faktuuradres"));
    LabelNaarFaktuuradres->setToolTip(QStringLiteral("label naar factuuradres..."));
    VoegLabelKnopToe(labels, {QStringLiteral("Label naar straat"),
                              QStringLiteral("Label naar faktuuradres")});
    ZetKnoppenbalkTekst(QStringLiteral("KnoppenBalk"), QStringLiteral("Zet knoppenbalk Aan of Uit"));

    connect(Toevoegen, &QAction::triggered, this, &TFrameKlanten::NieuweKlant);
    connect(Verwijderen, &QAction::triggered, this, &TFrameKlanten::VerwijderKlant);
    // Each label action fixes DrukLabel's flag: false prints to the street, true to the invoice
    // address.
    connect(LabelNaarStraat, &QAction::triggered, this, [this] { DrukLabel(false); });
    connect(LabelNaarFaktuuradres, &QAction::triggered, this, [this] { DrukLabel(true); });
    // Switching tabs writes pending edits; the new tab index the signal carries is dropped.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFrameKlanten::BewaarWijzigingen);
}

// The base is set up first; the two actions then follow MagSchrijven. NieuweKlant and
// VerwijderKlant check it again because they are public and can be called directly.
void TFrameKlanten::InitFrame()
{
    TKaartPagina::InitFrame();
    Toevoegen->setEnabled(MagSchrijven());
    Verwijderen->setEnabled(MagSchrijven());
}

int TFrameKlanten::LijstQuery(const QString &zoektekst, bool schrijven) const
{
    // The combo picks the scope: with "Alles" selected, a non-empty search runs over every address
    // column, otherwise over the name only.
    return KlantLijstQuery(zoektekst, ComboBox1->currentText() == QStringLiteral("Alles"), schrijven);
}

QStringList TFrameKlanten::ZoekParameters(const QString &zoektekst) const
{
    return KlantZoekParameters(zoektekst);
}

// Renders one card: the number and name separated by two spaces, then labelled lines for street,
// place, phone and attention line. A missing or empty column leaves only its label.
QString TFrameKlanten::KaartTekst(const ZelkDataset &lijst, int rij) const
{
    return QStringLiteral("%1  %2\nAdres: %3\nPlaats: %4\nTel: %5\nTAV: %6")
        .arg(Veld(lijst, rij, "KLANTNR"), Veld(lijst, rij, "NAAM"), Veld(lijst, rij, "STRAAT"),
             Veld(lijst, rij, "WOONPLAATS"), Veld(lijst, rij, "TELNR"), Veld(lijst, rij, "TAV"));
}

void TFrameKlanten::NieuweKlant()
{
    if (!MagSchrijven())
        return;
    // Edits are written before the list changes under them.
    BewaarWijzigingen();
    if (!EdZoek->text().isEmpty())
        EdZoek->clear();
    // The NAW tab is shown first, so the name edit focused at the end is visible.
    PageControl1->setCurrentIndex(0);
    const int nummer = VoegKlantToe();
    // VoegKlantToe returns 0 when it failed, with nothing written, so only a message is needed
    // here.
    if (nummer <= 0) {
        meldingen().toon(QStringLiteral("Nieuwe klant kon niet worden toegevoegd."), MeldingSoort::Fout);
        return;
    }
    // The new number is the page's key, given as text.
    GaNaar(QString::number(nummer));
    Focus(m_naam);
}

void TFrameKlanten::VerwijderKlant()
{
    // Nothing to delete without write rights or without a current row.
    if (!MagSchrijven() || !Lijst() || Lijst()->isEmpty())
        return;
    BewaarWijzigingen();
    // The key as a number; it is what the objection check, the delete and the presence check all
    // receive.
    const int klantnr = HuidigeSleutel().toInt();
    // The yes/no question is asked only when the user's confirmation setting requires it; it shows
    // the key and the trimmed name.
    if (BevestigingGevraagd(Bevestig::KlantVerwijderen)
        && !meldingen().vraagJaNee(HuidigeSleutel() + QStringLiteral(", ")
                                       + Lijst()->fieldByName(QStringLiteral("NAAM")).asString().trimmed()
                                       + QStringLiteral("\n\r\n\rDoorgaan?"),
                                   QStringLiteral("Bevestig verwijdering klant.")))
        return;
    // A non-empty objection from KlantVerwijderBezwaar stops the delete.
    if (!GeenBezwaar([&] { return KlantVerwijderBezwaar(klantnr); }))
        return;
    // The leading :: is needed because the member VerwijderKlant hides the free function of the
    // same name; the second lambda lets Verwijder ask whether the customer is still there.
    Verwijder(
        QStringLiteral("klant"), QString::number(klantnr),
        [&] { return ::VerwijderKlant(klantnr); }, [klantnr] { return KlantAanwezig(klantnr); });
}

void TFrameKlanten::DrukLabel(bool faktuuradres)
{
    // Edits are written first so the label prints what is on screen; without a current key nothing
    // prints.
    BewaarWijzigingen();
    if (HuidigeSleutel().isEmpty())
        return;
    DrukAdreslabel(faktuuradres ? QryFaktuurAdreslabel : QryAdreslabel, {HuidigeSleutel()},
                   PrintjobKlantlabel, QString(), this);
}

namespace {
// The registration runs during static initialisation; the flag is never read.
[[maybe_unused]] const bool geregistreerd = RegistreerPagina<TFrameKlanten>(TabKlanten);
}
