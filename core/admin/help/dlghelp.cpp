/*
 * Shows the help file that lies beside the program as read-only rich text, with a topic box filled
 * from the document's bookmarks and a text search. One window exists for the run: dlgHelp makes it
 * on first use, and a static initializer registers ToonHelp as the help handler. ToonHelp sets
 * Onderwerp and then either jumps there or shows the window. Each showEvent reloads the file and
 * then jumps to the topic. The search moves the default button between "Zoe&k" and "&Volgende",
 * and the event filter keeps Enter in the search box from pressing it.
 */
#include "core/admin/help/dlghelp.h"

#include "core/algemeen/meldingen.h"
#include "core/venster/paginaregister.h"
#include "core/venster/zelkmain.h"
#include "platform/links/linkopener.h"
#include "platform/richtext/richtext.h"
#include "platform/richtext/richtextedit.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// Runs during static initialization, so the registered help entry points to ToonHelp before any
// page can ask for help.
[[maybe_unused]] const bool gekoppeld = [] {
    GeregistreerdeKoppelingen().help = ToonHelp;
    return true;
}();

QString helpBestandNaast(const QString &programma)
{
    const QFileInfo info(programma);
    // completeBaseName drops only the last suffix: "/opt/zelk/zelk.bin" gives
    // "/opt/zelk/zelk.rtf".
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".rtf"));
}
} // namespace

TdlgHelp::TdlgHelp(QWidget *ouder)
    : QDialog(ouder, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("dlgHelp"));
    ZetTitelMetApplicatie(this, QStringLiteral("Help - "));
    HelpBestand = helpBestandNaast(QCoreApplication::applicationFilePath());

    auto *hoofd = new QVBoxLayout(this);
    auto *balk = new QHBoxLayout;
    ComboBox1 = new QComboBox(this);
    ComboBox1->setMinimumContentsLength(24);
    auto *gaNaar = new QLabel(QStringLiteral("&Ga naar:"), this);
    gaNaar->setBuddy(ComboBox1);
    Edit1 = new QLineEdit(this);
    auto *zoekLabel = new QLabel(QStringLiteral("&Zoek:"), this);
    zoekLabel->setBuddy(Edit1);
    Button1 = new QPushButton(QStringLiteral("Zoe&k"), this);
    Button2 = new QPushButton(QStringLiteral("&Volgende"), this);
    CancelBtn = new QPushButton(QStringLiteral("Sluiten"), this);
    // Without auto-default, a button becomes the default only through the explicit setDefault
    // calls below.
    for (QPushButton *b : {Button1, Button2, CancelBtn})
        b->setAutoDefault(false);
    // Topics on one row, the search on the next: in a window of a quarter of the screen both
    // keep room to show what they hold.
    balk->addWidget(gaNaar);
    balk->addWidget(ComboBox1, 1);
    balk->addWidget(CancelBtn);
    hoofd->addLayout(balk);
    auto *zoekbalk = new QHBoxLayout;
    zoekbalk->addWidget(zoekLabel);
    zoekbalk->addWidget(Edit1, 1);
    zoekbalk->addWidget(Button1);
    zoekbalk->addWidget(Button2);
    hoofd->addLayout(zoekbalk);
    WPRichText1 = new RichTextEdit(this);
    WPRichText1->setReadOnly(true);
    WPRichText1->setTextInteractionFlags(Qt::TextBrowserInteraction);
    hoofd->addWidget(WPRichText1, 1);

    connect(ComboBox1, &QComboBox::activated, this, &TdlgHelp::ComboBox1Change);
    connect(Edit1, &QLineEdit::textEdited, this, &TdlgHelp::Edit1Change);
    connect(Button1, &QPushButton::clicked, this, &TdlgHelp::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TdlgHelp::Button2Click);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::hide);
    connect(WPRichText1, &RichTextEdit::linkClicked, this, [this](const QString &doel) {
        // Links starting with '#' are bookmarks inside the help text; any other link goes to the
        // external opener.
        if (doel.startsWith(QLatin1Char('#')))
            WPRichText1->goToBookmark(doel.mid(1));
        else
            openLink(doel);
    });
    // The filter clears the default button when the search box gets focus and turns Enter there
    // into a fresh search.
    Edit1->installEventFilter(this);
}

