/*
 * Turns a field value into report text by its mask. A mask holding any date or time letter goes
 * through momentOf and formatDateTime. Any other non-empty mask needs a number from numberOf and
 * goes to formatFloat. A value that can't become what the mask needs prints as QVariant's own
 * text.
 */
#include "platform/report/displaymask.h"

#include "platform/text/dutchdates.h"
#include "platform/text/dutchnumbers.h"

#include <QLocale>

namespace {

bool isDateMask(const QString &mask)
{
    // One letter from the set, in either case, is enough: "hh:nn" counts, "#,##0.00" does not.
    for (const QChar c : mask)
        if (QStringLiteral("dmyhnsDMYHNS").contains(c))
            return true;
    return false;
}

QDateTime momentOf(const QVariant &value)
{
    // A bare time gets a fixed date so it forms a valid QDateTime and time masks still format it.
    if (value.typeId() == QMetaType::QTime)
        return QDateTime(QDate(1899, 12, 30), value.toTime());
    QDateTime dt = value.toDateTime();
    // A date that toDateTime can't convert becomes midnight of that date.
    if (!dt.isValid() && value.canConvert<QDate>())
        dt = QDateTime(value.toDate(), QTime(0, 0));
    return dt;
}

} // namespace

QString formatWithMask(const QVariant &value, const QString &mask)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (mask.isEmpty()) {
        // The Dutch locale gives a decimal comma, so 2.5 prints as "2,5"; 'g' with 15 significant
        // digits avoids trailing zeros.
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return QLocale(QLocale::Dutch, QLocale::Netherlands)
                .toString(value.toDouble(), 'g', 15);
        return value.toString();
    }
    if (isDateMask(mask)) {
        const QDateTime dt = momentOf(value);
        return dt.isValid() ? formatDateTime(mask, dt) : value.toString();
    }
    const std::optional<double> v = numberOf(value);
    return v ? formatFloat(mask, *v) : value.toString();
}

std::optional<double> numberOf(const QVariant &value)
{
    // Text goes through parseNumber, which accepts a decimal comma as well as a point, instead of
    // QVariant's own conversion.
    if (value.typeId() == QMetaType::QString)
        return parseNumber(value.toString());
    bool ok = false;
    const double v = value.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}
