/*
 * A dialog that either invoices a project or moves it to a collective project. On first show it
 * loads the collective project list, the customer's name from KlantSlot, and the project's amounts
 * and line count. SetKnoppen then sets which controls are enabled and the OK text from the payment
 * choice, the checkbox and the offer flag. OK either moves the project to the chosen collective
 * project or makes the document for the chosen payment kind and prints it, and the bits set in the
 * result passed to done tell the caller what happened. done also clears any temporary record the
 * invoice left.
 */
#include "projects/facturering/dlgfaktuurproject.h"

#include "core/algemeen/meldingen.h"
#include "core/database/queryslot.h"
#include "core/venster/focuskleur.h"
#include "core/venster/opstart.h"
#include "platform/db/zelkdataset.h"
#include "platform/text/dutchnumbers.h"
#include "platform/text/rounding.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
constexpr int QryTotaalbedrag = 144;
constexpr int QryNogTeBetalen = 145;
constexpr int QryReedsBetaald = 146;
constexpr int QryVerzamelProjecten = 151;
constexpr int QryAantalPosten = 335;

// Indexed by payment id: radio button i has id i, and KnopTeksten gives the OK text for the same
// index.
const char *const Betaalwijzen[] = {"&Contant",   "&PIN",     "&Debiteur",
                                    "Pro &Forma", "&Offerte", "Order&bev."};
const char *const KnopTeksten[] = {"Print factuur",   "Print factuur", "Print factuur",
                                   "Print Pro Forma", "Print Offerte", "Print Orderbev."};

// The value of a one-row select over the project; 0 when there is none (no lines).
double Getal(int query, int projectNr)
{
    return QuerySlot(query, {QString::number(projectNr)}).eersteWaarde().toDouble();
}

// Rounded as the invoice and the collective line round it, halves to the even cent, so what is
// shown is what is billed.
QString Bedrag(double bedrag)
{
    // The padding added by the fixed-width format is trimmed off before the text goes into a
    // label.
    return formatSpec(QStringLiteral("%12.2n"), roundToCents(bedrag)).trimmed();
}
} // namespace

TdlgFaktuurProject::TdlgFaktuurProject(QWidget *ouder)
    : QDialog(ouder)
{
    setWindowTitle(QStringLiteral("Faktuur bij Project"));
    auto *hoofd = new QVBoxLayout(this);

    auto *gegevens = new QFormLayout;
    const auto waarde = [this] {
        auto *l = new QLabel(this);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    lbNummer = waarde();
    lbNaam = waarde();
    lbTotaal = waarde();
    lbReedsBetaald = waarde();
    lbNogTeBetalen = waarde();
    lbExBTW = new QLabel(QStringLiteral("(ExBTW)"), this);
    // The three amounts in one right-aligned column, the open one followed by its note.
    const auto bedragRij = [this, waardeBreedte = lbTotaal->fontMetrics().horizontalAdvance(
                                      QStringLiteral("999.999.999,99"))](QLabel *bedrag,
                                                                         QLabel *noot) {
        bedrag->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        bedrag->setMinimumWidth(waardeBreedte);
        auto *rij = new QHBoxLayout;
        rij->addWidget(bedrag);
        if (noot)
            rij->addWidget(noot);
        rij->addStretch(1);
        return rij;
    };
    gegevens->addRow(QStringLiteral("Projectnummer:"), lbNummer);
    gegevens->addRow(QStringLiteral("Naam:"), lbNaam);
    gegevens->addRow(QStringLiteral("Totaalbedrag:"), bedragRij(lbTotaal, nullptr));
    gegevens->addRow(QStringLiteral("Reeds gefactureerd:"), bedragRij(lbReedsBetaald, nullptr));
    gegevens->addRow(QStringLiteral("Nog te factureren:"), bedragRij(lbNogTeBetalen, lbExBTW));
    hoofd->addLayout(gegevens);

    rbBetaalwijze = new QGroupBox(QStringLiteral("Betaling:"), this);
    auto *keuzes = new QGridLayout(rbBetaalwijze);
    m_betaalwijzen = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        auto *knop = new QRadioButton(QString::fromUtf8(Betaalwijzen[i]), rbBetaalwijze);
        m_betaalwijzen->addButton(knop, i);
        // Buttons go four to a row: ids 0 to 3 on row 0, and ids 4 and 5 on row 1 (4/4 = 1, 4%4 =
        // 0).
        keuzes->addWidget(knop, i / 4, i % 4);
    }
    // The debtor choice is preselected, so Betaalwijze returns a valid id before the user clicks
    // anything.
    ZetBetaalwijze(BetalingDebiteur);
    connect(m_betaalwijzen, &QButtonGroup::idClicked, this, &TdlgFaktuurProject::SetKnoppen);
    hoofd->addWidget(rbBetaalwijze);

    CheckBox1 = new QCheckBox(QStringLiteral("Overbrengen naar &verzamelproject"), this);
    cbVerzamelprojecten = new QComboBox(this);
    cbVerzamelprojecten->setEnabled(false);
    cbVerzamelprojecten->setMinimumContentsLength(24);
    ZetFocusKleur(cbVerzamelprojecten);
    connect(CheckBox1, &QCheckBox::clicked, this, &TdlgFaktuurProject::CheckBox1Click);
    connect(cbVerzamelprojecten, &QComboBox::currentIndexChanged, this,
            &TdlgFaktuurProject::SetKnoppen);
    hoofd->addWidget(CheckBox1);
    hoofd->addWidget(cbVerzamelprojecten);

    auto *knoppen = new QDialogButtonBox(this);
    OKBtn = knoppen->addButton(QStringLiteral("Print factuur"), QDialogButtonBox::AcceptRole);
    CancelBtn = knoppen->addButton(QStringLiteral("Annuleren"), QDialogButtonBox::RejectRole);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &TdlgFaktuurProject::OKBtnClick);
    // Cancel ends through the overridden done, so a temporary record is cleared here too.
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(ResultaatGesloten); });
    hoofd->addWidget(knoppen);
}

