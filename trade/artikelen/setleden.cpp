#include "trade/artikelen/setleden.h"

#include "core/database/queryslot.h"
#include "platform/db/zelkdataset.h"

namespace {

bool isSetArtikel(int artnr)
{
    QuerySlot s(218, {QString::number(artnr)});
    if (!s.ok())
        return false;
    ZelkDataset *ds = &s.ds();
    ds->first();
    return !ds->eof() && ds->fieldByName(QStringLiteral("nr")).asInteger() == artnr &&
           ds->fieldByName(QStringLiteral("multiart")).asString().trimmed() == QLatin1String("T");
}

} // namespace

QStringList SetLedenOmschrijvingen(int artnr)
{
    QStringList leden;
    if (!dmZelkDatabase || !isSetArtikel(artnr))
        return leden;
    QuerySlot s(215, {QString::number(artnr)});
    if (!s.ok())
        return leden;
    ZelkDataset *ds = &s.ds();
    for (ds->first(); !ds->eof(); ds->next())
        leden.append(ds->fieldByName(QStringLiteral("omschr")).asString().trimmed());
    return leden;
}
