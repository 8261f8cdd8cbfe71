/*
 * Stores each row of a dataset either as one compact block of bytes or as a shared row object, and
 * converts between the two forms. Writer appends a row to a byte vector: a count, then for each
 * value a tag byte and the value's bytes, using variable-length whole numbers. Reader walks a
 * pointer over the same layout: value() decodes one value and skip() steps over one. packed()
 * builds a block from a whole row, and unpacked() and unpackedValue() read back all of it or one
 * column. RowStore packs a row only while its values are still its original, and operator[] turns
 * a packed entry into a shared row for good, while the other accessors read without converting.
 */
#include "platform/db/rowstore.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// A packed row: the number of values, then per value a tag byte (its kind, and whether it is
// null) and what it holds. Whole numbers take as many bytes as they need, a double that holds a
// whole number too; a text whose characters all fit in a byte takes a byte per character.
enum Kind : unsigned char {
    Invalid, // QVariant()
    BoolFalse,
    BoolTrue,
    Int,
    UInt,
    LongLong,
    ULongLong,
    Short,
    UShort,
    Char,
    SChar,
    UChar,
    Double,
    WholeDouble,
    Float,
    Latin1Text,
    Utf16Text,
    Bytes,
    Day,
    TimeOfDay,
    LocalMoment,
    UtcMoment,
};
// A variant without a value (as the drivers read NULL), of the kind's type.
constexpr unsigned char NullVariant = 0x80;
// A value of the kind that is null itself: QString(), QByteArray(), an invalid date or time.
constexpr unsigned char NullContent = 0x40;
// Kinds run from 0 to 21, so six bits hold them and the two flag bits above stay free.
constexpr unsigned char KindBits = 0x3f;

// The writer uses this to find the kind for a null variant of a type, taking the first match in
// enum order: BoolFalse for Bool, Double for double, Latin1Text for QString, LocalMoment for
// QDateTime. The reader uses it to rebuild that null variant. Invalid and unlisted kinds give
// UnknownType.
QMetaType::Type typeOf(unsigned char kind)
{
    switch (kind) {
    case BoolFalse:
    case BoolTrue:
        return QMetaType::Bool;
    case Int:
        return QMetaType::Int;
    case UInt:
        return QMetaType::UInt;
    case LongLong:
        return QMetaType::LongLong;
    case ULongLong:
        return QMetaType::ULongLong;
    case Short:
        return QMetaType::Short;
    case UShort:
        return QMetaType::UShort;
    case Char:
        return QMetaType::Char;
    case SChar:
        return QMetaType::SChar;
    case UChar:
        return QMetaType::UChar;
    case Double:
    case WholeDouble:
        return QMetaType::Double;
    case Float:
        return QMetaType::Float;
    case Latin1Text:
    case Utf16Text:
        return QMetaType::QString;
    case Bytes:
        return QMetaType::QByteArray;
    case Day:
        return QMetaType::QDate;
    case TimeOfDay:
        return QMetaType::QTime;
    case LocalMoment:
    case UtcMoment:
        return QMetaType::QDateTime;
    default:
        return QMetaType::UnknownType;
    }
}

class Writer
{
public:
    explicit Writer(std::vector<unsigned char> &out)
        : m_out(out)
    {}
    void byte(unsigned char b) { m_out.push_back(b); }
    // Writes seven bits per byte, lowest first, with the high bit set on every byte but the last.
    // For example, 300 becomes 0xAC 0x02, and a quint64 takes at most ten bytes.
    void whole(quint64 v)
    {
        while (v >= 0x80) {
            m_out.push_back((unsigned char)(v | 0x80));
            v >>= 7;
        }
        m_out.push_back((unsigned char)v);
    }
    // Zigzag mapping keeps small negatives short: 0→0, -1→1, 1→2, -2→3. For -3 the shifted value
    // XOR all ones gives 5, which is one byte.
    void signedWhole(qint64 v) { whole((quint64(v) << 1) ^ quint64(v >> 63)); }
    // Copies the bytes in the host's own byte order; Reader::raw copies them back the same way.
    void raw(const void *data, size_t n)
    {
        const auto *p = static_cast<const unsigned char *>(data);
        m_out.insert(m_out.end(), p, p + n);
    }

