/*
 * Keeps the column layout of each numbered grid (1..AantalGridInstellingen) in GridInstellingen.
 * BewaarGridKolommen copies the field, title and width of every column from a GridKolommen,
 * storing the width as a fraction of the work area. ZetGridKolommen puts a layout back onto a grid
 * with the same column count and turns the fractions into pixels again.
 */
#include "core/gridinstellingen.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

// Index 0 is never used: geldigNr admits only 1..AantalGridInstellingen.
std::array<TGridInstelling, AantalGridInstellingen + 1> GridInstellingen;

namespace {
bool geldigNr(int gridNr)
{
    return gridNr >= 1 && gridNr <= AantalGridInstellingen;
}
} // namespace

void ZetGridKolommen(GridKolommen &grid, int gridNr, int werkgebiedBreedte)
{
    if (!geldigNr(gridNr))
        return;
    const TGridInstelling &l = GridInstellingen[gridNr];
    // A layout saved for another number of columns belongs to an older version of the page.
    if (l.kolommen <= 0 || l.kolommen != grid.aantal() || l.kolommen > MaxGridKolommen)
        return;
    for (int i = 0; i < l.kolommen; ++i) {
        // A column saved without a field keeps whatever the grid shows there now.
        if (l.veld[i].isEmpty())
            continue;
        grid.zetVeld(i, l.veld[i]);
        if (!l.titel[i].isEmpty())
            grid.zetTitel(i, l.titel[i]);
        // The fraction goes back to pixels, truncated: 0.25 on a 1600-pixel work area gives 400.
        if (l.breedte[i] > 0)
            grid.zetBreedte(i, static_cast<int>(std::trunc(werkgebiedBreedte * l.breedte[i])));
    }
}

void BewaarGridKolommen(const GridKolommen &grid, int gridNr, int aantal, int werkgebiedBreedte)
{
    if (!geldigNr(gridNr) || aantal <= 0 || werkgebiedBreedte <= 0)
        return;
    aantal = std::min({aantal, MaxGridKolommen, grid.aantal()});
    if (aantal <= 0)
        return;
    TGridInstelling &l = GridInstellingen[gridNr];
    l.kolommen = aantal;
    for (int i = 0; i < aantal; ++i) {
        l.titel[i] = grid.titel(i).left(50);
        l.veld[i] = grid.veld(i).left(40);
        l.breedte[i] = static_cast<double>(grid.breedte(i)) / werkgebiedBreedte;
    }
}

int WerkgebiedBreedte()
{
    const QScreen *scherm = QGuiApplication::primaryScreen();
    // Without a primary screen the width is taken as 1024, so the stored fractions still turn into
    // pixels.
    return scherm ? scherm->availableGeometry().width() : 1024;
}

void WisGridInstellingen()
{
    GridInstellingen.fill(TGridInstelling{});
}
