#include "core/venster/dialoogplaatsing.h"

#include "core/venster/zelkmain.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSpacerItem>

namespace {

// Room of a title bar beside its caption: the icon and the three buttons of common window
// managers, with some play for a caption font wider than the program's.
constexpr int TitelbalkRuimte = 140;
constexpr double TitelLetterSpeling = 1.15;

const char *const BreedteGezet = "zelkTitelBreedte";

} // namespace

TDialoogPlaatsing::TDialoogPlaatsing(QWidget *hoofdvenster)
    : QObject(qApp)
    , m_hoofdvenster(hoofdvenster)
{
}

void TDialoogPlaatsing::Installeer(QWidget *hoofdvenster)
{
    static QPointer<TDialoogPlaatsing> geinstalleerd;
    if (geinstalleerd) {
        geinstalleerd->m_hoofdvenster = hoofdvenster;
        return;
    }
    geinstalleerd = new TDialoogPlaatsing(hoofdvenster);
    qApp->installEventFilter(geinstalleerd);
}

int TDialoogPlaatsing::BreedteVoorTitel(const QString &titel)
{
    QFont f = QApplication::font("QMdiSubWindowTitleBar");
    f.setBold(true);
    return int(QFontMetrics(f).horizontalAdvance(titel) * TitelLetterSpeling) + TitelbalkRuimte;
}

void TDialoogPlaatsing::Plaats(QDialog *dialoog, QWidget *hoofdvenster)
{
    const int nodig = BreedteVoorTitel(dialoog->windowTitle());
    if (auto *box = qobject_cast<QMessageBox *>(dialoog)) {
        // A message box sets its own fixed size from its layout when shown; a spacer of the
        // caption's width in that layout makes it wide enough.
        auto *rooster = qobject_cast<QGridLayout *>(box->layout());
        if (rooster && box->property(BreedteGezet).toInt() < nodig) {
            rooster->addItem(new QSpacerItem(nodig - 2 * rooster->contentsMargins().left(), 0,
                                             QSizePolicy::Minimum, QSizePolicy::Fixed),
                             rooster->rowCount(), 0, 1, rooster->columnCount());
            box->setProperty(BreedteGezet, nodig);
        }
    } else if (dialoog->width() < nodig && dialoog->maximumWidth() >= nodig) {
        dialoog->setMinimumWidth(nodig);
        dialoog->resize(nodig, dialoog->height());
    }

    if (dialoog->testAttribute(Qt::WA_Moved) || !hoofdvenster || !hoofdvenster->isVisible() ||
        hoofdvenster == dialoog)
        return;
    // Sized as it will show: a message box fixes its size only in its own show handling.
    QSize maat = qobject_cast<QMessageBox *>(dialoog) ? dialoog->sizeHint().expandedTo(
                                                            dialoog->size())
                                                      : dialoog->size();
    QRect plek(QPoint(), maat);
    plek.moveCenter(hoofdvenster->frameGeometry().center());
    if (const QScreen *scherm = hoofdvenster->screen()) {
        const QRect werk = scherm->availableGeometry();
        // A dialog taller or wider than the screen (a preview) is made to fit on it.
        if (!qobject_cast<QMessageBox *>(dialoog) &&
            (maat.height() > werk.height() || maat.width() > werk.width())) {
            maat = maat.boundedTo(werk.size()).expandedTo(dialoog->minimumSize());
            dialoog->resize(maat);
            plek.setSize(maat);
            plek.moveCenter(hoofdvenster->frameGeometry().center());
        }
        // The title bar always on the screen, whatever the main window's place.
        plek.moveLeft(std::clamp(plek.left(), werk.left(), std::max(werk.left(),
                                                                     werk.right() - maat.width())));
        plek.moveTop(std::clamp(plek.top(), werk.top(), std::max(werk.top(),
                                                                  werk.bottom() - maat.height())));
    }
    dialoog->move(plek.topLeft());
}

bool TDialoogPlaatsing::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::Show && object->isWidgetType()) {
        auto *dialoog = qobject_cast<QDialog *>(object);
        if (dialoog && dialoog->isWindow())
            Plaats(dialoog, m_hoofdvenster ? m_hoofdvenster.data() : Form1);
    }
    return QObject::eventFilter(object, event);
}