    // False for a value of a kind not packed.
    bool value(const QVariant &v);

private:
    bool text(const QString &s);
    bool moment(const QDateTime &m);
    std::vector<unsigned char> &m_out;
};

// A null QString is only a tag, with no length. Otherwise the scan stops at the first UTF-16 unit
// of 0x100 or above. "é" (0xE9) stays one byte per character, but a single "€" (0x20AC) stores the
// whole text as two-byte units. The length is counted in QChars either way.
bool Writer::text(const QString &s)
{
    if (s.isNull()) {
        byte(Latin1Text | NullContent);
        return true;
    }
    const qsizetype n = s.size();
    const QChar *c = s.constData();
    bool latin1 = true;
    for (qsizetype i = 0; i < n && latin1; ++i)
        latin1 = c[i].unicode() < 0x100;
    byte(latin1 ? Latin1Text : Utf16Text);
    whole(quint64(n));
    if (!latin1) {
        raw(c, size_t(n) * sizeof(QChar));
        return true;
    }
    for (qsizetype i = 0; i < n; ++i)
        byte((unsigned char)c[i].unicode());
    return true;
}

// A default QDateTime has an invalid date and time and LocalTime spec, and is packed as a null
// moment with no payload. Other specs return false, so the row stays unpacked. The rebuild check
// keeps out any local moment that the date, time and spec would not reproduce. The date is stored
// as a zigzag Julian day and the time as milliseconds since midnight.
bool Writer::moment(const QDateTime &m)
{
    if (!m.isValid()) {
        // Only the moment without a value is packed; any other invalid one keeps its parts.
        if (m.date().isValid() || m.time().isValid() || m.timeSpec() != Qt::LocalTime)
            return false;
        byte(LocalMoment | NullContent);
        return true;
    }
    const Qt::TimeSpec spec = m.timeSpec();
    if (spec != Qt::LocalTime && spec != Qt::UTC)
        return false;
    // A local moment is its date and time of day, as it was made; one that would not come back
    // the same is not packed.
    const QDateTime again(m.date(), m.time(), spec);
    if (again != m || again.timeSpec() != spec)
        return false;
    byte(spec == Qt::UTC ? UtcMoment : LocalMoment);
    signedWhole(m.date().toJulianDay());
    whole(quint64(m.time().msecsSinceStartOfDay()));
    return true;
}

// Order matters. A QVariant() has no type and must be caught first. A variant with a type but no
// value is tagged NullVariant with no payload. A value that is itself null reaches the cases below
// and gets NullContent. A type with no kind returns false.
bool Writer::value(const QVariant &v)
{
    const int type = v.typeId();
    if (!v.isValid()) {
        byte(Invalid);
        return true;
    }
    if (v.isNull()) {
        // The kind that stands for the type.
        for (unsigned char kind = BoolFalse; kind <= UtcMoment; ++kind) {
            if (typeOf(kind) == type) {
                byte(kind | NullVariant);
                return true;
            }
        }
        return false;
    }
    switch (type) {
    case QMetaType::Bool:
        byte(v.toBool() ? BoolTrue : BoolFalse);
        return true;
    case QMetaType::Int:
        byte(Int);
        signedWhole(v.toInt());
        return true;
    case QMetaType::UInt:
        byte(UInt);
        whole(v.toUInt());
        return true;
    case QMetaType::LongLong:
        byte(LongLong);
        signedWhole(v.toLongLong());
        return true;
    case QMetaType::ULongLong:
        byte(ULongLong);
        whole(v.toULongLong());
        return true;
    case QMetaType::Short:
        byte(Short);
        signedWhole(v.value<short>());
        return true;
    case QMetaType::UShort:
        byte(UShort);
        whole(v.value<ushort>());
        return true;
    case QMetaType::Char:
        byte(Char);
        byte((unsigned char)v.value<char>());
        return true;
    case QMetaType::SChar:
        byte(SChar);
        byte((unsigned char)v.value<signed char>());
        return true;
    case QMetaType::UChar:
        byte(UChar);
        byte(v.value<unsigned char>());
        return true;
    case QMetaType::Double: {
        const double d = v.toDouble();
        // Whole numbers well inside a double's exact range, not minus zero: as a whole number.
        if (std::abs(d) < 9.0e15 && d == std::trunc(d) && !(d == 0 && std::signbit(d))) {
            byte(WholeDouble);
            signedWhole(qint64(d));
        } else {
            byte(Double);
            raw(&d, sizeof d);
        }
        return true;
    }
    case QMetaType::Float: {
        const float f = v.value<float>();
        byte(Float);
        raw(&f, sizeof f);
        return true;
    }
    case QMetaType::QString:
        // The QString is read where the variant holds it, and is passed on as is.
        return text(*static_cast<const QString *>(v.constData()));
    case QMetaType::QByteArray: {
        const auto &bytes = *static_cast<const QByteArray *>(v.constData());
        if (bytes.isNull()) {
            byte(Bytes | NullContent);
            return true;
        }
        byte(Bytes);
        whole(quint64(bytes.size()));
        raw(bytes.constData(), size_t(bytes.size()));
        return true;
    }
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        if (!d.isValid()) {
            byte(Day | NullContent);
            return true;
        }
        byte(Day);
        signedWhole(d.toJulianDay());
        return true;
    }
    case QMetaType::QTime: {
        const QTime t = v.toTime();
        if (!t.isValid()) {
            byte(TimeOfDay | NullContent);
            return true;
        }
        byte(TimeOfDay);
        whole(quint64(t.msecsSinceStartOfDay()));
        return true;
    }
    case QMetaType::QDateTime:
        return moment(v.toDateTime());
    default:
        return false;
    }
}

