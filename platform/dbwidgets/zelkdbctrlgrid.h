#pragma once

#include <QColor>
#include <QListView>
#include <QPointer>

#include <functional>

class ZelkDataset;
class ZelkCardModel;

// Cards of a dataset side by side and below each other, one per record, the current one in the
// selected colour; clicking a card or moving with the keys makes its record current. Only the
// cards in sight are drawn, and rows are read from the dataset as they scroll into sight, so a
// list of a hundred thousand articles opens as fast as one of ten.
class ZelkDbCtrlGrid : public QListView
{
    Q_OBJECT
public:
    using CardText = std::function<QString(const ZelkDataset &dataset, int row)>;

    explicit ZelkDbCtrlGrid(QWidget *parent = nullptr);
    ~ZelkDbCtrlGrid() override;

    void bind(ZelkDataset *dataset, CardText text);
    ZelkDataset *dataset() const { return m_dataset; }
    void setColours(const QColor &selected, const QColor &other);
    void setTextColours(const QColor &selected, const QColor &other);
    // Card size in pixels; the grid shows as many columns as fit its width.
    void setCardSize(const QSize &size);
    QString cardText(int row) const;
    int cardsLoaded() const;

private:
    void followDataset(int row);

    QPointer<ZelkDataset> m_dataset;
    ZelkCardModel *m_model;
    QList<QMetaObject::Connection> m_connections;
    bool m_following = false;
};
