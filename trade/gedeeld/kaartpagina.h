#pragma once

#include "core/venster/zelkframe.h"
#include "platform/db/transaction.h"

class NaKijker;

#include <QStringList>

#include <functional>
#include <optional>

class QAction;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QTableView;
class QToolBar;
class QVBoxLayout;
class ZelkDbCtrlGrid;
class ZelkDataset;
class ZelkDbEdit;
class ZelkDbMemo;
class ZelkDbNavigator;

// What a card page keeps for the whole run: it survives the page being freed on a tab change.
struct TKaartPaginaToestand
{
    int lijstSlot = -1;
    int extraSlot = -1;
    int contactSlot = -1;
    QString zoektekst;
    QString onthouden; // the key to go back to at the next opening
};

// The settings and statements that make a card page the customers' or the suppliers' page.
struct TKaartPaginaOpzet
{
    QString help;
    int rechtPositie;            // digit of the rights string the page obeys
    QString sleutel;             // key field of the list: KLANTNR, KORT
    QString contactSleutel;      // the contact's field that holds the key: KLANTID, LEVID
    int extraLezen, extraSchrijven, contactLezen, contactSchrijven;
    int gridNr;                  // stored layout of the contacts grid
    int *kolbreedte;             // personal list width, percent
    int *paneelhoogte;           // personal detail height, percent
    bool *knoppenbalk;           // personal toolbar flag
    bool zoekAltijd;             // Enter searches again even when the text did not change
    TKaartPaginaToestand *toestand;
    int kaartRegels;             // lines of text on a card
    QString soort;               // what a record is, as a contact belongs to one: klant, leverancier
    int houdVast;                // the select that holds a record's own row (a contact's owner)
};

// A page that lists records as cards beside a search box and shows the current one with its
// extra-data row and its contact persons, editable as far as the user's rights go: the frame
// of the customers and suppliers pages. The page itself lays out its detail fields, search
// statements and actions.
class TKaartPagina : public TZelkFrame
{
    Q_OBJECT

public:
    TKaartPagina(const TKaartPaginaOpzet &opzet, QWidget *ouder);
    ~TKaartPagina() override;

    void InitFrame() override;
    void Starten() override;
    void Openen() override;
    void Sluiten() override;
    QMenu *PaginaMenu() override { return m_menu; }

    // The rights digit the page obeys: '2' shows the details read-only, '3' and up may edit.
    QChar Recht() const;
    bool MagSchrijven() const { return Recht() >= QLatin1Char('3'); }
    ZelkDataset *Lijst() const;
    ZelkDataset *Extra() const;
    ZelkDataset *Contacten() const;
    // The key of the current record; empty when there is none.
    QString HuidigeSleutel() const;
    // Re-reads the list and goes to the record with that key.
    void GaNaar(const QString &sleutel);
    // Runs a new search as if typed and confirmed with Enter.
    void Zoek(const QString &tekst);

    QLineEdit *EdZoek = nullptr;
    ZelkDbCtrlGrid *Kaarten = nullptr;
    QGroupBox *Details = nullptr;
    QLabel *RechtLabel = nullptr;
    QTableView *DBGrid1 = nullptr;
    ZelkDbNavigator *DBNavigator1 = nullptr;
    QToolBar *Knoppenbalk = nullptr;

    // A delete not known yet is looked up; the user hears what became of it once it is known.
    void KijkVerwijderingNa();
    bool VerwijderingOpen() const { return m_openVerwijdering.has_value(); }

protected:
    // The statement that lists the records for a search text, and its parameters.
    virtual int LijstQuery(const QString &zoektekst, bool schrijven) const = 0;
    virtual QStringList ZoekParameters(const QString &zoektekst) const = 0;
    virtual QString KaartTekst(const ZelkDataset &lijst, int rij) const = 0;
    // Called after the list opened, for formats of its fields.
    virtual void NaOpenen() {}

