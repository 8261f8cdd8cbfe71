/*
 * Runs a modal SMTP mail dialog. The caller fills the fields through the Zet setters, the user
 * edits them and adds attachments, and Verzend turns the fields into a MailBericht. Verzend then
 * checks the addresses and subject, builds the MIME text and sends it to the chosen server and
 * port. The send button is enabled only while both the sender and the recipient box contain
 * something other than whitespace. Attachments are kept as full paths in m_bijlagen while the list
 * box shows only file names, row by row. The outcome appears in Label6 and, on failure, also as an
 * error message.
 */
#include "core/admin/mail/dlgmysmtpmailer.h"

#include "core/algemeen/klok.h"
#include "core/algemeen/meldingen.h"
#include "core/venster/focuskleur.h"
#include "platform/mail/smtpverzender.h"

#include "ui_dlgmysmtpmailer.h"

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QScreen>

// Read by the constructor when it gives each input control its focus colour.
std::int32_t MailerSelectBG = 0x00FFFF;

namespace {

// Turns a memo into one address per line, each trimmed, with blank lines dropped: "a\n\n b " gives
// ["a", "b"].
QStringList Regels(const QString &tekst)
{
    QStringList regels;
    for (const QString &regel : tekst.split(QLatin1Char('\n')))
        if (!regel.trimmed().isEmpty())
            regels << regel.trimmed();
    return regels;
}

// The first reason the message can't go out as it stands, or empty.
QString Bezwaar(const MailBericht &bericht)
{
    // The sender is checked first, then each recipient and then each copy address; the subject is
    // checked as a header line only when every address passes.
    for (const QString &adres : QStringList{bericht.van} + bericht.aan + bericht.cc)
        if (const QString fout = OngeldigAdres(adres); !fout.isEmpty())
            return fout;
    return OngeldigeKopregel(bericht.onderwerp);
}

} // namespace

TdlgMySmtpMailer::TdlgMySmtpMailer(QWidget *ouder)
    : QDialog(ouder), ui(std::make_unique<Ui::TdlgMySmtpMailer>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    for (QWidget *w : {static_cast<QWidget *>(ui->EdVan), static_cast<QWidget *>(ui->EdOnderwerp),
                       static_cast<QWidget *>(ui->MemoAan), static_cast<QWidget *>(ui->MemoCC),
                       static_cast<QWidget *>(ui->MemoText), static_cast<QWidget *>(ui->ListBox1)})
        ZetFocusKleur(w, MailerSelectBG);
    // The filter catches the Delete key in the attachment list; see eventFilter.
    ui->ListBox1->installEventFilter(this);
    connect(ui->EdVan, &QLineEdit::textChanged, this, &TdlgMySmtpMailer::werkVerzendknopBij);
    connect(ui->MemoAan, &QPlainTextEdit::textChanged, this, &TdlgMySmtpMailer::werkVerzendknopBij);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TdlgMySmtpMailer::kiesBijlage);
    connect(ui->Button1, &QPushButton::clicked, this, &TdlgMySmtpMailer::Verzend);
    // Sets the button for the empty fields; the later setText and setPlainText calls on EdVan and
    // MemoAan fire textChanged and update it again.
    werkVerzendknopBij();
    // Centres the dialog in the primary screen's available area; without a screen it keeps its
    // default position.
    if (const QScreen *scherm = QGuiApplication::primaryScreen())
        move(scherm->availableGeometry().center() - rect().center());
}

TdlgMySmtpMailer::~TdlgMySmtpMailer() = default;

void TdlgMySmtpMailer::ZetVan(const QString &van) { ui->EdVan->setText(van); }
void TdlgMySmtpMailer::ZetSmtpServer(const QString &server) { ui->EdSMTP->setText(server); }
void TdlgMySmtpMailer::ZetAan(const QString &aan) { ui->MemoAan->setPlainText(aan); }
void TdlgMySmtpMailer::ZetCC(const QString &cc) { ui->MemoCC->setPlainText(cc); }
void TdlgMySmtpMailer::ZetOnderwerp(const QString &onderwerp) { ui->EdOnderwerp->setText(onderwerp); }
void TdlgMySmtpMailer::ZetTekst(const QString &tekst) { ui->MemoText->setPlainText(tekst); }
QString TdlgMySmtpMailer::Status() const { return ui->Label6->text(); }

