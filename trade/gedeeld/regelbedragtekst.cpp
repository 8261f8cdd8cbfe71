/*
 * Gives the dataset field a display text that rounds a numeric value to cents with roundToCents
 * before the money mask formats it.
 */
#include "trade/gedeeld/regelbedragtekst.h"

#include "platform/db/zelkdataset.h"
#include "platform/text/rounding.h"

void ToonRegelBedragInCenten(ZelkDataset &ds, const QString &veld)
{
    ds.setDisplayText(veld, [](const QVariant &waarde) {
        bool ok = false;
        const double bedrag = waarde.toDouble(&ok);
        // A null value or one that does not read as a number is formatted unchanged.
        return ZelkField::displayTextOf(waarde.isNull() || !ok ? waarde
                                                               : QVariant(roundToCents(bedrag)),
                                        QStringLiteral("#,##0.00"));
    });
}
