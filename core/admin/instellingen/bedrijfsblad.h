#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTableView;
class ZelkDataset;
class ZelkDbNavigator;

// The company-data sheet: the BDATA rows (field name and value) edited straight in the table,
// and the company logo.
class TBedrijfBlad : public QWidget
{
    Q_OBJECT
public:
    explicit TBedrijfBlad(QWidget *parent = nullptr);

    // Opens the company-data list when it is not open; Sluiten posts and gives it back.
    void Starten();
    void Sluiten();
    ZelkDataset *Dataset() const;

    void Button10Click();
    void ToonLogo();

    QTableView *DBGrid1 = nullptr;
    ZelkDbNavigator *DBNavigator1 = nullptr;
    QLabel *Image1 = nullptr;
    QPushButton *Button10 = nullptr;

    // Chooses the picture file; empty when cancelled. Tests replace it.
    std::function<QString()> kiesBestand;
};

// The company-data list's slot, kept for the whole run: 0 when closed.
extern int BedrijfsdataSlot;
