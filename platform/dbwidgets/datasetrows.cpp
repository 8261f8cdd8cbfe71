/*
 * Relays a dataset's row signals to a view model's begin and end calls, marks the span of a reset,
 * insert or remove as changing, and afterwards tells the view the dataset's current row so it
 * follows.
 */
#include "platform/dbwidgets/datasetrows.h"

#include "platform/db/zelkdataset.h"

DatasetRows::DatasetRows(ZelkDataset *dataset, Model model, QObject *parent)
    : QObject(parent)
    , m_dataset(dataset)
    , m_model(std::move(model))
{
    connect(dataset, &ZelkDataset::aboutToReset, this, [this] {
        begin();
        m_model.beginReset();
    });
    connect(dataset, &ZelkDataset::reset, this, [this] {
        m_model.endReset();
        // end() clears the flag before follow(), so the view's move to the dataset's row is not
        // seen as part of its own shifting.
        end();
    });
    connect(dataset, &ZelkDataset::rowsAboutToBeInserted, this, [this](int row) {
        begin();
        m_model.beginInsert(row, row);
    });
    connect(dataset, &ZelkDataset::rowsInserted, this, [this] {
        m_model.endInsert();
        end();
    });
    // Rows read further down change no row number: the view's current row stays as it is.
    connect(dataset, &ZelkDataset::rowsAboutToBeFetched, this,
            [this](int first, int last) { m_model.beginInsert(first, last); });
    connect(dataset, &ZelkDataset::rowsFetched, this, [this] { m_model.endInsert(); });
    connect(dataset, &ZelkDataset::rowsAboutToBeRemoved, this, [this](int row) {
        begin();
        m_model.beginRemove(row);
    });
    connect(dataset, &ZelkDataset::rowsRemoved, this, [this] {
        m_model.endRemove();
        end();
    });
    connect(dataset, &ZelkDataset::rowChanged, this, [this](int row) { m_model.changed(row); });
    connect(dataset, &ZelkDataset::currentChanged, this, [this] { follow(); });
}

void DatasetRows::end()
{
    m_changing = false;
    follow();
}

void DatasetRows::follow()
{
    // Nothing follows without a follow function, or once the dataset has been destroyed, since
    // m_dataset is a QPointer.
    if (m_follow && m_dataset)
        m_follow(m_dataset->recNo());
}
