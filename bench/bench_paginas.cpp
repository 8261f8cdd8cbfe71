// Every page of the main window on a busy shop's year and on four such years (every table four
// times as full), opened the way the main window opens it:
// the tab chosen in a real main window (page built through the page register, InitFrame, shown,
// Starten, events handled). Per page and server: the time to the first screen (the middle one of
// three visits), the time to move to the next record (card or row, the way a user does it: the
// Down key, or Up on a page that opens on its last record, where the page puts the focus, else in
// its longest list), the statements run on the first opening and the program's resident memory.
//
// Run without arguments it runs each server and size in a process of its own (each its own
// program's memory) and prints one table with the sizes side by side; numbers as arguments choose
// the sizes in years (default 1 4).
#include "geheugen.h"
#include "platform/db/servertimeout.h"
#include "winkeljaar.h"

#include "core/algemeen/meldingen.h"
#include "core/database/querycatalogus.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/instellingen/zelkversie.h"
#include "core/toegang/rechten.h"
#include "core/venster/tabbladen.h"
#include "core/venster/zelkframe.h"
#include "core/venster/zelkmain.h"
#include "platform/db/sqltrace.h"
#include "platform/db/zelkdataset.h"
#include "support/verbindingnaarscratch.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMap>
#include <QProcess>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

constexpr double DoelEersteScherm = 0.5; // s
constexpr double DoelVolgende = 50;      // ms
constexpr double DoelGeheugen = 300;     // MB
constexpr double DoelGroei = 1.5;        // first screen at the largest size / at one year
constexpr double VlakOnder = 0.060;      // s; a page this fast counts as flat
constexpr int Verplaatsingen = 10;
constexpr int Bezoeken = 3;
constexpr int PaginaLimiet = 60; // s; a page not open by then is noted and left

void verwerkGebeurtenissen()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Where every open slot and every list of the page stands: a move changes one of them.
QList<int> stand(QWidget *pagina)
{
    QList<int> s;
    for (int slot = 1; slot <= TdmZelkDatabase::AantalSlots; ++slot) {
        const ZelkDataset *ds = dmZelkDatabase->Dataset(slot);
        s << (ds && ds->isOpen() ? ds->recNo() : -2);
    }
    for (const QAbstractItemView *v : pagina->findChildren<QAbstractItemView *>())
        s << v->currentIndex().row();
    return s;
}

// Down, or Up on a page that opens on its last record.
Qt::Key Richting = Qt::Key_Down;

void neer(QWidget *w)
{
    QKeyEvent toets(QEvent::KeyPress, Richting, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &toets);
    verwerkGebeurtenissen();
}

// The widget the arrow key goes to: where the page put the focus when that moves a record, else
// the page's longest visible list.
QWidget *doelVoorVolgende(QWidget *pagina)
{
    const auto beweegt = [pagina](QWidget *w) {
        for (Qt::Key richting : {Qt::Key_Down, Qt::Key_Up}) {
            Richting = richting;
            neer(w); // the first press may only put a list's cursor on its first row
            const QList<int> voor = stand(pagina);
            neer(w);
            if (stand(pagina) != voor)
                return true;
        }
        return false;
    };
    if (QWidget *focus = pagina->focusWidget(); focus && beweegt(focus))
        return focus;
    QAbstractItemView *langste = nullptr;
    for (QAbstractItemView *v : pagina->findChildren<QAbstractItemView *>()) {
        if (v->isVisible() && v->model() &&
            (!langste || v->model()->rowCount() > langste->model()->rowCount()))
            langste = v;
    }
    if (!langste || langste->model()->rowCount() < 3)
        return nullptr;
    langste->setFocus();
    return beweegt(langste) ? langste : nullptr;
}

struct Meting
{
    double eersteScherm = 0;        // s
    std::optional<double> volgende; // ms, mean
    double volgendeMax = 0;         // ms
    int statements = 0;
    double geheugen = 0; // MB, after the page was opened
    QStringList meldingen;
};

// Chooses the tab from the week-close panel, so the previous page is closed and freed before the
// clock starts; the time to the page's first screen in seconds.
double kiesTab(TForm1 &venster, int tab)
{
    venster.KiesTab(TabActies);
    verwerkGebeurtenissen();
    QElapsedTimer klok;
    klok.start();
    venster.KiesTab(tab);
    verwerkGebeurtenissen();
    return klok.nsecsElapsed() / 1e9;
}

