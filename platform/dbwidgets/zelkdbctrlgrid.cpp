#include "platform/dbwidgets/zelkdbctrlgrid.h"

#include "platform/db/zelkdataset.h"

#include <QAbstractListModel>
#include <QPainter>
#include <QStyledItemDelegate>

// The dataset's rows as list items; rows beyond those fetched are announced as the view asks.
class ZelkCardModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    void setDataset(ZelkDataset *dataset, ZelkDbCtrlGrid::CardText text)
    {
        beginResetModel();
        m_dataset = dataset;
        m_text = std::move(text);
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        if (parent.isValid() || !m_dataset || !m_dataset->isOpen())
            return 0;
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
    void beginReset() { beginResetModel(); }
    void endReset() { endResetModel(); }
    void beginInsert(int first, int last) { beginInsertRows({}, first, last); }
    void endInsert() { endInsertRows(); }
    void beginRemove(int row) { beginRemoveRows({}, row, row); }
    void endRemove() { endRemoveRows(); }
    void changed(int row) { emit dataChanged(index(row), index(row)); }

    QPointer<ZelkDataset> m_dataset;
    ZelkDbCtrlGrid::CardText m_text;
};

namespace {

class CardDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QColor selected = QColor(255, 255, 200), other = Qt::white;
    QColor selectedText = Qt::black, otherText = Qt::black;
    QSize size{220, 110};

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const bool current = option.state & QStyle::State_Selected;
        const QRect card = option.rect.adjusted(2, 2, -2, -2);
        painter->save();
        painter->setPen(QPen(option.palette.color(QPalette::Mid)));
        painter->setBrush(current ? selected : other);
        painter->drawRect(card);
        painter->setPen(current ? selectedText : otherText);
        const QStringList lines = index.data().toString().split(u'\n');
        QRect line = card.adjusted(6, 4, -6, 0);
        const int height = option.fontMetrics.height();
        for (int i = 0; i < lines.size(); ++i) {
            QFont font = option.font;
            font.setBold(i == 0); // number and description
            painter->setFont(font);
            const QString shown =
                QFontMetrics(font).elidedText(lines.at(i), Qt::ElideRight, line.width());
            painter->drawText(line, Qt::AlignLeft | Qt::AlignTop, shown);
            line.translate(0, height);
        }
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return size;
    }
};

} // namespace

ZelkDbCtrlGrid::ZelkDbCtrlGrid(QWidget *parent)
    : QListView(parent)
    , m_model(new ZelkCardModel(this))
{
    setItemDelegate(new CardDelegate(this));
    setModel(m_model);
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setLayoutMode(QListView::Batched);
    setBatchSize(200);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setCardSize(QSize(220, 110));
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (!m_following && m_dataset && current.isValid() &&
                    current.row() != m_dataset->recNo())
                    m_dataset->setRecNo(current.row());
            });
}

ZelkDbCtrlGrid::~ZelkDbCtrlGrid() = default;

void ZelkDbCtrlGrid::bind(ZelkDataset *dataset, CardText text)
{
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_dataset = dataset;
    m_model->setDataset(dataset, std::move(text));
    if (dataset) {
        m_connections
            << connect(dataset, &ZelkDataset::reset, this,
                       [this] {
                           m_model->endReset();
                           followDataset(m_dataset->recNo());
                       })
            << connect(dataset, &ZelkDataset::rowsAboutToBeFetched, this,
                       [this](int first, int last) { m_model->beginInsert(first, last); })
            << connect(dataset, &ZelkDataset::rowsFetched, this, [this] { m_model->endInsert(); })
            << connect(dataset, &ZelkDataset::rowsAboutToBeInserted, this,
                       [this](int row) { m_model->beginInsert(row, row); })
            << connect(dataset, &ZelkDataset::rowsInserted, this, [this] { m_model->endInsert(); })
            << connect(dataset, &ZelkDataset::rowsAboutToBeRemoved, this,
                       [this](int row) { m_model->beginRemove(row); })
            << connect(dataset, &ZelkDataset::rowsRemoved, this, [this] { m_model->endRemove(); })
            << connect(dataset, &ZelkDataset::aboutToReset, this, [this] { m_model->beginReset(); })
            << connect(dataset, &ZelkDataset::rowChanged, this,
                       [this](int row) { m_model->changed(row); })
            << connect(dataset, &ZelkDataset::currentChanged, this, &ZelkDbCtrlGrid::followDataset);
        followDataset(dataset->recNo());
    }
}

void ZelkDbCtrlGrid::followDataset(int row)
{
    m_following = true;
    if (row >= 0 && row < m_model->rowCount()) {
        const QModelIndex index = m_model->index(row);
        setCurrentIndex(index);
        scrollTo(index);
    }
    m_following = false;
}

void ZelkDbCtrlGrid::setColours(const QColor &selected, const QColor &other)
{
    auto *d = static_cast<CardDelegate *>(itemDelegate());
    d->selected = selected;
    d->other = other;
    viewport()->update();
}

void ZelkDbCtrlGrid::setTextColours(const QColor &selected, const QColor &other)
{
    auto *d = static_cast<CardDelegate *>(itemDelegate());
    d->selectedText = selected;
    d->otherText = other;
    viewport()->update();
}

void ZelkDbCtrlGrid::setCardSize(const QSize &size)
{
    static_cast<CardDelegate *>(itemDelegate())->size = size;
    setGridSize(size);
}

QString ZelkDbCtrlGrid::cardText(int row) const
{
    return m_model->data(m_model->index(row), Qt::DisplayRole).toString();
}

int ZelkDbCtrlGrid::cardsLoaded() const
{
    return m_model->rowCount();
}
