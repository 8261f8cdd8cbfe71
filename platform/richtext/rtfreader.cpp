/*
 * Turns RTF bytes into a QTextDocument. read() scans the input into braces, control words, control
 * symbols, hex bytes and plain text. Bytes gather in m_bytes and are decoded from Windows-1252
 * whenever a group or control word begins or ends. The current group's destination then sends them
 * to document text, the font or colour table, picture hex, or field and bookmark text. Each brace
 * pushes or pops a GroupState, so character, paragraph, table and list settings return at a
 * group's end. Text is buffered per format and written through one cursor; tables, lists and
 * pictures are built as their words arrive, and the page set-up is stored in the document last.
 */
#include "platform/richtext/richtext.h"
#include "platform/richtext/richtextpage.h"
#include "platform/richtext/rtfunits.h"
#include "platform/text/windows1252.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace {

// A numeric parameter beyond this, either way, is read as this: RTF's numbers are 16 or 32 bits,
// and each control word keeps its value within its own sane range as well.
constexpr qint64 ParameterLimit = 2000000000;

// Where text read in the current group goes; a group starts with its parent's destination, and a
// destination word changes it for the rest of that group.
enum class Destination {
    Text,
    Skip,
    FontTable,
    ColorTable,
    Picture,
    FieldInstruction,
    BookmarkStart,
    ListTable,
    ListOverrideTable,
    LevelText,
    OldList,
};

// One cell of the row definition being read, gathered from the \clvertal and \clcbpat words that
// come before its \cellx.
struct CellDefinition
{
    int rightEdge = 0; // twips
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignTop;
    // An index into m_colors; -1 and 0 give no colour, since color() accepts only indexes above
    // zero.
    int background = -1; // colour index
};

// Everything a group inherits from its parent and gets back when it ends.
struct GroupState
{
    Destination destination = Destination::Text;
    QTextCharFormat charFormat;
    QTextBlockFormat blockFormat;
    bool inTable = false;
    int list = 0;  // \ls number, 0 = none
    int level = 0; // \ilvl
    int unicodeSkip = 1;
    // Set by \fldrslt, so that a \plain inside a field's result keeps its link and field property.
    bool fieldResult = false;
};

// A \field being read: depth is the group-stack size when \field appeared, so the field ends when
// that group closes.
struct Field
{
    int depth = 0;
    QString instruction;
};

// Picture data of the \pict group being read.
struct Picture
{
    QByteArray hex;
    // Only \pngblip and \jpegblip set this; other picture kinds are read but never inserted.
    bool readable = false;
    int goalWidth = 0, goalHeight = 0; // twips
    // Percentages applied to the goal size, or to the pixel size when no goal is given.
    int scaleX = 100, scaleY = 100;
};

// Number styles of one \list's levels, in the order their \levelnfc words come, indexed by \ilvl.
struct ListLevels
{
    QList<QTextListFormat::Style> styles;
};

class RtfReader
{
public:
    // Keeps a reference to rtf, so the bytes must outlive the reader; read() is its only public
    // method.
    RtfReader(const QByteArray &rtf, QTextDocument *document)
        : m_rtf(rtf)
        , m_document(document)
        , m_cursor(document)
    {
        // The format that \plain resets to and that the root group starts with.
        m_defaultFormat.setFontPointSize(DefaultPointSize);
    }

    void read();

private:
    // tokens
    void controlWord(const QByteArray &word, std::optional<int> parameter);
    void controlSymbol(char symbol);
    bool characterProperty(const QByteArray &word, std::optional<int> parameter);
    bool paragraphProperty(const QByteArray &word, std::optional<int> parameter);
    bool tableProperty(const QByteArray &word, std::optional<int> parameter);
    void startGroup();
    void endGroup();
    void destinationText(const QString &text);

    // document building
    void addText(const QString &text);
    void flush();
    void endParagraph();
    void prepareTextPosition();
    void openTableCell();
    void nextCell();
    void closeTable();
    void applyParagraph();
    void insertPicture();
    void addByte(char byte);

    // The innermost open group's state; the list never empties, because endGroup leaves the root
    // entry in place.
    GroupState &state() { return m_states.last(); }
    QColor color(int index) const
    {
        // Index 0 and indexes out of range give an invalid colour, which callers take to mean no
        // colour.
        return index > 0 && index < m_colors.size() ? m_colors[index] : QColor();
    }

    const QByteArray &m_rtf;
    QTextDocument *m_document;
    QTextCursor m_cursor;
    // Starts with the root group, so state() has an entry even before the first brace.
    QList<GroupState> m_states{GroupState{}};
    QTextCharFormat m_defaultFormat;
    int m_defaultFont = 0;
    RichTextPage m_page; // A4 unless the document gives its own
    QHash<int, QString> m_fonts;
    // Font number of the font-table entry being read; -1 when none is open.
    int m_fontNumber = -1;
    QString m_fontName;
    QList<QColor> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    // False until a \red, \green or \blue word arrives, so an entry with none of them becomes an
    // invalid colour.
    bool m_colorSet = false;

    // Text read but not yet inserted, all of it in m_pendingFormat; flush writes it in one
    // insertText call.
    QString m_pending;
    QTextCharFormat m_pendingFormat;
    QByteArray m_bytes; // \'hh bytes not yet decoded
    int m_skipCharacters = 0;
    // Whether the current paragraph has text or a picture yet; this decides whether an empty block
    // made by \par is removed.
    bool m_paragraphHasContent = false;
    // Set by \page and applied to the next paragraph whose format is applied.
    bool m_pageBreakBefore = false;
    QStringList m_bookmarks; // waiting for the next character
    QString m_destinationText;

