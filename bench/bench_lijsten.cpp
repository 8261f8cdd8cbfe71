// Long lists on MariaDB, read a page at a time by the dataset, beside the way they were paged
// before (the statement with an offset, run again from a little before where the last page ended,
// each page as long as all the rows before it), on the same shop data: per list the time to the
// first screen (its first rows read), to 600 next records one at a time (in all and the slowest
// one), to count the list (every row read, as printing and adding up do), the program's memory
// grown by counting and the most it held (the test database's set-up included). Each list and
// way runs in a process of its own, five times; the middle run counts. The earlier way is sent
// through the bare driver, its rows read into the same values the dataset holds. ZELK_BENCH_SQL
// set prints the dataset's statements.
//
// Run without arguments for four years of the shop; numbers as arguments choose the sizes in
// years.
#include "geheugen.h"
#include "winkeljaar.h"

#include "platform/db/sqlpaging.h"
#include "platform/db/sqlparameters.h"
#include "platform/db/sqltrace.h"
#include "platform/db/zelkdataset.h"
#include "support/scratchdatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Lijst
{
    const char *naam;
    const char *sql;
    const char *zoek; // the value of :A1, if the statement has it
};

// The lists the shop reads longest, as the pages and the console ask them.
const Lijst Lijsten[] = {
    {"kassalijst", "select * from KASSA ", nullptr},
    {"verkoop op datum, tijd", "select * from VERKOOP2 Order by datum, tijd ", nullptr},
    {"console: artikelen", "select * from ARTIKEL2", nullptr},
    {"openstaande facturen",
     "select * from DEBIT where  (Faktnr >0) and (betaald='F') order by faktnr", nullptr},
    {"historie op klantnaam",
     "select Nummer, klantnaam, Omschr,   soort, opm from HPROJECT where upper(klantnaam) like :A1 "
     "escape '!' order by klantnaam, nummer ",
     "%"},
};
constexpr int AantalLijsten = int(std::size(Lijsten));
constexpr int Volgende = 600;
constexpr int Runs = 5;

struct Meting
{
    double eerste = 0;      // ms
    double volgende = 0;    // ms, all 600
    double volgendeMax = 0; // ms, the slowest one
    double tellen = 0;      // ms
    int rijen = 0;
    double geheugen = 0; // MB grown by counting and the rows held
    double piek = 0;     // MB, the most the program held
};

double ms(const QElapsedTimer &klok)
{
    return klok.nsecsElapsed() / 1e6;
}

Meting nieuw(const ScratchDatabase &database, const Lijst &lijst)
{
    Meting m;
    const double start = residentMb();
    // For a look at what ran: ZELK_BENCH_SQL set.
    if (qEnvironmentVariableIsSet("ZELK_BENCH_SQL")) {
        SqlTrace::instance().setActive(true);
        QObject::connect(&SqlTrace::instance(), &SqlTrace::traced, [](const QString &regel) {
            std::fprintf(stderr, "  sql: %s\n", qPrintable(regel.simplified()));
        });
    }
    ZelkDataset ds(database.connectionName());
    ds.setSql(QString::fromLatin1(lijst.sql));
    if (lijst.zoek)
        ds.setParamValue(QStringLiteral("A1"), QString::fromLatin1(lijst.zoek));
    QElapsedTimer klok;
    klok.start();
    if (!ds.open()) {
        std::fprintf(stderr, "%s\n", qPrintable(ds.lastError()));
        return m;
    }
    m.eerste = ms(klok);
    for (int i = 0; i < Volgende; ++i) {
        klok.restart();
        ds.next();
        const double stap = ms(klok);
        m.volgende += stap;
        m.volgendeMax = std::max(m.volgendeMax, stap);
    }
    klok.restart();
    m.rijen = ds.recordCount();
    m.tellen = ms(klok);
    m.geheugen = residentMb() - start;
    m.piek = peakMb();
    return m;
}

