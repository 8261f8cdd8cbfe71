#include "core/database/nakijker.h"
#include "core/database/postboeking.h"
#include "core/toegang/rechten.h"
#include "core/venster/zelkframe.h"
#include "platform/db/sqltrace.h"
#include "platform/dbwidgets/zelktablemodel.h"
#include "trade/artikelen/frameartikelen.h"
#include "trade/debiteuren/framedebiteuren.h"
#include "trade/uitgaven/frameuitgaven.h"

#include "support/onbekendecommit.h"
#include "support/tcpdoorgever.h"
#include "support/verkoopdbtest.h"

#include <QCoreApplication>
#include <QDate>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Acts on the network at the statement that makes a page's change final: the commit of its
// transaction or, for a change written without one, the write itself (its answer is then its
// commit's). `actie` runs just before it goes out.
class BijHetVastleggen
{
public:
    BijHetVastleggen(const QString &tabel, const QString &verbinding, std::function<void()> actie)
        : m_actie(std::move(actie))
    {
        Transaction::setCommitHooks([this] { voor(); }, {});
        m_traceAan = SqlTrace::instance().isActive();
        SqlTrace::instance().setActive(true);
        m_trace = QObject::connect(
            &SqlTrace::instance(), &SqlTrace::traced, [this, tabel, verbinding](const QString &r) {
                const bool schrijft = (r.startsWith(QLatin1String("INSERT INTO")) ||
                                       r.startsWith(QLatin1String("UPDATE"))) &&
                                      r.contains(tabel, Qt::CaseInsensitive);
                if (schrijft && !Transaction::isOpenOn(verbinding))
                    voor();
            });
    }
    ~BijHetVastleggen()
    {
        QObject::disconnect(m_trace);
        SqlTrace::instance().setActive(m_traceAan);
        Transaction::setCommitHooks({}, {});
    }
    BijHetVastleggen(const BijHetVastleggen &) = delete;
    BijHetVastleggen &operator=(const BijHetVastleggen &) = delete;

    bool gebeurd() const { return m_gebeurd; }

private:
    void voor()
    {
        if (!std::exchange(m_gebeurd, true))
            m_actie();
    }
    std::function<void()> m_actie;
    QMetaObject::Connection m_trace;
    bool m_traceAan = false;
    bool m_gebeurd = false;
};

// A change typed on a page that books money or stock (an expense, a payment ticked, a stock
// corrected) is a booking: when the answer to its commit is lost it says what the server holds,
// or that it is not known, and it is never stored twice nor written again by itself.
class PostBoekingTest : public VerkoopDbTest
{
protected:
    void SetUp() override
    {
        VerkoopDbTest::SetUp();
        bewaardeRechten = Rechten;
        Rechten = VolledigeRechten(30);
        for (const int faktnr : {112, 7, 9, 8})
            voerUit(QStringLiteral("insert into DEBIT (FAKTNR, DATUM, KLANTNR, NAAM, BEDRAGEX, "
                                   "BEDRAGINC, GEPRINT, BETAALD, VERWERKT, AANMANING) values "
                                   "(%1, '2026-12-07', 1, 'Müller ', 10, 12.1, 'F', 'F', 'F', 0)")
                        .arg(faktnr));
        for (const int nr : {55, 56, 57, 58})
            voerUit(QStringLiteral("insert into ARTIKEL2 (NR, OMSCHR, VOORRAAD) values "
                                   "(%1, 'Kraan ', 20)")
                        .arg(nr));
    }
    void TearDown() override
    {
        Rechten = bewaardeRechten;
        VerkoopDbTest::TearDown();
    }

