/*
 * Tests reading and writing the text image of an invoice and rebuilding FAKTUUR rows from it.
 * FaktuurTekstbeeld and FaktuurTekstRegel write fixed-column lines; BeeldAantal decides whether a
 * quantity fits its 5-character field; LeesFaktuurTekstbeeld reads the counter-sale, project and
 * collective layouts back. A read either yields every line or fails, with a reason naming the line
 * and field. Database tests seed DEBIT with one 'oud' FAKTUUR line per invoice and check rebuilds,
 * deletions by flag and totals. One test relays the connection to lose a commit's answer and
 * checks what is reported afterwards.
 */
#include "platform/text/rounding.h"
#include "support/onbekendecommit.h"
#include "support/verkoopdbtest.h"
#include "support/verkoopregel.h"
#include "trade/debiteuren/debiteurenwerk.h"
#include "trade/documenten/faktuurtotalen.h"
#include "trade/verkoop/verkoopboeking.h"
#include "trade/verkoop/verkoopverwerking.h"

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

TEST(FaktuurTekstbeeld, ReadsTheCounterSaleLayoutWithDiscountAndTotal)
{
    const QString beeld = FaktuurTekstbeeld(
        {Regel("12345678", "Schroeven", 2.5, 1234.5, 10, 21), Regel("7", "Moeren", 3, 0.1, 0, 9)});
    const auto regels = LeesFaktuurTekstbeeld(beeld);
    ASSERT_TRUE(regels);
    ASSERT_EQ(regels->size(), 2);
    const FaktuurBeeldRegel &a = regels->at(0);
    // The counter-sale layout leaves the five date characters blank.
    EXPECT_EQ(a.datum, "     ");
    EXPECT_EQ(a.artNr, "12345678");
    EXPECT_EQ(a.omschr, "Schroeven");
    EXPECT_DOUBLE_EQ(a.aantal, 2.5);
    EXPECT_DOUBLE_EQ(a.stukpr, 1234.5);
    EXPECT_DOUBLE_EQ(a.korting, 10);
    EXPECT_DOUBLE_EQ(a.btwPerc, 21);
    EXPECT_NEAR(a.totaal, 2777.63, 0.0051);
    EXPECT_DOUBLE_EQ(a.totaalInc, a.totaal * 1.21);
    EXPECT_DOUBLE_EQ(regels->at(1).korting, 0);
    EXPECT_NEAR(regels->at(1).totaal, 0.30, 1e-9);
}

