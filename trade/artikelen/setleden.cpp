/*
 * Answers set-article questions through two numbered stored queries. The first reads the article's
 * number and set flag. The second lists the member descriptions and is only run once the first has
 * confirmed a set.
 */
#include "trade/artikelen/setleden.h"

#include "core/database/queryslot.h"
#include "platform/db/zelkdataset.h"

namespace {
constexpr int QryIsSetArtikel = 218;
constexpr int QrySetLeden = 215;
} // namespace

bool IsSetArtikel(qint64 artNr)
{
    // When dmZelkDatabase is null, both functions give their empty answer without querying.
    if (!dmZelkDatabase)
        return false;
    const QuerySlot artikel(QryIsSetArtikel, {QString::number(artNr)});
    if (!artikel.ok() || artikel.ds().isEmpty())
        return false;
    ZelkDataset &ds = artikel.ds();
    ds.first();
    // The returned NR must also equal the asked number, so a row for another article never counts.
    // The flag is trimmed first, so a padded "T " still counts.
    return ds.fieldByName(QStringLiteral("NR")).value().toLongLong() == artNr &&
           ds.fieldByName(QStringLiteral("MULTIART")).asString().trimmed() == QLatin1String("T");
}

QStringList SetLedenOmschrijvingen(int artnr)
{
    QStringList leden;
    if (!IsSetArtikel(artnr))
        return leden;
    const QuerySlot s(QrySetLeden, {QString::number(artnr)});
    if (!s.ok())
        return leden;
    ZelkDataset &ds = s.ds();
    for (ds.first(); !ds.eof(); ds.next())
        leden.append(ds.fieldByName(QStringLiteral("omschr")).asString().trimmed());
    return leden;
}