class Reader
{
public:
    explicit Reader(const unsigned char *p)
        : m_p(p)
    {}
    // Has no bounds: the bytes must be a block written by packed(). It stops at the first byte
    // whose high bit is clear.
    quint64 whole()
    {
        quint64 v = 0;
        for (int shift = 0;; shift += 7) {
            const unsigned char b = *m_p++;
            v |= quint64(b & 0x7f) << shift;
            if (!(b & 0x80))
                return v;
        }
    }
    qint64 signedWhole()
    {
        const quint64 v = whole();
        // Reverses the zigzag: 5 gives 2 XOR -1, which is -3.
        return qint64(v >> 1) ^ -qint64(v & 1);
    }
    template <typename T> T raw()
    {
        T v;
        std::memcpy(&v, m_p, sizeof v);
        m_p += sizeof v;
        return v;
    }
    QVariant value();
    void skip();

private:
    const unsigned char *m_p;
};

// An Invalid tag returns QVariant() whatever its flags. NullVariant rebuilds a typed variant
// without a value. NullContent matters only for the kinds that read it below. The writer never
// tags Utf16Text with it, because null texts always take Latin1Text.
QVariant Reader::value()
{
    const unsigned char tag = *m_p++;
    const unsigned char kind = tag & KindBits;
    if (kind == Invalid)
        return {};
    if (tag & NullVariant)
        return QVariant(QMetaType(typeOf(kind)));
    const bool nullContent = tag & NullContent;
    switch (kind) {
    case BoolFalse:
        return QVariant(false);
    case BoolTrue:
        return QVariant(true);
    case Int:
        return QVariant(int(signedWhole()));
    case UInt:
        return QVariant(uint(whole()));
    case LongLong:
        return QVariant(qlonglong(signedWhole()));
    case ULongLong:
        return QVariant(qulonglong(whole()));
    case Short:
        return QVariant::fromValue(short(signedWhole()));
    case UShort:
        return QVariant::fromValue(ushort(whole()));
    case Char:
        return QVariant::fromValue(char(*m_p++));
    case SChar:
        return QVariant::fromValue((signed char)(*m_p++));
    case UChar:
        return QVariant::fromValue((unsigned char)(*m_p++));
    case Double:
        return QVariant(raw<double>());
    case WholeDouble:
        return QVariant(double(signedWhole()));
    case Float:
        return QVariant(raw<float>());
    case Latin1Text: {
        if (nullContent)
            return QVariant(QString());
        const qsizetype n = qsizetype(whole());
        const auto *p = reinterpret_cast<const char *>(m_p);
        m_p += n;
        return QVariant(QString::fromLatin1(p, n));
    }
    case Utf16Text: {
        const qsizetype n = qsizetype(whole());
        // The string is sized without filling it, then the stored UTF-16 units are copied straight
        // in.
        QString s(n, Qt::Uninitialized);
        std::memcpy(s.data(), m_p, size_t(n) * sizeof(QChar));
        m_p += n * qsizetype(sizeof(QChar));
        return QVariant(s);
    }
    case Bytes: {
        if (nullContent)
            return QVariant(QByteArray());
        const qsizetype n = qsizetype(whole());
        const auto *p = reinterpret_cast<const char *>(m_p);
        m_p += n;
        return QVariant(QByteArray(p, n));
    }
    case Day:
        return QVariant(nullContent ? QDate() : QDate::fromJulianDay(signedWhole()));
    case TimeOfDay:
        return QVariant(nullContent ? QTime() : QTime::fromMSecsSinceStartOfDay(int(whole())));
    case LocalMoment:
    case UtcMoment: {
        if (nullContent)
            return QVariant(QDateTime());
        const QDate day = QDate::fromJulianDay(signedWhole());
        const QTime time = QTime::fromMSecsSinceStartOfDay(int(whole()));
        // Only specs that moment() accepted are rebuilt here, so the QDateTime compares equal to
        // the one packed.
        return QVariant(QDateTime(day, time, kind == UtcMoment ? Qt::UTC : Qt::LocalTime));
    }
    default:
        Q_UNREACHABLE();
        return {};
    }
}

