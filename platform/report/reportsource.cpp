/*
 * Implements field lookup for the in-memory and SQL row sources. Both return an invalid QVariant
 * past the last row and for an unknown field.
 */
#include "platform/report/reportsource.h"

#include <QSqlRecord>

ListSource::ListSource(QList<QVariantMap> rows)
    : rows_(std::move(rows))
{}

void ListSource::setRows(QList<QVariantMap> rows)
{
    rows_ = std::move(rows);
    // Replacing the rows moves back to the first row, so the position never points past the end of
    // the new list.
    pos_ = 0;
}

QVariant ListSource::value(const QString &field) const
{
    if (eof())
        return {};
    const QVariantMap &row = rows_.at(pos_);
    // An exact match is tried first. Only then are the keys scanned without regard to case, and
    // the first matching key in the map's sorted key order wins.
    const auto exact = row.constFind(field);
    if (exact != row.constEnd())
        return exact.value();
    for (auto it = row.constBegin(); it != row.constEnd(); ++it)
        if (it.key().compare(field, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

QVariant SqlQuerySource::value(const QString &field) const
{
    if (atEnd_)
        return {};
    const QSqlRecord rec = query_.record();
    const int i = rec.indexOf(field); // QSqlRecord matches names without regard to case
    return i < 0 ? QVariant() : query_.value(i);
}
