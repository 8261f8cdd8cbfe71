#pragma once

#include <QDialog>
#include <QStringList>

#include <vector>

class QTableView;
class ZelkDbNavigator;
class ZelkDataset;

// One editable list of the administration (article groups, project kinds and states, cash
// codes): a grid and a navigator straight on the table. The list's slot is opened when the
// dialog is shown and given back, after posting a pending edit, when it closes.
class TdlgKeuzelijst : public QDialog
{
    Q_OBJECT
public:
    struct TKolom
    {
        QString veld;
        QString kop;        // empty: the field's own name
        QStringList keuzes; // a pick list, when the column has one
    };
    struct TLijst
    {
        QString titel;
        int query = 0;
        std::vector<TKolom> kolommen; // empty: every column of the table
    };

    static const TLijst &Groepen();
    static const TLijst &Projectsoorten();
    static const TLijst &ProjectStatus();
    static const TLijst &Kascodes();

    TdlgKeuzelijst(const TLijst &lijst, QWidget *parent = nullptr);
    ~TdlgKeuzelijst() override;

    ZelkDataset *Dataset() const;
    QTableView *Grid = nullptr;
    ZelkDbNavigator *Navigator = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void sluitLijst();

    const TLijst &m_lijst;
    int m_slot = 0;
};
