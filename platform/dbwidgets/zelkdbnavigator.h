#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class QToolButton;
class ZelkDataset;

// The row of buttons that moves through a dataset and edits it: first, prior, next, last,
// insert, delete, edit, post, cancel and refresh, each enabled when it applies. Post drops a new
// row nobody has typed in instead of writing it; what a page's new-record hook filled in is no
// typing.
class ZelkDbNavigator : public QWidget
{
    Q_OBJECT
public:
    enum Button {
        First,
        Prior,
        Next,
        Last,
        Insert,
        Delete,
        Edit,
        Post,
        Cancel,
        Refresh,
        ButtonCount
    };

    explicit ZelkDbNavigator(QWidget *parent = nullptr);
    void bind(ZelkDataset *dataset);
    void setButtonVisible(Button button, bool visible);
    QToolButton *button(Button button) const { return m_buttons[button]; }
    // The control a new record is typed in (the grid beside the navigator): Insert gives it the
    // focus, so that what is typed next lands in the new record.
    void setEditControl(QWidget *control) { m_editControl = control; }

    // Asked before a record is deleted; false keeps it. Without one the record goes at once.
    std::function<bool()> confirmDelete;

signals:
    // The dataset refused an action; the text says why.
    void failed(const QString &reason);

private:
    void refresh();
    void act(Button button);

    QPointer<ZelkDataset> m_dataset;
    QPointer<QWidget> m_editControl;
    std::array<QToolButton *, ButtonCount> m_buttons{};
    QList<QMetaObject::Connection> m_connections;
};
