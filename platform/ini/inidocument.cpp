/*
 * Holds an INI text as sections of lines, where each line keeps its raw text next to its parsed
 * key and value, so that a save reproduces every untouched line exactly. fromText builds the list
 * with a headerless section first for the lines before any header. The find helpers scan sections
 * and lines in order and return the first case-insensitive match. Reads convert the found value
 * with parseInteger or parseNumber. Writes go through sectionForWriting, which appends a missing
 * section, and then rewrite or insert a line's raw text. toText joins the raw lines with CR LF,
 * and saveFile stores them as UTF-8.
 */
#include "platform/ini/inidocument.h"

#include "platform/text/dutchnumbers.h"
#include "platform/text/windows1252.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The stateless decoder converts in one call. If any sequence is not valid UTF-8, the whole file
// is re-decoded as Windows-1252 rather than mixed.
QString decodeFileBytes(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? fromWindows1252(bytes) : text;
}

QString singleLine(QString value)
{
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

} // namespace

IniDocument IniDocument::fromText(const QString &text)
{
    IniDocument doc;
    // This headerless section always exists, so m_sections.last() below is valid even before the
    // first header.
    doc.m_sections.append(Section{});
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList rawLines = normalised.split(QLatin1Char('\n'));
    // "a=1\n" splits into "a=1" and "". Dropping the empty tail keeps toText from adding a blank
    // line on every load and save.
    if (!rawLines.isEmpty() && rawLines.last().isEmpty())
        rawLines.removeLast(); // the line end of the last line opens no further line

    for (const QString &raw : std::as_const(rawLines)) {
        const QString trimmed = raw.trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
            Section section;
            // The name lies between '[' and the first ']', trimmed, so "[ Main ] ;x" gives "Main".
            // With no ']', mid(1, -1) takes the rest, so "[Main" also gives "Main". The header
            // stays the section's first raw line.
            section.name = trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
            section.hasHeader = true;
            section.lines.append(Line{raw, {}, {}});
            doc.m_sections.append(section);
            continue;
        }
        Line line{raw, {}, {}};
        const qsizetype eq = raw.indexOf(QLatin1Char('='));
        // A line starting with '=' or ';' gets no key, even when it contains '='.
        if (eq > 0 && !trimmed.startsWith(QLatin1Char(';'))) {
            line.key = raw.left(eq).trimmed();
            line.value = raw.mid(eq + 1).trimmed();
        }
        doc.m_sections.last().lines.append(line);
    }
    return doc;
}

IniDocument IniDocument::fromBytes(const QByteArray &bytes)
{
    return fromText(decodeFileBytes(bytes));
}

// Assigning a fresh document also clears m_error and any sections loaded before.
bool IniDocument::loadFile(const QString &path)
{
    QFile file(path);
    if (!file.exists()) {
        *this = IniDocument();
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return false;
    }
    *this = fromBytes(file.readAll());
    return true;
}

// QSaveFile writes to a temporary file and renames it on commit. cancelWriting discards that file
// when the permissions cannot be set. m_error is mutable so that this const method can record the
// failure. The text is always written as UTF-8, so a Windows-1252 file comes back as UTF-8.
bool IniDocument::saveFile(const QString &path,
                           std::optional<QFileDevice::Permissions> permissions) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = file.errorString();
        return false;
    }
    if (permissions && !file.setPermissions(*permissions)) {
        m_error = file.errorString();
        file.cancelWriting();
        return false;
    }
    const QByteArray bytes = toText().toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        m_error = file.errorString();
        return false;
    }
    return true;
}

QString IniDocument::toText() const
{
    QString text;
    for (const Section &section : m_sections) {
        for (const Line &line : section.lines) {
            text += line.raw;
            text += QStringLiteral("\r\n");
        }
    }
    return text;
}

void IniDocument::clear() { m_sections.clear(); }

const IniDocument::Section *IniDocument::findSection(const QString &name) const
{
    // Only sections with a header match, so keys before the first header can never be read or
    // written by name.
    for (const Section &section : m_sections) {
        if (section.hasHeader && sameName(section.name, name))
            return &section;
    }
    return nullptr;
}

IniDocument::Section *IniDocument::findSection(const QString &name)
{
    // Reuses the const lookup. The cast is sound because this overload runs on a non-const object.
    return const_cast<Section *>(std::as_const(*this).findSection(name));
}

const IniDocument::Line *IniDocument::findLine(const Section &section, const QString &key)
{
    for (const Line &line : section.lines) {
        if (!line.key.isEmpty() && sameName(line.key, key))
            return &line;
    }
    return nullptr;
}

bool IniDocument::hasSection(const QString &section) const { return findSection(section); }

bool IniDocument::hasKey(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    return s && findLine(*s, key);
}

QStringList IniDocument::sectionNames() const
{
    QStringList names;
    for (const Section &section : m_sections) {
        // Repeated section names are listed once, in the spelling of their first occurrence.
        if (section.hasHeader && !names.contains(section.name, Qt::CaseInsensitive))
            names << section.name;
    }
    return names;
}

