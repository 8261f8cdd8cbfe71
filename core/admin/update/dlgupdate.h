#pragma once

#include <QColor>
#include <QDialog>
#include <QStringList>

#include <array>

class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class UpdateEngine;

// The update window: fetches the signed update description from one of the fixed update hosts,
// downloads and checks the files, and closes Zelk so the updater can put them in place.
class TdlgUpdate : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgUpdate(QWidget *ouder = nullptr);
    ~TdlgUpdate() override;

    QString UpdateURL; // the description's address, "$" standing for the chosen host

    void Button1Click();
    // The component's status event.
    void StatusEvent(const QString &tekst, int foutcode, int statuscode);

    QComboBox *ComboBox1 = nullptr;
    QLabel *Label2 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *OkBtn = nullptr;
    UpdateEngine *WebUpdate1 = nullptr;

    // Escape and the window's close button: while a run goes on they cancel it, and the window
    // stays to show so; otherwise they close it.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void naarRust();
    void annuleer();
    void log(const QString &regel);

    bool m_annuleer = false;
    bool m_gevraagd = false;
    bool m_bezig = false; // a run of the component has not returned yet
};

// "https://$/updates/" + program name in lower case + "/" + ("x" in developer mode) + the name
// with ".INF"; "Zelk.EXE" gives ".../updates/zelk/zelk.INF".
QString UpdateAdres(const QString &programmaBestand, bool ontwikkelmodus);

// The update hosts, the first preselected; not typed by the user. Tests point them at their own
// server.
extern QStringList UpdateHosts;
// The public half of the key that signs the update descriptions (Ed25519, 32 bytes).
extern QByteArray UpdateSleutel;
// Form background, button colour, spare, button and label text.
extern std::array<QColor, 4> UpdateKleuren;
// Asked when the update is ready: closes the program so the updater can start.
extern std::function<void()> SluitVoorUpdate;
