#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class ZelkDataset;

// The users page of the options dialog: one card per USERS row, the login name, a password
// field that is never shown from the database, and the rights dialog. Every save renews the
// row's date and checksum.
class TFrameRechten : public QWidget
{
    Q_OBJECT

public:
    explicit TFrameRechten(QWidget *parent = nullptr);
    ~TFrameRechten() override;

    // The lifecycle of a settings frame: set-up once, Starten each time its node is chosen,
    // Sluiten when the node is left.
    void InitFrame();
    void Starten();
    void Openen();
    void Sluiten();

    // Whether the rights dialog offers the developers' positions.
    bool Ontwikkelmodus = false;

    void EdPassChange();
    // The post buttons: the row with what is typed in the password edit.
    void slaOp();
    void Button3Click();

    // The controls the page's logic touches, for the options dialog and tests.
    QListWidget *DBCtrlGrid5 = nullptr;
    QLineEdit *DBEdit31 = nullptr;
    QLineEdit *EdPass = nullptr;
    QLabel *DBText29 = nullptr;
    QLabel *Label1 = nullptr;
    QToolButton *DBNavigator1Post = nullptr;
    QPushButton *Button3 = nullptr;
    QWidget *ToolBar7 = nullptr;

    ZelkDataset *Dataset() const;

private:
    void NieuweUser();
    bool UserVoorOpslaan();
    void toonLijst();
    void toonRij();
    void zetKaartKleuren();
    QToolButton *navigatorKnop(const QString &tekst, const QString &hint,
                               std::function<void()> actie);

    bool m_wachtwoordGewijzigd = false;
    QString m_naOpslaan;      // said once the row is stored ("Password gewijzigd")
    bool m_bijwerken = false; // showing the dataset: no edits from the controls
};

// The USERS list's slot, kept for the whole run: 0 at start, -1 after closing.
extern int FrameRechtenSlot;
