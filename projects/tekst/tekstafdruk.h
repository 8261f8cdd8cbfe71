#pragma once

// Printing the text page's document on the program's printers: the installed ones and
// "PDF-bestand", on the paper of the document's own page set-up.

#include <QDialog>
#include <QString>

class QComboBox;
class QTextDocument;

// The printer the text page prints on, kept for the rest of the run; empty until one is chosen.
QString &TekstPrinter();

// Prints the document on a printer of the printer list; "PDF-bestand" writes a new file and
// tells where it went. False when the printer did not take it (a message says so).
bool DrukTekstAf(const QTextDocument *document, const QString &printer);

// Chooses a printer of the program's printer list, the text page's printer preselected.
class TdlgTekstPrinter : public QDialog
{
    Q_OBJECT

public:
    TdlgTekstPrinter(const QString &titel, QWidget *ouder = nullptr);
    QString Printer() const;

    QComboBox *cbPrinter = nullptr;
};

// "Afdrukken": asks the printer, keeps it as the text page's printer and prints on it. True
// when it was printed.
bool KiesPrinterEnDrukAf(const QTextDocument *document, QWidget *ouder);
