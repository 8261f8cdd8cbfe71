/*
 * Dialog that edits the component rows of the set article named by SetArtikelNr. The first show
 * that is not spontaneous opens the rows query into m_slot and binds the grid to its ARTIKEL
 * column. New rows get their SETARTIKEL filled in by the onNewRecord hook. done and the destructor
 * both run FormClose, which posts pending changes, unbinds the grid and closes the slot. It also
 * sets m_slot to -1, so a second call does nothing. SpeedButton1 posts, then shows the totals.
 */
#include "trade/artikelen/dlgsetartikelen.h"

#include "ui_dlgsetartikelen.h"

#include "core/algemeen/meldingen.h"
#include "core/database/zelkdatabase.h"
#include "core/venster/focuskleur.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/gridediting.h"
#include "platform/dbwidgets/zelktablemodel.h"
#include "trade/artikelen/artikelwerk.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QShowEvent>

namespace {

constexpr int QrySetRegels = 216;

} // namespace

TdlgSetArtikelen::TdlgSetArtikelen(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TdlgSetArtikelen>())
{
    m_ui->setupUi(this);
    ZetFocusKleur(m_ui->DBGrid1);
    m_ui->DBGrid1->horizontalHeader()->setStretchLastSection(true);
    connect(m_ui->SpeedButton1, &QToolButton::clicked, this, &TdlgSetArtikelen::SpeedButton1Click);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TdlgSetArtikelen::~TdlgSetArtikelen()
{
    // Covers a dialog destroyed without going through done; after done, FormClose finds no dataset
    // and returns at once.
    FormClose();
}

void TdlgSetArtikelen::ZetOmschrijving(const QString &tekst)
{
    m_ui->Label2->setText(tekst);
}

ZelkDataset *TdlgSetArtikelen::Regels() const
{
    return m_slot > 0 && dmZelkDatabase ? dmZelkDatabase->Dataset(m_slot) : nullptr;
}

QTableView *TdlgSetArtikelen::DBGrid1() const
{
    return m_ui->DBGrid1;
}

void TdlgSetArtikelen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The query is opened only while no slot is open, so later shows leave the rows as they stand.
    if (!event->spontaneous() && m_slot <= 0)
        FormShow();
}

void TdlgSetArtikelen::FormShow()
{
    if (!dmZelkDatabase)
        return;
    // SetArtikelNr and AlleenLezen must be set before the dialog is shown; they are read only
    // here.
    m_slot = dmZelkDatabase->DoeDbQuery(QrySetRegels, {SetArtikelNr});
    ZelkDataset *regels = Regels();
    if (!regels) {
        // On failure the slot goes back to -1, so Regels returns null, the key filter and
        // FormClose do nothing, and the next show tries again.
        m_slot = -1;
        return;
    }
    regels->setReadOnly(AlleenLezen);
    // The set number is copied into the hook, so rows added later still belong to the set this
    // query was opened for.
    const QString setNr = SetArtikelNr;
    regels->onNewRecord = [regels, setNr] {
        regels->fieldByName(QStringLiteral("SETARTIKEL")).setAsString(setNr);
    };
    bindGrid(m_ui->DBGrid1, regels, {QStringLiteral("ARTIKEL")},
             {QStringLiteral("Artikelnummers")});
    if (AlleenLezen)
        m_ui->DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Enter or Tab past the last number starts the next one, as in every grid that adds rows.
    GridEditing::of(m_ui->DBGrid1)->setAppends(!AlleenLezen);
    m_ui->DBGrid1->installEventFilter(this);
}

bool TdlgSetArtikelen::eventFilter(QObject *object, QEvent *event)
{
    // As in every data grid: Insert, or Down on the last row, adds a row; Ctrl+Delete deletes.
    ZelkDataset *regels = Regels();
    if (object == m_ui->DBGrid1 && event->type() == QEvent::KeyPress && regels && !AlleenLezen) {
        const auto *toets = static_cast<QKeyEvent *>(event);
        // True on the last row, and also on an empty list, where recordCount() - 1 is -1.
        const bool laatste = regels->recNo() >= regels->recordCount() - 1;
        // Insert, or Down on the last row, posts the row being typed and adds a new one.
        if (toets->key() == Qt::Key_Insert || (toets->key() == Qt::Key_Down && laatste)) {
            // A row that fails to post shows the server's error and no new row is added; the key
            // is consumed either way.
            if (!regels->post())
                meldingen().toon(regels->lastError(), MeldingSoort::Fout);
            else
                regels->append();
            return true;
        }
        // Only Ctrl+Delete deletes a row; a plain Delete goes on to the grid.
        if (toets->key() == Qt::Key_Delete && toets->modifiers() & Qt::ControlModifier) {
            if (!regels->deleteRecord())
                meldingen().toon(regels->lastError(), MeldingSoort::Fout);
            return true;
        }
    }
    return QDialog::eventFilter(object, event);
}

void TdlgSetArtikelen::done(int resultaat)
{
    // Runs before QDialog::done, so pending edits are posted and the slot is closed whether the
    // dialog is accepted or rejected.
    FormClose();
    QDialog::done(resultaat);
}

void TdlgSetArtikelen::FormClose()
{
    ZelkDataset *regels = Regels();
    if (!regels)
        return;
    // Cleared before the close, so the hook, which holds the dataset pointer, cannot run on a
    // closed dataset.
    regels->onNewRecord = nullptr;
    dmZelkDatabase->PostIndienChanged(m_slot);
    // The model is detached before Sluitquery, so the grid never shows a closed dataset.
    m_ui->DBGrid1->setModel(nullptr);
    dmZelkDatabase->Sluitquery(m_slot);
    m_slot = -1;
}

void TdlgSetArtikelen::SpeedButton1Click()
{
    if (ZelkDataset *regels = Regels()) {
        // A row still being typed is posted first, so it is included in the totals.
        dmZelkDatabase->PostIndienChanged(m_slot);
        meldingen().toon(SetTotalenTekst(BerekenSetTotalen(*regels)));
    }
}
