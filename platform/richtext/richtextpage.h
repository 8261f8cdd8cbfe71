#pragma once

// The page a rich-text document is laid out and printed on: paper size and margins in twips, as
// RTF keeps them (\paperw, \paperh, \margl, \margr, \margt, \margb). The page travels with the
// document in its root frame's format, so the editor, the RTF writer and printing share it.

#include <QByteArray>
#include <QPageLayout>

class QTextDocument;

struct RichTextPage
{
    int widthTwips = 11906; // A4 portrait
    int heightTwips = 16838;
    int leftTwips = 1880;
    int rightTwips = 1880;
    int topTwips = 1440;
    int bottomTwips = 1440;

    bool operator==(const RichTextPage &) const = default;

    bool landscape() const { return widthTwips > heightTwips; }
    int textWidthTwips() const { return widthTwips - leftTwips - rightTwips; }
    // A page that can't be printed (a size or margin from a damaged file) becomes the A4 page;
    // margins that leave no room for text become the A4 page's margins.
    RichTextPage sane() const;

    QPageLayout pageLayout() const;
    static RichTextPage fromPageLayout(const QPageLayout &layout);

    // The document-format words of RTF for this page.
    QByteArray rtfWords() const;
    // Takes one document-format word of RTF; false for a word that is not about the page.
    bool readRtfWord(const QByteArray &word, int value);
};

// A document without a page of its own has the A4 page.
RichTextPage richTextPage(const QTextDocument *document);
void setRichTextPage(QTextDocument *document, const RichTextPage &page = {});
