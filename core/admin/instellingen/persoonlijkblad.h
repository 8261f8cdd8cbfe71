#pragma once

#include <QPalette>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

// The personal sheet: the user's screen scale, font, colours, SQL hourglass, tab position and
// confirmations, stored with the user's settings.
class TPersoonlijkBlad : public QWidget
{
    Q_OBJECT
public:
    explicit TPersoonlijkBlad(QWidget *parent = nullptr);

    void Button15Click();
    void PersInstOpslaanClick();

    QSpinBox *SpinEdit1 = nullptr;
    QFontComboBox *RzFontComboBox1 = nullptr;
    QLineEdit *Edit6 = nullptr;
    QLabel *SelPanel = nullptr;
    QLabel *UnSelPanel = nullptr;
    QToolButton *SpeedButton1 = nullptr; // background of the input boxes
    QToolButton *SpeedButton2 = nullptr; // text of the selected panel
    QToolButton *SpeedButton3 = nullptr; // background of the unselected panel
    QToolButton *SpeedButton4 = nullptr; // background of the selected panel
    QToolButton *SpeedButton5 = nullptr; // text of the unselected panel
    QCheckBox *cbSQLZandloper = nullptr;
    QButtonGroup *rgTabs = nullptr;
    QPushButton *Button15 = nullptr;
    QPushButton *PersInstOpslaan = nullptr;

    // Shows the confirmations dialog; true when closed with OK. Tests replace it.
    std::function<bool()> toonBevestigingen;

private:
    void kiesKleur(QWidget *monster, QPalette::ColorRole rol, const QString &titel);
    void gewijzigd();
};
