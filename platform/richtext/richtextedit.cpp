/*
 * Implements a QTextEdit whose line width follows the text width of a page stored in its document,
 * so lines wrap on screen where they do on paper. Documents come in through loadRichText and go
 * out through writeRtf. setPage stores the page in the document, then sets the wrap width from the
 * stored, sanitised page. Bookmarks are anchor names on characters, and images are document
 * resources under generated names. Tables get Tab navigation, and a link opens only on a left
 * click that starts and ends on it.
 */
#include "platform/richtext/richtextedit.h"
#include "platform/richtext/richtext.h"
#include "platform/richtext/richtextprint.h"
#include "platform/richtext/rtfunits.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextTable>
#include <QUrl>
#include <QUuid>

RichTextEdit::RichTextEdit(QWidget *parent)
    : QTextEdit(parent)
{
    setAcceptRichText(true);
    setTabChangesFocus(false);
    // With a fixed pixel width, lines wrap at the page's text width, which setPage sets, rather
    // than at the widget's width.
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    // A default page is stored at once, so the document and the wrap width have a page before
    // anything is loaded.
    setPage(RichTextPage());
    viewport()->setMouseTracking(true);
    keepDefaultPointSize();
}

// Typed text gets the size a document read from RTF has where it names none, whatever font the
// page gives the editor: else it shows smaller than the size box says until it is read back.
void RichTextEdit::keepDefaultPointSize()
{
    QFont standard = font();
    standard.setPointSize(DefaultPointSize);
    document()->setDefaultFont(standard);
}

void RichTextEdit::changeEvent(QEvent *event)
{
    QTextEdit::changeEvent(event);
    // The widget's font can change after it is built, so the default point size is applied again
    // on every font change.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange)
        keepDefaultPointSize();
}

QByteArray RichTextEdit::rtf() const
{
    return writeRtf(document());
}

void RichTextEdit::loadDocument(const QByteArray &data)
{
    loadRichText(data, document());
    // The page is read back from the document after loading, so the wrap width follows the page
    // the loaded text carries, or else the default.
    setPage(richTextPage(document()));
    // Loading is not an edit, so the document starts out unmodified.
    document()->setModified(false);
    moveCursor(QTextCursor::Start);
}

RichTextPage RichTextEdit::page() const
{
    return richTextPage(document());
}

void RichTextEdit::setPage(const RichTextPage &page)
{
    setRichTextPage(document(), page);
    // The width is read from the document after the page is stored, so it reflects the sanitised
    // page, not the argument. At 15 twips to a unit, 9000 twips of text give 600 units.
    setLineWrapColumnOrWidth(int(unitsFromTwips(richTextPage(document()).textWidthTwips())));
}

bool RichTextEdit::goToBookmark(const QString &name)
{
    // Finds the first fragment that carries the name. Adding the cursor rectangle's top to the
    // scroll value brings that line to the top of the viewport.
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(name)) {
                QTextCursor c(document());
                c.setPosition(it.fragment().position());
                setTextCursor(c);
                const QRect r = cursorRect(c);
                verticalScrollBar()->setValue(verticalScrollBar()->value() + r.top());
                return true;
            }
    return false;
}

void RichTextEdit::insertBookmark(const QString &name)
{
    QTextCursor c = textCursor();
    QTextCharFormat f = c.charFormat();
    if (c.atBlockEnd() && !c.hasSelection()) {
        // a bookmark needs a character to stand on
        f.setAnchor(true);
        f.setAnchorNames({name});
        // A zero-width space carries the anchor without showing anything in the text.
        c.insertText(QString(QChar(0x200B)), f);
        return;
    }
    c.clearSelection();
    // Otherwise the character after the cursor is selected and the name is added to its existing
    // anchor names, so several bookmarks can share one character.
    c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    QTextCharFormat named;
    named.setAnchor(true);
    named.setAnchorNames(c.charFormat().anchorNames() << name);
    c.mergeCharFormat(named);
}

