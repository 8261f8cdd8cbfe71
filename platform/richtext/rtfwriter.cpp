/*
 * Turns a QTextDocument into RTF bytes. write() first gathers every list in the document and
 * registers the default font as font 0. It then walks the root frame: frames recurse, tables go
 * row by row, and blocks write their paragraph properties and then one group, image, field or
 * bookmark per fragment. Fonts and colors are numbered as the body first uses them, so the font,
 * color and list tables are built after the body and then placed before it in the output. Every
 * measure passes through the twips helpers, which keep it within MaxTwips.
 */
#include "platform/richtext/richtext.h"
#include "platform/richtext/richtextpage.h"
#include "platform/richtext/rtfunits.h"
#include "platform/text/windows1252.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace {

// Gives the RTF level number format for a list style. Every style not listed, the bullets among
// them, gets 23, which write() pairs with a bullet level text instead of a number.
int nfcFromStyle(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListDecimal:
        return 0;
    case QTextListFormat::ListUpperRoman:
        return 1;
    case QTextListFormat::ListLowerRoman:
        return 2;
    case QTextListFormat::ListUpperAlpha:
        return 3;
    case QTextListFormat::ListLowerAlpha:
        return 4;
    default:
        return 23;
    }
}

// Holds the state of one export. Its tables and body are filled but never cleared, so each
// instance serves a single call of write().
class RtfWriter
{
public:
    explicit RtfWriter(const QTextDocument *document)
        : m_document(document)
    {}

    QByteArray write();

private:
    void collect(const QTextFrame *frame);
    void writeFrame(const QTextFrame *frame, bool inTable);
    void writeTable(const QTextTable *table);
    void writeBlock(const QTextBlock &block, bool inTable);
    void writeFragment(const QTextFragment &fragment);
    void writeImage(const QTextImageFormat &format);
    QByteArray charProperties(const QTextCharFormat &format);
    QByteArray escape(const QString &text) const;
    int colorIndex(const QColor &color);
    int fontIndex(const QString &family);

    const QTextDocument *m_document;
    // The RTF of the frames. It is built before the header because the header's tables depend on
    // what it uses.
    QByteArray m_body;
    // Font table in order of first use; a family's position in it is its \f number.
    QStringList m_fonts;
    // Color table without the leading automatic entry, so entry i here is \cf number i + 1.
    QList<QColor> m_colors;
    // Every list in document order; its position plus one is both its \ls and its \listid.
    QList<const QTextList *> m_lists;
    // Anchor names already written, so a name carried by several fragments gives only one
    // bookmark.
    QStringList m_bookmarksWritten;
};

// Finds a color by its RGB value, ignoring alpha, and appends it when it is new. The result counts
// from 1 because the color table written by write() begins with an empty entry for the automatic
// color. The search is linear in the number of colors.
int RtfWriter::colorIndex(const QColor &color)
{
    const QColor c = color.toRgb();
    for (int i = 0; i < m_colors.size(); ++i)
        if (m_colors[i].rgb() == c.rgb())
            return i + 1;
    m_colors << c;
    return int(m_colors.size());
}

// Returns a family's 0-based font number and appends the family on first use; equal names share
// one entry.
int RtfWriter::fontIndex(const QString &family)
{
    int i = int(m_fonts.indexOf(family));
    if (i < 0) {
        m_fonts << family;
        i = int(m_fonts.size()) - 1;
    }
    return i;
}

// Makes plain text fit for an RTF body. Printable ASCII is copied, tab and line separator become
// control words, zero-width spaces and other control characters are dropped, and everything else
// is escaped.
QByteArray RtfWriter::escape(const QString &text) const
{
    QByteArray out;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        // RTF's own delimiters are escaped with a backslash.
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (c == QChar::LineSeparator) {
            out += "\\line ";
        } else if (u == 0x200B) {
            // the carrier of a bookmark on an empty paragraph
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u < 0x20) {
            // no other control characters in text
        } else {
            const QByteArray ansi = toWindows1252(QString(c));
            if (ansi != "?") {
                out += "\\'" + ansi.toHex();
            } else {
                // \u takes a signed 16-bit number; "?" is what a reader without Unicode shows
                out += "\\u" + QByteArray::number(qint16(u)) + '?';
            }
        }
    }
    return out;
}

