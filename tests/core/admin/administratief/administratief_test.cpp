/*
 * Tests the administrative settings: parsing of VAT rates and currency rows, the confirmations
 * dialog, and, in the AdministratiefTest fixture, dialogs that store VAT rates, currencies, number
 * bases and a group pick list in the database. leesOpnieuw reads the stored values back so that
 * each check sees the database rather than memory. Tests that use the database clear their tables
 * first. Refusal cases check both the message shown through meldingen() and that the stored values
 * did not change. The fixture tests are instantiated through ZELK_ON_BOTH_SERVERS.
 */
#include "core/admin/administratief/bedrijfsinvoer.h"
#include "core/admin/administratief/dlgbevestigingen.h"
#include "core/admin/administratief/dlgbtw.h"
#include "core/admin/administratief/dlgfaktorder.h"
#include "core/admin/administratief/dlgkeuzelijst.h"
#include "core/admin/administratief/dlgnummerbasis.h"
#include "core/admin/administratief/dlgvaluta.h"
#include "core/admin/administratief/nummerbasis.h"
#include "core/instellingen/bevestigingen.h"
#include "platform/dbwidgets/zelkkeuzelijstcel.h"
#include "trade/verkoop/verkoopregels.h"
#include "trade/verkoop/verkoopverwerking.h"

#include "support/admintest.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTableWidget>

TEST(BedrijfsInvoer, VatRatesAreReadWholeOrNotAtAll)
{
    QString fout;
    // Both comma and dot are read as the decimal separator, and each percentage becomes a
    // fraction: "9.5" gives 0.095 and "6,00" gives 0.06.
    const auto tarieven = LeesBTWInvoer({"0", "6,00", "21", "9.5"}, &fout);
    ASSERT_TRUE(tarieven);
    EXPECT_EQ(*tarieven, (std::array<double, 4>{0, 0.06, 0.21, 0.095}));
    EXPECT_FALSE(LeesBTWInvoer({"0", "6", "hoog", "0"}, &fout));
    // The message counts from 0: "hoog" is the third entry and is reported as "Tarief 2".
    EXPECT_EQ(fout, "Tarief 2 is geen geldig percentage: \"hoog\".\n\rEen tarief ligt tussen 0 en "
                    "100%.");
    // An empty rate is refused, just like text that is not a number.
    EXPECT_FALSE(LeesBTWInvoer({"0", "6", "", "0"}, &fout));
    // A rate is a percentage from 0 to 100.
    EXPECT_FALSE(LeesBTWInvoer({"0", "6", "99999999999", "0"}, &fout));
    EXPECT_EQ(fout, "Tarief 2 is geen geldig percentage: \"99999999999\".\n\rEen tarief ligt "
                    "tussen 0 en 100%.");
    // 100,5 is above the range and -6 below it; exactly 100 is accepted, so both bounds are
    // inclusive.
    EXPECT_FALSE(LeesBTWInvoer({"0", "6", "21", "100,5"}, &fout));
    EXPECT_FALSE(LeesBTWInvoer({"0", "-6", "21", "0"}, &fout));
    EXPECT_TRUE(LeesBTWInvoer({"0", "6", "21", "100"}, &fout));

    // The reverse direction: a fraction is shown as a percentage with two decimals and a comma.
    EXPECT_EQ(BTWPercentageTekst(0.06), "6,00");
    EXPECT_EQ(BTWPercentageTekst(0), "0,00");
    EXPECT_EQ(BTWPercentageTekst(0.19), "19,00");
}

TEST(BedrijfsInvoer, FilledCurrencyRowsMoveUpAndCodesKeepThreeCharacters)
{
    // Ten rows with only rows 0, 2 and 6 filled; the result packs them into positions 0, 1 and 2,
    // in their original order.
    QList<TValutaRij> rijen(10);
    // The spaces are trimmed and the code is cut to three characters, so " EURO " becomes "EUR".
    rijen[0] = {" EURO ", "1"};
    rijen[2] = {"USD", "0,8"};
    rijen[6] = {"GBP", "1.15"};
    QString fout;
    const auto tabel = LeesValutaInvoer(rijen, &fout);
    ASSERT_TRUE(tabel);
    EXPECT_EQ(tabel->codes[0], "EUR");
    EXPECT_EQ(tabel->codes[1], "USD");
    EXPECT_EQ(tabel->codes[2], "GBP");
    EXPECT_TRUE(tabel->codes[3].isEmpty());
    EXPECT_EQ(tabel->koersen[1], 0.8);
    EXPECT_EQ(tabel->koersen[2], 1.15);

    rijen[0] = {};
    EXPECT_EQ(LeesValutaInvoer(rijen, &fout)->codes[0], "USD"); // the next filled row is the base

    // A code without a rate refuses the whole table, and the message names the code.
    rijen[3] = {"CHF", ""};
    EXPECT_FALSE(LeesValutaInvoer(rijen, &fout));
    EXPECT_EQ(fout, "Valuta CHF heeft geen geldige koers.");
}

