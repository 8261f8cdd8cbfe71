/*
 * Checks that a booking page's save, when the server is held or the session ended right as its
 * change becomes final, says what the server holds or that it is not known, and never stores the
 * change twice. BijHetVastleggen hooks the transaction's commit and the SQL trace so a test action
 * runs just before that final statement and, optionally, another once its call returns. The
 * fixture seeds invoices and articles, grants full rights, and gives helpers for the server
 * session, ending it and reading shown messages. Each of the three pages is run against each of
 * the three cases, and each run ends with a second save that must store the change exactly once.
 */
#include "core/database/postboeking.h"
#include "core/toegang/rechten.h"
#include "core/venster/zelkframe.h"
#include "platform/db/sqltrace.h"
#include "platform/dbwidgets/zelktablemodel.h"
#include "trade/artikelen/frameartikelen.h"
#include "trade/debiteuren/framedebiteuren.h"
#include "trade/uitgaven/frameuitgaven.h"

#include "support/bevrorenserver.h"
#include "support/eigenservers.h"
#include "support/verkoopdbtest.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlQuery>
#include <QTableView>
#include <QThread>

#include <functional>
#include <memory>

namespace {

// Acts on the server at the statement that makes a page's change final: the commit of its
// transaction or, for a change written without one, the write itself (its answer is then its
// commit's). `actie` runs just before it goes out; `naAntwoord`, when given, as soon as its call
// has returned.
class BijHetVastleggen
{
public:
    BijHetVastleggen(const QString &tabel, const QString &verbinding, std::function<void()> actie,
                     std::function<void()> naAntwoord)
        : m_actie(std::move(actie))
        , m_naAntwoord(std::move(naAntwoord))
    {
        // The before-commit hook acts for changes written in a transaction; the after-commit hook
        // marks that the commit's call has returned.
        Transaction::setCommitHooks([this] { voor(); }, [this] { beantwoord(); });
        // The trace's earlier state is kept so the destructor can restore it.
        m_traceAan = SqlTrace::instance().isActive();
        SqlTrace::instance().setActive(true);
        // The trace is needed for a change written without a transaction, where no commit hook
        // fires.
        m_trace = QObject::connect(
            &SqlTrace::instance(), &SqlTrace::traced, [this, tabel, verbinding](const QString &r) {
                // A traced statement counts as the write when it starts as an insert or update and
                // names the table in any case, e.g. "UPDATE debit SET ..." for DEBIT.
                const bool schrijft = (r.startsWith(QLatin1String("INSERT INTO")) ||
                                       r.startsWith(QLatin1String("UPDATE"))) &&
                                      r.contains(tabel, Qt::CaseInsensitive);
                // Inside an open transaction the commit hook acts instead, so the write itself is
                // let pass; an "Error:" line is taken as the write's call having returned.
                if (schrijft && !Transaction::isOpenOn(verbinding))
                    voor();
                else if (r.startsWith(QLatin1String("Error:")))
                    beantwoord();
            });
    }
    // The hooks and the connection capture this object, so it must be torn down before it goes out
    // of scope.
    ~BijHetVastleggen()
    {
        QObject::disconnect(m_trace);
        SqlTrace::instance().setActive(m_traceAan);
        Transaction::setCommitHooks({}, {});
    }
    // Copies are deleted because the lambdas capture this.
    BijHetVastleggen(const BijHetVastleggen &) = delete;
    BijHetVastleggen &operator=(const BijHetVastleggen &) = delete;

