/*
 * Builds the administrative sheet from a static table of groups, each a titled box of buttons
 * placed three to a row. Every button holds a callback made by one of the small factories, which
 * opens its dialog modally with the sheet as parent. The callback runs only after
 * ControleerBeheerder agrees. Each button's caption is also its object name, which is how Knop
 * finds it.
 */
#include "core/admin/instellingen/administratiefblad.h"

#include "core/admin/instellingen/uitleglabel.h"

#include "core/admin/administratief/dlgbtw.h"
#include "core/admin/administratief/dlgextratext.h"
#include "core/admin/administratief/dlgfaktorder.h"
#include "core/admin/administratief/dlgkeuzelijst.h"
#include "core/admin/administratief/dlgloginstelling.h"
#include "core/admin/administratief/dlgnummerbasis.h"
#include "core/admin/administratief/dlgprijsberekening.h"
#include "core/admin/administratief/dlgvaluta.h"
#include "core/toegang/beheerder.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// The dialog is constructed on the stack at each click, so every click opens a fresh dialog that
// is destroyed when exec returns.
template <class Dialoog> std::function<void(QWidget *)> toon()
{
    return [](QWidget *ouder) {
        Dialoog dialoog(ouder);
        dialoog.exec();
    };
}

// The list's accessor is kept, not the list itself, so the list is fetched anew each time the
// dialog opens.
std::function<void(QWidget *)> toonLijst(const TdlgKeuzelijst::TLijst &(*lijst)())
{
    return [lijst](QWidget *ouder) {
        TdlgKeuzelijst dialoog(lijst(), ouder);
        dialoog.exec();
    };
}

std::function<void(QWidget *)> toonBasis(Nummerreeks reeks)
{
    return [reeks](QWidget *ouder) { ToonNummerbasisDialoog(reeks, ouder); };
}

struct TKnop
{
    const char *tekst;
    std::function<void(QWidget *)> open;
};

} // namespace

TAdministratiefBlad::TAdministratiefBlad(QWidget *parent)
    : QWidget(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    hoofd->addWidget(
        UitlegLabel(QStringLiteral("Label12"),
                    QStringLiteral("Administratieve gegevens gelden voor alle Zelk-gebruikers en "
                                   "worden opgeslagen in de Zelk-database."),
                    this));

    // The table is local and temporary; only the callbacks copied into the buttons' connections
    // outlive the constructor.
    const struct
    {
        const char *titel;
        std::vector<TKnop> knoppen;
    } groepen[] = {
        {"&Keuzelijsten:",
         {{"Groepen...", toonLijst(&TdlgKeuzelijst::Groepen)},
          {"PSoort...", toonLijst(&TdlgKeuzelijst::Projectsoorten)},
          {"Extra Txt...", toon<TdlgExtraText>()},
          {"Kascodes...", toonLijst(&TdlgKeuzelijst::Kascodes)},
          {"PStatus...", toonLijst(&TdlgKeuzelijst::ProjectStatus)}}},
        {"&Basisvolgnummers ",
         {{"Faktuurnummer...", toonBasis(Nummerreeks::Faktuur)},
          {"Ordernummer...", toonBasis(Nummerreeks::Order)},
          {"Klantnummer...", toonBasis(Nummerreeks::Klant)}}},
        {"&Diversen:",
         {{"BTW...", toon<TDlgBTW>()},
          {"Fakt/Order/Kassabon...", toon<TdlgFaktOrder>()},
          {"Valuta...", toon<TDlgValuta>()},
          {"Log...", toon<TdlgLogInstelling>()},
          {"Prijsberekening...", toon<TdlgPrijsberekening>()}}},
    };
    for (const auto &groep : groepen) {
        auto *box = new QGroupBox(QString::fromUtf8(groep.titel), this);
        auto *rooster = new QGridLayout(box);
        int i = 0;
        for (const TKnop &k : groep.knoppen) {
            auto *knop = new QPushButton(QString::fromUtf8(k.tekst), box);
            knop->setObjectName(QString::fromUtf8(k.tekst));
            // The callback is copied into the lambda, so it stays valid after the local table is
            // gone.
            connect(knop, &QPushButton::clicked, this, [this, open = k.open] {
                if (ControleerBeheerder())
                    open(this);
            });
            // Row i / 3, column i % 3: the fifth button (i = 4) lands in row 1, column 1.
            rooster->addWidget(knop, i / 3, i % 3);
            ++i;
        }
        hoofd->addWidget(box);
    }
    hoofd->addStretch();
}

QPushButton *TAdministratiefBlad::Knop(const QString &tekst) const
{
    // findChild searches all descendants by object name, so the caption must match exactly,
    // including "...".
    return findChild<QPushButton *>(tekst);
}