// Builds the control words for one run of text. \plain first resets whatever the previous group
// left, so only the properties set on this format follow.
QByteArray RtfWriter::charProperties(const QTextCharFormat &f)
{
    QByteArray p = "\\plain";
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.front().isEmpty())
        p += "\\f" + QByteArray::number(fontIndex(families.front()));
    // Sizes go out in half points, kept within 1..MaxHalfPoints: 10.5 pt gives \fs21.
    if (f.fontPointSize() > 0)
        p += "\\fs" + QByteArray::number(boundedRound(f.fontPointSize() * 2, 1, MaxHalfPoints));
    // Demibold and anything heavier count as bold.
    if (f.fontWeight() >= QFont::DemiBold)
        p += "\\b";
    if (f.fontItalic())
        p += "\\i";
    if (f.fontUnderline())
        p += "\\ul";
    if (f.fontStrikeOut())
        p += "\\strike";
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        p += "\\super";
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        p += "\\sub";
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        p += "\\cf" + QByteArray::number(colorIndex(f.foreground().color()));
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        p += "\\highlight" + QByteArray::number(colorIndex(f.background().color()));
    // The trailing space ends the last control word, so the text after it is not read as part of
    // that word.
    return p + ' ';
}

// Embeds an image as hex-encoded PNG. It looks the image up as a document resource, first as a
// QImage, then as encoded bytes, and last loads a file named by the format. If none of these
// loads, nothing is written.
void RtfWriter::writeImage(const QTextImageFormat &format)
{
    QVariant resource = m_document->resource(QTextDocument::ImageResource, QUrl(format.name()));
    QImage image;
    if (resource.canConvert<QImage>())
        image = resource.value<QImage>();
    if (image.isNull() && resource.typeId() == QMetaType::QByteArray)
        image.loadFromData(resource.toByteArray());
    if (image.isNull())
        image.load(format.name());
    if (image.isNull())
        return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The shown size comes from the format when one is set, else from the pixel size taken as
    // document units: 96 units wide gives \picwgoal1440 (96 × 15).
    const double w = format.width() > 0 ? format.width() : image.width();
    const double h = format.height() > 0 ? format.height() : image.height();
    m_body += "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich" +
              QByteArray::number(image.height()) + "\\picwgoal" +
              QByteArray::number(twipsFromUnits(w)) + "\\pichgoal" +
              QByteArray::number(twipsFromUnits(h)) + '\n';
    // Hex in lines of 128 characters keeps the output readable; RTF readers ignore the newlines
    // inside the picture.
    const QByteArray hex = png.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 128)
        m_body += hex.mid(i, 128) + '\n';
    m_body += '}';
}

// Writes one run of same-format text. Bookmarks come first, as an empty start and end pair at the
// run's position, and each name is written only once per document.
void RtfWriter::writeFragment(const QTextFragment &fragment)
{
    const QTextCharFormat f = fragment.charFormat();
    for (const QString &name : f.anchorNames()) {
        if (m_bookmarksWritten.contains(name))
            continue;
        m_bookmarksWritten << name;
        const QByteArray n = escape(name);
        m_body += "{\\*\\bkmkstart " + n + "}{\\*\\bkmkend " + n + '}';
    }
    // An image fragment carries no text, so it stops here without a field or link.
    if (f.isImageFormat()) {
        writeImage(f.toImageFormat());
        return;
    }
    const QString field = f.property(RichTextFieldProperty).toString();
    const QString href = f.isAnchor() ? f.anchorHref() : QString();
    const QByteArray text = escape(fragment.text());
    // A field instruction stored in the format wins over a link. The visible text is written as
    // the field's result, in the run's own properties.
    if (!field.isEmpty()) {
        m_body += "{\\field{\\*\\fldinst " + field.toLatin1() + "}{\\fldrslt {" +
                  charProperties(f) + text + "}}}";
    } else if (!href.isEmpty()) {
        QByteArray inst = "HYPERLINK \"" + escape(href) + '"';
        // A link to "#name" points inside the document: "#intro" becomes HYPERLINK \\l "intro",
        // the RTF form of a link to a bookmark.
        if (href.startsWith(QLatin1Char('#')))
            inst = "HYPERLINK \\\\l \"" + escape(href.mid(1)) + '"';
        m_body +=
            "{\\field{\\*\\fldinst " + inst + "}{\\fldrslt {" + charProperties(f) + text + "}}}";
    } else {
        m_body += '{' + charProperties(f) + text + '}';
    }
}

