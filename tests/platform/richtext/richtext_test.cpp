/*
 * Tests reading and writing RTF to and from QTextDocument, the format detection of loadRichText,
 * and the page set-up that travels with a document and drives printing. Documents come from files
 * under the test data folder, from inline RTF snippets, or are built with QTextCursor the way the
 * editor builds them. Many tests write a document with writeRtf, read it back with readRtf and
 * compare text, structure and formats. Helpers walk top-level tables, fragments, link targets and
 * loaded images, so expectations can be stated against the QTextDocument model. Range tests feed
 * extreme numbers and check that measures are clamped to MaxTwips and MaxHalfPoints.
 */
#include "platform/richtext/richtext.h"
#include "platform/richtext/richtextpage.h"
#include "platform/richtext/richtextprint.h"
#include "platform/richtext/rtfunits.h"

#include "support/pdfinfo.h"

#include <QAbstractTextDocumentLayout>
#include <QDirIterator>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QImage>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

namespace {

// Reads a file relative to the compile-time tests folder. A missing file yields an empty array,
// which the first reading test asserts against.
QByteArray testData(const char *name)
{
    QFile f(QStringLiteral(ZELK_TESTS_DIR "/platform/richtext/data/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Only direct children of the root frame are looked at, so a table nested inside a cell isn't
// listed.
QList<QTextTable *> tablesOf(QTextDocument &doc)
{
    QList<QTextTable *> tables;
    for (QTextFrame *frame : doc.rootFrame()->childFrames())
        if (auto *t = qobject_cast<QTextTable *>(frame))
            tables << t;
    return tables;
}

// Every fragment with its format, in document order.
QList<QTextFragment> fragmentsOf(const QTextDocument &doc)
{
    QList<QTextFragment> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            out << it.fragment();
    return out;
}

// Returns the link target of the first fragment that contains the text, or an empty string when
// none does. The whole search text must lie within one fragment.
QString hrefOf(const QTextDocument &doc, const QString &text)
{
    for (const QTextFragment &f : fragmentsOf(doc))
        if (f.text().contains(text))
            return f.charFormat().anchorHref();
    return {};
}

// Counts image fragments whose named resource actually holds an image, so an image reference
// without loaded data isn't counted.
int imageCount(const QTextDocument &doc)
{
    int n = 0;
    for (const QTextFragment &f : fragmentsOf(doc))
        if (f.charFormat().isImageFormat() &&
            !doc.resource(QTextDocument::ImageResource, QUrl(f.charFormat().toImageFormat().name()))
                 .isNull())
            ++n;
    return n;
}

TEST(RichText, ReadsADocumentWrittenByLibreOffice)
{
    const QByteArray rtf = testData("brief-libreoffice.rtf");
    ASSERT_FALSE(rtf.isEmpty());
    QTextDocument doc;
    ASSERT_TRUE(readRtf(rtf, &doc));
    const QString text = doc.toPlainText();
    for (const char *expected : {"Café {Noord}", "Geachte heer Müller", "prijs € 12,50 “ok”",
                                 "Zeep à la française", "Ærøskøbing ŁÓDŹ", "Eerste punt", "Twee"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // Destination groups such as the font table and the style sheet must be skipped, not read as
    // text.
    EXPECT_FALSE(text.contains(QLatin1String("Times New Roman")))
        << "font table leaked into the text";
    EXPECT_FALSE(text.contains(QLatin1String("Normal"))) << "style sheet leaked into the text";

    EXPECT_EQ(documentBookmarks(&doc),
              (QStringList{QStringLiteral("Begin"), QStringLiteral("Slot")}));
    EXPECT_EQ(hrefOf(doc, QStringLiteral("onze winkel")),
              QStringLiteral("https://www.example.nl/winkel"));
    EXPECT_EQ(imageCount(doc), 1);

    const QList<QTextTable *> tables = tablesOf(doc);
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables[0]->rows(), 2);
    EXPECT_EQ(tables[0]->columns(), 2);
    // Selects cell (1,0) from its first to its last position, so only that cell's text is read.
    QTextCursor cell = tables[0]->cellAt(1, 0).firstCursorPosition();
    cell.setPosition(tables[0]->cellAt(1, 0).lastPosition(), QTextCursor::KeepAnchor);
    EXPECT_EQ(cell.selectedText(), QString::fromUtf8("Zeep à la française"));

    // The last fragment containing "Noord" decides the result, and it must be bold.
    bool bold = false;
    for (const QTextFragment &f : fragmentsOf(doc))
        if (f.text().contains(QStringLiteral("Noord")))
            bold = f.charFormat().fontWeight() == QFont::Bold;
    EXPECT_TRUE(bold);

    // Collects the distinct list styles over all blocks; the document holds both a numbered and a
    // bulleted list.
    QList<QTextListFormat::Style> styles;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.textList() && !styles.contains(b.textList()->format().style()))
            styles << b.textList()->format().style();
    EXPECT_TRUE(styles.contains(QTextListFormat::ListDecimal));
    EXPECT_TRUE(styles.contains(QTextListFormat::ListDisc));
}

TEST(RichText, DecodesWindows1252AndUnicodeEscapes)
{
    struct Case
    {
        const char *name;
        const char *rtf;
        const char *text;
    };
    const Case cases[] = {
        {"hex bytes are Windows-1252", R"({\rtf1\ansi caf\'e9 \'80 \'93x\'94})", "café € “x”"},
        {"\\u with its one-character fallback", R"({\rtf1\ansi \u321?\u243?d\u378?})", "Łódź"},
        {"\\uc2 skips two fallback bytes", R"({\rtf1\ansi\uc2 \u8364\'80\'80 ok})", "€ ok"},
        {"negative \\u numbers", R"({\rtf1\ansi \u-3913?})", "\xEF\x82\xB7"},
        {"escaped braces and backslash", R"({\rtf1\ansi \{a\}\\b})", "{a}\\b"},
        {"unknown starred groups are skipped", R"({\rtf1\ansi {\*\unknown hidden}shown})", "shown"},
        {"a field keeps only its result",
         R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})", "link"},
        {"not RTF", "plain text", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        // The return value is ignored; the "not RTF" case only checks that nothing ends up in the
        // document.
        readRtf(QByteArray(c.rtf), &doc);
        EXPECT_EQ(doc.toPlainText(), QString::fromUtf8(c.text));
    }
}

// A document as a user makes it on the text page: every kind of content the editor offers.
void buildLetter(QTextDocument &doc)
{
    // Registered under "logo" so the image format below can refer to it by name. It is 30×10
    // pixels but shown at 60×20.
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("logo")), [] {
        QImage image(30, 10, QImage::Format_RGB32);
        image.fill(Qt::red);
        return image;
    }());
    QTextCursor c(&doc);
    QTextCharFormat named;
    // The anchor name on the first letter makes "Aanhef" a bookmark at the start of the text.
    named.setAnchor(true);
    named.setAnchorNames({QStringLiteral("Aanhef")});
    c.insertText(QStringLiteral("B"), named);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontPointSize(14);
    bold.setFontFamilies({QStringLiteral("Arial")});
    c.insertText(QString::fromUtf8("este Müller, Łódź ☺ {accolades} \\ en tab\tklaar"), bold);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.insertBlock(centred);
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("https://www.example.nl/?a=1&b=é"));
    link.setForeground(QColor(0, 0, 255));
    c.insertText(QStringLiteral("onze site"), link);
    // Resets both formats so the table and what follows don't inherit the centring or the link.
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextTable *table = c.insertTable(2, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Artikel"));
    table->cellAt(0, 1).firstCursorPosition().insertText(QString::fromUtf8("Prijs €"));
    table->cellAt(1, 0).firstCursorPosition().insertText(QStringLiteral("Zeep"));
    QTextCursor cell = table->cellAt(1, 1).firstCursorPosition();
    cell.insertText(QStringLiteral("3,95"));
    // Only cell (1,1) gets middle vertical alignment, so the reader can be checked for keeping one
    // cell's setting.
    QTextCharFormat middle = table->cellAt(1, 1).format();
    middle.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    table->cellAt(1, 1).setFormat(middle);
    // Moves from the last cell into the block after the table, where the image goes.
    c = table->lastCursorPosition();
    c.movePosition(QTextCursor::NextBlock);
    QTextImageFormat image;
    image.setName(QStringLiteral("logo"));
    image.setWidth(60);
    image.setHeight(20);
    c.insertImage(image);
    c.insertBlock();
    c.createList(QTextListFormat::ListDecimal);
    c.insertText(QStringLiteral("een"));
    c.insertBlock();
    c.insertText(QStringLiteral("twee"));
    c.insertBlock();
    // A default block format takes this last paragraph out of the numbered list, so exactly two
    // items are numbered.
    c.setBlockFormat(QTextBlockFormat());
    c.insertText(QStringLiteral("Pagina "));
    // PAGE and NUMPAGES become fragments tagged with RichTextFieldProperty, which the round trip
    // must preserve in order.
    insertRichTextField(c, QStringLiteral("PAGE"));
    c.insertText(QStringLiteral(" van "));
    insertRichTextField(c, QStringLiteral("NUMPAGES"));
}

TEST(RichText, ALetterSurvivesWritingAndReading)
{
    QTextDocument original;
    buildLetter(original);
    const QByteArray rtf = writeRtf(&original);
    QTextDocument copy;
    ASSERT_TRUE(readRtf(rtf, &copy));

    EXPECT_EQ(copy.toPlainText(), original.toPlainText());
    EXPECT_EQ(copy.blockCount(), original.blockCount());
    EXPECT_EQ(documentBookmarks(&copy), QStringList{QStringLiteral("Aanhef")});
    EXPECT_EQ(hrefOf(copy, QStringLiteral("onze site")),
              QString::fromUtf8("https://www.example.nl/?a=1&b=é"));
    EXPECT_EQ(imageCount(copy), 1);
    const QList<QTextTable *> tables = tablesOf(copy);
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables[0]->rows(), 2);
    EXPECT_EQ(tables[0]->columns(), 2);
    EXPECT_EQ(tables[0]->cellAt(1, 1).format().verticalAlignment(), QTextCharFormat::AlignMiddle);
    // A cell without a setting of its own must read back as top-aligned.
    EXPECT_EQ(tables[0]->cellAt(1, 0).format().verticalAlignment(), QTextCharFormat::AlignTop);

    QStringList fields;
    bool boldArial = false;
    for (const QTextFragment &f : fragmentsOf(copy)) {
        if (f.charFormat().hasProperty(RichTextFieldProperty))
            fields << f.charFormat().property(RichTextFieldProperty).toString();
        if (f.text().contains(QStringLiteral("Müller")))
            boldArial =
                f.charFormat().fontWeight() == QFont::Bold &&
                f.charFormat().fontPointSize() == 14 &&
                f.charFormat().fontFamilies().toStringList().value(0) == QStringLiteral("Arial");
    }
    EXPECT_EQ(fields, (QStringList{QStringLiteral("PAGE"), QStringLiteral("NUMPAGES")}));
    EXPECT_TRUE(boldArial);
    // Block 1 is the centred line holding the link, and only the horizontal alignment bits are
    // compared.
    EXPECT_EQ(copy.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    int listed = 0;
    for (QTextBlock b = copy.begin(); b.isValid(); b = b.next())
        if (b.textList() && b.textList()->format().style() == QTextListFormat::ListDecimal)
            ++listed;
    // Two, not three, because the last paragraph left the list.
    EXPECT_EQ(listed, 2);

    // Saving what was loaded gives the same text again: nothing grows or shifts per save.
    const QByteArray saved = writeRtf(&copy);
    QTextDocument again;
    readRtf(saved, &again);
    // Compared as std::string so that a mismatch prints both RTF texts.
    EXPECT_EQ(writeRtf(&again).toStdString(), saved.toStdString());
}

// Every document kept in the corpus: inputs that once crashed the reader (named "crash-...")
// and documents the program's own writer made. Each is read, laid out, written and read again;
// the fuzz target runs the same corpus under the sanitizers.
TEST(RichText, EveryKeptDocumentReadsWritesAndReadsAgain)
{
    QDirIterator it(QStringLiteral(ZELK_TESTS_DIR "/platform/richtext/data/corpus"),
                    {QStringLiteral("*.rtf")}, QDir::Files);
    int documents = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        SCOPED_TRACE(path.toStdString());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QTextDocument doc;
        EXPECT_TRUE(readRtf(f.readAll(), &doc));
        // 794×1123 pixels is A4 at 96 dpi. Setting it and asking for the size forces a full layout
        // of what was read.
        doc.setPageSize(QSizeF(794, 1123));
        EXPECT_GT(doc.documentLayout()->documentSize().height(), 0);
        QTextDocument again;
        EXPECT_TRUE(readRtf(writeRtf(&doc), &again));
        EXPECT_EQ(again.toPlainText(), doc.toPlainText());
        ++documents;
    }
    // A missing or empty corpus folder yields no files, so a minimum count keeps the test from
    // passing with nothing checked.
    EXPECT_GE(documents, 6);
}

// Bullets in a table cell and after the table stay bullets; the reader once kept a pointer to
// a list the document had deleted with the paragraph before the table.
TEST(RichText, BulletsInATableAndAfterItStayBullets)
{
    QTextDocument doc;
    ASSERT_TRUE(readRtf(testData("corpus/crash-bullet-in-a-table-after-text.rtf"), &doc));
    ASSERT_EQ(tablesOf(doc).size(), 1);
    QStringList bullets;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.textList() && b.textList()->format().style() == QTextListFormat::ListDisc)
            bullets << b.text() + (QTextCursor(b).currentTable() ? "/cel" : "");
    EXPECT_EQ(bullets, (QStringList{QStringLiteral("a/cel"), QStringLiteral("b")}));

