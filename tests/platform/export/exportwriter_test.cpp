/*
 * Tests the export writer and dialog against the three-row DrieRijen source. Each file format is
 * written, read back through LeesExportTerug and compared with Verwacht. Further tests cover
 * header, footer and date lines, column alignment, stopping through progress, number text and
 * locale, and the dialog's clipboard, file-name and date handling. Tests skip a format, or leave
 * it out of a loop, when its reader is not installed.
 */
#include "exportlezer.h"

#include "platform/export/exportdialog.h"
#include "platform/export/exportsource.h"
#include "platform/export/exportwriter.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/qtafdruk.h"

#include <gtest/gtest.h>

namespace {

// Three articles as a result set holds them: a whole number, a text, a price, a date and a
// moment.
class DrieRijen : public ExportSource
{
public:
    int columnCount() const override { return 5; }
    QString columnName(int c) const override
    {
        return QStringList{"NR", "OMSCHR", "PRIJS", "DATUM", "MOMENT"}.value(c);
    }
    QMetaType columnType(int c) const override
    {
        // c must lie in 0..4, the range columnCount gives.
        static const QMetaType types[] = {
            QMetaType::fromType<int>(), QMetaType::fromType<QString>(),
            QMetaType::fromType<double>(), QMetaType::fromType<QDate>(),
            QMetaType::fromType<QDateTime>()};
        return types[c];
    }
    int rowCount() const override { return 3; }
    QVariant value(int r, int c) const override
    {
        // Rebuilt on each call; r must lie in 0..2, and a c beyond the row gives an invalid
        // QVariant through value.
        const QVariantList rijen[] = {
            {1, "Schroef M6", 12.5, QDate(2026, 3, 5), QDateTime(QDate(2026, 3, 5), QTime(14, 30))},
            {2, "Moer, zwaar", 1234.75, QDate(2026, 12, 31),
             QDateTime(QDate(2026, 12, 31), QTime(8, 5))},
            {3, "Bout", -3.0, QDate(2027, 1, 1), QDateTime(QDate(2027, 1, 1), QTime(0, 0))},
        };
        return rijen[r].value(c);
    }
};

// What each reader must find: 12.5 without trailing zeros, -3.0 as "-3", dates as dd-MM-yyyy, and
// moments with an unpadded hour before the date, e.g. 08:05 as "8:05".
const QList<QStringList> Verwacht = {
    {"NR", "OMSCHR", "PRIJS", "DATUM", "MOMENT"},
    {"1", "Schroef M6", "12.5", "05-03-2026", "14:30 05-03-2026"},
    {"2", "Moer, zwaar", "1234.75", "31-12-2026", "8:05 31-12-2026"},
    {"3", "Bout", "-3", "01-01-2027", "0:00 01-01-2027"},
};

} // namespace

class ExportFormaatTest : public ::testing::TestWithParam<ExportFormat>
{
};

TEST_P(ExportFormaatTest, ARealReaderFindsTheHeaderAndTheThreeRows)
{
    if (!LezerAanwezig(GetParam()))
        GTEST_SKIP() << "reader missing for " << exportFormatName(GetParam()).toStdString();
    QTemporaryDir map;
    const QString pad = map.filePath("export" + exportFormatExtension(GetParam()));
    // Default settings include the column-name row, which is why four rows are expected back for
    // three source rows.
    const ExportResult r = exportToFile(DrieRijen(), GetParam(), pad, ExportSettings());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.rows, 3);
    QString fout;
    const QList<QStringList> terug = LeesExportTerug(GetParam(), pad, fout);
    ASSERT_TRUE(fout.isEmpty()) << fout.toStdString();
    // Header and all three rows must match cell for cell, whatever path the format took through
    // its reader.
    EXPECT_EQ(terug, Verwacht);
}

INSTANTIATE_TEST_SUITE_P(Formaten, ExportFormaatTest,
                         ::testing::Values(ExportFormat::Html, ExportFormat::Excel,
                                           ExportFormat::Word, ExportFormat::Text,
                                           ExportFormat::Csv, ExportFormat::Tab, ExportFormat::Rtf,
                                           ExportFormat::Dif, ExportFormat::Sylk),
                         [](const auto &info) {
                             // Spaces are removed because gtest parameter names may hold only
                             // letters, digits and underscores.
                             QString naam = exportFormatName(info.param);
                             return naam.remove(' ').toStdString();
                         });

