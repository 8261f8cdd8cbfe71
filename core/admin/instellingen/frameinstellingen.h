#pragma once

#include <QWidget>

class QTabWidget;
class TAdministratiefBlad;
class TBedrijfBlad;
class TDatabaseBlad;
class TLokaalBlad;
class TPersoonlijkBlad;

// The settings frame of the options dialog: five sheets, of which the chosen node shows one with
// the tabs hidden. Created anew for each node, so a sheet always starts from the settings in
// memory.
class TFrameInstellingen : public QWidget
{
    Q_OBJECT
public:
    enum Blad { Database, Bedrijfsgegevens, Administratief, Lokaal, Persoonlijk };

    explicit TFrameInstellingen(QWidget *parent = nullptr);

    void ToonBlad(Blad blad);
    void InitFrame();
    void Starten();
    void Sluiten();

    QTabWidget *RzPageControl1 = nullptr;
    TDatabaseBlad *TabSheet7 = nullptr;
    TBedrijfBlad *TabSheet1 = nullptr;
    TAdministratiefBlad *TabSheet8 = nullptr;
    TLokaalBlad *TabSheet9 = nullptr;
    TPersoonlijkBlad *TabSheet2 = nullptr;
};
