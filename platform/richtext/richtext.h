#pragma once

// Rich text (RTF) read into and written from a QTextDocument, for the help file and each user's
// text document. Bookmarks become anchors, links anchor references, page and page-count fields
// fragments marked with their field name. Units: one document unit is 15 twips (a pixel at 96
// dots per inch), font sizes are points.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextFormat>

class QTextDocument;
class QTextCursor;

// The character-format property that marks a field fragment ("PAGE" or "NUMPAGES").
constexpr int RichTextFieldProperty = QTextFormat::UserProperty + 1;

bool isRtf(const QByteArray &data);

// Replaces the document's content with the RTF; false (document emptied) when the data is not
// RTF.
bool readRtf(const QByteArray &rtf, QTextDocument *document);
QByteArray writeRtf(const QTextDocument *document);

// Loads what a user's document stream may hold: RTF, else HTML, else plain text.
void loadRichText(const QByteArray &data, QTextDocument *document);

// The bookmark names in document order, each once.
QStringList documentBookmarks(const QTextDocument *document);

// Inserts a page-number ("PAGE") or page-count ("NUMPAGES") field at the cursor.
void insertRichTextField(QTextCursor &cursor, const QString &field);
