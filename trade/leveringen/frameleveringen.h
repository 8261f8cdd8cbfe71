#pragma once

#include "core/venster/zelkframe.h"

class PaneelMaten;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QTableView;
class QToolBar;
class ZelkDbCtrlGrid;

// The deliveries page: the processed orders beside a search box, the lines of the chosen one,
// typing what was delivered and booking it into stock, labels for the delivered pieces, and
// deleting lines and orders.
class TFrameLeveringen : public TZelkFrame
{
    Q_OBJECT

public:
    explicit TFrameLeveringen(QWidget *ouder = nullptr);
    ~TFrameLeveringen() override;

    void InitFrame() override;
    void Starten() override;
    void Openen() override;
    void Sluiten() override;
    QMenu *PaginaMenu() override { return m_menu; }

    void Button1Click(); // Alles geleverd
    void Button2Click(); // Niets geleverd
    void OKBtnClick();   // Verwerken
    void Button3Click(); // Verwijder regel
    void Button4Click(); // Uitg Etiket
    void Button5Click(); // Bep Etiket
    void VerwijderBestellingExecute();
    void KnoppenbalkAanUitExecute();

    QWidget *Panel3 = nullptr;
    QLineEdit *EdZoek = nullptr;
    ZelkDbCtrlGrid *DBCtrlGrid2 = nullptr;
    QLabel *Panel2 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *Button5 = nullptr;
    QLabel *Label2 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QToolBar *ToolBar2 = nullptr;
    QAction *VerwijderBestelling = nullptr;
    QAction *KnoppenbalkAanUit = nullptr;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void zetGeleverd(bool alles);
    void etiket(bool volledig);
    void toonKop();
    int huidigeOrder() const;

    QMenu *m_menu = nullptr;
    QSplitter *m_splitter = nullptr;
    PaneelMaten *m_maten = nullptr;
};

// The page's state for the whole run.
struct LeveringenToestand
{
    int lijstSlot = 0;
    int regelSlot = 0;
    QString zoektekst;
    int onthoudenOrder = -1;
};
extern LeveringenToestand Leveringen;
