/*
 * Builds the suppliers card page: a details panel with two columns of fields, a memo and a contact
 * group below it, and a menu for adding through TdlgNieuweLev, deleting, the phone list and
 * address labels. The base page calls back through LijstQuery, ZoekParameters and KaartTekst, and
 * through NaOpenen once the list is open. The database work is done by the leverancierswerk
 * functions. Every action first writes pending edits through BewaarWijzigingen.
 */
#include "trade/leveranciers/frameleveranciers.h"

#include "core/algemeen/meldingen.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/bevestigingen.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/venster/paginaregister.h"
#include "core/venster/tabbladen.h"
#include "platform/db/zelkdataset.h"
#include "platform/db/zelkfield.h"
#include "platform/dbwidgets/zelkdbedit.h"
#include "platform/dbwidgets/zelkdbmemo.h"
#include "platform/text/windowscolor.h"
#include "trade/gedeeld/adreslabel.h"
#include "trade/leveranciers/dlgnieuwelev.h"
#include "trade/leveranciers/leverancierswerk.h"
#include "trade/leveranciers/levlijst.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shared by every suppliers page; NaOpenen reads the list slot from it.
TKaartPaginaToestand Toestand;

// DrukLabel's flag picks QryPostbuslabel or QryAdreslabel; both print under
// PrintjobLeverancierlabel.
constexpr int QryAdreslabel = 37;
constexpr int QryPostbuslabel = 38;
constexpr int PrintjobLeverancierlabel = 2;

// An absent column gives an empty string; values are trimmed before they reach the card.
QString Veld(const ZelkDataset &ds, int rij, const char *naam)
{
    const ZelkField *veld = ds.findField(QString::fromLatin1(naam));
    return veld ? ds.valueAt(rij, veld->index()).toString().trimmed() : QString();
}

void HoofdLetters(ZelkDbEdit *edit)
{
    edit->setHoofdletters(true);
}

} // namespace