bool RichTextEdit::insertImageFile(const QString &path)
{
    QImage image(path);
    if (image.isNull())
        return false;
    const QString name =
        QStringLiteral("img-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat f;
    f.setName(name);
    // Pictures wider than the text are scaled down to it.
    const double breedte = unitsFromTwips(page().textWidthTwips());
    // Example: with a text width of 600 units, a 1200-pixel-wide image gets scale 0.5 and half its
    // height. Images no wider than the text keep their size.
    const double schaal = image.width() > breedte ? breedte / image.width() : 1.0;
    f.setWidth(image.width() * schaal);
    f.setHeight(image.height() * schaal);
    textCursor().insertImage(f);
    return true;
}

void RichTextEdit::insertTable(int rows, int columns)
{
    QTextTableFormat tf;
    tf.setBorder(1);
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tf.setBorderCollapse(true);
    tf.setCellSpacing(0);
    // Half of 108 twips, which is 3.6 document units, pads each side of a cell.
    tf.setCellPadding(unitsFromTwips(108) / 2);
    QList<QTextLength> widths;
    for (int i = 0; i < columns; ++i)
        widths << QTextLength(QTextLength::PercentageLength, 100.0 / columns);
    tf.setColumnWidthConstraints(widths);
    QTextCursor c = textCursor();
    QTextTable *table = c.insertTable(rows, columns, tf);
    // The cursor lands in the first cell, so typing goes straight into the new table.
    setTextCursor(table->cellAt(0, 0).firstCursorPosition());
}

bool RichTextEdit::setCellVerticalAlignment(int alignment)
{
    QTextTable *table = textCursor().currentTable();
    if (!table)
        return false;
    static const QTextCharFormat::VerticalAlignment uitlijning[] = {
        QTextCharFormat::AlignTop, QTextCharFormat::AlignMiddle, QTextCharFormat::AlignBottom};
    QTextTableCell cell = table->cellAt(textCursor());
    QTextCharFormat f = cell.format();
    // The index is clamped, so values below 0 act as top and values above 2 act as bottom.
    f.setVerticalAlignment(uitlijning[qBound(0, alignment, 2)]);
    cell.setFormat(f);
    return true;
}

// Tab in a table moves to the next cell, a new row after the last; Shift+Tab goes back.
void RichTextEdit::keyPressEvent(QKeyEvent *event)
{
    QTextTable *table = textCursor().currentTable();
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    // Other keys, tabs outside a table, read-only mode and Ctrl+Tab all keep the default handling.
    if (!table || !tab || isReadOnly() || (event->modifiers() & Qt::ControlModifier)) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    const QTextTableCell cell = table->cellAt(textCursor());
    // Cells are numbered row by row. Example: in a 3-column table the cell at row 1, column 2 is
    // index 5, and Tab moves to index 6, which is row 2, column 0.
    int index = cell.row() * table->columns() + cell.column();
    index += event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier) ? -1 : 1;
    // Shift+Tab in the first cell does nothing.
    if (index < 0)
        return;
    // Tab from the last cell appends a row. The index then equals the old cell count, so the
    // cursor goes to column 0 of the new row.
    if (index >= table->rows() * table->columns())
        table->appendRows(1);
    setTextCursor(
        table->cellAt(index / table->columns(), index % table->columns()).firstCursorPosition());
}

void RichTextEdit::mousePressEvent(QMouseEvent *event)
{
    // Remembered so that the release can tell whether the click began on the same link.
    m_pressedLink = anchorAt(event->position().toPoint());
    QTextEdit::mousePressEvent(event);
}

void RichTextEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QTextEdit::mouseReleaseEvent(event);
    const QString link = anchorAt(event->position().toPoint());
    // The signal fires only for a left-button release over the link the press began on, with no
    // selection, so dragging across a link to select text does not open it.
    if (event->button() == Qt::LeftButton && !link.isEmpty() && link == m_pressedLink &&
        !textCursor().hasSelection())
        emit linkClicked(link);
    m_pressedLink.clear();
}

void RichTextEdit::mouseMoveEvent(QMouseEvent *event)
{
    QTextEdit::mouseMoveEvent(event);
    // The pointer shows a hand over links and the text cursor elsewhere.
    viewport()->setCursor(anchorAt(event->position().toPoint()).isEmpty() ? Qt::IBeamCursor
                                                                          : Qt::PointingHandCursor);
}
