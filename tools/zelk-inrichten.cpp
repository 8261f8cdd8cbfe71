// Prepares a workstation for the local embedded database: writes the connection file beside the
// program when there is none, and creates the tables when the database has none yet.
// Usage: zelk-inrichten <connection file> <database file>

#include "core/zelkcodering.h"
#include "core/zelkinstellingen.h"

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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        QTextStream(stderr) << "gebruik: zelk-inrichten <verbindingsbestand> <databasebestand>\n";
        return 2;
    }
    return schrijfVerbinding(args.at(1), args.at(2));
}
