#include "core/venster/dialoogplaatsing.h"

#include "core/venster/zelkmain.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

// Room of a title bar beside its caption: the icon and the three buttons of common window
// managers, with some play for a caption font wider than the program's.
constexpr int TitelbalkRuimte = 140;
constexpr double TitelLetterSpeling = 1.15;
// The side and bottom border assumed for a window whose frame is not known yet.
constexpr int MinimaleRand = 4;

const char *const BreedteGezet = "zelkTitelBreedte";

// The windows placed here: not menus, tool tips or the splash window.
bool IsGewoonVenster(const QWidget *venster)
{
    const Qt::WindowType soort = venster->windowType();
    return venster->isWindow() &&
           (soort == Qt::Window || soort == Qt::Dialog || soort == Qt::Tool) &&
           !(venster->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
}

// The frame the window system puts around a window. It is known only once a window has been on
// screen; until then the main window's frame stands in for it.
QMargins Randen(const QWidget *venster, const QWidget *hoofdvenster)
{
    const QMargins eigen =
        venster->windowHandle() ? venster->windowHandle()->frameMargins() : QMargins();
    if (!eigen.isNull() || !hoofdvenster || !hoofdvenster->windowHandle())
        return eigen;
    // A maximised main window may show its title bar alone.
    const QMargins m = hoofdvenster->windowHandle()->frameMargins();
    if (m.isNull())
        return m;
    const int rand = std::max({m.left(), m.right(), m.bottom(), MinimaleRand});
    return QMargins(rand, m.top(), rand, rand);
}

const char *const Gecentreerd = "zelkGecentreerd";
// When the window was last shown: the window system places and frames it only afterwards.
const char *const GetoondOp = "zelkGetoondOp";
// How long after showing a window the window system's placement is still checked.
constexpr qint64 PlaatsingsTijd = 1500;

// The screen's work area a window shows on and the frame the window system puts around it.
struct Werkgebied
{
    QRect werk;
    QMargins rand;
    QSize ruimte() const { return werk.size().shrunkBy(rand); }
};

Werkgebied WerkgebiedVan(const QWidget *venster, const QWidget *hoofdvenster)
{
    const QScreen *scherm =
        hoofdvenster && hoofdvenster->isVisible() ? hoofdvenster->screen() : venster->screen();
    if (!scherm)
        return {};
    return {scherm->availableGeometry(), Randen(venster, hoofdvenster)};
}

// Where a window's frame lies whole on the work area, as near as can be to where it is; the title
// bar wins when the window is taller than the work area.
QPoint HeelOpWerk(const QRect &plek, const QRect &werk)
{
    return {std::clamp(plek.left(), werk.left(),
                       std::max(werk.left(), werk.right() + 1 - plek.width())),
            std::clamp(plek.top(), werk.top(),
                       std::max(werk.top(), werk.bottom() + 1 - plek.height()))};
}

// Moves a window of this size, frame included, whole onto the work area, title bar first;
// centred on the main window when one is given.
void ZetOpScherm(QWidget *venster, const QSize &maat, const Werkgebied &gebied,
                 const QWidget *centreerOp)
{
    const QRect &werk = gebied.werk;
    QRect plek(venster->pos(), maat.grownBy(gebied.rand));
    if (centreerOp)
        plek.moveCenter(centreerOp->frameGeometry().center());
    plek.moveTopLeft(HeelOpWerk(plek, werk));
    if (centreerOp || plek.topLeft() != venster->pos())
        venster->move(plek.topLeft());
}

// A message box grows with its text; with a text too tall for the screen (a long list) the text
// scrolls, so that the box and its buttons stay within reach.
void RolTekstIndienTeHoog(QMessageBox *box, int beschikbareHoogte)
{
    auto *tekst = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    auto *rooster = qobject_cast<QGridLayout *>(box->layout());
    if (!tekst || !rooster || tekst->parentWidget() != box)
        return;
    const int tekstHoogte = tekst->sizeHint().height();
    const int ruimte = beschikbareHoogte - (box->sizeHint().height() - tekstHoogte);
    if (tekstHoogte <= ruimte)
        return;
    int rij = 0, kolom = 0, rijen = 1, kolommen = 1;
    rooster->getItemPosition(rooster->indexOf(tekst), &rij, &kolom, &rijen, &kolommen);
    rooster->removeWidget(tekst);
    auto *rol = new QScrollArea(box);
    rol->setObjectName(QStringLiteral("zelkBerichtRol"));
    rol->setFrameShape(QFrame::NoFrame);
    rol->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int breedte = tekst->sizeHint().width() + rol->verticalScrollBar()->sizeHint().width();
    rol->setWidget(tekst);
    rol->setWidgetResizable(true);
    rol->setFixedSize(breedte, std::max(ruimte, 5 * tekst->fontMetrics().height()));
    rooster->addWidget(rol, rij, kolom, rijen, kolommen);
}

// A window the window system has framed and placed lies whole on the work area: where the frame
// only became known after the window was placed (a title bar taller, a bottom edge wider than
// guessed) or the window system put it elsewhere (in a corner, its title bar above the screen),
// it is moved in with its frame as it really is.
void HoudHeel(QWidget *venster, const QWidget *hoofdvenster)
{
    if (!venster->isVisible())
        return;
    const Werkgebied gebied = WerkgebiedVan(venster, hoofdvenster);
    if (gebied.werk.isEmpty())
        return;
    // With its frame as the window system really drew it, a window taller or wider than the
    // work area (a preview framed more thickly than guessed) is made to fit.
    const QRect binnen = venster->geometry();
    QRect frame = venster->frameGeometry();
    const QSize ruimte = gebied.werk.size().shrunkBy(
        QMargins(binnen.left() - frame.left(), binnen.top() - frame.top(),
                 frame.right() - binnen.right(), frame.bottom() - binnen.bottom()));
    if (!qobject_cast<QMessageBox *>(venster) &&
        (binnen.width() > ruimte.width() || binnen.height() > ruimte.height())) {
        venster->setMinimumSize(venster->minimumSize().boundedTo(ruimte));
        venster->resize(binnen.size().boundedTo(ruimte));
        frame.setSize(frame.size() - (binnen.size() - venster->size()));
    }
    // A dialog placed centred on the main window that the window system put elsewhere (in the
    // corner over the main window's title bar) goes back to its place, with its real frame.
    const bool gecentreerd =
        venster->property(Gecentreerd).toBool() && hoofdvenster && hoofdvenster->isVisible();
    if (gecentreerd)
        frame.moveCenter(hoofdvenster->frameGeometry().center());
    else if (gebied.werk.contains(frame))
        return;
    const QPoint plek = HeelOpWerk(frame, gebied.werk);
    if (plek != venster->frameGeometry().topLeft())
        venster->move(plek);
}

bool NetGetoond(const QWidget *venster)
{
    const QVariant op = venster->property(GetoondOp);
    return op.isValid() && QDateTime::currentMSecsSinceEpoch() - op.toLongLong() < PlaatsingsTijd;
}

QPointer<TDialoogPlaatsing> &geinstalleerd()
{
    static QPointer<TDialoogPlaatsing> plaatsing;
    return plaatsing;
}

} // namespace

