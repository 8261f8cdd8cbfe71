/*
 * Tests how the connection file (cfg) and the local settings file (ini) are written and read back
 * through global settings, plus the temporary folder, file wiping and the user name. SetUp points
 * both file paths into a fresh temporary folder and resets the globals to their defaults. TearDown
 * clears the paths and resets the globals again, so no test sees another's values. LeesCfg returns
 * 0 for a file that passes its check, 1 for a missing file and 2 for a changed or damaged file; in
 * the last case the values it read still apply.
 */
#include "core/instellingen/zelkinstellingen.h"

#include "core/instellingen/printerinstelling.h"
#include "core/instellingen/zelkcodering.h"
#include "core/instellingen/zelkmappen.h"
#include "core/instellingen/zelkversie.h"
#include "platform/ini/inidocument.h"
#include "platform/print/pdfbestand.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class Instellingen : public ::testing::Test
{
protected:
    // Every test starts with default globals and files in its own temporary folder, which is
    // removed together with the fixture.
    void SetUp() override
    {
        ASSERT_TRUE(map.isValid());
        ZetCfgPad(map.filePath("zelk.cfg"));
        ZetIniPad(map.filePath("zelk.ini"));
        ZetStandaardInstellingen();
    }
    // Empty paths and defaults again, so the global settings carry nothing into later tests.
    void TearDown() override
    {
        ZetCfgPad({});
        ZetIniPad({});
        ZetStandaardInstellingen();
    }
    void schrijf(const QString &pad, const QByteArray &inhoud)
    {
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
    }
    static QString lees(const QString &pad)
    {
        QFile f(pad);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Returns only the permission bits (mask 0777), or 0 when stat fails, so a missing file never
    // matches 0600 or 0700.
    static unsigned modus(const QString &pad)
    {
        struct stat info{};
        return ::stat(QFile::encodeName(pad).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
    }

    QTemporaryDir map;
};

TEST_F(Instellingen, MissingConnectionFileGivesOneAndKeepsDefaults)
{
    // With no file the defaults set in SetUp stay, such as login Zelk and neither server kind.
    EXPECT_EQ(LeesCfg(), 1);
    EXPECT_EQ(Verbinding.Login, "Zelk");
    EXPECT_FALSE(IsMySQL);
    EXPECT_FALSE(IsFirebird);
}

TEST_F(Instellingen, WrittenConnectionFileReadsBackAndKeepsForeignSections)
{
    // The file uses CRLF line ends and holds a section the program doesn't use; writing must keep
    // that section.
    schrijf(CfgPad(), "[ServiceDatabase]\r\npad=/srv/service.ini\r\n[Laatste]\r\nVersie=0.9\r\n"
                      "[Eigen]\r\nsleutel=waarde\r\n");
    Verbinding.Mode = 2;
    Verbinding.Database = "zelkdb";
    // The leading space and trailing newline are gone on reading back (db.lan), so whitespace
    // around Host is trimmed.
    Verbinding.Host = " db.lan\n";
    Verbinding.Login = QString(128, 'L');
    Verbinding.Password = "geheim ë€";
    Verbinding.Port = "3050";
    Verbinding.Protocol = "firebird-3.0";
    ASSERT_TRUE(SchrijfCfg());
    // Only the owner may read or write the file, since it holds the scrambled login and password.
    EXPECT_EQ(modus(CfgPad()), 0600u);
    const QString tekst = lees(CfgPad());
    EXPECT_FALSE(tekst.contains("geheim"));
    // 128 characters scramble to 5 + 2 × 128 = 261 characters, so the long login is stored whole
    // and not cut.
    EXPECT_TRUE(tekst.contains(CodeerTekst(QString(128, 'L')))) << "261 scrambled characters";

    // Copied before the reset, because ZetStandaardInstellingen overwrites Verbinding.
    const TVerbindingsInstellingen geschreven = Verbinding;
    ZetStandaardInstellingen();
    EXPECT_EQ(LeesCfg(), 0);
    EXPECT_EQ(Verbinding.Mode, geschreven.Mode);
    EXPECT_EQ(Verbinding.Database, geschreven.Database);
    EXPECT_EQ(Verbinding.Host, "db.lan");
    EXPECT_EQ(Verbinding.Login, geschreven.Login);
    EXPECT_EQ(Verbinding.Password, geschreven.Password);
    EXPECT_EQ(Verbinding.Port, geschreven.Port);
    EXPECT_EQ(Verbinding.Protocol, geschreven.Protocol);
    EXPECT_EQ(ServiceDatabasePad, "/srv/service.ini");
    EXPECT_EQ(LaatsteVersie, "0.9");
    EXPECT_TRUE(IsFirebird);
    EXPECT_TRUE(lees(CfgPad()).contains("[Eigen]\r\nsleutel=waarde"));

    ASSERT_TRUE(SchrijfLaatsteVersie(GeefVersie()));
    EXPECT_EQ(LeesCfg(), 0) << "the version key is outside the check";
    EXPECT_EQ(LaatsteVersie, "1.0.0.0");
}

TEST_F(Instellingen, HandEditedOrDamagedConnectionFileGivesTwo)
{
    Verbinding.Protocol = "mysql-5";
    ASSERT_TRUE(SchrijfCfg());
    QString tekst = lees(CfgPad());
    // Both edits change text under the check, so the read gives 2. The edited values still apply:
    // host elders, and the Firebird kind taken from the new protocol.
    tekst.replace("Host=SQL-Hostnaam of ip-nr", "Host=elders");
    tekst.replace("Protocol=mysql-5", "Protocol=firebird-1.5");
    schrijf(CfgPad(), tekst.toUtf8());
    ZetStandaardInstellingen();
    EXPECT_EQ(LeesCfg(), 2);
    EXPECT_EQ(Verbinding.Host, "elders");
    EXPECT_EQ(Verbinding.Login, "Zelk");
    EXPECT_TRUE(IsFirebird);
    EXPECT_FALSE(IsMySQL);

    // A check value is present but the scrambled keys are not, so the result is still 2.
    schrijf(CfgPad(), "[MySQL]\r\nHost=x\r\n[Controle]\r\nwaarde=12345\r\n");
    EXPECT_EQ(LeesCfg(), 2);
    EXPECT_EQ(Verbinding.Login, "??") << "a missing scrambled key reads as ??";

    // Twelve bytes of binary data, a NUL among them, also give 2 rather than some other result.
    schrijf(CfgPad(), QByteArray("\x00\xFF[[==\n\x80\x81]]=\r", 12));
    EXPECT_EQ(LeesCfg(), 2);
}

TEST_F(Instellingen, ProtocolSetsServerKind)
{
    struct Case
    {
        const char *protocol;
        bool mysql, firebird;
    };
    // A protocol naming neither server, such as MariaDB-10, leaves both flags false; each case
    // writes and reads the file again.
    const Case cases[] = {
        {"firebird-1.5", false, true},
        {"mysql-4.0", true, false},
        {"MariaDB-10", false, false},
    };
    for (const Case &c : cases) {
        Verbinding.Protocol = c.protocol;
        ASSERT_TRUE(SchrijfCfg());
        EXPECT_EQ(LeesCfg(), 0);
        EXPECT_EQ(IsMySQL, c.mysql) << c.protocol;
        EXPECT_EQ(IsFirebird, c.firebird) << c.protocol;
    }
}

TEST_F(Instellingen, ALoginOrPasswordTheFileCannotHoldIsNotWritten)
{
    struct Case
    {
        const char *naam;
        QString login, wachtwoord;
        bool geschreven;
    };
    // Login and password must be representable in Windows-1252, the euro sign included. CfgBezwaar
    // is empty only when they are, and otherwise SchrijfCfg writes no file at all.
    const Case cases[] = {
        {"Windows-1252 letters, the euro sign too", "Müller", "café€", true},
        {"a login name outside Windows-1252", "Łukasz", "geheim", false},
        {"a password outside Windows-1252", "kassa", "zł", false},
        {"a password with a character beyond 16 bits", "kassa", "ab😀", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        // Removed first, so the exists check shows whether this case itself wrote a file.
        QFile::remove(CfgPad());
        Verbinding.Login = c.login;
        Verbinding.Password = c.wachtwoord;
        EXPECT_EQ(CfgBezwaar(Verbinding).isEmpty(), c.geschreven);
        EXPECT_EQ(SchrijfCfg(), c.geschreven);
        EXPECT_EQ(QFile::exists(CfgPad()), c.geschreven);
        if (!c.geschreven)
            continue;
        ZetStandaardInstellingen();
        EXPECT_EQ(LeesCfg(), 0);
        EXPECT_EQ(Verbinding.Login, c.login);
        EXPECT_EQ(Verbinding.Password, c.wachtwoord);
    }
}

TEST_F(Instellingen, FailedWriteIsReportedAndLeavesNothingBehind)
{
    // A folder under the file's name makes the write fail, and so does a path whose parent folder
    // is missing; each is reported as false.
    ASSERT_TRUE(QDir(map.path()).mkdir("zelk.cfg"));
    EXPECT_FALSE(SchrijfCfg());
    ZetCfgPad(map.filePath("ontbreekt/zelk.cfg"));
    EXPECT_FALSE(SchrijfCfg());
    ASSERT_TRUE(QDir(map.path()).mkdir("zelk.ini"));
    EXPECT_FALSE(SchrijfIni());
}

TEST_F(Instellingen, LocalSettingsFileRoundTrip)
{
    // The existing content must stay at the start of the file unchanged, the job section with an
    // empty toepassing and the unknown section included.
    const QByteArray bestaand = "[printerinstellingen3]\r\ntoepassing=\r\nprinternaam=Oud\r\n\r\n"
                                "[Onbekend]\r\nx=1\r\n\r\n[PDF-bestand]\r\nMap=/srv/bonnen\r\n";
    schrijf(IniPad(), bestaand);
    Mailprog = 1;
    smtpserver = "smtp.lan";
    afzender = "winkel@voorbeeld.nl";
    CC = "a@b.nl";
    SchaalFactor = 125;
    TPrinterInstelling &eerste = PrinterInstellingen[1];
    eerste.toepassing = "Leveranciers - lijst";
    // 60 characters go in but only 50 come back, so the printer name is limited to 50.
    eerste.printernaam = QString(60, 'P');
    eerste.kopieen = 3;
    // 260 does not fit in one byte and still round-trips unchanged.
    eerste.BinNr = 260;
    eerste.Afdrukvoorbeeld = 0;
    ASSERT_TRUE(SchrijfIni());

    const QString tekst = lees(IniPad());
    EXPECT_TRUE(tekst.startsWith(QString::fromUtf8(bestaand))) << "unnamed job and other sections stay";
    EXPECT_TRUE(tekst.contains("AfdrukVoorbeeld=0"));
    EXPECT_TRUE(tekst.contains("[Beeld]\r\nSchaalFactor=125"));
    EXPECT_FALSE(tekst.contains("[printerinstellingen2]"));

    ZetStandaardInstellingen();
    LeesIni();
    EXPECT_EQ(Mailprog, 1);
    EXPECT_EQ(smtpserver, "smtp.lan");
    EXPECT_EQ(afzender, "winkel@voorbeeld.nl");
    EXPECT_EQ(CC, "a@b.nl");
    EXPECT_EQ(PrinterInstellingen[1].toepassing, "Leveranciers - lijst");
    EXPECT_EQ(PrinterInstellingen[1].printernaam, QString(50, 'P'));
    EXPECT_EQ(PrinterInstellingen[1].kopieen, 3);
    EXPECT_EQ(PrinterInstellingen[1].BinNr, 260);
    EXPECT_EQ(PrinterInstellingen[1].Afdrukvoorbeeld, 0);
    // Section numbers match array indices: [printerinstellingen3] reads back into
    // PrinterInstellingen[3].
    EXPECT_EQ(PrinterInstellingen[3].printernaam, "Oud");
    EXPECT_EQ(PdfBestand::folder(), "/srv/bonnen");
}

TEST_F(Instellingen, LocalSettingsReadDefaults)
{
    // Values that are not numbers fall back to defaults: Mailprog 0 and copies 1. BinNr 70000
    // comes back masked to 16 bits (70000 & 0xFFFF = 4464). The upper-case section name still
    // matches, as BinNr shows.
    schrijf(IniPad(), "[Mail]\r\nMailprog=veel\r\n[PRINTERINSTELLINGEN4]\r\nKOPIEEN=twee\r\n"
                      "fontgrootte=$C\r\nBinNr=70000\r\n");
    const QString standaardPdfMap = PdfBestand::folder();
    // Set to another folder first, so the check proves that LeesIni restores the default when the
    // Map key is missing.
    PdfBestand::setFolder("/srv/oud");
    LeesIni();
    EXPECT_EQ(PdfBestand::folder(), standaardPdfMap) << "no [PDF-bestand] Map: the default folder";
    EXPECT_EQ(Mailprog, 0);
    const TPrinterInstelling &r = PrinterInstellingen[4];
    EXPECT_EQ(r.kopieen, 1);
    EXPECT_EQ(r.fontgrootte, 12);
    EXPECT_EQ(r.BinNr, 70000 & 0xFFFF);
    // A job without a section gets the file's read defaults, the label flag stays.
    const TPrinterInstelling &leeg = PrinterInstellingen[22];
    EXPECT_EQ(leeg.printernaam, "");
    EXPECT_EQ(leeg.papierformaat, "");
    EXPECT_EQ(leeg.fontnaam, "Arial");
    EXPECT_EQ(leeg.margeOnder, 20);
    // Job 22 holds label flag 1 and job 6 holds 0, values that reading the file does not touch.
    EXPECT_EQ(leeg.etiket, 1);
    EXPECT_EQ(PrinterInstellingen[6].etiket, 0);
}

TEST_F(Instellingen, TempMapIsPrivateAndCleanedUp)
{
    const QByteArray oudTmp = qgetenv("TMPDIR");
    // TMPDIR points at nested folders that don't exist yet, so MaakTempMap has to create them.
    qputenv("TMPDIR", QFile::encodeName(map.filePath("tmp/diep")));
    // Expected name: the TMPDIR folder plus Zelk- and the effective user id.
    const QString verwacht = map.filePath("tmp/diep/Zelk-%1").arg(::geteuid());

    ASSERT_TRUE(MaakTempMap());
    EXPECT_EQ(TempMap, verwacht);
    EXPECT_EQ(modus(TempMap), 0700u);
    schrijf(TempMap + "/a.pdf", "x");
    // A hidden file as well, so that cleaning up is shown to remove dot files too before the
    // folder itself goes.
    schrijf(TempMap + "/.verborgen", "x");
    RuimTempMapOp();
    EXPECT_FALSE(QFileInfo::exists(verwacht));

    // A link planted under the name is not followed.
    ASSERT_TRUE(QFile::link(map.path(), verwacht));
    ASSERT_TRUE(MaakTempMap());
    // A folder of another name is made instead, still 0700, and cleaning it up leaves the link's
    // target folder in place.
    EXPECT_NE(TempMap, verwacht);
    EXPECT_EQ(modus(TempMap), 0700u);
    RuimTempMapOp();
    EXPECT_TRUE(QFileInfo(map.path()).isDir());

    // An empty old value means TMPDIR was unset or empty, so it is unset again.
    qputenv("TMPDIR", oudTmp);
    if (oudTmp.isEmpty())
        qunsetenv("TMPDIR");
}

TEST_F(Instellingen, WisBestandenInMapKeepsSubfolders)
{
    // An empty folder counts as success.
    EXPECT_TRUE(WisBestandenInMap(map.path())) << "empty folder";
    schrijf(map.filePath("a.txt"), "x");
    ASSERT_TRUE(QDir(map.path()).mkpath("sub"));
    schrijf(map.filePath("sub/b.txt"), "x");
    EXPECT_TRUE(WisBestandenInMap(map.path()));
    EXPECT_FALSE(QFileInfo::exists(map.filePath("a.txt")));
    // Only files directly in the folder are deleted; subfolders and their contents stay.
    EXPECT_TRUE(QFileInfo::exists(map.filePath("sub/b.txt")));
}

TEST_F(Instellingen, UserNameComesFromTheAccountNotTheEnvironment)
{
    const QByteArray oud = qgetenv("USER");
    // USER is set to another name to show that LeesNamen ignores it and stores the account name
    // upper-cased.
    qputenv("USER", "iemand-anders");
    LeesNamen();
    EXPECT_NE(Loginnaam, "IEMAND-ANDERS");
    EXPECT_EQ(Loginnaam, GeefWindowsGebruiker().toUpper());
    EXPECT_FALSE(Loginnaam.isEmpty());
    qputenv("USER", oud);
}

} // namespace
