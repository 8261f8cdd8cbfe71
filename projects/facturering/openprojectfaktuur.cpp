#include "projects/facturering/openprojectfaktuur.h"

#include <optional>

namespace {
struct OpenFaktuur
{
    int faktNr = 0;
    int projectNr = 0;
    BoekingsMerk merk;
};

std::optional<OpenFaktuur> &openFaktuur()
{
    static std::optional<OpenFaktuur> open;
    return open;
}
} // namespace

void HoudOpenProjectFaktuur(int faktNr, int projectNr, const BoekingsMerk &merk)
{
    openFaktuur() = OpenFaktuur{faktNr, projectNr, merk};
}

bool ProjectFaktuurOpen()
{
    return openFaktuur().has_value();
}

QString KijkOpenProjectFaktuurNa()
{
    auto &open = openFaktuur();
    if (!open)
        return {};
    const BoekUitkomst uitkomst = ZoekUitkomstOp(open->merk);
    if (uitkomst == BoekUitkomst::Onbekend)
        return {};
    const OpenFaktuur was = *open;
    open.reset();
    if (uitkomst == BoekUitkomst::Gemaakt)
        return QStringLiteral("Faktuur %1 van project %2 is toch gemaakt.\n\rFaktuur %1 kan "
                              "alsnog worden afgedrukt vanuit Debiteuren.")
            .arg(was.faktNr)
            .arg(was.projectNr);
    return QStringLiteral("Faktuur %1 van project %2 is niet gemaakt; er is niets geboekt.\n\rU "
                          "kunt het project opnieuw factureren.")
        .arg(was.faktNr)
        .arg(was.projectNr);
}

QString OpenProjectFaktuurMelding()
{
    const auto &open = openFaktuur();
    return QStringLiteral("Nog niet bekend of faktuur %1 van project %2 is gemaakt: de server "
                          "antwoordt niet. Het wordt nagekeken zodra de server weer antwoordt; "
                          "tot dan wordt er niet gefactureerd.")
        .arg(open ? open->faktNr : 0)
        .arg(open ? open->projectNr : 0);
}
