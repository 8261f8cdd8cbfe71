// The articles page over 100.000 articles: opening it to its first screen (time and the
// program's resident memory), the whole list and the page's search through the runner against
// the same statements on the bare driver.
#include "core/algemeen/meldingen.h"
#include "core/database/querycatalogus.h"
#include "core/database/tabellenmaken.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/servertimeout.h"
#include "platform/db/zelkdataset.h"
#include "support/scratchdatabase.h"
#include "support/verbindingnaarscratch.h"
#include "trade/artikelen/artikelwerk.h"
#include "trade/artikelen/frameartikelen.h"

#include "artikelvulling.h"
#include "geheugen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Catalogue numbers of the two statements run here: the list when the search text is empty, the
// search otherwise. The runner and bare variants choose between them the same way.
constexpr int QryLijst = 163;
constexpr int QryZoek = 164;

// One prepared server: the filled scratch database, the database module connected to it, and the
// dialect flag used to fill the catalogue before each benchmark.
struct Server
{
    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<TdmZelkDatabase> module;
    bool isMySQL = false;
};

// Builds in order the scratch database, its tables, the articles and the connection settings, and
// only then creates and connects the module. Any failure returns nullptr and frees what was built;
// on success the caller owns the result.
Server *prepareServer(ServerKind kind)
{
    auto s = std::make_unique<Server>();
    s->scratch = std::make_unique<ScratchDatabase>(kind);
    if (!s->scratch->ok()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(serverKindName(kind)),
                     qPrintable(s->scratch->error()));
        return nullptr;
    }
    s->isMySQL = s->scratch->isMySQL();
    QSqlDatabase db = s->scratch->db();
    MaakTabellen(db, s->isMySQL, {});
    if (!vulArtikelen(db))
        return nullptr;
    ZetVerbindingNaar(*s->scratch);
    s->module = std::make_unique<TdmZelkDatabase>();
    if (s->module->Verbind() != 0)
        return nullptr;
    return s.release();
}

// The catalogue and dmZelkDatabase are global, and both servers' benchmarks run in one process. So
// every benchmark calls this first to point them at its own server and dialect.
void kies(Server *s)
{
    VulQueryCatalogus(s->isMySQL, !s->isMySQL);
    dmZelkDatabase = s->module.get();
}

// Tab chosen to first screen: the page built, its list opened and the first cards drawn.
void paginaOpenen(benchmark::State &state, Server *s, QString zoek)
{
    kies(s);
    // The highest resident memory seen over all iterations, reported as rss_mb.
    double piek = 0;
    for (auto _ : state) {
        auto pagina = std::make_unique<TFrameArtikelen>();
        pagina->resize(1400, 900);
        pagina->InitFrame();
        pagina->EdZoek->setText(zoek);
        pagina->show();
        pagina->Starten();
        QCoreApplication::processEvents();
        piek = std::max(piek, residentMb());
        // Closing and destroying the page fall outside the measured time.
        state.PauseTiming();
        pagina->Sluiten();
        pagina.reset();
        state.ResumeTiming();
    }
    state.counters["rss_mb"] = piek;
}

QStringList parameters(const QString &zoek)
{
    // No search text means no parameters, to match the list statement chosen for it.
    return zoek.isEmpty() ? QStringList() : ArtikelZoekParameters(zoek);
}

// The whole result through the runner: every row read and every value touched.
void runnerAlles(benchmark::State &state, Server *s, QString zoek)
{
    kies(s);
    int rijen = 0;
    for (auto _ : state) {
        const int slot =
            s->module->DoeDbQuery(zoek.isEmpty() ? QryLijst : QryZoek, parameters(zoek));
        ZelkDataset *ds = s->module->Dataset(slot);
        // A null dataset means the statement failed; the run is marked and stopped rather than
        // read.
        if (!ds) {
            state.SkipWithError("statement failed");
            break;
        }
        rijen = ds->recordCount();
        // Column 1 of each row is read, so every row is really fetched and not only counted.
        for (int r = 0; r < rijen; ++r)
            benchmark::DoNotOptimize(ds->valueAt(r, 1));
        s->module->Sluitquery(slot);
    }
    state.counters["rijen"] = rijen;
}

void bareAlles(benchmark::State &state, Server *s, QString zoek)
{
    kies(s);
    // The bare query uses the module's own named connection, so both sides talk to the same
    // session.
    const QSqlDatabase db = QSqlDatabase::database(s->module->Verbindingsnaam());
    // The same catalogue statement with its named parameters turned into question marks; positions
    // gives, per mark, which entry of the parameter list to bind.
    const PositionalSql sql =
        toPositionalSql(QueryCatalogus[zoek.isEmpty() ? QryLijst : QryZoek].SQL);
    const QStringList waarden = parameters(zoek);
    int rijen = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql.sql);
        for (int positie : sql.positions)
            q.addBindValue(waarden.value(positie));
        q.exec();
        rijen = 0;
        const int kolommen = q.record().count();
        while (q.next()) {
            ++rijen;
            for (int c = 0; c < kolommen; ++c)
                benchmark::DoNotOptimize(q.value(c));
        }
    }
    state.counters["rijen"] = rijen;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const ServerGuardsStop guardsStop; // before the application closes the connections
    zetMeldingen(std::make_unique<GescripteMeldingen>());

    std::vector<std::unique_ptr<Server>> servers;
    for (ServerKind kind : {ServerKind::MariaDB, ServerKind::Firebird}) {
        Server *s = prepareServer(kind);
        if (!s)
            continue;
        // Ownership moves into servers, which outlives the benchmark run, so the raw pointer
        // handed to the benchmarks stays valid.
        servers.emplace_back(s);
        const std::string name = serverKindName(kind).toStdString();
        // Registers one benchmark named what/server, with the server and search text as its
        // arguments, reported in milliseconds and fixed at five iterations.
        const auto reg = [&](const std::string &wat, auto functie, const QString &zoek) {
            benchmark::RegisterBenchmark((wat + "/" + name).c_str(), functie, s, zoek)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
        };
        reg("pagina_open/alles", paginaOpenen, QString());
        reg("pagina_open/zoek_omschrijving", paginaOpenen, QStringLiteral("MOER M6"));
        reg("lijst/runner", runnerAlles, QString());
        reg("lijst/bare", bareAlles, QString());
        reg("zoek_omschrijving/runner", runnerAlles, QStringLiteral("MOER M6"));
        reg("zoek_omschrijving/bare", bareAlles, QStringLiteral("MOER M6"));
        reg("zoek_barcode/runner", runnerAlles, QStringLiteral("8700000012345"));
        reg("zoek_barcode/bare", bareAlles, QStringLiteral("8700000012345"));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
