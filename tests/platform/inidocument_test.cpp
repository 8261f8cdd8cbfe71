/*
 * Tests how IniDocument reads and rewrites INI text. Lookups ignore case and padding and take the
 * first match, while writes change only the touched line and the result reads back the same.
 * Further cases cover integer and float parsing, values holding line breaks, and normalising line
 * ends. File cases cover saving with permissions, reading a file that is not UTF-8, and a kept
 * corpus that must survive a read and write.
 */
#include "platform/ini/inidocument.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The sample mixes CRLF ends, a comment line, a padded key and value, an empty value, a later key
// differing only in case and a later [mail] section differing only in case; the tests below expect
// the first of each to win.
const QString sample = QStringLiteral("; kopregel\r\n"
                                      "[Mail]\r\n"
                                      "  SmtpServer =  smtp.voorbeeld.nl  \r\n"
                                      "Leeg=\r\n"
                                      "Onbekend=blijft\r\n"
                                      "smtpserver=tweede\r\n"
                                      "\r\n"
                                      "[Eigen]\r\n"
                                      "x=1\r\n"
                                      "[mail]\r\n"
                                      "afzender=niet-deze\r\n");

TEST(IniDocument, ReadsWithWindowsMatchingRules)
{
    const IniDocument ini = IniDocument::fromText(sample);
    EXPECT_EQ(ini.readString("MAIL", "smtpserver"), "smtp.voorbeeld.nl"); // case, trim, first
    EXPECT_EQ(ini.readString("Mail", "Leeg", "standaard"), "");           // present but empty
    EXPECT_EQ(ini.readString("Mail", "afzender", "standaard"), "standaard"); // first section
    EXPECT_EQ(ini.readString("Geen", "x", "standaard"), "standaard");
    // The second, case-duplicate [mail] section is not listed again, so section names stay unique
    // without regard to case.
    EXPECT_EQ(ini.sectionNames(), QStringList({"Mail", "Eigen"}));
    // Only the first section's keys are listed, and the case-duplicate smtpserver is left out,
    // keeping the spelling of its first occurrence.
    EXPECT_EQ(ini.keyNames("mail"), QStringList({"SmtpServer", "Leeg", "Onbekend"}));
}

TEST(IniDocument, RewriteKeepsEverythingNotTouched)
{
    IniDocument ini = IniDocument::fromText(sample);
    // The rewritten line keeps the stored spelling SmtpServer and loses its padding, while the
    // later smtpserver line is left as it was.
    ini.writeString("mail", "SMTPSERVER", "nieuw");
    // A new key goes after the section's last key line, before the blank line that separates it
    // from the next section.
    ini.writeInteger("Mail", "Mailprog", 1);
    // An unknown section is appended at the end, preceded by a blank line.
    ini.writeString("Beeld", "SchaalFactor", "100");
    EXPECT_EQ(ini.toText(), QStringLiteral("; kopregel\r\n"
                                           "[Mail]\r\n"
                                           "SmtpServer=nieuw\r\n"
                                           "Leeg=\r\n"
                                           "Onbekend=blijft\r\n"
                                           "smtpserver=tweede\r\n"
                                           "Mailprog=1\r\n"
                                           "\r\n"
                                           "[Eigen]\r\n"
                                           "x=1\r\n"
                                           "[mail]\r\n"
                                           "afzender=niet-deze\r\n"
                                           "\r\n"
                                           "[Beeld]\r\n"
                                           "SchaalFactor=100\r\n"));
    // Reading the output and writing it again gives identical text, so a rewrite is stable.
    EXPECT_EQ(IniDocument::fromText(ini.toText()).toText(), ini.toText());
}

TEST(IniDocument, ValueWithLineBreaksCannotAddKeys)
{
    IniDocument ini;
    // The value holds a CRLF and a lone LF; each line-break character is written as a space, which
    // is why the CRLF reads back as two spaces.
    ini.writeString("Mail", "afzender", "a@b.nl\r\n[MySQL]\nHost=elders");
    const IniDocument terug = IniDocument::fromText(ini.toText());
    // The text that looks like a section header stays inside the value instead of opening a
    // section.
    EXPECT_FALSE(terug.hasSection("MySQL"));
    EXPECT_EQ(terug.readString("Mail", "afzender"), "a@b.nl  [MySQL] Host=elders");
}

TEST(IniDocument, LoneLineFeedsAndMissingLastLineEnd)
{
    // A lone LF and a lone CR each end a line, and the final line needs no line end.
    const IniDocument ini = IniDocument::fromText("[A]\nk=v\rl=w");
    EXPECT_EQ(ini.readString("a", "L"), "w");
    // Output writes every line end as CRLF and terminates the final line.
    EXPECT_EQ(ini.toText(), "[A]\r\nk=v\r\nl=w\r\n");
}

TEST(IniDocument, DeleteKeyAndEraseSection)
{
    IniDocument ini = IniDocument::fromText(sample);
    // Both the key and the section are found without regard to case.
    ini.deleteKey("MAIL", "leeg");
    ini.eraseSection("eigen");
    EXPECT_FALSE(ini.hasKey("Mail", "Leeg"));
    // Deleting one key leaves the rest of its section in place.
    EXPECT_TRUE(ini.hasKey("Mail", "Onbekend"));
    EXPECT_FALSE(ini.hasSection("Eigen"));
}

