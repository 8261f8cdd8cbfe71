// The SQL console's select of 100.000 articles: time until the first screen of the result grid
// is painted and the count shown, and the program's memory for it, beside the same select
// through the server's own command-line client (mariadb, isql-fb), measured by /usr/bin/time.
#include "core/admin/sql/framesqllen.h"
#include "core/algemeen/meldingen.h"
#include "core/database/querycatalogus.h"
#include "core/database/tabellenmaken.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/servertimeout.h"
#include "platform/dbwidgets/zelkdbmemo.h"
#include "support/scratchdatabase.h"
#include "support/verbindingnaarscratch.h"

#include "artikelvulling.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTableView>
#include <QTemporaryFile>

#include <cstdio>
#include <memory>

namespace {

// The same statement is run by the console and by the command-line client.
const QString Select = QStringLiteral("select * from ARTIKEL2");

// Resident and peak memory of this process in kB.
std::pair<long, long> Geheugen()
{
    // Linux-only; both fields are in kB, and a missing file or field leaves 0.
    QFile f(QStringLiteral("/proc/self/status"));
    long rss = 0, piek = 0;
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray &regel : f.readAll().split('\n')) {
            if (regel.startsWith("VmRSS:"))
                rss = regel.mid(6).trimmed().split(' ').value(0).toLong();
            if (regel.startsWith("VmHWM:"))
                piek = regel.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return {rss, piek};
}

struct Meting
{
    double seconden = 0;
    long kB = 0; // program: growth of the resident set; client: its peak
    // Only the console measurement fills this.
    int rijen = 0;
};

Meting Console()
{
    auto pagina = std::make_unique<TFramesql>();
    pagina->resize(1200, 800);
    pagina->InitFrame();
    pagina->show();
    pagina->Starten();
    // Lets showing and starting finish before the memory baseline and the clock.
    QCoreApplication::processEvents();
    const long voor = Geheugen().first;
    pagina->DBMemo1->setPlainText(Select);
    QElapsedTimer klok;
    klok.start();
    pagina->ToolButton11Click();
    // Forces a synchronous paint of the visible rows so it falls inside the timing.
    pagina->DBGrid1->viewport()->repaint(); // the first screen of rows
    QCoreApplication::processEvents();
    Meting m;
    m.seconden = klok.nsecsElapsed() / 1e9;
    // A difference of resident sets, so it can be negative if memory was released.
    m.kB = Geheugen().first - voor;
    // Read from the label; text that is not a plain integer gives 0.
    m.rijen = pagina->lbAantal->text().toInt();
    pagina->Sluiten();
    return m;
}

// Runs the client under /usr/bin/time with the statement on its standard input.
Meting Client(const ScratchDatabase &s)
{
    // time writes "elapsed-seconds max-resident-kB" to standard error after the client exits.
    QStringList argumenten{QStringLiteral("-f"), QStringLiteral("%e %M")};
    QByteArray invoer;
    if (s.isMySQL()) {
        argumenten << QStringLiteral("mariadb") << QStringLiteral("-h") << s.host()
                   << QStringLiteral("-P") << QString::number(s.port()) << QStringLiteral("-u")
                   << s.user() << (QStringLiteral("-p") + s.password()) << s.database();
        invoer = Select.toUtf8() + ";\n";
    } else {
        argumenten << QStringLiteral("isql-fb") << QStringLiteral("-u") << s.user()
                   << QStringLiteral("-p") << s.password()
                   << QStringLiteral("%1/%2:%3").arg(s.host()).arg(s.port()).arg(s.database());
        // The Firebird client also runs a count first, so its time covers both statements.
        invoer = "select count(*) from ARTIKEL2;\n" + Select.toUtf8() + ";\n";
    }
    QProcess p;
    // Result rows are discarded; only standard error is read.
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("/usr/bin/time"), argumenten);
    p.write(invoer);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const QStringList uit =
        QString::fromUtf8(p.readAllStandardError()).trimmed().split(QLatin1Char('\n'));
    // The last stderr line is time's; client messages come before it. "1.23 45678" gives 1.23 s
    // and 45678 kB, and unparsed output gives 0.
    const QStringList maten = uit.value(uit.size() - 1).split(QLatin1Char(' '));
    Meting m;
    m.seconden = maten.value(0).toDouble();
    m.kB = maten.value(1).toLong();
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    // Always offscreen here, even if a platform is set.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const ServerGuardsStop guardsStop; // before the application closes the connections
    zetMeldingen(std::make_unique<GescripteMeldingen>());
    // Each server gets its own scratch database; any failed step skips that server.
    for (ServerKind kind : {ServerKind::MariaDB, ServerKind::Firebird}) {
        ScratchDatabase scratch(kind);
        const QString naam = serverKindName(kind);
        if (!scratch.ok()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(naam), qPrintable(scratch.error()));
            continue;
        }
        QSqlDatabase db = scratch.db();
        MaakTabellen(db, scratch.isMySQL(), {});
        if (!vulArtikelen(db))
            continue;
        // Points the program's connection settings at the scratch database before the module
        // connects.
        ZetVerbindingNaar(scratch);
        VulQueryCatalogus(IsMySQL, IsFirebird);
        TdmZelkDatabase module;
        // A nonzero result means no connection, so the server is skipped.
        if (module.Verbind() != 0)
            continue;
        const Meting client = Client(scratch);
        const Meting console = Console();
        std::printf("%-9s console: %6.3f s, %7ld kB more resident, %d rows counted\n",
                    qPrintable(naam), console.seconden, console.kB, console.rijen);
        std::printf("%-9s client:  %6.3f s, %7ld kB peak (the client's whole process)\n",
                    qPrintable(naam), client.seconden, client.kB);
        std::printf("%-9s ratio console/client time: %.2f\n", qPrintable(naam),
                    client.seconden > 0 ? console.seconden / client.seconden : 0.0);
    }
    // VmHWM covers the whole run, across both servers.
    std::printf("program peak resident: %ld kB\n", Geheugen().second);
    return 0;
}
