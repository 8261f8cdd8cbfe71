#pragma once

// Printing a rich-text document on A4 pages with the margins of the text page; page-number and
// page-count fields show the real numbers of the printed pages.

class QPrinter;
class QTextDocument;

// The page of the text page: A4, left and right margins 1880 twips, top and bottom 1440.
void setRichTextPage(QTextDocument *document);

// A copy ready to print: laid out in pages, its fields filled in. The caller owns it.
QTextDocument *paginatedCopy(const QTextDocument *document);

// False when the printer reported an error.
bool printRichText(const QTextDocument *document, QPrinter &printer);
