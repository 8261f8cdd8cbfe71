#include "platform/dbwidgets/zelkdatumdelegate.h"

#include "platform/db/zelkdataset.h"
#include "platform/db/zelkfield.h"
#include "platform/dbwidgets/zelktablemodel.h"

#include <QDateTimeEdit>

namespace {

// The field type of a cell: QDate, QDateTime or anything else.
int VeldType(const QModelIndex &index)
{
    const auto *model = qobject_cast<const ZelkTableModel *>(index.model());
    if (!model || !model->dataset())
        return QMetaType::UnknownType;
    const ZelkField *veld = model->dataset()->field(model->fieldIndex(index.column()));
    return veld ? veld->type().id() : QMetaType::UnknownType;
}

} // namespace

QWidget *ZelkDatumDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    const int type = VeldType(index);
    if (type != QMetaType::QDate && type != QMetaType::QDateTime)
        return ZelkCelDelegate::createEditor(parent, option, index);
    auto *editor = new QDateTimeEdit(parent);
    editor->setCalendarPopup(true);
    editor->setDisplayFormat(type == QMetaType::QDate ? QStringLiteral("dd-MM-yyyy")
                                                      : QStringLiteral("dd-MM-yyyy hh:mm"));
    return editor;
}

void ZelkDatumDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *datum = qobject_cast<QDateTimeEdit *>(editor);
    if (!datum)
        return QStyledItemDelegate::setEditorData(editor, index);
    // An empty cell starts at now, the likeliest value of a new entry.
    const QVariant waarde = index.data(Qt::EditRole);
    const QDateTime moment =
        waarde.typeId() == QMetaType::QDate ? waarde.toDate().startOfDay() : waarde.toDateTime();
    datum->setDateTime(moment.isValid() ? moment : QDateTime::currentDateTime());
    // Typing starts at the day, so a whole date typed from the start ("13-12-2026") is taken.
    datum->setSelectedSection(QDateTimeEdit::DaySection);
}

void ZelkDatumDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                     const QModelIndex &index) const
{
    auto *datum = qobject_cast<QDateTimeEdit *>(editor);
    if (!datum)
        return QStyledItemDelegate::setModelData(editor, model, index);
    model->setData(index,
                   VeldType(index) == QMetaType::QDate ? QVariant(datum->date())
                                                       : QVariant(datum->dateTime()),
                   Qt::EditRole);
}
