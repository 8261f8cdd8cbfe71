#pragma once

#include <QString>

#include <array>

// One numbered statement of the program's own SQL.
struct TZelkSQL
{
    QString Omschr;   // description, informative only
    QString Tabellen; // tables concerned, informative only
    int Soort = 0;    // 0 never run, 1 read-only select, 2 updatable select, 3 no result,
                      // 4 read-only detail select, 5 updatable detail select
    int Params = 0;   // parameters bound from the parameter list
    int Begrens = 0;  // row limit, 0 = none
    QString SQL;
    QString IndexVelden;
    QString MasterVelden;
    // The same rows in reverse order, for a list that opens on its last row; empty for others.
    QString SQLVanAchteren;
};

// The statement with the terms of its final "order by" reversed: the same rows from the last.
QString MetOmgekeerdeVolgorde(const QString &sql);

// The room a search pattern has on Firebird, which gives a LIKE's parameter the width of the
// column it is compared with: a pattern that finds exactly the values holding a text is wider
// (its wildcards and escapes), up to 2 × 125 + 4 characters for a column of 125.
constexpr int ZoekPatroonRuimte = 254;
// The statement with every LIKE parameter given that room (Firebird's texts).
QString MetRuimeZoekParameters(const QString &sql);

constexpr int QueryCatalogusGrootte = 500; // room for the program's own entries after the index

extern std::array<TZelkSQL, QueryCatalogusGrootte> QueryCatalogus;
extern int MaxQueryNr;

// Fills the entries for the server kind and sets MaxQueryNr. When both flags are set the
// Firebird text wins; when neither is set the dialect entries stay empty.
void VulQueryCatalogus(bool isMySQL, bool isFirebird);
// The same, for the server kind of the connection file (IsMySQL / IsFirebird).
void VulQueryCatalogus();