TdlgFaktuurProject::~TdlgFaktuurProject() = default;

int TdlgFaktuurProject::Betaalwijze() const
{
    return m_betaalwijzen->checkedId();
}

void TdlgFaktuurProject::ZetBetaalwijze(int soort)
{
    if (QAbstractButton *knop = m_betaalwijzen->button(soort))
        knop->setChecked(true);
}

void TdlgFaktuurProject::setVisible(bool visible)
{
    // Filled and sized before it shows: the program's window placement, which centres it on the
    // main window as it shows, then places it at the size it has on the screen.
    if (visible && !m_getoond) {
        // m_getoond makes the fill and sizing happen only on the first show, not on later shows.
        m_getoond = true;
        FormShow();
        adjustSize();
    }
    QDialog::setVisible(visible);
}

void TdlgFaktuurProject::FormShow()
{
    GetVerzamelProjecten();
    lbNummer->setText(QString::number(ProjectNr));
    const ZelkDataset *klant =
        KlantSlot > 0 && dmZelkDatabase ? dmZelkDatabase->Dataset(KlantSlot) : nullptr;
    lbNaam->setText(klant && !klant->isEmpty()
                        ? klant->fieldByName(QStringLiteral("NAAM")).asString().trimmed()
                        : QString());
    GetFaktuurProjectData();
    SetKnoppen();
}

void TdlgFaktuurProject::GetVerzamelProjecten()
{
    cbVerzamelprojecten->clear();
    const QuerySlot lijst(QryVerzamelProjecten);
    if (!lijst.ok())
        return;
    ZelkDataset &ds = lijst.ds();
    QStringList projecten;
    for (ds.first(); !ds.eof(); ds.next())
        projecten << ds.fieldByName(QStringLiteral("NUMMER")).asString().trimmed() +
                         QLatin1Char('-') +
                         ds.fieldByName(QStringLiteral("OMSCHR")).asString().trimmed();
    cbVerzamelprojecten->addItems(projecten);
    // Nothing chosen until the user chooses.
    cbVerzamelprojecten->setCurrentIndex(-1);
}

void TdlgFaktuurProject::GetFaktuurProjectData()
{
    const double totaal = Getal(QryTotaalbedrag, ProjectNr);
    // The line count decides whether OK can be enabled; with no lines Getal gives 0.
    m_aantalPosten = int(Getal(QryAantalPosten, ProjectNr));
    m_nogTeBetalen = Getal(QryNogTeBetalen, ProjectNr);
    const double reedsBetaald = Getal(QryReedsBetaald, ProjectNr);
    lbTotaal->setText(Bedrag(totaal));
    lbReedsBetaald->setText(Bedrag(reedsBetaald));
    lbNogTeBetalen->setText(Bedrag(m_nogTeBetalen));
}

