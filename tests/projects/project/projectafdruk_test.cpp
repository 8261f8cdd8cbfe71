#include "core/database/queryslot.h"
#include "core/instellingen/zelkinstellingen.h"
#include "projects/project/projectafdruk.h"
#include "support/verkoopdbtest.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScopeGuard>

// The project printouts: the sheet with its lines, remarks that run over pages, and the list's
// row colours carried from one list to the next.
class ProjectAfdrukTest : public VerkoopDbTest
{
};

TEST_P(ProjectAfdrukTest, TheSheetListsTheLinesAndTheRemarksRunOverPages)
{
    voerUit("insert into PROJECT (NUMMER) values (2025030701)");
    voerUit("insert into PROJART (NUMMER, ARTNR, OMSCHR, AANTAL, VERKPREX, BTWCODE) values "
            "(2025030701, 100, 'Kabel', 2, 12.5, '2')");
    voerUit("insert into PROJART (NUMMER, OMSCHR, AANTAL, VERKPREX, BTWCODE) values "
            "(2025030701, 'Arbeid', 1.5, 45, '2')");
    const QuerySlot lijnen(174);
    ASSERT_TRUE(lijnen.ok());
    ASSERT_TRUE(lijnen.ds().open());
    QString opm;
    for (int i = 1; i <= 200; ++i)
        opm += QStringLiteral("Regel %1 van de notities bij dit project.\n").arg(i);
    ProjectKop kop{.nummer = "2025030701",
                   .status = "Open",
                   .omschr = "Keuken",
                   .ordernr = "X1",
                   .klantnr = "7",
                   .naam = "JANSEN",
                   .telnr = "010-1",
                   .opm = opm};
    TdlgProjectAfdruk afdruk(false);
    afdruk.Vul(kop, &lijnen.ds());
    const ReportDocument doc = afdruk.Rapport().render();
    const QStringList eerste = doc.textsOnPage(1);
    EXPECT_TRUE(eerste.contains("2025030701"));
    EXPECT_TRUE(eerste.contains("JANSEN"));
    EXPECT_TRUE(eerste.contains(Loginnaam));
    EXPECT_TRUE(eerste.contains("Kabel"));
    EXPECT_TRUE(eerste.contains("Arbeid"));
    EXPECT_TRUE(eerste.contains("12,50"));
    EXPECT_GE(doc.pages.size(), 3u);
    EXPECT_TRUE(doc.textsOnPage(int(doc.pages.size())).join('\n').contains("Regel 200 van"));

    // The notes carry no lines and no state.
    TdlgProjectAfdruk notities(true);
    notities.Vul(kop, &lijnen.ds());
    const QStringList tekst = notities.Rapport().render().textsOnPage(1);
    EXPECT_FALSE(tekst.contains("Kabel"));
    EXPECT_FALSE(tekst.contains("Status:"));
}

TEST_P(ProjectAfdrukTest, TheNextListStartsWhereTheLastEnded)
{
    for (int n = 1; n <= 3; ++n)
        voerUit(QStringLiteral("insert into PROJECT (NUMMER, OMSCHR) values (%1, 'P%1')").arg(n));
    const auto eersteKleur = [] {
        TdlgProjectenLijst lijst;
        const ReportDocument doc = lijst.Rapport().render();
        for (const ReportElement &e : doc.pages.front().elements)
            if (e.kind == ReportElement::Kind::Fill)
                return e.color;
        return QColor();
    };
    // The rows between the silver ones take the window colour, whatever it is.
    const QPalette gewoon = QGuiApplication::palette();
    const auto terug = qScopeGuard([&] { QGuiApplication::setPalette(gewoon); });
    QPalette palet = gewoon;
    palet.setColor(QPalette::Base, QColor(0xFF, 0xF8, 0xE7));
    QGuiApplication::setPalette(palet);
    TdlgProjectenLijst::Kleurwissel() = true;
    EXPECT_EQ(eersteKleur(), QColor(0xC0, 0xC0, 0xC0));
    // Three rows: the next list starts in the window colour, and the one after that silver.
    EXPECT_EQ(eersteKleur(), QColor(0xFF, 0xF8, 0xE7));
    EXPECT_EQ(eersteKleur(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

ZELK_ON_BOTH_SERVERS(ProjectAfdrukTest);