TFrameLeveranciers::TFrameLeveranciers(QWidget *ouder)
    : TKaartPagina({QStringLiteral("Tabblad Leveranciers"), 1, QStringLiteral("KORT"),
                    QStringLiteral("LEVID"), 4, 158, 314, 312, 17, &Kolbreedte.Leveranciers,
                    &Paneelhoogte.Leveranciers, &Toolbar.Leverancier, false, &Toestand, 4,
                    QStringLiteral("leverancier"), 396},
                   ouder)
{
    setObjectName(QStringLiteral("FrameLeveranciers"));
    auto *paneel = new QWidget(Details);
    auto *velden = new QHBoxLayout(paneel);
    auto *links = new QFormLayout;
    m_lang = MaakEdit(Bron::Lijst, QStringLiteral("LANG"), paneel);
    links->addRow(QStringLiteral("Naam:"), m_lang);
    links->addRow(QStringLiteral("Adres:"), MaakEdit(Bron::Lijst, QStringLiteral("ADRES1"), paneel));
    // Postcode, place and country are edited in capitals.
    for (const auto &[titel, veld] : {std::pair{"Postcode:", "POSTCODE"}, std::pair{"Plaats:", "PLAATS"},
                                      std::pair{"Land:", "LAND"}}) {
        ZelkDbEdit *edit = MaakEdit(Bron::Lijst, QString::fromLatin1(veld), paneel);
        HoofdLetters(edit);
        links->addRow(QString::fromUtf8(titel), edit);
    }
    links->addRow(QStringLiteral("T.a.v.:"), MaakEdit(Bron::Lijst, QStringLiteral("TAV"), paneel));
    links->addRow(QStringLiteral("Tel:"), MaakEdit(Bron::Lijst, QStringLiteral("TEL"), paneel));
    links->addRow(QStringLiteral("Fax:"), MaakEdit(Bron::Lijst, QStringLiteral("FAX"), paneel));
    // The GSM row edits TEL1, the column the phone list prints under "Fax".
    links->addRow(QStringLiteral("GSM:"), MaakEdit(Bron::Lijst, QStringLiteral("TEL1"), paneel));
    links->addRow(QStringLiteral("Min. order:"), MaakEdit(Bron::Lijst, QStringLiteral("MINORDER"), paneel));
    auto *laatst = MaakEdit(Bron::Lijst, QStringLiteral("LAATST"), paneel);
    laatst->setReadOnly(true);
    links->addRow(QStringLiteral("Laatst:"), laatst);
    velden->addLayout(links, 1);

    auto *rechts = new QFormLayout;
    rechts->addRow(QStringLiteral("Ons klantnr:"), MaakEdit(Bron::Extra, QStringLiteral("BRIMONR"), paneel));
    rechts->addRow(QStringLiteral("E-mail:"),
                   MetMailKnop(MaakEdit(Bron::Extra, QStringLiteral("EMAIL"), paneel), QStringLiteral("SpeedButton2")));
    rechts->addRow(QStringLiteral("URL http:// :"),
                   MetWebKnop(MaakEdit(Bron::Extra, QStringLiteral("URL"), paneel), QStringLiteral("SpeedButton1"),
                              QStringLiteral("Ga naar weblokatie")));
    rechts->addRow(QStringLiteral("Inlognaam:"), MaakEdit(Bron::Extra, QStringLiteral("INLOGNAAM"), paneel));
    rechts->addRow(QStringLiteral("Wachtwoord:"),
                   MaakWachtwoord(MaakEdit(Bron::Extra, QStringLiteral("WACHTWOORD"), paneel), paneel));
    // The PO box fields come from the Extra source and show red on yellow, except while focused,
    // when they take the SelectBG colour with black text.
    for (const auto &[titel, veld] : {std::pair{"Postbus:", "POSTBUS"}, std::pair{"PB postcode:", "PBCODE"}}) {
        ZelkDbEdit *edit = MaakEdit(Bron::Extra, QString::fromLatin1(veld), paneel);
        HoofdLetters(edit);
        edit->setStyleSheet(QStringLiteral("ZelkDbEdit { background: red; color: yellow; }"
                                           "ZelkDbEdit:focus { background: %1; color: black; }")
                                .arg(colorFromWindows(SelectBG).name()));
        rechts->addRow(QString::fromUtf8(titel), edit);
    }
    velden->addLayout(rechts, 1);
    auto *onder = new QWidget(Details);
    auto *onderLayout = new QVBoxLayout(onder);
    onderLayout->setContentsMargins(0, 0, 0, 0);
    onderLayout->addWidget(MaakMemo(QStringLiteral("MEMO"), onder), 1);
    onderLayout->addWidget(MaakContactgroep(onder), 2);
    MaakPaneel(paneel, onder);

    ZetMenuTitel(QStringLiteral("Leveranciers"));
    // The actions are kept so InitFrame can enable them by write rights.
    Toevoegen = Actie(QStringLiteral("Toevoegen..."), QStringLiteral("Voeg een leverancier toe..."));
    Verwijderen = Actie(QStringLiteral("Verwijderen..."), QStringLiteral("Verwijder deze leverancier..."));
    Menu()->addSeparator();
    TelefoonlijstAfdrukken = Actie(QStringLiteral("Telefoonlijst afdrukken"), QStringLiteral("Druk een telefoonlijst af"));
    Menu()->addSeparator();
    auto *labels = Menu()->addMenu(QStringLiteral("Label afdrukken"));
    LabelNaarStraat = labels->addAction(QStringLiteral("Naar straat"));
    LabelNaarStraat->setToolTip(QStringLiteral("adresetiket naar straat"));
    LabelNaarPostbus = labels->addAction(QStringLiteral("Naar postbus"));
    LabelNaarPostbus->setToolTip(QStringLiteral("adresetiket naar postbusadres"));
    VoegLabelKnopToe(labels,
                     {QStringLiteral("Label naar straat"), QStringLiteral("Label naar postbus")});

    connect(Toevoegen, &QAction::triggered, this, &TFrameLeveranciers::NieuweLeverancier);
    connect(Verwijderen, &QAction::triggered, this, [this] {
        // The menu delete always checks for open orders and asks only when the confirmation
        // setting requires it.
        VerwijderLeverancier(true, BevestigingGevraagd(Bevestig::LeverancierVerwijderen));
    });
    connect(TelefoonlijstAfdrukken, &QAction::triggered, this, [this] {
        // Edits are written before the list is read for printing.
        BewaarWijzigingen();
        DrukLeverancierslijst(this);
    });
    connect(LabelNaarStraat, &QAction::triggered, this, [this] { DrukLabel(false); });
    connect(LabelNaarPostbus, &QAction::triggered, this, [this] { DrukLabel(true); });
}

