#pragma once

// Printing a rich-text document on its own page (richtextpage.h): paper, orientation and
// margins as its page set-up says; page-number and page-count fields show the real numbers of
// the printed pages.

class QPrinter;
class QTextDocument;

// A copy ready to print: laid out in pages, its fields filled in. The caller owns it.
QTextDocument *paginatedCopy(const QTextDocument *document);

// Sets the printer's paper to the document's page and prints on it. False when the printer
// reported an error.
bool printRichText(const QTextDocument *document, QPrinter &printer);