Meting meetPagina(TForm1 &venster, int tab, GescripteMeldingen &meldingen)
{
    Meting m;
    meldingen.getoond.clear();
    int statements = 0;
    const auto teller = QObject::connect(
        &SqlTrace::instance(), &SqlTrace::traced, [&statements](const QString &regel) {
            if (!regel.startsWith(QLatin1String("Error")))
                ++statements;
            // For a look at what ran: ZELK_BENCH_SQL set.
            if (qEnvironmentVariableIsSet("ZELK_BENCH_SQL"))
                std::fprintf(stderr, "  sql: %s\n", qPrintable(regel.simplified()));
        });
    SqlTrace::instance().setActive(true);
    QList<double> tijden = {kiesTab(venster, tab)};
    SqlTrace::instance().setActive(false);
    QObject::disconnect(teller);
    m.statements = statements;
    m.meldingen = meldingen.getoond;
    // A busy machine makes one opening a poor figure: the middle one of a few visits counts (the
    // later ones come back to the remembered record, as a user returning to the tab does).
    while (tijden.size() < Bezoeken)
        tijden << kiesTab(venster, tab);
    std::sort(tijden.begin(), tijden.end());
    m.eersteScherm = tijden.at(tijden.size() / 2);
    m.geheugen = residentMb();
    QElapsedTimer klok;
    // For a look at what was measured: ZELK_BENCH_SCHERMEN names a folder for a picture of each
    // first screen.
    if (const QString map = qEnvironmentVariable("ZELK_BENCH_SCHERMEN"); !map.isEmpty())
        venster.grab().save(
            QStringLiteral("%1/%2-%3.png")
                .arg(map, serverKindName(IsMySQL ? ServerKind::MariaDB : ServerKind::Firebird))
                .arg(tab, 2, 10, QLatin1Char('0')));

    TZelkFrame *pagina = venster.HuidigePagina();
    if (QWidget *doel = pagina ? doelVoorVolgende(pagina) : nullptr) {
        double totaal = 0;
        int bewogen = 0;
        for (int i = 0; i < Verplaatsingen; ++i) {
            const QList<int> voor = stand(pagina);
            klok.restart();
            neer(doel);
            const double ms = klok.nsecsElapsed() / 1e6;
            if (stand(pagina) == voor)
                break; // the end of the list
            ++bewogen;
            totaal += ms;
            m.volgendeMax = std::max(m.volgendeMax, ms);
        }
        if (bewogen > 0)
            m.volgende = totaal / bewogen;
    }
    m.geheugen = std::max(m.geheugen, residentMb());
    return m;
}

// One server, in this process, for the tabs asked: after "gereed" one line per page,
// "tab<TAB>seconds<TAB>ms<TAB>max ms<TAB>statements<TAB>MB", then the memory at the start and
// at the end.
int meetServer(ServerKind kind, int jaren, const QList<int> &tabs)
{
    ScratchDatabase database(kind, JaarDatabase(jaren));
    if (!database.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(database.error()));
        return 1;
    }
    if (!ZorgVoorWinkeljaar(database, jaren))
        return 1;
    auto gescript = std::make_unique<GescripteMeldingen>();
    GescripteMeldingen &meldingen = *gescript;
    zetMeldingen(std::move(gescript));
    ZetVerbindingNaar(database);
    VulQueryCatalogus(IsMySQL, IsFirebird);
    TdmZelkDatabase module;
    dmZelkDatabase = &module;
    if (module.Verbind() != 0) {
        std::fprintf(stderr, "geen verbinding\n");
        return 1;
    }
    LaatsteVersie = GeefVersie(); // no list of changes over the window
    const double start = residentMb();

    // Started as the program starts: shown, logged in (as an administrator in developer mode,
    // who sees every tab), the first tab opened.
    TForm1 venster;
    venster.ZetArgumenten({QStringLiteral("zelk"), QStringLiteral("zup")});
    venster.ZetInlogRoutine([] {
        Loginnaam = QStringLiteral("BENCH");
        Rechten = VolledigeRechten(30);
        return true;
    });
    venster.show();
    QElapsedTimer opstart;
    opstart.start();
    while (venster.HuidigeTab() < 0 && opstart.elapsed() < 60000)
        verwerkGebeurtenissen();
    std::printf("gereed\n");
    std::fflush(stdout);
    for (int tab : tabs) {
        const Meting m = meetPagina(venster, tab, meldingen);
        std::printf("%d\t%.3f\t%s\t%.1f\t%d\t%.0f\n", tab, m.eersteScherm,
                    m.volgende ? qPrintable(QString::number(*m.volgende, 'f', 1)) : "-",
                    m.volgendeMax, m.statements, m.geheugen);
        for (const QString &tekst : m.meldingen)
            std::fprintf(stderr, "  %s: melding \"%s\"\n", Tabbladen[tab].titel,
                         qPrintable(tekst.simplified()));
        std::fflush(stdout);
    }
    venster.KiesTab(TabActies);
    verwerkGebeurtenissen();
    std::printf("start\t%.0f\n", start);
    std::printf("einde\t%.0f\n", residentMb());
    std::fflush(stdout);
    Ingelogd = false;
    return 0;
}

