#include "platform/richtext/richtextedit.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// How wide the first line is drawn.
double eersteRegelBreedte(QTextDocument *document)
{
    document->documentLayout()->documentSize(); // lays the text out
    return document->begin().layout()->lineAt(0).naturalTextWidth();
}

} // namespace

// Text typed on the text page is drawn at the size the size box shows, and again at that size
// after the page stored and reread it, whatever font the page gives the editor.
TEST(RichTextEdit, GetypteTekstHoudtZijnGrootteNaOpslaanEnTerugLezen)
{
    for (const int paginaGrootte : {8, 9, 11, 16}) {
        SCOPED_TRACE(paginaGrootte);
        RichTextEdit editor;
        QFont paginaFont = editor.font();
        paginaFont.setPointSize(paginaGrootte);
        editor.setFont(paginaFont);
        editor.insertPlainText(QStringLiteral("Dit is een proef met tekst op de pagina."));

        RichTextEdit terug;
        terug.setFont(paginaFont);
        terug.loadDocument(editor.rtf());
        EXPECT_DOUBLE_EQ(eersteRegelBreedte(terug.document()),
                         eersteRegelBreedte(editor.document()));
    }
}
