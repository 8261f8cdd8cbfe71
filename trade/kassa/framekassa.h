#pragma once

#include "core/venster/weekafsluiting.h"
#include "core/venster/zelkframe.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class NaKijker;
class QToolBar;

// The cash register page: the list of cash mutations, a manual booking, the total, the printed
// list and the reset.
class TFrameKassa : public TZelkFrame, public TWeekAfsluitPagina
{
    Q_OBJECT

public:
    explicit TFrameKassa(QWidget *ouder = nullptr);
    ~TFrameKassa() override;

    void InitFrame() override;
    void Starten() override;
    void Sluiten() override;
    QMenu *PaginaMenu() override { return m_menu; }
    bool VoerWeekActieUit(WeekActie actie) override;

    void Button1Click();
    void Button2Click();
    void Edit2Change();
    void TotaalInKassaExecute();
    // True when the list reached a printer.
    bool AfdrukkenKassalijstExecute();
    // True when the register was emptied.
    bool NulstellenKassaExecute();
    void KnoppenbalkAanUitExecute();

    QLabel *Label5 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QLineEdit *EditWegens = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QAction *TotaalInKassa = nullptr;
    QAction *AfdrukkenKassalijst = nullptr;
    QAction *NulstellenKassa = nullptr;
    QAction *KnoppenbalkAanUit = nullptr;

protected:
    // Enter anywhere in the input group presses OK once it is the default button.
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    // While a mutation's outcome is not known, it is looked up again now and then; the truth is
    // shown as soon as the server can tell.
    void KijkOpenMutatieNa();

    QMenu *m_menu = nullptr;
    NaKijker *m_naKijker = nullptr;
};

// The pool slot of the page's KASSA list, kept for the whole run (0 when closed).
extern int KassaSlot;
