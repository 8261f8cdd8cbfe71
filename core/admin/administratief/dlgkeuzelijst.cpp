/*
 * One dialog class serves several editable lists. Each list is a static TLijst giving the caption,
 * the query number and the columns with optional headings and pick lists. The query is opened and
 * bound on the first show, not in the constructor. done() and the destructor give it back through
 * sluitLijst. The dialog holds a reference to its TLijst, which the function-local statics keep
 * alive for the whole run.
 */
#include "core/admin/administratief/dlgkeuzelijst.h"

#include "core/admin/administratief/lijstslot.h"
#include "core/toegang/beheerder.h"
#include "core/venster/focuskleur.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/zelkdbnavigator.h"
#include "platform/dbwidgets/zelkkeuzelijstcel.h"
#include "platform/dbwidgets/zelktablemodel.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Each list is built once, on its first call, and lives until the program ends, which the m_lijst
// reference relies on.
const TdlgKeuzelijst::TLijst &TdlgKeuzelijst::Groepen()
{
    static const QStringList jaNee = {QStringLiteral("Ja"), QStringLiteral("Nee")};
    static const TLijst lijst = {
        QStringLiteral("Artikelgroepen"),
        55,
        {{QStringLiteral("Nummer"), QStringLiteral("Nr"), {}},
         {QStringLiteral("Kort"), {}, {}},
         {QStringLiteral("Balans"), {}, jaNee},
         {QStringLiteral("Pakbon"), {}, jaNee},
         {QStringLiteral("Marge"), QStringLiteral("Marge(%)"), {}},
         {QStringLiteral("PrijsBer"), {}, {QStringLiteral("0"), QStringLiteral("1")}},
         {QStringLiteral("Lang"), {}, {}}}};
    return lijst;
}

const TdlgKeuzelijst::TLijst &TdlgKeuzelijst::Projectsoorten()
{
    static const TLijst lijst = {QStringLiteral("Projectsoorten"),
                                 56,
                                 {{QStringLiteral("Naam"), {}, {}},
                                  {QStringLiteral("Omschr"), QStringLiteral("Omschrijving"), {}}}};
    return lijst;
}

const TdlgKeuzelijst::TLijst &TdlgKeuzelijst::ProjectStatus()
{
    // With no kolommen, showEvent passes empty field and heading lists to bindGrid and sets no
    // pick lists.
    static const TLijst lijst = {QStringLiteral("Status in Projecten"), 170, {}};
    return lijst;
}

const TdlgKeuzelijst::TLijst &TdlgKeuzelijst::Kascodes()
{
    static const TLijst lijst = {QStringLiteral("Kassacodes"), 154, {}};
    return lijst;
}

TdlgKeuzelijst::TdlgKeuzelijst(const TLijst &lijst, QWidget *parent)
    : QDialog(parent)
    , m_lijst(lijst)
{
    setWindowTitle(lijst.titel);
    auto *hoofd = new QVBoxLayout(this);
    Navigator = new ZelkDbNavigator(this);
    Navigator->confirmDelete = VraagRecordVerwijderen;
    hoofd->addWidget(Navigator);
    Grid = new QTableView(this);
    ZetFocusKleur(Grid);
    hoofd->addWidget(Grid);
    auto *knoppen = new QDialogButtonBox(this);
    knoppen->addButton(QStringLiteral("Sluiten"), QDialogButtonBox::AcceptRole);
    connect(knoppen, &QDialogButtonBox::accepted, this, &QDialog::accept);
    hoofd->addWidget(knoppen);
    resize(640, 420);
}

TdlgKeuzelijst::~TdlgKeuzelijst()
{
    sluitLijst();
}

ZelkDataset *TdlgKeuzelijst::Dataset() const
{
    return LijstDataset(m_slot);
}

// The query opens only while m_slot is 0. If OpenLijst fails it returns 0, so the next show tries
// again.
void TdlgKeuzelijst::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_slot > 0)
        return;
    m_slot = OpenLijst(m_lijst.query);
    ZelkDataset *ds = Dataset();
    if (!ds)
        return;
    ds->beforePost = ControleerBeheerder;
    ds->beforeDelete = ControleerBeheerder;
    QStringList velden, koppen;
    for (const TKolom &k : m_lijst.kolommen) {
        velden << k.veld;
        // Headings fall back to the field name: Kort shows as "Kort", Marge as "Marge(%)".
        koppen << (k.kop.isEmpty() ? k.veld : k.kop);
    }
    bindGrid(Grid, ds, velden, koppen);
    // The pick list goes to the column's index in kolommen. For Groepen that is 2 and 3 for Ja/Nee
    // and 5 for 0/1.
    for (size_t i = 0; i < m_lijst.kolommen.size(); ++i)
        if (!m_lijst.kolommen[i].keuzes.isEmpty())
            ZetKeuzelijst(Grid, int(i), m_lijst.kolommen[i].keuzes);
    Navigator->bind(ds);
}

void TdlgKeuzelijst::done(int result)
{
    sluitLijst();
    QDialog::done(result);
}

void TdlgKeuzelijst::sluitLijst()
{
    if (m_slot <= 0)
        return;
    Navigator->bind(nullptr);
    // The model is removed before the query closes, so the grid no longer reads from the dataset.
    Grid->setModel(nullptr);
    SluitLijst(m_slot);
}
