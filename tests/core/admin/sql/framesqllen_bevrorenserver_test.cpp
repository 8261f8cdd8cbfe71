#include "core/admin/sql/framesqllen.h"
#include "core/admin/sql/sqlconsole.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/dbwidgets/zelkdbmemo.h"
#include "support/bevrorenserver.h"
#include "support/eigenservers.h"
#include "support/moduletest.h"

#include <QLabel>
#include <QToolButton>

namespace {

// The console's statement on a server that stops answering while it works: the guard cuts it,
// and the console says so instead of ending in silence.
class FramesqlBevrorenServerTest : public OpEigenServers<ModuleTest>
{
protected:
    void SetUp() override
    {
        OpEigenServers<ModuleTest>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SqlBibliotheekSlot = SqlResultaatSlot = SqlOnthoudenID = -1;
        Loginnaam = "ADMIN";
        pagina = std::make_unique<TFramesql>();
        pagina->resize(800, 600);
        pagina->InitFrame();
        pagina->Starten();
    }
    void TearDown() override
    {
        if (pagina)
            pagina->Sluiten();
        pagina.reset();
        SqlBibliotheekSlot = SqlResultaatSlot = SqlOnthoudenID = -1;
        OpEigenServers<ModuleTest>::TearDown();
    }

    std::unique_ptr<TFramesql> pagina;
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
    pagina->DBMemo1->setPlainText(scratch->isMySQL() ? QStringLiteral("select sleep(25)")
                                                     : QStringLiteral("select * from WACHT(25)"));
    ASSERT_TRUE(pagina->ToolButton11->isEnabled());
    const qint64 server = TestServerPid(*scratch);
    ASSERT_GT(server, 0);
    bool ontdooid = false;
    {
        std::unique_ptr<Bevriezing> bevroren;
        std::thread vriezer([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            bevroren = std::make_unique<Bevriezing>(pid_t(server));
        });
        pagina->ToolButton11Click();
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

ZELK_ON_BOTH_SERVERS(FramesqlBevrorenServerTest);

} // namespace
