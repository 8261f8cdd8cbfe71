#include "core/instellingen/gridinstellingen.h"

#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/gridbound.h"
#include "platform/dbwidgets/zelktablemodel.h"

#include <QGuiApplication>
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QTableView>

#include <algorithm>
#include <cmath>

std::array<TGridInstelling, AantalGridInstellingen + 1> GridInstellingen;

namespace {
bool geldigNr(int gridNr)
{
    return gridNr >= 1 && gridNr <= AantalGridInstellingen;
}

// A layout saved for another number of columns belongs to an older version of the page.
bool layoutGeldt(const TGridInstelling &l, int aantal)
{
    return l.kolommen > 0 && l.kolommen == aantal && l.kolommen <= MaxGridKolommen;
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
    if (!layoutGeldt(l, grid.aantal()))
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
bool kolommenBekend(const QTableView &view)
{
    const auto *model = qobject_cast<const ZelkTableModel *>(view.model());
    if (!model || model->columnCount() == 0)
        return false;
    for (int i = 0; i < model->columnCount(); ++i)
        if (model->fieldIndex(i) < 0)
            return false;
    return true;
}

// Keeps a grid's layout across the bindings of its data. Every binding (a search, a filter,
// another record's lines) builds the columns anew at default widths; the layout is applied again
// after each, and the widths the user gives the columns go into the layout as he gives them, so
// that neither a binding nor the page's Sluiten puts defaults in their place.
class GridLayoutBewaker : public QObject
{
public:
    GridLayoutBewaker(QTableView *view, int gridNr)
        : QObject(view)
        , m_view(view)
        , m_gridNr(gridNr)
    {
        setObjectName(QStringLiteral("GridLayoutBewaker"));
        followGridBindings(
            view, this,
            [this] {
                m_bindt = true;
                m_toont = false;
            },
            [this] {
                m_bindt = false;
                toepassen();
            });
        connect(view->horizontalHeader(), &QHeaderView::sectionResized, this,
                [this](int kolom, int, int breedte) {
                    if (m_bezig || !m_model || m_view->model() != m_model)
                        return;
                    // A width the page gives a column itself (its contents' width) is that
                    // column's default from then on: following the grid's width must not take
                    // it back.
                    if (m_volgBreedte && kolom < m_standaard.size())
                        m_standaard[kolom] = breedte;
                    if (m_toont)
                        onthoud();
                });
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        view->horizontalHeader()->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        // A grid gets its size before it counts as shown: both events may be the one that
        // finds it shown at its size.
        const bool opMaat = (event->type() == QEvent::Resize && object == m_view->viewport()) ||
                            (event->type() == QEvent::Show && object == m_view);
        if (opMaat)
            pasInBreedte();
        // The user takes the columns in hand: from now on they keep the widths he gives them.
        if (event->type() == QEvent::MouseButtonPress &&
            object == m_view->horizontalHeader()->viewport())
            m_volgBreedte = false;
        return QObject::eventFilter(object, event);
    }

    static GridLayoutBewaker *van(QTableView *view)
    {
        return view->findChild<GridLayoutBewaker *>(QStringLiteral("GridLayoutBewaker"),
                                                     Qt::FindDirectChildrenOnly);
    }

    void zetGridNr(int gridNr) { m_gridNr = gridNr; }

    // Applies the layout once the grid shows known columns; until then it waits.
    void toepassen()
    {
        volgModel();
        m_toont = false;
        if (!kolommenBekend(*m_view))
            return;
        m_bezig = true;
        TableViewKolommen kolommen(m_view);
        ZetGridKolommen(kolommen, m_gridNr, WerkgebiedBreedte());
        kolommen.toepassen();
        m_bezig = false;
        m_toont = true;
        // Only a grid that came without a layout of the user's follows its width; a layout the
        // page keeps in between (a search closes and saves it) changes nothing in that.
        if (m_eersteKeer) {
            m_volgBreedte = !layoutGeldt(GridInstellingen[m_gridNr], m_model->columnCount());
            m_eersteKeer = false;
        }
        onthoudStandaard();
    }

private:
    // Without a layout of the user's the columns come at their default widths, which may add up
    // to more than the grid shows, and the columns beyond its right edge (often the ones to fill
    // in) would be out of sight. They are narrowed to fit, none below its title, each time the
    // grid changes size until the user takes the columns in hand; a grid too narrow for all the
    // titles scrolls.
    void onthoudStandaard()
    {
        m_standaard.clear();
        for (int k = 0; m_model && k < m_model->columnCount(); ++k)
            m_standaard << m_view->columnWidth(k);
        pasInBreedte();
    }

    // The columns follow the grid's width, and the default widths kept are those of the columns
    // it shows.
    bool moetPassen() const
    {
        return m_volgBreedte && m_model && m_view->model() == m_model &&
               m_standaard.size() == m_model->columnCount();
    }

    void pasInBreedte()
    {
        if (!moetPassen() || !m_view->isVisible())
            return;
        const QHeaderView *kop = m_view->horizontalHeader();
        QList<int> minima;
        qint64 totaal = 0, rek = 0;
        for (int k = 0; k < m_standaard.size(); ++k) {
            const int b = kop->isSectionHidden(k) ? 0 : m_standaard[k];
            const int m = std::min(b, kop->sectionSizeHint(k));
            minima << m;
            totaal += b;
            rek += b - m;
        }
        const qint64 overschot = std::max<qint64>(0, totaal - m_view->viewport()->width());
        m_bezig = true;
        for (int k = 0; k < m_standaard.size(); ++k) {
            if (kop->isSectionHidden(k))
                continue;
            const qint64 ruimte = m_standaard[k] - minima[k];
            const qint64 minder = rek <= 0            ? 0
                                  : overschot >= rek ? ruimte
                                                     : (ruimte * overschot + rek - 1) / rek;
            m_view->setColumnWidth(k, int(m_standaard[k] - minder));
        }
        m_bezig = false;
    }

    void onthoud()
    {
        if (kolommenBekend(*m_view))
            BewaarGridKolommen(TableViewKolommen(m_view), m_gridNr, m_model->columnCount(),
                               WerkgebiedBreedte());
    }

    // New data in the same model keeps the view's widths when the columns stay; anything else
    // (a closed list, other columns) needs the layout again once the columns are known.
    void volgModel()
    {
        auto *model = qobject_cast<ZelkTableModel *>(m_view->model());
        if (model == m_model)
            return;
        for (const auto &c : std::as_const(m_verbindingen))
            disconnect(c);
        m_verbindingen.clear();
        m_model = model;
        if (!model)
            return;
        m_verbindingen << connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
            if (m_bezig || m_bindt)
                return;
            m_toonde = m_toont;
            m_aantalVoorReset = m_model->columnCount();
            m_toont = false;
        });
        m_verbindingen << connect(model, &QAbstractItemModel::modelReset, this, [this] {
            if (m_bezig || m_bindt || m_view->model() != m_model)
                return;
            if (m_toonde && m_model->columnCount() == m_aantalVoorReset && kolommenBekend(*m_view))
                m_toont = true;
            else
                toepassen();
        });
    }

    QTableView *m_view;
    int m_gridNr;
    QPointer<ZelkTableModel> m_model;
    QList<QMetaObject::Connection> m_verbindingen;
    bool m_toont = false; // the grid shows its layout: what the user changes is kept
    bool m_toonde = false;
    bool m_bezig = false; // applying the layout: its own changes are not the user's
    bool m_bindt = false; // within a binding: the layout follows at its end
    bool m_eersteKeer = true;
    bool m_volgBreedte = false; // no layout of the user's: the columns follow the grid's width
    QList<int> m_standaard;     // their default widths
    int m_aantalVoorReset = 0;
};
} // namespace

void ZetGridKolommen(QTableView *grid, int gridNr)
{
    if (!grid || !geldigNr(gridNr))
        return;
    GridLayoutBewaker *bewaker = GridLayoutBewaker::van(grid);
    if (bewaker)
        bewaker->zetGridNr(gridNr);
    else
        bewaker = new GridLayoutBewaker(grid, gridNr);
    bewaker->toepassen();
}

void BewaarGridKolommen(QTableView *grid, int gridNr, int aantal)
{
    // A grid between two bindings shows no columns of its own; the layout in memory is then
    // still the one the user last saw.
    if (grid && kolommenBekend(*grid))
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
