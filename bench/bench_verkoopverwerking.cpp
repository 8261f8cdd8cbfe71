// Processing of a 50-line counter sale as a cash invoice (sales rows, stock and turnover, invoice
// number, debtor record with its lines, cash booking) on each server, without printing. Reports
// the time and the statements sent per line.
#include "core/algemeen/meldingen.h"
#include "core/database/querycatalogus.h"
#include "core/database/tabellenmaken.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/sqltrace.h"
#include "support/scratchdatabase.h"
#include "support/verbindingnaarscratch.h"
#include "trade/verkoop/verkoopverwerking.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int Regels = 50;

class ZonderAfdrukken : public VerkoopAfdrukken
{
public:
    bool PrintKassaBon(const QList<VerkoopRegel> &) override { return true; }
    bool PrintFactuur(int, const VerwerkInvoer &) override { return true; }
    bool PrintPakbon(int, const VerwerkInvoer &) override { return true; }
};

struct Server
{
    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<TdmZelkDatabase> module;
    QList<VerkoopRegel> regels;
};

Server *prepareServer(ServerKind kind)
{
    auto s = std::make_unique<Server>();
    s->scratch = std::make_unique<ScratchDatabase>(kind);
    if (!s->scratch->ok()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(serverKindName(kind)),
                     qPrintable(s->scratch->error()));
        return nullptr;
    }
    QSqlDatabase db = s->scratch->db();
    MaakTabellen(db, s->scratch->isMySQL(), {});
    // Every fifth article is a set of one member.
    for (int i = 1; i <= Regels; ++i) {
        const bool set = i % 5 == 0;
        s->scratch->exec(QStringLiteral("insert into ARTIKEL2 (NR, OMSCHR, MULTIART, VOORRAAD, "
                                        "OMZETTEL) values (%1, 'Artikel %1', '%2', 1000, 0)")
                             .arg(1000 + i)
                             .arg(set ? "T" : "F"));
        if (set)
            s->scratch->exec(QStringLiteral("insert into SETART (SETARTIKEL, ARTIKEL) values "
                                            "(%1, %2)")
                                 .arg(1000 + i)
                                 .arg(1000 + i - 1));
        VerkoopRegel r;
        r.artNr = QString::number(1000 + i);
        r.groep = 1;
        r.omschr = QStringLiteral("Artikel %1").arg(i);
        r.aantal = 2;
        r.inkoop = 3;
        r.verkoop = 4.95;
        r.korting = i % 2 ? 0 : 10;
        r.btw = 21;
        r.verkoopInc = r.verkoop * (1 - r.korting / 100) * 1.21;
        r.verkTotEx = r.aantal * r.verkoop * (1 - r.korting / 100);
        s->regels << r;
    }
    ZetVerbindingNaar(*s->scratch);
    VulQueryCatalogus(s->scratch->isMySQL(), !s->scratch->isMySQL());
    s->module = std::make_unique<TdmZelkDatabase>();
    s->module->PauzeTussenPogingenMs = 0;
    if (s->module->Verbind() != 0)
        return nullptr;
    return s.release();
}

void verwerk(benchmark::State &state, Server *s)
{
    // The bookings run through the program's one database module and catalogue.
    dmZelkDatabase = s->module.get();
    VulQueryCatalogus(s->scratch->isMySQL(), !s->scratch->isMySQL());
    VerwerkInvoer invoer;
    invoer.betaalwijze = Betaalwijze::ContantFaktuur;
    invoer.naam = QStringLiteral("Contant");
    ZonderAfdrukken afdrukken;
    int statements = 0;
    const auto tel = QObject::connect(&SqlTrace::instance(), &SqlTrace::traced,
                                      [&statements](const QString &regel) {
                                          if (!regel.startsWith(QLatin1String("Error")))
                                              ++statements;
                                      });
    SqlTrace::instance().setActive(true);
    int fouten = 0;
    for (auto _ : state) {
        VerkoopVerwerking verwerking(s->regels, afdrukken);
        fouten |= verwerking.Verwerk(invoer);
        // The sales list grows by a sale per run and is read whole: empty it between runs.
        state.PauseTiming();
        SqlTrace::instance().setActive(false);
        for (const char *tabel : {"VERKOOP2", "DEBIT", "FAKTUUR", "KASSA"})
            s->scratch->exec(QStringLiteral("delete from %1").arg(tabel));
        SqlTrace::instance().setActive(true);
        state.ResumeTiming();
    }
    SqlTrace::instance().setActive(false);
    QObject::disconnect(tel);
    if (fouten)
        state.SkipWithError("a step failed");
    const double runs = double(state.iterations());
    state.counters["time_per_line"] = benchmark::Counter(
        runs * Regels, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["statements_per_line"] = statements / runs / Regels;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zetMeldingen(std::make_unique<GescripteMeldingen>());
    Loginnaam = QStringLiteral("BENCH");
    PCNaam = QStringLiteral("BENCHPC");

    std::vector<std::unique_ptr<Server>> servers;
    for (ServerKind kind : {ServerKind::MariaDB, ServerKind::Firebird}) {
        Server *s = prepareServer(kind);
        if (!s)
            continue;
        servers.emplace_back(s);
        benchmark::RegisterBenchmark(("verwerk50/" + serverKindName(kind).toStdString()).c_str(),
                                     verwerk, s)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
