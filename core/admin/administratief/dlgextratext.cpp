/*
 * Edits the invoice extra-texts table directly: a navigator, a line edit for Titel and a memo for
 * Tekst are bound to one dataset opened in the constructor. Posting and deleting pass through
 * ControleerBeheerder, and deleting also through VraagRecordVerwijderen. The slot is given back in
 * done() or, if the dialog is destroyed without closing, in the destructor.
 */
#include "core/admin/administratief/dlgextratext.h"

#include "core/admin/administratief/lijstslot.h"
#include "core/toegang/beheerder.h"
#include "core/venster/focuskleur.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/zelkdbedit.h"
#include "platform/dbwidgets/zelkdbmemo.h"
#include "platform/dbwidgets/zelkdbnavigator.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int QueryExtraTekstenLive = 84;
}

TdlgExtraText::TdlgExtraText(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Extra teksten bij faktuur"));
    auto *hoofd = new QVBoxLayout(this);
    Navigator = new ZelkDbNavigator(this);
    Navigator->confirmDelete = VraagRecordVerwijderen;
    hoofd->addWidget(Navigator);
    auto *form = new QFormLayout;
    DBEdit1 = new ZelkDbEdit(this);
    DBMemo1 = new ZelkDbMemo(this);
    ZetFocusKleur(DBEdit1);
    ZetFocusKleur(DBMemo1);
    form->addRow(QStringLiteral("Titel:"), DBEdit1);
    form->addRow(QStringLiteral("In te voegen tekst:"), DBMemo1);
    hoofd->addLayout(form);
    auto *knoppen = new QDialogButtonBox(this);
    knoppen->addButton(QStringLiteral("Sluiten"), QDialogButtonBox::AcceptRole);
    connect(knoppen, &QDialogButtonBox::accepted, this, &QDialog::accept);
    hoofd->addWidget(knoppen);
    resize(560, 380);

    // This list opens with the dialog, not when it is shown.
    m_slot = OpenLijst(QueryExtraTekstenLive);
    // When the list could not be opened, Dataset() is null and the widgets stay unbound, but the
    // dialog still shows.
    if (ZelkDataset *ds = Dataset()) {
        ds->beforePost = ControleerBeheerder;
        ds->beforeDelete = ControleerBeheerder;
        Navigator->bind(ds);
        DBEdit1->bind(ds, QStringLiteral("Titel"));
        DBMemo1->bind(ds, QStringLiteral("Tekst"));
    }
}

TdlgExtraText::~TdlgExtraText()
{
    sluitLijst();
}

ZelkDataset *TdlgExtraText::Dataset() const
{
    return LijstDataset(m_slot);
}

// done() is reached on Sluiten, reject and closing alike, so every way out gives the slot back.
void TdlgExtraText::done(int result)
{
    sluitLijst();
    QDialog::done(result);
}

void TdlgExtraText::sluitLijst()
{
    // SluitLijst sets m_slot to 0, so the destructor's call after done() returns here and does
    // nothing.
    if (m_slot <= 0)
        return;
    // The widgets are unbound before the query is closed, so none of them still points at the
    // dataset being closed.
    Navigator->bind(nullptr);
    DBEdit1->bind(nullptr, {});
    DBMemo1->bind(nullptr, {});
    SluitLijst(m_slot);
}