// Must advance by exactly the bytes value() would read, or every later column is misread. Flagged
// tags carry no payload, and the Bool kinds have none either, falling to default. Integer-like
// kinds, Day and TimeOfDay have one varint, moments have two.
void Reader::skip()
{
    const unsigned char tag = *m_p++;
    const unsigned char kind = tag & KindBits;
    if (kind == Invalid || (tag & (NullVariant | NullContent)))
        return;
    switch (kind) {
    case Char:
    case SChar:
    case UChar:
        ++m_p;
        break;
    case Double:
        m_p += sizeof(double);
        break;
    case Float:
        m_p += sizeof(float);
        break;
    case Latin1Text:
    case Bytes:
        m_p += whole();
        break;
    case Utf16Text:
        m_p += whole() * sizeof(QChar);
        break;
    case Int:
    case UInt:
    case LongLong:
    case ULongLong:
    case Short:
    case UShort:
    case WholeDouble:
    case Day:
    case TimeOfDay:
        whole();
        break;
    case LocalMoment:
    case UtcMoment:
        whole();
        whole();
        break;
    default:
        break;
    }
}

// The thread-local buffer is reused across rows to avoid a new allocation each time, and is
// cleared at the start so a half-written failed row leaves nothing behind. An unpackable value
// gives nullptr. The result is an exact-size copy: {Int 5, "ab"} takes 7 bytes: count 2, tag,
// 0x0A, tag, length 2, 'a', 'b'.
std::unique_ptr<const unsigned char[]> packed(const QList<QVariant> &values)
{
    thread_local std::vector<unsigned char> bytes;
    bytes.clear();
    Writer out(bytes);
    out.whole(quint64(values.size()));
    for (const QVariant &v : values)
        if (!out.value(v))
            return nullptr;
    auto block = std::make_unique_for_overwrite<unsigned char[]>(bytes.size());
    std::memcpy(block.get(), bytes.data(), bytes.size());
    return block;
}

QList<QVariant> unpacked(const unsigned char *bytes)
{
    Reader in(bytes);
    const qsizetype n = qsizetype(in.whole());
    QList<QVariant> values;
    values.reserve(n);
    for (qsizetype c = 0; c < n; ++c)
        values << in.value();
    return values;
}

// A column out of range gives QVariant(), as QList::value does for an unpacked row. Reaching
// column k skips the k values before it, so the cost grows with the column index.
QVariant unpackedValue(const unsigned char *bytes, int column)
{
    Reader in(bytes);
    const qsizetype n = qsizetype(in.whole());
    if (column < 0 || column >= n)
        return {};
    for (int c = 0; c < column; ++c)
        in.skip();
    return in.value();
}

} // namespace

// A row counts as stored only if it has an original and its values still share that original's
// data. An edit would have detached the list, and an empty original means the row was never
// written. If packing fails, the RowPtr itself is kept.
RowStore::Entry RowStore::entryOf(RowPtr row)
{
    // Only a row held as the server holds it is packed, and only one holding packable values.
    const bool asStored = !row->original.isEmpty() &&
                          row->values.constData() == row->original.constData() &&
                          row->values.size() == row->original.size();
    if (asStored) {
        if (auto bytes = packed(row->values))
            return {std::move(bytes), nullptr};
    }
    return {nullptr, std::move(row)};
}