TEST(ExportInstellingen, HeaderFooterAndDateLinesFramePlainRows)
{
    ExportSettings s;
    s.headerLines = {"Artikelen", "Voorraad"};
    s.footerLines = {"Einde"};
    s.exportDate = true;
    s.date = QDate(2026, 12, 12);
    // Without the column-name row the file holds seven rows: two header lines, the date line,
    // three data rows and one footer line.
    s.columnHeader = false;
    for (ExportFormat f : {ExportFormat::Csv, ExportFormat::Excel}) {
        if (!LezerAanwezig(f))
            continue;
        QTemporaryDir map;
        const QString pad = map.filePath("export" + exportFormatExtension(f));
        ASSERT_TRUE(exportToFile(DrieRijen(), f, pad, s).ok);
        QString fout;
        const QList<QStringList> terug = LeesExportTerug(f, pad, fout);
        ASSERT_EQ(terug.size(), 7) << exportFormatName(f).toStdString() << fout.toStdString();
        EXPECT_EQ(terug[0].value(0), "Artikelen");
        // The third row carries the export date in the same dd-MM-yyyy form as the data dates.
        EXPECT_EQ(terug[2].value(0), "Datum: 12-12-2026");
        EXPECT_EQ(terug[3], Verwacht[1]);
        EXPECT_EQ(terug[6].value(0), "Einde");
    }
}

TEST(ExportInstellingen, ColumnAlignmentFollowsTheTypeUnlessSet)
{
    ExportSettings s;
    // Column 0 is Auto and follows its int type to Right; column 1 is Right though text; column 3
    // has no entry and, as a date, comes out Left.
    s.alignments = {ColumnAlignment::Auto, ColumnAlignment::Right};
    const DrieRijen bron;
    EXPECT_EQ(columnAlignment(s, 0, bron.columnType(0)), ColumnAlignment::Right);
    EXPECT_EQ(columnAlignment(s, 1, bron.columnType(1)), ColumnAlignment::Right);
    EXPECT_EQ(columnAlignment(s, 3, bron.columnType(3)), ColumnAlignment::Left);
    QByteArray tekst;
    // Cleared so every column follows its type in the text export below.
    s.alignments.clear();
    ASSERT_TRUE(exportToBytes(bron, ExportFormat::Text, s, tekst).ok);
    // Numbers stand right under their header, text left.
    const QStringList regels = QString::fromUtf8(tekst).split("\r\n");
    EXPECT_TRUE(regels.value(1).startsWith(" 1  Schroef M6      12.5"))
        << regels.value(1).toStdString();
}

TEST(ExportInstellingen, StoppedProgressWritesNoFile)
{
    QTemporaryDir map;
    ExportSettings s;
    // Returning false stops the export; this returns false once done reaches total, so the export
    // stops at its last step.
    s.progress = [](int done, int total) { return done < total; };
    for (ExportFormat f : {ExportFormat::Csv, ExportFormat::Excel}) {
        const QString pad = map.filePath("gestopt" + exportFormatExtension(f));
        const ExportResult r = exportToFile(DrieRijen(), f, pad, s);
        EXPECT_TRUE(r.cancelled);
        EXPECT_FALSE(QFile::exists(pad));
        // Neither the target nor a ".part" file may remain after a stop.
        EXPECT_FALSE(QFile::exists(pad + ".part"));
    }
}

// A sum as the server returns it carries binary noise; the file holds the number as shown.
TEST(ExportInstellingen, NumbersAreWrittenAsTheirFieldShowsThem)
{
    struct Som : ExportSource
    {
        int columnCount() const override { return 1; }
        QString columnName(int) const override { return QStringLiteral("BEDRAG"); }
        QMetaType columnType(int) const override { return QMetaType::fromType<double>(); }
        int rowCount() const override { return 3; }
        QVariant value(int r, int) const override
        {
            // In double arithmetic 220.17 + 43.74 is not exactly 263.91 and 0.1 + 0.2 is not
            // exactly 0.3; 1e-7 must also come out without an exponent.
            return QVariantList{220.17 + 43.74, 0.1 + 0.2, 1e-7}.value(r);
        }
    };
    QByteArray csv;
    ASSERT_TRUE(exportToBytes(Som(), ExportFormat::Csv, ExportSettings(), csv).ok);
    // Lines may end in CR LF or LF, and empty parts are dropped.
    EXPECT_EQ(QString::fromUtf8(csv).split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts),
              (QStringList{"BEDRAG", "263.91", "0.3", "0.0000001"}));
}

