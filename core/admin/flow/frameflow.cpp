/*
 * Draws a fixed diagram of ten named boxes joined by arrows, coloured by whether goods, work or
 * money flows. It sits above a placeholder label in a vertical splitter, below a period selector.
 * FlowDiagram works out every position from the widget's current size on each paint, so the
 * diagram scales with the window. The frame registers itself for the TabFlow page during static
 * initialisation. The dates and the button are created here, but no signal of theirs is connected.
 */
#include "core/admin/flow/frameflow.h"

#include "core/venster/paginaregister.h"
#include "core/venster/tabbladen.h"
#include "platform/dbwidgets/datefield.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Boxes on a grid of 5 columns and 3 rows, in diagram units.
struct Vak
{
    const char *naam;
    // Column and row indices, not pixels: the centre is at ((x+0.5)*kolom, (y+0.5)*rij), so
    // Voorraad at (2,0) in a 500-pixel-wide widget is centred at x 250.
    double x, y;
};
const Vak Vakken[] = {
    {"Leveranciers", 0, 0}, {"Leveringen", 1, 0}, {"Voorraad", 2, 0}, {"Fabricage", 2, 1},
    {"Personeel", 2, 2},    {"Kas/Bank", 1, 2},   {"Kosten", 0, 2},   {"Verkoop", 3, 0},
    {"Projecten", 3, 1},    {"Klanten", 4, 1},
};
enum Stroom { Goederen, Werk, Geld };
struct Pijl
{
    // Indices into Vakken; for example {9, 5, Geld} runs from Klanten to Kas/Bank.
    int van, naar;
    Stroom soort;
};
const Pijl Pijlen[] = {
    {0, 1, Goederen}, {1, 2, Goederen}, {2, 3, Goederen}, {3, 2, Goederen}, {2, 7, Goederen},
    {2, 8, Goederen}, {7, 9, Goederen}, {8, 9, Goederen}, {4, 3, Werk},     {9, 5, Geld},
    {5, 4, Geld},     {5, 6, Geld},     {5, 0, Geld},
};

class FlowDiagram : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Qt::white);
        const double kolom = width() / 5.0, rij = height() / 3.0;
        // Boxes take 70% of a column and 40% of a row, capped at 140 by 50 pixels; a 500-by-300
        // widget gives columns and rows of 100, so boxes of 70 by 40.
        const QSizeF vak(std::min(kolom * 0.7, 140.0), std::min(rij * 0.4, 50.0));
        auto midden = [&](int i) {
            return QPointF((Vakken[i].x + 0.5) * kolom, (Vakken[i].y + 0.5) * rij);
        };
        // Two arrows between the same boxes (Voorraad and Fabricage) are drawn side by side.
        for (const Pijl &pijl : Pijlen) {
            const QColor kleur = pijl.soort == Goederen ? QColor(0x66, 0xb2, 0xff)
                                 : pijl.soort == Werk   ? QColor(0x2e, 0xa0, 0x43)
                                                        : QColor(0xd0, 0x21, 0x21);
            QLineF lijn(midden(pijl.van), midden(pijl.naar));
            // The unit normal is moved to the origin and scaled to a 6-pixel offset. For the
            // opposite pair between Voorraad and Fabricage the normals point opposite ways, so the
            // two lines end up 12 pixels apart.
            const QPointF opzij =
                QLineF(lijn.normalVector().unitVector()).translated(-lijn.p1()).p2() * 6;
            lijn.translate(opzij);
            // Stop at the edge of the target box.
            const double dx = std::abs(lijn.dx()), dy = std::abs(lijn.dy());
            const double rand =
                std::min(dx > 0 ? vak.width() / 2 / dx : 1e9, dy > 0 ? vak.height() / 2 / dy : 1e9);
            const QPointF begin = lijn.pointAt(rand), eind = lijn.pointAt(1 - rand);
            p.setPen(QPen(kleur, 3));
            p.drawLine(begin, eind);
            const QLineF terug = QLineF(eind, begin).unitVector();
            // A 12-pixel vector pointing back from the tip; n is half of it turned a quarter turn,
            // so the head is 12 long and 12 wide.
            const QPointF r = (terug.p2() - terug.p1()) * 12;
            const QPointF n(-r.y() / 2, r.x() / 2);
            QPainterPath punt;
            punt.moveTo(eind);
            punt.lineTo(eind + r + n);
            punt.lineTo(eind + r - n);
            punt.closeSubpath();
            p.fillPath(punt, kleur);
        }
        // Boxes are painted after all arrows, so they sit on top of them.
        p.setPen(QPen(Qt::black, 1));
        for (int i = 0; i < int(std::size(Vakken)); ++i) {
            const QRectF r(midden(i) - QPointF(vak.width() / 2, vak.height() / 2), vak);
            p.setBrush(QColor(0xf4, 0xf4, 0xe8));
            p.drawRoundedRect(r, 6, 6);
            p.drawText(r, Qt::AlignCenter, QString::fromUtf8(Vakken[i].naam));
        }
    }
};

} // namespace

TflowFrame::TflowFrame(QWidget *ouder)
    : TZelkFrame(ouder)
{
    setObjectName(QStringLiteral("flowFrame"));
    auto *hoofd = new QVBoxLayout(this);
    auto *boven = new QHBoxLayout;
    DateStart = new DateField(this);
    DateEnd = new DateField(this);
    DateStart->setFieldName(QStringLiteral("Periode"));
    DateEnd->setFieldName(QStringLiteral("t/m"));
    for (DateField *datum : {DateStart, DateEnd})
        datum->setDate(QDate::currentDate());
    Bereken = new QPushButton(QStringLiteral("Bereken"), this);
    boven->addWidget(new QLabel(QStringLiteral("Periode:"), this));
    boven->addWidget(DateStart);
    boven->addWidget(new QLabel(QStringLiteral("t/m:"), this));
    boven->addWidget(DateEnd);
    boven->addWidget(Bereken);
    boven->addStretch();
    hoofd->addLayout(boven);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    auto *diagram = new FlowDiagram(splitter);
    diagram->setMinimumHeight(240);
    auto *gegevens = new QLabel(QStringLiteral("Geen data beschikbaar"), splitter);
    gegevens->setAlignment(Qt::AlignCenter);
    gegevens->setFrameShape(QFrame::StyledPanel);
    splitter->addWidget(diagram);
    splitter->addWidget(gegevens);
    // A 3:1 stretch gives the diagram three quarters of any extra height.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    hoofd->addWidget(splitter, 1);
}

void TflowFrame::InitFrame()
{
    HelpOnderwerp = QStringLiteral("Tabblad Flow");
}

namespace {
// The call runs at static initialisation; the bool exists only so that it is made.
[[maybe_unused]] const bool geregistreerd = RegistreerPagina<TflowFrame>(TabFlow);
} // namespace
