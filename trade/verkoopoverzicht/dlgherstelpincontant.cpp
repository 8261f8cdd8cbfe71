/*
 * Shows the list of booked sales and lets the user switch the selected sale between pin and cash.
 * HerstelPinContant is stored in VerkoopRapportActies during static initialization. It checks the
 * sales right, runs the dialog modally and reports through the file-static s_gewisseld whether a
 * switch was made. Vullen reloads the list and reselects a sale by date, time and seller. A
 * NaKijker started with PinWisselOpen calls KijkNa, which shows what was learned about an earlier
 * unknown switch and refills the list.
 */
#include "trade/verkoopoverzicht/dlgherstelpincontant.h"

#include "core/algemeen/meldingen.h"
#include "core/database/nakijker.h"
#include "core/database/queryslot.h"
#include "core/venster/focuskleur.h"
#include "platform/text/dutchnumbers.h"
#include "trade/verkoop/frameverkoop.h"
#include "trade/verkoop/verkoopinstellingen.h"
#include "trade/verkoopoverzicht/verkoopfakturen.h"
#include "trade/verkoopoverzicht/verkooptotalen.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int QryHerstelPinContant = 238;
constexpr int QryVerkoopRijen = 239;

// Reset by each HerstelPinContant, set by a successful switch, and read after exec returns.
bool s_gewisseld = false;

// Runs during static initialization, so the report actions can open this dialog without including
// it.
[[maybe_unused]] const bool geregistreerd = [] {
    VerkoopRapportActies().HerstelPinContant = HerstelPinContant;
    return true;
}();
} // namespace

TdlgHerstelPinContant::TdlgHerstelPinContant(QWidget *ouder)
    : QDialog(ouder)
{
    setWindowTitle(QStringLiteral("Herstel Pin of Contant"));
    auto *kop = new QLabel(QStringLiteral("Verkooplijst"), this);
    QFont vet = kop->font();
    vet.setBold(true);
    kop->setFont(vet);
    kop->setAlignment(Qt::AlignCenter);
    DBGrid1 = new QTableWidget(0, 5, this);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Tijd"),
                                        QStringLiteral("Verkoper"), QStringLiteral("Bedrag"),
                                        QStringLiteral("PIN")});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    ZetFocusKleur(DBGrid1);
    Button1 = new QPushButton(QStringLiteral("Wijzig geselecteerde verkoop"), this);
    CancelBtn = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(Button1, &QPushButton::clicked, this, &TdlgHerstelPinContant::Button1Click);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(Button1);
    knoppen->addWidget(CancelBtn);
    auto *indeling = new QVBoxLayout(this);
    indeling->addWidget(kop);
    indeling->addWidget(DBGrid1);
    indeling->addLayout(knoppen);
    resize(520, 420);
    // A switch not known yet, of this dialog or an earlier one, is looked up while it is open.
    m_naKijker = new NaKijker(
        PinWisselOpen, [this] { KijkNa(); }, this);
    Vullen();
    DBGrid1->setFocus();
}

void TdlgHerstelPinContant::Vullen(const QString &datum, const QString &tijd,
                                   const QString &verkoper)
{
    // Cleared first, so a failed list query leaves an empty grid.
    DBGrid1->setRowCount(0);
    const QuerySlot lijst(QryHerstelPinContant);
    if (!lijst.ok())
        return;
    const ZelkDataset &ds = lijst.ds();
    // Each sale's amount as it was booked: its rows in whole cents, or what its invoice was
    // booked with; the grouped sum of the list would round the unrounded rows once and can say
    // a cent more.
    QHash<QString, double> bedragen;
    // When the rows query fails, the map stays empty and each row falls back to the amount from
    // the list itself.
    if (const QuerySlot rijen(QryVerkoopRijen); rijen.ok())
        bedragen = GeboektBedragPerVerkoop(rijen.ds());
    int kies = -1;
    QFont vet = DBGrid1->font();
    vet.setBold(true);
    for (int r = 0; r < ds.recordCount(); ++r) {
        DBGrid1->insertRow(r);
        const QString sleutel =
            VerkoopSleutel(ds.valueAt(r, 0).toString(), ds.valueAt(r, 1).toString(),
                           ds.valueAt(r, 2).toString(), ds.valueAt(r, 3).toString());
        for (int k = 0; k < 5; ++k) {
            const QVariant waarde = ds.valueAt(r, k);
            // The columns are datum, tijd, verkoper, pin, bedrag; the grid shows the amount
            // before the flag.
            const int kolom = k == 3 ? 4 : k == 4 ? 3 : k;
            auto *cel = new QTableWidgetItem(kolom == 3 ? formatAmount(bedragen.value(
                                                              sleutel, waarde.toDouble()))
                                             : kolom == 0 ? VerkoopDatumTekst(waarde.toString())
                                                          : waarde.toString().trimmed());
            // The sale is found again by the date as the sales rows hold it.
            cel->setData(Qt::UserRole, waarde.toString().trimmed());
            // The amount is right-aligned and the seller and pin are centred, because column 3 is
            // tested before kolom >= 2. Date and time are left-aligned.
            cel->setTextAlignment(kolom == 3   ? Qt::AlignRight | Qt::AlignVCenter
                                  : kolom >= 2 ? Qt::AlignCenter
                                               : Qt::AlignLeft | Qt::AlignVCenter);
            if (kolom == 4)
                cel->setFont(vet);
            DBGrid1->setItem(r, kolom, cel);
        }
        // The row matching the given sale is chosen, and the last match wins. Vullen() without
        // arguments matches no row unless a row's date, time and seller are empty.
        if (DBGrid1->item(r, 0)->data(Qt::UserRole).toString() == datum.trimmed() &&
            DBGrid1->item(r, 1)->text() == tijd.trimmed() &&
            DBGrid1->item(r, 2)->text() == verkoper.trimmed())
            kies = r;
    }
    // When no row matches, the last row is selected.
    if (DBGrid1->rowCount() > 0)
        DBGrid1->selectRow(kies >= 0 ? kies : DBGrid1->rowCount() - 1);
}

