#pragma once

#include <QColor>
#include <QPointer>
#include <QScrollArea>

#include <functional>

class QLabel;
class QVBoxLayout;
class ZelkDataset;

// A vertical list of panels, one per record, the current one in the highlight colour; clicking
// a panel makes its record current. The text of a panel comes from the page.
class ZelkCardList : public QScrollArea
{
    Q_OBJECT
public:
    using CardText = std::function<QString(const ZelkDataset &dataset, int row)>;

    explicit ZelkCardList(QWidget *parent = nullptr);
    void bind(ZelkDataset *dataset, CardText text);
    void setColours(const QColor &current, const QColor &other);
    // Text colours of the current card and of the others; unset, cards keep the palette's.
    void setTextColours(const QColor &current, const QColor &other);
    int cardCount() const { return int(m_cards.size()); }
    QLabel *card(int row) const { return m_cards.value(row); }
    bool isCurrent(int row) const;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void rebuild();
    void colour();

    QPointer<ZelkDataset> m_dataset;
    CardText m_text;
    QWidget *m_inner;
    QVBoxLayout *m_layout;
    QList<QLabel *> m_cards;
    QColor m_current = QColor(255, 255, 200);
    QColor m_other = QColor(Qt::white);
    QColor m_currentText;
    QColor m_otherText;
    QList<QMetaObject::Connection> m_connections;
};
