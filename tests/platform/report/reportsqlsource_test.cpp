#include "platform/report/report.h"
#include "platform/report/reportsource.h"
#include "support/dbtest.h"

#include <QSqlQuery>

class ReportSqlSource : public DatabaseTest
{
};

// A select feeds a report directly; field names are matched without case, as the two servers
// spell them differently.
TEST_P(ReportSqlSource, ReportWalksASelectWithItsSums)
{
    ASSERT_EQ(scratch->exec("create table REGELS (ID integer not null primary key, "
                            "OMSCHR varchar(30), TOTAAL numeric(10,2))"),
              "");
    ASSERT_EQ(scratch->exec("insert into REGELS values (1, 'Schroeven', 1234.50)"), "");
    ASSERT_EQ(scratch->exec("insert into REGELS values (2, 'Moeren', 2.25)"), "");
    QSqlQuery query(scratch->db());
    ASSERT_TRUE(query.exec("select id, omschr, totaal from REGELS order by id"));
    SqlQuerySource source(query);

    Report report;
    report.rows = &source;
    report.detail.height = 5;
    report.detail.add<ReportField>(QRectF(0, 0, 50, 5), QStringLiteral("Omschr"));
    report.detail.add<ReportField>(QRectF(60, 0, 30, 5), QStringLiteral("totaal"),
                                   QStringLiteral("#,##0.00"));
    report.summary.height = 5;
    report.summary.add<ReportExpression>(QRectF(60, 0, 30, 5), ReportExpression::Aggregate::Sum,
                                         QStringLiteral("TOTAAL"), QStringLiteral("#,##0.00"));
    // Two passes over the same select: the counting pass must not use the rows up.
    EXPECT_EQ(report.render().textsOnPage(1),
              (QStringList{"Schroeven", "1.234,50", "Moeren", "2,25", "1.236,75"}));
}

ZELK_ON_BOTH_SERVERS(ReportSqlSource);
