/*
 * Supplies the notes page with its page names, the two filter parameters of its list statement,
 * and the rule for who may change a note.
 */
#include "projects/notities/notitieswerk.h"

#include "core/database/zelkdatabase.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/toegang/rechten.h"

namespace {
constexpr int RechtNotities = 17;
}

const QStringList NotitiePaginas = {
    QStringLiteral("-- Alles -- "), QStringLiteral("Leveranciers"), QStringLiteral("Klanten"),
    QStringLiteral("Artikel"),      QStringLiteral("Verkoop"),      QStringLiteral("Kassa"),
    QStringLiteral("Projecten"),    QStringLiteral("Debiteuren"),   QStringLiteral("Acties"),
    QStringLiteral("SQL"),          QStringLiteral("Onderhoud"),    QStringLiteral("Instellingen"),
    QStringLiteral("Log"),          QStringLiteral("Rechten"),      QStringLiteral("Bestellingen"),
    QStringLiteral("Leveringen"),   QStringLiteral("Overige")};

QStringList NotitieParameters(const QString &auteur, bool alleAuteurs, const QString &pagina,
                              bool allePaginas)
{
    // This wildcard pattern is passed in place of an author or page when "all" is chosen.
    const QString alles = QStringLiteral("%%");
    // A chosen author or page goes through ZoekHoofdletters and then LikeLetterlijk before it is
    // fitted like the wildcard.
    const auto precies = [](const QString &tekst) {
        return TdmZelkDatabase::LikeLetterlijk(TdmZelkDatabase::ZoekHoofdletters(tekst));
    };
    return {TdmZelkDatabase::PasZoektekstAan(alleAuteurs ? alles : precies(auteur), 20),
            TdmZelkDatabase::PasZoektekstAan(allePaginas ? alles : precies(pagina), 20)};
}

bool MagNotitieWijzigen(const QString &door)
{
    // The right is character 17 of Rechten (index 16). A shorter string counts as '0', which
    // leaves only the author rule.
    const QChar recht =
        RechtNotities <= Rechten.size() ? Rechten.at(RechtNotities - 1) : QLatin1Char('0');
    // Authors compare trimmed and without regard to case: "jan " matches a login of "JAN".
    return recht >= QLatin1Char('2') || door.trimmed().toUpper() == Loginnaam.trimmed().toUpper();
}
