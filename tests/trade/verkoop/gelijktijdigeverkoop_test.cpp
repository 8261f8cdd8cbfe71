#include "support/dbtest.h"
#include "support/gelijktijdigeverkoop.h"

#include <QCoreApplication>

namespace {

constexpr int Processen = 4;
constexpr int VerkopenPerProces = 50;

// Four workstations each process fifty cash sales with an invoice on one database at the same
// moment: every step of every sale is booked, the invoice numbers run without gaps or doubles
// and the stock comes out exact.
using GelijktijdigeVerkoopTest = DatabaseTest;

TEST_P(GelijktijdigeVerkoopTest, EverySaleBookedOnce)
{
    ASSERT_TRUE(MaakVerkoopDatabase(*scratch));
    std::vector<std::unique_ptr<QProcess>> kinderen;
    for (int i = 1; i <= Processen; ++i)
        kinderen.push_back(StartVerkoopKind(
            *scratch, QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=GelijktijdigeVerkoop.Kind")}, i, VerkopenPerProces));
    // Each workstation's own report of what failed, shown with whatever the database lacks.
    QString gezegd;
    for (const auto &kind : kinderen) {
        const bool klaar = kind->waitForFinished(240000);
        gezegd += QString::fromLocal8Bit(kind->readAll());
        ASSERT_TRUE(klaar) << gezegd.toStdString();
        EXPECT_EQ(kind->exitStatus(), QProcess::NormalExit) << gezegd.toStdString();
        EXPECT_EQ(kind->exitCode(), 0) << gezegd.toStdString();
    }
    const QStringList fouten = ControleerVerkopen(*scratch, Processen * VerkopenPerProces);
    EXPECT_TRUE(fouten.isEmpty()) << fouten.join(QLatin1Char('\n')).toStdString() << "\n"
                                  << gezegd.toStdString();
}

ZELK_ON_BOTH_SERVERS(GelijktijdigeVerkoopTest);

// The workstation's side of the test above, run in a process of its own.
TEST(GelijktijdigeVerkoop, Kind)
{
    if (!IsVerkoopKind())
        GTEST_SKIP() << "runs only as a workstation of EverySaleBookedOnce";
    EXPECT_EQ(DraaiVerkoopKind(), 0);
}

} // namespace
