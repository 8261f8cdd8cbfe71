#pragma once

#include "core/database/boekingsmerk.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class NaKijker;
class ZelkDataset;

// The stock of project lines. A line's OUDAANTAL is what it has taken out of stock: its AANTAL
// once posted, 0 on a quotation. Every booking moves the article's stock and turnover counter,
// and those of each member when the article is a set, by the difference, in one transaction
// with the line itself. Each is a booking with a mark (BoekMetMerk): made, not made, or not known.

// Books q of the article and of each of its set members with catalogue statement `nr` (stock
// down and turnover up for the "take" statement); false when a statement failed.
bool BoekArtikelMetLeden(int nr, const QString &artnr, double q);

// What bringing the current line to what it takes now books: AANTAL, or 0 on a quotation or
// without an article, against what the server holds for it (its stored OUDAANTAL and article).
// An article the line had taken under another number is given back whole. None for a line with
// an invoice number: it is never booked.
struct RegelBoeking
{
    QString geefArtnr; // the article taken before, given back
    double geef = 0;
    QString neemArtnr;
    double neem = 0;
    double doel = 0; // the line's OUDAANTAL once booked
};
std::optional<RegelBoeking> RegelBoekingVan(const ZelkDataset &regel, bool offerte);
// Books one line against stock: gives back what it took under another article and takes the
// rest; false when a statement failed.
bool WerkVoorraadBij(const RegelBoeking &boeking);

// A change of the project's kind between quotation and another kind: every line's booking is
// brought to what it takes under the new kind, and `metProject` (the project's own write) runs,
// in one booking. A pending edit is posted first (and booked under the old kind). Not made: the
// lines are read again. Not known: `onbekend` receives the mark.
BoekUitkomst ZetSoortOm(ZelkDataset &regels, bool offerte,
                        const std::function<bool()> &metProject = {},
                        BoekingsMerk *onbekend = nullptr);

// Why the current line can't be deleted, or empty when it can.
QString RegelVerwijderBezwaar(const ZelkDataset &regels);
// Gives the current line's booked quantity back and deletes the line, both or neither.
BoekUitkomst VerwijderRegel(ZelkDataset &regels, BoekingsMerk *onbekend = nullptr);

// Keeps the lines of an open project booked: each post of a line is a booking (BoekPosts) that
// writes the line with its new OUDAANTAL and books the difference, including a change of
// article, in one transaction. `offerte` says whether the project is a quotation. The page's
// kind switch and deletion run through it too: while one of them is not known, no line is
// booked, switched or deleted; it is looked up every few seconds (not while a line is being
// typed: the lines are read again then) and before each switch or deletion.
class ProjectRegelBoeker
{
public:
    ProjectRegelBoeker(ZelkDataset &regels, std::function<bool()> offerte);
    ~ProjectRegelBoeker();
    ProjectRegelBoeker(const ProjectRegelBoeker &) = delete;
    ProjectRegelBoeker &operator=(const ProjectRegelBoeker &) = delete;

    // ZetSoortOm; `gevonden` hears the outcome of a switch that was not known once it is.
    BoekUitkomst zetSoortOm(bool offerte, const std::function<bool()> &metProject,
                            std::function<void(BoekUitkomst)> gevonden = {});
    BoekUitkomst verwijderRegel();
    // An earlier switch or deletion is still not known (and the user is told so). Not while a
    // line is being typed.
    bool wacht();
    // Looks that switch or deletion up; once known, the lines are read again and the user told.
    void kijkNa();

private:
    BoekUitkomst volg(BoekUitkomst uitkomst, const BoekingsMerk &merk, const QString &wat,
                      std::function<void(BoekUitkomst)> gevonden);

    ZelkDataset &m_regels;
    std::function<bool()> m_offerte;
    std::optional<RegelBoeking> m_boeking; // what the post being written books
    struct Open
    {
        BoekingsMerk merk;
        std::function<void(BoekUitkomst)> gevonden;
    };
    std::optional<Open> m_open;
    std::unique_ptr<NaKijker> m_nakijker;
};
