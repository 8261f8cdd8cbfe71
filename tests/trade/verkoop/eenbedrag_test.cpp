// One sale, one amount: what the till charges is what the receipt, the cash register, the invoice,
// the debtor record, the VAT return and the sales list say, to the cent. Every expected figure is
// worked out by hand in the comments.

#include "core/algemeen/klok.h"
#include "core/instellingen/bedrijfsinstellingen.h"
#include "core/instellingen/printerinstelling.h"
#include "core/toegang/rechten.h"
#include "platform/print/reportprinter.h"
#include "platform/text/dutchnumbers.h"
#include "core/database/queryslot.h"
#include "support/kolomteksten.h"
#include "support/verkoopdbtest.h"
#include "trade/debiteuren/framedebiteuren.h"
#include "trade/documenten/dlgfaktuur.h"
#include "trade/kassa/kassa.h"
#include "trade/kassa/kassabon.h"
#include "trade/uitgaven/btwaangifte.h"
#include "trade/verkoop/verkoopregels.h"
#include "trade/verkoop/verkoopverwerking.h"
#include "trade/verkoopoverzicht/verkooptotalen.h"

#include <QTableView>
#include <QTemporaryDir>

#include <cmath>
#include <map>

namespace {

// The receipt goes through the real receipt step (into a PDF file); the invoice is printed
// below from what was booked.
class Afdrukken : public VerkoopAfdrukken
{
public:
    bool PrintKassaBon(const QList<VerkoopRegel> &regels) override
    {
        return ::PrintKassaBon(regels);
    }
    bool PrintFactuur(int, const VerwerkInvoer &) override { return true; }
    bool PrintPakbon(int, const VerwerkInvoer &) override { return true; }
};

// One line as the clerk enters it: an article at its shelf price incl VAT, or a price ex VAT
// typed by hand.
struct Invoer
{
    int artNr; // 0: typed by hand
    double aantal;
    double prijs; // the shelf price incl VAT, or the typed price ex VAT
    int btwCode;
    double korting = 0;
};

QStringList teksten(const ReportDocument &doc)
{
    QStringList uit;
    for (const RecordedText &t : doc.texts())
        uit << t.text.trimmed();
    return uit;
}

class EenBedragTest : public VerkoopDbTest
{
protected:
    void SetUp() override
    {
        VerkoopDbTest::SetUp();
        ZetTestTijd(QDateTime(QDate(2026, 3, 7), QTime(14, 30, 12, 345)));
        tarieven = BTWTarieven;
        BTWTarieven = {0, 0.09, 0.21, 0.055};
        bewaard = PrinterInstellingen[PrintopdrachtKassabon];
        PrinterInstellingen[PrintopdrachtKassabon].DialoogTonen = 0;
        PrinterInstellingen[PrintopdrachtKassabon].Afdrukvoorbeeld = 0;
        ReportPrinter::redirectToFile(map.filePath("bon.pdf"));
        DeblokkeerVerwerken();
    }
    void TearDown() override
    {
        DeblokkeerVerwerken();
        ReportPrinter::redirectToFile({});
        PrinterInstellingen[PrintopdrachtKassabon] = bewaard;
        BTWTarieven = tarieven;
        ZetTestTijd({});
        VerkoopDbTest::TearDown();
    }

    void leeg()
    {
        for (const char *tabel : {"TEMPVERK", "VERKOOP2", "ARTIKEL2", "DEBIT", "FAKTUUR", "KASSA",
                                  "KASSABON"})
            voerUit(QStringLiteral("delete from %1").arg(tabel));
    }

    // Enters the lines as the counter-sale page does and answers the pending sale.
    QList<VerkoopRegel> voerIn(const QList<Invoer> &lijnen)
    {
        const int slot = OpenVerkoopRegels();
        EXPECT_GT(slot, 0);
        ZelkDataset &ds = *module->Dataset(slot);
        for (const Invoer &l : lijnen) {
            VerkoopRegelInvoer in;
            in.omschr =
                l.artNr ? QStringLiteral("Artikel %1").arg(l.artNr) : QStringLiteral("Arbeid");
            in.aantal = QString::number(l.aantal).replace(QLatin1Char('.'), QLatin1Char(','));
            in.korting = QString::number(l.korting);
            in.btwCode = l.btwCode;
            if (l.artNr) {
                voerUit(QStringLiteral("insert into ARTIKEL2 (NR, OMSCHR, MULTIART, VOORRAAD, "
                                       "OMZETTEL) values (%1, 'Artikel', 'F', 10, 0)")
                            .arg(l.artNr));
                in.artNr = QString::number(l.artNr);
                const double ex = l.prijs / (1 + BTWTarieven[size_t(l.btwCode)]);
                in.artikelPrijs = ArtikelPrijs{ex, l.prijs, l.btwCode};
                in.prijs = formatAmount(ex);
            } else {
                in.prijs = QString::number(l.prijs).replace('.', ',');
            }
            EXPECT_EQ(VoegVerkoopRegelToe(ds, in), AcceptFout::Geen);
        }
        const QList<VerkoopRegel> regels = LeesVerkoopRegels(ds);
        module->Sluitquery(slot);
        return regels;
    }

