#include "core/instellingen/gridinstellingen.h"

#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/gridbound.h"
#include "platform/dbwidgets/zelktablemodel.h"

#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>

#include <algorithm>
#include <memory>
#include <cmath>

std::array<TGridInstelling, AantalGridInstellingen + 1> GridInstellingen;

namespace {
bool geldigNr(int gridNr)
{
    return gridNr >= 1 && gridNr <= AantalGridInstellingen;
}

// A table view over a dataset model. Field names and titles are gathered and handed to the model
// at once, because the model rebuilds its columns (and the view its widths) on every change.
class TableViewKolommen : public GridKolommen
{
public:
    explicit TableViewKolommen(QTableView *view)
        : m_view(view)
        , m_model(qobject_cast<ZelkTableModel *>(view->model()))
    {
        const int n = m_model ? m_model->columnCount() : 0;
        for (int i = 0; i < n; ++i) {
            const int veldIndex = m_model->fieldIndex(i);
            const ZelkField *f = veldIndex >= 0 ? m_model->dataset()->field(veldIndex) : nullptr;
            m_velden << (f ? f->name() : QString());
            m_titels << m_model->headerData(i, Qt::Horizontal).toString();
            m_breedtes << view->columnWidth(i);
            m_uitlijningPerVeld.insert(m_velden.last().toUpper(), m_model->alignment(i));
        }
    }
    int aantal() const override { return int(m_velden.size()); }
    QString veld(int k) const override { return m_velden.value(k); }
    void zetVeld(int k, const QString &v) override { m_velden[k] = v; }
    QString titel(int k) const override { return m_titels.value(k); }
    void zetTitel(int k, const QString &t) override { m_titels[k] = t; }
    int breedte(int k) const override { return m_breedtes.value(k); }
    void zetBreedte(int k, int b) override { m_breedtes[k] = b; }

    void toepassen()
    {
        if (!m_model)
            return;
        // A column keeps the alignment of its field, wherever the layout puts the field.
        QList<Qt::Alignment> uitlijningen;
        for (const QString &veld : std::as_const(m_velden))
            uitlijningen << m_uitlijningPerVeld.value(veld.toUpper());
        m_model->setColumns(m_velden, m_titels, uitlijningen);
        for (int i = 0; i < m_breedtes.size(); ++i)
            m_view->setColumnWidth(i, m_breedtes[i]);
    }

private:
    QTableView *m_view;
    ZelkTableModel *m_model;
    QStringList m_velden;
    QStringList m_titels;
    QList<int> m_breedtes;
    QHash<QString, Qt::Alignment> m_uitlijningPerVeld;
};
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
        if (l.veld[i].isEmpty())
            continue;
        grid.zetVeld(i, l.veld[i]);
        if (!l.titel[i].isEmpty())
            grid.zetTitel(i, l.titel[i]);
        if (l.breedte[i] > 0)
            // Truncated, but a width stored from whole pixels must come back whole: without the
            // small allowance 389 / 1600 * 1600 gives 388.99999... and a column would lose a
            // pixel at every tab change.
            grid.zetBreedte(i,
                            static_cast<int>(std::trunc(werkgebiedBreedte * l.breedte[i] + 1e-6)));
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

namespace {
// The model knows its field names only once its dataset is open.
bool kolommenBekend(const ZelkTableModel &model)
{
    if (model.columnCount() == 0)
        return false;
    for (int i = 0; i < model.columnCount(); ++i)
        if (model.fieldIndex(i) < 0)
            return false;
    return true;
}
} // namespace

void ZetGridKolommen(QTableView *grid, int gridNr)
{
    if (!grid)
        return;
    auto *model = qobject_cast<ZelkTableModel *>(grid->model());
    if (!model) {
        // A page applies its layouts when it is set up, before its data is bound to the grid.
        whenGridBound(grid, [grid, gridNr] { ZetGridKolommen(grid, gridNr); });
        return;
    }
    if (!kolommenBekend(*model)) {
        // Bound before its dataset opened: the layout follows once the columns exist.
        auto wacht = std::make_shared<QMetaObject::Connection>();
        *wacht = QObject::connect(model, &QAbstractItemModel::modelReset, grid, [grid, gridNr, model, wacht] {
            if (!kolommenBekend(*model))
                return;
            QObject::disconnect(*wacht);
            ZetGridKolommen(grid, gridNr);
        });
        return;
    }
    TableViewKolommen kolommen(grid);
    ZetGridKolommen(kolommen, gridNr, WerkgebiedBreedte());
    kolommen.toepassen();
}

void BewaarGridKolommen(QTableView *grid, int gridNr, int aantal)
{
    if (grid)
        BewaarGridKolommen(TableViewKolommen(grid), gridNr, aantal, WerkgebiedBreedte());
}

int WerkgebiedBreedte()
{
    const QScreen *scherm = QGuiApplication::primaryScreen();
    return scherm ? scherm->availableGeometry().width() : 1024;
}

void WisGridInstellingen()
{
    GridInstellingen.fill(TGridInstelling{});
}
