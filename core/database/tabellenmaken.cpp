/*
 * Creates the program's tables on a new database and tests connection settings over a named
 * private connection. SchemaScript loads a dialect's creation script from a resource, and
 * SplitsScript cuts it into statements. MaakTabellen runs those statements one by one through
 * voerUit, which binds the ADMIN seed values. It keeps a set of tables whose drop left them in
 * place and skips every later statement on those tables. MaakNieuweTabellenAan and
 * TestDatabaseVerbinding close the private connection, open it, do their work and close it again,
 * so the connection is never held between calls.
 */
#include "core/database/tabellenmaken.h"

#include "core/toegang/login.h"

#include "core/algemeen/meldingen.h"
#include "platform/db/servertimeout.h"
#include "platform/db/zelkconnection.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

// The scripts live in a resource of the static library; it must be registered by name.
static void laadSchemaResource()
{
    // The lambda runs once per process, on the first call, so the resource is registered once
    // however often a script is loaded.
    static const bool geladen = [] {
        Q_INIT_RESOURCE(schema);
        return true;
    }();
    Q_UNUSED(geladen);
}

namespace {

const QString AdminLoginnaam = QStringLiteral("ADMIN");
// Every area at its highest level and the administrator role, so the first user of a new
// database sees every page.
const QString AdminRechten = QStringLiteral("33422341111111212192");

enum class Soort { Verwijder, Anders };

struct Doel
{
    Soort soort = Soort::Anders;
    QString tabel; // upper case; empty when the statement names no table
};

Doel doelVan(const QString &statement)
{
    // Group 1 is the statement kind and group 2 the table, with optional backquotes. For "DROP
    // TABLE IF EXISTS `users`" this gives Verwijder and "USERS". For "create unique index ixNr on
    // artikel2 (nr)" it gives Anders and "ARTIKEL2". A statement of any other form yields Anders
    // with an empty table.
    static const QRegularExpression patroon(
        QStringLiteral(R"(^\s*(drop\s+table(?:\s+if\s+exists)?|create\s+table|)"
                       R"(create\s+(?:unique\s+)?(?:asc\w*\s+|desc\w*\s+)?index\s+\w+\s+on|)"
                       R"(insert\s+into)\s+`?(\w+)`?)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = patroon.match(statement);
    if (!m.hasMatch())
        return {};
    return {m.captured(1).startsWith(QLatin1String("drop"), Qt::CaseInsensitive) ? Soort::Verwijder
                                                                                 : Soort::Anders,
            m.captured(2).toUpper()};
}

// MySQL drops with IF EXISTS; Firebird reports a missing table as an error of its own.
bool bestondNiet(const QSqlError &fout)
{
    return fout.databaseText().contains(QLatin1String("does not exist"), Qt::CaseInsensitive);
}

bool voerUit(QSqlDatabase &db, const QString &statement, const QMap<QString, QVariant> &parameters,
             QSqlError &fout)
{
    QSqlQuery query(db);
    const ServerWait wacht(db);
    bool ok = false;
    bool heeftParameters = false;
    // Only statements that mention at least one placeholder are prepared. Every other statement
    // runs as plain text, so a create statement is never prepared.
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        heeftParameters = heeftParameters || statement.contains(it.key());
    if (heeftParameters) {
        ok = query.prepare(statement);
        for (auto it = parameters.cbegin(); ok && it != parameters.cend(); ++it) {
            // Only the names that occur in the statement are bound. Binding a name the prepared
            // statement lacks would not match any of its placeholders.
            if (statement.contains(it.key()))
                query.bindValue(it.key(), it.value());
        }
        ok = ok && query.exec();
    } else {
        ok = query.exec(statement);
    }
    if (!ok)
        fout = query.lastError();
    return ok;
}

// The tables the database holds, upper case.
QSet<QString> tabellenVan(const QSqlDatabase &db)
{
    QStringList namen;
    {
        const ServerWait wacht(db);
        // The wait guard covers only the catalogue read, so it ends before the names are
        // normalised.
        namen = db.tables(QSql::AllTables);
    }
    QSet<QString> tabellen;
    for (const QString &naam : std::as_const(namen))
        tabellen.insert(naam.trimmed().toUpper());
    return tabellen;
}

// Firebird may report a drop as done and refuse it at commit (a view or another attachment
// still uses the table), so what counts is whether the table is gone.
bool bestaat(const QSqlDatabase &db, const QString &tabel)
{
    return tabellenVan(db).contains(tabel);
}

const QString PriveVerbinding = QStringLiteral("zelk_tabellen_maken");

// Opens the private connection; false for any failure, a port that is no number included.
bool verbind(const DatabaseGegevens &gegevens)
{
    bool poortOk = false;
    // The port is trimmed first, so "3306 " is accepted. "abc" fails the conversion and returns
    // false before any connection is tried.
    const int poort = gegevens.poort.trimmed().toInt(&poortOk);
    if (!poortOk)
        return false;
    // An empty result from opening the connection counts as success.
    return openZelkConnection({gegevens.protocol, gegevens.host, poort, gegevens.database,
                               gegevens.gebruiker, gegevens.wachtwoord},
                              PriveVerbinding)
        .isEmpty();
}

QString kort(const QString &statement)
{
    // Whitespace runs collapse to single spaces before the cut, so a multi-line statement reads as
    // one line of at most 60 characters in a message.
    return statement.simplified().left(60);
}

} // namespace

QString SchemaScript(bool isMySQL)
{
    laadSchemaResource();
    QFile bestand(isMySQL ? QStringLiteral(":/schema/schema-mysql.sql")
                          : QStringLiteral(":/schema/schema-firebird.sql"));
    // A missing resource gives an empty script. SplitsScript then gives no statements, which
    // MaakTabellen reports as one failure.
    if (!bestand.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(bestand.readAll());
}

QStringList SplitsScript(const QString &script)
{
    QStringList statements;
    QString huidig;
    QChar aanhalingsteken; // the quote we are inside of, or null
    bool inCommentaar = false;
    bool regelbegin = true;
    // This is a single pass that tracks three states: inside a block comment, inside a quote, and
    // at the start of a line. A ';' ends a statement only outside quotes and comments, so "default
    // ';'" stays whole. Text that is only whitespace before a ';' yields no statement.
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        const QChar volgende = i + 1 < script.size() ? script[i + 1] : QChar();
        if (inCommentaar) {
            if (c == QLatin1Char('*') && volgende == QLatin1Char('/')) {
                inCommentaar = false;
                ++i;
            }
            continue;
        }
        if (aanhalingsteken.isNull()) {
            // A '#' starts a comment only when nothing but whitespace precedes it on its line. The
            // loop stops on the newline and the for loop's increment steps past it, so the newline
            // is not copied.
            if (regelbegin && c == QLatin1Char('#')) {
                while (i < script.size() && script[i] != QLatin1Char('\n'))
                    ++i;
                continue;
            }
            // A block comment is dropped entirely. If it is never closed, the rest of the script
            // is dropped with it.
            if (c == QLatin1Char('/') && volgende == QLatin1Char('*')) {
                inCommentaar = true;
                ++i;
                continue;
            }
            if (c == QLatin1Char(';')) {
                if (!huidig.trimmed().isEmpty())
                    statements << huidig.trimmed();
                huidig.clear();
                // A '#' later on the same line as a ';' is not treated as a comment.
                regelbegin = false;
                continue;
            }
            if (c == QLatin1Char('\'') || c == QLatin1Char('`') || c == QLatin1Char('"'))
                aanhalingsteken = c;
        } else if (c == aanhalingsteken) {
            aanhalingsteken = QChar();
        }
        huidig += c;
        if (c == QLatin1Char('\n'))
            regelbegin = true;
        else if (!c.isSpace())
            regelbegin = false;
    }
    if (!huidig.trimmed().isEmpty())
        statements << huidig.trimmed();
    return statements;
}

TabellenMaakResultaat MaakTabellen(QSqlDatabase &db, bool isMySQL, const QString &adminWachtwoord)
{
    TabellenMaakResultaat resultaat;
    const QString fpassword = WachtwoordVoorOpslag(adminWachtwoord);
    const QMap<QString, QVariant> parameters = {
        {QStringLiteral(":LOGINNAME"), AdminLoginnaam},
        {QStringLiteral(":FPASSWORD"), fpassword},
        {QStringLiteral(":RECHTEN"), AdminRechten},
        {QStringLiteral(":CRC"), RijCRC(AdminLoginnaam, fpassword, AdminRechten)},
    };

    const QStringList statements = SplitsScript(SchemaScript(isMySQL));
    if (statements.isEmpty()) {
        resultaat.mislukt = 1;
        resultaat.fouten << QStringLiteral("Geen script voor het aanmaken van de tabellen");
        return resultaat;
    }
    // The set holds tables whose drop left them in place. Their create, index and insert
    // statements are skipped and counted, so a surviving table gets no second definition or
    // duplicate seed rows.
    QSet<QString> geblokkeerd;
    // A table that is not there needs no drop: on Firebird its drop would fail, and an empty
    // database would report one failure per table.
    const QSet<QString> vooraf = tabellenVan(db);
    for (const QString &statement : statements) {
        const Doel doel = doelVan(statement);
        if (doel.soort == Soort::Verwijder && !vooraf.contains(doel.tabel))
            continue;
        if (geblokkeerd.contains(doel.tabel)) {
            ++resultaat.mislukt;
            resultaat.fouten << QStringLiteral("Overgeslagen: %1").arg(kort(statement));
            continue;
        }
        QSqlError fout;
        const bool gelukt = voerUit(db, statement, parameters, fout);
        // After a drop, what decides is whether the table is still listed. A table still present
        // blocks the table, even when the drop reported success, and that case gets its own error
        // text. A drop that failed but left the table gone is counted as a failure without
        // blocking the table.
        if (doel.soort == Soort::Verwijder && (gelukt || !bestondNiet(fout)) &&
            bestaat(db, doel.tabel)) {
            if (gelukt)
                fout = QSqlError(QString(), QStringLiteral("table still exists after its drop"));
            geblokkeerd.insert(doel.tabel);
            resultaat.overgeslagenTabellen << doel.tabel;
        } else if (gelukt) {
            continue;
        }
        ++resultaat.mislukt;
        resultaat.fouten << QStringLiteral("%1: %2").arg(kort(statement), fout.text());
    }
    return resultaat;
}

bool TestDatabaseVerbinding(const DatabaseGegevens &gegevens)
{
    // Closing first discards a connection of the same name left open by an earlier call.
    closeZelkConnection(PriveVerbinding);
    const bool verbonden = verbind(gegevens);
    closeZelkConnection(PriveVerbinding);
    if (verbonden) {
        meldingen().toon(QStringLiteral("Test verbinding met database OK!"));
    } else {
        meldingen().piep();
        meldingen().toon(QStringLiteral("Kon geen verbinding maken."), MeldingSoort::Fout);
    }
    return verbonden;
}

std::optional<TabellenMaakResultaat> MaakNieuweTabellenAan(const DatabaseGegevens &gegevens,
                                                           const QString &adminWachtwoord,
                                                           bool toonFoutenaantal)
{
    const QString vraag =
        QStringLiteral("LET OP LET OP LET OP!!!\n\rEventueel bestaande tabellen in "
                       "database\n\r") +
        gegevens.database + QStringLiteral(" worden gewist! Doorgaan?");
    if (!meldingen().vraagJaNee(vraag))
        return std::nullopt;
    closeZelkConnection(PriveVerbinding);
    // The connection is opened only after the user confirms, so a cancelled run never contacts the
    // server.
    if (!verbind(gegevens)) {
        meldingen().toon(QStringLiteral("Kon geen verbinding maken."), MeldingSoort::Fout);
        return std::nullopt;
    }
    TabellenMaakResultaat resultaat;
    {
        // The false argument asks for the named connection without opening it, since verbind has
        // already opened it. The inner scope ends this handle before the connection is closed.
        QSqlDatabase db = QSqlDatabase::database(PriveVerbinding, false);
        // The connection opened, so the protocol names one of the two server kinds.
        resultaat = MaakTabellen(db, zelkServerKind(gegevens.protocol) == ZelkServerKind::MySQL,
                                 adminWachtwoord);
    }
    closeZelkConnection(PriveVerbinding);
    if (!resultaat.overgeslagenTabellen.isEmpty()) {
        meldingen().toon(QStringLiteral("Deze tabellen konden niet worden gewist en zijn niet "
                                        "opnieuw aangemaakt:\n\r") +
                             resultaat.overgeslagenTabellen.join(QStringLiteral(", ")),
                         MeldingSoort::Waarschuwing);
    }
    // The list of blocked tables is shown whatever the flag. The flag controls only the count.
    if (toonFoutenaantal)
        meldingen().toon(QStringLiteral("Errors: %1").arg(resultaat.mislukt));
    return resultaat;
}