void TdlgMySmtpMailer::ZetBeginVeld(const QString &naam)
{
    // A name that matches no child widget leaves the focus wherever Qt puts it.
    if (QWidget *w = findChild<QWidget *>(naam))
        w->setFocus();
}

void TdlgMySmtpMailer::VoegBijlageToe(const QString &pad)
{
    // The same path can be added twice; the list box is rebuilt from the stored paths.
    m_bijlagen << pad;
    toonBijlagen();
}

void TdlgMySmtpMailer::werkVerzendknopBij()
{
    ui->Button1->setEnabled(!ui->EdVan->text().trimmed().isEmpty()
                            && !ui->MemoAan->toPlainText().trimmed().isEmpty());
}

void TdlgMySmtpMailer::kiesBijlage()
{
    const QString filter = QStringLiteral(
        "Alle bestanden (*.*);;ZIP-bestanden (*.zip);;RAR-bestanden (*.rar);;"
        "Word-documenten (*.doc);;Acrobat Port doc format (*.pdf)");
    // Preselects the ZIP filter; the filter the user ends with is written back into gekozen but is
    // not read afterwards.
    QString gekozen = QStringLiteral("ZIP-bestanden (*.zip)");
    const QString pad = QFileDialog::getOpenFileName(this, QString(), QString(), filter, &gekozen);
    // Cancelling the file dialog returns an empty path, so nothing is added.
    if (!pad.isEmpty())
        VoegBijlageToe(pad);
}

void TdlgMySmtpMailer::toonBijlagen()
{
    // The list is rebuilt from m_bijlagen every time, so row i always shows path i, which the
    // Delete handling in eventFilter relies on.
    ui->ListBox1->clear();
    for (const QString &pad : std::as_const(m_bijlagen))
        ui->ListBox1->addItem(QFileInfo(pad).fileName());
}

bool TdlgMySmtpMailer::eventFilter(QObject *object, QEvent *event)
{
    if (object == ui->ListBox1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        const int rij = ui->ListBox1->currentRow();
        // With no current row (-1) nothing is removed, but the key is still consumed.
        if (rij >= 0 && rij < m_bijlagen.size()) {
            m_bijlagen.removeAt(rij);
            toonBijlagen();
        }
        // Returning true keeps the Delete key from reaching the list widget itself.
        return true;
    }
    return QDialog::eventFilter(object, event);
}

MailBericht TdlgMySmtpMailer::Bericht() const
{
    // Only the sender is trimmed; the subject and text go out as typed, and the attachments are
    // the stored full paths.
    return {ui->EdVan->text().trimmed(), Regels(ui->MemoAan->toPlainText()),
            Regels(ui->MemoCC->toPlainText()), ui->EdOnderwerp->text(),
            ui->MemoText->toPlainText(), m_bijlagen};
}

void TdlgMySmtpMailer::Verzend()
{
    const MailBericht bericht = Bericht();
    // An invalid address or subject stops the send before the cursor changes or any network work
    // starts.
    if (const QString bezwaar = Bezwaar(bericht); !bezwaar.isEmpty()) {
        ui->Label6->setText(QStringLiteral("Mislukt"));
        meldingen().toon(bezwaar, MeldingSoort::Fout);
        return;
    }
    ui->Label6->setText(QStringLiteral("Verzenden..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets Label6 repaint with the busy text before the blocking send, while keeping the user's
    // input out of the event loop.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QString fout;
    // An empty MIME text means the build failed; its error is reported exactly like a failed send.
    const QByteArray mime = BouwMimeBericht(bericht, Nu(), &fout);
    SmtpResultaat resultaat;
    if (mime.isEmpty())
        resultaat.fout = fout;
    else
        resultaat = VerstuurSmtp(ui->EdSMTP->text(), m_poort, bericht.van, bericht.aan + bericht.cc, mime);
    // The cursor is restored on both outcomes, before any message is shown.
    QApplication::restoreOverrideCursor();
    if (resultaat.gelukt) {
        ui->Label6->setText(QStringLiteral("Verzenden... OK!"));
        return;
    }
    ui->Label6->setText(QStringLiteral("Mislukt"));
    meldingen().toon(resultaat.fout, MeldingSoort::Fout);
}
