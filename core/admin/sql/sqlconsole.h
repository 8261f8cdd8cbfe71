#pragma once

#include <QString>
#include <QStringList>

// What the console may do with a statement, read from its first line.
enum class TSQLSoort { Geen, Opvragen, Wijzigen };

// First line trimmed and upper-cased: SELECT or SHOW can be run, DELETE, INSERT, UPDATE or
// ALTER executed; anything else neither.
TSQLSoort SQLSoort(const QString &tekst);

// A free statement run into a slot of the empty catalogue entry. On success the slot holds the
// open, read-only result; on failure the slot is given back and the server's text is in fout.
struct TSQLResultaat
{
    int slot = 0;          // 0 when there is no result
    int aantal = 0;        // rows in the result
    QString fout;          // why it failed; empty on success and when no slot was free
    bool geenSlot = false; // no slot was free: the runner has beeped, nothing more to say
};
TSQLResultaat OpenSQLResultaat(const QStringList &regels);

// Executes a changing statement and gives its slot back, also when it fails. Refused without
// the console's right. Empty on success,
// else the server's message (empty as well when no slot was free: gelukt tells).
QString VoerSQLUit(const QStringList &regels, bool &gelukt);
