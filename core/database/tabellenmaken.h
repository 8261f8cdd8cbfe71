#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// Outcome of a table creation run.
struct TabellenMaakResultaat
{
    // Statements that failed or were skipped. A table that does not exist yet is not dropped,
    // so a fresh database gives none.
    int mislukt = 0;
    // Tables whose drop failed for another reason than "does not exist": they were left as
    // they were, without a second create or seed rows.
    QStringList overgeslagenTabellen;
    // One line per failed statement: the start of the statement and the server's text.
    QStringList fouten;
};

// Drops and creates every table of the schema on an open connection and stores the seed rows.
// The ADMIN user gets the hash of adminWachtwoord; with an empty one it gets no password and
// cannot log in by password until an administrator sets one. Statements run one by one; a
// failure is counted and the run goes on.
TabellenMaakResultaat MaakTabellen(QSqlDatabase &db, bool isMySQL, const QString &adminWachtwoord);

// The creation script of a dialect and its statements in order, comments left out.
QString SchemaScript(bool isMySQL);
QStringList SplitsScript(const QString &script);

// The values of the database sheet being edited, as typed.
struct DatabaseGegevens
{
    QString protocol;
    QString host;
    QString poort;
    QString database;
    QString gebruiker;
    QString wachtwoord;
};

// "Test de verbinding !": connects a private connection with the values, reports the outcome
// and disconnects. True when the connection opened (the creation may then be offered).
bool TestDatabaseVerbinding(const DatabaseGegevens &gegevens);

// "Maak nieuwe tabellen aan...": asks for confirmation naming the database, then creates the
// tables of the protocol's dialect over a private connection. Nothing when cancelled or when
// no connection could be made (the caller then disables the action). Tables that could not be
// dropped are always reported; the failure count is shown when toonFoutenaantal is set.
std::optional<TabellenMaakResultaat> MaakNieuweTabellenAan(const DatabaseGegevens &gegevens,
                                                           const QString &adminWachtwoord,
                                                           bool toonFoutenaantal);