    QList<Field> m_fields;
    Picture m_picture;
    int m_pictureCount = 0;

    // tables
    QTextTable *m_table = nullptr;
    int m_row = 0, m_column = 0;
    // Set by \row; the next cell's text then appends a row instead of writing into the current
    // one.
    bool m_rowEnded = false;
    QList<CellDefinition> m_rowCells;
    CellDefinition m_nextCell;

    // lists: \listid -> level styles, \ls -> \listid, (ls, level) -> the object index of the
    // list in the document. The document deletes a list whose last paragraph goes (a cell's
    // paragraph when a table is tidied up), so only its index is kept, never a pointer.
    QHash<int, ListLevels> m_listDefinitions;
    QHash<int, int> m_overrides;
    int m_listId = 0;
    ListLevels m_readingList;
    int m_levelNfc = 0;
    // Keyed by list number and level; the list number -1 stands for an old-style \pn list.
    QMap<QPair<int, int>, int> m_lists;
    int m_oldStyleList = 0; // \pnlvlblt / \pnlvlbody
    int m_slValue = 0;
    // Set by \* in a text group and used up by the control word that follows.
    bool m_starred = false;
    // Tab kind from the last \tqr, \tqc or \tqdec; the next \tx uses it, and then it goes back to
    // left.
    QTextOption::TabType m_tabType = QTextOption::LeftTab;
};

// Maps a \levelnfc number to a list style: 0 decimal, 1 and 2 upper and lower roman, 3 and 4 upper
// and lower letters; any other value gives a disc bullet.
QTextListFormat::Style styleFromNfc(int nfc)
{
    switch (nfc) {
    case 0:
        return QTextListFormat::ListDecimal;
    case 1:
        return QTextListFormat::ListUpperRoman;
    case 2:
        return QTextListFormat::ListLowerRoman;
    case 3:
        return QTextListFormat::ListUpperAlpha;
    case 4:
        return QTextListFormat::ListLowerAlpha;
    default:
        return QTextListFormat::ListDisc;
    }
}

void RtfReader::read()
{
    // The document and cursor start from scratch, and the root state takes the default format.
    m_document->clear();
    m_cursor = QTextCursor(m_document);
    m_states.last().charFormat = m_defaultFormat;
    const qsizetype n = m_rtf.size();
    qsizetype i = 0;
    // One pass over the bytes; each branch leaves i just past what it consumed.
    while (i < n) {
        const char c = m_rtf[i];
        if (c == '{') {
            startGroup();
            ++i;
        } else if (c == '}') {
            endGroup();
            ++i;
        } else if (c == '\\') {
            ++i;
            if (i >= n)
                break;
            const char d = m_rtf[i];
            // A letter after the backslash starts a control word; anything else is a control
            // symbol or a hex byte.
            if ((d >= 'a' && d <= 'z') || (d >= 'A' && d <= 'Z')) {
                qsizetype start = i;
                while (i < n && ((m_rtf[i] >= 'a' && m_rtf[i] <= 'z') ||
                                 (m_rtf[i] >= 'A' && m_rtf[i] <= 'Z')))
                    ++i;
                const QByteArray word = m_rtf.mid(start, i - start);
                std::optional<int> parameter;
                // An optional signed number follows the word. Digits past the limit hold it at
                // ParameterLimit, so \fs99999999999 reads as 2000000000 and the arithmetic never
                // overflows.
                if (i < n && (m_rtf[i] == '-' || (m_rtf[i] >= '0' && m_rtf[i] <= '9'))) {
                    const bool negative = m_rtf[i] == '-';
                    if (negative)
                        ++i;
                    qint64 number = 0;
                    for (; i < n && m_rtf[i] >= '0' && m_rtf[i] <= '9'; ++i)
                        number = qMin<qint64>(number * 10 + (m_rtf[i] - '0'), ParameterLimit);
                    parameter = int(negative ? -number : number);
                }
                // One space after a control word only ends the word, so "\b text" adds "text"
                // without the space.
                if (i < n && m_rtf[i] == ' ')
                    ++i;
                if (word == "bin" && parameter) { // raw binary: skipped whole
                    // \bin N skips N raw bytes, clamped to what remains: \bin-5 skips nothing, and
                    // an N beyond the end finishes the scan.
                    i += std::clamp<qsizetype>(*parameter, 0, n - i);
                    continue;
                }
                controlWord(word, parameter);
            } else if (d == '\'') {
                // \'hh needs two characters after the quote; a pair that isn't hex is dropped, but
                // three bytes are stepped over either way.
                if (i + 2 < n) {
                    bool ok = false;
                    const int byte = m_rtf.mid(i + 1, 2).toInt(&ok, 16);
                    if (ok)
                        addByte(char(byte));
                }
                i += 3;
            } else {
                controlSymbol(d);
                ++i;
            }
        } else if (c == '\r' || c == '\n') {
            // Line breaks in the RTF source are not text.
            ++i;
        } else {
            const qsizetype start = i;
            while (i < n && m_rtf[i] != '{' && m_rtf[i] != '}' && m_rtf[i] != '\\' &&
                   m_rtf[i] != '\r' && m_rtf[i] != '\n')
                ++i;
            const QByteArray run = m_rtf.mid(start, i - start);
            for (char b : run)
                addByte(b);
        }
    }
    // Groups still open at the end are dropped, so the closing steps run in the root group's
    // state.
    m_states.resize(1);
    // Pending text is written, an open table is closed, and then the last paragraph's format and
    // list are applied; closeTable moves the cursor past the table first.
    flush();
    closeTable();
    applyParagraph();
    // Every paragraph ends with \par, the last one too: the empty block after it is not text.
    QTextBlock last = m_document->lastBlock();
    // Only an empty last block after a \par is removed, and never next to a table.
    if (last.text().isEmpty() && last.previous().isValid() && !m_paragraphHasContent) {
        QTextCursor c(last);
        if (!c.currentTable() && !QTextCursor(last.previous()).currentTable()) {
            // The paragraph before keeps its own format (an empty bullet its bullet), whichever
            // of the two blocks the document keeps.
            const QTextBlockFormat before = last.previous().blockFormat();
            // Deleting the separator merges the two blocks; the saved format is set afterwards,
            // whichever block the merge keeps.
            c.deletePreviousChar();
            c.setBlockFormat(before);
        }
    }
    // The page set-up read from the header is stored last, well after clear() has run.
    setRichTextPage(m_document, m_page);
}

