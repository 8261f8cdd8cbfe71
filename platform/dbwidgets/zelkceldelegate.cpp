#include "platform/dbwidgets/zelkceldelegate.h"

#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/characterlimit.h"
#include "platform/dbwidgets/zelktablemodel.h"
#include "platform/text/dutchdates.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

const ZelkField *fieldOf(const QModelIndex &index)
{
    const auto *model = qobject_cast<const ZelkTableModel *>(index.model());
    const ZelkDataset *dataset = model ? model->dataset() : nullptr;
    return dataset ? dataset->field(model->fieldIndex(index.column())) : nullptr;
}

// QDate or QDateTime for a date cell, else UnknownType.
int dateType(const QModelIndex &index)
{
    const ZelkField *field = fieldOf(index);
    const int type = field ? field->type().id() : QMetaType::UnknownType;
    return type == QMetaType::QDate || type == QMetaType::QDateTime ? type
                                                                    : QMetaType::UnknownType;
}

// The text a cell's editor was opened with.
constexpr const char *openedWith = "zelkOpenedWith";

QDateTime momentOf(const QVariant &value)
{
    return value.typeId() == QMetaType::QDate ? value.toDate().startOfDay() : value.toDateTime();
}

} // namespace

QWidget *ZelkCelDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    if (dateType(index) != QMetaType::UnknownType) {
        auto *editor = new QLineEdit(parent);
        editor->setFrame(false);
        return editor;
    }
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    limitToField(editor, index);
    return editor;
}

void ZelkCelDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *text = qobject_cast<QLineEdit *>(editor);
    const int type = dateType(index);
    if (!text || type == QMetaType::UnknownType) {
        QStyledItemDelegate::setEditorData(editor, index);
        if (text)
            text->setProperty(openedWith, text->text());
        return;
    }
    // An empty cell opens empty: a date nobody typed is never stored.
    const QDateTime moment = momentOf(index.data(Qt::EditRole));
    if (moment.isValid())
        text->setText(moment.toString(type == QMetaType::QDateTime ? QStringLiteral("dd-MM-yyyy hh:mm")
                                                               : QStringLiteral("dd-MM-yyyy")));
    // What is typed replaces the whole date, so a date typed from the start is taken as typed.
    text->selectAll();
}

void ZelkCelDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                   const QModelIndex &index) const
{
    auto *text = qobject_cast<QLineEdit *>(editor);
    // Nothing typed over an empty cell leaves it empty: no empty text, no NULL rewritten.
    if (text && text->text().isEmpty() && index.data(Qt::EditRole).toString().isEmpty())
        return;
    // An editor closed with the text it opened with leaves the cell as it was: a number keeps
    // every digit and its size, whatever a typed number may hold.
    if (text && dateType(index) == QMetaType::UnknownType &&
        text->text() == text->property(openedWith).toString())
        return;
    if (!text || dateType(index) == QMetaType::UnknownType)
        return QStyledItemDelegate::setModelData(editor, model, index);
    // An untouched editor leaves the cell as it was: a stored moment keeps its seconds (the
    // editor shows minutes), an empty cell stays empty.
    if (!text->isModified())
        return;
    // A date alone typed into a cell with a time changes the day, not the time of day.
    const QVariant stored = index.data(Qt::EditRole);
    const TypedMoment typed = readDateTime(text->text());
    if (typed.moment.isValid() && !typed.withTime && momentOf(stored).isValid()
        && stored.typeId() == QMetaType::QDateTime) {
        model->setData(index, QDateTime(typed.moment.date(), stored.toDateTime().time()),
                       Qt::EditRole);
        return;
    }
    model->setData(index, text->text(), Qt::EditRole);
}

void ZelkCelDelegate::limitToField(QWidget *editor, const QModelIndex &index)
{
    const ZelkField *field = fieldOf(index);
    if (!field || field->type().id() != QMetaType::QString || field->length() <= 0)
        return;
    QLineEdit *edit = qobject_cast<QLineEdit *>(editor);
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        edit = combo->lineEdit();
    if (edit)
        CharacterLimit::apply(edit, field->length());
}
