/*
 * Runs one catalogue statement with one parameter through dmZelkDatabase when the dialog is shown,
 * and lists its result read-only. m_slot goes from 0 to the statement's slot in openLijst, and to
 * -1 in sluitLijst. Both done and the destructor call sluitLijst, so the second call does nothing.
 */
#include "core/zoeken/tableview.h"

#include "core/database/zelkdatabase.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/zelktablemodel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TdlgTableView::TdlgTableView(QWidget *ouder)
    : QDialog(ouder)
{
    setObjectName(QStringLiteral("dlgTableView"));
    resize(720, 420);
    auto *hoofd = new QVBoxLayout(this);
    TheGrid = makeListGrid(this, QStringLiteral("TheGrid"));
    hoofd->addWidget(TheGrid, 1);
    auto *onder = new QHBoxLayout;
    onder->addStretch();
    SluitenBtn = new QPushButton(QStringLiteral("Sluiten"), this);
    onder->addWidget(SluitenBtn);
    hoofd->addLayout(onder);
    connect(SluitenBtn, &QPushButton::clicked, this, &QDialog::accept);
}

TdlgTableView::~TdlgTableView()
{
    sluitLijst();
}

// As the search dialog: the statement runs before the window appears.
void TdlgTableView::setVisible(bool zichtbaar)
{
    if (zichtbaar)
        openLijst();
    QDialog::setVisible(zichtbaar);
}

void TdlgTableView::openLijst()
{
    // Runs only while m_slot is still 0, so showing the dialog again after a run or after closing
    // leaves the list as it is.
    if (m_slot != 0 || !dmZelkDatabase)
        return;
    // The list is overwritten to hold the single Parameter value, whatever it held before.
    ParameterLijst.clear();
    ParameterLijst << Parameter;
    m_slot = dmZelkDatabase->DoeDbQuery(QueryNr, ParameterLijst);
    if (m_slot < 1)
        return;
    ZelkDataset *ds = dmZelkDatabase->Dataset(m_slot);
    for (int i = 0; i < ds->fieldCount(); ++i) {
        // Every floating-point column is shown with two decimals.
        if (ds->field(i)->isFloat())
            dmZelkDatabase->ZetDecimalen(m_slot, ds->field(i)->name(), 2);
    }
    bindGrid(TheGrid, ds);
    TheGrid->resizeColumnsToContents();
}

void TdlgTableView::sluitLijst()
{
    // The grid lets go of the dataset before its slot is closed.
    TheGrid->setModel(nullptr);
    if (m_slot > 0 && dmZelkDatabase) {
        dmZelkDatabase->Sluitquery(m_slot);
        m_slot = -1;
    }
}

void TdlgTableView::done(int resultaat)
{
    sluitLijst();
    QDialog::done(resultaat);
}
