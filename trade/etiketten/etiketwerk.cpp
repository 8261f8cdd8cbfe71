/*
 * Fills the ETIKET work rows that labels print from. EtiketRegelPlan decides, for each label line,
 * whether it shows a source column, a fixed text or nothing. WisEtiketten closes the work query
 * and runs the delete query. VulEtiketten clears the rows, reopens the query and appends perRij
 * rows for each source row according to the plan. Both queries are given this PC name and login
 * name.
 */
#include "trade/etiketten/etiketwerk.h"

#include "core/algemeen/bezigpomp.h"
#include "core/algemeen/meldingen.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/zelkdataset.h"

#include <QCoreApplication>

namespace {

constexpr int EtiketWissen = 52;
constexpr int EtiketOpenen = 51;

QStringList werkplekEnGebruiker()
{
    return {PCNaam, Loginnaam};
}

// Cut to what the column holds, so a long line never makes the whole fill fail.
QString pasInKolom(const QString &tekst, const ZelkField &kolom)
{
    // A length of 0 or less is treated as no limit.
    return kolom.length() > 0 ? tekst.left(kolom.length()) : tekst;
}

} // namespace

QList<EtiketRegel> EtiketRegelPlan(const QStringList &kolomnamen,
                                   const EtiketVasteTeksten &vasteTeksten)
{
    QList<EtiketRegel> plan;
    for (int c = 0; c < kolomnamen.size(); ++c)
        plan.append(kolomnamen.at(c).trimmed().isEmpty()
                        ? EtiketRegel{EtiketRegel::Soort::Leeg, c}
                        : EtiketRegel{EtiketRegel::Soort::Kolom, c});
    while (plan.size() < EtiketMaxRegels)
        plan.append(EtiketRegel{});
    for (int i = 0; i < EtiketMaxRegels; ++i)
        if (!vasteTeksten[size_t(i)].isEmpty())
            plan.insert(i, EtiketRegel{EtiketRegel::Soort::VasteTekst, -1});
    // Columns pushed past EtiketMaxRegels drop off.
    plan.resize(EtiketMaxRegels);
    while (!plan.isEmpty() && plan.last().soort == EtiketRegel::Soort::Leeg)
        plan.removeLast();
    return plan;
}

void WisEtiketten(int &etiketSlot)
{
    if (!dmZelkDatabase)
        return;
    if (etiketSlot > 0)
        dmZelkDatabase->Sluitquery(etiketSlot);
    etiketSlot = 0;
    // The delete also runs when no slot was open, which clears rows left from an earlier run.
    dmZelkDatabase->DoeDbQuery(EtiketWissen, werkplekEnGebruiker());
}

int VulEtiketten(const ZelkDataset &bron, int perRij, const EtiketVasteTeksten &vasteTeksten,
                 const QList<EtiketRegel> &plan, int &etiketSlot)
{
    WisEtiketten(etiketSlot);
    etiketSlot = dmZelkDatabase->DoeDbQuery(EtiketOpenen, werkplekEnGebruiker());
    // When the query fails to open, the slot is 0 and nothing is filled.
    if (etiketSlot <= 0) {
        etiketSlot = 0;
        return 0;
    }
    ZelkDataset &etiket = *dmZelkDatabase->Dataset(etiketSlot);
    QList<ZelkField *> regels;
    // Plan entry j writes column REGEL(j+1); the field pointers are looked up once, outside the
    // row loops.
    for (int j = 1; j <= plan.size(); ++j)
        regels.append(&etiket.fieldByName(QStringLiteral("REGEL%1").arg(j)));
    for (int rij = 0; rij < bron.recordCount(); ++rij) {
        for (int k = 0; k < perRij; ++k) {
            // When appending fails, filling stops and the open slot is returned, so rows posted so
            // far can still print.
            if (!etiket.append())
                return etiketSlot;
            etiket.fieldByName(QStringLiteral("PCNAAM")).setValue(PCNaam);
            etiket.fieldByName(QStringLiteral("PCUSER")).setValue(Loginnaam);
            for (int j = 0; j < plan.size(); ++j) {
                const EtiketRegel &regel = plan.at(j);
                QString tekst;
                if (regel.soort == EtiketRegel::Soort::VasteTekst) {
                    // The fixed text's index equals its line, matching where EtiketRegelPlan
                    // inserted it.
                    tekst = vasteTeksten[size_t(j)];
                } else if (regel.kolom >= 0 && regel.kolom < bron.fieldCount()) {
                    const ZelkField *veld = bron.field(regel.kolom);
                    // The value is shown in the source's display format, as it appears on screen.
                    tekst = ZelkField::displayTextOf(bron.valueAt(rij, regel.kolom),
                                                     bron.displayFormat(veld->name()));
                }
                regels.at(j)->setValue(pasInKolom(tekst, *regels.at(j)));
            }
            etiket.fieldByName(QStringLiteral("GEPRINT")).setValue(0);
            if (!etiket.post()) {
                meldingen().toon(QStringLiteral("De etiketten konden niet worden klaargezet:\n") +
                                     etiket.lastError(),
                                 MeldingSoort::Fout);
                // Only the failed row is dropped; rows posted earlier stay.
                etiket.cancel();
                return etiketSlot;
            }
        }
    }
    LaatWachtendeBerichtenToe();
    return etiketSlot;
}