// Writes a paragraph's properties and its runs but not the closing \par; the caller adds \par, or
// \cell inside a table. \pard\plain first clears the paragraph and character properties of the
// previous paragraph.
void RtfWriter::writeBlock(const QTextBlock &block, bool inTable)
{
    const QTextBlockFormat b = block.blockFormat();
    m_body += "\\pard\\plain";
    if (inTable)
        m_body += "\\intbl";
    switch (b.alignment() & Qt::AlignHorizontal_Mask) {
    case Qt::AlignHCenter:
        m_body += "\\qc";
        break;
    case Qt::AlignRight:
        m_body += "\\qr";
        break;
    case Qt::AlignJustify:
        m_body += "\\qj";
        break;
    default:
        break;
    }
    double left = b.leftMargin();
    double indent = b.textIndent();
    // A list item gets \ls with its list's 1-based position from collect(), and a level from the
    // list's indent: indent 1 gives level 0, bounded to 0..MaxListLevel. The left margin grows by
    // the same 360 × (level + 2) twips the list table gives that level, with a hanging first line
    // of 360 twips, so level 0 adds 720 twips, 48 units.
    if (const QTextList *list = block.textList()) {
        int n = int(m_lists.indexOf(list)) + 1;
        const int level = qBound(0, list->format().indent() - 1, MaxListLevel);
        m_body += "\\ls" + QByteArray::number(n) + "\\ilvl" + QByteArray::number(level);
        left += unitsFromTwips(360 * (level + 1) + 360);
        indent = unitsFromTwips(-360);
    }
    if (left != 0)
        m_body += "\\li" + QByteArray::number(twipsFromUnits(left));
    if (b.rightMargin() != 0)
        m_body += "\\ri" + QByteArray::number(twipsFromUnits(b.rightMargin()));
    if (indent != 0)
        m_body += "\\fi" + QByteArray::number(twipsFromUnits(indent));
    if (b.topMargin() != 0)
        m_body += "\\sb" + QByteArray::number(twipsFromUnits(b.topMargin()));
    if (b.bottomMargin() != 0)
        m_body += "\\sa" + QByteArray::number(twipsFromUnits(b.bottomMargin()));
    // With \slmult1, \sl counts 240 per single line, so 150 % gives \sl360. With \slmult0, a
    // positive \sl is a minimum height and a negative one an exact height.
    switch (b.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        m_body += "\\sl" +
                  QByteArray::number(boundedRound(b.lineHeight() * 240 / 100, 1, MaxTwips)) +
                  "\\slmult1";
        break;
    case QTextBlockFormat::MinimumHeight:
        m_body += "\\sl" + QByteArray::number(twipsFromUnits(b.lineHeight())) + "\\slmult0";
        break;
    case QTextBlockFormat::FixedHeight:
        m_body += "\\sl-" + QByteArray::number(twipsFromUnits(b.lineHeight())) + "\\slmult0";
        break;
    default:
        break;
    }
    if (b.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        m_body += "\\pagebb";
    if (b.hasProperty(QTextFormat::BackgroundBrush) && b.background().style() != Qt::NoBrush)
        m_body += "\\cbpat" + QByteArray::number(colorIndex(b.background().color()));
    // Left tabs need no type word; every tab's position follows as \tx in twips.
    for (const QTextOption::Tab &tab : b.tabPositions()) {
        if (tab.type == QTextOption::RightTab)
            m_body += "\\tqr";
        else if (tab.type == QTextOption::CenterTab)
            m_body += "\\tqc";
        m_body += "\\tx" + QByteArray::number(twipsFromUnits(tab.position));
    }
    m_body += ' ';
    // The \listtext group holds the marker as it is already laid out. Bullets get a fixed marker
    // byte; numbered items get the item text the list gives the block.
    if (const QTextList *list = block.textList()) {
        // disc, circle and square (-1 to -3) are bullets; the numbered styles lie below them
        const QByteArray marker = list->format().style() >= QTextListFormat::ListSquare
                                      ? QByteArray("\\'95")
                                      : escape(list->itemText(block));
        m_body += "{\\listtext\\plain " + marker + "\\tab}";
    }
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().isValid())
            writeFragment(it.fragment());
}

// Each row is written with its own row definition: per cell its properties and then its right
// edge, then each cell's paragraphs, then \row.
void RtfWriter::writeTable(const QTextTable *table)
{
    const QTextTableFormat tf = table->format();
    const QList<QTextLength> widths = tf.columnWidthConstraints();
    // Widths in percent are of the text width of the document's page.
    const int textWidth = richTextPage(m_document).textWidthTwips();
    for (int r = 0; r < table->rows(); ++r) {
        m_body += "\\trowd\\trgaph108\\trleft0";
        // Right edges add up across the row; qint64 keeps the sum from overflowing however many
        // columns there are.
        qint64 right = 0;
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            const QTextCharFormat cf = cell.format();
            if (cf.verticalAlignment() == QTextCharFormat::AlignMiddle)
                m_body += "\\clvertalc";
            else if (cf.verticalAlignment() == QTextCharFormat::AlignBottom)
                m_body += "\\clvertalb";
            if (cf.hasProperty(QTextFormat::BackgroundBrush) &&
                cf.background().style() != Qt::NoBrush)
                m_body += "\\clcbpat" + QByteArray::number(colorIndex(cf.background().color()));
            // A table with any border gets a single 10-twip line on all four sides of every cell,
            // whatever the table's border width.
            if (tf.border() > 0)
                m_body +=
                    "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                    "\\clbrdrr\\brdrs\\brdrw10";
            // Columns without a usable constraint share the text width equally, fixed widths
            // convert from units, and percentages take their share of the text width. With 9000
            // twips and 3 columns each column is 3000 twips, and 50 % is 4500.
            int width = textWidth / table->columns();
            if (c < widths.size()) {
                if (widths[c].type() == QTextLength::FixedLength)
                    width = twipsFromUnits(widths[c].rawValue());
                else if (widths[c].type() == QTextLength::PercentageLength)
                    width = boundedRound(textWidth * widths[c].rawValue() / 100, 0, MaxTwips);
            }
            right += width;
            m_body += "\\cellx" + QByteArray::number(right);
        }
        m_body += '\n';
        // Blocks in a cell are separated by \par, and the last one ends at \cell, so no \par comes
        // before \cell.
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            bool first = true;
            for (auto it = cell.begin(); !it.atEnd(); ++it) {
                if (!it.currentBlock().isValid())
                    continue;
                if (!first)
                    m_body += "\\par\n";
                first = false;
                writeBlock(it.currentBlock(), true);
            }
            // An empty cell still gets an in-table paragraph, so that \cell closes a paragraph.
            if (first)
                m_body += "\\pard\\plain\\intbl ";
            m_body += "\\cell\n";
        }
        m_body += "\\row\n";
    }
}