TEST(ExportInstellingen, NumbersKeepThePointWhateverTheProgramUses)
{
    const QLocale vorige;
    // A Dutch default locale writes a comma as decimal point; the CSV must still hold 1234.75, and
    // the text containing a comma comes out quoted.
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    QByteArray csv;
    ASSERT_TRUE(exportToBytes(DrieRijen(), ExportFormat::Csv, ExportSettings(), csv).ok);
    EXPECT_TRUE(csv.contains("2,\"Moer, zwaar\",1234.75,31-12-2026"));
    EXPECT_EQ(QLocale().decimalPoint(), ",") << "the program's own separators are left alone";
    QLocale::setDefault(vorige);
}

TEST(ExportDialoog, ClipboardGetsTabSeparatedRowsAndTheMessage)
{
    const DrieRijen bron;
    ExportDialog dialoog(bron, QDir::tempPath());
    QStringList gemeld;
    // Messages are collected here through report so the test can check them.
    dialoog.report = [&](const QString &t) { gemeld << t; };
    EXPECT_EQ(dialoog.format(), ExportFormat::Excel) << "Excel is the default";
    dialoog.setFormat(ExportFormat::Clipboard);
    // For the clipboard the file-name field EdBestand is turned off.
    EXPECT_FALSE(dialoog.findChild<QLineEdit *>("EdBestand")->isEnabled());
    ASSERT_TRUE(dialoog.runExport());
    EXPECT_EQ(gemeld, QStringList{"Data staat op het klembord"});
    const QStringList regels = QGuiApplication::clipboard()->text().split("\r\n");
    EXPECT_EQ(regels.value(0), "NR\tOMSCHR\tPRIJS\tDATUM\tMOMENT");
    // Clipboard rows are tab-separated and end in CR LF, with the same number and date text as the
    // files.
    EXPECT_EQ(regels.value(3), "3\tBout\t-3\t01-01-2027\t0:00 01-01-2027");
}

TEST(ExportDialoog, FileFollowsTheChosenFormat)
{
    const DrieRijen bron;
    QTemporaryDir map;
    ExportDialog dialoog(bron, map.path());
    dialoog.setFileName(map.filePath("lijst.xlsx"));
    dialoog.setFormat(ExportFormat::Csv);
    // Switching format swaps the extension: lijst.xlsx becomes lijst.csv.
    EXPECT_EQ(dialoog.fileName(), map.filePath("lijst.csv"));
    ASSERT_TRUE(dialoog.runExport());
    EXPECT_TRUE(QFile::exists(map.filePath("lijst.csv")));
}

// The export date is typed as every date is, and one that is no date stops the export.
TEST(ExportDialoog, ATypedDateIsReadAsTypedOrStopsTheExport)
{
    const DrieRijen bron;
    QTemporaryDir map;
    ExportDialog dialoog(bron, map.path());
    QStringList gemeld;
    dialoog.report = [&](const QString &t) { gemeld << t; };
    dialoog.setFileName(map.filePath("lijst.csv"));
    dialoog.setFormat(ExportFormat::Csv);
    dialoog.findChild<QCheckBox *>("cbDatum")->setChecked(true);
    auto *datum = dialoog.findChild<QLineEdit *>("EdDatum");
    ASSERT_NE(datum, nullptr);
    // "1-2-27" reads day first, with the two-digit year as 2027, giving 1 February 2027.
    datum->setText("1-2-27");
    EXPECT_EQ(dialoog.settings(ExportSettings()).date, QDate(2027, 2, 1));
    // 31 February does not exist, so runExport must fail with a single message naming Datum and
    // write no file.
    datum->setText("31-02-2027");
    EXPECT_FALSE(dialoog.runExport());
    ASSERT_EQ(gemeld.size(), 1);
    EXPECT_TRUE(gemeld.first().contains("Datum")) << gemeld.first().toStdString();
    EXPECT_FALSE(QFile::exists(map.filePath("lijst.csv")));
}
