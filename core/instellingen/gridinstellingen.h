#pragma once

#include <QString>

#include <array>

class QTableView;

constexpr int MaxGridKolommen = 10;
constexpr int AantalGridInstellingen = 30;

// One stored column layout of a data grid. Widths are fractions of the screen's work-area width
// so that a layout carries over between screens of different sizes.
struct TGridInstelling
{
    int kolommen = 0; // 0: no layout stored
    std::array<QString, MaxGridKolommen> titel;
    std::array<double, MaxGridKolommen> breedte{0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
    std::array<QString, MaxGridKolommen> veld;
};

// Index 1..30 is GridNr 1..30; index 0 is unused.
extern std::array<TGridInstelling, AantalGridInstellingen + 1> GridInstellingen;

// What a layout needs of a grid; GridKolommenVanView adapts a table view over a dataset model.
class GridKolommen
{
public:
    virtual ~GridKolommen() = default;
    virtual int aantal() const = 0;
    virtual QString veld(int kolom) const = 0;
    virtual void zetVeld(int kolom, const QString &veld) = 0;
    virtual QString titel(int kolom) const = 0;
    virtual void zetTitel(int kolom, const QString &titel) = 0;
    virtual int breedte(int kolom) const = 0; // pixels
    virtual void zetBreedte(int kolom, int breedte) = 0;
};

// Applies stored layout n; a layout for another number of columns is ignored.
void ZetGridKolommen(GridKolommen &grid, int gridNr, int werkgebiedBreedte);
// Keeps the first `aantal` columns of the grid as layout n.
void BewaarGridKolommen(const GridKolommen &grid, int gridNr, int aantal, int werkgebiedBreedte);

// The same for a grid bound to a dataset with bindGrid. The grid keeps the layout across all its
// later bindings, and the widths the user gives its columns go into the layout as he gives them.
// Applied to a grid that has no data bound yet, or whose dataset is not open yet, the layout
// waits until it has. Kept from a grid without known columns, the layout stays as it is.
void ZetGridKolommen(QTableView *grid, int gridNr);
void BewaarGridKolommen(QTableView *grid, int gridNr, int aantal);

// Width of the primary screen's work area in pixels.
int WerkgebiedBreedte();

// The layouts back to "nothing stored".
void WisGridInstellingen();
