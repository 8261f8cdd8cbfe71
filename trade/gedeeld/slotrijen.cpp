#include "trade/gedeeld/slotrijen.h"

#include "core/database/zelkdatabase.h"
#include "platform/db/zelkdataset.h"

#include <charconv>

namespace {

QVariant decimaal(const QVariant &waarde)
{
    const int type = waarde.typeId();
    if (type != QMetaType::Float && type != QMetaType::Double)
        return waarde;
    // Single-precision columns (older Firebird databases, also after their columns became
    // doubles) hold 10.03 as 10.0299997. A double that is exactly a float is read as the
    // shortest text of that float, the number that was written; amounts written as doubles are
    // practically never exact floats, and when they are (0.5, 12.25) that text is the same.
    const double d = waarde.toDouble();
    const float f = float(d);
    if (double(f) != d)
        return d;
    char tekst[32];
    const auto [einde, fout] = std::to_chars(tekst, tekst + sizeof tekst, f);
    if (fout != std::errc())
        return d;
    return QByteArray(tekst, int(einde - tekst)).toDouble();
}

} // namespace

QList<QVariantMap> LeesSlotRijen(int slot)
{
    QList<QVariantMap> rijen;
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

bool SlotGeheelGelezen(int slot)
{
    const ZelkDataset *ds = dmZelkDatabase && slot > 0 ? dmZelkDatabase->Dataset(slot) : nullptr;
    return ds && ds->isOpen() && !ds->incomplete();
}