void RtfReader::addByte(char byte)
{
    if (m_skipCharacters > 0) {
        --m_skipCharacters;
        return;
    }
    m_bytes.append(byte);
}

void RtfReader::startGroup()
{
    // Bytes read before a brace belong to the outer group's destination, so they are decoded and
    // routed before the state changes.
    if (!m_bytes.isEmpty())
        destinationText(fromWindows1252(std::exchange(m_bytes, {})));
    m_skipCharacters = 0;
    // The child group starts as a copy of its parent.
    m_states.append(m_states.last());
}

void RtfReader::endGroup()
{
    if (!m_bytes.isEmpty())
        destinationText(fromWindows1252(std::exchange(m_bytes, {})));
    // An unmatched closing brace leaves the root state in place.
    if (m_states.size() <= 1)
        return;
    const GroupState ending = m_states.takeLast();
    const Destination parent = state().destination;
    switch (ending.destination) {
    case Destination::Picture:
        // Only the outermost picture group inserts its picture, and not when it sits inside a
        // skipped group.
        if (parent != Destination::Picture && parent != Destination::Skip)
            insertPicture();
        break;
    case Destination::FieldInstruction:
        // The outermost \fldinst group's text is appended to the instruction of the innermost open
        // field.
        if (parent != Destination::FieldInstruction && !m_fields.isEmpty())
            m_fields.last().instruction += std::exchange(m_destinationText, {});
        break;
    case Destination::BookmarkStart:
        if (parent != Destination::BookmarkStart) {
            // The outermost bookmark group's text names the bookmark, and the name waits for the
            // next character written.
            const QString name = std::exchange(m_destinationText, {}).trimmed();
            if (!name.isEmpty())
                m_bookmarks << name;
        }
        break;
    case Destination::FontTable:
        // Each font-table entry ends with its group: a trailing ';' and spaces are removed, so
        // "Serif;" is stored as "Serif" under its \f number.
        if (m_fontNumber >= 0) {
            QString name = m_fontName.trimmed();
            if (name.endsWith(QLatin1Char(';')))
                name.chop(1);
            m_fonts.insert(m_fontNumber, name.trimmed());
            m_fontNumber = -1;
            m_fontName.clear();
        }
        break;
    case Destination::ListTable:
        if (parent == Destination::ListTable && m_levelNfc >= 0) {
            // a \listlevel group ends
        }
        break;
    case Destination::LevelText:
        break;
    default:
        break;
    }
    // A \field group ends: its link or page field ends with it.
    if (!m_fields.isEmpty() && m_fields.last().depth > m_states.size()) {
        flush();
        m_fields.removeLast();
    }
}

void RtfReader::destinationText(const QString &text)
{
    // Decoded text goes where the current group's destination says; skipped and list destinations
    // drop it.
    switch (state().destination) {
    case Destination::Text:
        addText(text);
        break;
    case Destination::FontTable:
        m_fontName += text;
        break;
    case Destination::ColorTable:
        // In the colour table only ';' matters, since each one closes an entry:
        // ";\red255\green0\blue0;" gives an invalid colour at index 0 and red at index 1.
        for (QChar c : text)
            if (c == QLatin1Char(';')) {
                m_colors << (m_colorSet ? QColor(m_red, m_green, m_blue) : QColor());
                m_red = m_green = m_blue = 0;
                m_colorSet = false;
            }
        break;
    case Destination::Picture:
        // Hex digits arrive as text; other characters are filtered out when the picture is
        // inserted.
        m_picture.hex += text.toLatin1();
        break;
    case Destination::FieldInstruction:
    case Destination::BookmarkStart:
        m_destinationText += text;
        break;
    default:
        break;
    }
}

void RtfReader::controlSymbol(char symbol)
{
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        addByte(symbol);
        break;
    case '~':
        // A non-breaking space, an optional hyphen and a non-breaking hyphen go straight to the
        // destination.
        destinationText(QString(QChar(0xA0)));
        break;
    case '-':
        destinationText(QString(QChar(0xAD)));
        break;
    case '_':
        destinationText(QString(QChar(0x2011)));
        break;
    case '*':
        // An optional destination the reader does not know is skipped; the known ones set
        // their own destination with the word that follows.
        m_starred = state().destination == Destination::Text;
        break;
    case '\r':
    case '\n':
        // A backslash before a line break ends the paragraph in text, as \par does.
        if (state().destination == Destination::Text)
            endParagraph();
        break;
    default:
        break;
    }
}