// Runs one server's pages in child processes; a page that does not open within the limit is
// noted and the rest go on in a new process.
QMap<QString, QStringList> meetInKind(ServerKind kind, int jaren, QStringList &opmerkingen)
{
    QMap<QString, QStringList> uitkomst;
    QList<int> rest;
    for (int tab = 0; tab < AantalTabbladen; ++tab)
        if (tab != TabActies)
            rest << tab;
    bool volledig = true;
    while (!rest.isEmpty()) {
        QStringList argumenten = {serverKindName(kind), QString::number(jaren)};
        for (int tab : std::as_const(rest))
            argumenten << QString::number(tab);
        QProcess proces;
        proces.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proces.start(QCoreApplication::applicationFilePath(), argumenten);
        bool gereed = false;
        QByteArray buffer;
        for (;;) {
            // Filling the database the first time takes minutes; a page has its limit.
            const bool gelezen = proces.waitForReadyRead(gereed ? PaginaLimiet * 1000 : -1);
            buffer += proces.readAllStandardOutput();
            qsizetype eind;
            while ((eind = buffer.indexOf('\n')) >= 0) {
                const QStringList v = QString::fromUtf8(buffer.left(eind)).split(QLatin1Char('\t'));
                buffer.remove(0, eind + 1);
                if (v.value(0) == QLatin1String("gereed"))
                    gereed = true;
                else if (v.size() >= 2)
                    uitkomst[v[0]] = v;
                bool isTab = false;
                if (const int tab = v.value(0).toInt(&isTab); isTab)
                    rest.removeOne(tab);
            }
            if (gelezen)
                continue;
            if (proces.state() == QProcess::NotRunning) {
                if (!rest.isEmpty()) {
                    opmerkingen << QStringLiteral("%1 x%2: gestopt vóór %3")
                                       .arg(serverKindName(kind))
                                       .arg(jaren)
                                       .arg(QLatin1String(Tabbladen[rest.first()].titel));
                    rest.removeFirst();
                    volledig = false;
                }
                break;
            }
            proces.kill();
            proces.waitForFinished();
            if (!rest.isEmpty()) {
                uitkomst[QString::number(rest.first())] = {QString::number(rest.first()),
                                                           QStringLiteral("timeout")};
                rest.removeFirst();
            }
            volledig = false;
            break;
        }
    }
    if (!volledig)
        opmerkingen << QStringLiteral("%1 x%2: geheugen over meer processen (een pagina werd "
                                      "afgebroken); het hoogste getal is per proces")
                           .arg(serverKindName(kind))
                           .arg(jaren);
    return uitkomst;
}

// One size of one server: first screen (s), next record (ms), statements, MB; "!" where a goal
// is missed.
QString kolom(const QStringList &v)
{
    if (v.value(1) == QLatin1String("timeout"))
        return QStringLiteral("%1!").arg(QStringLiteral("> %1 s").arg(PaginaLimiet), -25);
    if (v.size() < 6)
        return QStringLiteral("%1").arg(QString(), -26);
    const double s = v[1].toDouble();
    const QString volgende = v[2] == QLatin1String("-") ? QStringLiteral("—") : v[2];
    const bool gehaald =
        s < DoelEersteScherm && (v[2] == QLatin1String("-") || v[3].toDouble() < DoelVolgende);
    return QStringLiteral("%1 %2 %3 %4%5")
        .arg(s, 6, 'f', 3)
        .arg(volgende, 6)
        .arg(v[4], 4)
        .arg(v[5], 4)
        .arg(gehaald ? QStringLiteral(" ") : QStringLiteral("!"));
}

// How the first screen grows from the smallest to the largest size: "!" above the allowed
// factor, unless the page stays under the time that counts as flat.
QString groei(const QStringList &klein, const QStringList &groot)
{
    if (klein.size() < 6 || groot.size() < 6)
        return QStringLiteral("%1").arg(QString(), 6);
    const double a = klein[1].toDouble(), b = groot[1].toDouble();
    const double factor = a > 0 ? b / a : 0;
    const bool vlak = b < VlakOnder || factor <= DoelGroei;
    return QStringLiteral("%1%2")
        .arg(QStringLiteral("x%1").arg(factor, 0, 'f', 2), 5)
        .arg(vlak ? QStringLiteral(" ") : QStringLiteral("!"));
}

} // namespace

