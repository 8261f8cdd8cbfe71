/*
 * Declares the articles page as a TZelkFrame and overrides its life-cycle hooks InitFrame,
 * Starten, Openen and Sluiten. The page's commands are public methods, and its widgets and actions
 * are public pointers that other code can reach directly. Every pointer starts null, so any use
 * before the frame has created its widgets must allow for that. The private helpers return built
 * widgets, bind a pair of datasets and adjust a width.
 */
#pragma once

#include "core/venster/zelkframe.h"

#include <QList>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolBar;
class QToolButton;
class QWidget;
class ZelkDataset;
class ZelkDbComboBox;
class ZelkDbCtrlGrid;
class ZelkDbEdit;
class ZelkDbLookupCombo;
class ZelkDbMemo;

// The articles page: the articles as cards beside a search box and, as far as the user's rights
// allow, one article shown and edited with its prices recalculated as they change.
class TFrameArtikelen : public TZelkFrame
{
    Q_OBJECT

public:
    explicit TFrameArtikelen(QWidget *ouder = nullptr);
    ~TFrameArtikelen() override;

    void InitFrame() override;
    void Starten() override;
    void Openen() override;
    void Sluiten() override;
    // Returns m_menu as it stands, so callers get null until the frame has assigned its menu.
    QMenu *PaginaMenu() override { return m_menu; }

    void Opslaan();
    void NieuwArtikel();
    void VerwijderArtikel(bool vragen);
    void NulstellenOmzetteller(int groep);
    void BalansLijstAfDrukkenExecute();
    void Etiket(bool volledig);
    void KopersBijArtikelExecute();
    void KnoppenbalkAanUitExecute();
    void WisLeverancier(int n);
    void ToonSetArtikelen();
    void OmzettellerNulStellenExecute();

    ZelkDataset *Lijst() const;
    ZelkDataset *Extra() const;

    QLineEdit *EdZoek = nullptr;
    ZelkDbCtrlGrid *DBCtrlGrid3 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *Label1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QToolBar *ToolBar3 = nullptr;
    QWidget *Panel4 = nullptr;
    QPushButton *Button1 = nullptr;
    ZelkDbEdit *EdNr = nullptr;
    ZelkDbEdit *EdOmschr = nullptr;
    ZelkDbEdit *EdInkoop = nullptr;
    ZelkDbEdit *EdMarge = nullptr;
    ZelkDbEdit *EdVerkoop = nullptr;
    ZelkDbEdit *EdVerkoopInc = nullptr;
    ZelkDbComboBox *cbValuta = nullptr;
    ZelkDbComboBox *DBComboBox1 = nullptr;
    ZelkDbComboBox *DBComboBox2 = nullptr;
    ZelkDbLookupCombo *DBLookupComboBox4 = nullptr;
    QList<ZelkDbLookupCombo *> Leveranciers;
    QLabel *LbIngevoerd = nullptr;
    QLabel *LbLevering = nullptr;

    QAction *ArtikelToevoegen = nullptr;
    QAction *ArtikelVerwijderen = nullptr;
    QAction *KnoppenbalkAanUit = nullptr;
    QAction *OmzettellerNulStellen1 = nullptr;
    QAction *BalansLijstAfDrukken = nullptr;
    QAction *EtiketVolledigBarcode = nullptr;
    QAction *EtiketBeperktBarcode = nullptr;
    QAction *KopersBijArtikel = nullptr;

protected:
    // Overrides QObject::eventFilter, so the frame sees the events of any object it has been
    // installed on before that object does, and can stop an event by returning true.
    bool eventFilter(QObject *object, QEvent *event) override;
    // Overrides QWidget::resizeEvent, which Qt calls after the frame's size has changed.
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *maakGegevens();
    QWidget *maakExtra();
    void bindDetails(ZelkDataset *lijst, ZelkDataset *extra);
    void openLookups();
    QChar recht() const;
    void zetKaartBreedte();

    QMenu *m_menu = nullptr;
    QList<ZelkDbEdit *> m_edits;
    QList<QCheckBox *> m_vinkjes;
    ZelkDbMemo *m_memo = nullptr;
    bool m_breedteGezet = false;
};