void RtfReader::controlWord(const QByteArray &word, std::optional<int> parameter)
{
    // Bytes read before this word are decoded first, so they keep the format that was in force
    // before the word changes it.
    if (!m_bytes.isEmpty())
        destinationText(fromWindows1252(std::exchange(m_bytes, {})));
    // A word without a number counts as 1, so \b equals \b1, while \b0 turns bold off.
    const int value = parameter.value_or(1);
    GroupState &s = state();

    // "\*" before a destination the reader does not know: the whole group is skipped.
    static const QSet<QByteArray> known{"shppict",   "bkmkstart",         "fldinst",
                                        "listtable", "listoverridetable", "pn"};
    // The flag is cleared whatever follows, so it affects only the word that comes right after \*.
    if (std::exchange(m_starred, false) && !known.contains(word)) {
        s.destination = Destination::Skip;
        return;
    }

    if (word == "u") { // a signed 16-bit number; beyond that no character
        const int code = value < 0 ? value + 65536 : value;
        destinationText(QString(code >= 0 && code <= 0xFFFF ? QChar(char16_t(code))
                                                            : QChar(QChar::ReplacementCharacter)));
        // The next unicodeSkip bytes, one by default, are the character's fallback and are
        // dropped.
        m_skipCharacters = s.unicodeSkip;
        return;
    }
    if (word == "uc") {
        // The skip is kept between 0 and 16 bytes.
        s.unicodeSkip = qBound(0, value, 16);
        return;
    }

    // Outside text groups, only the words of that destination have an effect, and every other word
    // is ignored.
    switch (s.destination) {
    case Destination::Skip:
        return;
    case Destination::FontTable:
        if (word == "f")
            m_fontNumber = value;
        else if (word == "panose" || word == "falt")
            s.destination = Destination::Skip;
        return;
    case Destination::ColorTable:
        if (word == "red")
            m_red = qBound(0, value, 255), m_colorSet = true;
        else if (word == "green")
            m_green = qBound(0, value, 255), m_colorSet = true;
        else if (word == "blue")
            m_blue = qBound(0, value, 255), m_colorSet = true;
        return;
    case Destination::Picture:
        // The words of a picture group: which kinds are readable, the goal size in twips, the
        // scale clamped to 1–1000 percent, and \picprop, whose group is skipped.
        if (word == "pngblip" || word == "jpegblip")
            m_picture.readable = true;
        else if (word == "picwgoal")
            m_picture.goalWidth = boundedTwips(value);
        else if (word == "pichgoal")
            m_picture.goalHeight = boundedTwips(value);
        else if (word == "picscalex")
            m_picture.scaleX = qBound(1, value, 1000);
        else if (word == "picscaley")
            m_picture.scaleY = qBound(1, value, 1000);
        else if (word == "picprop")
            s.destination = Destination::Skip;
        return;
    case Destination::ListTable:
        // Levels take their styles in the order the \levelnfc words come; \listid files the list
        // read so far under its id, so only levels read before it are kept.
        if (word == "list")
            m_readingList = {};
        else if (word == "listlevel")
            m_levelNfc = 0;
        else if (word == "levelnfc")
            m_levelNfc = value, (void)(m_readingList.styles << styleFromNfc(value));
        else if (word == "listid")
            m_listId = value, m_listDefinitions.insert(value, m_readingList);
        else if (word == "leveltext" || word == "levelnumbers" || word == "listname")
            s.destination = Destination::Skip;
        return;
    case Destination::ListOverrideTable:
        // Each \ls maps to the \listid read before it in the override entry.
        if (word == "listid")
            m_listId = value;
        else if (word == "ls")
            m_overrides.insert(value, m_listId);
        else if (word == "lfolevel")
            s.destination = Destination::Skip;
        return;
    case Destination::OldList:
        // The \pn group chooses a bullet list (1) or a numbered list (2) for the paragraph.
        if (word == "pnlvlblt")
            m_oldStyleList = 1;
        else if (word == "pnlvlbody")
            m_oldStyleList = 2;
        else if (word == "pntxtb" || word == "pntxta")
            s.destination = Destination::Skip;
        return;
    case Destination::FieldInstruction:
    case Destination::BookmarkStart:
    case Destination::LevelText:
        return;
    case Destination::Text:
        break;
    }

    // Destinations
    if (word == "fonttbl") {
        s.destination = Destination::FontTable;
    } else if (word == "colortbl") {
        s.destination = Destination::ColorTable;
        m_colors.clear();
    } else if (word == "pict") {
        s.destination = Destination::Picture;
        m_picture = {};
    } else if (word == "field") {
        // Text before the field is written out before the field is recorded.
        flush();
        // The depth is the current group count, that of the group holding \field.
        m_fields.append(Field{int(m_states.size()), {}});
    } else if (word == "fldinst") {
        s.destination = Destination::FieldInstruction;
        m_destinationText.clear();
    } else if (word == "fldrslt") {
        // The result group reads the instruction collected so far; its first word picks the kind,
        // in any letter case.
        s.fieldResult = true;
        if (!m_fields.isEmpty()) {
            const QString inst = m_fields.last().instruction.trimmed();
            const QString kind = inst.section(QLatin1Char(' '), 0, 0).toUpper();
            if (kind == QLatin1String("HYPERLINK")) {
                QString target;
                // Splitting on quotes: 'HYPERLINK "x"' gives parts[1] = "x". 'HYPERLINK \l "n"'
                // has \l in parts[0], so the target is "#n". 'HYPERLINK "f" \l "n"' has five
                // parts, so the target is "f#n".
                const QStringList parts = inst.split(QLatin1Char('"'));
                const bool local = inst.contains(QLatin1String("\\l"));
                if (parts.size() >= 2)
                    target = parts[1];
                else
                    target = inst.section(QLatin1Char(' '), 1).trimmed();
                if (local && parts.size() >= 2 && parts[0].contains(QLatin1String("\\l")))
                    target = QLatin1Char('#') + target;
                else if (local && parts.size() >= 4)
                    target += QLatin1Char('#') + parts[3];
                s.charFormat.setAnchor(true);
                s.charFormat.setAnchorHref(target);
            } else if (kind == QLatin1String("PAGE") || kind == QLatin1String("NUMPAGES")) {
                // Page fields are marked with their kind, so printing can put the real numbers in.
                s.charFormat.setProperty(RichTextFieldProperty, kind);
            }
        }
    } else if (word == "bkmkstart") {
        s.destination = Destination::BookmarkStart;
        m_destinationText.clear();
    } else if (word == "listtable") {
        s.destination = Destination::ListTable;
    } else if (word == "listoverridetable") {
        s.destination = Destination::ListOverrideTable;
    } else if (word == "pn") {
        s.destination = Destination::OldList;
    } else if (word == "shppict") {
        // an inline picture in the newer form; its old form follows in \nonshppict
    } else if (word == "stylesheet" || word == "info" || word == "header" || word == "headerl" ||
               word == "headerr" || word == "headerf" || word == "footer" || word == "footerl" ||
               word == "footerr" || word == "footerf" || word == "footnote" ||
               word == "annotation" || word == "listtext" || word == "pntext" ||
               word == "nonshppict" || word == "xmlnstbl" || word == "themedata" ||
               word == "colorschememapping" || word == "latentstyles" || word == "datastore" ||
               word == "rsidtbl" || word == "generator" || word == "pgdsctbl" ||
               word == "filetbl" || word == "revtbl" || word == "pnseclvl" || word == "object" ||
               word == "shpinst" || word == "bkmkend" || word == "ftnsep" || word == "ftnsepc" ||
               word == "aftnsep" || word == "aftnsepc" || word == "mmathPr" ||
               word == "userprops" || word == "template" || word == "docvar") {
        s.destination = Destination::Skip;
    } else if (word == "deff") {
        m_defaultFont = value;
    } else if (m_page.readRtfWord(word, value)) {
        // the page: paper and margins
    }
    // Special characters
    else if (word == "par") {
        // \sect ends a paragraph like \par and has no other effect.
        endParagraph();
    } else if (word == "sect") {
        endParagraph();
    } else if (word == "page") {
        endParagraph();
        // The break is applied to the paragraph that follows, not to the one just ended.
        m_pageBreakBefore = true;
    } else if (word == "line") {
        addText(QString(QChar::LineSeparator));
    } else if (word == "tab") {
        addText(QStringLiteral("\t"));
    } else if (word == "emdash") {
        addText(QString(QChar(0x2014)));
    } else if (word == "endash") {
        addText(QString(QChar(0x2013)));
    } else if (word == "bullet") {
        addText(QString(QChar(0x2022)));
    } else if (word == "lquote") {
        addText(QString(QChar(0x2018)));
    } else if (word == "rquote") {
        addText(QString(QChar(0x2019)));
    } else if (word == "ldblquote") {
        addText(QString(QChar(0x201C)));
    } else if (word == "rdblquote") {
        addText(QString(QChar(0x201D)));
    } else if (word == "cell" || word == "nestcell") {
        nextCell();
    } else if (word == "row" || word == "nestrow") {
        // \row only marks the end of the row; the next row is added when its first text or cell
        // arrives.
        flush();
        if (m_table)
            m_rowEnded = true;
    } else if (!characterProperty(word, parameter) && !paragraphProperty(word, parameter)) {
        tableProperty(word, parameter);
    }
}

