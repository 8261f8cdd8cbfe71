/*
 * Shows users from a live query as a list of login names beside an edit form and a navigator
 * toolbar, all bound to the dataset in global slot FrameRechtenSlot. Openen runs the query, hooks
 * the dataset's new-record, before-post and after-post callbacks, and connects its change signals
 * to toonLijst. toonLijst rebuilds the list and then the detail fields through toonRij. Sluiten
 * saves or drops pending changes and removes those hooks. m_bijwerken marks updates made by the
 * code, so edit and selection signals don't feed them back into the dataset.
 */
#include "core/admin/gebruikers/framerechten.h"

#include "core/admin/gebruikers/dlgrechten.h"
#include "core/admin/gebruikers/gebruikersbeheer.h"
#include "core/algemeen/klok.h"
#include "core/algemeen/meldingen.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/toegang/rechten.h"
#include "core/venster/focuskleur.h"
#include "core/venster/zandloper.h"
#include "core/venster/zelkframe.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/editreports.h"
#include "platform/dbwidgets/rowtakeback.h"
#include "platform/text/windowscolor.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Shared by every TFrameRechten. Dataset counts only positive values as open; Sluiten leaves -1
// and a failed Openen leaves 0.
int FrameRechtenSlot = 0;

namespace {
constexpr int QueryUsersLive = 191;

QString veld(const ZelkDataset &ds, const char *naam)
{
    return ds.fieldByName(QLatin1String(naam)).asString();
}

// The user left a row whose save the server refused: said once, with its reason.
void meldGeweigerdVerlaten(const ZelkDataset &ds)
{
    // Reports only while the row is still being edited (the move was refused) and the failure
    // differs from the last report, so repeated clicks don't repeat the message.
    if (ds.isEditing() && !ds.failedAsBefore())
        reportFailedPost(ds);
}
} // namespace

