#pragma once

#include "core/venster/weekafsluiting.h"
#include "core/venster/zelkframe.h"

class QAction;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTableView;
class QToolBar;
class ZelkDbCtrlGrid;
class ZelkDataset;
class ZelkDbCheckBox;
class ZelkDbEdit;
class ZelkDbText;

// The debtors page: the invoices beside a search box, the current one with its text image and
// lines, the reprint, the week close marking, the deletes and the totals.
constexpr int PrintopdrachtFaktuurNogmaals = 12;

class TFrameDebiteuren : public TZelkFrame, public TWeekAfsluitPagina
{
    Q_OBJECT

public:
    explicit TFrameDebiteuren(QWidget *ouder = nullptr);
    ~TFrameDebiteuren() override;

    void InitFrame() override;
    void Starten() override;
    void Openen() override;
    void Sluiten() override;
    QMenu *PaginaMenu() override { return m_menu; }
    bool VoerWeekActieUit(WeekActie actie) override;

    // Reprints the current invoice; lines are rebuilt from the image first when it is a
    // collective invoice or has none. True when it was printed.
    bool PrintFaktuur(int soort, int rapportNr);
    bool WeekAfsluitenExecute();
    bool AfdrukVerdichttelijstExecute();
    void TotaalbedragDebiteurenExecute();
    bool VerwijderVERWERKTEdebiteurenExecute();
    // The current invoice number, 0 when there is none.
    int HuidigFaktnr() const;

    // The invoice list, nullptr while it is closed.
    ZelkDataset *Debiteuren() const;

    QLineEdit *EdZoek = nullptr;
    ZelkDbCtrlGrid *DBCtrlGrid4 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    ZelkDbEdit *DBEdit1 = nullptr;
    ZelkDbCheckBox *DBCheckBox4 = nullptr;
    ZelkDbCheckBox *DBCheckBox5 = nullptr;
    ZelkDbCheckBox *DBCheckBox6 = nullptr;
    QLabel *Label2 = nullptr;
    QPlainTextEdit *DBMemo4 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QToolBar *ToolBar6 = nullptr;
    QAction *DrukFactuurAf = nullptr;
    QAction *AfdrukVerdichttelijst = nullptr;
    QAction *AfdrukLijstFacturen = nullptr;
    QAction *WeekAfsluiten = nullptr;
    QAction *TotaalbedragDebiteuren = nullptr;
    QAction *VerwijderBetaaldeDebiteuren = nullptr;
    QAction *VerwijderVERWERKTEdebiteuren = nullptr;
    QAction *VerwijderGEPRINTEdebiteuren = nullptr;
    QAction *VerwijderDEZEdebiteur = nullptr;
    QAction *KnoppenbalkAanUit = nullptr;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    QGroupBox *maakKlantGroep(QWidget *ouder);
    QGroupBox *maakFaktuurGroep(QWidget *ouder);
    ZelkDbText *veldTekst(QFormLayout *groep, const QString &titel, const QString &veld,
                          bool klant);
    void bindVelden(bool aan);
    void toonHuidige();
    bool verwijder(const QString &vraag, const std::function<bool()> &werk);
    QChar recht() const;

    QMenu *m_menu = nullptr;
    struct Binding
    {
        ZelkDbText *tekst;
        QString veld;
        bool klant; // from the customer detail, else from the invoice list
    };
    QList<Binding> m_teksten;
};
