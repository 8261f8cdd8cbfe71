#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct DatabaseGegevens;

// The database sheet of the settings frame: the connection settings of every workstation, the
// connection test, the creation of the tables and the access mode. Saving writes the connection
// file and ends the program, so the new settings take effect at the next start.
class TDatabaseBlad : public QWidget
{
    Q_OBJECT
public:
    explicit TDatabaseBlad(QWidget *parent = nullptr);

    void DatabaseAnnulerenExecute();
    void DatabaseOpslaanExecute();
    void ComboBox1Change();
    void TestClick();
    void MaakTabellenClick();

    QGroupBox *GroupBoxDatabase = nullptr;
    QLineEdit *Edit1 = nullptr; // database
    QLineEdit *Edit2 = nullptr; // host
    QLineEdit *Edit3 = nullptr; // port
    QLineEdit *Edit4 = nullptr; // login
    QLineEdit *Edit5 = nullptr; // password
    QComboBox *ComboBox1 = nullptr;
    QLabel *lbPort = nullptr;
    QPushButton *btTest = nullptr;
    QPushButton *btMaakTabellen = nullptr;
    QButtonGroup *RgInlogModus = nullptr;
    QPushButton *btOpslaan = nullptr;
    QPushButton *btAnnuleren = nullptr;

    // Asks the password of the ADMIN user of a new database; nothing when cancelled.
    std::function<std::optional<QString>()> vraagAdminWachtwoord;
    // Ends the program after saving, through the main window's orderly shutdown.
    std::function<void()> beeindigProgramma;

private:
    void gewijzigd();
    void verbindingGewijzigd();
    DatabaseGegevens gegevens() const;
    QString protocol() const;
    bool wachtwoordInlogMogelijk() const;
};
