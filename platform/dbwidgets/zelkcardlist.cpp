/*
 * Shows each record of a bound dataset as a framed label in a scrolling column, coloured by
 * whether it is the current record. bind drops the previous dataset's connections, rebuilds all
 * cards on a reset, insert or removal, updates one card's text when its row changes and recolours
 * on a move. rebuild recreates the labels, then colour repaints them and scrolls the current one
 * into view. Each card carries this list's event filter, so a click on it sets the dataset's
 * current record.
 */
#include "platform/dbwidgets/zelkcardlist.h"

#include "platform/db/zelkdataset.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

ZelkCardList::ZelkCardList(QWidget *parent)
    : QScrollArea(parent)
    , m_inner(new QWidget)
    , m_layout(new QVBoxLayout(m_inner))
{
    m_layout->setSpacing(4);
    // The stretch stays below the cards, since each card is inserted at its row's index, which
    // keeps the cards packed at the top.
    m_layout->addStretch();
    setWidget(m_inner);
    setWidgetResizable(true);
}

void ZelkCardList::bind(ZelkDataset *dataset, CardText text)
{
    // Rebinding must not leave the old dataset's signals driving this list.
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_dataset = dataset;
    m_text = std::move(text);
    if (dataset) {
        const auto rebuildLater = [this] { rebuild(); };
        m_connections << connect(dataset, &ZelkDataset::reset, this, rebuildLater)
                      << connect(dataset, &ZelkDataset::rowsInserted, this, rebuildLater)
                      << connect(dataset, &ZelkDataset::rowsRemoved, this, rebuildLater)
                      << connect(dataset, &ZelkDataset::rowChanged, this,
                                 [this](int row) {
                                     // A row beyond the cards built yields null from value and is
                                     // skipped.
                                     if (QLabel *c = m_cards.value(row); c && m_text)
                                         c->setText(m_text(*m_dataset, row));
                                 })
                      << connect(dataset, &ZelkDataset::currentChanged, this,
                                 &ZelkCardList::colour);
    }
    rebuild();
}

void ZelkCardList::setColours(const QColor &current, const QColor &other)
{
    m_current = current;
    m_other = other;
    colour();
}

void ZelkCardList::setTextColours(const QColor &current, const QColor &other)
{
    m_currentText = current;
    m_otherText = other;
    colour();
}

bool ZelkCardList::isCurrent(int row) const
{
    return m_dataset && m_dataset->recNo() == row;
}

void ZelkCardList::rebuild()
{
    qDeleteAll(m_cards);
    m_cards.clear();
    // A missing or closed dataset leaves the list empty.
    const int n = m_dataset && m_dataset->isOpen() ? m_dataset->recordCount() : 0;
    for (int row = 0; row < n; ++row) {
        auto *card = new QLabel(m_inner);
        card->setFrameShape(QFrame::Panel);
        card->setFrameShadow(QFrame::Raised);
        card->setWordWrap(true);
        card->setAutoFillBackground(true);
        card->setMargin(6);
        card->setText(m_text ? m_text(*m_dataset, row) : QString());
        card->installEventFilter(this);
        m_layout->insertWidget(row, card);
        m_cards << card;
    }
    colour();
}

void ZelkCardList::colour()
{
    for (int row = 0; row < m_cards.size(); ++row) {
        QPalette p = m_cards[row]->palette();
        p.setColor(QPalette::Window, isCurrent(row) ? m_current : m_other);
        if (const QColor text = isCurrent(row) ? m_currentText : m_otherText; text.isValid())
            p.setColor(QPalette::WindowText, text);
        m_cards[row]->setPalette(p);
    }
    // value gives null for -1 or a row past the cards, so nothing scrolls then.
    if (QLabel *c = m_cards.value(m_dataset ? m_dataset->recNo() : -1))
        ensureWidgetVisible(c);
}

bool ZelkCardList::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && m_dataset) {
        // A pressed card's position in m_cards is its row: the third card makes record 2 current;
        // -1 for anything not a card.
        const int row = int(m_cards.indexOf(static_cast<QLabel *>(object)));
        if (row >= 0)
            m_dataset->setRecNo(row);
    }
    return QScrollArea::eventFilter(object, event);
}
