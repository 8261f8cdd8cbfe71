/*
 * Presents a dataset's fetched rows as a table whose columns are either all fields in order or a
 * named list, with captions, alignments and header styles; cells are edited as text through the
 * fields' own checks. bindGrid ties a QTableView to a dataset. It reuses one model per view and
 * replaces a per-binding QObject that is the context of every connection, so binding again drops
 * the old ones. It also keeps the view's current row and the dataset's record in step both ways.
 * makeListGrid and writeOpenCell are helpers for pick lists and for flushing an open cell editor.
 */
#include "platform/dbwidgets/zelktablemodel.h"

#include "platform/dbwidgets/datasetrows.h"
#include "platform/dbwidgets/earlierrows.h"
#include "platform/dbwidgets/editreports.h"
#include "platform/dbwidgets/gridediting.h"
#include "platform/dbwidgets/gridbound.h"
#include "platform/dbwidgets/zelkceldelegate.h"

#include "platform/db/zelkdataset.h"
#include "platform/db/zelkfield.h"

#include <QFont>
#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>
#include <memory>

ZelkTableModel::ZelkTableModel(QObject *parent)
    : DatasetRowsModel(parent)
{}

void ZelkTableModel::setDataset(ZelkDataset *dataset)
{
    // holdRows runs inside the reset, so attached views see the new dataset only at endResetModel.
    beginResetModel();
    m_dataset = dataset;
    holdRows(dataset);
    endResetModel();
}

void ZelkTableModel::setColumns(const QStringList &fieldNames, const QStringList &captions,
                                const QList<Qt::Alignment> &alignments)
{
    beginResetModel();
    m_names = fieldNames;
    m_captions = captions;
    m_alignments = alignments;
    endResetModel();
}

// Maps a view column to a dataset field index, or -1 with no dataset, a column past the fields or
// a named field that is missing. For example, names {"naam","x"} with no field x give column 1 →
// -1, which data, setData and flags treat as an empty, read-only cell.
int ZelkTableModel::fieldIndex(int column) const
{
    if (!m_dataset)
        return -1;
    if (m_names.isEmpty())
        return column < m_dataset->fieldCount() ? column : -1;
    const ZelkField *f = m_dataset->findField(m_names.value(column));
    return f ? f->index() : -1;
}

bool ZelkTableModel::canFetchMore(const QModelIndex &parent) const
{
    // Only the root has children, so only a top-level fetch is passed on to the dataset's batched
    // reading.
    return !parent.isValid() && m_dataset && m_dataset->canFetchMore();
}

void ZelkTableModel::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid() && m_dataset)
        m_dataset->fetchMore();
}

int ZelkTableModel::rowCount(const QModelIndex &parent) const
{
    // Counts only the rows fetched so far, so the view grows as fetchMore reads further batches.
    return parent.isValid() || !m_dataset ? 0 : m_dataset->fetchedCount();
}

int ZelkTableModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_dataset)
        return 0;
    return m_names.isEmpty() ? m_dataset->fieldCount() : int(m_names.size());
}

QVariant ZelkTableModel::data(const QModelIndex &index, int role) const
{
    const int column = fieldIndex(index.column());
    if (!index.isValid() || column < 0)
        return {};
    // DisplayRole goes through the dataset's display format for that field; EditRole gets the raw
    // value, or text for numbers.
    const QVariant v = m_dataset->valueAt(index.row(), column);
    switch (role) {
    case Qt::DisplayRole:
        return m_dataset->displayTextOf(column, v);
    case Qt::EditRole:
        // Numbers are edited as text and read back the Dutch way: a spin box would take the
        // decimal comma for a thousands separator (18,50 became 1850) and cap the value.
        return m_dataset->field(column)->isNumeric() ? QVariant(ZelkField::textOf(v)) : v;
    case Qt::TextAlignmentRole:
        // An alignment set for the column wins, with vertical centring added; without one, numbers
        // are right-aligned and other fields get the view's default.
        if (const Qt::Alignment own = m_alignments.value(index.column()); own != Qt::Alignment())
            return QVariant::fromValue(own | Qt::AlignVCenter);
        return m_dataset->field(column)->isNumeric() ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                     : QVariant();
    default:
        return {};
    }
}

