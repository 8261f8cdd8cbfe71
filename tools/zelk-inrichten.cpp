// Prepares a workstation for the local embedded database: writes the connection file beside the
// program when there is none, and creates the tables when the database has none yet.
// Usage: zelk-inrichten <connection file> <database file>

#include "core/database/tabellenmaken.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/servertimeout.h"
#include "platform/db/zelkconnection.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

namespace {

int schrijfVerbinding(const QString &cfg, const QString &database)
{
    ZetCfgPad(cfg);
    if (QFileInfo::exists(cfg))
        return 0;
    Verbinding.Mode = 0;
    Verbinding.Database = database;
    Verbinding.Host.clear(); // no host: the embedded engine opens the file itself
    Verbinding.Login = QStringLiteral("SYSDBA");
    Verbinding.Password.clear();
    Verbinding.Port = QStringLiteral("3050");
    Verbinding.Protocol = QStringLiteral("firebird-3.0");
    if (!SchrijfCfg()) {
        QTextStream(stderr) << "Kan " << cfg << " niet schrijven\n";
        return 1;
    }
    return 0;
}

// A database without the core tables gets the whole schema; ADMIN gets no password, which is
// fine for the local database because its connection file logs in without a password.
int maakTabellenIndienLeeg(const QString &database)
{
    const QString naam = QStringLiteral("inrichten");
    const QString fout = openZelkConnection({QStringLiteral("firebird-3.0"), QString(), 0, database,
                                             QStringLiteral("SYSDBA"), QString()},
                                            naam);
    if (!fout.isEmpty()) {
        QTextStream(stderr) << "Kan " << database << " niet openen: " << fout << "\n";
        return 1;
    }
    int resultaat = 0;
    {
        QSqlDatabase db = QSqlDatabase::database(naam);
        if (!db.tables().contains(QStringLiteral("USERS"), Qt::CaseInsensitive)) {
            const TabellenMaakResultaat r = MaakTabellen(db, false, QString());
            if (!r.overgeslagenTabellen.isEmpty()) {
                QTextStream(stderr) << "Tabellen niet gemaakt: " << r.overgeslagenTabellen.join(", ")
                                    << "\n";
                resultaat = 1;
            }
        }
    }
    closeZelkConnection(naam);
    return resultaat;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const ServerGuardsStop guardsStop; // before the application closes the connections
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        QTextStream(stderr) << "gebruik: zelk-inrichten <verbindingsbestand> <databasebestand>\n";
        return 2;
    }
    if (const int r = schrijfVerbinding(args.at(1), args.at(2)))
        return r;
    return maakTabellenIndienLeeg(args.at(2));
}
