#include "platform/db/zelkdataset.h"
#include "projects/project/frameproject.h"
#include "projects/project/projectenmetregels.h"
#include "support/bevrorenserver.h"
#include "support/eigenservers.h"
#include "support/paginadbtest.h"

namespace {

// The projects page while its server holds still: what it could not read then it reads once the
// server answers again, as soon as the user moves on.
class FrameProjectBevrorenServerTest : public OpEigenServers<PaginaDbTest>
{
};

// The server is frozen while the user moves to another project: its lines and remarks can't be
// read, said once. Once it answers again, the next project shows its lines and remarks, and so
// does the one that could not be read.
TEST_P(FrameProjectBevrorenServerTest,
       AProjectReadWhileTheServerWasFrozenShowsItsLinesOnceItAnswers)
{
    ASSERT_EQ(MaakProjectenMetRegels(*scratch, 3), QString());
    TFrameProject pagina;
    pagina.InitFrame();
    pagina.Starten();
    const auto toont = [&](int project) { ToontProjectMetRegels(pagina, project); };
    pagina.GaNaar(1);
    toont(1);
    const qint64 pid = TestServerPid(*scratch);
    ASSERT_GT(pid, 0);
    {
        Bevriezing bevroren{pid_t(pid)};
        pagina.Lijst()->next();
        EXPECT_FALSE(bevroren.ontdooid) << "the page waited until the server answered again";
    }
    EXPECT_EQ(pagina.HuidigNummer(), 2);
    EXPECT_EQ(m->getoond.size(), 1) << m->getoond.join('|').toStdString();
    m->getoond.clear();
    pagina.Lijst()->next();
    toont(3);
    pagina.Lijst()->prior();
    toont(2);
    EXPECT_EQ(m->getoond, QStringList()) << m->getoond.join('|').toStdString();
    pagina.Sluiten();
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

ZELK_ON_BOTH_SERVERS(FrameProjectBevrorenServerTest);

} // namespace