int main(int argc, char **argv)
{
    // A screen the size of a workstation's, not the offscreen platform's 800 x 600.
    QTemporaryFile scherm;
    if (scherm.open()) {
        scherm.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1280,
                         "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96,
                         "dpr": 1}]})");
        scherm.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + scherm.fileName().toLocal8Bit());
    }
    QApplication app(argc, argv);
    const ServerGuardsStop guardsStop; // before the application closes the connections
    const QStringList argumenten = QCoreApplication::arguments();
    // As a child: the server, the number of years and the tabs to measure.
    for (ServerKind kind : {ServerKind::MariaDB, ServerKind::Firebird}) {
        if (argumenten.value(1) != serverKindName(kind))
            continue;
        QList<int> tabs;
        for (const QString &tab : argumenten.mid(3))
            tabs << tab.toInt();
        return meetServer(kind, std::max(1, argumenten.value(2).toInt()), tabs);
    }

    // The sizes to compare, in years (every table as many times as full): 1 and 4 unless given.
    QList<int> groottes;
    for (const QString &jaren : argumenten.mid(1))
        if (jaren.toInt() > 0)
            groottes << jaren.toInt();
    if (groottes.isEmpty())
        groottes = {1, 4};
    const QList<ServerKind> servers = {ServerKind::MariaDB, ServerKind::Firebird};
    QMap<QString, QMap<int, QMap<QString, QStringList>>> uitkomst; // server → years → tab → fields
    QStringList opmerkingen;
    for (ServerKind kind : servers)
        for (int jaren : std::as_const(groottes))
            uitkomst[serverKindName(kind)][jaren] = meetInKind(kind, jaren, opmerkingen);

    std::printf("\nPer grootte: eerste scherm (s), volgende record (ms, gemiddeld), statements bij "
                "openen, geheugen (MB); groei = eerste scherm bij %d jaar / bij %d jaar\n",
                groottes.last(), groottes.first());
    std::printf("doel: eerste scherm < %.1f s, volgende < %.0f ms, groei <= %.1f (of onder %.0f "
                "ms), programma < %.0f MB; ! = doel gemist\n\n",
                DoelEersteScherm, DoelVolgende, DoelGroei, VlakOnder * 1000, DoelGeheugen);
    QString kop = QStringLiteral("%1").arg(QStringLiteral("pagina"), -14);
    for (ServerKind kind : servers) {
        for (int jaren : std::as_const(groottes))
            kop += QStringLiteral(" | %1").arg(
                QStringLiteral("%1 x%2").arg(serverKindName(kind)).arg(jaren), -26);
        kop += QStringLiteral(" | groei ");
    }
    std::printf("%s\n", qPrintable(kop));
    for (int tab = 0; tab < AantalTabbladen; ++tab) {
        if (tab == TabActies)
            continue;
        const QString nr = QString::number(tab);
        QString regel = QStringLiteral("%1").arg(QLatin1String(Tabbladen[tab].titel), -14);
        for (ServerKind kind : servers) {
            const auto &perGrootte = uitkomst[serverKindName(kind)];
            for (int jaren : std::as_const(groottes))
                regel += QStringLiteral(" | ") + kolom(perGrootte[jaren][nr]);
            regel += QStringLiteral(" | ") +
                     groei(perGrootte[groottes.first()][nr], perGrootte[groottes.last()][nr]);
        }
        std::printf("%s\n", qPrintable(regel));
    }
    for (ServerKind kind : servers) {
        for (int jaren : std::as_const(groottes)) {
            const auto &u = uitkomst[serverKindName(kind)][jaren];
            double hoogste = 0;
            for (const QStringList &v : u)
                if (v.size() >= 6)
                    hoogste = std::max(hoogste, v[5].toDouble());
            std::printf("%s x%d: geheugen bij start %s MB, hoogste %.0f MB, na de laatste pagina "
                        "%s MB%s\n",
                        qPrintable(serverKindName(kind)), jaren,
                        qPrintable(u.value(QStringLiteral("start")).value(1)), hoogste,
                        qPrintable(u.value(QStringLiteral("einde")).value(1)),
                        hoogste < DoelGeheugen ? "" : " !");
        }
    }
    for (const QString &opmerking : std::as_const(opmerkingen))
        std::printf("%s\n", qPrintable(opmerking));
    return 0;
}
