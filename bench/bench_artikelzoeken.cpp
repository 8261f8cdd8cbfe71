// The counter's article lookup by part of the description (or an exact barcode) among 100.000
// articles, through the catalogue statement the sale page runs, against the same select on the
// bare driver.
#include "core/algemeen/meldingen.h"
#include "core/database/querycatalogus.h"
#include "core/database/tabellenmaken.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/servertimeout.h"
#include "platform/db/zelkdataset.h"
#include "support/scratchdatabase.h"
#include "support/verbindingnaarscratch.h"
#include "trade/verkoop/verkoopregels.h"

#include "artikelvulling.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Given in lower case: the bare side upper-cases it for the pattern, while the runner gets it as
// typed.
const QString Zoektekst = QStringLiteral("moer m6");

struct Server
{
    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<TdmZelkDatabase> module;
    bool isMySQL = false;
};

// Same order as the page benchmark: scratch database, tables, articles, connection settings, then
// module. Any failure gives nullptr; on success the caller owns the result.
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

void runnerZoek(benchmark::State &state, Server *s, QString tekst)
{
    // Catalogue and global module are set for this server before timing, since both servers'
    // benchmarks share them.
    VulQueryCatalogus(s->isMySQL, !s->isMySQL);
    dmZelkDatabase = s->module.get();
    int hits = 0;
    for (auto _ : state) {
        // A slot of zero or less is taken as a failed lookup. Otherwise the slot's row count is
        // the number of hits, and the slot is closed for the next iteration.
        const int slot = ZoekArtikelenOpOmschrijving(tekst);
        if (slot <= 0) {
            state.SkipWithError("lookup failed");
            break;
        }
        hits = s->module->Dataset(slot)->recordCount();
        s->module->Sluitquery(slot);
    }
    state.counters["hits"] = hits;
}

void bareZoek(benchmark::State &state, Server *s, QString tekst)
{
    const QSqlDatabase db = QSqlDatabase::database(s->module->Verbindingsnaam());
    VulQueryCatalogus(s->isMySQL, !s->isMySQL);
    // Catalogue statement 105, with its two named parameters made positional; the values below are
    // bound to the question marks in the order those marks stand in the statement.
    QString sql = QueryCatalogus[105].SQL;
    sql.replace(QStringLiteral(":A1"), QStringLiteral("?"))
        .replace(QStringLiteral(":A2"), QStringLiteral("?"));
    int hits = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
        // For "moer m6" this binds "%MOER M6%" and then "moer m6"; for the barcode it binds
        // "%8700000012345%" and then the barcode itself.
        q.addBindValue(QStringLiteral("%") + tekst.toUpper() + QStringLiteral("%"));
        q.addBindValue(tekst);
        q.exec();
        hits = 0;
        // Every row is stepped through but only counted; the last iteration's count becomes the
        // hits counter.
        while (q.next())
            ++hits;
    }
    state.counters["hits"] = hits;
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
        servers.emplace_back(s);
        const std::string name = serverKindName(kind).toStdString();
        // The barcode vulArtikelen gives article 12345: 87 followed by 12345 padded to 11 digits.
        const QString barcode = QStringLiteral("8700000012345");
        // With no fixed iteration count, the framework chooses how often each lookup runs.
        benchmark::RegisterBenchmark(("omschrijving/runner/" + name).c_str(), runnerZoek, s,
                                     Zoektekst)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("omschrijving/bare/" + name).c_str(), bareZoek, s, Zoektekst)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("barcode/runner/" + name).c_str(), runnerZoek, s, barcode)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("barcode/bare/" + name).c_str(), bareZoek, s, barcode)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