TFrameRechten::TFrameRechten(QWidget *parent)
    : QWidget(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    ToolBar7 = new QWidget(this);
    auto *balk = new QHBoxLayout(ToolBar7);
    balk->setContentsMargins(0, 0, 0, 0);
    auto ds = [this] { return Dataset(); };
    // A move refused because the user's row can't be saved says why, once.
    const auto stap = [ds](void (ZelkDataset::*naar)()) {
        return [ds, naar] {
            (ds()->*naar)();
            meldGeweigerdVerlaten(*ds());
        };
    };
    balk->addWidget(navigatorKnop(QStringLiteral("|<"), QStringLiteral("Ga naar eerste "),
                                  stap(&ZelkDataset::first)));
    balk->addWidget(navigatorKnop(QStringLiteral("<"), QStringLiteral("Ga naar vorige"),
                                  stap(&ZelkDataset::prior)));
    balk->addWidget(navigatorKnop(QStringLiteral(">"), QStringLiteral("Ga naar volgende"),
                                  stap(&ZelkDataset::next)));
    balk->addWidget(navigatorKnop(QStringLiteral(">|"), QStringLiteral("Ga naar laatste"),
                                  stap(&ZelkDataset::last)));
    balk->addWidget(navigatorKnop(QStringLiteral("+"),
                                  QStringLiteral("Een nieuwe gebruiker toevoegen"),
                                  [ds] { ds()->insert(); }));
    balk->addWidget(
        navigatorKnop(QStringLiteral("-"), QStringLiteral("Een gebruiker verwijderen"), [ds] {
            // Asks first, and does nothing on an empty dataset.
            if (!ds()->isEmpty() && meldingen().vraagJaNee(QStringLiteral("Record verwijderen?")))
                if (!ds()->deleteRecord())
                    reportFailedDelete(*ds());
        }));
    balk->addWidget(
        navigatorKnop(QStringLiteral("^"), QStringLiteral("Wijzigen"), [ds] { ds()->edit(); }));
    balk->addWidget(navigatorKnop(QStringLiteral("\u2713"), QStringLiteral("Opslaan wijzigingen"),
                                  [this] { slaOp(); }));
    // After a refused save the list shows again what the server holds.
    balk->addWidget(navigatorKnop(QStringLiteral("x"), QStringLiteral("Annuleer wijzigingen"),
                                  [ds] { takeBackRow(ds()); }));
    balk->addWidget(navigatorKnop(QStringLiteral("\u21bb"), QStringLiteral("Verversen"),
                                  [ds] { ds()->refresh(); }));
    balk->addStretch();
    hoofd->addWidget(ToolBar7);

    auto *midden = new QHBoxLayout;
    DBCtrlGrid5 = new QListWidget(this);
    QFont vet = DBCtrlGrid5->font();
    vet.setBold(true);
    DBCtrlGrid5->setFont(vet);
    midden->addWidget(DBCtrlGrid5, 1);

    auto *details = new QFormLayout;
    DBEdit31 = new QLineEdit(this);
    DBEdit31->setToolTip(QStringLiteral("De naam waarmee de gebruiker inlogt op het netwerk"));
    details->addRow(QStringLiteral("Inlognaam:"), DBEdit31);
    // The edit never shows the stored FPASSWORD; it starts with fixed text, and FPASSWORD is
    // written only when m_wachtwoordGewijzigd marks typing.
    EdPass = new QLineEdit(QStringLiteral("password"), this);
    EdPass->setEchoMode(QLineEdit::Password);
    EdPass->setStyleSheet(QStringLiteral("lineedit-password-character: 111;")); // "o"
    details->addRow(QStringLiteral("Wachtwoord:"), EdPass);
    DBText29 = new QLabel(this);
    details->addRow(QStringLiteral("Laatst gewijzigd:"), DBText29);
    Label1 = new QLabel(this);
    details->addRow(Label1);
    DBNavigator1Post =
        navigatorKnop(QStringLiteral("\u2713"), QStringLiteral("Opslaan"), [this] { slaOp(); });
    details->addRow(DBNavigator1Post);
    Button3 = new QPushButton(QStringLiteral("Toon / Wijzig rechten..."), this);
    details->addRow(Button3);
    midden->addLayout(details, 1);
    hoofd->addLayout(midden, 1);

    ZetFocusKleur(DBEdit31);
    ZetFocusKleur(EdPass);

    connect(DBCtrlGrid5, &QListWidget::currentRowChanged, this, [this](int rij) {
        // setCurrentRow in toonLijst also emits this signal; m_bijwerken keeps that from moving
        // the dataset.
        if (m_bijwerken || !Dataset() || rij < 0)
            return;
        // setRecNo fails when leaving a row whose save was refused; toonLijst then puts the
        // selection back on the dataset's row.
        if (!Dataset()->setRecNo(rij)) {
            meldGeweigerdVerlaten(*Dataset());
            toonLijst(); // a refused save keeps the row
        }
    });
    connect(DBEdit31, &QLineEdit::textEdited, this, [this](const QString &tekst) {
        if (m_bijwerken || !Dataset())
            return;
        const int positie = DBEdit31->cursorPosition();
        // setText moves the cursor to the end, so the position is restored. Typing "jan" shows and
        // stores "JAN". setText doesn't emit textEdited, so this doesn't loop.
        DBEdit31->setText(tekst.toUpper());
        DBEdit31->setCursorPosition(positie);
        Dataset()->fieldByName(QStringLiteral("LOGINNAME")).setValue(tekst.toUpper());
    });
    connect(EdPass, &QLineEdit::textEdited, this, &TFrameRechten::EdPassChange);
    connect(Button3, &QPushButton::clicked, this, &TFrameRechten::Button3Click);
}

TFrameRechten::~TFrameRechten()
{
    Sluiten();
}

QToolButton *TFrameRechten::navigatorKnop(const QString &tekst, const QString &hint,
                                          std::function<void()> actie)
{
    auto *knop = new QToolButton(this);
    knop->setText(tekst);
    knop->setToolTip(hint);
    // Actions run only while a dataset is open, so ds() inside them is non-null.
    connect(knop, &QToolButton::clicked, this, [this, actie = std::move(actie)] {
        if (Dataset())
            actie();
    });
    return knop;
}

ZelkDataset *TFrameRechten::Dataset() const
{
    // Both a positive slot and a database are needed.
    return FrameRechtenSlot > 0 && dmZelkDatabase ? dmZelkDatabase->Dataset(FrameRechtenSlot)
                                                  : nullptr;
}

void TFrameRechten::InitFrame()
{
    HelpOnderwerp = QStringLiteral("Menu Extra");
    QFont lettertype = font();
    lettertype.setFamily(basisfont);
    setFont(lettertype);
    zetKaartKleuren();
}

