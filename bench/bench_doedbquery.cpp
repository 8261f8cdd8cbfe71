// The query runner against the bare driver on the same local server: one-row select and one-row
// update, through DoeDbQuery and through a QSqlQuery prepared and run the same way. The
// counters runner_us and bare_us give each side's mean wall time, ratio their quotient.
#include "core/algemeen/meldingen.h"
#include "core/database/querycatalogus.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/servertimeout.h"
#include "platform/db/zelkdataset.h"
#include "support/scratchdatabase.h"
#include "support/verbindingnaarscratch.h"

#include <QApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr int SelectNr = 300;
constexpr int UpdateNr = 301;

struct Server
{
    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<TdmZelkDatabase> module;
};

Server *prepareServer(ServerKind kind)
{
    auto *s = new Server;
    s->scratch = std::make_unique<ScratchDatabase>(kind);
    if (!s->scratch->ok()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(serverKindName(kind)),
                     qPrintable(s->scratch->error()));
        return nullptr;
    }
    s->scratch->exec(
        QStringLiteral("CREATE TABLE T (NR INTEGER NOT NULL PRIMARY KEY, NAAM VARCHAR(40))"));
    s->scratch->exec(QStringLiteral("INSERT INTO T VALUES (1, 'een')"));
    ZetVerbindingNaar(*s->scratch);
    s->module = std::make_unique<TdmZelkDatabase>();
    if (s->module->Verbind() != 0)
        return nullptr;
    return s;
}

// Runner and bare driver in turns within one loop, so that the load of a shared machine falls on
// both alike; the counters give each side's mean time and their ratio.
template <typename Runner, typename Bare>
void paired(benchmark::State &state, Runner runner, Bare bare)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration runnerTime{}, bareTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        runner();
        const auto t1 = Clock::now();
        bare();
        bareTime += Clock::now() - t1;
        runnerTime += t1 - t0;
    }
    const double n = double(state.iterations());
    const double r = std::chrono::duration<double, std::micro>(runnerTime).count() / n;
    const double b = std::chrono::duration<double, std::micro>(bareTime).count() / n;
    state.counters["runner_us"] = r;
    state.counters["bare_us"] = b;
    state.counters["ratio"] = r / b;
}

void pairedSelect(benchmark::State &state, Server *s)
{
    const QSqlDatabase db = QSqlDatabase::database(s->module->Verbindingsnaam());
    paired(
        state,
        [s] {
            const int slot = s->module->DoeDbQuery(SelectNr, {QStringLiteral("1")});
            benchmark::DoNotOptimize(
                s->module->Dataset(slot)->fieldByName(QStringLiteral("NAAM")).asString());
            s->module->Sluitquery(slot);
        },
        [&db] {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            q.prepare(QStringLiteral("select NR, NAAM from T where NR = ?"));
            q.addBindValue(1);
            q.exec();
            q.next();
            benchmark::DoNotOptimize(q.value(1).toString());
        });
}

void pairedUpdate(benchmark::State &state, Server *s)
{
    const QSqlDatabase db = QSqlDatabase::database(s->module->Verbindingsnaam());
    paired(
        state,
        [s] {
            benchmark::DoNotOptimize(
                s->module->DoeDbQuery(UpdateNr, {QStringLiteral("twee"), QStringLiteral("1")}));
        },
        [&db] {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("update T set NAAM = ? where NR = ?"));
            q.addBindValue(QStringLiteral("twee"));
            q.addBindValue(1);
            benchmark::DoNotOptimize(q.exec());
        });
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const ServerGuardsStop guardsStop; // before the application closes the connections
    zetMeldingen(std::make_unique<GescripteMeldingen>());
    MaxQueryNr = 338;
    QueryCatalogus[SelectNr].Soort = 1;
    QueryCatalogus[SelectNr].Params = 1;
    QueryCatalogus[SelectNr].SQL = QStringLiteral("select NR, NAAM from T where NR = :N1");
    QueryCatalogus[UpdateNr].Soort = 3;
    QueryCatalogus[UpdateNr].Params = 2;
    QueryCatalogus[UpdateNr].SQL = QStringLiteral("update T set NAAM = :A1 where NR = :N1");

    // Both connections of one server share the module's connection, so both sides see the same
    // session; the modules are created one after the other and kept for the whole run.
    std::vector<std::unique_ptr<Server>> servers;
    for (ServerKind kind : {ServerKind::MariaDB, ServerKind::Firebird}) {
        Server *s = prepareServer(kind);
        if (!s)
            continue;
        servers.emplace_back(s);
        const std::string name = serverKindName(kind).toStdString();
        benchmark::RegisterBenchmark(("select/paired/" + name).c_str(), pairedSelect, s);
        benchmark::RegisterBenchmark(("update/paired/" + name).c_str(), pairedUpdate, s);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
