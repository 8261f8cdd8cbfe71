#pragma once

#include <QObject>
#include <QPointer>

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
