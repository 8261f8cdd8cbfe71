// Cash sales with an invoice, processed by 4 processes x 50 sales at the same moment on one
// database, beside the same 200 sales processed one after the other by one process, on each
// server. Both through the program's own booking code; process start and connection included in
// both. Every run is checked afterwards: every step booked, invoice numbers without gaps, stock
// exact.
#include "platform/db/servertimeout.h"
#include "support/gelijktijdigeverkoop.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

struct Uitkomst
{
    double seconden = 0;
    QStringList fouten;
};

Uitkomst draai(ServerKind kind, int processen, int verkopenPerProces)
{
    Uitkomst u;
    ScratchDatabase scratch(kind);
    if (!scratch.ok() || !MaakVerkoopDatabase(scratch)) {
        u.fouten << QStringLiteral("database: ") + scratch.error();
        return u;
    }
    QElapsedTimer klok;
    klok.start();
    std::vector<std::unique_ptr<QProcess>> kinderen;
    for (int i = 1; i <= processen; ++i)
        kinderen.push_back(StartVerkoopKind(scratch, QCoreApplication::applicationFilePath(), {}, i,
                                            verkopenPerProces));
    for (const auto &k : kinderen) {
        if (!k->waitForFinished(600000) || k->exitCode() != 0)
            u.fouten << QStringLiteral("proces: uitgang %1").arg(k->exitCode());
    }
    u.seconden = klok.nsecsElapsed() / 1e9;
    u.fouten << ControleerVerkopen(scratch, processen * verkopenPerProces);
    return u;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const ServerGuardsStop guardsStop; // before the application closes the connections
    if (IsVerkoopKind())
        return DraaiVerkoopKind() == 0 ? 0 : 1;

    std::printf("%-9s %18s %18s %8s\n", "server", "4 x 50 tegelijk", "200 na elkaar", "ratio");
    for (ServerKind kind : {ServerKind::MariaDB, ServerKind::Firebird}) {
        const Uitkomst tegelijk = draai(kind, 4, 50);
        const Uitkomst naElkaar = draai(kind, 1, 200);
        std::printf("%-9s %16.2f s %16.2f s %8.2f\n", qPrintable(serverKindName(kind)),
                    tegelijk.seconden, naElkaar.seconden, tegelijk.seconden / naElkaar.seconden);
        for (const QString &f : tegelijk.fouten + naElkaar.fouten)
            std::printf("  fout: %s\n", qPrintable(f));
    }
    return 0;
}
