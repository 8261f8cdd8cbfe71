/*
 * Shows a dataset's fetched rows as fixed-size cards in a wrapping list view, or in one column,
 * and keeps the view's current card and the dataset's current record in step. ZelkCardModel gives
 * the rows and their page-supplied texts, fetching more as the view asks; CardDelegate paints
 * them. A user's move to a card sets the dataset's record, followDataset puts the card back when
 * the dataset refuses or lands elsewhere, and m_following keeps the view's own moves from going
 * back to the dataset.
 */
#include "platform/dbwidgets/zelkdbctrlgrid.h"

#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/datasetrows.h"
#include "platform/dbwidgets/earlierrows.h"
#include "platform/dbwidgets/editreports.h"
#include "platform/dbwidgets/listends.h"

#include <QAbstractListModel>
#include <QEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

// The dataset's rows as list items; rows beyond those fetched are announced as the view asks.
class ZelkCardModel : public DatasetRowsModel<QAbstractListModel>
{
public:
    using DatasetRowsModel::DatasetRowsModel;

    // Resetting around the swap makes views drop every old index before the new dataset's rows are
    // counted.
    void setDataset(ZelkDataset *dataset, ZelkDbCtrlGrid::CardText text)
    {
        beginResetModel();
        m_dataset = dataset;
        m_text = std::move(text);
        holdRows(dataset);
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        if (parent.isValid() || !m_dataset || !m_dataset->isOpen())
            return 0;
        // Only fetched rows count; canFetchMore and fetchMore let the view read further as it
        // scrolls.
        return m_dataset->fetchedCount();
    }
    bool canFetchMore(const QModelIndex &parent) const override
    {
        return !parent.isValid() && m_dataset && m_dataset->canFetchMore();
    }
    void fetchMore(const QModelIndex &parent) override
    {
        if (!parent.isValid() && m_dataset)
            m_dataset->fetchMore(); // the dataset announces the new rows itself
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!m_dataset || role != Qt::DisplayRole || index.row() >= rowCount())
            return {};
        return m_text ? m_text(*m_dataset, index.row()) : QString();
    }

    QPointer<ZelkDataset> m_dataset;
    ZelkDbCtrlGrid::CardText m_text;
};

class ZelkDbCtrlGrid::CardDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int Padding = 4; // around the text, inside the card's border
    QColor selected = QColor(255, 255, 200), other = Qt::white;
    QColor selectedText = Qt::black, otherText = Qt::black;
    bool bold = false;
    QSize size{220, 110};

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const bool current = option.state & QStyle::State_Selected;
        // The 2-pixel inset leaves a gap between cards: a 220 by 110 cell draws a 216 by 106 card.
        const QRect card = option.rect.adjusted(2, 2, -2, -2);
        painter->save();
        painter->setPen(QPen(option.palette.color(QPalette::Mid)));
        painter->setBrush(current ? selected : other);
        painter->drawRect(card);
        painter->setPen(current ? selectedText : otherText);
        const QStringList lines = index.data().toString().split(u'\n');
        // Text starts Padding below the card's top and 6 pixels in from each side, moving down one
        // font height per line.
        QRect line = card.adjusted(6, Padding, -6, 0);
        QFont font = option.font;
        font.setBold(bold);
        painter->setFont(font);
        const QFontMetrics metrics(font);
        for (const QString &text : lines) {
            // A line too wide is cut off with an ellipsis rather than wrapped, so a card keeps its
            // line count.
            painter->drawText(line, Qt::AlignLeft | Qt::AlignTop,
                              metrics.elidedText(text, Qt::ElideRight, line.width()));
            line.translate(0, metrics.height());
        }
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // Every card has the same size, matching setUniformItemSizes and the grid size set with
        // it.
        return size;
    }
};

ZelkDbCtrlGrid::ZelkDbCtrlGrid(QWidget *parent)
    : QListView(parent)
    , m_model(new ZelkCardModel(this))
    , m_delegate(new CardDelegate(this))
{
    setItemDelegate(m_delegate);
    setModel(m_model);
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    // Cards fill rows from left to right and refill them as the width changes (Adjust).
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    // Laid out in one pass, so a card far down is placed (and scrolled to) at once; with cards of
    // one size that costs little even for every row read.
    setLayoutMode(QListView::SinglePass);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setCardSize(QSize(220, 110));
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                // Skips moves made by followDataset, moves while the rows helper reports changing,
                // and moves to the record already current.
                if (m_following || !m_dataset || !current.isValid() ||
                    current.row() == m_dataset->recNo() ||
                    (m_model->rows() && m_model->rows()->changing()))
                    return;
                // A move the dataset refuses (an edit that can't be posted) leaves the card
                // of the record that is still current selected.
                const bool moved = m_dataset->setRecNo(current.row());
                if (!moved && m_dataset->isEditing() && !m_dataset->failedAsBefore())
                    reportFailedPost(*m_dataset);
                // Queued so the view finishes its own change first: a refused move from card 3 to
                // card 7 then puts card 3 back.
                if (!moved || m_dataset->recNo() != current.row())
                    QMetaObject::invokeMethod(
                        this, [this] { followDataset(m_dataset ? m_dataset->recNo() : -1); },
                        Qt::QueuedConnection);
            });
}

