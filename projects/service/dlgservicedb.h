#pragma once

#include "projects/service/servicedatabase.h"

#include <QDialog>

#include <cstdint>

class QLabel;
class QTableWidget;

// "Invoegen data uit Service-database": lists the service reports that belong to no project,
// and on "Invoegen" claims the ticked ones for the project and gives their lines in Regels.
class TdlgServiceDB : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgServiceDB(QWidget *ouder = nullptr);

    QString IniPad;
    int ProjectNr = 0;
    std::int32_t SelectKleur = 0;
    QStringList Regels;

    // The work of showing: connect and list. Runs by itself when the dialog is shown.
    void Voorbereiden();
    void ZetAangevinkt(int rij, bool aan);
    void OKBtnClick();

    QTableWidget *TheGrid = nullptr;
    QLabel *Label2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    ServiceDatabase m_service;
    QList<Storing> m_storingen;
    bool m_voorbereid = false;
};
