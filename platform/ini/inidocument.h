#pragma once

// An INI file or INI text read and rewritten the way the Windows profile functions treat it:
// section and key names match without regard to case, the first of equal sections or keys
// wins, values are trimmed, and a rewrite keeps the order, the comments and every section
// and key that was not touched. Texts are produced with CR LF line ends.

#include <QFileDevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class IniDocument
{
public:
    IniDocument() = default;
    // Parses an INI text; CR LF, LF and lone CR all end a line.
    static IniDocument fromText(const QString &text);
    // Parses the bytes of an INI file: UTF-8 (a byte-order mark skipped), or Windows-1252 when
    // they are no valid UTF-8.
    static IniDocument fromBytes(const QByteArray &bytes);

    // Loads a file as fromBytes reads it. A missing file gives an empty document and true;
    // false only when the file exists but cannot be read, so that a caller does not overwrite
    // what it could not load.
    bool loadFile(const QString &path);
    // Writes the whole document atomically (temporary file, then rename). permissions, when
    // given, are set on the new file before it replaces the old one.
    bool saveFile(const QString &path,
                  std::optional<QFileDevice::Permissions> permissions = std::nullopt) const;
    // The error text of the last failed loadFile or saveFile.
    QString errorString() const { return m_error; }

    QString toText() const;
    void clear();

    bool hasSection(const QString &section) const;
    bool hasKey(const QString &section, const QString &key) const;
    QStringList sectionNames() const;
    QStringList keyNames(const QString &section) const;

    // A key that is present with an empty value reads as empty, not as the default.
    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue = {}) const;
    // Decimal, "$" or "0x" hexadecimal (32 bits, read as signed); anything else: the default.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // "0" is false, any other number true; no number gives the default.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    // A decimal comma or point (parseNumber); no number gives the default.
    double readFloat(const QString &section, const QString &key, double defaultValue) const;

    // Line breaks in a value become spaces: a value can never add lines to the document.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);
    // Fifteen significant digits with a decimal comma, as the workstations store them.
    void writeFloat(const QString &section, const QString &key, double value);

    void deleteKey(const QString &section, const QString &key);
    void eraseSection(const QString &section);

    // The integer rules of readInteger on a bare text.
    static std::optional<int> parseInteger(const QString &text);

private:
    struct Line
    {
        QString raw;      // the line as it is written out
        QString key;      // empty for comments, blank lines and lines without "="
        QString value;
    };
    struct Section
    {
        QString name;
        bool hasHeader = false; // false only for the lines before the first header
        QList<Line> lines;
    };

    const Section *findSection(const QString &name) const;
    Section *findSection(const QString &name);
    static const Line *findLine(const Section &section, const QString &key);
    Section &sectionForWriting(const QString &name);

    QList<Section> m_sections;
    mutable QString m_error;
};
