#include "platform/dbwidgets/zelkdatumdelegate.h"

#include "platform/db/zelkdataset.h"
#include "platform/db/zelkfield.h"
#include "platform/dbwidgets/zelktablemodel.h"
#include "platform/text/dutchdates.h"

#include <QLineEdit>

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

bool IsDatumCel(const QModelIndex &index)
{
    const int type = VeldType(index);
    return type == QMetaType::QDate || type == QMetaType::QDateTime;
}

} // namespace

QWidget *ZelkDatumDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    if (!IsDatumCel(index))
        return ZelkCelDelegate::createEditor(parent, option, index);
    auto *editor = new QLineEdit(parent);
    editor->setFrame(false);
    return editor;
}

void ZelkDatumDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *tekst = qobject_cast<QLineEdit *>(editor);
    if (!tekst || !IsDatumCel(index))
        return ZelkCelDelegate::setEditorData(editor, index);
    const QVariant waarde = index.data(Qt::EditRole);
    QDateTime moment =
        waarde.typeId() == QMetaType::QDate ? waarde.toDate().startOfDay() : waarde.toDateTime();
    if (!moment.isValid())
        moment = QDateTime::currentDateTime();
    const bool metTijd = VeldType(index) == QMetaType::QDateTime;
    tekst->setText(metTijd ? moment.toString(QStringLiteral("dd-MM-yyyy hh:mm"))
                           : moment.toString(QStringLiteral("dd-MM-yyyy")));
    // What is typed replaces the whole date, so a date typed from the start is taken as typed.
    tekst->selectAll();
}

void ZelkDatumDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                     const QModelIndex &index) const
{
    auto *tekst = qobject_cast<QLineEdit *>(editor);
    if (!tekst || !IsDatumCel(index))
        return ZelkCelDelegate::setModelData(editor, model, index);
    // An untouched editor leaves a stored moment as it was (its seconds too: the editor shows
    // minutes); in an empty cell it takes the proposed now.
    const QVariant waarde = index.data(Qt::EditRole);
    const bool leeg = waarde.typeId() == QMetaType::QDate ? !waarde.toDate().isValid()
                                                          : !waarde.toDateTime().isValid();
    if (!tekst->isModified() && !leeg)
        return;
    // A date alone typed into a cell with a time changes the day, not the time of day.
    const QDate dag = parseDate(tekst->text());
    if (dag.isValid() && !leeg && waarde.typeId() == QMetaType::QDateTime) {
        model->setData(index, QDateTime(dag, waarde.toDateTime().time()), Qt::EditRole);
        return;
    }
    model->setData(index, tekst->text(), Qt::EditRole);
}
