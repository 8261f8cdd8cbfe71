/*
 * Stores a picture file as the company logo. The file is loaded, encoded again as BMP in memory
 * and written into the FBLOB field of the row the logo query returns, editing a row that exists or
 * appending one. After the query slot is closed, LeesLogo refreshes the logo in memory, also when
 * storing failed.
 */
#include "core/admin/instellingen/bedrijfslogo.h"

#include "core/database/zelkblob.h"
#include "core/database/zelkdatabase.h"
#include "platform/db/zelkdataset.h"

#include <QBuffer>
#include <QImage>

namespace {
constexpr int QueryLogoLive = 288;
}

bool BewaarLogo(const QString &bestand)
{
    QImage beeld;
    // Without a database or a readable picture the function returns before any query is opened.
    if (!dmZelkDatabase || !beeld.load(bestand))
        return false;
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // Whatever format QImage can read, the bytes stored are always BMP.
        if (!beeld.save(&buffer, "BMP"))
            return false;
    }
    const int slot = dmZelkDatabase->DoeDbQuery(QueryLogoLive, {});
    // A slot of 0 or below means the query did not open, so nothing is written.
    if (slot <= 0)
        return false;
    ZelkDataset &ds = *dmZelkDatabase->Dataset(slot);
    bool gelukt = ds.recordCount() > 0 ? ds.edit() : ds.append();
    // The name is written only when empty, so a row that already has a name keeps it.
    if (gelukt && ds.recordCount() > 0 &&
        ds.fieldByName(QStringLiteral("Naam")).asString().isEmpty())
        gelukt = ds.fieldByName(QStringLiteral("Naam")).setValue(QStringLiteral("Logo"));
    gelukt = gelukt && ds.fieldByName(QStringLiteral("FBLOB")).setValue(bytes) && ds.post();
    // Any failed step cancels the edit, so no half-changed row is left in the dataset.
    if (!gelukt)
        ds.cancel();
    dmZelkDatabase->Sluitquery(slot);
    LeesLogo();
    return gelukt;
}