bool ZelkTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int column = fieldIndex(index.column());
    // Only EditRole is written. The dataset first moves to the cell's row, and if that move is
    // refused, the edit is refused too.
    if (role != Qt::EditRole || column < 0 || m_dataset->isReadOnly())
        return false;
    if (!m_dataset->setRecNo(index.row()))
        return false;
    ZelkField *f = m_dataset->field(column);
    // Non-text values go straight to setValue. Text is first checked by the field's refusal, whose
    // reason is reported, and then parsed by setAsString.
    if (value.typeId() != QMetaType::QString)
        return f->setValue(value);
    const QString waarom = f->refusal(value.toString());
    if (!waarom.isEmpty()) {
        reportEdit(EditReport::RefusedValue, waarom);
        return false;
    }
    return f->setAsString(value.toString());
}

Qt::ItemFlags ZelkTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // A cell is editable only on a writable dataset and in a column that maps to a field.
    if (m_dataset && !m_dataset->isReadOnly() && fieldIndex(index.column()) >= 0)
        f |= Qt::ItemIsEditable;
    return f;
}

void ZelkTableModel::setCaptionStyle(int column, const QColor &color, bool bold)
{
    // Styles are keyed by view column, not by field; the header signal repaints just that section.
    m_captionStyles.insert(column, {color, bold});
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QVariant ZelkTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole) {
        if (const Qt::Alignment own = m_alignments.value(section); own != Qt::Alignment())
            return QVariant::fromValue(own | Qt::AlignVCenter);
    }
    // Colour and bold apply only to sections given a style; every other role and section falls
    // through to the caption logic below.
    if (orientation == Qt::Horizontal && m_captionStyles.contains(section)) {
        const auto &[color, bold] = m_captionStyles.value(section);
        if (role == Qt::ForegroundRole)
            return color;
        if (role == Qt::FontRole) {
            QFont font;
            font.setBold(bold);
            return font;
        }
    }
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !m_dataset)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Caption order: a non-empty caption, then the listed field name, then the dataset field's own
    // name when columns are the fields in order.
    if (section < m_captions.size() && !m_captions.at(section).isEmpty())
        return m_captions.at(section);
    if (!m_names.isEmpty())
        return m_names.value(section);
    const ZelkField *f = m_dataset->field(section);
    return f ? f->name() : QVariant();
}

namespace {

// Without a stored layout a text column is as wide as its field holds characters (up to forty),
// as a data grid has always done; other columns keep the view's width.
void zetStandaardBreedtes(QTableView *view, ZelkTableModel *model)
{
    const ZelkDataset *dataset = model->dataset();
    if (!dataset)
        return;
    const int teken = view->fontMetrics().averageCharWidth();
    for (int kolom = 0; kolom < model->columnCount(); ++kolom) {
        const int veld = model->fieldIndex(kolom);
        if (veld < 0)
            continue;
        const ZelkField *field = dataset->field(veld);
        if (!field || field->type().id() != QMetaType::QString || field->length() <= 0)
            continue;
        // For example, with an average character width of 7 and a field of length 60: 7*40 + 14 =
        // 294 pixels, widened if the caption plus 14 pixels of margin needs more.
        const int tekst = teken * std::min(field->length(), 40) + 2 * teken;
        const int kop = view->fontMetrics().horizontalAdvance(
                            model->headerData(kolom, Qt::Horizontal).toString()) +
                        2 * teken;
        view->setColumnWidth(kolom, std::max(tekst, kop));
    }
}

} // namespace

QTableView *makeListGrid(QWidget *parent, const QString &objectName)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(objectName);
    // Whole-row single selection with no edit triggers: a list to pick a row from, not to type in.
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

