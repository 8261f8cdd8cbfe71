/*
 * Copies each row of a query slot's open dataset into a field-name-to-value map, moving the
 * dataset from its first row to past its last. decimaal turns float values into the double that
 * their shortest decimal text reads as.
 */
#include "trade/slotrijen.h"

#include "core/zelkdatabase.h"
#include "platform/db/zelkdataset.h"

#include <charconv>

namespace {

QVariant decimaal(const QVariant &waarde)
{
    if (waarde.typeId() != QMetaType::Float)
        return waarde;
    // The shortest text that reads back as the same float is the value that was written.
    char tekst[32];
    const auto [einde, fout] = std::to_chars(tekst, tekst + sizeof tekst, waarde.toFloat());
    if (fout != std::errc())
        return waarde.toDouble();
    return QByteArray(tekst, int(einde - tekst)).toDouble();
}

} // namespace

QList<QVariantMap> LeesSlotRijen(int slot)
{
    QList<QVariantMap> rijen;
    // No database module, a slot of 0 or below, or a closed dataset gives an empty list.
    ZelkDataset *ds = dmZelkDatabase && slot > 0 ? dmZelkDatabase->Dataset(slot) : nullptr;
    if (!ds || !ds->isOpen())
        return rijen;
    for (ds->first(); !ds->eof(); ds->next()) {
        QVariantMap rij;
        for (int i = 0; i < ds->fieldCount(); ++i)
            rij.insert(ds->field(i)->name(), decimaal(ds->value(i)));
        rijen.append(rij);
    }
    return rijen;
}