    QStringList gemeld(const QString &stuk)
    {
        QCoreApplication::processEvents(); // what is said once the post has ended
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
    pagina->InitFrame();
    pagina->Starten();
    return pagina;
}

const Pagina paginas[] = {
    {"an expense typed on Uitgaven", "UITGAVEN", open<TFrameUitgaven>,
     [](TZelkFrame &p) {
         auto *model =
             qobject_cast<ZelkTableModel *>(static_cast<TFrameUitgaven &>(p).DBGrid8->model());
         return model ? model->dataset() : nullptr;
     },
     [](ZelkDataset &ds, int i) {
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
         ASSERT_TRUE(ds.locate("FAKTNR", {QList<int>{112, 7, 9, 8}.at(i)}));
         ds.fieldByName("BETAALD").setValue(QStringLiteral("T"));
     },
     [](int i) {
         return QStringLiteral("select count(*) from DEBIT where FAKTNR = %1 and BETAALD = 'T'")
             .arg(QList<int>{112, 7, 9, 8}.at(i));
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

// The answer to the commit is lost, and the server can't be asked until the network is back:
// the post is not known, said so, and not written again; then the page's timer or the next post
// of the row finds out what the server holds. Made: the post stands. Not made: the row is still
// being edited as typed and the next post stores it once.
TEST_P(PostBoekingTest, APostWhoseAnswerIsLostSaysWhatTheServerHoldsAndIsStoredOnce)
{
    TcpDoorgever netwerk(quint16(scratch->port()));
    ASSERT_TRUE(VerbindVia(netwerk, *module));
    struct Geval
    {
        const char *naam;
        bool gemaakt;
        bool doorTimer; // else heard at the next post of the row
    };
    const Geval gevallen[] = {
        {"made, heard by the timer", true, true},
        {"made, heard at the next post", true, false},
        {"not made, heard by the timer", false, true},
        {"not made, heard at the next post", false, false},
    };
    const QString eerder =
        QStringLiteral("De wijziging waarvan niet bekend was of zij was opgeslagen, is ");
    for (const Pagina &p : paginas) {
        for (int i = 0; i < int(std::size(gevallen)); ++i) {
            const Geval &g = gevallen[i];
            SCOPED_TRACE(std::string(p.naam) + ": " + g.naam);
            meldingen().getoond.clear();
            const auto pagina = p.maak();
            ZelkDataset *ds = p.lijst(*pagina);
            ASSERT_NE(ds, nullptr);
            p.wijzig(*ds, i);
            ASSERT_TRUE(ds->isEditing());
            const QVariantList getypt = rij(*ds);
            {
                BijHetVastleggen bij(p.tabel, module->Verbindingsnaam(), [&] {
                    g.gemaakt ? netwerk.kapNaAntwoord() : netwerk.weiger(true);
                });
                module->SaveChanges();
                ASSERT_TRUE(bij.gebeurd());
                EXPECT_EQ(gemeld("niet bekend of de wijziging is opgeslagen").size(), 1);
                EXPECT_TRUE(ds->postOutcomeOpen());
                EXPECT_EQ(rij(*ds), getypt) << "the row as typed";
                // Still away: the next post stores nothing and says it is still not known.
                module->SaveChanges();
                EXPECT_EQ(gemeld("nog niet bekend").size(), 1);
                EXPECT_EQ(OpenPosts(), 1);
                netwerk.weiger(false);
            }
            ASSERT_EQ(waarde(p.opgeslagen(i)).toInt(), g.gemaakt ? 1 : 0)
                << "the server holds what the case says";
            meldingen().getoond.clear();
            if (g.doorTimer)
                EXPECT_TRUE(
                    QTest::qWaitFor([] { return OpenPosts() == 0; }, NaKijker::IntervalMs + 5000));
            else
                module->SaveChanges();
            QCoreApplication::processEvents();
            EXPECT_EQ(OpenPosts(), 0);
            EXPECT_FALSE(ds->postOutcomeOpen());
            if (g.gemaakt) {
                EXPECT_FALSE(ds->isEditing()) << "the post stands";
                EXPECT_EQ(meldingen().getoond, QStringList{eerder + "toch opgeslagen."});
            } else if (g.doorTimer) {
                EXPECT_TRUE(ds->isEditing()) << "the row is still being edited as typed";
                EXPECT_EQ(rij(*ds), getypt);
                EXPECT_EQ(meldingen().getoond,
                          QStringList{eerder + "niet opgeslagen. Zij staat nog klaar: sla haar "
                                               "opnieuw op."});
                module->SaveChanges();
            } else {
                EXPECT_TRUE(meldingen().getoond.isEmpty()) << "the post that asked stored it";
            }
            EXPECT_FALSE(ds->isEditing());
            EXPECT_EQ(waarde(p.opgeslagen(i)).toInt(), 1) << "stored once";
            EXPECT_EQ(waarde("select count(*) from NUMMERS where naam like 'Boeking %'").toInt(),
                      0);
            pagina->Sluiten();
            EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
        }
    }
}

ZELK_ON_BOTH_SERVERS(PostBoekingTest);

} // namespace