    bool gebeurd() const { return m_gebeurd; }

private:
    void voor()
    {
        // std::exchange makes actie run once, even when both the trace and a commit hook reach
        // this point.
        if (!std::exchange(m_gebeurd, true))
            m_actie();
    }
    void beantwoord()
    {
        // The after-answer action runs only after the action before it, at most once, and only
        // when one was given.
        if (m_gebeurd && !std::exchange(m_beantwoord, true) && m_naAntwoord)
            m_naAntwoord();
    }
    std::function<void()> m_actie, m_naAntwoord;
    QMetaObject::Connection m_trace;
    bool m_traceAan = false;
    bool m_gebeurd = false;
    bool m_beantwoord = false;
};

// A change typed on a page that books money or stock (an expense, a payment ticked, a stock
// corrected) is a booking: when the answer to its commit is lost it says what the server holds,
// or that it is not known, and it is never stored twice nor written again by itself.
class PostBoekingBevrorenServerTest : public OpEigenServers<VerkoopDbTest>
{
protected:
    void SetUp() override
    {
        OpEigenServers<VerkoopDbTest>::SetUp();
        // A skipped run saved no rights, which is why TearDown restores them only when the run was
        // not skipped.
        if (IsSkipped())
            return;
        bewaardeRechten = Rechten;
        Rechten = VolledigeRechten(30);
        // One invoice per case index, in the same order the Debiteuren page's change picks them by
        // `i`.
        for (const int faktnr : {112, 7, 9})
            voerUit(QStringLiteral("insert into DEBIT (FAKTNR, DATUM, KLANTNR, NAAM, BEDRAGEX, "
                                   "BEDRAGINC, GEPRINT, BETAALD, VERWERKT, AANMANING) values "
                                   "(%1, '2026-12-07', 1, 'Müller ', 10, 12.1, 'F', 'F', 'F', 0)")
                        .arg(faktnr));
        // Articles 55 to 57 match the Artikel page's change, which locates NR 55 + i.
        for (const int nr : {55, 56, 57})
            voerUit(QStringLiteral("insert into ARTIKEL2 (NR, OMSCHR, VOORRAAD) values "
                                   "(%1, 'Kraan ', 20)")
                        .arg(nr));
    }
    void TearDown() override
    {
        if (!IsSkipped())
            Rechten = bewaardeRechten;
        OpEigenServers<VerkoopDbTest>::TearDown();
    }

    // The session the server knows the program's connection by.
    qint64 sessie()
    {
        // The connection is looked up without being opened, so this reads the session the program
        // already holds.
        QSqlQuery q(QSqlDatabase::database(module->Verbindingsnaam(), false));
        const bool gelezen = q.exec(scratch->isMySQL() ? QStringLiteral("select connection_id()")
                                                       : QStringLiteral("select current_connection "
                                                                        "from rdb$database")) &&
                             q.next();
        EXPECT_TRUE(gelezen);
        // On failure the expectation fails and 0 is returned rather than a wrong id.
        return gelezen ? q.value(0).toLongLong() : 0;
    }
    void beeindig(qint64 id)
    {
        // MySQL ends a session by KILL; on the other server the session's row is deleted from
        // mon$attachments.
        voerUit((scratch->isMySQL() ? QStringLiteral("KILL CONNECTION %1")
                                    : QStringLiteral("delete from mon$attachments where "
                                                     "mon$attachment_id = %1"))
                    .arg(id));
    }
    QStringList gemeld(const QString &stuk)
    {
        QCoreApplication::processEvents(); // what is said once the post has ended
        // The match is a case-insensitive substring of each shown message.
        return meldingen().getoond.filter(stuk, Qt::CaseInsensitive);
    }
    // The row being edited, as it stands in the dataset.
    static QVariantList rij(const ZelkDataset &ds)
    {
        QVariantList waarden;
        for (int i = 0; i < ds.fieldCount(); ++i)
            waarden << ds.value(i);
        return waarden;
    }

