#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The maintenance operations on the whole article table and the table check, callable without a
// window; a progress callback (rows done, rows in all) lets the frame move its bar.

using TVoortgang = std::function<void(int gedaan, int totaal)>;

// The articles whose row could not be saved (another workstation changed or deleted it during
// the run, or the server refused it): each is left as it was, counted and named by number.
struct TMislukteArtikelen
{
    int aantal = 0;
    QStringList nummers;
};

struct TBTWBijwerking
{
    int bijgewerkt = 0;
    int overgeslagen = 0; // VAT code outside the four rates: left as it was
    TMislukteArtikelen mislukt;
};

// VERKOOPINC := VERKOOP × (1 + rate of its VAT code) and PRIJSDATUM := today for every article,
// whatever its price method. Nothing when the list cannot be opened.
TBTWBijwerking BijwerkenBTW(const TVoortgang &voortgang = {});

struct TValutaBijwerking
{
    int herberekend = 0;
    int zonderInkoopvaluta = 0;
    TMislukteArtikelen mislukt;
};

// The lines of the result message about the failed rows ("\n\r" first); empty without any.
QString MislukteArtikelenTekst(const TMislukteArtikelen &mislukt);

// Recalculates the prices of every article whose purchase currency is not the base currency
// (an empty one included, counted apart).
TValutaBijwerking BijwerkenValutaKoersen(const TVoortgang &voortgang = {});

// One check of the table check: its catalogue entry, the title above its remarks and the
// columns of a remark line.
struct TControle
{
    int query;
    QString titel;
    QString sleutel;
    QString waarde;
};
const QList<TControle> &Bestandscontroles();

// Runs the checks in order and returns their remark lines (title blocks included) and the
// number of remarks. A check whose statement fails is left out; the others run.
struct TControleUitkomst
{
    QStringList regels;
    int opmerkingen = 0;
};
TControleUitkomst ControleerBestanden(const QList<TControle> &controles,
                                      const std::function<void()> &stap = {});

// Repairs one table (MySQL): the server's last message about it, trimmed; "??" when there is
// no name or no answer.
QString RepareerTabel(const QString &tabel);
// Whether a repair message means the table is fine: "OK", or the note of a storage engine that
// has no repair (InnoDB), which is not a failure.
bool ReparatieInOrde(const QString &melding);