void TFrameRechten::zetKaartKleuren()
{
    // Colours come from stored Windows colour values, for the unselected and selected rows.
    DBCtrlGrid5->setStyleSheet(
        QStringLiteral("QListWidget { background: %1; color: %2; }"
                       "QListWidget::item:selected { background: %3; color: %4; }")
            .arg(colorFromWindows(UnSelPanelColor).name(),
                 colorFromWindows(UnSelPanelFontColor).name(),
                 colorFromWindows(SelPanelColor).name(),
                 colorFromWindows(SelPanelFontColor).name()));
}

void TFrameRechten::Starten()
{
    if (!Dataset())
        Openen();
}

void TFrameRechten::Openen()
{
    // Reopening closes first, so hooks and signal connections are never doubled.
    if (Dataset())
        Sluiten();
    if (!dmZelkDatabase)
        return;
    ParameterLijst.clear();
    // Runs query 191 with no parameters; the result is the dataset's slot.
    FrameRechtenSlot = dmZelkDatabase->DoeDbQuery(QueryUsersLive, ParameterLijst);
    Label1->clear();
    DBEdit31->setEnabled(true);
    EdPass->setEnabled(true);
    EdPass->setModified(false);
    m_wachtwoordGewijzigd = false;
    ZelkDataset *ds = Dataset();
    if (!ds) {
        // Without a dataset the slot is 0, and toonLijst empties the list and the fields.
        FrameRechtenSlot = 0;
        toonLijst();
        return;
    }
    ds->onNewRecord = [this] { NieuweUser(); };
    ds->beforePost = [this] { return UserVoorOpslaan(); };
    HoudLoginnamenUniek(*ds);
    // The message UserVoorOpslaan kept is shown only once the server has stored the row; exchange
    // clears it so it appears once.
    ds->afterPost = [this] {
        if (!m_naOpslaan.isEmpty())
            meldingen().toon(std::exchange(m_naOpslaan, {}), MeldingSoort::Informatie);
    };
    // Any reset, state change, row change or insert or remove rebuilds the list and the details.
    for (auto signaal : {&ZelkDataset::reset, &ZelkDataset::stateChanged})
        connect(ds, signaal, this, &TFrameRechten::toonLijst);
    for (auto signaal : {&ZelkDataset::rowChanged, &ZelkDataset::currentChanged,
                         &ZelkDataset::rowsInserted, &ZelkDataset::rowsRemoved})
        connect(ds, signaal, this, &TFrameRechten::toonLijst);
    toonLijst();
}

void TFrameRechten::Sluiten()
{
    ZelkDataset *ds = Dataset();
    if (!ds)
        return;
    // The post comes first so pending changes are kept; the cancel then drops them if the post was
    // refused.
    dmZelkDatabase->PostIndienChanged(FrameRechtenSlot);
    // A refused save leaves the row in edit state; leaving the page abandons it.
    dmZelkDatabase->CancelIndienChanged(FrameRechtenSlot);
    ds->onNewRecord = nullptr;
    ds->beforePost = nullptr;
    // All five callbacks are cleared, including ones Openen doesn't set, so none still calls into
    // this frame after closing.
    ds->beforeWrite = nullptr;
    ds->bookPost = nullptr;
    ds->afterPost = nullptr;
    disconnect(ds, nullptr, this, nullptr);
    dmZelkDatabase->Sluitquery(FrameRechtenSlot);
    // Dataset now returns null, so Starten will reopen.
    FrameRechtenSlot = -1;
}

void TFrameRechten::NieuweUser()
{
    Dataset()->fieldByName(QStringLiteral("RECHTEN")).setValue(NieuweRechten());
}

// A password typed in the edit counts whether or not each key reached EdPassChange.
void TFrameRechten::slaOp()
{
    ZelkDataset *ds = Dataset();
    // isModified stays set from any typing until UserVoorOpslaan clears it. EdPassChange puts the
    // row in edit mode, so post has a change to save.
    if (EdPass->isModified() && !m_wachtwoordGewijzigd)
        EdPassChange();
    // post calls UserVoorOpslaan through beforePost, which may refuse; any failure is reported.
    if (!ds->post())
        reportFailedPost(*ds);
}

void TFrameRechten::EdPassChange()
{
    if (m_bijwerken || !Dataset())
        return;
    // A password change alone still needs the row in edit mode so that post runs UserVoorOpslaan.
    Dataset()->edit();
    m_wachtwoordGewijzigd = true;
}

