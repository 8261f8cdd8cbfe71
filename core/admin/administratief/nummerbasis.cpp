/*
 * Links each Nummerreeks to three queries and its texts: one reads the counter, one writes the
 * base, one reads the highest number in use. ZetBasisnummer checks the text, the column limit, the
 * counter and the highest number in use, in that order, and only then runs the write query. Each
 * refusal returns a message and writes nothing.
 */
#include "core/admin/administratief/nummerbasis.h"

#include "core/database/zelkdatabase.h"
#include "platform/db/zelkdataset.h"

#include <limits>
#include <optional>

namespace {

// lees reads the counter (also shown as the base), schrijf writes the new base as its one
// parameter, and hoogsteInGebruik reads the highest number the series used.
struct TReeks
{
    int lees;
    int schrijf;
    int hoogsteInGebruik;
    TNummerreeksTeksten teksten;
};

const TReeks &reeksInfo(Nummerreeks reeks)
{
    static const TReeks reeksen[] = {
        {187,
         188,
         351,
         {QStringLiteral("Instellen basis faktuurnummer"),
          QStringLiteral(
              "De eerstvolgende faktuur heeft een nummer 1 hoger dan onderstaand nummer."),
          QStringLiteral("Basisfaktuurnummer moet groter dan of gelijk aan 0 zijn."),
          QStringLiteral("Nieuw basisfaktuurnummer ingesteld. Deze instelling is meteen actief."),
          QStringLiteral("faktuur")}},
        {235,
         222,
         352,
         {QStringLiteral("Instellen basis ordernummer"),
          QStringLiteral("De eerstvolgende order heeft een nummer 1 hoger dan onderstaand nummer."),
          QStringLiteral("Basisordernummer moet groter dan of gelijk aan 0 zijn."),
          QStringLiteral("Nieuw ordernummer ingesteld. Deze instelling is meteen actief."),
          QStringLiteral("order")}},
        {291,
         292,
         353,
         {QStringLiteral("Instellen basis klantnummer"),
          QStringLiteral("De eerstvolgende klant heeft een nummer 1 hoger dan onderstaand nummer."),
          QStringLiteral("Basisklantnummer moet groter dan of gelijk aan 0 zijn."),
          QStringLiteral("Nieuw klantnummer ingesteld. Deze instelling is meteen actief."),
          QStringLiteral("klant")}},
    };
    // The table is indexed by the enum's integer value, so its rows must keep the order Faktuur,
    // Order, Klant.
    return reeksen[int(reeks)];
}

// The numbers end up in integer columns on Firebird; the next number must still fit.
constexpr qint64 HoogsteBasis = std::numeric_limits<qint32>::max() - 1;

// The column hoogste of a one-row select; nothing without a slot or a value.
std::optional<qint64> leesHoogste(int nr)
{
    if (!dmZelkDatabase)
        return std::nullopt;
    const int slot = dmZelkDatabase->DoeDbQuery(nr, {});
    if (slot <= 0)
        return std::nullopt;
    std::optional<qint64> waarde;
    ZelkDataset *ds = dmZelkDatabase->Dataset(slot);
    if (ds->recordCount() > 0) {
        const ZelkField &veld = ds->fieldByName(QStringLiteral("hoogste"));
        // A NULL hoogste gives no value, the same as an empty result.
        if (!veld.isNull())
            waarde = veld.value().toLongLong();
    }
    // The query is closed whether or not a value was found.
    dmZelkDatabase->Sluitquery(slot);
    return waarde;
}

} // namespace

const TNummerreeksTeksten &NummerreeksTeksten(Nummerreeks reeks)
{
    return reeksInfo(reeks).teksten;
}

QString LeesBasisnummer(Nummerreeks reeks)
{
    // An unreadable counter shows as "0".
    return QString::number(leesHoogste(reeksInfo(reeks).lees).value_or(0));
}

TBasisUitkomst ZetBasisnummer(Nummerreeks reeks, const QString &tekst)
{
    const TReeks &info = reeksInfo(reeks);
    bool geheel = false;
    // The text is trimmed, so " 42 " reads as 42. Signs, letters or an empty text fail the
    // whole-number test.
    const qint64 basis = tekst.trimmed().toLongLong(&geheel);
    if (tekst.trimmed().isEmpty() || !geheel || basis < 0)
        return {false, info.teksten.weigering};
    // HoogsteBasis is 2147483646, so the next number, base + 1, still fits a 32-bit integer.
    // Typing 2147483647 is refused.
    if (basis > HoogsteBasis)
        return {false, QStringLiteral("Het nummer is te groot; het hoogst mogelijke is ") +
                           QString::number(HoogsteBasis) + QStringLiteral(".")};
    // The counter: numbers up to it were issued, even when their records are gone since (the
    // week close deletes paid invoices); a lower base would issue them again.
    const std::optional<qint64> teller = leesHoogste(info.lees);
    // Reading the same query as LeesBasisnummer means the shown value always passes this check.
    // With the counter at 500, typing 450 is refused, while 500 is accepted and the next number is
    // 501.
    if (teller && basis < *teller)
        return {false, QStringLiteral("De teller van de ") + info.teksten.gebruikt +
                           QStringLiteral("nummers staat op ") + QString::number(*teller) +
                           QStringLiteral("; de nummers tot en met ") + QString::number(*teller) +
                           QStringLiteral(" zijn al uitgegeven.\n\rHet basisnummer moet ") +
                           QString::number(*teller) + QStringLiteral(" of hoger zijn.")};
    const std::optional<qint64> inGebruik = leesHoogste(info.hoogsteInGebruik);
    // The same rule against the highest number the series already used. It can exceed the counter,
    // so both checks are needed.
    if (inGebruik && basis < *inGebruik)
        return {false, QStringLiteral("Er bestaat al een ") + info.teksten.gebruikt +
                           QStringLiteral(" met nummer ") + QString::number(*inGebruik) +
                           QStringLiteral(".\n\rHet basisnummer moet ") +
                           QString::number(*inGebruik) + QStringLiteral(" of hoger zijn.")};
    // A missing database or a write slot of 0 or less reports the base as not stored.
    if (!dmZelkDatabase || dmZelkDatabase->DoeDbQuery(info.schrijf, {QString::number(basis)}) <= 0)
        return {false, QStringLiteral("Het nummer is niet opgeslagen.")};
    return {true, {}};
}