    // An empty bullet in the last cell of a row stays a bullet, and the table keeps its columns.
    QTextDocument empty;
    ASSERT_TRUE(readRtf(testData("corpus/crash-empty-bullets-in-and-after-a-table.rtf"), &empty));
    const QList<QTextTable *> tables = tablesOf(empty);
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables[0]->columns(), 2);
    EXPECT_EQ(tables[0]->rows(), 2);
    // The bullet sits in cell (0,1) only, so cell (0,0) must not pick up a list.
    EXPECT_NE(tables[0]->cellAt(0, 1).firstCursorPosition().currentList(), nullptr);
    EXPECT_EQ(tables[0]->cellAt(0, 0).firstCursorPosition().currentList(), nullptr);
}

// Letters as the text page makes them: a bullet in a cell of a table and one after it, with or
// without text, in any cell, with or without a paragraph before. Read back, every paragraph is
// where it was and a bullet only where it was: the empty paragraph before the table once took
// the cell's bullet, a bullet in a row's last cell and an empty bullet at the end were lost.
TEST(RichText, LettersWithBulletsInATableReadBackAsWritten)
{
    // Describes each paragraph by a list marker, its text and whether it lies in a table, so list
    // membership and placement are compared together.
    const auto paragraphs = [](const QTextDocument &doc) {
        QStringList out;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            out << (b.textList() ? QStringLiteral("* ") : QString()) + b.text() +
                       (QTextCursor(b).currentTable() ? QStringLiteral(" (cel)") : QString());
        return out;
    };
    for (int variant = 0; variant < 16; ++variant) {
        // Four bits pick the case: bit 0 the row, bit 1 the column, bit 2 empty bullets, bit 3 a
        // greeting before the table. Variant 6, for example, is cell (0,1) with empty bullets and
        // no greeting.
        const int row = variant & 1, column = (variant >> 1) & 1;
        const bool empty = variant & 4, textBefore = variant & 8;
        SCOPED_TRACE(variant);
        QTextDocument original;
        QTextCursor c(&original);
        if (textBefore) {
            c.insertText(QStringLiteral("Geachte heer Jansen,"));
            c.insertBlock();
        }
        QTextTable *table = c.insertTable(2, 2);
        QTextCursor cell = table->cellAt(row, column).firstCursorPosition();
        cell.createList(QTextListFormat::ListDisc);
        if (!empty)
            cell.insertText(QStringLiteral("in de cel"));
        // End is the empty paragraph after the table, where the second bullet goes.
        c.movePosition(QTextCursor::End);
        c.createList(QTextListFormat::ListDisc);
        if (!empty)
            c.insertText(QStringLiteral("na de tabel"));

        QTextDocument copy;
        ASSERT_TRUE(readRtf(writeRtf(&original), &copy));
        EXPECT_EQ(paragraphs(copy), paragraphs(original));
    }
}

