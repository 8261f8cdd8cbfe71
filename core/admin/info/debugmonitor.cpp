/*
 * Builds the developer's trace window: three unwrapped memos side by side in a splitter, and a
 * Clear button that empties all three. It is a tool window kept on top, with only a title bar, and
 * ToonLinksOnder places it at the bottom-left of the primary screen's work area.
 */
#include "core/admin/info/debugmonitor.h"

#include "core/venster/focuskleur.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>

Tdlgsqlmonitor::Tdlgsqlmonitor(QWidget *parent)
    : QDialog(parent,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Zelk debug monitor"));
    setFont(QFont(QStringLiteral("Arial")));
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    Memo1 = new QPlainTextEdit(splitter);
    Memo2 = new QPlainTextEdit(splitter);
    Memo2->setReadOnly(true);
    Memo3 = new QPlainTextEdit(splitter);
    Memo3->setFont(QFont(QStringLiteral("Courier New")));
    for (QPlainTextEdit *memo : {Memo1, Memo2, Memo3}) {
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        ZetFocusKleur(memo); // the user's SelectBG
    }
    auto *wis = new QPushButton(QStringLiteral("Clear"), this);
    connect(wis, &QPushButton::clicked, this, [this] {
        Memo1->clear();
        Memo2->clear();
        Memo3->clear();
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(wis, 0, Qt::AlignLeft);
    resize(900, 300);
}

void Tdlgsqlmonitor::ToonLinksOnder()
{
    if (const QScreen *scherm = QGuiApplication::primaryScreen()) {
        const QRect werk = scherm->availableGeometry();
        // bottom() is the last pixel row, hence the +1. With a work area from 0 and 1040 high,
        // bottom() is 1039, and a frame 300 high gives y = 740, ending on row 1039.
        move(werk.left(), werk.bottom() - frameGeometry().height() + 1);
    }
    show();
}