void writeOpenCell(QTableView *view)
{
    const QModelIndex cel = view->currentIndex();
    // indexWidget returns the editor open on the current cell, if there is one; commitData writes
    // it through the delegate's setModelData before closeEditor removes it.
    QWidget *editor = cel.isValid() ? view->indexWidget(cel) : nullptr;
    if (!editor)
        return;
    QAbstractItemDelegate *delegate = view->itemDelegateForIndex(cel);
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

ZelkTableModel *bindGrid(QTableView *view, ZelkDataset *dataset, const QStringList &fieldNames,
                         const QStringList &captions, const QList<Qt::Alignment> &alignments)
{
    announceGridBinding(view);
    // One model per grid: bound again, the grid keeps its model and drops what tied it to the
    // dataset it showed before.
    static const QString modelName = QStringLiteral("zelkGridModel");
    static const QString bindingName = QStringLiteral("zelkGridBinding");
    // Found by object name among the view's direct children, so a second bindGrid on the same view
    // reuses the model.
    auto *model = view->findChild<ZelkTableModel *>(modelName, Qt::FindDirectChildrenOnly);
    if (!model) {
        model = new ZelkTableModel(view);
        model->setObjectName(modelName);
    }
    // Deleting the previous binding object disconnects every connection made below with it as
    // context, so signals from the former dataset no longer reach this grid.
    delete model->findChild<QObject *>(bindingName, Qt::FindDirectChildrenOnly);
    auto *binding = new QObject(model);
    binding->setObjectName(bindingName);
    model->setColumns(fieldNames, captions, alignments);
    model->setDataset(dataset);
    // A refusal names a field as the grid shows it.
    for (int k = 0; k < fieldNames.size() && k < captions.size(); ++k)
        if (!captions.at(k).isEmpty())
            dataset->setDisplayLabel(fieldNames.at(k), captions.at(k));
    // setModel does not delete the selection model made for the previous model, so that old one is
    // scheduled for deletion here.
    if (view->model() != model) {
        QItemSelectionModel *previous = view->selectionModel();
        view->setModel(model);
        if (previous && previous != view->selectionModel())
            previous->deleteLater();
    }
    // Any delegate that already is a ZelkCelDelegate, subclasses included, is kept.
    if (!qobject_cast<ZelkCelDelegate *>(view->itemDelegate()))
        view->setItemDelegate(new ZelkCelDelegate(view));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    zetStandaardBreedtes(view, model);
    DatasetRows *rows = model->rows();
    // Moves the view's current cell to the dataset's row and keeps the column (0 if none was
    // current); a negative row or the row already current does nothing.
    rows->setFollow([view, model](int row) {
        const QModelIndex current = view->currentIndex();
        if (row >= 0 && current.row() != row)
            view->setCurrentIndex(model->index(row, std::max(current.column(), 0)));
    });
    // A cell still being edited is written before its row posts or a new row comes: committed
    // later, it would land in (and post) whatever row is current by then.
    QObject::connect(dataset, &ZelkDataset::updateRecord, binding, [view] { writeOpenCell(view); });
    // New columns (a stored layout applied later) reset the model; the view then forgets its row.
    QObject::connect(model, &QAbstractItemModel::modelReset, binding, [rows] {
        if (!rows->changing())
            rows->follow();
    });
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, binding,
                     [dataset, rows](const QModelIndex &current) {
                         // Ignored while the rows report a change in progress, for an invalid
                         // index, and when the dataset is already on that row, so a move that
                         // started in the dataset does not loop back into setRecNo.
                         if (rows->changing() || !current.isValid() ||
                             current.row() == dataset->recNo())
                             return;
                         if (dataset->setRecNo(current.row()))
                             return;
                         // The row being left could not be stored: said once, and the grid stays
                         // on it with what was typed.
                         if (dataset->isEditing() && !dataset->failedAsBefore())
                             reportFailedPost(*dataset);
                         // Queued so that it runs after the selection model has finished this
                         // change, then puts the view back on the dataset's row.
                         QMetaObject::invokeMethod(
                             rows, [rows] { rows->follow(); }, Qt::QueuedConnection);
                     });
    readEarlierRowsAtTheTop(view, dataset, binding);
    // Puts the view on the dataset's current row now, then hands the dataset to the grid's editing
    // helper and announces the finished binding.
    rows->follow();
    GridEditing::of(view)->setDataset(dataset);
    announceGridBound(view);
    return model;
}