void TFrameLeveranciers::InitFrame()
{
    TKaartPagina::InitFrame();
    Toevoegen->setEnabled(MagSchrijven());
    Verwijderen->setEnabled(MagSchrijven());
}

int TFrameLeveranciers::LijstQuery(const QString &zoektekst, bool schrijven) const
{
    return LeverancierLijstQuery(zoektekst, schrijven);
}

QStringList TFrameLeveranciers::ZoekParameters(const QString &zoektekst) const
{
    return LeverancierZoekParameters(zoektekst);
}

QString TFrameLeveranciers::KaartTekst(const ZelkDataset &lijst, int rij) const
{
    // One card: the code and long name separated by two spaces, then place, attention line and
    // phone.
    return QStringLiteral("%1  %2\nPlaats: %3\nT.a.v: %4\nTel: %5")
        .arg(Veld(lijst, rij, "KORT"), Veld(lijst, rij, "LANG"), Veld(lijst, rij, "PLAATS"),
             Veld(lijst, rij, "TAV"), Veld(lijst, rij, "TEL"));
}

void TFrameLeveranciers::NaOpenen()
{
    // Applies a currency format to MINORDER in the opened list, but only when the database module
    // and the list both exist.
    if (dmZelkDatabase && Lijst())
        dmZelkDatabase->ZetValutaFormaat(Toestand.lijstSlot, QStringLiteral("MINORDER"));
}

void TFrameLeveranciers::NieuweLeverancier()
{
    if (!MagSchrijven())
        return;
    BewaarWijzigingen();
    // A filtered list is cleared and reopened, so GaNaar can find the new code.
    if (!EdZoek->text().isEmpty()) {
        EdZoek->clear();
        Openen();
    }
    // The dialog writes the supplier itself; only an accepted dialog means one was added.
    TdlgNieuweLev dlg(this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    GaNaar(dlg.Code());
    Focus(m_lang);
}

// With controleerOrders false, the open-orders check is skipped; with vraag false, no question is
// asked.
void TFrameLeveranciers::VerwijderLeverancier(bool controleerOrders, bool vraag)
{
    if (!MagSchrijven() || !Lijst() || Lijst()->isEmpty())
        return;
    BewaarWijzigingen();
    // Only the first three characters of the key are used as the code.
    const QString code = HuidigeSleutel().left(3);
    if (vraag
        && !meldingen().vraagJaNee(code + QStringLiteral(", ")
                                       + Lijst()->fieldByName(QStringLiteral("LANG")).asString().trimmed()
                                       + QStringLiteral("\n\r\n\rDoorgaan?"),
                                   QStringLiteral("Bevestig verwijdering leverancier")))
        return;
    if (controleerOrders && !GeenBezwaar([&] { return LeverancierVerwijderBezwaar(code); }))
        return;
    // The leading :: reaches the free function hidden by this member's name; the second lambda
    // re-counts the code for Verwijder.
    Verwijder(
        QStringLiteral("leverancier"), code, [&] { return ::VerwijderLeverancier(code); },
        [code] { return LeverancierAanwezig(code); });
}

void TFrameLeveranciers::DrukLabel(bool postbus)
{
    // Edits are written first; without a current key nothing prints.
    BewaarWijzigingen();
    if (HuidigeSleutel().isEmpty())
        return;
    DrukAdreslabel(postbus ? QryPostbuslabel : QryAdreslabel, {HuidigeSleutel()}, PrintjobLeverancierlabel,
                   QStringLiteral("Adreslabels afdrukken"), this);
}

namespace {
// The registration runs during static initialisation; the flag is never read.
[[maybe_unused]] const bool geregistreerd = RegistreerPagina<TFrameLeveranciers>(TabLeveranciers);
}
