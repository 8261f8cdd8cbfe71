// The frame around the letterhead of the printouts that carry one.

#include "core/instellingen/bedrijfsinstellingen.h"
#include "projects/project/projectafdruk.h"
#include "trade/documenten/faktuurrapport.h"
#include "trade/kassa/kassabon.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

int Kaders(const ReportDocument &document)
{
    int kaders = 0;
    for (const ReportElement &e : document.pages.at(0).elements)
        kaders += e.kind == ReportElement::Kind::Frame;
    return kaders;
}

// A shop without letterhead lines gets no empty box at the top of its printouts; with one line
// the frame stands around it.
TEST(Briefhoofd, TheFramePrintsOnlyAroundLetterheadLines)
{
    const std::pair<const char *, std::function<ReportDocument()>> afdrukken[] = {
        {"invoice",
         [] {
             FaktuurRapport r;
             FaktuurGegevens g;
             g.kopRegels = KopRegel;
             r.vul(g);
             return r.rapport().render();
         }},
        {"receipt",
         [] {
             TdlgKassabon r;
             return r.Opmaken();
         }},
        {"project sheet",
         [] {
             TdlgProjectAfdruk r(false);
             r.Vul({}, nullptr);
             return r.Rapport().render();
         }},
    };
    const auto bewaard = KopRegel;
    for (const auto &[naam, afdruk] : afdrukken) {
        SCOPED_TRACE(naam);
        KopRegel = {};
        EXPECT_EQ(Kaders(afdruk()), 0);
        KopRegel = {QStringLiteral("IJzerhandel De Vijl"), {}, {}, {}};
        EXPECT_EQ(Kaders(afdruk()), 1);
    }
    KopRegel = bewaard;
}

} // namespace