    QStringList bon()
    {
        const QString nr = waarde("select max(NR) from KASSABON").toString();
        TdlgKassabon kassabon;
        kassabon.BonNr = nr.toInt();
        kassabon.BonSlot = module->DoeDbQuery(110, {"Jan", "KASSA1", nr});
        const QStringList uit = teksten(kassabon.Opmaken());
        module->Sluitquery(kassabon.BonSlot);
        return uit;
    }

    QStringList faktuur(FaktuurTotalen &totalen)
    {
        TdlgFaktuur d;
        d.RapportNr = 18;
        d.Faktnr = waarde("select FAKTNR from DEBIT").toInt();
        d.Soort = SoortFaktuur;
        d.Voorbereiden();
        totalen = d.QuickRep1().totalen();
        return teksten(d.Rapport().render());
    }

    QTemporaryDir map;
    TPrinterInstelling bewaard;
    std::array<double, AantalBTWTarieven> tarieven{};
};

// Texts of the printed documents as amounts: "1.276,52".
QString bedrag(double waarde)
{
    return formatAmount(waarde);
}

TEST_P(EenBedragTest, EverythingOfOneSaleSaysWhatTheTillCharged)
{
    struct Case
    {
        const char *naam;
        QList<Invoer> lijnen;
        Betaalwijze betaalwijze;
        double ex, inc;
        std::map<double, double> btw;    // per percentage
        QStringList stukprijzen;          // as the invoice prints them, line by line
        QStringList regeltotalen;         // likewise
    };
    const Case cases[] = {
        // 12,50 / 1,055 = 11,848 -> 11,85 ex, 0,65 VAT; 2,95 / 1,09 = 2,706 -> 2,71, 0,24.
        {"a book at 5,5 % and bread at 9 % on account",
         {{1001, 1, 12.50, 3}, {1002, 1, 2.95, 1}},
         Betaalwijze::Debiteur,
         14.56,
         15.45,
         {{5.5, 0.65}, {9, 0.24}},
         {"11,85", "2,71"},
         {"11,85", "2,71"}},
        // 41,32 / 1,09 = 37,908 -> 37,91; 535,40 / 1,21 = 442,479 -> 442,48; 699,80 / 1,21 =
        // 578,347 -> 578,35: 1.058,74 ex; the incl amounts add up to 1.276,52; VAT 41,32 -
        // 37,91 = 3,41 and 535,40 - 442,48 + 699,80 - 578,35 = 214,37. Summed per rate first
        // the invoice would say 1.058,73 and 1.276,51. 2 x 18,954 = 37,908 needs the third
        // decimal to come to 37,91.
        {"a cash sale with invoice of 1.276,52",
         {{1003, 2, 20.66, 1}, {1004, 2, 267.70, 2}, {1005, 1, 699.80, 2}},
         Betaalwijze::ContantFaktuur,
         1058.74,
         1276.52,
         {{9, 3.41}, {21, 214.37}},
         {"18,954", "221,24", "578,35"},
         {"37,91", "442,48", "578,35"}},
        // Each line 1,004 is 1,00 in the till: 2,00, never 2,01 from 2,008.
        {"two lines of 1,004 typed without VAT",
         {{0, 1, 1.004, 0}, {0, 1, 1.004, 0}},
         Betaalwijze::ContantFaktuur,
         2.00,
         2.00,
         {},
         {"1,00", "1,00"},
         {"1,00", "1,00"}},
        // 3 x 2,95 less 10 % is 7,965 incl, a half cent that goes to the even cent: 7,96; ex
        // 7,3073 -> 7,31, VAT 0,65. Rounding ex and VAT apart would take 7,31 + 0,66 = 7,97.
        // 3 x 2,71 less 10 % would be 7,32: the price prints as 2,706 (3 x 2,706 x 0,9 =
        // 7,3062 -> 7,31).
        {"three breads with 10 % discount paid cash with invoice",
         {{1002, 3, 2.95, 1, 10}},
         Betaalwijze::ContantFaktuur,
         7.31,
         7.96,
         {{9, 0.65}},
         {"2,706"},
         {"7,31"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        leeg();
        const QList<VerkoopRegel> regels = voerIn(c.lijnen);

        // The till.
        const VerkoopTotalen kassa = BerekenVerkoopTotalen(regels);
        EXPECT_DOUBLE_EQ(kassa.ex, c.ex);
        EXPECT_DOUBLE_EQ(kassa.inc, c.inc);

        Afdrukken afdrukken;
        VerkoopVerwerking verwerking(regels, afdrukken);
        VerwerkInvoer invoer;
        invoer.betaalwijze = c.betaalwijze;
        invoer.klantNr = 12;
        invoer.naam = QStringLiteral("Bakker");
        ASSERT_EQ(verwerking.Verwerk(invoer), 0);

        const bool contant = c.betaalwijze != Betaalwijze::Debiteur;
        if (contant) {
            // The receipt and the cash register.
            const QStringList b = bon();
            EXPECT_TRUE(b.contains(bedrag(c.inc))) << b.join('|').toStdString();
            EXPECT_TRUE(b.contains(bedrag(c.ex))) << b.join('|').toStdString();
            EXPECT_DOUBLE_EQ(KassaTotaal(), c.inc);
        }

        // The debtor record and the invoice, its lines and its totals.
        EXPECT_EQ(rijen("select BEDRAGEX, BEDRAGINC from DEBIT", 2),
                  QString("%1|%2").arg(c.ex, 0, 'f', 2).arg(c.inc, 0, 'f', 2).toStdString());
        FaktuurTotalen totalen;
        const QStringList f = faktuur(totalen);
        EXPECT_DOUBLE_EQ(totalen.totaalEx, c.ex);
        EXPECT_DOUBLE_EQ(totalen.totaalInc, c.inc);
        for (const QString &t : {bedrag(c.ex), bedrag(c.inc)})
            EXPECT_TRUE(f.contains(t)) << t.toStdString() << " in " << f.join('|').toStdString();
        const qsizetype vanaf = f.indexOf(QStringLiteral("Totaal"));
        for (qsizetype i = 0; i < c.stukprijzen.size(); ++i) {
            EXPECT_TRUE(f.mid(vanaf).contains(c.stukprijzen[i])) << c.stukprijzen[i].toStdString();
            EXPECT_TRUE(f.mid(vanaf).contains(c.regeltotalen[i]))
                << c.regeltotalen[i].toStdString();
        }

        // The VAT return: per rate, and its turnover and VAT together the amount charged.
        const auto aangifte = BerekenBtwAangifte(QDate(2026, 3, 1), QDate(2026, 3, 31));
        ASSERT_TRUE(aangifte);
        double omzetEnBtw = aangifte->omzetNul;
        std::map<double, double> btw;
        for (const BtwOmzet &o : QList<BtwOmzet>{aangifte->hoog, aangifte->laag} + aangifte->overige) {
            omzetEnBtw += o.omzet + o.btw;
            if (o.btw != 0)
                btw[o.percentage] = o.btw;
        }
        EXPECT_NEAR(omzetEnBtw, c.inc, 1e-9);
        EXPECT_EQ(btw.size(), c.btw.size());
        for (const auto &[perc, bedragBtw] : c.btw)
            EXPECT_NEAR(btw[perc], bedragBtw, 1e-9) << perc;

        // The sales list: cash paid is the cash taken, a sale on account its debtor amount.
        const QuerySlot lijst(121);
        ASSERT_TRUE(lijst.ok());
        const VerkooplijstTotalen l = BepaalVerkoopTotalen(VerkoopRijen(lijst.ds()));
        EXPECT_NEAR(contant ? l.contant : l.debiteur, c.inc, 1e-9);
        EXPECT_NEAR(l.omzetIncl, c.inc, 1e-9);
    }
}

// A line of 1,5 x 3,00 less 15 % is 3,825 ex VAT, booked as 3,82: the invoice image stored with
// the debtor record and the debtors page's grid of lines show 3,82 as well, never 3,83.
TEST_P(EenBedragTest, EveryAmountShownForALineIsTheCentItIsBookedWith)
{
    leeg();
    const QList<VerkoopRegel> regels = voerIn({{0, 1.5, 3.00, 2, 15}, {0, 1, 80.75, 2}});
    EXPECT_DOUBLE_EQ(BerekenVerkoopTotalen(regels).ex, 84.57);
    Afdrukken afdrukken;
    VerkoopVerwerking verwerking(regels, afdrukken);
    VerwerkInvoer invoer;
    invoer.betaalwijze = Betaalwijze::Debiteur;
    invoer.klantNr = 12;
    invoer.naam = QStringLiteral("Bakker");
    ASSERT_EQ(verwerking.Verwerk(invoer), 0);
    EXPECT_EQ(rijen("select BEDRAGEX from DEBIT", 2), "84.57");
    const QString beeld = waarde("select FAKTUUR from DEBIT").toString();
    EXPECT_TRUE(beeld.contains(QStringLiteral("  3,82\r\n"))) << beeld.toStdString();
    EXPECT_FALSE(beeld.contains(QStringLiteral("3,83"))) << beeld.toStdString();

    const QString rechten = Rechten;
    Rechten = QStringLiteral("44444444444444444444");
    {
        TFrameDebiteuren pagina;
        pagina.InitFrame();
        pagina.Openen();
        ASSERT_TRUE(pagina.DBGrid1->model());
        EXPECT_EQ(KolomTeksten(*pagina.DBGrid1->model(), "Totaal"),
                  QStringList({"3,82", "80,75"}));
        pagina.Sluiten();
    }
    Rechten = rechten;
}

ZELK_ON_BOTH_SERVERS(EenBedragTest);

} // namespace
