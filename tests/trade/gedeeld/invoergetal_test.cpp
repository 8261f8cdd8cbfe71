#include "core/instellingen/bedrijfsinstellingen.h"
#include "platform/dbwidgets/zelktablemodel.h"
#include "platform/text/dutchnumbers.h"
#include "platform/text/rounding.h"
#include "support/verkoopdbtest.h"
#include "trade/gedeeld/invoergetal.h"
#include "trade/kassa/kassa.h"
#include "trade/verkoop/verkoopregels.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// A text as a hurried clerk might type a number: digits, points, commas, spaces and signs.
QString getypteTekst(QRandomGenerator &kans, const QString &tekens, int langste)
{
    QString tekst;
    const int lengte = 1 + int(kans.bounded(langste));
    for (int i = 0; i < lengte; ++i) {
        // Digits half of the time, so that most texts come near a number.
        tekst += kans.bounded(2) == 0 ? QChar(u'0' + char16_t(kans.bounded(10)))
                                      : tekens.at(kans.bounded(int(tekens.size())));
    }
    return tekst;
}

// The counter and the cash register read an amount as every field does, within what can be
// booked: the same number, or none.
TEST(InvoerGetal, AnAmountIsReadAsEveryTypedNumberIs)
{
    QRandomGenerator kans(20260329);
    int getallen = 0;
    for (int i = 0; i < 10000; ++i) {
        const QString tekst = getypteTekst(kans, QStringLiteral("0123456789.,., -+eE"), 10);
        const std::optional<double> overal = parseNumber(tekst);
        const std::optional<double> bedrag = LeesInvoerGetal(tekst);
        getallen += overal ? 1 : 0;
        if (overal && isBookableAmount(*overal))
            EXPECT_EQ(bedrag, overal) << tekst.toStdString();
        else
            EXPECT_EQ(bedrag, std::nullopt) << tekst.toStdString();
    }
    EXPECT_GT(getallen, 1000) << "the texts must hold numbers enough to compare";
}

} // namespace

// Every place where a number is typed: the counter's price and quantity, the cash register and
// a grid cell (the Uitgaven grid, as every bound field and cell reads).
class InvoerGetalTest : public VerkoopDbTest
{
protected:
    void SetUp() override
    {
        VerkoopDbTest::SetUp();
        BTWTarieven = {0.0, 0.09, 0.21, 0.0};
        slot = OpenVerkoopRegels();
        ASSERT_GT(slot, 0);
        ASSERT_TRUE(
            scratch->exec("insert into UITGAVEN (NR, OMSCHR) values (1, 'Koffie')").isEmpty());
        uitgaven = std::make_unique<ZelkDataset>(scratch->connectionName());
        uitgaven->setSql("select * from UITGAVEN");
        uitgaven->setReadOnly(false);
        ASSERT_TRUE(uitgaven->open()) << uitgaven->lastError().toStdString();
        grid.setDataset(uitgaven.get());
        grid.setColumns({"OMSCHR", "EXBTW"});
    }
    void TearDown() override
    {
        grid.setDataset(nullptr);
        uitgaven.reset();
        if (slot > 0)
            module->Sluitquery(slot);
        VerkoopDbTest::TearDown();
    }

    struct Lezingen
    {
        std::optional<double> prijs, aantal, kassa, cel;
    };