bool TFrameRechten::UserVoorOpslaan()
{
    ZelkDataset &ds = *Dataset();
    TGebruikerOpslag rij{
        veld(ds, "LOGINNAME"), veld(ds, "FPASSWORD"), veld(ds, "RECHTEN"), veld(ds, "CRC"), {}};
    QStringList andereNamen;
    const int naamKolom = ds.fieldByName(QStringLiteral("LOGINNAME")).index();
    // Every other row's login name, for the duplicate check; the current row is skipped by recNo.
    for (int r = 0; r < ds.recordCount(); ++r)
        if (r != ds.recNo())
            andereNamen << ds.valueAt(r, naamKolom).toString();

    const TOpslagUitkomst uitkomst = [&] {
        // A busy cursor is shown while the hash is computed and restored when the lambda returns.
        Zandloper zandloper; // hashing a password takes a moment
        return ::UserVoorOpslaan(rij, m_wachtwoordGewijzigd, EdPass->text(), andereNamen,
                                 Nu().date());
    }();
    // A refusal is shown as a warning, and false stops the post.
    if (!uitkomst.toegestaan) {
        meldingen().toon(uitkomst.melding, MeldingSoort::Waarschuwing);
        return false;
    }
    // Only true once the server has stored the row: the server may still refuse it.
    if (!uitkomst.melding.isEmpty())
        m_naOpslaan = uitkomst.melding;
    // Writes back the login name and date from rij, the hash only when the password was typed, and
    // the CRC.
    ds.fieldByName(QStringLiteral("LOGINNAME")).setValue(rij.loginnaam);
    ds.fieldByName(QStringLiteral("DATUM")).setValue(rij.datum);
    if (m_wachtwoordGewijzigd)
        ds.fieldByName(QStringLiteral("FPASSWORD")).setValue(rij.fpassword);
    ds.fieldByName(QStringLiteral("CRC")).setValue(rij.crc);
    // Cleared here, so a later save without new typing keeps the stored hash.
    m_wachtwoordGewijzigd = false;
    EdPass->setModified(false);
    return true;
}

void TFrameRechten::Button3Click()
{
    ZelkDataset *ds = Dataset();
    if (!ds || ds->isEmpty())
        return;
    // Developer mode also shows the Agenda area.
    TdlgRechten dlg(this, Ontwikkelmodus);
    dlg.setWindowTitle(QStringLiteral("Rechten voor gebruiker ") + veld(*ds, "LOGINNAME"));
    dlg.zetRechten(veld(*ds, "RECHTEN"));
    if (dlg.exec() != QDialog::Accepted)
        return;
    // New rights are posted at once; this goes through UserVoorOpslaan again, which writes CRC
    // from its result.
    ds->edit();
    ds->fieldByName(QStringLiteral("RECHTEN")).setValue(dlg.rechten());
    if (!ds->post())
        reportFailedPost(*ds);
}

void TFrameRechten::toonLijst()
{
    m_bijwerken = true;
    ZelkDataset *ds = Dataset();
    const int aantal = ds ? ds->recordCount() : 0;
    // Items are trimmed or padded to the record count and then relabelled, so the list always has
    // one item per record.
    while (DBCtrlGrid5->count() > aantal)
        delete DBCtrlGrid5->takeItem(DBCtrlGrid5->count() - 1);
    while (DBCtrlGrid5->count() < aantal)
        DBCtrlGrid5->addItem(QString());
    if (ds) {
        const int naamKolom = ds->fieldByName(QStringLiteral("LOGINNAME")).index();
        for (int r = 0; r < aantal; ++r)
            DBCtrlGrid5->item(r)->setText(ds->valueAt(r, naamKolom).toString());
        DBCtrlGrid5->setCurrentRow(ds->recNo());
    }
    m_bijwerken = false;
    // Called after the flag is reset; toonRij sets and clears it itself.
    toonRij();
}

void TFrameRechten::toonRij()
{
    m_bijwerken = true;
    ZelkDataset *ds = Dataset();
    const bool rij = ds && !ds->isEmpty();
    // While the user types in the login field its text is left alone, so a rebuild triggered by
    // that typing doesn't undo the cursor position.
    if (!DBEdit31->hasFocus() || !rij)
        DBEdit31->setText(rij ? veld(*ds, "LOGINNAME") : QString());
    const QDate datum =
        rij ? ds->fieldByName(QStringLiteral("DATUM")).asDateTime().date() : QDate();
    // Shows day-month-year with leading zeros; a missing or invalid date shows blank.
    DBText29->setText(datum.isValid() ? datum.toString(QStringLiteral("dd-MM-yyyy")) : QString());
    Button3->setEnabled(rij);
    m_bijwerken = false;
}
