#include "core/database/queryslot.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/instellingen/printopdrachten.h"
#include "platform/report/reportmetrics.h"
#include "projects/project/projectafdruk.h"
#include "support/verkoopdbtest.h"

#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>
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
    lijnen.ds().setParamValue(QStringLiteral("NUMMER"), 2025030701);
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

// True when every word of the element fits its box (word wrap takes care of the rest) and the
// box lies on the paper.
::testing::AssertionResult Heel(const ReportElement &e, const ReportDocument &doc)
{
    for (const QString &regel :
         e.text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        if (ReportMetrics::textWidth(regel, e.font) > e.rect.width() + 0.01)
            return ::testing::AssertionFailure() << "wider than its box: " << regel.toStdString();
    if (e.rect.right() > doc.paperMm().width())
        return ::testing::AssertionFailure() << "beyond the paper at " << e.rect.right();
    return ::testing::AssertionSuccess();
}

const ReportElement *MetTekst(const ReportDocument &doc, const QString &deel)
{
    for (const ReportPage &p : doc.pages)
        for (const ReportElement &e : p.elements)
            if (e.kind == ReportElement::Kind::Text && e.text.contains(deel))
                return &e;
    return nullptr;
}

// Printed with the jobs as a new workstation has them, nothing is cut: the list keeps its
// landscape page for the company name, and a word longer than the notes' width is wrapped.
TEST_P(ProjectAfdrukTest, ThePrintoutsCutNoText)
{
    const std::array<TPrinterInstelling, AantalPrintopdrachten + 1> bewaard = PrinterInstellingen;
    for (int job : {JobProjectNotities, JobProjectenLijst})
        PrinterInstellingen[size_t(job)].papierformaat = QString();
    voerUit("delete from BDATA where VELDNAAM = 'Firmanaam'");
    voerUit("insert into BDATA (VELDNAAM, WAARDE) values "
            "('Firmanaam', 'Installatiebedrijf Van den Berg BV')");
    voerUit("insert into PROJECT (NUMMER, KLANTNAAM) values (1, 'Jansen')");
    {
        TdlgProjectenLijst lijst;
        StelPrinterIn(JobProjectenLijst, lijst.Rapport());
        const ReportDocument doc = lijst.Rapport().render();
        const ReportElement *naam = MetTekst(doc, QStringLiteral("Installatiebedrijf"));
        ASSERT_NE(naam, nullptr);
        EXPECT_TRUE(Heel(*naam, doc));
    }
    const QString woord = QStringLiteral("Aansluiting") + QString(150, QLatin1Char('x'));
    TdlgProjectAfdruk notities(true);
    ProjectKop kop;
    kop.nummer = QStringLiteral("1");
    kop.opm = QStringLiteral("Let op: ") + woord;
    notities.Vul(kop, nullptr);
    StelPrinterIn(JobProjectNotities, notities.Rapport());
    const ReportDocument doc = notities.Rapport().render();
    const ReportElement *opm = MetTekst(doc, QStringLiteral("Aansluiting"));
    ASSERT_NE(opm, nullptr);
    EXPECT_TRUE(Heel(*opm, doc));
    EXPECT_EQ(QString(opm->text).remove(QLatin1Char('\n')).remove(QLatin1Char(' ')),
              QStringLiteral("Letop:") + woord);
    PrinterInstellingen = bewaard;
}

ZELK_ON_BOTH_SERVERS(ProjectAfdrukTest);
