/*
 * The company-data sheet binds a table of BDATA rows and a navigator to the list held in the
 * shared slot BedrijfsdataSlot, and shows the company logo beside them. Starten opens the list
 * when needed, binds the views and installs ControleerBeheerder as the guard for post and delete.
 * Sluiten unbinds the views, clears the guards and gives the slot back. The logo button stores the
 * chosen file through BewaarLogo, then reads the logo again and shows it.
 */
#include "core/admin/instellingen/bedrijfsblad.h"

#include "core/admin/instellingen/uitleglabel.h"

#include "core/admin/administratief/lijstslot.h"
#include "core/admin/instellingen/bedrijfslogo.h"
#include "core/algemeen/meldingen.h"
#include "core/database/zelkblob.h"
#include "core/toegang/beheerder.h"
#include "core/venster/focuskleur.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/zelkceldelegate.h"
#include "platform/dbwidgets/zelkdbnavigator.h"
#include "platform/dbwidgets/zelktablemodel.h"

#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Shared for the whole run, so a list opened here stays open across visits until Sluiten gives it
// back.
int BedrijfsdataSlot = 0;

namespace {
constexpr int QueryBedrijfsdataLive = 279;

// Field names on the button face, values bold.
class KolomOpmaak : public ZelkCelDelegate
{
public:
    using ZelkCelDelegate::ZelkCelDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *optie, const QModelIndex &index) const override
    {
        // Calls QStyledItemDelegate's version directly, not ZelkCelDelegate's.
        QStyledItemDelegate::initStyleOption(optie, index);
        if (index.column() == 0)
            optie->backgroundBrush = optie->palette.button();
        else
            optie->font.setBold(true);
    }
};
} // namespace

TBedrijfBlad::TBedrijfBlad(QWidget *parent)
    : QWidget(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    hoofd->addWidget(
        UitlegLabel(QStringLiteral("Label5"),
                    QStringLiteral("Bedrijfsgegevens gelden voor alle Zelk-gebruikers en "
                                   "worden opgeslagen in de Zelk-database."),
                    this));
    DBNavigator1 = new ZelkDbNavigator(this);
    // Deleting a row first asks for confirmation through VraagRecordVerwijderen.
    DBNavigator1->confirmDelete = VraagRecordVerwijderen;
    hoofd->addWidget(DBNavigator1);
    auto *midden = new QHBoxLayout;
    DBGrid1 = new QTableView(this);
    DBGrid1->setItemDelegate(new KolomOpmaak(DBGrid1));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    ZetFocusKleur(DBGrid1);
    midden->addWidget(DBGrid1, 2);
    auto *logo = new QGroupBox(QStringLiteral("Logo:"), this);
    auto *logoLayout = new QVBoxLayout(logo);
    Image1 = new QLabel(logo);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setMinimumSize(160, 120);
    logoLayout->addWidget(Image1, 1);
    Button10 = new QPushButton(QStringLiteral("Instellen..."), logo);
    Button10->setToolTip(QStringLiteral("Bedrijfslogo kiezen..."));
    logoLayout->addWidget(Button10, 0, Qt::AlignCenter);
    midden->addWidget(logo, 1);
    hoofd->addLayout(midden, 1);
    connect(Button10, &QPushButton::clicked, this, &TBedrijfBlad::Button10Click);
    kiesBestand = [this] {
        // In the user's home: the working folder is the program's, no place for a logo.
        return QFileDialog::getOpenFileName(this, QStringLiteral("Logo"), QDir::homePath(),
                                            QStringLiteral("Bitmaps (*.bmp)"));
    };
}

ZelkDataset *TBedrijfBlad::Dataset() const
{
    return LijstDataset(BedrijfsdataSlot);
}

void TBedrijfBlad::Starten()
{
    // A list is opened only when no slot is held, so choosing the node again reuses the open list.
    if (BedrijfsdataSlot <= 0)
        BedrijfsdataSlot = OpenLijst(QueryBedrijfsdataLive);
    ZelkDataset *ds = Dataset();
    // When the list could not be opened, the grid and navigator stay unbound.
    if (!ds)
        return;
    // From here on, every post and delete on this dataset first goes through ControleerBeheerder.
    ds->beforePost = ControleerBeheerder;
    ds->beforeDelete = ControleerBeheerder;
    bindGrid(DBGrid1, ds, {QStringLiteral("Veldnaam"), QStringLiteral("Waarde")});
    DBGrid1->resizeColumnToContents(0);
    DBNavigator1->bind(ds);
}

void TBedrijfBlad::Sluiten()
{
    // The views detach before the guards are cleared and the slot is given back, so none of them
    // still points at the dataset being closed.
    DBNavigator1->bind(nullptr);
    DBGrid1->setModel(nullptr);
    if (ZelkDataset *ds = Dataset()) {
        ds->beforePost = nullptr;
        ds->beforeDelete = nullptr;
    }
    SluitLijst(BedrijfsdataSlot);
}

void TBedrijfBlad::Button10Click()
{
    if (!ControleerBeheerder())
        return;
    const QString bestand = kiesBestand ? kiesBestand() : QString();
    // A cancelled choice (empty name) stores nothing; the warning appears only when a chosen file
    // could not be stored.
    if (!bestand.isEmpty() && !BewaarLogo(bestand))
        meldingen().toon(QStringLiteral("Het logo is niet opgeslagen."),
                         MeldingSoort::Waarschuwing);
    // The logo is read and shown again even after a cancel or a failure, so the preview follows
    // what the database holds.
    LeesLogo();
    ToonLogo();
}

void TBedrijfBlad::ToonLogo()
{
    if (LogoBitmap.isNull()) {
        Image1->clear();
        return;
    }
    // Scaled to the label's size at this moment, keeping the aspect ratio; a later resize of the
    // label does not rescale it.
    Image1->setPixmap(QPixmap::fromImage(LogoBitmap)
                          .scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