// Walks a frame's children in order: tables, nested frames, and blocks, each block closed by \par.
// inTable passes unchanged to nested frames.
void RtfWriter::writeFrame(const QTextFrame *frame, bool inTable)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame *child = it.currentFrame()) {
            if (const auto *table = qobject_cast<const QTextTable *>(child))
                writeTable(table);
            else
                writeFrame(child, inTable);
        } else if (it.currentBlock().isValid()) {
            writeBlock(it.currentBlock(), inTable);
            m_body += "\\par\n";
        }
    }
}

// Gathers every list used by any block of the document, tables and frames included, in order of
// first appearance; the frame argument is not walked. It must run before the body, so that
// writeBlock finds each list's number.
void RtfWriter::collect(const QTextFrame *frame)
{
    for (QTextBlock b = m_document->begin(); b.isValid(); b = b.next())
        if (const QTextList *list = b.textList(); list && !m_lists.contains(list))
            m_lists << list;
    Q_UNUSED(frame);
}

// The body is written first because it fills the font, color and list tables. Registering the
// default font before the body makes it font 0, matching \deff0.
QByteArray RtfWriter::write()
{
    collect(m_document->rootFrame());
    fontIndex(m_document->defaultFont().family());
    writeFrame(m_document->rootFrame(), false);

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < m_fonts.size(); ++i)
        out += "{\\f" + QByteArray::number(i) + "\\fnil " + escape(m_fonts[i]) + ";}";
    // The lone ';' is the automatic color, entry 0, which is why colorIndex counts from 1.
    out += "}\n{\\colortbl;";
    for (const QColor &c : std::as_const(m_colors))
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) +
               "\\blue" + QByteArray::number(c.blue()) + ';';
    out += "}\n";
    if (!m_lists.isEmpty()) {
        out += "{\\*\\listtable";
        for (int i = 0; i < m_lists.size(); ++i) {
            const int nfc = nfcFromStyle(m_lists[i]->format().style());
            out += "{\\list\\listtemplateid" + QByteArray::number(i + 1);
            // Every list defines all nine levels with the same number format. A level text starts
            // with its length: the bullet form holds one character, and the numbered form holds
            // the level's number followed by a period, with \levelnumbers giving the number's
            // position. Each level's indent matches the one writeBlock adds.
            for (int level = 0; level < 9; ++level) {
                out += "{\\listlevel\\levelnfc" + QByteArray::number(nfc) +
                       "\\leveljc0\\levelstartat1";
                out += nfc == 23 ? QByteArray("{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}")
                                 : "{\\leveltext\\'02\\'0" + QByteArray::number(level) +
                                       ".;}{\\levelnumbers\\'01;}";
                out += "\\fi-360\\li" + QByteArray::number(360 * (level + 2)) + '}';
            }
            out += "\\listid" + QByteArray::number(i + 1) + '}';
        }
        // Each override maps \ls i + 1 to list i + 1, the numbers writeBlock uses.
        out += "}\n{\\*\\listoverridetable";
        for (int i = 0; i < m_lists.size(); ++i)
            out += "{\\listoverride\\listid" + QByteArray::number(i + 1) +
                   "\\listoverridecount0\\ls" + QByteArray::number(i + 1) + '}';
        out += "}\n";
    }
    // The page's own control words come after the tables and before the body.
    out += richTextPage(m_document).rtfWords() + '\n';
    out += m_body;
    out += "}\n";
    return out;
}

} // namespace

// Entry point: one writer per document, discarded after its single write.
QByteArray writeRtf(const QTextDocument *document)
{
    return RtfWriter(document).write();
}
