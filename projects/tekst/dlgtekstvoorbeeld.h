#pragma once

#include <QDialog>

#include <memory>

class QPrinter;
class QPrintPreviewWidget;
class QPushButton;
class QTextDocument;

// "Afdrukvoorbeeld" of the text page: the document's pages on its own paper, with a print
// button that prints on the program's printers ("PDF-bestand" among them).
class TdlgTekstVoorbeeld : public QDialog
{
    Q_OBJECT

public:
    TdlgTekstVoorbeeld(const QTextDocument *document, QWidget *ouder = nullptr);
    ~TdlgTekstVoorbeeld() override;

    QPrintPreviewWidget *Voorbeeld = nullptr;
    QPushButton *btAfdrukken = nullptr;

private:
    const QTextDocument *m_document;
    std::unique_ptr<QPrinter> m_printer; // only lays the pages out; never prints
};
