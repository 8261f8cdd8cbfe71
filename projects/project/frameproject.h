#pragma once

#include "core/database/boekingsmerk.h"
#include "core/venster/zelkframe.h"
#include "projects/facturering/projectdocumenten.h"

#include <QAbstractItemView>

#include <functional>
#include <memory>

class NaKijker;
class QAction;
class TdlgFaktuurProject;
class TdlgServiceDB;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QTableView;
class QToolBar;
class QToolButton;
class ProjectRegelBoeker;
class ZelkDbCtrlGrid;
class ZelkDataset;
class ZelkDbComboBox;
class ZelkDbEdit;
class ZelkDbMemo;
class ZelkKeuzelijstCel;

// The projects page: projects found by a search text and shown as cards, the current one edited
// in place with its lines and remarks, moved to and from the history and printed.
class TFrameProject : public TZelkFrame
{
    Q_OBJECT

public:
    explicit TFrameProject(QWidget *ouder = nullptr);
    ~TFrameProject() override;

    void InitFrame() override;
    void Starten() override;
    void Openen() override;
    void Sluiten() override;
    QMenu *PaginaMenu() override { return m_menu; }

    ZelkDataset *Lijst() const;
    ZelkDataset *Klant() const;
    // The current project's remarks: read for that project alone, not with the whole list.
    ZelkDataset *Opmerkingen() const;
    ZelkDataset *Regels() const;
    // The current project's number; -1 when there is none.
    int HuidigNummer() const;
    // Re-reads the list with an empty search text and goes to that project.
    void GaNaar(int nummer);

    void NieuwProject();
    void VerwijderProject();
    void BrengNaarHistory();
    void OpenHistory();
    void DrukProjectAf();
    void DrukNotities();
    void DrukProjectenLijst();
    void MaakFaktuurProFormaOfOfferte();
    // An invoice whose outcome was not known is looked up again; true when it has become known
    // (and the user was told), false while it waits or when none does.
    bool KijkOpenFaktuurNa();
    void MaakPakbon();
    void InvoegenServiceDB();
    void KiesKlant();
    void ZoekOpKlantnaam();
    void DatumInvullen();
    void TijdInvoegen();
    void OpslaanAlsTekst();
    void ImporteerTekst();
    void RegelToevoegen();
    void RegelVerwijderen();

    // How the invoicing dialog and the packing slip are shown; tests put their own in place.
    std::function<void(TdlgFaktuurProject &)> ToonFaktuurDialoog;
    ToonAfdrukDialoog ToonPakbonDialoog = ToonModaal;
    std::function<int(TdlgServiceDB &)> ToonServiceDialoog;

    QToolBar *ToolBar9 = nullptr;
    QWidget *Panel9 = nullptr;
    QLineEdit *EdZoek = nullptr;
    ZelkDbCtrlGrid *DBCtrlGrid6 = nullptr;
    QGroupBox *GroupBox16 = nullptr;
    ZelkDbEdit *NUMMER = nullptr;
    ZelkDbComboBox *DBComboBox1 = nullptr; // door
    ZelkDbComboBox *DBComboBox2 = nullptr; // soort
    ZelkDbComboBox *DBComboBox3 = nullptr; // status
    ZelkDbEdit *DBEdit55 = nullptr;        // omschr
    ZelkDbEdit *DBEdit56 = nullptr;        // ordernr
    ZelkDbEdit *KLANTNR = nullptr;
    ZelkDbEdit *KlantNaam = nullptr;
    ZelkDbEdit *KlantTel = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton4 = nullptr;
    QTableView *DBGrid4 = nullptr;
    QAction *ToolButton53 = nullptr; // add a line
    QAction *ToolButton52 = nullptr; // delete a line
    ZelkDbMemo *DBMemo5 = nullptr;
    QAction *ActNieuwProject = nullptr;
    QAction *ActVerwijderProject = nullptr;
    QAction *ActBrengNaarHistory = nullptr;
    QAction *ActOpenHistory = nullptr;
    QAction *ActDrukProjectAf = nullptr;
    QAction *ActDrukProjectenLijst = nullptr;
    QAction *ActFaktuur = nullptr;
    QAction *ActPakbon = nullptr;
    QAction *ActNogTeFactureren = nullptr;
    QAction *ActKnoppenbalk = nullptr;
    QAction *ActInvoegenServiceDB = nullptr;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QAction *actie(const QString &tekst, const QString &hint);
    void vulKeuzes();
    void zetMaten();
    void bind(bool aan);
    void soortGekozen();
    void soortNagekeken(BoekUitkomst uitkomst);
    bool offerte() const;
    bool verzamel() const;
    void huidigeWijzigt();
    void gridToets(QKeyEvent *toets, bool &verwerkt);
    void gridBinnen();
    void gridVerlaten();
    void regelsModus();
    void plaatsBtwKeuzelijst();
    int kolomVan(const char *veld, int standaard) const;
    void zoekArtikel(bool opNummer);
    void neemArtikelOver(const ZelkDataset &artikel);
    void kiesKolom(const char *veld, int standaard);
    QString kolomVeld() const;
    void voegInMemo(const QString &tekst);
    // Appends a block to the current project's remarks on a line of its own and saves them.
    bool voegToeAanOpmerkingen(const QString &tekst);
    void bewaar();

    QMenu *m_menu = nullptr;
    NaKijker *m_naKijker = nullptr;
    QSplitter *m_splitter = nullptr;
    QSplitter *m_paneel = nullptr;
    std::unique_ptr<ProjectRegelBoeker> m_boeker;
    bool m_maatGezet = false;
    QString m_soortGeboekt; // the kind the current project's lines are booked under
    ZelkKeuzelijstCel *m_btwCel = nullptr;
    QAbstractItemView::EditTriggers m_bewerken; // how the line grid opens a cell, when it may
};
