#include "platform/richtext/richtextedit.h"
#include "platform/richtext/richtextprint.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>

#include <gtest/gtest.h>

#include <memory>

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

// A bullet takes the size of its paragraph's own font; in a table cell that font is the
// document's default, which stays the size the text is written in, so the bullet in a cell
// shows and prints as large as the one after the table, also after the page stored and reread
// the text.
TEST(RichTextEdit, EenOpsommingstekenInEenTabelcelIsZoGrootAlsDeTekst)
{
    RichTextEdit editor;
    QFont paginaFont = editor.font();
    paginaFont.setPointSize(9);
    editor.setFont(paginaFont);
    editor.insertTable(1, 2);
    QTextCursor cel = editor.textCursor();
    cel.createList(QTextListFormat::ListDisc);
    cel.insertText(QStringLiteral("in de cel"));
    QTextCursor einde(editor.document());
    einde.movePosition(QTextCursor::End);
    einde.insertBlock();
    einde.createList(QTextListFormat::ListDisc);
    einde.insertText(QStringLiteral("na de tabel"));

    RichTextEdit terug;
    terug.setFont(paginaFont);
    terug.loadDocument(editor.rtf());
    const std::unique_ptr<QTextDocument> afdruk(paginatedCopy(terug.document()));
    for (QTextDocument *document : {editor.document(), terug.document(), afdruk.get()}) {
        QStringList opsommingen;
        for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
            if (b.textList())
                opsommingen << b.text() + QStringLiteral(" ") +
                                   QString::number(b.charFormat().font().pointSizeF());
        EXPECT_EQ(opsommingen, (QStringList{QStringLiteral("in de cel 12"),
                                            QStringLiteral("na de tabel 12")}));
    }
}