QStringList IniDocument::keyNames(const QString &section) const
{
    QStringList names;
    if (const Section *s = findSection(section)) {
        for (const Line &line : s->lines) {
            if (!line.key.isEmpty() && !names.contains(line.key, Qt::CaseInsensitive))
                names << line.key;
        }
    }
    return names;
}

QString IniDocument::readString(const QString &section, const QString &key,
                                const QString &defaultValue) const
{
    const Section *s = findSection(section);
    const Line *line = s ? findLine(*s, key) : nullptr;
    return line ? line->value : defaultValue;
}

std::optional<int> IniDocument::parseInteger(const QString &text)
{
    QString t = text.trimmed();
    bool negative = false;
    // The sign is taken before the prefix, so "-$10" gives -16. A second sign after that, as in
    // "--5" or "$-5", is rejected.
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    int base = 10;
    if (t.startsWith(QLatin1Char('$'))) {
        base = 16;
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t.remove(0, 2);
    }
    if (t.isEmpty() || t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')))
        return std::nullopt;
    bool ok = false;
    const qulonglong magnitude = t.toULongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    if (base == 16) {
        // Hexadecimal is a 32-bit pattern: $FFFFFFFF is -1, as colours are stored.
        if (magnitude > 0xFFFFFFFFull)
            return std::nullopt;
        const auto value = static_cast<qint32>(static_cast<quint32>(magnitude));
        return negative ? -value : value;
    }
    // The limit is asymmetric so that "-2147483648" still fits and "2147483648" does not.
    const qint64 limit = negative ? 2147483648LL : 2147483647LL;
    if (magnitude > qulonglong(limit))
        return std::nullopt;
    return static_cast<int>(negative ? -qint64(magnitude) : qint64(magnitude));
}

int IniDocument::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    return parseInteger(readString(section, key)).value_or(defaultValue);
}

bool IniDocument::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    const std::optional<int> value = parseInteger(readString(section, key));
    return value ? *value != 0 : defaultValue;
}

double IniDocument::readFloat(const QString &section, const QString &key,
                              double defaultValue) const
{
    return parseNumber(readString(section, key)).value_or(defaultValue);
}

IniDocument::Section &IniDocument::sectionForWriting(const QString &name)
{
    if (Section *existing = findSection(name))
        return *existing;
    // The list is empty only after clear(). A headerless section is added so that last() is valid.
    if (m_sections.isEmpty())
        m_sections.append(Section{});
    // A blank line between the last section and the new one, as the files are usually laid out.
    QList<Line> &lastLines = m_sections.last().lines;
    // Line{} has an empty raw text and so writes a blank line. With "[A]" and "x=1" present,
    // writing to B gives "[A]", "x=1", "", "[B]".
    if (!lastLines.isEmpty() && !lastLines.last().raw.trimmed().isEmpty())
        lastLines.append(Line{});
    Section section;
    section.name = name;
    section.hasHeader = true;
    section.lines.append(Line{QLatin1Char('[') + name + QLatin1Char(']'), {}, {}});
    m_sections.append(section);
    return m_sections.last();
}

void IniDocument::writeString(const QString &section, const QString &key, const QString &value)
{
    Section &s = sectionForWriting(section);
    const QString clean = singleLine(value);
    for (Line &line : s.lines) {
        // Only the first matching key is changed. Its raw line is rebuilt from the stored key
        // spelling, so the original spacing around '=' is lost.
        if (!line.key.isEmpty() && sameName(line.key, key)) {
            line.value = clean.trimmed();
            line.raw = line.key + QLatin1Char('=') + clean;
            return;
        }
    }
    // New keys go after the section's last non-blank line, ahead of the blank line that
    // separates it from the next section.
    qsizetype at = s.lines.size();
    // Stopping at 1 keeps a new key after the header line. For the lines "[B]", "a=1", "", "", at
    // moves from 4 to 2 and the key goes before the blank lines.
    while (at > 1 && s.lines.at(at - 1).raw.trimmed().isEmpty())
        --at;
    s.lines.insert(at, Line{key + QLatin1Char('=') + clean, key, clean.trimmed()});
}

void IniDocument::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniDocument::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniDocument::writeFloat(const QString &section, const QString &key, double value)
{
    // 'g' with 15 digits, then point to comma: 0.1 gives "0,1", 1/3 gives "0,333333333333333", and
    // 1e20 keeps the exponent form "1e+20".
    writeString(section, key,
                QString::number(value, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')));
}

void IniDocument::deleteKey(const QString &section, const QString &key)
{
    if (Section *s = findSection(section)) {
        // Unlike writeString, this removes every line with the key, not just the first.
        s->lines.removeIf([&key](const Line &line) {
            return !line.key.isEmpty() && sameName(line.key, key);
        });
    }
}

void IniDocument::eraseSection(const QString &section)
{
    // Every section with this name is removed, along with all of its lines and comments.
    m_sections.removeIf([&section](const Section &s) {
        return s.hasHeader && sameName(s.name, section);
    });
}
