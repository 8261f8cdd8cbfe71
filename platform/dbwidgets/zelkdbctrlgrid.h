#pragma once

#include <QColor>
#include <QListView>
#include <QPointer>

#include <functional>

class ZelkDataset;
class ZelkCardModel;

// Cards of a dataset, one per record, the current one in the selected colours; clicking a card
// or moving with the keys makes its record current, and the current card is kept in sight. The
// cards stand side by side and below each other, or (setOneColumn) one below the other as wide
// as the list. Only the cards in sight are drawn, rows are read from the dataset as they scroll
// into sight, and a move to another record redraws the two cards concerned, so a list of a
// hundred thousand records costs what a list of ten does.
class ZelkDbCtrlGrid : public QListView
{
    Q_OBJECT
public:
    using CardText = std::function<QString(const ZelkDataset &dataset, int row)>;

    explicit ZelkDbCtrlGrid(QWidget *parent = nullptr);
    ~ZelkDbCtrlGrid() override;

    // Lines of a card's text are separated by "\n".
    void bind(ZelkDataset *dataset, CardText text);
    ZelkDataset *dataset() const;
    void setColours(const QColor &selected, const QColor &other);
    void setTextColours(const QColor &selected, const QColor &other);
    // The cards' text in bold.
    void setBoldText(bool bold);
    // Card size in pixels; the grid shows as many columns as fit its width.
    void setCardSize(const QSize &size);
    // One card per line, as wide as the list and high enough for `lines` lines of text.
    void setOneColumn(int lines);
    QString cardText(int row) const;
    // Cards the list knows of: the rows read so far.
    int cardsLoaded() const;
    bool isCurrent(int row) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    class CardDelegate;
    void followDataset(int row);
    void fitOneColumn();

    QPointer<ZelkDataset> m_dataset;
    ZelkCardModel *m_model;
    CardDelegate *m_delegate;
    bool m_following = false; // the grid puts its current card on the dataset's row
    int m_oneColumnLines = 0; // 0: cards side by side
};