// The earlier way: the statement with "limit offset, count", every page starting 65 rows before
// where the last one ended and as long again as all the rows read.
Meting eerder(const ScratchDatabase &database, const Lijst &lijst)
{
    Meting m;
    const double start = residentMb();
    const PositionalSql sql = toPositionalSql(QString::fromLatin1(lijst.sql));
    std::vector<QList<QVariant>> rijen;
    const auto pagina = [&](qint64 offset, qint64 aantal) {
        QSqlQuery q(database.db());
        q.setForwardOnly(true);
        q.prepare(sqlPage(sql.sql, offset, aantal));
        for (int i = 0; i < sql.positions.size(); ++i)
            q.addBindValue(QString::fromLatin1(lijst.zoek));
        if (!q.exec())
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        const int kolommen = q.record().count();
        qint64 gelezen = 0;
        while (q.next()) {
            QList<QVariant> rij;
            rij.reserve(kolommen);
            for (int c = 0; c < kolommen; ++c)
                rij << q.value(c);
            // The rows read again before where the last page ended were held already.
            if (gelezen++ >= qint64(rijen.size()) - offset)
                rijen.push_back(std::move(rij));
        }
        return offset + gelezen;
    };
    QElapsedTimer klok;
    klok.start();
    qint64 tot = pagina(0, ZelkDataset::FetchBatch);
    m.eerste = ms(klok);
    qint64 meer = tot == ZelkDataset::FetchBatch;
    for (int huidig = 0; huidig < Volgende; ++huidig) {
        klok.restart();
        if (huidig + 1 >= int(rijen.size()) && meer) {
            const qint64 vanaf = std::max<qint64>(0, tot - 1 - 64);
            const qint64 aantal = tot - vanaf + std::max<qint64>(ZelkDataset::FetchBatch, tot);
            const qint64 eind = pagina(vanaf, aantal);
            meer = eind - vanaf == aantal;
            tot = eind;
        }
        const double stap = ms(klok);
        m.volgende += stap;
        m.volgendeMax = std::max(m.volgendeMax, stap);
    }
    klok.restart();
    if (meer)
        pagina(std::max<qint64>(0, tot - 1 - 64), -1);
    m.tellen = ms(klok);
    m.rijen = int(rijen.size());
    m.geheugen = residentMb() - start;
    m.piek = peakMb();
    return m;
}

// One list, one way, in this process: one line of figures.
int meetEen(int jaren, int lijst, bool nieuweManier)
{
    ScratchDatabase database(ServerKind::MariaDB, JaarDatabase(jaren));
    if (!database.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(database.error()));
        return 1;
    }
    if (!ZorgVoorWinkeljaar(database, jaren))
        return 1;
    const Meting m =
        nieuweManier ? nieuw(database, Lijsten[lijst]) : eerder(database, Lijsten[lijst]);
    std::printf("%.2f\t%.2f\t%.2f\t%.2f\t%d\t%.0f\t%.0f\n", m.eerste, m.volgende, m.volgendeMax,
                m.tellen, m.rijen, m.geheugen, m.piek);
    return 0;
}

Meting meetInKind(int jaren, int lijst, bool nieuweManier)
{
    QList<Meting> runs;
    for (int run = 0; run < Runs; ++run) {
        QProcess proces;
        proces.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proces.start(QCoreApplication::applicationFilePath(),
                     {QString::number(jaren), QString::number(lijst),
                      nieuweManier ? QStringLiteral("nieuw") : QStringLiteral("eerder")});
        proces.waitForFinished(-1);
        const QStringList v =
            QString::fromUtf8(proces.readAllStandardOutput()).trimmed().split(QLatin1Char('\t'));
        if (v.size() < 7)
            continue;
        runs << Meting{v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble(),
                       v[4].toInt(),    v[5].toDouble(), v[6].toDouble()};
    }
    if (runs.isEmpty())
        return {};
    // The middle run by each figure.
    const auto midden = [&runs](auto veld) {
        QList<double> w;
        for (const Meting &m : std::as_const(runs))
            w << double(m.*veld);
        std::sort(w.begin(), w.end());
        return w.at(w.size() / 2);
    };
    return {midden(&Meting::eerste), midden(&Meting::volgende), midden(&Meting::volgendeMax),
            midden(&Meting::tellen), runs.first().rijen,        midden(&Meting::geheugen),
            midden(&Meting::piek)};
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList argumenten = QCoreApplication::arguments();
    if (argumenten.size() == 4)
        return meetEen(argumenten[1].toInt(), argumenten[2].toInt(),
                       argumenten[3] == QLatin1String("nieuw"));
    QList<int> maten;
    for (const QString &jaren : argumenten.mid(1))
        maten << std::max(1, jaren.toInt());
    if (maten.isEmpty())
        maten = {4};
    for (int jaren : std::as_const(maten)) {
        std::printf("MariaDB, %d jaar; middelste van %d runs; eerder = de vorige manier van "
                    "bladeren (offset), nieuw = de dataset\n",
                    jaren, Runs);
        std::printf("%-24s %-7s %9s %11s %9s %10s %8s %7s %8s\n", "lijst", "manier", "eerste ms",
                    "600 vlg ms", "max ms", "tellen ms", "rijen", "MB", "piek MB");
        for (int lijst = 0; lijst < AantalLijsten; ++lijst) {
            for (const bool nieuweManier : {false, true}) {
                const Meting m = meetInKind(jaren, lijst, nieuweManier);
                std::printf("%-24s %-7s %9.1f %11.1f %9.1f %10.0f %8d %7.0f %8.0f\n",
                            nieuweManier ? "" : Lijsten[lijst].naam,
                            nieuweManier ? "nieuw" : "eerder", m.eerste, m.volgende, m.volgendeMax,
                            m.tellen, m.rijen, m.geheugen, m.piek);
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
