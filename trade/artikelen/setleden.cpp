#include "trade/artikelen/setleden.h"

#include "core/database/zelkdatabase.h"
#include "platform/db/zelkdataset.h"

namespace {

// Gives a slot back however the lookup ends.
struct Slot
{
    int nr = 0;
    ~Slot()
    {
        if (nr > 0)
            dmZelkDatabase->Sluitquery(nr);
    }
};

bool isSetArtikel(int artnr)
{
    Slot s{dmZelkDatabase->DoeDbQuery(218, {QString::number(artnr)})};
    if (s.nr <= 0)
        return false;
    ZelkDataset *ds = dmZelkDatabase->Dataset(s.nr);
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
    Slot s{dmZelkDatabase->DoeDbQuery(215, {QString::number(artnr)})};
    if (s.nr <= 0)
        return leden;
    ZelkDataset *ds = dmZelkDatabase->Dataset(s.nr);
    for (ds->first(); !ds->eof(); ds->next())
        leden.append(ds->fieldByName(QStringLiteral("omschr")).asString().trimmed());
    return leden;
}