TDialoogPlaatsing::TDialoogPlaatsing(QWidget *hoofdvenster)
    : QObject(qApp)
    , m_hoofdvenster(hoofdvenster)
{}

void TDialoogPlaatsing::Installeer(QWidget *hoofdvenster)
{
    if (geinstalleerd()) {
        geinstalleerd()->m_hoofdvenster = hoofdvenster;
        return;
    }
    geinstalleerd() = new TDialoogPlaatsing(hoofdvenster);
    qApp->installEventFilter(geinstalleerd());
}

void TDialoogPlaatsing::Verwijder()
{
    delete geinstalleerd().data(); // its filter goes with it
}

int TDialoogPlaatsing::BreedteVoorTitel(const QString &titel)
{
    QFont f = QApplication::font("QMdiSubWindowTitleBar");
    f.setBold(true);
    return int(QFontMetrics(f).horizontalAdvance(titel) * TitelLetterSpeling) + TitelbalkRuimte;
}

void TDialoogPlaatsing::Plaats(QWidget *venster, QWidget *hoofdvenster)
{
    auto *dialoog = qobject_cast<QDialog *>(venster);
    auto *box = qobject_cast<QMessageBox *>(venster);
    const int nodig = BreedteVoorTitel(venster->windowTitle());
    if (box) {
        // A message box sets its own fixed size from its layout when shown; a spacer of the
        // caption's width in that layout makes it wide enough.
        auto *rooster = qobject_cast<QGridLayout *>(box->layout());
        if (rooster && box->property(BreedteGezet).toInt() < nodig) {
            rooster->addItem(new QSpacerItem(nodig - 2 * rooster->contentsMargins().left(), 0,
                                             QSizePolicy::Minimum, QSizePolicy::Fixed),
                             rooster->rowCount(), 0, 1, rooster->columnCount());
            box->setProperty(BreedteGezet, nodig);
        }
    } else if (dialoog && venster->width() < nodig && venster->maximumWidth() >= nodig) {
        venster->setMinimumWidth(nodig);
        venster->resize(nodig, venster->height());
    }

    const bool opHoofdvenster = hoofdvenster && hoofdvenster->isVisible();
    // A dialog opened from one that has just closed (a printer prompt after the sale dialog)
    // would stand above a window that is gone, where the window manager puts it in the corner
    // without its title bar: it stands above the main window instead.
    const QWidget *ouder = venster->parentWidget();
    if (opHoofdvenster && ouder && !ouder->window()->isVisible() && venster->windowHandle() &&
        hoofdvenster->windowHandle())
        venster->windowHandle()->setTransientParent(hoofdvenster->windowHandle());
    const Werkgebied gebied = WerkgebiedVan(venster, hoofdvenster);
    if (gebied.werk.isEmpty())
        return;
    if (box)
        RolTekstIndienTeHoog(box, gebied.ruimte().height());

    // A message box fixes its size only in its own show handling; it is placed again then.
    QSize maat = box ? venster->sizeHint().expandedTo(venster->size()) : venster->size();
    const QSize ruimte = gebied.ruimte();
    if (!box && (maat.width() > ruimte.width() || maat.height() > ruimte.height())) {
        // A window larger than the screen (a preview) is made to fit on it.
        venster->setMinimumSize(venster->minimumSize().boundedTo(ruimte));
        maat = maat.boundedTo(ruimte);
        venster->resize(maat);
    }

    const bool centreren = dialoog && opHoofdvenster && !venster->testAttribute(Qt::WA_Moved);
    venster->setProperty(Gecentreerd, centreren);
    // A window the program or the user has not placed is left to the window system.
    if (centreren || venster->testAttribute(Qt::WA_Moved))
        ZetOpScherm(venster, maat, gebied, centreren ? hoofdvenster : nullptr);
}