void TdlgFaktuurProject::SetKnoppen()
{
    // An exact compare against 0: any nonzero open amount, a negative one included, counts as
    // open.
    const bool open = m_nogTeBetalen != 0;
    CheckBox1->setEnabled(open && !IsVerzamelProject);
    // An offer project forces the offer payment kind and locks both the checkbox and the payment
    // choice, overriding what the line above enabled.
    if (IsOfferteProject) {
        ZetBetaalwijze(BetalingOfferte);
        CheckBox1->setChecked(false);
        CheckBox1->setEnabled(false);
        rbBetaalwijze->setEnabled(false);
    } else {
        rbBetaalwijze->setEnabled(!CheckBox1->isChecked() && open);
    }
    const bool verzamelen = CheckBox1->isChecked();
    cbVerzamelprojecten->setEnabled(verzamelen);
    OKBtn->setText(verzamelen ? QStringLiteral("Naar Verzamel")
                              : QString::fromUtf8(KnopTeksten[std::max(0, Betaalwijze())]));
    // OK needs at least one line and, when moving to a collective project, a chosen entry; index
    // -1 means none is chosen.
    OKBtn->setEnabled(m_aantalPosten > 0 &&
                      (!verzamelen || cbVerzamelprojecten->currentIndex() >= 0));
}

void TdlgFaktuurProject::CheckBox1Click()
{
    SetKnoppen();
    if (CheckBox1->isChecked())
        cbVerzamelprojecten->setFocus();
    else
        rbBetaalwijze->setFocus();
}

void TdlgFaktuurProject::OKBtnClick()
{
    int resultaat = ResultaatGesloten;
    DebugRegel(QStringLiteral(">> print factuur"));
    if (CheckBox1->isChecked()) {
        const QString keuze = cbVerzamelprojecten->currentText();
        // The number is the text before the first hyphen, as built in GetVerzamelProjecten: an
        // entry "12-Name" gives 12, and 0 or unparsable text skips the move.
        const int verzamelNr = keuze.section(QLatin1Char('-'), 0, 0).trimmed().toInt();
        DebugRegel(QStringLiteral("Naar verzamelproject start"));
        bool onbekend = false;
        const bool verplaatst =
            verzamelNr > 0 && FaktuurNaarVerzamelProject(ProjectNr, verzamelNr, keuze, &onbekend);
        DebugRegel(QStringLiteral("Naar verzamelproject einde"));
        if (verplaatst)
            resultaat |= ResultaatVerzameld;
        else if (!onbekend) // a move not known has been said
            meldingen().toon(QStringLiteral("Het project kon niet naar verzamelproject ") + keuze +
                                 QStringLiteral(" worden overgebracht."),
                             MeldingSoort::Fout);
        done(resultaat);
        return;
    }
    const int soort = Betaalwijze();
    ProjectFaktuur faktuur;
    DebugRegel(QStringLiteral("Maak faktuur gereed start"));
    const bool gemaakt = MaakFaktuurGereed(faktuur, soort, ProjectNr, IsVerzamelProject);
    DebugRegel(QStringLiteral("Maak faktuur gereed einde"));
    if (!gemaakt) {
        // An invoice that failed has told the user already.
        if (soort >= BetalingProForma)
            meldingen().toon(QStringLiteral("Het document kon niet worden gemaakt."),
                             MeldingSoort::Fout);
        done(resultaat);
        return;
    }
    resultaat |= ResultaatGemaakt;
    // A positive number is the real invoice number. Otherwise Faktnr becomes -1, the number is
    // kept in m_tijdelijkNr so done can clear that temporary record, and ResultaatZonderNummer is
    // set.
    if (faktuur.faktNr > 0) {
        Faktnr = faktuur.faktNr;
    } else {
        Faktnr = -1;
        m_tijdelijkNr = faktuur.faktNr;
        resultaat |= ResultaatZonderNummer;
    }
    if (DrukProjectDocument(faktuur, soort, IsVerzamelProject, this, Toon))
        resultaat |= ResultaatGeprint;
    done(resultaat);
}

void TdlgFaktuurProject::done(int resultaat)
{
    // Cancel and OK both end here, so the temporary record is cleared and the number reset to 0
    // before the dialog closes; when there was none, WisTijdelijkRecord gets 0.
    WisTijdelijkRecord(m_tijdelijkNr);
    m_tijdelijkNr = 0;
    QDialog::done(resultaat);
}
