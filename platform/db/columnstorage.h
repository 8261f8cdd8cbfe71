#pragma once

#include <QString>
#include <QVariant>

// How a table column keeps a value: a MariaDB DATETIME drops the milliseconds, a FLOAT keeps a
// single-precision number, a DECIMAL its scale, a CHAR no trailing blanks (as the dataset reads
// it). A row is written as the column will keep it, so that the row the dataset holds afterwards
// is the row the server stored, and a later change of a row without a key finds it again.
class ColumnStorage
{
public:
    enum class Kind { AsGiven, FixedText, Moment, Day, TimeOfDay, Single, Scaled, Whole };

    ColumnStorage() = default;
    ColumnStorage(Kind kind, int digits) : m_kind(kind), m_digits(digits) {}

    // From information_schema.COLUMNS: DATA_TYPE, DATETIME_PRECISION, NUMERIC_SCALE.
    static ColumnStorage ofMariaDb(const QString &dataType, const QVariant &timePrecision,
                                   const QVariant &scale);
    // From RDB$FIELDS: RDB$FIELD_TYPE, RDB$FIELD_SCALE (negative for NUMERIC/DECIMAL).
    static ColumnStorage ofFirebird(int fieldType, int scale);

    Kind kind() const { return m_kind; }
    int digits() const { return m_digits; }

    // The value as the column keeps it, typed as `type` (the select's own type of the column)
    // where it converts; null stays null.
    QVariant kept(const QVariant &value, QMetaType type) const;

private:
    Kind m_kind = Kind::AsGiven;
    int m_digits = 0; // fractional digits of seconds (Moment, TimeOfDay) or of the number (Scaled)
};