    QString bewaardeRechten;
};

// The three pages, each with a change of its own per case (`i`), and how many rows of the
// server hold it.
struct Pagina
{
    const char *naam;
    const char *tabel;
    std::function<std::unique_ptr<TZelkFrame>()> maak;
    std::function<ZelkDataset *(TZelkFrame &)> lijst;
    std::function<void(ZelkDataset &, int i)> wijzig;
    std::function<QString(int i)> opgeslagen;
};

template <class Frame> std::unique_ptr<TZelkFrame> open()
{
    auto pagina = std::make_unique<Frame>();
    // InitFrame runs before Starten.
    pagina->InitFrame();
    pagina->Starten();
    return pagina;
}

const Pagina paginas[] = {
    {"an expense typed on Uitgaven", "UITGAVEN", open<TFrameUitgaven>,
     [](TZelkFrame &p) {
         // The expense page's dataset is reached through its grid's model; a model of another type
         // gives null, which the test asserts against.
         auto *model =
             qobject_cast<ZelkTableModel *>(static_cast<TFrameUitgaven &>(p).DBGrid8->model());
         return model ? model->dataset() : nullptr;
     },
     [](ZelkDataset &ds, int i) {
         // Each case appends its own row, NR 41, 42 or 43, so the counts of one case don't see
         // another's.
         ASSERT_TRUE(ds.append());
         ds.fieldByName("NR").setValue(41 + i);
         ds.fieldByName("DATUM").setValue(QDate(2026, 12, 13));
         ds.fieldByName("OMSCHR").setValue(QStringLiteral("Printerpapier café "));
         ds.fieldByName("EXBTW").setValue(10.0);
         ds.fieldByName("BTW").setValue(2.1);
         ds.fieldByName("INCLBTW").setValue(12.1);
         ds.fieldByName("VIA").setValue(QStringLiteral("Kas"));
     },
     [](int i) {
         return QStringLiteral("select count(*) from UITGAVEN where NR = %1").arg(41 + i);
     }},
    {"a payment ticked on Debiteuren", "DEBIT", open<TFrameDebiteuren>,
     [](TZelkFrame &p) { return static_cast<TFrameDebiteuren &>(p).Debiteuren(); },
     [](ZelkDataset &ds, int i) {
         // Case 1 ticks invoice 7 as paid, for example.
         ASSERT_TRUE(ds.locate("FAKTNR", {QList<int>{112, 7, 9}.at(i)}));
         ds.fieldByName("BETAALD").setValue(QStringLiteral("T"));
     },
     [](int i) {
         return QStringLiteral("select count(*) from DEBIT where FAKTNR = %1 and BETAALD = 'T'")
             .arg(QList<int>{112, 7, 9}.at(i));
     }},
    {"a stock corrected on Artikel", "ARTIKEL2", open<TFrameArtikelen>,
     [](TZelkFrame &p) { return static_cast<TFrameArtikelen &>(p).Lijst(); },
     [](ZelkDataset &ds, int i) {
         ASSERT_TRUE(ds.locate("NR", {55 + i}));
         ds.fieldByName("VOORRAAD").setValue(17.0);
     },
     [](int i) {
         return QStringLiteral("select count(*) from ARTIKEL2 where NR = %1 and VOORRAAD = 17")
             .arg(55 + i);
     }},
};

TEST_P(PostBoekingBevrorenServerTest, APostWhoseAnswerIsLostSaysWhatTheServerHoldsAndIsStoredOnce)
{
    enum class Verwacht { AlsDeServerHoudt, NietGemaakt, Onbekend };
    enum class Actie { Bevries, Beeindig };
    struct Geval
    {
        const char *naam;
        Actie actie;
        bool ontdooiBijAntwoord; // else once the post has returned
        Verwacht verwacht;
    };
    // The index of a case is also the `i` passed to each page's change.
    const Geval gevallen[] = {
        {"the answer to its commit is lost", Actie::Bevries, true, Verwacht::AlsDeServerHoudt},
        {"the session is ended before its commit", Actie::Beeindig, false, Verwacht::NietGemaakt},
        {"the server stays away through the look-up", Actie::Bevries, false, Verwacht::Onbekend},
    };
    // The held server is addressed by its process id.
    const pid_t pid = pid_t(TestServerPid(*scratch));
    ASSERT_GT(pid, 0);
    for (const Pagina &p : paginas) {
        for (int i = 0; i < int(std::size(gevallen)); ++i) {
            const Geval &g = gevallen[i];
            SCOPED_TRACE(std::string(p.naam) + ": " + g.naam);
            meldingen().getoond.clear();
            const auto pagina = p.maak();
            ZelkDataset *ds = p.lijst(*pagina);
            ASSERT_NE(ds, nullptr);
            // The session id is read before the change, as the Beeindig case needs it while the
            // save is under way.
            const qint64 id = sessie();
            p.wijzig(*ds, i);
            ASSERT_TRUE(ds->isEditing());
            // The row as typed, compared against when the change was not stored.
            const QVariantList getypt = rij(*ds);
            {
                // Declared before `bij`, so the hooks are removed before the hold is released at
                // the end of the block.
                std::unique_ptr<Bevriezing> bevroren;
                BijHetVastleggen bij(
                    p.tabel, module->Verbindingsnaam(),
                    [&] {
                        if (g.actie == Actie::Bevries)
                            bevroren = std::make_unique<Bevriezing>(pid);
                        else
                            beeindig(id);
                    },
                    [&] {
                        // In the other cases the hold lasts until the block ends, so in the
                        // Onbekend case both saves run while the server is away.
                        if (g.ontdooiBijAntwoord)
                            bevroren.reset();
                    });
                module->SaveChanges();
                ASSERT_TRUE(bij.gebeurd());
                if (g.verwacht == Verwacht::Onbekend) {
                    EXPECT_EQ(gemeld("niet bekend of de wijziging").size(), 1);
                    EXPECT_TRUE(ds->postOutcomeOpen());
                    // Still away: the next action stores nothing and says it is still not known.
                    module->SaveChanges();
                    EXPECT_EQ(gemeld("nog niet bekend").size(), 1);
                    EXPECT_EQ(OpenPosts(), 1);
                }
                // ontdooid being set would mean the save stopped waiting on its own.
                EXPECT_FALSE(bevroren && bevroren->ontdooid)
                    << "nothing cut the wait for the server";
            }
            if (g.verwacht == Verwacht::Onbekend) {
                // The server answers again: the timer's look-up says what became of the post.
                for (int poging = 0; poging < 40 && OpenPosts() > 0; ++poging) {
                    KijkOpenPostsNa();
                    if (OpenPosts() > 0)
                        QThread::msleep(250);
                }
                ASSERT_EQ(OpenPosts(), 0);
            }
            const int n = waarde(p.opgeslagen(i)).toInt();
            // Zero or one row: the change is never stored twice.
            ASSERT_LE(n, 1);
            // After an ended session the change must not be on the server; a lost answer may leave
            // it either way.
            EXPECT_TRUE(n == 0 || g.verwacht != Verwacht::NietGemaakt) << "stored after all";
            if (n == 1) {
                EXPECT_FALSE(ds->isEditing()) << "the post stands";
                EXPECT_TRUE(gemeld("kon niet worden opgeslagen").isEmpty());
                EXPECT_EQ(gemeld("toch opgeslagen").size(),
                          g.verwacht == Verwacht::Onbekend ? 1 : 0);
            } else {
                EXPECT_TRUE(ds->isEditing()) << "the row is still being edited as typed";
                EXPECT_EQ(rij(*ds), getypt);
                // A change heard later as not made gets a different message than one whose save
                // failed outright.
                EXPECT_EQ(gemeld(g.verwacht == Verwacht::Onbekend ? "is niet opgeslagen"
                                                                  : "kon niet worden opgeslagen")
                              .size(),
                          1);
            }
            EXPECT_FALSE(ds->postOutcomeOpen());
            // Posted again, it is stored once.
            module->SaveChanges();
            EXPECT_EQ(waarde(p.opgeslagen(i)).toInt(), 1);
            EXPECT_FALSE(ds->isEditing());
            // No booking marks are left behind on NUMMERS.
            EXPECT_EQ(waarde("select count(*) from NUMMERS where naam like 'Boeking %'").toInt(),
                      0);
            pagina->Sluiten();
            // Closing the page frees every slot it took.
            EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
        }
    }
}

ZELK_ON_BOTH_SERVERS(PostBoekingBevrorenServerTest);

} // namespace