RowStore::Entry RowStore::entryOf(const QList<QVariant> &values)
{
    if (auto bytes = packed(values))
        return {std::move(bytes), nullptr};
    // The original shares data with the values, so the row reads as unedited and written.
    auto row = std::make_shared<Row>();
    row->values = values;
    row->original = row->values;
    return {nullptr, std::move(row)};
}

// The first take unpacks the block once into values, with original sharing it, then frees the
// block. The entry keeps the row from then on, so later takes hand back the same object. There is
// no bounds check.
RowStore::RowPtr RowStore::operator[](qsizetype row) const
{
    Entry &e = m_rows[size_t(row)];
    if (!e.row) {
        e.row = std::make_shared<Row>();
        e.row->values = unpacked(e.packed.get());
        e.row->original = e.row->values;
        e.packed.reset();
    }
    return e.row;
}

// QList::value gives QVariant() for a column out of range, matching unpackedValue.
QVariant RowStore::value(qsizetype row, int column) const
{
    const Entry &e = m_rows[size_t(row)];
    return e.row ? e.row->values.value(column) : unpackedValue(e.packed.get(), column);
}

QVariant RowStore::storedValue(qsizetype row, int column) const
{
    const Entry &e = m_rows[size_t(row)];
    // A packed block serves as the original too, because only rows whose values equal their
    // original are packed.
    return e.row ? e.row->original.value(column) : unpackedValue(e.packed.get(), column);
}

QList<QVariant> RowStore::values(qsizetype row) const
{
    const Entry &e = m_rows[size_t(row)];
    return e.row ? e.row->values : unpacked(e.packed.get());
}

QList<QVariant> RowStore::original(qsizetype row) const
{
    const Entry &e = m_rows[size_t(row)];
    return e.row ? e.row->original : unpacked(e.packed.get());
}

bool RowStore::written(qsizetype row) const
{
    const Entry &e = m_rows[size_t(row)];
    // A packed row came from the server and so is written; an unpacked one is written once it has
    // an original.
    return !e.row || !e.row->original.isEmpty();
}

void RowStore::append(const QList<QVariant> &values)
{
    m_rows.push_back(entryOf(values));
}

void RowStore::push_back(RowPtr row)
{
    m_rows.push_back(entryOf(std::move(row)));
}

void RowStore::insert(Position at, RowPtr row)
{
    // A row inserted is one being edited: it stays itself.
    m_rows.insert(m_rows.begin() + at.at, Entry{nullptr, std::move(row)});
}

void RowStore::erase(Position at)
{
    m_rows.erase(m_rows.begin() + at.at);
}

void RowStore::append(RowStore &&rows)
{
    // Entries are moved, so blocks and row pointers change owner without copying; clearing then
    // leaves `rows` empty rather than holding moved-from entries.
    m_rows.insert(m_rows.end(), std::make_move_iterator(rows.m_rows.begin()),
                  std::make_move_iterator(rows.m_rows.end()));
    rows.clear();
}

void RowStore::prepend(RowStore &&rows)
{
    m_rows.insert(m_rows.begin(), std::make_move_iterator(rows.m_rows.begin()),
                  std::make_move_iterator(rows.m_rows.end()));
    rows.clear();
}

void RowStore::resize(qsizetype n)
{
    // Only shrinks: an n at or above size() changes nothing.
    if (n < size())
        m_rows.erase(m_rows.begin() + n, m_rows.end());
}

void RowStore::dropFront(qsizetype n)
{
    // An n beyond size() is clamped, dropping every row.
    m_rows.erase(m_rows.begin(), m_rows.begin() + std::min(n, size()));
}

void RowStore::reverse()
{
    std::reverse(m_rows.begin(), m_rows.end());
}

// Compacts in place, keeping order. `keep` needs a flag for each row held.
void RowStore::keepOnly(const std::vector<bool> &keep)
{
    size_t to = 0;
    for (size_t from = 0; from < m_rows.size(); ++from)
        if (keep[from])
            m_rows[to++] = std::move(m_rows[from]);
    m_rows.resize(to);
}

void RowStore::moveFrontTo(RowStore &into)
{
    // Needs a row to move: the front of an empty store is not checked.
    into.m_rows.push_back(std::move(m_rows.front()));
    m_rows.pop_front();
}
