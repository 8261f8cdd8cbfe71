/*
 * Free database functions behind the customers page: choosing the list statement, building the
 * search parameters, adding a customer in a transaction, checking whether one may be deleted,
 * deleting it and counting its row. Statements are addressed by number through VoerUit, Telling
 * and QuerySlot, and a count of -1 means the server could not say.
 */
#include "trade/klanten/klantenwerk.h"

#include "core/database/nummers.h"
#include "core/database/queryslot.h"
#include "core/database/zelkdatabase.h"
#include "platform/db/transaction.h"
#include "trade/gedeeld/kaartwerk.h"

namespace {
// Statement numbers; the Ro and Rw pairs differ only in whether the list is opened read-only or
// updatable.
constexpr int QryKlantenRo = 6;
constexpr int QryZoekAllesRo = 7;
constexpr int QryNieuwKlantnr = 12;
constexpr int QryInDebit = 18;
constexpr int QryKlant = 70; // the customer's own row, by number
constexpr int QryInProjecten = 94;
constexpr int QryZoekNaamRo = 155;
constexpr int QryKlantenRw = 160;
constexpr int QryZoekNaamRw = 161;
constexpr int QryZoekAllesRw = 162;
constexpr int QryVerhoogKlantnr = 340;
constexpr int QryNieuweKlant = 341;
constexpr int QryNieuweKlantX = 342;
constexpr int QryWisKlantX = 343;
constexpr int QryWisContacten = 344;
constexpr int QryWisKlant = 345;
} // namespace

QStringList KlantZoekParameters(const QString &zoektekst)
{
    // The number pattern goes second, between the name and street patterns. For example,
    // patronen[0] (name) comes first and patronen[1] (street) third.
    const QStringList patronen = ZoekPatronen(zoektekst, {30, 30, 30, 15, 20, 30});
    return {patronen[0], TdmZelkDatabase::ZoekNummer(zoektekst), patronen[1],
            patronen[2], patronen[3], patronen[4], patronen[5]};
}

// For example, an empty text gives the full list; "abc" searched by name with write rights gives
// QryZoekNaamRw.
int KlantLijstQuery(const QString &zoektekst, bool inAlles, bool schrijven)
{
    if (zoektekst.isEmpty())
        return schrijven ? QryKlantenRw : QryKlantenRo;
    if (inAlles)
        return schrijven ? QryZoekAllesRw : QryZoekAllesRo;
    return schrijven ? QryZoekNaamRw : QryZoekNaamRo;
}

int VoegKlantToe()
{
    Transaction transactie(ModuleVerbinding());
    // Every failure path returns before commit.
    if (!transactie.ok())
        return 0;
    // A number of 0 or less means the draw failed. The KLANTENX row is written before the KLANTEN
    // row.
    const int nummer = VerhoogEnLeesNummer(QryVerhoogKlantnr, QryNieuwKlantnr);
    const QStringList par{QString::number(nummer)};
    if (nummer <= 0 || !VoerUit(QryNieuweKlantX, par) || !VoerUit(QryNieuweKlant, par))
        return 0;
    return transactie.commit() ? nummer : 0;
}

QString KlantVerwijderBezwaar(int klantnr)
{
    // A number of 0 or less gives no objection.
    if (klantnr <= 0)
        return {};
    const QStringList par{QString::number(klantnr)};
    const int facturen = Telling(QryInDebit, par);
    if (facturen > 0)
        return QStringLiteral("Kan niet verwijderen, klant staat nog in debiteurenbestand.");
    // Projects are counted only when the invoice count worked; a failed count of either kind ends
    // in KoppelingOnbekend.
    const int projecten = facturen < 0 ? -1 : Telling(QryInProjecten, par);
    if (projecten > 0)
        return QStringLiteral("Kan niet verwijderen, klant staat nog in projectenbestand.");
    if (projecten < 0)
        return KoppelingOnbekend;
    return {};
}

CommitOutcome VerwijderKlant(int klantnr)
{
    const QStringList nr{QString::number(klantnr)};
    // The customer's own row goes first: a contact being written for it at this moment holds that
    // row, and is either in before the contacts are deleted or finds the customer gone.
    return VerwijderRecord({QryWisKlant, QryWisKlantX, QryWisContacten}, nr,
                           [klantnr] { return KlantAanwezig(klantnr); });
}

int KlantAanwezig(int klantnr)
{
    const QuerySlot klant(QryKlant, {QString::number(klantnr)});
    // The row count of the customer's own row, or -1 when its statement could not run.
    return klant.ok() ? int(klant.ds().recordCount()) : -1;
}
