#include "trade/leveranciers/leverancierswerk.h"

#include "core/database/nummers.h"
#include "core/database/vasthouden.h"
#include "trade/gedeeld/kaartwerk.h"

#include <QRegularExpression>

namespace {
constexpr int QryLeveranciersRo = 1;
constexpr int QryZoekRo = 5;
constexpr int QryInBestellingen = 19;
constexpr int QryLeveranciersRw = 156;
constexpr int QryZoekRw = 157;
constexpr int QryCodeBestaat = 159;
constexpr int QryNieuweLeverancier = 346;
constexpr int QryNieuweLeverancierX = 347;
constexpr int QryWisLeverancierX = 348;
constexpr int QryWisContacten = 349;
constexpr int QryWisLeverancier = 350;
} // namespace

QStringList LeverancierZoekParameters(const QString &zoektekst)
{
    return ZoekPatronen(zoektekst, {3, 30, 25, 30, 20, 15});
}

int LeverancierLijstQuery(const QString &zoektekst, bool schrijven)
{
    if (zoektekst.isEmpty())
        return schrijven ? QryLeveranciersRw : QryLeveranciersRo;
    return schrijven ? QryZoekRw : QryZoekRo;
}

bool IsLeverancierCode(const QString &code)
{
    static const QRegularExpression vorm(QStringLiteral("^[A-Z][0-9]{2}$"));
    return vorm.match(code.toUpper()).hasMatch();
}

QString VoegLeverancierToe(const QString &code)
{
    const QString kort = code.toUpper();
    Transaction transactie(ModuleVerbinding());
    // Checked and written under the suppliers' lock row: a workstation adding the same code at
    // this moment is waited for, and its supplier is then found here.
    if (!transactie.ok() || !HoudSlotrijVast(SlotLeveranciers))
        return QStringLiteral("Leverancier %1 kon niet worden toegevoegd.").arg(kort);
    const int bestaand = Telling(QryCodeBestaat, {kort});
    if (bestaand > 0)
        return kort + QStringLiteral(" bestaat al");
    if (bestaand < 0 || !VoerUit(QryNieuweLeverancierX, {kort}) || !VoerUit(QryNieuweLeverancier, {kort})
        || !transactie.commit())
        return QStringLiteral("Leverancier %1 kon niet worden toegevoegd.").arg(kort);
    return {};
}

QString LeverancierVerwijderBezwaar(const QString &code)
{
    if (code.isEmpty())
        return {};
    const int orders = Telling(QryInBestellingen, {code});
    if (orders > 0)
        return QStringLiteral("Kan niet verwijderen, er staan nog bestellingen open.");
    return orders < 0 ? KoppelingOnbekend : QString();
}

CommitOutcome VerwijderLeverancier(const QString &code)
{
    // The supplier's own row goes first: a contact being written for it at this moment holds that
    // row, and is either in before the contacts are deleted or finds the supplier gone.
    return VerwijderRecord({QryWisLeverancier, QryWisLeverancierX, QryWisContacten}, {code},
                           [&] { return LeverancierAanwezig(code); });
}

int LeverancierAanwezig(const QString &code)
{
    return Telling(QryCodeBestaat, {code});
}