    // Builders for the page's detail fields, bound to a field of the list or of the extra-data
    // row: each posts pending edits and takes the focus colour when entered. A password edit
    // shows dots until its reveal button is held down.
    enum class Bron { Lijst, Extra };
    ZelkDbEdit *MaakEdit(Bron bron, const QString &veld, QWidget *ouder);
    ZelkDbMemo *MaakMemo(const QString &veld, QWidget *ouder);
    QWidget *MaakWachtwoord(ZelkDbEdit *edit, QWidget *ouder);
    // An address field beside its button: "Stuur een mail" mails the address the way the
    // workstation is set up to, the web button opens the address through the safe link opener.
    // Both post pending edits first.
    QHBoxLayout *MetMailKnop(ZelkDbEdit *adres, const QString &knopNaam);
    QHBoxLayout *MetWebKnop(ZelkDbEdit *url, const QString &knopNaam, const QString &hint);
    // The toolbar's drop-down button for the label actions.
    // The toolbar's drop-down button with the label actions of the page menu's "Label afdrukken",
    // captioned with their full names.
    void VoegLabelKnopToe(QMenu *labels, const QStringList &knopTeksten);
    // Caption and hint of the toolbar's on/off entry, where a page names it otherwise.
    void ZetKnoppenbalkTekst(const QString &tekst, const QString &hint);
    // The contacts group: navigator and grid.
    QGroupBox *MaakContactgroep(QWidget *ouder);
    // The search box's row, for a choice beside the box.
    QHBoxLayout *ZoekLayout() const { return m_zoekLayout; }
    // Layout of the details box, under the rights label.
    QVBoxLayout *DetailLayout() const { return m_detailLayout; }
    // The details split in an upper and a lower part; the upper part's height is the personal
    // panel height.
    QSplitter *MaakPaneel(QWidget *boven, QWidget *onder);
    // Adds an action to the menu and the toolbar.
    QAction *Actie(const QString &tekst, const QString &hint, bool inKnoppenbalk = true);
    QMenu *Menu() const { return m_menu; }
    void ZetMenuTitel(const QString &titel);
    // Posts whatever is being typed anywhere before an action runs.
    void BewaarWijzigingen();
    // Deletes the current record with `verwijder` (VerwijderRecord) and says once what became of
    // it: nothing when deleted (the list is read again), else one message naming `soort` and
    // `sleutel` ("klant", "12"), with the server's failure when a statement failed. One whose
    // outcome is not known is looked up again by `nogOver` (the record's own rows) every few
    // seconds and before the next delete, and the user told once it is known.
    void Verwijder(const QString &soort, const QString &sleutel,
                   const std::function<CommitOutcome()> &verwijder,
                   const std::function<int()> &nogOver);
    // Whether nothing stands in the way of deleting: `bezwaar` says what does (empty: nothing).
    // An objection is said in one message, with the server's failure when a check failed.
    bool GeenBezwaar(const std::function<QString()> &bezwaar);
    // Gives the focus to an edit once the page has painted.
    void Focus(QWidget *w);

    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void zetMaten();
    void openDetails();
    void maakExtraRij();
    bool contactKlaar();
    void sluitDetails();
    void zoekToets();
    bool eventFilter(QObject *object, QEvent *event) override;

    TKaartPaginaOpzet m_opzet;
    QSplitter *m_splitter = nullptr;
    QSplitter *m_paneel = nullptr;
    bool m_matenZetten = false;
    bool m_maaktExtraRij = false;
    bool m_contactGeweigerd = false; // the new contact without its record has been refused
    QVBoxLayout *m_detailLayout = nullptr;
    QHBoxLayout *m_zoekLayout = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_knoppenbalkActie = nullptr;
    struct Binding
    {
        QWidget *control;
        Bron bron;
        QString veld;
    };
    void bindVelden(bool aan);
    QList<Binding> m_bindingen;
    struct OpenVerwijdering
    {
        QString soort, sleutel;
        std::function<int()> nogOver;
    };
    std::optional<OpenVerwijdering> m_openVerwijdering;
    NaKijker *m_naKijker = nullptr;
};
