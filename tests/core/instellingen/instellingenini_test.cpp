/*
 * Checks the text form of the settings without a database: MaakGebruikersIni and MaakBedrijfsIni
 * turn the globals into INI text, and LeesGebruikersIni and LeesBedrijfsIni read such text back
 * into them. A read changes only values whose entries are present and readable; everything else
 * keeps what memory holds. The fixture resets personal settings to defaults around each test.
 */
#include "core/instellingen/bedrijfsinstellingen.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/gridinstellingen.h"
#include "core/instellingen/printerinstelling.h"
#include "core/instellingen/userinst.h"
#include "core/instellingen/zelkinstellingen.h"

#include <gtest/gtest.h>

namespace {
class InstellingenIniTest : public ::testing::Test
{
protected:
    void SetUp() override { ZetStandaardInstellingen(); }
    void TearDown() override { ZetStandaardInstellingen(); }
};
} // namespace

TEST_F(InstellingenIniTest, PersonalSettingsRoundTrip)
{
    basisfont = QStringLiteral("Verdana");
    // A negative value must come back unchanged through the text form.
    SelectBG = -16777201;
    Hints = false;
    Kolbreedte.Rechten = 33;
    Paneelhoogte.SQL2 = 12;
    Toolbar.Kassa = false;
    Laatst.TabSheet = 4;
    GridInstellingen[30].kolommen = 1;
    GridInstellingen[30].veld[0] = QStringLiteral("NAAM");
    GridInstellingen[30].breedte[0] = 0.125;
    PrinterInstellingen[5].toepassing = QStringLiteral("Faktuur");
    PrinterInstellingen[5].DialoogTonen = 0;
    // Jobs are written only when toepassing names them, so job 5 gets a section and job 6 does
    // not.
    const QString tekst = MaakGebruikersIni();
    // Only named jobs are stored.
    EXPECT_TRUE(tekst.contains(QStringLiteral("[printerinstellingen5]")));
    EXPECT_FALSE(tekst.contains(QStringLiteral("[printerinstellingen6]")));

    // Defaults are restored first, so every value checked below must come from the text.
    ZetStandaardInstellingen();
    LeesGebruikersIni(tekst);
    EXPECT_EQ(basisfont, QStringLiteral("Verdana"));
    EXPECT_EQ(SelectBG, -16777201);
    EXPECT_FALSE(Hints);
    EXPECT_EQ(Kolbreedte.Rechten, 33);
    EXPECT_EQ(Paneelhoogte.SQL2, 12);
    EXPECT_FALSE(Toolbar.Kassa);
    EXPECT_EQ(Laatst.TabSheet, 4);
    EXPECT_EQ(GridInstellingen[30].veld[0], QStringLiteral("NAAM"));
    EXPECT_DOUBLE_EQ(GridInstellingen[30].breedte[0], 0.125);
    // Flags of a job are read even while it has no name.
    EXPECT_EQ(PrinterInstellingen[5].DialoogTonen, 0);
}

TEST_F(InstellingenIniTest, UnreadableOrMissingValuesKeepWhatIsInMemory)
{
    SchaalFactor = 120;
    // SchaalFactor=groot and breedte0=x cannot be parsed and are skipped; the Bevestigingen value
    // is 60 characters long.
    LeesGebruikersIni(QStringLiteral("[Beeld]\r\nSchaalFactor=groot\r\n[grid2]\r\nbreedte0=x\r\n"
                                     "[Instellingen]\r\nBevestigingen=%1\r\n")
                          .arg(QString(60, QLatin1Char('0'))));
    EXPECT_EQ(SchaalFactor, 120);
    EXPECT_DOUBLE_EQ(GridInstellingen[2].breedte[0], 0.5);
    // The 60 characters are cut to 50 on reading.
    EXPECT_EQ(Bevestigingen, QString(50, QLatin1Char('0')));
}

TEST_F(InstellingenIniTest, CompanySettings)
{
    struct Case
    {
        const char *wat;
        QString tekst;
        double btw1, btw2, koers1;
    } cases[] = {
        {"rates times 1000", QStringLiteral("[BTW]\r\n1=60\r\n2=190\r\n"), 0.06, 0.19, 1},
        {"no VAT section keeps the rates in memory", QStringLiteral("[Log]\r\nbewaartijd=7\r\n"), 0.5, 0.25, 1},
        {"decimal comma", QStringLiteral("[BTW]\r\n1=65,5\r\n[Valuta]\r\nKoers1=   1,50000\r\n"), 0.0655, 0.25, 1.5},
        {"decimal point", QStringLiteral("[BTW]\r\n1=65.5\r\n[Valuta]\r\nKoers1=   1.50000\r\n"), 0.0655, 0.25, 1.5},
    };
    for (const Case &c : cases) {
        ZetStandaardBedrijfsinstellingen();
        // Rates are set after the defaults so the case without a VAT section has known values to
        // keep.
        BTWTarieven[1] = 0.5;
        BTWTarieven[2] = 0.25;
        // Rates are stored times 1000 and parsed with a comma or a point, leading blanks allowed:
        // 65,5 gives 0.0655, 190 gives 0.19 and Koers1=   1,50000 gives 1.5.
        LeesBedrijfsIni(c.tekst);
        EXPECT_DOUBLE_EQ(BTWTarieven[1], c.btw1) << c.wat;
        EXPECT_DOUBLE_EQ(BTWTarieven[2], c.btw2) << c.wat;
        EXPECT_DOUBLE_EQ(Koers[1], c.koers1) << c.wat;
    }
}

TEST_F(InstellingenIniTest, CompanySettingsRoundTrip)
{
    KopRegel[3] = QStringLiteral("Dorpsstraat 1");
    KassabonVoetRegel[1] = QStringLiteral("Tot ziens");
    LogBewaartijd = 14;
    Valuta[1] = QStringLiteral("USDX");
    Koers[1] = 1.5;
    BTWTarieven[2] = 0.21;
    const QString tekst = MaakBedrijfsIni();
    // Koers is written padded to a fixed width, with a decimal comma and five decimals.
    EXPECT_TRUE(tekst.contains(QStringLiteral("Koers1=   1,50000"))) << tekst.toStdString();

    ZetStandaardBedrijfsinstellingen();
    LeesBedrijfsIni(tekst);
    EXPECT_EQ(KopRegel[3], QStringLiteral("Dorpsstraat 1"));
    EXPECT_EQ(KassabonVoetRegel[1], QStringLiteral("Tot ziens"));
    EXPECT_EQ(LogBewaartijd, 14);
    EXPECT_EQ(Valuta[0], QStringLiteral("€"));
    // The four characters of USDX come back cut to three.
    EXPECT_EQ(Valuta[1], QStringLiteral("USD"));
    EXPECT_DOUBLE_EQ(Koers[1], 1.5);
    EXPECT_DOUBLE_EQ(BTWTarieven[2], 0.21);
}