bool RtfReader::characterProperty(const QByteArray &word, std::optional<int> parameter)
{
    const int value = parameter.value_or(1);
    QTextCharFormat &f = state().charFormat;
    // \plain restores the default format and the default font from \deff.
    if (word == "plain") {
        const QVariant field = f.property(RichTextFieldProperty);
        const QString href = f.anchorHref();
        f = m_defaultFormat;
        if (m_fonts.contains(m_defaultFont))
            f.setFontFamilies({m_fonts.value(m_defaultFont)});
        if (state().fieldResult) { // a field's result keeps its link through \plain
            if (!href.isEmpty())
                f.setAnchor(true), f.setAnchorHref(href);
            if (field.isValid())
                f.setProperty(RichTextFieldProperty, field);
        }
    } else if (word == "b") {
        f.setFontWeight(value ? QFont::Bold : QFont::Normal);
    } else if (word == "i") {
        f.setFontItalic(value != 0);
    } else if (word == "ul" || word == "uld" || word == "uldb" || word == "uldash" ||
               word == "ulw" || word == "ulth" || word == "ulwave" || word == "uldashd" ||
               word == "uldashdd") {
        f.setFontUnderline(value != 0);
    } else if (word == "ulnone") {
        f.setFontUnderline(false);
    } else if (word == "strike" || word == "striked") {
        f.setFontStrikeOut(value != 0);
    } else if (word == "f") {
        if (m_fonts.contains(value))
            f.setFontFamilies({m_fonts.value(value)});
    } else if (word == "fs") {
        if (value > 0)
            f.setFontPointSize(qMin(value, MaxHalfPoints) / 2.0);
    } else if (word == "cf") {
        // An index with no colour removes the foreground instead of keeping the previous one.
        const QColor c = color(value);
        if (c.isValid())
            f.setForeground(c);
        else
            f.clearForeground();
    } else if (word == "cb" || word == "highlight" || word == "chcbpat") {
        const QColor c = color(value);
        if (c.isValid())
            f.setBackground(c);
        else
            f.clearBackground();
    } else if (word == "super") {
        f.setVerticalAlignment(value ? QTextCharFormat::AlignSuperScript
                                     : QTextCharFormat::AlignNormal);
    } else if (word == "sub") {
        f.setVerticalAlignment(value ? QTextCharFormat::AlignSubScript
                                     : QTextCharFormat::AlignNormal);
    } else if (word == "nosupersub") {
        f.setVerticalAlignment(QTextCharFormat::AlignNormal);
    } else {
        return false;
    }
    return true;
}

