#pragma once

#include <QDialog>
#include <QString>

class QPushButton;
class QTableView;

// The general read-only table view: shows every row and column of one catalogue statement with
// one parameter, e.g. the customers who bought an article:
//
//     TdlgTableView kopers(this);
//     kopers.setWindowTitle(QStringLiteral("Klanten bij artikel: ") + omschrijving);
//     kopers.QueryNr = 315;      // a read-only select with exactly one parameter
//     kopers.Parameter = nummer; // that parameter's value, as text
//     kopers.exec();
//
// The statement runs when the dialog is shown (ParameterLijst is set to the one value); columns
// follow the result, titled by field name, sized to their contents, floating-point values with
// two decimals. Its slot is given back when the dialog closes, however it closes.
class TdlgTableView : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgTableView(QWidget *ouder = nullptr);
    ~TdlgTableView() override;

    int QueryNr = -1;
    QString Parameter;

    // The slot of the open statement: 0 before showing, -1 after closing.
    int Slot() const { return m_slot; }

    QTableView *TheGrid = nullptr;
    QPushButton *SluitenBtn = nullptr;

    void setVisible(bool zichtbaar) override;

protected:
    void done(int resultaat) override;

private:
    void openLijst();
    void sluitLijst();

    int m_slot = 0;
};
