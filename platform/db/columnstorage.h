#pragma once

#include <QString>
#include <QVariant>

// How a table column keeps a value: a MariaDB DATETIME drops the milliseconds, a FLOAT keeps a
// single-precision number, a DECIMAL its scale (rounded as the servers round: halves away from
// zero, on the decimal digits), a CHAR no trailing blanks (as the dataset reads it), a null text
// is NULL. A row is written as the column will keep it, and how a row is found again depends on
// the kind: texts and blobs are compared byte for byte, inexact numbers as they were read.
class ColumnStorage
{
public:
    enum class Kind {
        AsGiven,
        FixedText, // CHAR
        Text,      // VARCHAR and MariaDB's TEXT kinds
        Long,      // a Firebird blob, text or binary: never compared by the server
        Bytes,     // MariaDB's binary kinds
        Moment,
        Day,
        TimeOfDay,
        Single,
        Double,
        Scaled,
        Whole
    };

    ColumnStorage() = default;
    ColumnStorage(Kind kind, int digits)
        : m_kind(kind)
        , m_digits(digits)
    {}

    // From information_schema.COLUMNS: DATA_TYPE, DATETIME_PRECISION, NUMERIC_SCALE.
    static ColumnStorage ofMariaDb(const QString &dataType, const QVariant &timePrecision,
                                   const QVariant &scale);
    // From RDB$FIELDS: RDB$FIELD_TYPE, RDB$FIELD_SCALE (negative for NUMERIC/DECIMAL).
    static ColumnStorage ofFirebird(int fieldType, int scale);

    Kind kind() const { return m_kind; }
    int digits() const { return m_digits; }

    // The value as the column keeps it, typed as `type` (the select's own type of the column)
    // where it converts; null stays null, and a null text or byte array is null.
    QVariant kept(const QVariant &value, QMetaType type) const;

    // A scaled value as the exact decimal text the column keeps ("1.01" for 1.005 in a column
    // of two decimals): a value is bound so, never through a double the server would round its
    // own way.
    QString decimalText(const QVariant &value) const;

    // Null as the drivers bind it: a variant without a value, or a null text or byte array.
    static bool isNull(const QVariant &value);

private:
    Kind m_kind = Kind::AsGiven;
    int m_digits = 0; // fractional digits of seconds (Moment, TimeOfDay) or of the number (Scaled)
};

// A moment in the hour the local clock skips (summer time beginning), stored by another program
// or a workstation in another zone, comes from the driver as an invalid local time that still
// holds the server's date and time. It is kept at the offset before the change, so it shows,
// compares and is written back as the server holds it; any other value is returned as it is.
QVariant momentAsStored(const QVariant &value);
