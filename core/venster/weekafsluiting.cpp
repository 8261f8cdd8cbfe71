/*
 * Lists the week-close steps and runs them. Each step selects its tab through the caller's kiesTab
 * and asks the page to do the action. The descriptions of the steps that failed are collected, and
 * WeekMelding and NulstelVraag turn them into the texts shown.
 */
#include "core/venster/weekafsluiting.h"

#include "core/algemeen/bezigpomp.h"
#include "core/venster/tabbladen.h"
#include "core/venster/zelkframe.h"

#include <QCoreApplication>

const QList<TWeekStap> &AfdrukStappen()
{
    // Built once on the first call; the list order is the run order.
    static const QList<TWeekStap> stappen = {
        {TabKassa, WeekActie::AfdrukkenKassalijst, QStringLiteral("Afdrukken kassalijst")},
        {TabDebiteuren, WeekActie::AfdrukVerdichttelijst, QStringLiteral("Afdruk verdichte lijst")},
        {TabDebiteuren, WeekActie::AfdrukLijstFacturen, QStringLiteral("Afdruk lijst facturen")},
        {TabVerkoop, WeekActie::AfdrukOmzetEnWinst, QStringLiteral("Afdruk omzet en winst")},
        {TabVerkoop, WeekActie::VolledigeLijstMetTotalen,
         QStringLiteral("Volledige lijst met totalen")},
    };
    return stappen;
}

const QList<TWeekStap> &NulstelStappen()
{
    static const QList<TWeekStap> stappen = {
        {TabKassa, WeekActie::NulstellenKassa, QStringLiteral("Nulstellen kassa")},
        {TabDebiteuren, WeekActie::WeekAfsluiten, QStringLiteral("Facturen verwerkt markeren")},
        {TabDebiteuren, WeekActie::VerwijderVerwerkteDebiteuren,
         QStringLiteral("Verwijderen verwerkte facturen")},
        {TabVerkoop, WeekActie::NulstellenVerkooplijst, QStringLiteral("Nulstellen verkooplijst")},
    };
    return stappen;
}

QStringList VoerWeekStappenUit(const QList<TWeekStap> &stappen,
                               const std::function<TZelkFrame *(int tab)> &kiesTab)
{
    QStringList mislukt;
    for (const TWeekStap &stap : stappen) {
        // A missing page, or one that does not implement TWeekAfsluitPagina, counts as a failed
        // step.
        auto *pagina = dynamic_cast<TWeekAfsluitPagina *>(kiesTab(stap.tab));
        const bool gelukt = pagina && pagina->VoerWeekActieUit(stap.actie);
        // Pending events are handled after each step so the window keeps up between steps.
        LaatWachtendeBerichtenToe();
        if (!gelukt)
            mislukt << stap.omschrijving;
    }
    return mislukt;
}

QString WeekMelding(const QString &gereed, const QStringList &mislukt)
{
    if (mislukt.isEmpty())
        return gereed;
    // Example: failures A and B give the header, then "- A" and "- B", each on a line of its own.
    return QStringLiteral("De volgende stappen zijn niet gelukt:\n\r- ")
           + mislukt.join(QStringLiteral("\n\r- "));
}

QString NulstelVraag(const QStringList &nietAfgedrukt)
{
    return QStringLiteral("De volgende lijsten zijn niet afgedrukt:\n\r- ") +
           nietAfgedrukt.join(QStringLiteral("\n\r- ")) +
           QStringLiteral("\n\r\n\rToch de bestanden nulstellen?");
}