// Numbers in control words are kept within sane ranges: no overflow, no negative index, no
// measure larger than the largest page.
TEST(RichText, NumbersBeyondTheirRangeAreKeptWithinIt)
{
    // A list table with id 1 and an override that maps \ls1 to it, so \ls1 refers to a defined
    // list.
    const QByteArray lists = R"({\*\listtable{\list{\listlevel\levelnfc0}\listid1}})"
                             R"({\*\listoverridetable{\listoverride\listid1\ls1}})";
    struct Case
    {
        const char *name;
        QByteArray rtf;
        const char *text;
    };
    // Each case states the text that must survive. A huge \bin length swallows the rest of the
    // input, while a negative one swallows nothing.
    const Case cases[] = {
        {"raw binary longer than the document", R"({\rtf1\bin2147483647 })", ""},
        {"raw binary of a negative length", R"({\rtf1 a\bin-5 b})", "ab"},
        {"a list level far below zero", "{\\rtf1" + lists + R"(\pard\ls1\ilvl-2147483648 a\par})",
         "a"},
        {"a list level far above the last",
         "{\\rtf1" + lists + R"(\pard\ls1\ilvl2147483647 a\par})", "a"},
        {"a negative list", "{\\rtf1" + lists + R"(\pard\ls-2147483648 a\par})", "a"},
        {"numbers beyond 32 bits", R"({\rtf1\li99999999999999999999\fs-99999999999999999999 a})",
         "a"},
        {"a character number beyond 16 bits", R"({\rtf1 \u2147483647?\u-2147483648?})",
         "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a fallback count beyond reason", R"({\rtf1\uc2147483647 \u8364 abc})", "€"},
        {"a colour beyond 255", R"({\rtf1{\colortbl;\red2147483647\green-1\blue300;}\cf1 a})", "a"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        readRtf(c.rtf, &doc);
        EXPECT_EQ(doc.toPlainText().toStdString(), c.text);
    }

    QTextDocument doc;
    // Every measure is far beyond range. Each must be clamped to a page's worth of units, MaxTwips
    // / TwipsPerUnit, keeping its sign.
    readRtf(R"({\rtf1\li2147483647\ri-2147483648\fi-2147483647\sb2147483647\sl-2147483648)"
            R"(\fs2147483647 a\par\pard\sl2147483647\slmult1 b})",
            &doc);
    const QTextBlockFormat a = doc.begin().blockFormat();
    const double page = MaxTwips / TwipsPerUnit;
    EXPECT_EQ(a.leftMargin(), page);
    EXPECT_EQ(a.rightMargin(), -page);
    EXPECT_EQ(a.textIndent(), -page);
    EXPECT_EQ(a.topMargin(), page);
    EXPECT_EQ(a.lineHeight(), page);
    // A negative \sl in RTF means an exact line height, hence FixedHeight.
    EXPECT_EQ(a.lineHeightType(), QTextBlockFormat::FixedHeight);
    // \fs counts half-points, so the limit in points is MaxHalfPoints / 2.
    EXPECT_EQ(fragmentsOf(doc).front().charFormat().fontPointSize(), MaxHalfPoints / 2.0);
    // With \slmult1 the value is a multiple of single spacing (240), read as a percentage. The
    // clamped value therefore gives at most MaxTwips·100/240.
    EXPECT_LE(doc.begin().next().blockFormat().lineHeight(), MaxTwips * 100.0 / 240);
}

// What the writer makes of a document with measures beyond reason stays within RTF's numbers,
// and reads back.
TEST(RichText, TheWriterKeepsMeasuresWithinRange)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextBlockFormat b;
    // Measures and a list indent far beyond anything RTF can store, to see what the writer emits
    // for them.
    b.setLeftMargin(1e12);
    b.setTextIndent(-1e12);
    b.setLineHeight(1e12, QTextBlockFormat::ProportionalHeight);
    c.setBlockFormat(b);
    QTextCharFormat big;
    big.setFontPointSize(1e9);
    c.insertText(QStringLiteral("groot"), big);
    QTextListFormat deep;
    deep.setIndent(2147483647);
    c.insertBlock();
    c.createList(deep);
    c.insertText(QStringLiteral("diep"));
    const QByteArray rtf = writeRtf(&doc);
    // Matches every control word with a numeric parameter, such as \li followed by digits, so each
    // number written is checked against MaxTwips.
    static const QRegularExpression number(QStringLiteral("\\\\([a-z]+)(-?[0-9]+)"));
    for (auto m = number.globalMatch(QString::fromLatin1(rtf)); m.hasNext();) {
        const QRegularExpressionMatch n = m.next();
        EXPECT_LE(std::abs(n.captured(2).toLongLong()), MaxTwips) << n.captured(0).toStdString();
    }
    QTextDocument again;
    ASSERT_TRUE(readRtf(rtf, &again));
    EXPECT_EQ(again.toPlainText(), QStringLiteral("groot\ndiep"));
}