void TdlgHelp::laadBestand()
{
    QFile f(HelpBestand);
    if (!f.open(QIODevice::ReadOnly))
        return; // no help file: an empty window, no message
    WPRichText1->loadDocument(f.readAll());
    // The topics are replaced on every load, so the list always matches the file just read.
    ComboBox1->clear();
    ComboBox1->addItems(documentBookmarks(WPRichText1->document()));
    ComboBox1->setCurrentIndex(0);
    QPalette p = WPRichText1->palette();
    p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xC4));
    // The background is set only after a successful load; with no file the window keeps its normal
    // colours.
    WPRichText1->setPalette(p);
}

void TdlgHelp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The file is read again on every show, so an edited help file appears the next time the
    // window opens.
    laadBestand();
    ToonOnderwerp();
    raise();
    activateWindow();
}

void TdlgHelp::ToonOnderwerp()
{
    // The jump uses the list's own spelling of the topic, not Onderwerp's.
    const int i = ComboBox1->findText(Onderwerp, Qt::MatchFixedString); // without regard to case
    if (i < 0)
        return;
    ComboBox1->setCurrentIndex(i);
    WPRichText1->goToBookmark(ComboBox1->itemText(i));
}

void TdlgHelp::ComboBox1Change()
{
    WPRichText1->goToBookmark(ComboBox1->currentText());
    WPRichText1->setFocus();
}

void TdlgHelp::geenStandaardKnop()
{
    Button1->setDefault(false);
    Button2->setDefault(false);
}

void TdlgHelp::Edit1Change()
{
    Button1->setDefault(true);
    Button2->setDefault(false);
}

void TdlgHelp::zoek(bool vanafBegin)
{
    if (vanafBegin)
        WPRichText1->moveCursor(QTextCursor::Start);
    // find searches on from the current cursor; after a hit "&Volgende" becomes the default button
    // for the next step.
    if (!Edit1->text().isEmpty() && WPRichText1->find(Edit1->text())) {
        Button1->setDefault(false);
        Button2->setDefault(true);
        return;
    }
    // "Not found" is only said for a search from the start; a "&Volgende" that runs past the last
    // hit just selects the search text again.
    if (vanafBegin)
        meldingen().toon(QStringLiteral("Not found"));
    geenStandaardKnop();
    Edit1->selectAll();
    Edit1->setFocus();
}

void TdlgHelp::Button1Click()
{
    zoek(true);
}

void TdlgHelp::Button2Click()
{
    zoek(false);
}

bool TdlgHelp::eventFilter(QObject *object, QEvent *event)
{
    if (object == Edit1 && event->type() == QEvent::FocusIn)
        geenStandaardKnop();
    // Enter in the search box searches from the start, and that is all it does: passed on, the
    // dialog would press the default button the search has just moved to "&Volgende".
    if (object == Edit1 && event->type() == QEvent::KeyPress) {
        const int toets = static_cast<QKeyEvent *>(event)->key();
        if (toets == Qt::Key_Return || toets == Qt::Key_Enter) {
            Button1Click();
            return true;
        }
    }
    return QDialog::eventFilter(object, event);
}

TdlgHelp &dlgHelp()
{
    // The function-local static is created once; with WA_DeleteOnClose off, closing only hides the
    // window, and it is deleted at aboutToQuit.
    static TdlgHelp *venster = [] {
        auto *v = new TdlgHelp;
        v->setAttribute(Qt::WA_DeleteOnClose, false);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, v, &QObject::deleteLater);
        return v;
    }();
    return *venster;
}

void ToonHelp(const QString &onderwerp)
{
    TdlgHelp &help = dlgHelp();
    help.Onderwerp = onderwerp;
    // An open window keeps its size and place and only moves to the new topic.
    if (help.isVisible()) {
        help.ToonOnderwerp();
        help.raise();
        return;
    }
    if (const QScreen *scherm = QGuiApplication::primaryScreen()) {
        const QRect vlak = scherm->availableGeometry();
        // Half the width and half the height, aligned to the bottom-right corner: with a work area
        // 1920 wide starting at 0, right() is 1919, so x = 1919 - 960 + 1 = 960.
        help.resize(vlak.width() / 2, vlak.height() / 2);
        help.move(vlak.right() - vlak.width() / 2 + 1, vlak.bottom() - vlak.height() / 2 + 1);
    }
    help.show();
}