// The document texts dialog says what it holds, as the button that opens it does.
TEST(DocumentTeksten, TheDialogIsNamedAfterItsButton)
{
    TdlgFaktOrder d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Fakt/Order/Kassabon"));
}

TEST(Bevestigingen, DialogStoresTheShownPositionsAndKeepsTheRest)
{
    // Bevestigingen is a global setting; it is saved here and put back at the end so later tests
    // see the original value.
    const QString bewaard = Bevestigingen;
    Bevestigingen = QString(50, '1');
    // Index 30 lies beyond the dialog's 24 positions, so it checks that positions the dialog does
    // not show are kept.
    Bevestigingen[30] = '0';
    {
        TdlgBevestigingen dialoog;
        ASSERT_EQ(dialoog.CheckListBox1->count(), 24);
        EXPECT_EQ(dialoog.CheckListBox1->item(5)->text(), "Verkoop regel  wissen");
        EXPECT_EQ(dialoog.CheckListBox1->item(0)->checkState(), Qt::Checked);
        for (int k = 0; k < 24; ++k)
            dialoog.CheckListBox1->item(k)->setCheckState(Qt::Unchecked);
        // The dialog lives in its own scope; accepting it writes the shown positions back into
        // Bevestigingen.
        dialoog.accept();
    }
    // 24 zeros from the unchecked items, then the six ones, the kept '0' and nineteen more ones:
    // 50 characters in all, as before.
    EXPECT_EQ(Bevestigingen, QString(24, '0') + QString(6, '1') + "0" + QString(19, '1'));
    EXPECT_FALSE(BevestigingGevraagd(Bevestig::Afsluiten));
    // An option outside the dialog's 24 still reads from the part of the string that was kept.
    EXPECT_TRUE(BevestigingGevraagd(25));
    Bevestigingen = bewaard;
}

class AdministratiefTest : public AdminTest
{
protected:
    // Reads the company settings back from the database, as the next start would.
    void leesOpnieuw()
    {
        // Resetting to the defaults first makes sure that every value checked afterwards was
        // actually read from the database.
        ZetStandaardBedrijfsinstellingen();
        LeesBedrijfsinstellingen();
    }
};

TEST_P(AdministratiefTest, VatDialogShowsPercentagesAndTheNextSaleUsesTheNewRate)
{
    BTWTarieven = {0, 0.06, 0.19, 0};
    {
        TDlgBTW dialoog;
        EXPECT_EQ(dialoog.Edit[1]->text(), "6,00");
        EXPECT_EQ(dialoog.Edit[0]->text(), "0,00");
        // Entry 2 is changed from 19 to 21; after reading back, the stored rate is 0.21 and the
        // other rates are unchanged.
        dialoog.Edit[2]->setText("21");
        dialoog.accept();
        EXPECT_EQ(dialoog.result(), QDialog::Accepted);
    }
    leesOpnieuw();
    EXPECT_EQ(BTWTarieven[2], 0.21);
    EXPECT_EQ(BTWTarieven[1], 0.06);

    // TEMPVERK is emptied so that the one line added below is the only line read back.
    voerUit("delete from TEMPVERK");
    const int slot = OpenVerkoopRegels();
    ASSERT_GT(slot, 0);
    VerkoopRegelInvoer invoer;
    invoer.omschr = "Arbeid";
    invoer.prijs = "100";
    invoer.aantal = "1";
    invoer.korting = "0";
    // Code 2 selects BTWTarieven[2], now 0.21, so the line has VAT 21 and the inclusive total is
    // 100 × 1.21 = 121.
    invoer.btwCode = 2;
    EXPECT_EQ(VoegVerkoopRegelToe(*module->Dataset(slot), invoer), AcceptFout::Geen);
    const QList<VerkoopRegel> regels = LeesVerkoopRegels(*module->Dataset(slot));
    // The slot is closed before the size check, so a failing ASSERT does not leave it open.
    module->Sluitquery(slot);
    ASSERT_EQ(regels.size(), 1);
    EXPECT_DOUBLE_EQ(regels[0].btw, 21);
    EXPECT_DOUBLE_EQ(BerekenVerkoopTotalen(regels).inc, 121);

    // A rate that is no number stores nothing and keeps the dialog open.
    TDlgBTW fout;
    fout.Edit[1]->setText("laag");
    fout.accept();
    // A rate that is not a number leaves the dialog unaccepted, and the stored rate stays 0.06
    // after reading back.
    EXPECT_NE(fout.result(), QDialog::Accepted);
    EXPECT_EQ(meldingen().getoond.last(),
              "Tarief 1 is geen geldig percentage: \"laag\".\n\rEen tarief ligt tussen 0 en 100%.");
    leesOpnieuw();
    EXPECT_EQ(BTWTarieven[1], 0.06);
}

