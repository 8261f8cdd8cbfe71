#pragma once

#include <QMetaObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class ZelkDataset;

// The stock of project lines. A line's OUDAANTAL is what it has taken out of stock: its AANTAL
// once posted, 0 on a quotation. Every booking moves the article's stock and turnover counter,
// and those of each member when the article is a set, by the difference, in one transaction
// with the line itself.

// Books q of the article and of each of its set members with catalogue statement `nr` (stock
// down and turnover up for the "take" statement); false when a statement failed.
bool BoekArtikelMetLeden(int nr, const QString &artnr, double q);

// Brings the current line's booking to what it takes now: AANTAL, or 0 on a quotation. Books the
// difference with OUDAANTAL, sets OUDAANTAL and posts the line. An article taken by the line
// under `geboektArtnr` (another number than the line's own) is given back first. Lines without an
// article or with an invoice number are never booked. False (nothing booked) when a step failed.
bool WerkVoorraadBij(ZelkDataset &regel, bool offerte, const QString &geboektArtnr = {});

// A change of the project's kind between quotation and another kind: every line's booking is
// brought to what it takes under the new kind, in one transaction. A pending edit is posted
// first (and booked under the old kind).
bool ZetSoortOm(ZelkDataset &regels, bool offerte);

// Why the current line can't be deleted, or empty when it can.
QString RegelVerwijderBezwaar(const ZelkDataset &regels);
// Gives the current line's booked quantity back and deletes the line, both or neither.
bool VerwijderRegel(ZelkDataset &regels);

// Keeps the lines of an open project booked: each post of a line books its change, including a
// change of article, in one transaction with the line; a post whose booking fails fails whole.
// `offerte` says whether the project is a quotation.
class ProjectRegelBoeker
{
public:
    ProjectRegelBoeker(ZelkDataset &regels, std::function<bool()> offerte);
    ~ProjectRegelBoeker();
    ProjectRegelBoeker(const ProjectRegelBoeker &) = delete;
    ProjectRegelBoeker &operator=(const ProjectRegelBoeker &) = delete;

private:
    ZelkDataset &m_regels;
    std::function<bool()> m_offerte;
    QString m_geboektArtnr; // the article of the line as it was when its edit began
    std::optional<QString> m_nogGeboektArtnr; // that article, for an edit a failed post resumes
    bool m_boekt = false;   // within the booking of a post
    QMetaObject::Connection m_verbinding;
};