void TdlgHerstelPinContant::Button1Click()
{
    const int r = DBGrid1->currentRow();
    if (r < 0)
        return;
    const QString datum = DBGrid1->item(r, 0)->data(Qt::UserRole).toString();
    const QString tijd = DBGrid1->item(r, 1)->text();
    const QString verkoper = DBGrid1->item(r, 2)->text();
    // The pin flag is read from the grid text, so only "T" counts as pin.
    const bool pin = DBGrid1->item(r, 4)->text() == QLatin1String("T");
    bool onbekend = false;
    QString eerder;
    // Taken before the switch, so the message can tell an earlier switch that is still unknown
    // from this attempt.
    const bool wasOpen = PinWisselOpen();
    const bool gewisseld = WisselPinContant(datum, tijd, verkoper, pin, &onbekend, &eerder);
    if (!eerder.isEmpty())
        meldingen().toon(eerder);
    if (gewisseld)
        s_gewisseld = true;
    else if (onbekend && wasOpen)
        meldingen().toon(QStringLiteral("Het is nog niet bekend of de vorige wijziging is gemaakt: "
                                        "de server antwoordt nog niet. Zelk kijkt het na zodra de "
                                        "server weer antwoordt."),
                         MeldingSoort::Fout);
    else if (onbekend)
        meldingen().toon(QStringLiteral("De verbinding met de server werd verbroken voordat bekend "
                                        "was of de verkoop is gewijzigd. Zelk kijkt het na zodra "
                                        "de server weer antwoordt en meldt dan wat er is gebeurd."),
                         MeldingSoort::Fout);
    m_naKijker->volg();
    // The refill reselects the same sale, so its new flag shows at once.
    Vullen(datum, tijd, verkoper);
}

void TdlgHerstelPinContant::KijkNa()
{
    const QString gehoord = KijkOpenPinWisselNa();
    // An empty answer means nothing new was learned, and the list stays as it is.
    if (gehoord.isEmpty())
        return;
    meldingen().toon(gehoord);
    int r = DBGrid1->currentRow();
    // Without a selection the list is refilled and the last row selected; otherwise the current
    // sale is selected again.
    if (r < 0) {
        Vullen();
        return;
    }
    Vullen(DBGrid1->item(r, 0)->data(Qt::UserRole).toString(), DBGrid1->item(r, 1)->text(),
           DBGrid1->item(r, 2)->text());
}

QString VerkoopDatumTekst(const QString &datum)
{
    // The sales rows write the year in two digits; they are of this century.
    const QDate dag = QDate::fromString(QStringLiteral("20") + datum.trimmed(),
                                        QStringLiteral("yyyy-MM-dd"));
    return dag.isValid() ? dag.toString(QStringLiteral("dd-MM-yyyy")) : datum.trimmed();
}

bool HerstelPinContant(QWidget *ouder)
{
    // Reset before the rights check, so a refused call returns false.
    s_gewisseld = false;
    // '0' means no right. A rights string too short to reach position 4 also reads as '0'.
    if (RechtVerkoop() == QLatin1Char('0')) {
        meldingen().toon(QStringLiteral("Onvoldoende rechten."), MeldingSoort::Waarschuwing);
        return false;
    }
    TdlgHerstelPinContant dialoog(ouder);
    dialoog.exec();
    return s_gewisseld;
}