TEST(IniDocument, Integers)
{
    struct Case
    {
        const char *name;
        const char *text;
        std::optional<int> expected;
    };
    // parseInteger gives nullopt rather than a partial number for trailing text, fractions, double
    // signs, words and empty text; hex with $ or 0x is read as a 32-bit pattern, so eight F digits
    // give -1, while a ninth digit or a decimal beyond int range is refused.
    const Case cases[] = {
        {"decimal with spaces", " 42 ", 42},
        {"negative", "-7", -7},
        {"dollar hex", "$1F", 31},
        {"0x hex", "0x10", 16},
        {"hex is a 32-bit pattern", "$FFFFFFFF", -1},
        {"colour as stored", "$00FFFF", 65535},
        {"smallest", "-2147483648", std::numeric_limits<int>::min()},
        {"too large", "2147483648", std::nullopt},
        {"hex too long", "$1FFFFFFFF", std::nullopt},
        {"decimal fraction", "1.5", std::nullopt},
        {"trailing text", "12a", std::nullopt},
        {"word", "veel", std::nullopt},
        {"empty", "", std::nullopt},
        {"double sign", "--1", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IniDocument::parseInteger(QString::fromUtf8(c.text)), c.expected) << c.name;

    const IniDocument ini = IniDocument::fromText("[P]\nkopieen=veel\nvlag=0\nleeg=\n");
    // readInteger returns the default both for text that does not parse and for an empty value.
    EXPECT_EQ(ini.readInteger("P", "kopieen", 1), 1);
    EXPECT_EQ(ini.readInteger("P", "leeg", 3), 3);
    EXPECT_FALSE(ini.readBool("P", "vlag", true));
    // An unparsable value gives back the true passed as default, while 0 reads as false.
    EXPECT_TRUE(ini.readBool("P", "kopieen", true));
}

TEST(IniDocument, FloatsWithDecimalComma)
{
    // readFloat accepts a point as decimal separator and returns the default for text that is no
    // number.
    IniDocument ini = IniDocument::fromText("[Valuta]\nKoers1=1.5\nKoers2=geen\n");
    EXPECT_DOUBLE_EQ(ini.readFloat("Valuta", "Koers1", 0), 1.5);
    EXPECT_DOUBLE_EQ(ini.readFloat("Valuta", "Koers2", 7), 7);
    // 0.1 + 0.2 is not exactly 0.3 in binary, yet the stored text is 0,3, so writing rounds to a
    // short form with a decimal comma, and reading accepts that comma again.
    ini.writeFloat("Valuta", "Koers0", 0.1 + 0.2);
    EXPECT_EQ(ini.readString("Valuta", "Koers0"), "0,3");
    EXPECT_DOUBLE_EQ(ini.readFloat("Valuta", "Koers0", 0), 0.3);
}

TEST(IniDocument, FilesSaveAtomicallyAndReadOldEncoding)
{
    QTemporaryDir dir;
    const QString pad = dir.filePath("a.ini");

    IniDocument ini;
    ASSERT_TRUE(ini.loadFile(pad)); // missing: empty document
    ini.writeString("Printer", "naam", "Café € ë");
    // The permission bits passed are the ones the file ends up with, checked through stat below.
    ASSERT_TRUE(ini.saveFile(pad, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    struct stat info{};
    ASSERT_EQ(::stat(QFile::encodeName(pad).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    IniDocument terug;
    ASSERT_TRUE(terug.loadFile(pad));
    // Non-ASCII text, including the euro sign, survives a save and load.
    EXPECT_EQ(terug.readString("printer", "NAAM"), "Café € ë");

    QFile oud(dir.filePath("oud.ini"));
    ASSERT_TRUE(oud.open(QIODevice::WriteOnly));
    // These raw bytes are not valid UTF-8, yet loading gives the expected accented text, so files
    // in that older encoding still read.
    oud.write("[Printer]\r\nnaam=Caf\xE9 \x80\r\n");
    oud.close();
    ASSERT_TRUE(terug.loadFile(oud.fileName()));
    EXPECT_EQ(terug.readString("Printer", "naam"), "Café €");

    // A path that cannot be read or written reports it.
    ASSERT_TRUE(QDir(dir.path()).mkdir("map"));
    // A directory can be neither loaded nor saved as a file, so both calls return false.
    EXPECT_FALSE(terug.loadFile(dir.filePath("map")));
    EXPECT_FALSE(ini.saveFile(dir.filePath("map")));
    // After the failed save, errorString describes the failure.
    EXPECT_FALSE(ini.errorString().isEmpty());
}

} // namespace

// Every file kept in the corpus (the fuzz target's seeds and any input that once broke the
// reader) reads, and what is written of it reads back the same.
TEST(IniDocument, EveryKeptFileReadsAndWritesBack)
{
    // ZELK_TESTS_DIR must expand to a string literal, since it is joined with the corpus path by
    // literal concatenation.
    QDirIterator it(QStringLiteral(ZELK_TESTS_DIR "/platform/data/ini-corpus"), QDir::Files);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        SCOPED_TRACE(path.toStdString());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Unlike the other tests, this starts from the raw file bytes rather than from text.
        const IniDocument ini = IniDocument::fromBytes(f.readAll());
        const IniDocument again = IniDocument::fromText(ini.toText());
        EXPECT_EQ(again.sectionNames(), ini.sectionNames());
        // Every key of every section must read back with the same value after the write.
        for (const QString &section : ini.sectionNames())
            for (const QString &key : ini.keyNames(section))
                EXPECT_EQ(again.readString(section, key), ini.readString(section, key));
        ++files;
    }
    // Requiring at least two files keeps an empty or misplaced corpus directory from passing
    // unnoticed.
    EXPECT_GE(files, 2);
}
