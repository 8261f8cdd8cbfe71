#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TZelkFrame;

// The page operations the week close runs, each on the page of its tab.
enum class WeekActie {
    AfdrukkenKassalijst,
    AfdrukVerdichttelijst,
    AfdrukLijstFacturen,
    AfdrukOmzetEnWinst,
    VolledigeLijstMetTotalen,
    NulstellenKassa,
    WeekAfsluiten,
    VerwijderVerwerkteDebiteuren,
    NulstellenVerkooplijst,
};

// Implemented by the cash-register, debtors and sales pages next to TZelkFrame. An operation
// returns true only when it really did its work: a list that went to a printer, a reset that
// ran; a question answered No or a cancelled printer prompt counts as not done.
class TWeekAfsluitPagina
{
public:
    virtual ~TWeekAfsluitPagina() = default;
    virtual bool VoerWeekActieUit(WeekActie actie) = 0;
};

struct TWeekStap
{
    int tab;
    WeekActie actie;
    QString omschrijving;
};

// Step 1 (all lists printed) and step 3 (the files reset), in the order they run.
const QList<TWeekStap> &AfdrukStappen();
const QList<TWeekStap> &NulstelStappen();

// Runs the steps one after the other; kiesTab selects a tab (running the full tab change) and
// returns its page, or nullptr when there is none. A failed step does not stop the next ones.
// Result: the descriptions of the steps that did not succeed.
QStringList VoerWeekStappenUit(const QList<TWeekStap> &stappen,
                               const std::function<TZelkFrame *(int tab)> &kiesTab);

// The one message after a step: the success text, or the list of the failed steps.
QString WeekMelding(const QString &gereed, const QStringList &mislukt);

// The question step 3 asks before resetting anything when lists of step 1 did not print.
QString NulstelVraag(const QStringList &nietAfgedrukt);
