#include "trade/kassa/kassa.h"

#include "core/algemeen/klok.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/zelkdataset.h"
#include "trade/gedeeld/invoergetal.h"

namespace {
constexpr int QryKassaMutatie = 111;
constexpr int QryKassaTotaal = 133;
constexpr int QryKassaLeeg = 134;
} // namespace

QString KassaBedragTekst(double bedrag)
{
    return QString::asprintf("%12.2f", bedrag);
}

double BedragVolgensCode(double bedrag, const QString &code)
{
    return code.startsWith(QLatin1Char('-')) ? -bedrag : bedrag;
}

bool BoekKassaMutatie(const QString &door, const QString &code, const QString &wegens,
                      double bedrag)
{
    if (!dmZelkDatabase)
        return false;
    const QString datumTijd = Nu().toString(QStringLiteral("dd-MM-yyyy hh:mm"));
    return dmZelkDatabase->DoeDbQuery(QryKassaMutatie, {datumTijd, QStringLiteral("1"), door, code,
                                                        wegens, KassaBedragTekst(bedrag)})
           > 0;
}

double KassaTotaal()
{
    if (!dmZelkDatabase)
        return 0;
    const int slot = dmZelkDatabase->DoeDbQuery(QryKassaTotaal, {});
    if (slot <= 0)
        return 0;
    ZelkDataset *ds = dmZelkDatabase->Dataset(slot);
    const double totaal = ds->isEmpty() ? 0 : ds->fieldByName(QStringLiteral("TOTAAL")).asFloat();
    dmZelkDatabase->Sluitquery(slot);
    return totaal;
}

bool MaakKassaLeeg()
{
    return dmZelkDatabase && dmZelkDatabase->DoeDbQuery(QryKassaLeeg, {}) > 0;
}

KassaInvoerFout BoekKassaInvoer(const KassaInvoer &invoer, double *geboekt)
{
    // Not a number counts as 0, and 0 is never booked.
    double bedrag = LeesInvoerGetal(invoer.bedrag).value_or(0);
    if (bedrag == 0)
        return KassaInvoerFout::Bedrag;
    bedrag = BedragVolgensCode(bedrag, invoer.code);
    if (invoer.code.isEmpty())
        return KassaInvoerFout::Code;
    if (invoer.wegens.isEmpty())
        return KassaInvoerFout::Wegens;
    if (!BoekKassaMutatie(Loginnaam, invoer.code, invoer.wegens, bedrag))
        return KassaInvoerFout::Boeking;
    if (geboekt)
        *geboekt = bedrag;
    return KassaInvoerFout::Geen;
}

QString KassaInvoerMelding(KassaInvoerFout fout)
{
    switch (fout) {
    case KassaInvoerFout::Geen:
        return {};
    case KassaInvoerFout::Bedrag:
        return QStringLiteral("Bedrag 0 of niet herkend");
    case KassaInvoerFout::Code:
        return QStringLiteral("Geen code ingevuld?");
    case KassaInvoerFout::Wegens:
        return QStringLiteral("Wegens niet ingevuld?");
    case KassaInvoerFout::Boeking:
        return QStringLiteral("Kon kassabestand niet bijwerken");
    }
    return {};
}
