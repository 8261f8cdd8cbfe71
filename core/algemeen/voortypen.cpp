#include "core/algemeen/voortypen.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QInputEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <deque>
#include <memory>

// Qt Gui's entry for a key as the window system delivers it, at once (QTest types with it); it
// takes the road of a real key: shortcuts first, then the focus of the window.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow *w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString &text, bool autorep, ushort count);

namespace {

bool IsInvoer(QEvent::Type soort)
{
    switch (soort) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

// Holds the input that reached a window before a box was shown, and hands it out again, in order,
// once no box is open, the window that was in front then is in front again and the event loop has
// nothing else to do.
class Voortypen : public QObject
{
public:
    static Voortypen &instantie()
    {
        static QPointer<Voortypen> v;
        if (!v)
            v = new Voortypen(qApp);
        return *v;
    }

    void voorMelding()
    {
        if (m_vensters == 0 && m_bewaard.empty())
            m_modaal = QApplication::activeModalWidget();
        // What the window system queued until now was typed before the box: taken aside here,
        // everything else that waits is let through as a busy program lets it (timers, repaints).
        m_vangen = true;
        QCoreApplication::processEvents();
        m_vangen = false;
        ++m_vensters;
    }
    void naMelding()
    {
        --m_vensters;
        if (!m_bewaard.empty() && !m_rust)
            m_rust = connect(QAbstractEventDispatcher::instance(),
                             &QAbstractEventDispatcher::aboutToBlock, this, &Voortypen::rustig);
    }
    int wachtend() const { return int(m_bewaard.size()); }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // While held input is handed out it passes; what a box shown meanwhile finds queued is
        // taken aside behind it.
        const bool vasthouden = m_vangen || (!m_uitspelen && !m_bewaard.empty() && magUitspelen());
        if (!vasthouden)
            return false;
        // A key held back must not fire a shortcut before its turn.
        if (event->type() == QEvent::ShortcutOverride && event->spontaneous()) {
            event->accept();
            return true;
        }
        if (!IsInvoer(event->type()) || !event->spontaneous() || !object->isWindowType())
            return false;
        m_bewaard.push_back(
            {qobject_cast<QWindow *>(object), std::unique_ptr<QEvent>(event->clone())});
        // New input behind what is held: the held input goes first.
        if (!m_vangen)
            speelUit();
        return true;
    }

private:
    struct Bewaard
    {
        QPointer<QWindow> venster;
        std::unique_ptr<QEvent> invoer;
    };

    explicit Voortypen(QObject *ouder)
        : QObject(ouder)
    {
        qApp->installEventFilter(this);
    }

    // No box open, the window in front that was in front, and a window of the program has the
    // focus (the window manager gives it back when a box closes; while the user works in another
    // program the input waits for the program's return).
    bool magUitspelen() const
    {
        return m_vensters == 0 && QApplication::activeModalWidget() == m_modaal.data() &&
               QGuiApplication::focusWindow();
    }

    // The event loop is about to wait: nothing is under way at its level. The input is handed out
    // from the loop's next turn, not from inside its preparations.
    void rustig()
    {
        if (m_gepland || m_bewaard.empty() || !magUitspelen())
            return;
        m_gepland = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_gepland = false;
                speelUit();
            },
            Qt::QueuedConnection);
    }

    void speelUit()
    {
        if (m_uitspelen)
            return;
        m_uitspelen = true;
        while (!m_bewaard.empty() && magUitspelen()) {
            Bewaard volgende = std::move(m_bewaard.front());
            m_bewaard.pop_front();
            if (!volgende.venster)
                continue;
            QEvent *invoer = volgende.invoer.get();
            if (invoer->type() == QEvent::KeyPress || invoer->type() == QEvent::KeyRelease) {
                // To the window that has the focus now, as a key typed slowly would go, and
                // through the window system's own road, shortcuts first.
                const auto *toets = static_cast<const QKeyEvent *>(invoer);
                qt_handleKeyEvent(QGuiApplication::focusWindow(), toets->type(), toets->key(),
                                  toets->modifiers(), toets->text(), toets->isAutoRepeat(),
                                  ushort(toets->count()));
            } else {
                QCoreApplication::sendEvent(volgende.venster, invoer);
            }
        }
        m_uitspelen = false;
        if (m_bewaard.empty() && m_rust) {
            disconnect(m_rust);
            m_rust = {};
        }
    }

    std::deque<Bewaard> m_bewaard;
    QPointer<QWidget> m_modaal; // the window in front when the first key was held
    int m_vensters = 0;         // boxes open
    bool m_vangen = false;
    bool m_uitspelen = false;
    bool m_gepland = false;
    QMetaObject::Connection m_rust;
};

} // namespace

VoorgetypteToetsenWachten::VoorgetypteToetsenWachten()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        Voortypen::instantie().voorMelding();
}

VoorgetypteToetsenWachten::~VoorgetypteToetsenWachten()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        Voortypen::instantie().naMelding();
}

int VoorgetypteToetsenWachtend()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance())
               ? Voortypen::instantie().wachtend()
               : 0;
}
