#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A statement with its ":name" parameters rewritten to positional "?" markers for the drivers.
// Names that are equal ignoring case are one parameter; names keep the spelling of their first
// appearance. Colons inside quoted texts, quoted identifiers and comments are left alone.
struct PositionalSql
{
    QString sql;
    QStringList names;    // distinct parameters in order of first appearance
    QList<int> positions; // for every "?" of sql, the index into names
};

PositionalSql toPositionalSql(const QString &sql);
