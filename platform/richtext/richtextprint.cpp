/*
 * Prints a rich-text document on the paper and margins of its own page. paginatedCopy clones the
 * document and lays the clone out with the page size and root-frame margins that richTextPage
 * gives. It then replaces each PAGE field's text with the number of the page its block starts on,
 * and every other field's text with the page count. printRichText hands that copy to the printer
 * with a margin-free layout of the same paper, and the copy is freed when printing returns.
 */
#include "platform/richtext/richtextprint.h"
#include "platform/richtext/richtext.h"
#include "platform/richtext/richtextpage.h"
#include "platform/richtext/rtfunits.h"

#include <QAbstractTextDocumentLayout>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <memory>

namespace {

// Lays a document out in pages of its page, the text within the margins.
void layOutOnPage(QTextDocument *document, const RichTextPage &page)
{
    // A page size with a height makes the document paginate, and the root frame's margins keep
    // text inside each page's margin area.
    document->setPageSize(QSizeF(unitsFromTwips(page.widthTwips), unitsFromTwips(page.heightTwips)));
    QTextFrameFormat root = document->rootFrame()->frameFormat();
    root.setLeftMargin(unitsFromTwips(page.leftTwips));
    root.setRightMargin(unitsFromTwips(page.rightTwips));
    root.setTopMargin(unitsFromTwips(page.topTwips));
    root.setBottomMargin(unitsFromTwips(page.bottomTwips));
    document->rootFrame()->setFrameFormat(root);
}

} // namespace

namespace {

// Where a field's text lies in the document and which field it is, as the field property names it.
struct FieldSpot
{
    int position;
    int length;
    QString field;
};

QList<FieldSpot> fieldsOf(const QTextDocument *document)
{
    QList<FieldSpot> spots;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            // Only fragments carrying the field property count; the reader sets it to PAGE or
            // NUMPAGES.
            const QVariant field = it.fragment().charFormat().property(RichTextFieldProperty);
            if (field.isValid())
                spots << FieldSpot{it.fragment().position(), it.fragment().length(),
                                   field.toString()};
        }
    return spots;
}

} // namespace

QTextDocument *paginatedCopy(const QTextDocument *document)
{
    QTextDocument *copy = document->clone();
    layOutOnPage(copy, richTextPage(document));
    const qreal pageHeight = copy->pageSize().height();
    // Back to front, so the positions of the fields still to fill stay right.
    const QList<FieldSpot> spots = fieldsOf(copy);
    // The count is taken once, before any field text changes, so every count field shows the same
    // number.
    const int pages = copy->pageCount();
    for (auto it = spots.crbegin(); it != spots.crend(); ++it) {
        QString text = QString::number(pages);
        if (it->field == QLatin1String("PAGE")) {
            const QTextBlock block = copy->findBlock(it->position);
            const QRectF box = copy->documentLayout()->blockBoundingRect(block);
            // The page comes from the block's top edge: with a page height of 800 units, a block
            // starting at 1700 lies on page int(1700 / 800) + 1 = 3.
            text = QString::number(int(box.top() / pageHeight) + 1);
        }
        QTextCursor c(copy);
        c.setPosition(it->position);
        c.setPosition(it->position + it->length, QTextCursor::KeepAnchor);
        // The replacement text keeps the field's own character format, field property included.
        const QTextCharFormat format = c.charFormat();
        c.insertText(text, format);
    }
    return copy;
}

bool printRichText(const QTextDocument *document, QPrinter &printer)
{
    std::unique_ptr<QTextDocument> copy(paginatedCopy(document));
    // The whole sheet is the document's page: its margins are laid out in the text already.
    QPageLayout layout = richTextPage(document).pageLayout();
    // With zero margins and full-page printing, the copy's page starts at the sheet's corner, so
    // its margins are not added a second time.
    layout.setMargins(QMarginsF());
    printer.setPageLayout(layout);
    printer.setFullPage(true);
    copy->print(&printer);
    return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}
