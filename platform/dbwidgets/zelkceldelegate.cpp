#include "platform/dbwidgets/zelkceldelegate.h"

#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/characterlimit.h"
#include "platform/dbwidgets/zelktablemodel.h"

#include <QComboBox>
#include <QLineEdit>

QWidget *ZelkCelDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    limitToField(editor, index);
    return editor;
}

void ZelkCelDelegate::limitToField(QWidget *editor, const QModelIndex &index)
{
    const auto *model = qobject_cast<const ZelkTableModel *>(index.model());
    const ZelkDataset *dataset = model ? model->dataset() : nullptr;
    const ZelkField *field = dataset ? dataset->field(model->fieldIndex(index.column())) : nullptr;
    if (!field || field->type().id() != QMetaType::QString || field->length() <= 0)
        return;
    QLineEdit *edit = qobject_cast<QLineEdit *>(editor);
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        edit = combo->lineEdit();
    if (edit)
        CharacterLimit::apply(edit, field->length());
}
