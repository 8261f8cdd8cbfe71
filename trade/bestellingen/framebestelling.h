#pragma once

#include "core/venster/zelkframe.h"

class PaneelMaten;
class QGroupBox;
class QLabel;
class QPushButton;
class QSplitter;
class QTableView;
class ZelkDbNavigator;
struct BestelwijzeVraag;

// The purchase-orders page: the suppliers to order from, the pending order list of one of them
// built from stock levels, rush orders and extra orders, its printed or mailed order and its
// processing into an order.
class TFrameBestelling : public TZelkFrame
{
    Q_OBJECT

public:
    explicit TFrameBestelling(QWidget *ouder = nullptr);
    ~TFrameBestelling() override;

    void InitFrame() override;
    void Starten() override;
    void Openen() override;
    void Sluiten() override;

    void Button4Click();  // 1. Zoek leverancier
    void Button5Click();  // 2a. Maak lijst
    void Button8Click();  // 2b. Maak lijst
    void Button6Click();  // Geschat totaalbedrag
    void Button7Click();  // 4a. Afdruk
    void Button14Click(); // 4b. E-mail
    void Button13Click(); // 5. Verwerken
    bool bestelvoorverwijderen();
    // The order-method question for an article with both a rush order and a shortage.
    int VraagBestelwijze(const QString &naam, const BestelwijzeVraag &vraag);

    QWidget *Panel11 = nullptr;
    QSplitter *Splitter = nullptr;
    QGroupBox *GroupBox19 = nullptr;
    QTableView *DBGrid5 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *Button5 = nullptr;
    QGroupBox *GroupBox21 = nullptr;
    ZelkDbNavigator *DBNavigator10 = nullptr;
    QTableView *DBGrid6 = nullptr;
    QPushButton *Button8 = nullptr;
    QGroupBox *GroupBox20 = nullptr;
    QLabel *Label18 = nullptr;
    ZelkDbNavigator *DBNavigator9 = nullptr;
    QPushButton *Button6 = nullptr;
    QPushButton *Button7 = nullptr;
    QPushButton *Button14 = nullptr;
    QPushButton *Button13 = nullptr;
    QLabel *Label1 = nullptr;
    QTableView *DBGrid7 = nullptr;

private:
    void openLijst();
    void sluitLijst();
    void sluitLeveranciers();
    void lijstGemaakt();
    // The order number of the current list: drawn once, kept for reprints; 0 when none.
    int ordernummer();

    PaneelMaten *m_maten = nullptr;
};

// The page's state for the whole run.
struct BestellingToestand
{
    int leveranciersSlot = 0;
    int lijstSlot = 0;
    int extraSlot = 0;
    QString code;        // current supplier
    int bestelwijze = 0; // Bestelwijze
    int ordernr = 0;     // drawn for the current supplier's list, until processed
    QString ordernrVan;
};
extern BestellingToestand Bestelling;
