#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class RichTextEdit;

// The help window: the help file that lies beside the program, its topics (the file's
// bookmarks, named like the pages' help topics) and a search. One window for the whole run; F1
// moves it to the topic of the page or dialog in use.
class TdlgHelp : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgHelp(QWidget *ouder = nullptr);

    QString Onderwerp;
    QString HelpBestand; // the program's path with ".rtf"

    // Selects the topic Onderwerp and moves there; a topic that is not in the list moves nothing.
    void ToonOnderwerp();
    void ComboBox1Change();
    void Button1Click(); // "Zoe&k"
    void Button2Click(); // "&Volgende"
    void Edit1Change();

    RichTextEdit *WPRichText1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void laadBestand();
    void zoek(bool vanafBegin);
    void geenStandaardKnop();
};

// The window, made on first use; and the help menu's step: at the topic, shown in the
// bottom-right quarter of the screen the first time, only moved to the topic when already open.
TdlgHelp &dlgHelp();
void ToonHelp(const QString &onderwerp);
