#include "core/admin/sql/framesqltest.h"
#include "support/bevrorenserver.h"
#include "support/eigenservers.h"

#include <QLabel>
#include <QToolButton>

namespace {

// The console's statement on a server that stops answering while it works: the guard cuts it,
// and the console says so instead of ending in silence.
class FramesqlBevrorenServerTest : public OpEigenServers<FramesqlTest>
{
};

TEST_P(FramesqlBevrorenServerTest, AStatementCutByTheGuardSaysWhy)
{
    // Firebird has no sleep: the procedure works until the time is up.
    if (!scratch->isMySQL()) {
        ASSERT_EQ(scratch->exec(QStringLiteral(
                      "create procedure WACHT (SECONDEN integer) returns (KLAAR integer) as "
                      "declare begint timestamp; "
                      "begin "
                      "  begint = cast('NOW' as timestamp); "
                      "  klaar = 0; "
                      "  while (datediff(second from begint to cast('NOW' as timestamp)) < "
                      "seconden) do klaar = klaar + 1; "
                      "  suspend; "
                      "end")),
                  QString());
    }
    const qint64 server = TestServerPid(*scratch);
    ASSERT_GT(server, 0);
    // Frozen before the statement reaches the server, or while the server works on it.
    for (const int naMs : {0, 500}) {
        SCOPED_TRACE(naMs == 0 ? "frozen before" : "frozen while it runs");
        m->getoond.clear();
        pagina->DBMemo1->setPlainText(scratch->isMySQL()
                                          ? QStringLiteral("select sleep(25)")
                                          : QStringLiteral("select * from WACHT(25)"));
        ASSERT_TRUE(pagina->ToolButton11->isEnabled());
        bool ontdooid = false;
        {
            std::unique_ptr<Bevriezing> bevroren;
            std::thread vriezer([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(naMs));
                bevroren = std::make_unique<Bevriezing>(pid_t(server));
            });
            if (naMs == 0)
                vriezer.join();
            pagina->ToolButton11Click();
            if (vriezer.joinable())
                vriezer.join();
            ontdooid = bevroren->ontdooid;
        }
        EXPECT_FALSE(ontdooid) << "the statement waited until the server answered again";
        ASSERT_EQ(m->getoond.size(), 1) << m->getoond.join('|').toStdString();
        EXPECT_FALSE(m->getoond[0].trimmed().isEmpty());
        EXPECT_EQ(pagina->lbAantal->text(), QStringLiteral("0"));
        EXPECT_TRUE(pagina->ToolButton11->isEnabled());

        // Once the server answers again, the console works on a connection opened anew.
        m->getoond.clear();
        pagina->DBMemo1->setPlainText(QStringLiteral("select * from USERS"));
        pagina->ToolButton11Click();
        EXPECT_EQ(m->getoond, QStringList());
        EXPECT_GT(pagina->lbAantal->text().toInt(), 0);
    }
}

ZELK_ON_BOTH_SERVERS(FramesqlBevrorenServerTest);

} // namespace
