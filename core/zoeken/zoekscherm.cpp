/*
 * A modal search dialog: the first time it is shown it runs one catalogue statement and binds the
 * dataset to a list and a navigator. As the user types a prefix, the current row moves to match.
 * While the dialog is open, QueryNr holds the statement's slot; sluitLijst gives the slot back
 * from done or from the destructor and then sets QueryNr to -1. OKBtnClick copies the current row
 * into ZoekWaarde, ExtraWaarde and GekozenRij before accepting, and done empties them for any
 * other result.
 */
#include "core/zoeken/zoekscherm.h"

#include "core/database/zelkdatabase.h"
#include "core/venster/focuskleur.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/zelkdbnavigator.h"
#include "platform/dbwidgets/zelktablemodel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TDlgZoek::TDlgZoek(QWidget *ouder)
    : QDialog(ouder)
{
    setObjectName(QStringLiteral("DlgZoek"));
    setWindowTitle(QStringLiteral("Zoeken in"));
    resize(640, 420);
    auto *hoofd = new QVBoxLayout(this);

    auto *boven = new QHBoxLayout;
    Navigator = new ZelkDbNavigator(this);
    // The navigator only moves through rows; every editing button is hidden.
    for (auto knop : {ZelkDbNavigator::Insert, ZelkDbNavigator::Delete, ZelkDbNavigator::Edit,
                      ZelkDbNavigator::Post, ZelkDbNavigator::Cancel, ZelkDbNavigator::Refresh})
        Navigator->setButtonVisible(knop, false);
    Navigator->setFocusPolicy(Qt::NoFocus);
    boven->addWidget(Navigator);
    auto *label = new QLabel(QStringLiteral("&Zoek naar:"), this);
    EdZoek = new QLineEdit(this);
    EdZoek->setObjectName(QStringLiteral("EdZoek"));
    EdZoek->setToolTip(QStringLiteral("Type de eerste letters..."));
    label->setBuddy(EdZoek);
    boven->addWidget(label);
    boven->addWidget(EdZoek, 1);
    hoofd->addLayout(boven);

    DBGrid1 = makeListGrid(this, QStringLiteral("DBGrid1"));
    hoofd->addWidget(DBGrid1, 1);

    auto *onder = new QHBoxLayout;
    onder->addStretch();
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    AnnulerenBtn = new QPushButton(QStringLiteral("Annuleren"), this);
    // OK becomes the default only while the list has the focus (see eventFilter).
    OKBtn->setAutoDefault(false);
    AnnulerenBtn->setAutoDefault(false);
    onder->addWidget(OKBtn);
    onder->addWidget(AnnulerenBtn);
    hoofd->addLayout(onder);

    ZetFocusKleur(EdZoek);
    ZetFocusKleur(DBGrid1);
    // Both filters feed eventFilter, which chooses the default button and routes keys from the
    // search box to the list.
    EdZoek->installEventFilter(this);
    DBGrid1->installEventFilter(this);

    // The typed text is shown and searched in upper case.
    connect(EdZoek, &QLineEdit::textEdited, this, [this](const QString &tekst) {
        const QString hoofdletters = tekst.toUpper();
        if (hoofdletters != tekst) {
            // setText puts the cursor at the end, so the old position is restored. setText emits
            // textChanged but not textEdited, so this handler does not run again, and EdZoekChange
            // sees the upper-case text.
            const int positie = EdZoek->cursorPosition();
            EdZoek->setText(hoofdletters);
            EdZoek->setCursorPosition(positie);
        }
    });
    connect(EdZoek, &QLineEdit::textChanged, this, &TDlgZoek::EdZoekChange);
    connect(OKBtn, &QPushButton::clicked, this, &TDlgZoek::OKBtnClick);
    connect(AnnulerenBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TDlgZoek::~TDlgZoek()
{
    sluitLijst();
}

// The statement runs before the window appears: the runner lets events be handled while it
// works, and a click on a half-opened dialog must not find the slot number still unset.
void TDlgZoek::setVisible(bool zichtbaar)
{
    // m_geopend makes the statement run at most once per dialog object, even if the dialog is
    // shown again after closing.
    if (zichtbaar && !m_geopend)
        openLijst();
    QDialog::setVisible(zichtbaar);
    if (zichtbaar) {
        EdZoek->setFocus();
        EdZoek->selectAll();
    }
}

void TDlgZoek::openLijst()
{
    // Set before the statement runs, so a show reached while the runner handles events does not
    // start a second statement.
    m_geopend = true;
    ZoekWaarde.clear();
    ExtraWaarde.clear();
    GekozenRij.clear();
    // Parameters wins when it has values: with Parameters {"12"} the statement runs with 12,
    // whatever ParameterLijst holds. Without dmZelkDatabase the slot is 0.
    const int slot = dmZelkDatabase
                         ? dmZelkDatabase->DoeDbQuery(QueryNr, Parameters.isEmpty() ? ParameterLijst
                                                                                    : Parameters)
                         : 0;
    // From here QueryNr is a slot, not a statement number. A slot below 1 leaves the list unbound,
    // and searching and OK then do nothing with it.
    QueryNr = slot;
    if (slot > 0) {
        ZelkDataset *ds = dmZelkDatabase->Dataset(slot);
        bindGrid(DBGrid1, ds, Kolommen, KolomTitels);
        Navigator->bind(ds);
    }
}

void TDlgZoek::sluitLijst()
{
    if (QueryNr > 0 && m_geopend && dmZelkDatabase) {
        Navigator->bind(nullptr);
        DBGrid1->setModel(nullptr);
        dmZelkDatabase->Sluitquery(QueryNr);
    }
    // Set to -1 after any first opening, even a failed one, so a repeated close does nothing.
    if (m_geopend)
        QueryNr = -1;
}

void TDlgZoek::EdZoekChange()
{
    const QString tekst = EdZoek->text();
    // Blank or whitespace-only text leaves the current row where it is.
    if (tekst.trimmed().isEmpty() || QueryNr <= 0 || !m_geopend || !dmZelkDatabase)
        return;
    if (ZelkDataset *ds = dmZelkDatabase->Dataset(QueryNr))
        ds->locate(ZoekVeld, {tekst}, ZelkDataset::PartialKey);
}

void TDlgZoek::OKBtnClick()
{
    ZelkDataset *ds =
        QueryNr > 0 && m_geopend && dmZelkDatabase ? dmZelkDatabase->Dataset(QueryNr) : nullptr;
    // With no rows the outputs stay empty but the dialog still accepts; ZoekRij turns that into
    // nullopt through the empty GekozenRij.
    if (ds && ds->isOpen() && !ds->isEmpty()) {
        ZoekWaarde = ds->fieldByName(ZoekVeld).asString();
        if (!ExtraVeld.isEmpty())
            ExtraWaarde = ds->fieldByName(ExtraVeld).asString();
        for (int i = 0; i < ds->fieldCount(); ++i)
            GekozenRij.insert(ds->field(i)->name().toUpper(), ds->value(i));
    }
    accept();
}

void TDlgZoek::done(int resultaat)
{
    // Outputs are cleared for every result except Accepted, and this happens before the slot is
    // closed.
    if (resultaat != Accepted) {
        ZoekWaarde.clear();
        ExtraWaarde.clear();
        GekozenRij.clear();
    }
    sluitLijst();
    QDialog::done(resultaat);
}

bool TDlgZoek::eventFilter(QObject *object, QEvent *event)
{
    // OK is the default button only while the list has the focus, so Enter there accepts the
    // dialog.
    if (event->type() == QEvent::FocusIn)
        OKBtn->setDefault(object == DBGrid1);
    if (object == EdZoek && event->type() == QEvent::KeyPress) {
        const int toets = static_cast<QKeyEvent *>(event)->key();
        if (toets == Qt::Key_Return || toets == Qt::Key_Enter || toets == Qt::Key_Up ||
            toets == Qt::Key_Down) {
            DBGrid1->setFocus();
            // The key is consumed, so the line edit never sees it.
            return true;
        }
    }
    return QDialog::eventFilter(object, event);
}

std::optional<TZoekKeuze> ZoekRij(QWidget *ouder, const TZoekOpdracht &opdracht)
{
    TDlgZoek zoek(ouder);
    // An empty titel keeps the caption set by the constructor.
    if (!opdracht.titel.isEmpty())
        zoek.setWindowTitle(opdracht.titel);
    zoek.QueryNr = opdracht.queryNr;
    zoek.ZoekVeld = opdracht.zoekVeld;
    zoek.ExtraVeld = opdracht.extraVeld;
    zoek.Parameters = opdracht.parameters;
    zoek.Kolommen = opdracht.kolommen;
    zoek.KolomTitels = opdracht.kolomTitels;
    // An accepted dialog without a chosen row counts as no choice.
    if (zoek.exec() != QDialog::Accepted || zoek.GekozenRij.isEmpty())
        return std::nullopt;
    return TZoekKeuze{zoek.ZoekWaarde, zoek.ExtraWaarde, zoek.GekozenRij};
}
