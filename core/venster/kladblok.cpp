/*
 * A stay-on-top window holding one plain text edit in a fixed-pitch font, silver when unfocused
 * and SelectBG while focused. Closing only hides it, and dlgKladblok keeps one instance for the
 * run, deleted at quit. A static initialiser hands the main window a hook to that instance.
 */
#include "core/venster/kladblok.h"

#include "core/instellingen/gebruikersinstellingen.h"
#include "core/venster/paginaregister.h"
#include "platform/text/windowscolor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {
const QColor Zilver(0xc0, 0xc0, 0xc0);

void zetAchtergrond(QWidget *memo, const QColor &kleur)
{
    QPalette palet = memo->palette();
    palet.setColor(QPalette::Base, kleur);
    memo->setPalette(palet);
}
} // namespace

// CustomizeWindowHint turns off the default title bar hints, so only the title hint given here
// applies.
TdlgKladblok::TdlgKladblok(QWidget *ouder)
    : QWidget(ouder,
              Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("dlgKladblok"));
    setWindowTitle(QStringLiteral("Kladblok"));
    resize(320, 240);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    QFont vasteBreedte = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    vasteBreedte.setStyleHint(QFont::TypeWriter);
    vasteBreedte.setFixedPitch(true);
    Memo1->setFont(vasteBreedte);
    zetAchtergrond(Memo1, Zilver);
    layout->addWidget(Memo1);
    Memo1->installEventFilter(this);
}

bool TdlgKladblok::eventFilter(QObject *object, QEvent *event)
{
    if (object == Memo1) {
        switch (event->type()) {
        case QEvent::FocusIn:
            zetAchtergrond(Memo1, colorFromWindows(SelectBG));
            break;
        case QEvent::FocusOut:
            zetAchtergrond(Memo1, Zilver);
            break;
        // Ignoring the override leaves Ctrl+K unclaimed by the text edit, so the shortcut fires
        // instead. Returning true keeps the text edit from accepting the override itself.
        case QEvent::ShortcutOverride:
            // Ctrl+K hides the notepad again, also from inside it, instead of cutting the line.
            if (static_cast<QKeyEvent *>(event)->keyCombination() ==
                QKeyCombination(Qt::ControlModifier, Qt::Key_K)) {
                event->ignore();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(object, event);
}

// Closed by the window system, the notepad only hides: its text stays for the run.
void TdlgKladblok::closeEvent(QCloseEvent *event)
{
    // Ignoring the close event keeps the window and its text alive.
    event->ignore();
    hide();
}

TdlgKladblok *dlgKladblok()
{
    // A QPointer becomes null once the window is deleted, so a call after that builds a new one.
    static QPointer<TdlgKladblok> kladblok;
    if (!kladblok) {
        kladblok = new TdlgKladblok;
        // Using the window as the connection's context drops the connection if the window is
        // deleted earlier.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, kladblok, [] { delete kladblok; });
    }
    return kladblok;
}

namespace {
// Runs during static initialisation. GeregistreerdeKoppelingen is created on first use, so the
// hook is in place before any main window copies it.
[[maybe_unused]] const bool geregistreerd = [] {
    GeregistreerdeKoppelingen().kladblok = [] { return static_cast<QWidget *>(dlgKladblok()); };
    return true;
}();
} // namespace