TEST_P(AdministratiefTest, CurrencyDialogStoresTheFilledRows)
{
    TDlgValuta dialoog;
    dialoog.StringGrid1->item(0, 0)->setText("EUR");
    dialoog.StringGrid1->item(0, 1)->setText("1");
    // "USDX" is cut to "USD", and row 4 moves up to index 1 because rows 1 to 3 are empty.
    dialoog.StringGrid1->item(4, 0)->setText("USDX");
    dialoog.StringGrid1->item(4, 1)->setText("0,9");
    dialoog.accept();
    leesOpnieuw();
    EXPECT_EQ(Valuta[0], "EUR");
    EXPECT_EQ(Valuta[1], "USD");
    EXPECT_DOUBLE_EQ(Koers[1], 0.9);
    EXPECT_TRUE(Valuta[2].isEmpty());
}

// Invoice base 150: the next counter-sale invoice is 151; bases below a number in use, or no
// whole number, are refused before anything is stored.
TEST_P(AdministratiefTest, NumberBasesAreCheckedBeforeTheyAreStored)
{
    // DEBIT is emptied so that the first invoice number depends only on the base that is stored
    // next.
    voerUit("delete from DEBIT");
    {
        TdlgNummerbasis dialoog(Nummerreeks::Faktuur);
        EXPECT_EQ(dialoog.Edit1->text(), "0");
        dialoog.Edit1->setText("150");
        dialoog.accept();
        EXPECT_EQ(dialoog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(waarde("select WAARDE from NUMMERS where NAAM = 'Faktuur'").toInt(), 150);
    // A stub that reports every print as done, so the sale can be processed without a printer.
    struct GeenAfdrukken : VerkoopAfdrukken
    {
        bool PrintKassaBon(const QList<VerkoopRegel> &) override { return true; }
        bool PrintFactuur(int, const VerwerkInvoer &) override { return true; }
        bool PrintPakbon(int, const VerwerkInvoer &) override { return true; }
    } afdrukken;
    VerkoopRegel regel;
    regel.omschr = "Arbeid";
    regel.aantal = 1;
    regel.verkoop = regel.verkTotEx = 10;
    VerkoopVerwerking verwerking({regel}, afdrukken);
    int nr = 0;
    ASSERT_TRUE(verwerking.WerkDebiteurenBestandBij(nr, 0, {}, "Klant", true));
    // A base of 150 makes the first invoice 151.
    EXPECT_EQ(nr, 151);

    struct Case
    {
        const char *naam;
        Nummerreeks reeks;
        const char *tekst;
        QString melding;
    };
    // Every case must be refused with exactly this message, and the stored Klant and Faktuur
    // values must stay the same.
    const Case cases[] = {
        {"below the counter", Nummerreeks::Faktuur, "100",
         "De teller van de faktuurnummers staat op 151; de nummers tot en met 151 zijn al "
         "uitgegeven.\n\rHet basisnummer moet 151 of hoger zijn."},
        {"one below the counter", Nummerreeks::Faktuur, "150",
         "De teller van de faktuurnummers staat op 151; de nummers tot en met 151 zijn al "
         "uitgegeven.\n\rHet basisnummer moet 151 of hoger zijn."},
        {"empty", Nummerreeks::Faktuur, "",
         "Basisfaktuurnummer moet groter dan of gelijk aan 0 zijn."},
        {"not a whole number", Nummerreeks::Order, "12a",
         "Basisordernummer moet groter dan of gelijk aan 0 zijn."},
        {"too large for the number columns", Nummerreeks::Klant, "99999999999",
         "Het nummer is te groot; het hoogst mogelijke is 2147483646."},
        {"below a customer", Nummerreeks::Klant, "7",
         "Er bestaat al een klant met nummer 8.\n\rHet basisnummer moet 8 of hoger zijn."},
    };
    // Customer 8 is inserted before the loop, so the case "below a customer" (a Klant base of 7)
    // meets a number already in use.
    voerUit("insert into KLANTEN (KLANTNR, NAAM) values (8, 'Jansen')");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        // Both stored values are joined into one string so that a single comparison shows whether
        // either one changed.
        const QString voor = waarde("select WAARDE from NUMMERS where NAAM = 'Klant'").toString() +
                             waarde("select WAARDE from NUMMERS where NAAM = 'Faktuur'").toString();
        TdlgNummerbasis dialoog(c.reeks);
        dialoog.Edit1->setText(c.tekst);
        dialoog.accept();
        EXPECT_NE(dialoog.result(), QDialog::Accepted);
        EXPECT_EQ(meldingen().getoond.last(), c.melding);
        EXPECT_EQ(waarde("select WAARDE from NUMMERS where NAAM = 'Klant'").toString() +
                      waarde("select WAARDE from NUMMERS where NAAM = 'Faktuur'").toString(),
                  voor);
    }
    // The week close deleted the paid invoices: their numbers were issued all the same.
    voerUit("delete from FAKTUUR");
    voerUit("delete from DEBIT");
    // 140 is refused even with the invoice rows gone, because the counter itself stands at 151.
    EXPECT_FALSE(ZetBasisnummer(Nummerreeks::Faktuur, "140").opgeslagen);
    EXPECT_EQ(waarde("select WAARDE from NUMMERS where NAAM = 'Faktuur'").toInt(), 151);
    // A number in use above a counter set back by hand is still refused.
    voerUit("update NUMMERS set WAARDE = 3 where NAAM = 'Klant'");
    // The counter is set back to 3, but base 5 is still refused because customer 8 exists.
    EXPECT_EQ(ZetBasisnummer(Nummerreeks::Klant, "5").melding,
              "Er bestaat al een klant met nummer 8.\n\rHet basisnummer moet 8 of hoger zijn.");
    // A base equal to the highest in use, and 0 for an unused series, are accepted.
    EXPECT_TRUE(ZetBasisnummer(Nummerreeks::Klant, "8").opgeslagen);
    EXPECT_TRUE(ZetBasisnummer(Nummerreeks::Order, "0").opgeslagen);
    EXPECT_EQ(LeesBasisnummer(Nummerreeks::Klant), "8");
}

TEST_P(AdministratiefTest, FailedWriteKeepsTheDialogOpen)
{
    voerUit("delete from BESTEL");
    // Query 222 is pointed at a table that does not exist, so the write fails on the server.
    QueryCatalogus[222].SQL = "update NUMMERS_ONTBREEKT set waarde=:F1";
    TdlgNummerbasis dialoog(Nummerreeks::Order);
    dialoog.Edit1->setText("5");
    dialoog.accept();
    EXPECT_NE(dialoog.result(), QDialog::Accepted);
    // Two messages are expected: the server error first, then the notice that nothing was stored.
    EXPECT_EQ(meldingen().getoond, (QStringList{"Fout in verbinding met server bij query 222",
                                                "Het nummer is niet opgeslagen."}));
}

TEST_P(AdministratiefTest, GroupListOffersPickListsAndChecksTheRole)
{
    voerUit("delete from GROEPEN");
    voerUit("insert into GROEPEN (NUMMER, KORT, BALANS, PAKBON, MARGE, PRIJSBER) values (1, "
            "'Kabel', 'Ja', 'Nee', 25, 0)");
    TdlgKeuzelijst dialoog(TdlgKeuzelijst::Groepen());
    dialoog.show();
    ZelkDataset *ds = dialoog.Dataset();
    ASSERT_NE(ds, nullptr);
    EXPECT_EQ(ds->recordCount(), 1);
    auto *cel = qobject_cast<ZelkKeuzelijstCel *>(dialoog.Grid->itemDelegateForColumn(2));
    ASSERT_NE(cel, nullptr);
    EXPECT_EQ(cel->keuzes(), QStringList({"Ja", "Nee"}));
    auto *prijsBer = qobject_cast<ZelkKeuzelijstCel *>(dialoog.Grid->itemDelegateForColumn(5));
    ASSERT_NE(prijsBer, nullptr);
    EXPECT_EQ(prijsBer->keuzes(), QStringList({"0", "1"}));

    // Without a role the post fails; cancel then drops the edit before the full rights are
    // restored.
    Rechten = RechtenZonderRol();
    ds->fieldByName("KORT").setValue("Draad");
    EXPECT_FALSE(ds->post());
    ds->cancel();
    Rechten = VolledigeRechten(30);
    ds->fieldByName("KORT").setValue("Draad");
    dialoog.accept(); // a pending edit is posted as the dialog closes
    EXPECT_EQ(waarde("select KORT from GROEPEN where NUMMER = 1").toString().trimmed(), "Draad");
    // Once accepted, the dialog has given back its dataset slot, so every slot is free again.
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

ZELK_ON_BOTH_SERVERS(AdministratiefTest);
