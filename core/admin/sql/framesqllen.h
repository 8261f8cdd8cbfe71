#pragma once

#include "core/venster/zelkframe.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSplitter;
class QTableView;
class QToolButton;
class ZelkDbMemo;
class ZelkDbNavigator;
class ZelkDataset;

// The SQL console: a library of named statements in table SQL, the current statement with
// lists of table and column names, a result grid with its count, and the export of a result.
class TFramesql : public TZelkFrame
{
    Q_OBJECT

public:
    explicit TFramesql(QWidget *ouder = nullptr);
    ~TFramesql() override;

    void InitFrame() override;
    void Starten() override;
    void Openen() override;
    void Sluiten() override;

    void DBMemo1Change();
    void ToolButton11Click(); // run
    void ToolButton13Click(); // execute
    void SluitenClick();
    void TabelnamenClick();
    void SpeedButton1Click(); // insert the table name
    void SpeedButton2Click(); // insert the column name
    void btnExportClick();

    ZelkDataset *Bibliotheek() const;
    ZelkDataset *Resultaat() const;

    ZelkDbNavigator *DBNavigator1 = nullptr;
    QSplitter *Splitter = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QTableView *DBGrid9 = nullptr;
    QGroupBox *GroupBox9 = nullptr;
    ZelkDbMemo *DBMemo1 = nullptr;
    QListWidget *Tabelnamen = nullptr;
    QListWidget *FieldListBox = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QGroupBox *GroupBoxResultaat = nullptr;
    QToolButton *ToolButton11 = nullptr;
    QToolButton *ToolButton13 = nullptr;
    QToolButton *btnSluiten = nullptr;
    QLabel *lbAantal = nullptr;
    QPushButton *btnExport = nullptr;
    QTableView *DBGrid1 = nullptr;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void ZetPaneelhoogtes();
    void VoegNaamIn(const QListWidget *lijst);
    void GeefResultaatTerug();

    bool m_hoogtesGezet = false;
};

// Kept for the whole run: the library's and the result's slot (-1 when none) and the ID of the
// library row that was current when the page was left (-1 at start).
extern int SqlBibliotheekSlot;
extern int SqlResultaatSlot;
extern int SqlOnthoudenID;