void TDialoogPlaatsing::PasBerichtIn(QMessageBox *box, QWidget *hoofdvenster)
{
    const Werkgebied gebied = WerkgebiedVan(box, hoofdvenster);
    if (gebied.werk.isEmpty())
        return;
    // The text's scrolling area gives up what the box's own margins took beyond the screen.
    const int teveel = box->height() - gebied.ruimte().height();
    auto *rol = box->findChild<QScrollArea *>(QStringLiteral("zelkBerichtRol"));
    if (teveel > 0 && rol && rol->height() > teveel) {
        rol->setFixedHeight(rol->height() - teveel);
        box->setFixedHeight(box->height() - teveel);
        return; // placed by the resize this gives
    }
    ZetOpScherm(box, box->size(), gebied,
                box->property(Gecentreerd).toBool() && hoofdvenster && hoofdvenster->isVisible()
                    ? hoofdvenster
                    : nullptr);
}

bool TDialoogPlaatsing::eventFilter(QObject *object, QEvent *event)
{
    const QEvent::Type soort = event->type();
    const bool tonen = soort == QEvent::Show;
    if ((tonen || soort == QEvent::Resize || soort == QEvent::Move) && object->isWidgetType()) {
        auto *venster = static_cast<QWidget *>(object);
        QWidget *hoofdvenster = m_hoofdvenster ? m_hoofdvenster.data() : Form1;
        if (venster != hoofdvenster && IsGewoonVenster(venster)) {
            if (tonen) {
                Plaats(venster, hoofdvenster);
                // The window system frames and places the window after this; what it does is
                // checked as it happens and once it has had the time.
                venster->setProperty(GetoondOp, QDateTime::currentMSecsSinceEpoch());
                for (const int na : {100, 400, int(PlaatsingsTijd)})
                    QTimer::singleShot(
                        na, venster, [venster, zelf = QPointer<TDialoogPlaatsing>(this)] {
                            if (zelf)
                                HoudHeel(venster, zelf->m_hoofdvenster ? zelf->m_hoofdvenster.data()
                                                                       : Form1);
                        });
            } else if (auto *box = qobject_cast<QMessageBox *>(venster);
                       box && box->isVisible() && soort == QEvent::Resize) {
                PasBerichtIn(box, hoofdvenster);
            } else if (NetGetoond(venster)) {
                HoudHeel(venster, hoofdvenster);
            }
        }
    }
    return QObject::eventFilter(object, event);
}
