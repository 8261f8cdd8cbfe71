#include "platform/report/displaymask.h"

#include <QDateTime>
#include <QLocale>

namespace {

bool isDateMask(const QString &mask)
{
    for (const QChar c : mask)
        if (QStringLiteral("dmyhnsDMYHNS").contains(c))
            return true;
    return false;
}

QString qtDatePattern(const QString &mask)
{
    QString out;
    for (const QChar c : mask) {
        switch (c.toLower().unicode()) {
        case 'm': out += u'M'; break;
        case 'n': out += u'm'; break;
        case 'h': out += u'h'; break;
        default: out += c;
        }
    }
    return out;
}

QString formatNumber(double v, const QString &mask)
{
    const qsizetype point = mask.indexOf(u'.');
    int decimals = 0;
    if (point >= 0)
        for (qsizetype i = point + 1; i < mask.size() && (mask[i] == u'0' || mask[i] == u'#'); ++i)
            ++decimals;
    const bool grouped = mask.left(point < 0 ? mask.size() : point).contains(u',');
    QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
    if (!grouped)
        dutch.setNumberOptions(QLocale::OmitGroupSeparator);
    QString s = dutch.toString(v, 'f', decimals);
    if (s.startsWith(u'-') && s.mid(1).remove(u'0').remove(u',').remove(u'.').isEmpty())
        s.remove(0, 1); // no "-0,00"
    return s;
}

} // namespace

QString formatWithMask(const QVariant &value, const QString &mask)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (mask.isEmpty()) {
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return QLocale(QLocale::Dutch, QLocale::Netherlands).toString(value.toDouble(), 'g', 15);
        return value.toString();
    }
    if (isDateMask(mask)) {
        QDateTime dt = value.toDateTime();
        if (!dt.isValid() && value.canConvert<QDate>())
            dt = QDateTime(value.toDate(), QTime(0, 0));
        return dt.isValid() ? dt.toString(qtDatePattern(mask)) : value.toString();
    }
    const std::optional<double> v = numberOf(value);
    return v ? formatNumber(*v, mask) : value.toString();
}

std::optional<double> numberOf(const QVariant &value)
{
    bool ok = false;
    double v = value.toDouble(&ok);
    if (!ok && value.typeId() == QMetaType::QString)
        v = value.toString().trimmed().replace(u',', u'.').toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}
