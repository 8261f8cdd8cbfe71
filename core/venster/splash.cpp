/*
 * Builds the frameless start-up window by hand: title texts, a row for the server kind, a progress
 * panel (Panel1) and a version panel (Panel2), of which only the first shows at first. During
 * start-up, ToonBijStart shows the window and ZetVoortgang moves the bar. Each forces a repaint
 * and lets pending events run, so the window updates while start-up still blocks. ToonAlsInfo
 * turns a fresh instance into the Info box. paintEvent draws the grey background, the border and
 * the vertical text itself.
 */
#include "core/venster/splash.h"

#include "core/algemeen/bezigpomp.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

namespace {

QLabel *serverPlaatje(const QString &naam, const QString &kleur, QWidget *ouder)
{
    auto *l = new QLabel(naam, ouder);
    l->setAlignment(Qt::AlignCenter);
    // Hidden until ToonAlsInfo shows the one for the current server.
    l->setFixedSize(90, 40);
    l->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; font-weight: bold;"
                                    " border-radius: 6px; }").arg(kleur));
    l->hide();
    return l;
}

} // namespace

TdlgSplash::TdlgSplash(QWidget *ouder) : QDialog(ouder, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("dlgSplash"));
    setFixedSize(480, 300);
    setWindowTitle(QStringLiteral("Zelk"));

    auto *titel = new QLabel(QStringLiteral("Zelk 2 "), this);
    QFont groot = titel->font();
    groot.setPointSize(28);
    groot.setBold(true);
    titel->setFont(groot);
    auto *ondertitel = new QLabel(QStringLiteral("Winkel- en Projectadministratie"), this);
    QFont middel = ondertitel->font();
    middel.setPointSize(13);
    ondertitel->setFont(middel);
    auto *bedrijf = new QLabel(QStringLiteral("Zelk software voor winkel en werkplaats"), this);
    auto *notitie = new QLabel(QStringLiteral("Gebruik alleen met een geldige licentie."), this);
    auto *web = new QLabel(QStringLiteral("https://zelk.example"), this);
    web->setStyleSheet(QStringLiteral("color: #1a3d8f;"));
    lbServer = new QLabel(this);
    lbServer->setObjectName(QStringLiteral("lbServer"));
    m_firebird = serverPlaatje(QStringLiteral("Firebird"), QStringLiteral("#c0392b"), this);
    m_mysql = serverPlaatje(QStringLiteral("MySQL"), QStringLiteral("#00758f"), this);

    Panel1 = new QWidget(this);
    auto *l1 = new QHBoxLayout(Panel1);
    l1->addWidget(new QLabel(QStringLiteral("Laden..."), Panel1));
    ProgressBar1 = new QProgressBar(Panel1);
    ProgressBar1->setTextVisible(false);
    // Range 0 to 100, because ZetVoortgang passes percentages.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setStyleSheet(QStringLiteral(
        "QProgressBar { border: 1px solid #555; background: #222; height: 12px; }"
        "QProgressBar::chunk { background: #3fdc3f; width: 8px; margin: 1px; }"));
    l1->addWidget(ProgressBar1, 1);

    Panel2 = new QWidget(this);
    auto *l2 = new QHBoxLayout(Panel2);
    l2->addWidget(new QLabel(QStringLiteral("Versie:"), Panel2));
    lbVersie = new QLabel(Panel2);
    lbVersie->setObjectName(QStringLiteral("lbVersie"));
    l2->addWidget(lbVersie, 1);
    auto *sluiten = new QPushButton(QStringLiteral("Sluiten"), Panel2);
    connect(sluiten, &QPushButton::clicked, this, &QDialog::accept);
    l2->addWidget(sluiten);
    // Shown only in Info mode, where its button closes the dialog through accept.
    Panel2->hide();

    auto *servers = new QHBoxLayout;
    servers->addWidget(lbServer);
    servers->addWidget(m_firebird);
    servers->addWidget(m_mysql);
    servers->addStretch(1);

    auto *hoofd = new QVBoxLayout(this);
    hoofd->setContentsMargins(48, 20, 20, 10); // room for the vertical label on the left
    hoofd->addWidget(titel);
    hoofd->addWidget(ondertitel);
    hoofd->addSpacing(10);
    hoofd->addLayout(servers);
    hoofd->addStretch(1);
    hoofd->addWidget(bedrijf);
    hoofd->addWidget(notitie);
    hoofd->addWidget(web);
    hoofd->addWidget(Panel1);
    hoofd->addWidget(Panel2);
}

void TdlgSplash::ToonBijStart()
{
    // Centred on the primary screen's work area; with no screen the window stays where it is.
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    show();
    // repaint draws at once rather than scheduling a paint that the blocked start-up would not
    // reach.
    repaint();
    LaatWachtendeBerichtenToe();
}

void TdlgSplash::ZetVoortgang(int procent)
{
    ProgressBar1->setValue(procent);
    ProgressBar1->repaint();
    LaatWachtendeBerichtenToe();
}

void TdlgSplash::ToonAlsInfo(const QString &versie, bool isMySQL, bool isFirebird)
{
    Panel1->hide();
    Panel2->show();
    lbVersie->setText(versie);
    // MySQL is checked first, so with both flags set only MySQL is named; with neither, the server
    // label stays empty and no picture shows.
    if (isMySQL) {
        lbServer->setText(QStringLiteral("MySQL  "));
        m_mysql->show();
    } else if (isFirebird) {
        lbServer->setText(QStringLiteral("Firebird  "));
        m_firebird->show();
    }
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void TdlgSplash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Vertical gradient from light grey at the top to darker grey at the bottom.
    QLinearGradient grijs(0, 0, 0, height());
    grijs.setColorAt(0, QColor(0xf4, 0xf4, 0xf4));
    grijs.setColorAt(1, QColor(0x9a, 0x9a, 0x9a));
    p.fillRect(rect(), grijs);
    p.setPen(QColor(0x60, 0x60, 0x60));
    // Shrunk by one pixel so the right and bottom edges of the border fall inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.save();
    // The origin is 24 pixels from the left and 16 above the bottom; after the -90 degree turn the
    // text runs upward inside the 48-pixel left margin.
    p.translate(24, height() - 16);
    p.rotate(-90);
    QFont f = font();
    f.setItalic(true);
    p.setFont(f);
    p.drawText(0, 0, QStringLiteral("Application contrôlée"));
    p.restore();
}
