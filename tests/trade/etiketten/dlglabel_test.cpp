#include "trade/etiketten/dlglabel.h"

#include "core/instellingen/zelkinstellingen.h"
#include "platform/barcode/code39.h"
#include "platform/db/zelkdataset.h"
#include "platform/report/reportitem.h"
#include "support/artikeldbtest.h"
#include "support/qtafdruk.h"
#include "trade/etiketten/etiketrapport.h"

#include <QPushButton>
#include <QSpinBox>

namespace {

struct PlanCase
{
    const char *naam;
    int kolommen;
    QList<int> vast;  // 1-based lines with a fixed text
    QString verwacht; // per line: a column number, V a fixed text, - blank
};

QString plan(const QList<EtiketRegel> &regels)
{
    QString s;
    for (const EtiketRegel &r : regels)
        s += r.soort == EtiketRegel::Soort::VasteTekst ? QStringLiteral("V")
             : r.soort == EtiketRegel::Soort::Leeg     ? QStringLiteral("-")
                                                       : QString::number(r.kolom + 1);
    return s;
}

TEST(EtiketRegelPlan, FixedTextsAndColumnsMakeAtMostEightLines)
{
    const PlanCase cases[] = {
        {"six columns, six lines", 6, {}, "123456"},
        {"fixed texts 1 and 2 push five columns down", 5, {1, 2}, "VV12345"},
        {"a seventh column finds no room after two fixed texts", 7, {1, 2}, "VV123456"},
        {"a fixed text after the columns keeps the blank between", 2, {4}, "12-V"},
        {"ten columns are cut to eight", 10, {}, "12345678"},
    };
    for (const PlanCase &c : cases) {
        QStringList namen;
        for (int i = 1; i <= c.kolommen; ++i)
            namen << QStringLiteral("K%1").arg(i);
        EtiketVasteTeksten vast;
        for (int i : c.vast)
            vast[size_t(i - 1)] = QStringLiteral("tekst");
        EXPECT_EQ(plan(EtiketRegelPlan(namen, vast)), c.verwacht) << c.naam;
    }
    // A blank column name at the end shortens the plan; in the middle it keeps its line.
    EXPECT_EQ(plan(EtiketRegelPlan({"A", " ", "B", " "}, {})), QStringLiteral("1-3"));
}

class DlgLabelTest : public ArtikelDbTest
{
protected:
    std::unique_ptr<TdlgLabel> dialoog(int bronSlot, int job = 22)
    {
        auto d = std::make_unique<TdlgLabel>();
        d->BronSlot = bronSlot;
        d->RapportNr = job;
        return d;
    }
    // One column of a user's work rows, in the order the server gives them.
    QStringList etiketKolom(const QString &kolom, const QString &gebruiker)
    {
        QStringList uit;
        QSqlQuery q(scratch->db());
        EXPECT_TRUE(q.exec("select " + kolom + " from ETIKET where PCUSER = '" + gebruiker + "'"));
        while (q.next())
            uit << q.value(0).toString();
        return uit;
    }
};

TEST_P(DlgLabelTest, ThreeRowsFourTimesMakeTwelveWorkRowsGoneAfterClose)
{
    etiketVel(3);
    for (int nr : {30, 10, 20})
        artikel(nr, QStringLiteral("Art %1").arg(nr));
    voerUit(
        "INSERT INTO ETIKET (PCNAAM, PCUSER, REGEL1, GEPRINT) VALUES ('KASSA1', 'Piet', 'x', 0)");
    const int bron = module->DoeDbQuery(28, {});
    ASSERT_GT(bron, 0);
    auto d = dialoog(bron, 3);
    d->Aantal = 4;
    d->show();
    EXPECT_EQ(d->SpinEdit1()->value(), 4);
    ASSERT_TRUE(d->GetData());
    QStringList verwacht;
    for (const char *nr : {"10", "20", "30"})
        for (int k = 0; k < 4; ++k)
            verwacht << nr;
    // Entry 28 starts with GROEP, NR, OMSCHR: the number is the second line.
    EXPECT_EQ(etiketKolom("REGEL2", "Jan"), verwacht);
    EXPECT_EQ(waarde("select count(*) from ETIKET where PCUSER = 'Jan' and GEPRINT = 0").toInt(),
              12);
    const ReportDocument doc = d->Rapport().render();
    EXPECT_EQ(doc.pages.size(), 2u); // 8 labels a sheet
    // Preview, then print: the rows are built again, not added to.
    d->ToolButton1Click();
    EXPECT_EQ(waarde("select count(*) from ETIKET where PCUSER = 'Jan'").toInt(), 12);
    d->OKBtn()->click();
    EXPECT_EQ(waarde("select count(*) from ETIKET where PCUSER = 'Jan'").toInt(), 0);
    EXPECT_EQ(etiketKolom("REGEL1", "Piet"), QStringList{"x"});
    module->Sluitquery(bron);
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

TEST_P(DlgLabelTest, FullArticleLabelPrintsItsLinesAndACode39Barcode)
{
    etiketVel(22);
    PrinterInstellingen[22].kolommen = 1; // the six-digit barcode is wider than half the sheet
    voerUit("INSERT INTO ARTIKEL2 (NR, OMSCHR, GROEP, LEVER1, ARTNR1, VERKOOPINC) VALUES "
            "(123456, 'Boormachine', 7, 'BOS', 'GSB-13', 119)");
    const int bron = module->DoeDbQuery(245, {QStringLiteral("123456")});
    ASSERT_GT(bron, 0);
    module->ZetPrijsInclFormaat(bron, module->Dataset(bron)->field(4)->name());
    auto d = dialoog(bron);
    d->VasteTekst[0] = QStringLiteral("Zelk BV 030-1234567");
    d->show();
    ASSERT_TRUE(d->GetData());
    ASSERT_EQ(d->Regels(), 7);
    const ReportDocument doc = d->Rapport().render();
    ASSERT_EQ(doc.pages.size(), 1u);
    // The two blank lines print nothing to see (Firebird reads its blank constants as empty).
    QStringList teksten = doc.textsOnPage(1);
    teksten.removeIf([](const QString &t) { return t.trimmed().isEmpty(); });
    EXPECT_EQ(teksten,
              (QStringList{"Zelk BV 030-1234567", "123456  -  BOS / GSB-13",
                           QString::fromUtf8("Prijs incl BTW: € 119,00"), "Boormachine / 7"}));
    // The number between asterisks is drawn as bars below the fixed text, and not written.
    int balken = 0;
    for (const ReportElement &e : doc.pages[0].elements)
        if (e.kind == ReportElement::Kind::Fill && e.color == Qt::black) {
            ++balken;
            EXPECT_GT(e.rect.top(), 5 + d->Etiket().etiketHoogte() / 7);
        }
    const QString patroon = Code39::pattern(QStringLiteral("123456")).value();
    EXPECT_EQ(balken, Code39::bars(patroon, 1, 2.5, 1).size());
    module->Sluitquery(bron);
}

TEST_P(DlgLabelTest, ALongLineIsCutOffAtItsLabel)
{
    etiketVel(22);
    for (int nr : {1, 2})
        artikel(nr, QStringLiteral("W").repeated(30));
    const int bron = module->DoeDbQuery(28, {});
    auto d = dialoog(bron);
    d->Aantal = 1;
    d->show();
    ASSERT_TRUE(d->GetData());
    const ReportDocument doc = d->Rapport().render();
    ASSERT_EQ(doc.pages.size(), 1u);
    const double breedte = d->Etiket().etiketBreedte() / 2;
    const double hoogte = d->Etiket().etiketHoogte();
    int geknipt = 0;
    for (const ReportElement &e : doc.pages[0].elements) {
        if (e.kind != ReportElement::Kind::Text)
            continue;
        ++geknipt;
        // Each text keeps to the label it stands on: the first or the second of the row.
        const int kolom = e.rect.left() < 5 + breedte ? 0 : 1;
        EXPECT_EQ(e.clip, QRectF(5 + kolom * breedte, 5, breedte, hoogte)) << e.text.toStdString();
    }
    EXPECT_GE(geknipt, 4); // at least NR and OMSCHR of both labels
    module->Sluitquery(bron);
}

TEST_P(DlgLabelTest, ASheetWithoutRowsOrRoomPrintsNothing)
{
    struct Case
    {
        const char *naam;
        int rijen;
        int marge;
    };
    for (const Case &c : {Case{"no rows", 0, 5}, Case{"margins wider than the paper", 4, 60}}) {
        etiketVel(22);
        PrinterInstellingen[22].Rijen = c.rijen;
        PrinterInstellingen[22].margeLinks = c.marge;
        PrinterInstellingen[22].margerechts = c.marge;
        m->getoond.clear();
        auto d = dialoog(0);
        d->show();
        EXPECT_FALSE(d->GetData()) << c.naam;
        ASSERT_EQ(m->getoond.size(), 1) << c.naam;
        EXPECT_TRUE(m->getoond.first().contains(QStringLiteral("er wordt niets afgedrukt")))
            << m->getoond.first().toStdString();
    }
}

TEST_P(DlgLabelTest, ASheetWithoutMeasuresIsThePrintersPaper)
{
    // A new database's label jobs have no sheet measures yet: they print on the printer's own
    // paper (A4 for "PDF-bestand"), two labels across.
    etiketVel(3);
    PrinterInstellingen[3].PaginaBreedte = 0;
    PrinterInstellingen[3].PaginaHoogte = 0;
    PrinterInstellingen[3].Rijen = 1;
    auto d = dialoog(0, 3);
    d->show();
    EXPECT_TRUE(d->GetData());
    EXPECT_TRUE(m->getoond.isEmpty()) << m->getoond.join('|').toStdString();
    EXPECT_NEAR(d->Rapport().paperMm().width(), 210, 0.5);
}

ZELK_ON_BOTH_SERVERS(DlgLabelTest);

} // namespace