TEST(FaktuurTekstbeeld, AQuantityIsWrittenOnlyAsItReadsBack)
{
    struct Case
    {
        const char *naam;
        double aantal;
        const char *veld; // nullptr: the image cannot show it
    };
    // The quantity field is five characters: -10,25, 1250,5 and 123456 need six, and a third has
    // no finite decimal form, so BeeldAantal refuses them. What it accepts is written without
    // trailing zeros and reads back to the same value.
    const Case cases[] = {
        {"trailing zeros go", 1.50, "  1,5"},
        {"a sign stays", -10, "  -10"},
        {"a negative with decimals that fits", -1.25, "-1,25"},
        {"three decimals that fit", 0.333, "0,333"},
        {"five digits", 99999, "99999"},
        {"-10,25 does not fit", -10.25, nullptr},
        {"1250,5 does not fit", 1250.5, nullptr},
        {"123456 does not fit", 123456, nullptr},
        {"a third has no short form", 1.0 / 3, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        const std::optional<QString> veld = BeeldAantal(c.aantal);
        ASSERT_EQ(veld.has_value(), c.veld != nullptr);
        if (!veld)
            continue;
        const QString regel = FaktuurTekstRegel(Regel("1", "Boek", c.aantal, 2, 0, 21));
        // The quantity occupies columns 35 to 39 of a written line.
        EXPECT_EQ(regel.mid(35, 5).toStdString(), c.veld);
        const auto gelezen = LeesFaktuurTekstbeeld(regel);
        ASSERT_TRUE(gelezen);
        EXPECT_DOUBLE_EQ(gelezen->at(0).aantal, c.aantal);
    }
}

// Images written before keep reading as they did; a field that does not read names what.
TEST(FaktuurTekstbeeld, EarlierImagesReadAsBeforeAndAnUnreadableFieldIsNamed)
{
    // Built column by column: 6 date, 8 article number, space, 20 description, 5 quantity, space,
    // 10 unit price, 9 discount, "21,0", space, 13 total, CRLF, 80 characters in all.
    const QString regel =
        QString(6, ' ') + QStringLiteral("1001").rightJustified(8) + ' ' +
        QStringLiteral("Boormachine").leftJustified(20) + QStringLiteral("150").rightJustified(5) +
        ' ' + QStringLiteral("100,00").rightJustified(10) +
        QStringLiteral("(-10%)").rightJustified(9) + QStringLiteral("21,0") + ' ' +
        QStringLiteral("13.500,00").rightJustified(13) + QStringLiteral("\r\n");
    const auto gelezen = LeesFaktuurTekstbeeld(regel);
    ASSERT_TRUE(gelezen);
    EXPECT_DOUBLE_EQ(gelezen->at(0).aantal, 150);
    EXPECT_DOUBLE_EQ(gelezen->at(0).stukpr, 100);
    // The discount is read from "(-10%)" as 10, and 150 × 100 less 10% gives the total of 13500.
    EXPECT_DOUBLE_EQ(gelezen->at(0).korting, 10);
    EXPECT_DOUBLE_EQ(gelezen->at(0).totaal, 13500);

    const std::pair<int, const char *> velden[] = {{35, "(onleesbaar aantal)"},
                                                   {41, "(onleesbare stukprijs)"}};
    for (const auto &[kolom, waarom] : velden) {
        QString fout;
        // "  x,y" at column 35 spoils the quantity and at column 41 the unit price; the reason
        // names which.
        EXPECT_FALSE(LeesFaktuurTekstbeeld(QString(regel).replace(kolom, 5, "  x,y"), &fout));
        EXPECT_TRUE(fout.contains(QLatin1String(waarom))) << fout.toStdString();
    }
}

// An image written before wide values were refused holds them cut to their last columns, which
// read as other numbers; such a line is refused, never rebuilt with the cut value.
TEST(FaktuurTekstbeeld, ACutUnitPriceOrLineTotalIsRefused)
{
    // The line as the earlier writer laid it out, each field cut to its last characters.
    const auto oudeRegel = [](const char *aantal, const char *stukpr, const char *totaal) {
        const auto laatste = [](const QString &t, int n) {
            // Longer values keep only their last n characters, as the earlier writer cut them;
            // shorter ones are right-justified.
            return t.size() > n ? t.right(n) : t.rightJustified(n);
        };
        return QString(6, ' ') + QStringLiteral("1001").rightJustified(8) + ' ' +
               QStringLiteral("Kraan").leftJustified(20) + laatste(aantal, 5) + ' ' +
               laatste(stukpr, 10) + QString(9, ' ') + QStringLiteral("21,0") + ' ' +
               laatste(totaal, 13) + QStringLiteral("\r\n");
    };
    struct Case
    {
        const char *naam;
        QString regel;
        bool leesbaar;
    };
    // The cut values no longer multiply out: 1 × 234.567,89 against a total of 1.234.567,89, and
    // 250,5 × 2,00 against 2.501,00. 3 × 2,71 = 8,13 against 8,12 is still read, and 100 ×
    // 999.999,99 = 99.999.999,00 exactly fills the widest fields.
    const Case cases[] = {
        {"1.234.567,89 cut to 234.567,89",
         oudeRegel("1", "1.234.567,89", "1.234.567,89"), false},
        {"123.456.789,00 cut to 456.789,00 and 23.456.789,00",
         oudeRegel("1", "123.456.789,00", "123.456.789,00"), false},
        {"only the line total cut: 125 x 987.654,31 to 23.456.788,75",
         oudeRegel("125", "987.654,31", "123.456.788,75"), false},
        {"a quantity cut from 1250,5 to 250,5", oudeRegel("1250,5", "2,00", "2.501,00"), false},
        // 3 x 2,706 = 8,12 shows as 3 x 2,71 = 8,12; a price in cents is read as the image has it.
        {"a price worked back from incl VAT", oudeRegel("3", "2,71", "8,12"), true},
        {"the widest values that fit", oudeRegel("100", "999.999,99", "99.999.999,00"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        // Guards the helper: every line must keep the 80-character layout.
        ASSERT_EQ(c.regel.size(), 80);
        QString fout;
        const auto gelezen = LeesFaktuurTekstbeeld(c.regel, &fout);
        EXPECT_EQ(gelezen.has_value(), c.leesbaar);
        if (!c.leesbaar)
            EXPECT_TRUE(fout.contains(QLatin1String("(afgekapte stukprijs of afgekapt regeltotaal)")))
                << fout.toStdString();
    }
}

TEST(FaktuurTekstbeeld, ReadsTheProjectLayoutsSecondDescription)
{
    // The project layout puts "dd-MM" in the date field and a second description after the total;
    // 1,5 × 20,00 = 30,00.
    const QString regel =
        QStringLiteral("07-03 ") + QStringLiteral("1234").rightJustified(8) + QLatin1Char(' ') +
        QStringLiteral("Boren").leftJustified(20) + QStringLiteral("1,5").rightJustified(5) +
        QLatin1Char(' ') + QStringLiteral("20,00").rightJustified(10) + QString(9, ' ') +
        QStringLiteral("21,0") + QLatin1Char(' ') + QStringLiteral("30,00").rightJustified(13) +
        QStringLiteral(" Extra tekst\r\n");
    const auto regels = LeesFaktuurTekstbeeld(regel);
    ASSERT_TRUE(regels);
    ASSERT_EQ(regels->size(), 1);
    EXPECT_EQ(regels->at(0).datum, "07-03");
    EXPECT_EQ(regels->at(0).omschr2, "Extra tekst");
    EXPECT_DOUBLE_EQ(regels->at(0).totaal, 30);
}

TEST(FaktuurTekstbeeld, ReadsTheCollectiveLayoutAtItsColumns)
{
    const QString order = QStringLiteral("Order ") + QString(40, 'x');
    // "Verzamel" on the first line marks the collective layout: a 33-character description, a
    // 12-character field read as the second description, then three amounts.
    const QString beeld = QStringLiteral("Verzamel\r\n") + order.left(33) +
                          QStringLiteral("P1234").leftJustified(12) +
                          QStringLiteral("     3,80        0,30         75,00\r\n");
    ASSERT_TRUE(IsVerzamelBeeld(beeld));
    const auto regels = LeesFaktuurTekstbeeld(beeld);
    ASSERT_TRUE(regels);
    ASSERT_EQ(regels->size(), 1);
    const FaktuurBeeldRegel &r = regels->at(0);
    EXPECT_EQ(r.omschr, order.left(33));
    EXPECT_EQ(r.omschr2, "P1234");
    EXPECT_DOUBLE_EQ(r.stukpr, 3.80);
    EXPECT_DOUBLE_EQ(r.totaal, 0.30);
    // As expected here, btw is 3,80 + 0,30 = 4,10 and the total incl. VAT is 75,00 + 4,10 = 79,10.
    EXPECT_DOUBLE_EQ(r.btw, 4.10);
    EXPECT_DOUBLE_EQ(r.totaalInc, 79.10);
}

TEST(FaktuurTekstbeeld, AnUnreadableLineRefusesTheWholeImage)
{
    QString beeld = FaktuurTekstbeeld({Regel("1", "Goed", 1, 5, 0, 21)});
    // The second line's quantity is spoiled, so the whole image is refused and the reason names
    // "Regel 2".
    beeld += QString(FaktuurTekstRegel(Regel("2", "Fout", 1, 5, 0, 21))).replace(35, 5, "  x,y");
    QString fout;
    EXPECT_FALSE(LeesFaktuurTekstbeeld(beeld, &fout));
    EXPECT_TRUE(fout.contains("Regel 2")) << fout.toStdString();
    EXPECT_FALSE(LeesFaktuurTekstbeeld(QStringLiteral("Verzamel\r\nalleen tekst\r\n")));
}

class DebiteurenWerkTest : public VerkoopDbTest
{
protected:
    // vlaggen holds three 'T'/'F' characters: printed, paid and processed. The amount goes into
    // both BEDRAGEX and BEDRAGINC, and one FAKTUUR line 'oud' is added, so every invoice starts
    // with exactly one line.
    void debiteur(int faktNr, const QString &vlaggen, double bedragInc = 10,
                  const QString &beeld = {})
    {
        QSqlQuery q(scratch->db());
        q.prepare("insert into DEBIT (FAKTNR, DATUM, KLANTNR, NAAM, BEDRAGEX, BEDRAGINC, GEPRINT, "
                  "BETAALD, VERWERKT, FAKTUUR, ORDERNR, AANMANING) values "
                  "(?, '2026-03-07', 1, 'Klant', ?, ?, ?, ?, ?, ?, '', 0)");
        q.addBindValue(faktNr);
        q.addBindValue(bedragInc);
        q.addBindValue(bedragInc);
        q.addBindValue(vlaggen.mid(0, 1)); // geprint
        q.addBindValue(vlaggen.mid(1, 1)); // betaald
        q.addBindValue(vlaggen.mid(2, 1)); // verwerkt
        q.addBindValue(beeld);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        voerUit(QStringLiteral("insert into FAKTUUR (FAKTNR, ARTNR, OMSCHR, AANTAL, STUKPR, "
                               "TOTAAL) values (%1, '1', 'oud', 1, 1, 1)")
                    .arg(faktNr));
    }
    int regels(int faktNr)
    {
        return waarde(QStringLiteral("select count(*) from FAKTUUR where faktnr=%1").arg(faktNr))
            .toInt();
    }
    int debiteuren(int faktNr)
    {
        return waarde(QStringLiteral("select count(*) from DEBIT where faktnr=%1").arg(faktNr))
            .toInt();
    }
};

TEST_P(DebiteurenWerkTest, RebuildsDiscountedLinesSoThatTheTotalsMatchTheBooking)
{
    const QList<VerkoopRegel> verkocht = {Regel("12345678", "Schroeven", 2.5, 1234.5, 10, 9),
                                          Regel("4", "Moeren", 3, 0.1, 0, 21)};
    // The booking's totals are worked out as the sums of cent-rounded line totals, excl. and incl.
    // VAT.
    double ex = 0;
    double inc = 0;
    for (const VerkoopRegel &r : verkocht) {
        ex += roundToCents(r.verkTotEx);
        inc += roundToCents(r.verkTotEx * (r.btw / 100 + 1));
    }
    debiteur(12, "FFF", inc, FaktuurTekstbeeld(verkocht));
    // The old line is removed first, so only the rebuilt rows count.
    voerUit("delete from FAKTUUR where faktnr=12");

    ASSERT_EQ(HerbouwFaktuurRegels(12, FaktuurTekstbeeld(verkocht)), Herbouw::Herbouwd);
    QSqlQuery q(scratch->db());
    ASSERT_TRUE(q.exec("select aantal, stukpr, korting, totaal, btwperc, totaalinc, artnr "
                       "from FAKTUUR where faktnr=12 order by totaal desc"));
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 10);
    EXPECT_NEAR(q.value(3).toDouble(), 2777.63, 0.0051);
    EXPECT_EQ(q.value(6).toString().trimmed(), "12345678");
    QList<FaktuurRegelBedragen> bedragen;
    do {
        bedragen.append({q.value(4).toDouble(), q.value(3).toDouble(), q.value(1).toDouble(),
                         q.value(5).toDouble()});
    } while (q.next());
    EXPECT_EQ(bedragen.size(), 2);
    // A line without a second description holds '', as the counter sale writes it.
    EXPECT_EQ(waarde("select count(*) from FAKTUUR where faktnr=12 and OMSCHR2 = ''").toInt(), 2);
    // Totals worked out from the rebuilt rows must equal the booking's sums exactly, discounted
    // line included.
    const FaktuurTotalen totalen = BerekenFaktuurTotalen(bedragen, {0, 0.09, 0.21, 0});
    EXPECT_DOUBLE_EQ(totalen.totaalEx, ex);
    EXPECT_DOUBLE_EQ(totalen.totaalInc, inc);
}

TEST_P(DebiteurenWerkTest, AMalformedImageKeepsTheOldLines)
{
    QString beeld = FaktuurTekstbeeld({Regel("1", "Goed", 1, 5, 0, 21)});
    beeld +=
        QString(FaktuurTekstRegel(Regel("2", "Fout", 1, 5, 0, 21))).replace(41, 10, "  geen prs");
    debiteur(5, "FFF", 10, beeld);
    QString fout;
    EXPECT_EQ(HerbouwFaktuurRegels(5, beeld, &fout), Herbouw::Onleesbaar);
    EXPECT_FALSE(fout.isEmpty());
    // The rebuild is refused as a whole, and the 'oud' line stays the invoice's only line.
    EXPECT_EQ(waarde("select omschr from FAKTUUR where faktnr=5").toString().trimmed(), "oud");
    EXPECT_EQ(regels(5), 1);
}

TEST_P(DebiteurenWerkTest, DeletesRemoveFlaggedRecordsWithTheirLinesButNoTemporaryOnes)
{
    // Invoices 1 to 4 each carry one flag or none; -1 and 0 are temporary and carry every flag.
    debiteur(1, "FTF");  // paid
    debiteur(2, "FFT");  // processed
    debiteur(3, "TFF");  // printed
    debiteur(4, "FFF");  // open
    debiteur(-1, "TTT"); // temporary, every flag
    debiteur(0, "TTT");

    struct Geval
    {
        bool (*verwijder)();
        int weg;
    } gevallen[] = {{VerwijderBetaaldeFakturen, 1},
                    {VerwijderVerwerkteFakturen, 2},
                    {VerwijderGeprinteFakturen, 3}};
    // Each deletion removes exactly the invoice with its flag and its lines, never the temporary
    // ones.
    for (const Geval &g : gevallen) {
        ASSERT_TRUE(g.verwijder());
        EXPECT_EQ(debiteuren(g.weg), 0) << g.weg;
        EXPECT_EQ(regels(g.weg), 0) << g.weg;
    }
    ASSERT_TRUE(VerwijderGeprinteFakturen()); // nothing left to delete
    ASSERT_TRUE(VerwijderDezeFaktuur(4));
    EXPECT_EQ(debiteuren(4), 0);
    EXPECT_EQ(regels(4), 0);
    // Deleting a temporary invoice by number fails and leaves it with its line.
    EXPECT_FALSE(VerwijderDezeFaktuur(-1));
    for (int tijdelijk : {-1, 0}) {
        EXPECT_EQ(debiteuren(tijdelijk), 1);
        EXPECT_EQ(regels(tijdelijk), 1);
    }
}

// A deletion or a rebuild of the lines whose commit got no answer: once the server can be asked,
// it is reported as the server holds it (made: true, though the answer was lost); while it can't,
// the user is told it is not known, and nothing is run again.
TEST_P(DebiteurenWerkTest, ADeletionOrRebuildWhoseAnswerWasLostSaysWhatTheServerHolds)
{
    // Traffic goes through a relay so the answer to a commit can be dropped on its way back.
    TcpDoorgever netwerk(quint16(scratch->port()));
    ASSERT_TRUE(VerbindVia(netwerk, *module));
    struct Actie
    {
        const char *naam;
        std::function<bool()> doe;
        std::function<bool()> gedaan;
        const char *onbekend;
    };
    const Actie acties[] = {
        {"this invoice", [] { return VerwijderDezeFaktuur(4); },
         [this] { return debiteuren(4) + regels(4) == 0; },
         "Het is niet bekend of faktuur 4 is verwijderd"},
        {"the paid invoices", [] { return VerwijderBetaaldeFakturen(); },
         [this] { return debiteuren(1) + regels(1) == 0; },
         "Het is niet bekend of de betaalde fakturen zijn verwijderd"},
        {"the lines rebuilt",
         [] {
             return HerbouwFaktuurRegels(4, FaktuurTekstbeeld({Regel("7", "Nieuw é", 2, 3.5, 0,
                                                                     21)})) == Herbouw::Herbouwd;
         },
         [this] {
             return waarde("select OMSCHR from FAKTUUR where FAKTNR = 4").toString().trimmed() ==
                    "Nieuw é";
         },
         "Het is niet bekend of de regels van faktuur 4 zijn hersteld"},
    };
    // Gemaakt and NietGemaakt lose the answer but the server can then be asked, so the result
    // matches what it holds. Onbekend also leaves the server unreachable: the commit is made, yet
    // the action returns false and shows exactly one "not known" message.
    enum Afloop { Gemaakt, NietGemaakt, Onbekend };
    for (const Actie &a : acties) {
        for (const Afloop afloop : {Gemaakt, NietGemaakt, Onbekend}) {
            SCOPED_TRACE(std::string(a.naam) + (afloop == Gemaakt       ? ", made"
                                                : afloop == NietGemaakt ? ", not made"
                                                                        : ", not known"));
            // Every round starts from the same two invoices, with paid invoice 1 and open invoice
            // 4.
            voerUit("delete from FAKTUUR");
            voerUit("delete from DEBIT");
            debiteur(1, "FTF");
            debiteur(4, "FFF");
            m->getoond.clear();
            bool gelukt = false;
            if (afloop == Onbekend) {
                OnbekendeCommit verloren(netwerk, OnbekendeCommit::Gemaakt);
                gelukt = a.doe();
                ASSERT_TRUE(verloren.gebeurd());
            } else {
                VerlorenAntwoord verloren(netwerk, afloop == Gemaakt
                                                       ? OnbekendeCommit::Gemaakt
                                                       : OnbekendeCommit::NietGemaakt);
                gelukt = a.doe();
                ASSERT_TRUE(verloren.gebeurd());
            }
            EXPECT_EQ(gelukt, afloop == Gemaakt);
            EXPECT_EQ(a.gedaan(), afloop != NietGemaakt) << "the server holds the case";
            if (afloop == Onbekend)
                EXPECT_EQ(m->getoond.size(), 1);
            EXPECT_EQ(m->getoond.filter(a.onbekend).size(), afloop == Onbekend ? 1 : 0)
                << m->getoond.join('|').toStdString();
            if (afloop != Onbekend)
                EXPECT_EQ(m->getoond, QStringList());
        }
    }
}

TEST_P(DebiteurenWerkTest, TotalsLeaveTemporaryRecordsOut)
{
    EXPECT_DOUBLE_EQ(TotaalBedragAlleFakturen(), 0);
    // Temporary invoice -1 with 1000 is left out: 100 + 20.5 = 120.5 in all, and only invoice 2's
    // 20.5 is unpaid.
    debiteur(1, "FTF", 100);
    debiteur(2, "FFF", 20.5);
    debiteur(-1, "FFF", 1000);
    EXPECT_DOUBLE_EQ(TotaalBedragAlleFakturen(), 120.5);
    EXPECT_DOUBLE_EQ(TotaalBedragOnbetaaldeFakturen(), 20.5);
    // Amounts print padded with a decimal comma after the euro sign, with "\n\r" line breaks.
    EXPECT_EQ(TotalenDebiteurenTekst(120.5, 0),
              QString::fromUtf8("Totalen debiteuren incl BTW:\n\r\n\rALLE Fakturen:     €     "
                                "120,50\n\rwaarvan onbetaald: €       0,00"));
    ASSERT_TRUE(MarkeerFakturenVerwerkt());
    // All three seeded invoices, the temporary one included, end up marked processed.
    EXPECT_EQ(waarde("select count(*) from DEBIT where verwerkt='T'").toInt(), 3);
}

// Runs every DebiteurenWerkTest case on each of the two database servers.
ZELK_ON_BOTH_SERVERS(DebiteurenWerkTest);

} // namespace
