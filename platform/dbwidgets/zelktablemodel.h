#pragma once

#include "platform/dbwidgets/datasetrows.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QPointer>
#include <QStringList>

class QTableView;
class QWidget;
class ZelkDataset;

// A grid's view of a dataset: one row per record, values through the fields' display formats,
// editable where the dataset is. Columns are all fields or the ones named.
class ZelkTableModel : public DatasetRowsModel<QAbstractTableModel>
{
    Q_OBJECT
public:
    explicit ZelkTableModel(QObject *parent = nullptr);

    void setDataset(ZelkDataset *dataset);
    ZelkDataset *dataset() const { return m_dataset; }
    // Field names and their captions; empty shows every field under its own name. An
    // alignment given for a column applies to its values and its caption; a column without
    // one (or with 0) aligns numbers right and texts left, under a centred caption.
    void setColumns(const QStringList &fieldNames, const QStringList &captions = {},
                    const QList<Qt::Alignment> &alignments = {});
    // The alignment given for a column; 0 when none was.
    Qt::Alignment alignment(int column) const { return m_alignments.value(column); }
    // A caption in a colour and weight of its own (a red, bold "Direct"), kept for this model.
    void setCaptionStyle(int column, const QColor &color, bool bold);

    // Rows read so far; the view asks for more as it scrolls.
    int rowCount(const QModelIndex &parent = {}) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The dataset column shown in a model column, -1 when the field is missing.
    int fieldIndex(int column) const;

private:
    QPointer<ZelkDataset> m_dataset;
    QStringList m_names;
    QStringList m_captions;
    QList<Qt::Alignment> m_alignments;
    QHash<int, std::pair<QColor, bool>> m_captionStyles;
};

// A read-only list grid: whole rows selected, one at a time.
QTableView *makeListGrid(QWidget *parent, const QString &objectName);

// Writes what is being typed in the grid's open cell into its row and closes the cell, so that
// what follows (a post, a look-up on the row) sees it; nothing when no cell is open.
void writeOpenCell(QTableView *view);

// Shows a dataset in a grid and keeps the grid's current row and the dataset's current record
// together in both directions.
ZelkTableModel *bindGrid(QTableView *view, ZelkDataset *dataset, const QStringList &fieldNames = {},
                         const QStringList &captions = {},
                         const QList<Qt::Alignment> &alignments = {});