bool RtfReader::paragraphProperty(const QByteArray &word, std::optional<int> parameter)
{
    // Paragraph words without a number count as 0, unlike character words.
    const int value = parameter.value_or(0);
    GroupState &s = state();
    QTextBlockFormat &b = s.blockFormat;
    // \pard resets this group's paragraph format, table membership and list, and also the
    // old-style list choice, which lives outside the group state.
    if (word == "pard") {
        b = QTextBlockFormat();
        s.inTable = false;
        s.list = 0;
        s.level = 0;
        m_oldStyleList = 0;
    } else if (word == "ql") {
        b.setAlignment(Qt::AlignLeft);
    } else if (word == "qc") {
        b.setAlignment(Qt::AlignHCenter);
    } else if (word == "qr") {
        b.setAlignment(Qt::AlignRight);
    } else if (word == "qj") {
        b.setAlignment(Qt::AlignJustify);
    } else if (word == "li" || word == "lin") {
        b.setLeftMargin(unitsFromTwips(value));
    } else if (word == "ri" || word == "rin") {
        b.setRightMargin(unitsFromTwips(value));
    } else if (word == "fi") {
        b.setTextIndent(unitsFromTwips(value));
    } else if (word == "sb") {
        b.setTopMargin(unitsFromTwips(value));
    } else if (word == "sa") {
        b.setBottomMargin(unitsFromTwips(value));
    } else if (word == "sl") {
        // The sign of \sl picks the kind of height: positive is an at-least height, negative an
        // exact one, and zero is single spacing.
        m_slValue = boundedTwips(value);
        if (m_slValue > 0)
            b.setLineHeight(unitsFromTwips(m_slValue), QTextBlockFormat::MinimumHeight);
        else if (m_slValue < 0)
            b.setLineHeight(unitsFromTwips(-m_slValue), QTextBlockFormat::FixedHeight);
        else
            b.setLineHeight(100, QTextBlockFormat::SingleHeight);
    } else if (word == "slmult") {
        // With \slmult1 the \sl value becomes a proportion: \sl360\slmult1 gives 360 * 100 / 240 =
        // 150 percent. \slmult must come after its \sl.
        if (parameter.value_or(1) == 1 && m_slValue > 0)
            b.setLineHeight(m_slValue * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    } else if (word == "pagebb") {
        b.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    } else if (word == "cbpat") {
        const QColor c = color(value);
        if (c.isValid())
            b.setBackground(c);
    } else if (word == "tx" || word == "tqr" || word == "tqc" || word == "tqdec") {
        if (word == "tqr")
            m_tabType = QTextOption::RightTab;
        else if (word == "tqc")
            m_tabType = QTextOption::CenterTab;
        else if (word == "tqdec")
            m_tabType = QTextOption::DelimiterTab;
        else {
            // \tx appends a stop at its position with the pending kind, and the kind goes back to
            // left.
            QList<QTextOption::Tab> tabs = b.tabPositions();
            tabs << QTextOption::Tab(unitsFromTwips(value), m_tabType);
            b.setTabPositions(tabs);
            m_tabType = QTextOption::LeftTab;
        }
    } else if (word == "intbl") {
        s.inTable = true;
    } else if (word == "ls") {
        // Negative list numbers count as no list.
        s.list = qMax(0, value);
    } else if (word == "ilvl") {
        // The level is clamped to the range 0 to MaxListLevel.
        s.level = qBound(0, value, MaxListLevel);
    } else {
        return false;
    }
    return true;
}

bool RtfReader::tableProperty(const QByteArray &word, std::optional<int> parameter)
{
    const int value = parameter.value_or(0);
    // \trowd starts a new row definition, so the cells defined before it are discarded.
    if (word == "trowd") {
        m_rowCells.clear();
        m_nextCell = {};
    } else if (word == "cellx") {
        // The alignment and shading gathered so far are committed with the cell's right edge, and
        // the next cell starts fresh.
        m_nextCell.rightEdge = boundedTwips(value);
        m_rowCells << m_nextCell;
        m_nextCell = {};
    } else if (word == "clvertalt") {
        m_nextCell.vertical = QTextCharFormat::AlignTop;
    } else if (word == "clvertalc") {
        m_nextCell.vertical = QTextCharFormat::AlignMiddle;
    } else if (word == "clvertalb") {
        m_nextCell.vertical = QTextCharFormat::AlignBottom;
    } else if (word == "clcbpat") {
        m_nextCell.background = value;
    } else {
        return false;
    }
    return true;
}

void RtfReader::addText(const QString &text)
{
    if (text.isEmpty())
        return;
    // Whether the paragraph belongs to a table is settled before any text lands.
    prepareTextPosition();
    QTextCharFormat format = state().charFormat;
    // Pending bookmarks go on the first character alone: that character is written at once with
    // the anchor names, and the rest takes the normal path.
    if (!m_bookmarks.isEmpty()) {
        flush();
        QTextCharFormat named = format;
        named.setAnchor(true);
        named.setAnchorNames(std::exchange(m_bookmarks, {}));
        m_cursor.insertText(text.left(1), named);
        m_paragraphHasContent = true;
        if (text.size() > 1)
            addText(text.mid(1));
        return;
    }
    // Text in a new format ends the run in the old one.
    if (!m_pending.isEmpty() && format != m_pendingFormat)
        flush();
    m_pendingFormat = format;
    m_pending += text;
    m_paragraphHasContent = true;
}

void RtfReader::flush()
{
    if (m_pending.isEmpty())
        return;
    m_cursor.insertText(m_pending, m_pendingFormat);
    m_pending.clear();
}

// Before text goes in: leave a table the paragraph is no longer part of, or open the next cell.
void RtfReader::prepareTextPosition()
{
    // A paragraph marked \intbl opens or continues the table; text outside it, after a table,
    // closes the table.
    if (state().inTable)
        openTableCell();
    else if (m_table) {
        flush();
        closeTable();
    }
}

void RtfReader::openTableCell()
{
    // The first cell text of a table creates the table from the current row definition.
    if (!m_table) {
        flush();
        // Text before the table without a \par of its own ends its paragraph here; the empty
        // paragraph a \par opened is not the cell's and takes none of its format or list.
        if (m_paragraphHasContent)
            applyParagraph();
        // "text\par" then a table: the table follows that paragraph directly instead of an
        // empty one that the \par opened.
        if (m_cursor.block().text().isEmpty() && m_cursor.block().previous().isValid() &&
            !m_paragraphHasContent && !QTextCursor(m_cursor.block().previous()).currentTable() &&
            m_cursor.block().previous().position() >= m_cursor.currentFrame()->firstPosition()) {
            // The previous block must lie inside the current frame, so the deletion never reaches
            // back across the frame's start.
            m_cursor.deletePreviousChar();
        }
        // A table without \cellx words still gets one column.
        const int columns = qMax(1, int(m_rowCells.size()));
        QTextTableFormat tf;
        tf.setBorder(1);
        tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        tf.setCellPadding(unitsFromTwips(108) / 2);
        tf.setCellSpacing(0);
        tf.setBorderCollapse(true);
        QList<QTextLength> widths;
        int left = 0;
        // Widths come from successive right edges: \cellx2000\cellx5000 gives 2000 and 3000 twips,
        // and an edge not past the one before gives 1 twip.
        for (const CellDefinition &cell : std::as_const(m_rowCells)) {
            widths << QTextLength(QTextLength::FixedLength,
                                  unitsFromTwips(qMax(1, cell.rightEdge - left)));
            left = cell.rightEdge;
        }
        if (!widths.isEmpty())
            tf.setColumnWidthConstraints(widths);
        m_table = m_cursor.insertTable(1, columns, tf);
        m_row = m_column = 0;
        m_rowEnded = false;
        m_paragraphHasContent = false;
    } else if (m_rowEnded) {
        // After \row, the next cell's text appends a row, and the table widens if this row defines
        // more cells than it has columns.
        m_table->appendRows(1);
        ++m_row;
        m_column = 0;
        m_rowEnded = false;
        if (m_rowCells.size() > m_table->columns())
            m_table->appendColumns(int(m_rowCells.size()) - m_table->columns());
        m_cursor = m_table->cellAt(m_row, 0).firstCursorPosition();
        m_paragraphHasContent = false;
    } else if (m_column >= m_table->columns()) {
        // more cells than the row defines: the table widens when one of them is written
        m_table->appendColumns(m_column - m_table->columns() + 1);
        m_cursor = m_table->cellAt(m_row, m_column).firstCursorPosition();
        m_paragraphHasContent = false;
    }
    // Alignment and shading from the row definition are set each time text lands in a cell, but
    // only for cells that the definition covers.
    QTextTableCell cell = m_table->cellAt(m_row, m_column);
    if (m_column < m_rowCells.size()) {
        QTextTableCellFormat cf = cell.format().toTableCellFormat();
        cf.setVerticalAlignment(m_rowCells[m_column].vertical);
        const QColor c = color(m_rowCells[m_column].background);
        if (c.isValid())
            cf.setBackground(c);
        cell.setFormat(cf);
    }
}

void RtfReader::nextCell()
{
    // A \cell outside \intbl still counts as table content.
    if (!state().inTable)
        state().inTable = true;
    // The cell is opened if needed, its text is written and its paragraph format applied before
    // the column moves on.
    openTableCell();
    flush();
    applyParagraph();
    ++m_column;
    // After the row's last cell nothing is opened: a column added there and removed again at
    // the table's end took the paragraph format of the cell before it along.
    if (m_column < m_table->columns())
        m_cursor = m_table->cellAt(m_row, m_column).firstCursorPosition();
    m_paragraphHasContent = false;
}

void RtfReader::closeTable()
{
    if (!m_table)
        return;
    // Cells opened after the last \cell of a row (the row's end) are not content.
    if (m_column > 0 && m_rowEnded && m_column < m_table->columns() && m_table->columns() > 1) {
        bool empty = true;
        for (int r = 0; r < m_table->rows(); ++r)
            empty = empty && m_table->cellAt(r, m_table->columns() - 1).firstPosition() ==
                                 m_table->cellAt(r, m_table->columns() - 1).lastPosition();
        if (empty && m_rowCells.size() < m_table->columns())
            m_table->removeColumns(m_table->columns() - 1, 1);
    }
    // Reading continues in the block after the table.
    m_cursor = m_table->lastCursorPosition();
    m_cursor.movePosition(QTextCursor::NextBlock);
    m_table = nullptr;
    m_paragraphHasContent = false;
}

void RtfReader::applyParagraph()
{
    QTextBlockFormat format = state().blockFormat;
    // A page break from \page applies once, to this paragraph only.
    if (m_pageBreakBefore) {
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        m_pageBreakBefore = false;
    }
    m_cursor.setBlockFormat(format);
    const GroupState &s = state();
    int listNumber = s.list;
    QTextListFormat::Style style = QTextListFormat::ListDisc;
    if (listNumber > 0) {
        // An \ls number maps through the override table to a \listid; one without an override is
        // tried as a \listid itself. A missing definition or level gives a disc.
        const ListLevels levels =
            m_listDefinitions.value(m_overrides.value(listNumber, listNumber));
        if (s.level < levels.styles.size())
            style = levels.styles[s.level];
    } else if (m_oldStyleList) {
        listNumber = -1;
        style = m_oldStyleList == 1 ? QTextListFormat::ListDisc : QTextListFormat::ListDecimal;
    }
    // Paragraphs of both a real list and an old-style list join a list.
    if (listNumber != 0) {
        // the list draws its own indent and marker
        format.setLeftMargin(0);
        format.setTextIndent(0);
        m_cursor.setBlockFormat(format);
        const QPair<int, int> key(listNumber, s.level);
        const auto known = m_lists.constFind(key);
        // The list is fetched by object index each time, since the document may have deleted it; a
        // deleted one yields null and a new list is made.
        QTextList *list = known == m_lists.cend()
                              ? nullptr
                              : qobject_cast<QTextList *>(m_document->object(*known));
        // A paragraph joins the stored list for its key only when the style matches; otherwise a
        // new list takes the key, and numbering starts again.
        if (list && list->format().style() == style) {
            list->add(m_cursor.block());
        } else {
            QTextListFormat lf;
            lf.setStyle(style);
            // The nesting indent is the level plus one, so \ilvl0 gives indent 1.
            lf.setIndent(s.level + 1);
            m_lists.insert(key, m_cursor.createList(lf)->objectIndex());
        }
    }
}

void RtfReader::endParagraph()
{
    // The order matters: table membership is settled, pending text is written, and then the block
    // format and list are applied to the block being ended.
    prepareTextPosition();
    flush();
    applyParagraph();
    if (!m_bookmarks.isEmpty()) { // a bookmark on an empty paragraph
        QTextCharFormat named = state().charFormat;
        named.setAnchor(true);
        named.setAnchorNames(std::exchange(m_bookmarks, {}));
        // A zero-width space gives the bookmark a character to sit on.
        m_cursor.insertText(QString(QChar(0x200B)), named);
    }
    // The new block takes a plain block format and the group's character format; its own paragraph
    // format is applied when it ends.
    m_cursor.insertBlock(QTextBlockFormat(), state().charFormat);
    m_paragraphHasContent = false;
}

void RtfReader::insertPicture()
{
    // Pictures that are not PNG or JPEG are dropped without notice.
    if (!m_picture.readable)
        return;
    QByteArray hex;
    hex.reserve(m_picture.hex.size());
    // Spaces and line breaks inside the hex are removed before decoding.
    for (char c : std::as_const(m_picture.hex))
        if (std::isxdigit(static_cast<unsigned char>(c)))
            hex.append(c);
    QImage image;
    // Data that doesn't decode as an image is dropped.
    if (!image.loadFromData(QByteArray::fromHex(hex)))
        return;
    // Each picture gets a new resource name, rtfpict1, rtfpict2 and so on, so within one read no
    // image replaces another.
    const QString name = QStringLiteral("rtfpict%1").arg(++m_pictureCount);
    m_document->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat f;
    f.setName(name);
    // A goal size in twips wins over the pixel size, and then the scale applies:
    // \picwgoal1440\picscalex50 gives half the width of 1440 twips.
    const double w = m_picture.goalWidth > 0 ? unitsFromTwips(m_picture.goalWidth) : image.width();
    const double h =
        m_picture.goalHeight > 0 ? unitsFromTwips(m_picture.goalHeight) : image.height();
    f.setWidth(w * m_picture.scaleX / 100.0);
    f.setHeight(h * m_picture.scaleY / 100.0);
    // The picture is placed like text, so it may open a cell or close a table, and any pending
    // text goes in before it.
    prepareTextPosition();
    flush();
    m_cursor.insertImage(f);
    m_paragraphHasContent = true;
}

} // namespace

bool isRtf(const QByteArray &data)
{
    // Whitespace is allowed before the "{\rtf" header.
    return data.trimmed().startsWith("{\\rtf");
}

bool readRtf(const QByteArray &rtf, QTextDocument *document)
{
    // Input that isn't RTF still leaves the document empty, and false is returned.
    if (!isRtf(rtf)) {
        document->clear();
        return false;
    }
    RtfReader(rtf, document).read();
    return true;
}
