#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <functional>

class ZelkDataset;

// A view's hold on a dataset's rows, the same for grids and card lists: its model hears of rows
// as they are read, added, removed and changed, and the view follows the dataset's current row.
// While rows come and go the view shifts its own current row by itself; that is no user's move,
// and changing() says so meanwhile. The hold ends with this object.
class DatasetRows : public QObject
{
    Q_OBJECT
public:
    // What the model does as rows come and go.
    struct Model
    {
        std::function<void()> beginReset, endReset;
        std::function<void(int first, int last)> beginInsert;
        std::function<void()> endInsert;
        std::function<void(int row)> beginRemove;
        std::function<void()> endRemove;
        std::function<void(int row)> changed;
    };

    DatasetRows(ZelkDataset *dataset, Model model, QObject *parent);

    // How the view goes to a row (-1: none); called whenever the dataset's current row may have
    // moved.
    void setFollow(std::function<void(int row)> follow) { m_follow = std::move(follow); }
    void follow();
    bool changing() const { return m_changing; }

private:
    void begin() { m_changing = true; }
    void end();

    QPointer<ZelkDataset> m_dataset;
    Model m_model;
    std::function<void(int row)> m_follow;
    bool m_changing = false;
};

// A model of a dataset's rows (a table or a list) that holds them through DatasetRows.
template<class Base>
class DatasetRowsModel : public Base
{
public:
    using Base::Base;
    // The model's hold on its dataset's rows; null without a dataset.
    DatasetRows *rows() const { return m_rows; }

protected:
    // Drops the hold on the rows of the dataset shown before and takes one on these (none when
    // null); between a reset's begin and end.
    void holdRows(ZelkDataset *dataset)
    {
        delete m_rows;
        m_rows = nullptr;
        if (!dataset)
            return;
        m_rows = new DatasetRows(
            dataset,
            {[this] { this->beginResetModel(); }, [this] { this->endResetModel(); },
             [this](int first, int last) { this->beginInsertRows({}, first, last); },
             [this] { this->endInsertRows(); },
             [this](int row) { this->beginRemoveRows({}, row, row); },
             [this] { this->endRemoveRows(); },
             [this](int row) {
                 const QAbstractItemModel &model = *this;
                 emit this->dataChanged(model.index(row, 0),
                                        model.index(row, std::max(model.columnCount() - 1, 0)));
             }},
            this);
    }

private:
    DatasetRows *m_rows = nullptr;
};
