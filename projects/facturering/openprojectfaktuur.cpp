/*
 * Holds at most one project invoice whose commit outcome is unknown, in a single file-local
 * OpenBoeking that keeps its invoice and project numbers along with the booking mark.
 * HoudOpenProjectFaktuur stores one, and ProjectFaktuurOpen says whether one is held.
 * KijkOpenProjectFaktuurNa turns a settled outcome into a message for the user, and
 * OpenProjectFaktuurMelding words the wait while the outcome is still unknown.
 */
#include "projects/facturering/openprojectfaktuur.h"

#include "core/database/openboeking.h"

namespace {
struct ProjectFaktuurNr
{
    int faktNr = 0;
    int projectNr = 0;
};

OpenBoeking<ProjectFaktuurNr> openFaktuur;
} // namespace

void HoudOpenProjectFaktuur(int faktNr, int projectNr, const BoekingsMerk &merk)
{
    openFaktuur.houd(ProjectFaktuurNr{faktNr, projectNr}, merk);
}

bool ProjectFaktuurOpen()
{
    return openFaktuur.open();
}

QString KijkOpenProjectFaktuurNa()
{
    // The first message is for an invoice that was made, the second for one that was not. %1
    // appears twice in each, and QString::arg fills every %1 with faktNr.
    return openFaktuur.kijkNa(
        [](const ProjectFaktuurNr &was) {
            return QStringLiteral("Faktuur %1 van project %2 is toch gemaakt.\n\rFaktuur %1 kan "
                                  "alsnog worden afgedrukt vanuit Debiteuren.")
                .arg(was.faktNr)
                .arg(was.projectNr);
        },
        [](const ProjectFaktuurNr &was) {
            return QStringLiteral("Faktuur %1 van project %2 is niet gemaakt; er is niets "
                                  "geboekt.\n\rU kunt het project opnieuw factureren.")
                .arg(was.faktNr)
                .arg(was.projectNr);
        });
}

QString OpenProjectFaktuurMelding()
{
    // gegevens() can give null when nothing is held, and the message then shows 0 for both
    // numbers.
    const ProjectFaktuurNr *open = openFaktuur.gegevens();
    return QStringLiteral("Nog niet bekend of faktuur %1 van project %2 is gemaakt: de server "
                          "antwoordt niet. Het wordt nagekeken zodra de server weer antwoordt; "
                          "tot dan wordt er niet gefactureerd.")
        .arg(open ? open->faktNr : 0)
        .arg(open ? open->projectNr : 0);
}
