#pragma once

#include "core/venster/weekafsluiting.h"
#include "core/venster/zelkframe.h"
#include "trade/verkoop/verkoopregels.h"

#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class NaKijker;
class QToolBar;
class ZelkDataset;

class TFrameVerkoop;

// What a processing run of the pending sale came to. NietGestart: cancelled or refused before
// anything was booked; Geslaagd: every step succeeded; Mislukt: a step failed after others may
// have booked, so the sale must be cleared by hand before it can be processed again.
enum class VerwerkUitkomst { NietGestart, Geslaagd, Mislukt };

// The processing of the pending sale behind "Verwerk" (payment dialog and bookings). It reads
// the page's lines (VerkoopRegels, VerkoopTotaalInc), prints the receipt with PrintKassaBon and
// shows its own messages; the page then clears the sale or blocks it as the outcome says.
using TVerkoopVerwerker = std::function<VerwerkUitkomst(TFrameVerkoop &pagina)>;
void ZetVerkoopVerwerker(TVerkoopVerwerker verwerker);

// The sales-report actions of the page's menu, set by the units that own them; each answers
// whether it did its work (the week close asks). An action without one stays disabled.
struct TVerkoopRapportActies
{
    std::function<bool(QWidget *ouder)> AfdrukOmzetEnWinst;
    std::function<bool(QWidget *ouder)> VolledigeLijstMetTotalen;
    std::function<bool(QWidget *ouder)> NulstellenVerkooplijst;
    std::function<bool(QWidget *ouder)> HerstelPinContant;
};
TVerkoopRapportActies &VerkoopRapportActies();

// The counter-sale page: articles looked up by number, description or barcode become pending
// lines of this user and workstation; the totals show beside them.
class TFrameVerkoop : public TZelkFrame, public TWeekAfsluitPagina
{
    Q_OBJECT

public:
    explicit TFrameVerkoop(QWidget *ouder = nullptr);
    ~TFrameVerkoop() override;

    void InitFrame() override;
    void Starten() override;
    void Sluiten() override;
    QMenu *PaginaMenu() override { return m_menu; }
    bool VoerWeekActieUit(WeekActie actie) override;

    void BepaalTotalen();
    void ZoekOpArtikelNr();
    void ZoekOpOmschrijving();
    // Deletes every pending line and clears the entry; true when all were deleted.
    bool VerwijderTempVerkoop();
    // The receipt of the pending sale; true when it was printed.
    bool PrintKassaBon();
    // The pending lines as they are now.
    QList<VerkoopRegel> VerkoopRegels() const;

    void btWisClick();
    void btAcceptClick();
    void btWisRegelClick();
    void BtWisVerkoopClick();
    void btVerwerkClick();
    void KnoppenbalkAanUitExecute();

    QGroupBox *GroupBox1 = nullptr;
    QLineEdit *EdArtNr = nullptr;
    QLineEdit *EdOmschr = nullptr;
    QLineEdit *EdPrijs = nullptr;
    QComboBox *cbBTW = nullptr;
    QComboBox *cbAantal = nullptr;
    QComboBox *cbKorting = nullptr;
    QLabel *lbPrijsIncl = nullptr;
    QLabel *lbGroep = nullptr;
    QLabel *lbLokatie = nullptr;
    QLabel *lbVoorraad = nullptr;
    QLabel *lbBesteld = nullptr;
    QLabel *lbSet = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QLabel *lbEx = nullptr;
    QLabel *lbBTW = nullptr;
    QLabel *lbTot = nullptr;
    QPushButton *btWis = nullptr;
    QPushButton *btAccept = nullptr;
    QPushButton *btWisRegel = nullptr;
    QPushButton *BtWisVerkoop = nullptr;
    QPushButton *btVerwerk = nullptr;
    QTableView *DBGrid1 = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QAction *AfdrukOmzetEnWinst = nullptr;
    QAction *VolledigeLijstMetTotalen = nullptr;
    QAction *NulstellenVerkooplijst = nullptr;
    QAction *HerstelPinContant = nullptr;
    QAction *KnoppenbalkAanUit = nullptr;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    // Digits, the comma and Backspace type; the point and the keypad's decimal key type the
    // decimal comma while the field has none; other typed characters are swallowed.
    bool EdPrijsKeyPress(const QKeyEvent &toets);
    void VulVeldenUitArtikel(const ZelkDataset &artikel);
    void ZetVerwerkKnoppen();
    // A sale whose outcome was not known is looked up again (the next action, and a timer while
    // it waits); true when the outcome became known and was shown.
    bool KijkOpenVerkoopNa();
    void SluitOmschrSlot();
    ZelkDataset *Regels() const;
    bool EdOmschrEnter();
    bool EdOmschrOpNeer(bool op);

    QMenu *m_menu = nullptr;
    // The prices of the article shown and the price text the field showed for it; a line whose
    // price field still reads so takes the article's own prices.
    std::optional<ArtikelPrijs> m_artikelPrijs;
    QString m_getoondePrijs;
    NaKijker *m_naKijker = nullptr;
};

// State of the page's unit that outlives the page (it is freed on every tab change).
extern int TempVerkSlot;   // slot of the pending lines; 0 or below: closed
extern int ArtNrSlot;      // slot of the last lookup by number
extern int OmschrSlot;     // slot of the description hits, open for Up and Down
extern QString ZoekOmschr; // the last description searched
extern double Kostprijs;   // purchase price of the article shown, in the base currency
extern double VerkoopTotaalEx;
extern double VerkoopTotaalBTW;
extern double VerkoopTotaalInc;
