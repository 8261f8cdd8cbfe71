#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class QLineEdit;
class QPushButton;
class QTableView;
class ZelkDbNavigator;

// The general search dialog: lists the rows of one catalogue statement and lets the user find a
// row by typing the first letters of one column; OK hands back that column and, optionally, a
// second one of the chosen row.
//
// Use, as a caller (any page: customers, projects, articles, suppliers, ...):
//
//     TDlgZoek zoek(this);
//     zoek.setWindowTitle(QStringLiteral("Zoeken in klantenbestand op NAAM"));
//     zoek.QueryNr = 175;                         // a read-only select of the catalogue
//     zoek.ZoekVeld = QStringLiteral("Naam");     // searched while typing, returned as ZoekWaarde
//     zoek.ExtraVeld = QStringLiteral("KlantNr"); // optional, returned as ExtraWaarde
//     if (zoek.exec() == QDialog::Accepted && !zoek.ZoekWaarde.isEmpty()) ...
//
// or in one call: ZoekRij(this, {...}) below.
//
// - The statement runs when the dialog is shown, with the values of ParameterLijst as the caller
//   left them (or Parameters, when set). Its slot is held while the dialog is open and given back
//   when it closes, however it closes.
// - Typing moves to the first row whose ZoekVeld begins with the typed text. The text is taken
//   in upper case and compared with its case, so the statement lists the searched column in
//   upper case. A text that no row begins with leaves the selection where it was.
// - Enter, Up or Down in the search box go to the list; Enter in the list is OK.
// - After OK: ZoekWaarde and ExtraWaarde hold the chosen row's fields as text and GekozenRij all
//   its fields by name (upper case). After cancel, or when the statement gave no rows, all three
//   are empty, so a caller keeps its own data.
// - Field names are matched without regard to case.
class TDlgZoek : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgZoek(QWidget *ouder = nullptr);
    ~TDlgZoek() override;

    // Input. While the dialog is open QueryNr holds its slot instead; -1 after closing.
    int QueryNr = -1;
    QString ZoekVeld;
    QString ExtraVeld;
    // Parameter values of the statement in SQL order; empty uses ParameterLijst as it stands.
    QStringList Parameters;
    // The columns shown and their titles; empty shows every column of the statement.
    QStringList Kolommen;
    QStringList KolomTitels;

    // Output, after OK.
    QString ZoekWaarde;
    QString ExtraWaarde;
    QVariantMap GekozenRij;

    QLineEdit *EdZoek = nullptr;
    QTableView *DBGrid1 = nullptr;
    ZelkDbNavigator *Navigator = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *AnnulerenBtn = nullptr;

    // The search box's text changed: locate the first row beginning with it.
    void EdZoekChange();
    void OKBtnClick();

    void setVisible(bool zichtbaar) override;

protected:
    void done(int resultaat) override;
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void openLijst();
    void sluitLijst();

    bool m_geopend = false;
};

// What ZoekRij asks: the dialog's caption and inputs.
struct TZoekOpdracht
{
    QString titel;
    int queryNr = -1;
    QString zoekVeld;
    QString extraVeld;
    QStringList parameters;
    QStringList kolommen;
    QStringList kolomTitels;
};

// The chosen row.
struct TZoekKeuze
{
    QString zoekWaarde;
    QString extraWaarde;
    QVariantMap rij; // every field of the row, by upper-case name
};

// Shows the search dialog modally; nullopt when cancelled or when no row could be chosen.
std::optional<TZoekKeuze> ZoekRij(QWidget *ouder, const TZoekOpdracht &opdracht);