ZelkDbCtrlGrid::~ZelkDbCtrlGrid() = default;

void ZelkDbCtrlGrid::bind(ZelkDataset *dataset, CardText text)
{
    m_dataset = dataset;
    m_model->setDataset(dataset, std::move(text));
    if (dataset) {
        m_model->rows()->setFollow([this](int row) { followDataset(row); });
        readEarlierRowsAtTheTop(this, dataset, m_model->rows());
        m_model->rows()->follow();
    }
}

ZelkDataset *ZelkDbCtrlGrid::dataset() const
{
    return m_dataset;
}

void ZelkDbCtrlGrid::followDataset(int row)
{
    // Restoring the saved flag keeps it set until an outer follow ends when followDataset is
    // nested.
    const bool following = m_following;
    m_following = true;
    if (row >= 0 && row < m_model->rowCount()) {
        const QModelIndex index = m_model->index(row);
        setCurrentIndex(index);
        scrollTo(index);
    } else {
        // A row not fetched, or -1, leaves no card current.
        setCurrentIndex({});
    }
    m_following = following;
}

bool ZelkDbCtrlGrid::isCurrent(int row) const
{
    // Current only when the card is also selected, as the delegate draws it.
    return row >= 0 && currentIndex().row() == row &&
           selectionModel()->isSelected(currentIndex());
}

void ZelkDbCtrlGrid::setColours(const QColor &selected, const QColor &other)
{
    m_delegate->selected = selected;
    m_delegate->other = other;
    viewport()->update();
}

void ZelkDbCtrlGrid::setTextColours(const QColor &selected, const QColor &other)
{
    m_delegate->selectedText = selected;
    m_delegate->otherText = other;
    viewport()->update();
}

void ZelkDbCtrlGrid::setBoldText(bool bold)
{
    m_delegate->bold = bold;
    viewport()->update();
}

void ZelkDbCtrlGrid::setCardSize(const QSize &size)
{
    // A fixed size ends one-column mode, so resizes and font changes stop refitting the cards.
    m_oneColumnLines = 0;
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_delegate->size = size;
    setGridSize(size);
}

void ZelkDbCtrlGrid::setOneColumn(int lines)
{
    // At least one line, so a zero or negative count still gives a card height.
    m_oneColumnLines = std::max(lines, 1);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fitOneColumn();
}

void ZelkDbCtrlGrid::fitOneColumn()
{
    if (m_oneColumnLines <= 0)
        return;
    QFont bold = font();
    bold.setBold(true);
    // The taller of the normal and bold fonts, so the height holds with setBoldText on or off.
    const int lineHeight = std::max(fontMetrics().height(), QFontMetrics(bold).height());
    // Three lines of 16 pixels give 3*16 + 2*4 + 6 = 62 pixels high, as wide as the viewport but
    // at least 40.
    const QSize size(std::max(viewport()->width(), 40),
                     m_oneColumnLines * lineHeight + 2 * CardDelegate::Padding + 6);
    // An unchanged size is not set again, avoiding a relayout on every resize.
    if (size == m_delegate->size && gridSize() == size)
        return;
    m_delegate->size = size;
    setGridSize(size);
}

void ZelkDbCtrlGrid::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    fitOneColumn();
}

void ZelkDbCtrlGrid::changeEvent(QEvent *event)
{
    QListView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitOneColumn();
}

// Home and End go to the first and last record, not to the first and last card read so far.
void ZelkDbCtrlGrid::keyPressEvent(QKeyEvent *event)
{
    // Here plain Home and End go to the dataset's ends too; other keys move as a list view does.
    if (goToListEnd(m_dataset, *event, true))
        return;
    QListView::keyPressEvent(event);
}

// The view draws every card within the bounding rectangle of what needs redrawing; a move
// from one record to another far away needs only its two cards.
void ZelkDbCtrlGrid::paintEvent(QPaintEvent *event)
{
    const QRegion region = event->region();
    // One rectangle paints as usual; each of several is painted as its own event.
    if (region.rectCount() <= 1) {
        QListView::paintEvent(event);
        return;
    }
    for (const QRect &rect : region) {
        QPaintEvent part(rect);
        QListView::paintEvent(&part);
    }
}

QString ZelkDbCtrlGrid::cardText(int row) const
{
    // The page function's text for that row, empty for a row not fetched.
    return m_model->data(m_model->index(row), Qt::DisplayRole).toString();
}

int ZelkDbCtrlGrid::cardsLoaded() const
{
    return m_model->rowCount();
}
