#pragma once

#include <array>

// One statement of the catalogue as written in the source. A statement with one text for both
// server kinds has only `sql`; a statement that differs per server kind has `mysql` and/or
// `firebird`, which replace `sql` on that server kind.
struct QueryCatalogusRegel
{
    int nr = 0;
    int soort = 0;
    int params = 0;
    const char *omschr = "";
    const char *tabellen = "";
    const char *sql = "";
    const char *mysql = nullptr;
    const char *firebird = nullptr;
    const char *indexVelden = "";
    const char *masterVelden = "";
    // The list opens on its last row: it is also read from its end (the order by reversed).
    bool vanAchteren = false;
};

constexpr int AantalQueryCatalogusRegels = 398;

extern const std::array<QueryCatalogusRegel, AantalQueryCatalogusRegels> QueryCatalogusRegels;