TEST(RichText, LoadsEveryFormatAUsersDocumentMayHold)
{
    QTextDocument doc;
    // Each call replaces the previous content, and an empty input leaves the document empty.
    loadRichText(QByteArray(), &doc);
    EXPECT_TRUE(doc.isEmpty());
    loadRichText(QByteArray("<html><body><b>vet</b> tekst</body></html>"), &doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("vet tekst"));
    // Without HTML markup, a stray angle bracket stays literal text.
    loadRichText(QByteArray("gewoon <tekst>"), &doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("gewoon <tekst>"));
    loadRichText(QByteArray("{\\rtf1 rtf}"), &doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("rtf"));
}

// The page set-up travels with the document: written as RTF's page words, read back, and a
// page that can't be printed read as the A4 page.
TEST(RichTextPage, TravelsThroughRtfAndDamagedMeasuresBecomeA4)
{
    QTextDocument doc;
    QTextCursor(&doc).insertText(QStringLiteral("Brief"));
    EXPECT_EQ(richTextPage(&doc), RichTextPage()); // A4, margins 1880 and 1440
    // Fields in order: paper width, paper height, then left, right, top and bottom margins, all in
    // twips, as the written page words show.
    const RichTextPage a5Liggend{11906, 8391, 720, 720, 567, 567};
    setRichTextPage(&doc, a5Liggend);
    const QByteArray rtf = writeRtf(&doc);
    // A width greater than the height adds \landscape after the page words.
    EXPECT_TRUE(rtf.contains("\\paperw11906\\paperh8391\\margl720\\margr720\\margt567\\margb567"
                             "\\landscape"));
    QTextDocument terug;
    ASSERT_TRUE(readRtf(rtf, &terug));
    EXPECT_EQ(richTextPage(&terug), a5Liggend);
    EXPECT_EQ(terug.toPlainText(), QStringLiteral("Brief"));

    struct Case
    {
        const char *name;
        const char *words;
        RichTextPage page;
    };
    // Fallbacks apply per part. Unusable paper falls back to A4 paper while valid margins stay,
    // and margins that don't fit or are negative fall back to A4 margins while the paper stays.
    // Parts not given take the A4 defaults.
    const Case cases[] = {
        {"no page words: A4", "", RichTextPage()},
        {"paper of width 0: A4 paper", "\\paperw0\\paperh8391\\margl720\\margr720",
         RichTextPage{11906, 16838, 720, 720, 1440, 1440}},
        {"huge paper: A4 paper", "\\paperw2000000000\\paperh2000000000",
         RichTextPage()},
        {"margins wider than the paper: A4 margins", "\\paperw11906\\paperh8391\\margl9000\\margr9000",
         RichTextPage{11906, 8391, 1880, 1880, 1440, 1440}},
        {"a negative margin: A4 margins", "\\margt-5",
         RichTextPage{11906, 16838, 1880, 1880, 1440, 1440}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument d;
        ASSERT_TRUE(readRtf(QByteArray("{\\rtf1\\ansi") + c.words + " tekst}", &d));
        EXPECT_EQ(richTextPage(&d), c.page);
    }
}

// Printed on its own page: an A5 landscape document makes A5 landscape pages, its text inside.
TEST(RichTextPage, PrintsOnTheDocumentsPaper)
{
    QTemporaryDir map;
    QTextDocument doc;
    QTextCursor(&doc).insertText(QStringLiteral("Liggende brief"));
    setRichTextPage(&doc, RichTextPage{11906, 8391, 720, 720, 567, 567});
    const QString pdf = map.filePath(QStringLiteral("brief.pdf"));
    // PDF output at high resolution puts the printed pages in a file that can be inspected
    // afterwards.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // The paper must come from the document's page set-up, not from the printer's default.
    ASSERT_TRUE(printRichText(&doc, printer));
    const QString uit = PdfInfo(pdf);
    EXPECT_TRUE(IsA5Liggend(uit)) << uit.toStdString();
    QProcess tekst;
    tekst.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(tekst.waitForFinished(30000));
    EXPECT_TRUE(tekst.readAllStandardOutput().contains("Liggende brief"));
}

} // namespace
