#pragma once

#include <QDialog>

class NaKijker;
class QPushButton;
class QTableWidget;

// "Herstel Pin of Contant": the booked sales, one row per date, time and seller, and the switch
// of the selected sale between PIN and cash.
class TdlgHerstelPinContant : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgHerstelPinContant(QWidget *ouder = nullptr);

    QTableWidget *DBGrid1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *CancelBtn = nullptr;

    // Rereads the list and selects the sale with these keys, else the last row.
    void Vullen(const QString &datum = {}, const QString &tijd = {}, const QString &verkoper = {});
    void Button1Click();
    // Looks a switch not known yet up; once known, the user is told and the list read again.
    void KijkNa();

private:
    NaKijker *m_naKijker = nullptr;
};

// A sales row's date ("yy-mm-dd") as Zelk shows dates: "dd-mm-yyyy"; a text that is no such
// date is shown as it is.
QString VerkoopDatumTekst(const QString &datum);

// Shows the dialog modally; true when a sale was switched.
bool HerstelPinContant(QWidget *ouder = nullptr);