    // What each place made of the text: the value it booked or took, nullopt when it refused.
    Lezingen Lees(const QString &tekst)
    {
        Lezingen uit;
        ZelkDataset &regels = *module->Dataset(slot);
        const auto regel = [&](const QString &prijs, const QString &aantal, const char *veld) {
            VerkoopRegelInvoer r;
            r.omschr = "Arbeid";
            r.groep = "0";
            r.prijs = prijs;
            r.aantal = aantal;
            r.korting = "0";
            r.btwCode = 2;
            std::optional<double> gelezen;
            if (VoegVerkoopRegelToe(regels, r) == AcceptFout::Geen)
                gelezen = waarde(QStringLiteral("select %1 from TEMPVERK").arg(veld)).toDouble();
            EXPECT_TRUE(scratch->exec("delete from TEMPVERK").isEmpty());
            regels.refresh();
            return gelezen;
        };
        uit.prijs = regel(tekst, "1", "VERKOOP");
        uit.aantal = regel("0,01", tekst, "AANTAL");
        double geboekt = 0;
        if (BoekKassaInvoer({tekst, "+ Inkomsten", "Test"}, &geboekt) == KassaInvoerFout::Geen)
            uit.kassa = geboekt;
        const qsizetype gezegd = m->getoond.size();
        if (grid.setData(grid.index(0, 1), tekst)) {
            // A cell left empty stays empty: no number.
            if (!uitgaven->fieldByName("EXBTW").isNull())
                uit.cel = uitgaven->fieldByName("EXBTW").value().toDouble();
        } else {
            // The cell's refusal is said once the edit has ended, naming the field.
            EXPECT_TRUE(QTest::qWaitFor([&] { return m->getoond.size() > gezegd; }));
            EXPECT_TRUE(m->getoond.value(gezegd).contains("EXBTW"));
        }
        uitgaven->cancel();
        return uit;
    }

    int slot = 0;
    std::unique_ptr<ZelkDataset> uitgaven;
    ZelkTableModel grid;
};

TEST_P(InvoerGetalTest, EveryFieldReadsATypedNumberTheSameWay)
{
    struct Case
    {
        const char *naam;
        const char *getypt;
        std::optional<double> getal;
    };
    const Case cases[] = {
        {"a point before three digits is one thousand", "1.000", 1000},
        {"thousands points and a decimal comma", "1.250,50", 1250.5},
        {"a lone zero before the point: a fraction", "0.500", 0.5},
        {"and so with a quarter", "0.250", 0.25},
        {"a leading zero makes no thousands group", "012.500", 12.5},
        {"a point before two digits is the decimal point", "12.50", 12.5},
        {"a price as a lookup shows it", "1.234,50", 1234.5},
        {"a decimal comma", "7,5", 7.5},
        {"a sign", "-3", -3},
        {"thousands after a zero group are no number", "0.500.000", std::nullopt},
        {"nor after a leading zero", "012.500,00", std::nullopt},
        {"a second comma", "12,345,67", std::nullopt},
        {"thousands out of place", "1.23,50", std::nullopt},
        {"two numbers glued by a space", "305000 2793144", std::nullopt},
        {"a space among the decimals", "1,5 25", std::nullopt},
        {"a word", "tien", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        const Lezingen l = Lees(QString::fromUtf8(c.getypt));
        EXPECT_EQ(l.prijs, c.getal) << "the counter's price";
        EXPECT_EQ(l.aantal, c.getal) << "the counter's quantity";
        EXPECT_EQ(l.kassa, c.getal) << "the cash register";
        EXPECT_EQ(l.cel, c.getal) << "a grid cell";
    }
}

// Random texts (a fixed seed), small enough for every field's range: each place reads the same
// number or refuses the text; only the cash register refuses a zero, which it never books.
TEST_P(InvoerGetalTest, RandomTextsAreReadAsOneNumberOrRefusedEverywhere)
{
    QRandomGenerator kans(54);
    int getallen = 0;
    for (int i = 0; i < 200; ++i) {
        const QString tekst = getypteTekst(kans, QStringLiteral(".,., -"), 7);
        SCOPED_TRACE(tekst.toStdString());
        const std::optional<double> overal = parseNumber(tekst);
        getallen += overal ? 1 : 0;
        const Lezingen l = Lees(tekst);
        EXPECT_EQ(l.prijs, overal);
        EXPECT_EQ(l.aantal, overal);
        EXPECT_EQ(l.cel, overal);
        EXPECT_EQ(l.kassa, overal == 0.0 ? std::nullopt : overal);
    }
    EXPECT_GT(getallen, 50) << "the texts must hold numbers enough to compare";
}

ZELK_ON_BOTH_SERVERS(InvoerGetalTest);
