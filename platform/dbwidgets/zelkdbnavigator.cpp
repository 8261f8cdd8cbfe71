#include "platform/dbwidgets/zelkdbnavigator.h"

#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/editreports.h"
#include "platform/dbwidgets/rowtakeback.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

ZelkDbNavigator::ZelkDbNavigator(QWidget *parent)
    : QWidget(parent)
{
    struct Def
    {
        const char *text;
        const char *tip;
    };
    static const Def defs[ButtonCount] = {
        {"|<", "Eerste"},   {"<", "Vorige"},          {">", "Volgende"}, {">|", "Laatste"},
        {"+", "Toevoegen"}, {"-", "Verwijderen"},     {"^", "Wijzigen"}, {"\u2713", "Opslaan"},
        {"x", "Annuleren"}, {"\u21bb", "Vernieuwen"},
    };
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (int b = 0; b < ButtonCount; ++b) {
        auto *button = new QToolButton(this);
        button->setText(QString::fromUtf8(defs[b].text));
        button->setToolTip(QString::fromUtf8(defs[b].tip));
        connect(button, &QToolButton::clicked, this, [this, b] { act(Button(b)); });
        layout->addWidget(button);
        m_buttons[b] = button;
    }
    layout->addStretch();
    refresh();
}

void ZelkDbNavigator::bind(ZelkDataset *dataset)
{
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_dataset = dataset;
    if (dataset) {
        m_connections << connect(dataset, &ZelkDataset::reset, this, &ZelkDbNavigator::refresh)
                      << connect(dataset, &ZelkDataset::currentChanged, this,
                                 &ZelkDbNavigator::refresh)
                      << connect(dataset, &ZelkDataset::stateChanged, this,
                                 &ZelkDbNavigator::refresh);
    }
    refresh();
}

void ZelkDbNavigator::setButtonVisible(Button button, bool visible)
{
    m_buttons[button]->setVisible(visible);
}

void ZelkDbNavigator::refresh()
{
    const bool open = m_dataset && m_dataset->isOpen();
    const bool editing = open && m_dataset->isEditing();
    const bool writable = open && !m_dataset->isReadOnly();
    const bool rows = open && !m_dataset->isEmpty();
    const bool atStart = !rows || (m_dataset->recNo() <= 0 && !m_dataset->canFetchEarlier());
    // Whether a row follows is known from the next batch; counting would read every row.
    if (rows && m_dataset->recNo() >= m_dataset->fetchedCount() - 1)
        m_dataset->fetchMore();
    const bool atEnd = !rows || m_dataset->recNo() >= m_dataset->fetchedCount() - 1;
    m_buttons[First]->setEnabled(!atStart);
    m_buttons[Prior]->setEnabled(!atStart);
    m_buttons[Next]->setEnabled(!atEnd);
    m_buttons[Last]->setEnabled(!atEnd);
    m_buttons[Insert]->setEnabled(writable);
    m_buttons[Delete]->setEnabled(writable && rows);
    m_buttons[Edit]->setEnabled(writable && rows && !editing);
    m_buttons[Post]->setEnabled(editing);
    m_buttons[Cancel]->setEnabled(editing);
    m_buttons[Refresh]->setEnabled(open);
}

void ZelkDbNavigator::act(Button button)
{
    if (!m_dataset)
        return;
    ZelkDataset &ds = *m_dataset;
    bool ok = true;
    switch (button) {
    case First:
        ds.first();
        break;
    case Prior:
        ds.prior();
        break;
    case Next:
        ds.next();
        break;
    case Last:
        ds.last();
        break;
    case Insert:
        // The focus goes first: what leaving the control that had it sets off (a search box
        // searching) happens before the new record is there.
        if (m_editControl)
            m_editControl->setFocus(Qt::OtherFocusReason);
        ok = ds.insert();
        break;
    case Delete:
        if (confirmDelete && !confirmDelete())
            return;
        ok = ds.deleteRecord();
        break;
    case Edit:
        ok = ds.edit();
        break;
    case Post:
        // A new row nobody typed in is no record to store: it goes, as when the grid is left.
        if (!ds.dropIfUntouched())
            ok = ds.post();
        break;
    case Cancel:
        takeBackRow(&ds);
        break;
    case Refresh:
        ok = ds.refresh();
        break;
    case ButtonCount:
        break;
    }
    if (!ok) {
        // A row the server would not store is said, as when a page posts it; a refusal by the
        // page's own check has been said by that check.
        if ((button == Post || button == Insert) && ds.isEditing())
            reportFailedPost(ds);
        else if (button == Delete)
            reportFailedDelete(ds);
        emit failed(ds.lastError());
    }
    refresh();
}
