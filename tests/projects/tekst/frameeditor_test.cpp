/*
 * Tests the text editor page: a letter's round trip through saving and restart, filling bracketed
 * placeholders, opening links, cell alignment and the toolbar from the page menu, page set-up and
 * printing, and Tab in tables. Helpers find a menu action by its text at any depth, list a
 * document's fragments, and find its first table, so checks can inspect the QTextDocument
 * directly. The database tests open the page with InitFrame and then Starten, and end it with
 * Sluiten, which stores the document in Tekstdocument. The fixture clears that global before and
 * after each test, so no document carries over.
 */
#include "projects/tekst/dlgpaginainstelling.h"
#include "projects/tekst/frameeditor.h"
#include "projects/tekst/tekstafdruk.h"
#include "projects/tekst/tekstvuller.h"
#include "projects/tekst/wpactions.h"

#include "core/database/zelkblob.h"
#include "platform/links/linkopener.h"
#include "platform/richtext/richtext.h"
#include "platform/richtext/richtextedit.h"
#include "platform/richtext/richtextpage.h"
#include "platform/print/pdfbestand.h"
#include "platform/print/printerlist.h"

#include "platform/db/zelkdataset.h"

#include "support/moduletest.h"

#include "support/pdfinfo.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QSqlQuery>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextTable>
#include <QToolBar>

#include <functional>
#include <memory>

namespace {

// Depth-first search through submenus; returns the first action whose text matches exactly, or
// null when none does.
QAction *menuItem(QMenu *menu, const QString &tekst)
{
    for (QAction *a : menu->actions()) {
        if (a->text() == tekst)
            return a;
        if (a->menu())
            if (QAction *gevonden = menuItem(a->menu(), tekst))
                return gevonden;
    }
    return nullptr;
}

// Walks every block in document order, table cells included, and collects their fragments; an
// inserted image shows up as a fragment with an image format.
QList<QTextFragment> fragmenten(const QTextDocument &doc)
{
    QList<QTextFragment> uit;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            uit << it.fragment();
    return uit;
}

// Only direct children of the root frame are searched, so a table nested in another table is not
// found.
QTextTable *eersteTabel(QTextDocument &doc)
{
    for (QTextFrame *f : doc.rootFrame()->childFrames())
        if (auto *t = qobject_cast<QTextTable *>(f))
            return t;
    return nullptr;
}

// Builds the page the way a tab is opened: InitFrame, then Starten, after which the tests expect
// the stored document to be back in the editor.
std::unique_ptr<TFrameEditor> openPagina()
{
    auto pagina = std::make_unique<TFrameEditor>();
    pagina->InitFrame();
    pagina->Starten();
    return pagina;
}

// A letter with a table, a picture, a link and accented text, typed on the page.
void schrijfBrief(TFrameEditor &pagina)
{
    RichTextEdit *editor = pagina.WPRichText1;
    editor->insertPlainText(QString::fromUtf8("Geachte heer Müller, één café\n"));
    QImage rood(20, 10, QImage::Format_RGB32);
    rood.fill(Qt::red);
    // The picture is saved to a temporary file only to be inserted and is removed at once;
    // controleerBrief still finding one image shows that the document keeps its own copy.
    const QString figuur = QDir::temp().filePath(QStringLiteral("zelk-tekst-figuur.png"));
    ASSERT_TRUE(rood.save(figuur));
    ASSERT_TRUE(editor->insertImageFile(figuur));
    QFile::remove(figuur);
    // Inserted through the shared action module rather than the editor, so this also checks that
    // the module reaches the page's editor.
    WPActions().VoegHyperlinkIn(QStringLiteral("onze site"),
                                QStringLiteral("https://www.example.nl"));
    editor->insertPlainText(QStringLiteral("\n"));
    editor->insertTable(2, 2);
    // The last word goes into the table just inserted.
    editor->insertPlainText(QStringLiteral("Zeep"));
}

void controleerBrief(QTextDocument &doc)
{
    EXPECT_TRUE(doc.toPlainText().contains(QString::fromUtf8("Geachte heer Müller, één café")));
    QTextTable *tabel = eersteTabel(doc);
    ASSERT_NE(tabel, nullptr);
    EXPECT_EQ(tabel->rows(), 2);
    EXPECT_EQ(tabel->columns(), 2);
    int figuren = 0;
    QString link;
    // Counts image fragments and takes the address from the fragment whose text is exactly the
    // link text; a link split over fragments would not match.
    for (const QTextFragment &f : fragmenten(doc)) {
        if (f.charFormat().isImageFormat())
            ++figuren;
        if (f.text() == QStringLiteral("onze site"))
            link = f.charFormat().anchorHref();
    }
    EXPECT_EQ(figuren, 1);
    EXPECT_EQ(link, QStringLiteral("https://www.example.nl"));
}

class TekstPaginaTest : public ModuleTest
{
protected:
    // Every test starts with a fixed login name and an empty Tekstdocument; TearDown clears the
    // document again.
    void SetUp() override
    {
        ModuleTest::SetUp();
        Loginnaam = QStringLiteral("JAN");
        Tekstdocument.clear();
    }
    void TearDown() override
    {
        Tekstdocument.clear();
        ModuleTest::TearDown();
    }
};

TEST_P(TekstPaginaTest, ALetterSurvivesSavingTabChangeAndRestart)
{
    {
        auto pagina = openPagina();
        EXPECT_TRUE(pagina->WPRichText1->document()->isEmpty()) << "a user without a document";
        schrijfBrief(*pagina);
        // Sluiten stores the document, so the next openPagina must show the same letter.
        pagina->Sluiten();
    }
    {
        auto pagina = openPagina(); // the tab chosen again
        controleerBrief(*pagina->WPRichText1->document());
        pagina->Sluiten();
    }
    // Leaving the page stored the document: a restart reads it from the database.
    Tekstdocument.clear();
    LeesTekstdocument();
    auto pagina = openPagina();
    controleerBrief(*pagina->WPRichText1->document());

    // A shorter document replaces the longer one whole.
    pagina->WPRichText1->clear();
    pagina->WPRichText1->insertPlainText(QStringLiteral("kort"));
    pagina->Sluiten();
    Tekstdocument.clear();
    LeesTekstdocument();
    QTextDocument kort;
    loadRichText(Tekstdocument, &kort);
    EXPECT_EQ(kort.toPlainText(), QStringLiteral("kort"));
}

TEST_P(TekstPaginaTest, TheFillButtonPutsTheCompanyNameInIntact)
{
    // The company name contains braces and a backslash, characters with meaning in RTF, so the
    // stored document must escape them.
    QSqlQuery q(scratch->db());
    q.prepare(QStringLiteral("UPDATE BDATA SET WAARDE = ? WHERE VELDNAAM = 'Firmanaam'"));
    q.addBindValue(QString::fromUtf8("Café {Noord} \\ 1"));
    ASSERT_TRUE(q.exec());

    auto pagina = openPagina();
    QTextCursor c(pagina->WPRichText1->document());
    // The first placeholder is split over two fragments by bold formatting and the second differs
    // in case, so matching has to span fragments and ignore case; an unknown name turns into
    // ?name?.
    c.insertText(QStringLiteral("Van: [Firma"));
    QTextCharFormat vet;
    vet.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("naam]"), vet); // the placeholder split by formatting
    c.insertText(QStringLiteral(", [firmanaam] en [Bestaatniet]."), QTextCharFormat());
    pagina->VulInClick();
    EXPECT_EQ(pagina->WPRichText1->toPlainText(),
              QString::fromUtf8("Van: Café {Noord} \\ 1, Café {Noord} \\ 1 en ?Bestaatniet?."));
    EXPECT_EQ(m->getoond, QStringList()); // an unknown name is marked, not reported

    // and it survives the trip through the stored RTF
    pagina->Sluiten();
    QTextDocument terug;
    loadRichText(Tekstdocument, &terug);
    // The filled-in name must come back unchanged after the document is stored as RTF and loaded
    // again.
    EXPECT_TRUE(terug.toPlainText().startsWith(QString::fromUtf8("Van: Café {Noord} \\ 1,")));
}

TEST_P(TekstPaginaTest, AClickedLinkFirstPostsPendingEditsThenOpens)
{
    const int slot = db->DoeDbQuery(304, {});
    ASSERT_GT(slot, 0);
    ZelkDataset *ds = db->Dataset(slot);
    // A new row, left in edit mode, is the pending edit the link handler must post before it opens
    // the link.
    ASSERT_TRUE(ds->append());
    ASSERT_TRUE(ds->fieldByName(QStringLiteral("Naam")).setValue(QStringLiteral("ANDER_text")));
    QList<QUrl> geopend;
    bool geplaatstVoorOpenen = false;
    setLinkOpener([&](const QUrl &url) {
        geplaatstVoorOpenen = !ds->isEditing();
        geopend << url;
        return true;
    });
    TFrameEditor pagina;
    pagina.WPRichText1HyperLinkEvent(QStringLiteral("https://www.example.nl"));
    // Cleared so the hook does not outlive this test.
    setLinkOpener({});
    EXPECT_TRUE(geplaatstVoorOpenen);
    EXPECT_EQ(geopend, QList<QUrl>{QUrl(QStringLiteral("https://www.example.nl"))});
    QSqlQuery q(scratch->db());
    // Exactly one stored row with that name shows that the post went through.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM ZELKBLOB WHERE NAAM = 'ANDER_text'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    db->Sluitquery(slot);
}

ZELK_ON_BOTH_SERVERS(TekstPaginaTest);

TEST(TekstPagina, CellAlignmentToolBarAndActionModule)
{
    // Detaches any editor left by an earlier test, so the action starts disabled; InitFrame must
    // enable it.
    WPActions().ZetEditor(nullptr);
    EXPECT_FALSE(WPActions().InsertHyperlink->isEnabled());
    auto pagina = std::make_unique<TFrameEditor>();
    pagina->InitFrame();
    EXPECT_EQ(HelpOnderwerp, QStringLiteral("Tabblad Tekst"));
    EXPECT_TRUE(WPActions().InsertHyperlink->isEnabled());
    QMenu *menu = pagina->PaginaMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("Tekstverwerker"));

    RichTextEdit *editor = pagina->WPRichText1;
    editor->insertTable(1, 2);
    // Each menu item is triggered with the cursor in the table and must set its vertical alignment
    // on the current cell; each one differs from the one before it.
    const struct
    {
        const char *item;
        QTextCharFormat::VerticalAlignment uitlijning;
    } cellen[] = {{"Cel - midden", QTextCharFormat::AlignMiddle},
                  {"Cel - onder", QTextCharFormat::AlignBottom},
                  {"Cel - boven", QTextCharFormat::AlignTop}};
    for (const auto &c : cellen) {
        SCOPED_TRACE(c.item);
        QAction *a = menuItem(menu, QLatin1String(c.item));
        ASSERT_NE(a, nullptr);
        a->trigger();
        QTextTable *t = editor->textCursor().currentTable();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->cellAt(editor->textCursor()).format().verticalAlignment(), c.uitlijning);
    }

    // Shown first because isVisible stays false for a widget whose window was never shown,
    // whatever the action does.
    pagina->show();
    QAction *knoppenbalk = menuItem(menu, QStringLiteral("Knoppenbalk"));
    ASSERT_NE(knoppenbalk, nullptr);
    EXPECT_TRUE(knoppenbalk->isChecked());
    knoppenbalk->trigger();
    EXPECT_FALSE(pagina->ToolBar1->isVisible());
    knoppenbalk->trigger();
    EXPECT_TRUE(pagina->ToolBar1->isVisible());

    // Insert Hyperlink asks text and address, then puts the link at the cursor.
    TWPActions::ZetHyperlinkVraag([](QString &tekst, QString &url) {
        tekst = QStringLiteral("Zelk");
        url = QStringLiteral("https://zelk.example");
        return true;
    });
    editor->moveCursor(QTextCursor::End);
    WPActions().InsertHyperlink->trigger();
    TWPActions::ZetHyperlinkVraag({});
    EXPECT_TRUE(editor->toPlainText().endsWith(QStringLiteral("Zelk")));

    // Destroying the page must detach its editor from the module, leaving the action disabled.
    pagina.reset();
    EXPECT_FALSE(WPActions().InsertHyperlink->isEnabled()) << "no editor once the page is gone";
}

// Runs `antwoord` on the next dialog that opens modally, then lets the caller go on.
void BeantwoordDialoog(std::function<void(QDialog *)> antwoord)
{
    // Queued on a zero timer, so it runs once the modal dialog's own event loop is running. The
    // dialog is then the active modal widget, and the caller's exec returns after the answer
    // accepts it.
    QTimer::singleShot(0, [antwoord = std::move(antwoord)] {
        auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        antwoord(dlg);
    });
}

// Page set-up changes the document's own page, which the editor, the stored document and the
// print follow; "Printer instellen..." chooses among the program's printers, and printing to
// "PDF-bestand" writes the letter on that page and says where.
TEST(TekstPagina, PageSetUpAndPrintingOnTheProgramsPrinters)
{
    // PDF output goes to a temporary folder, and the printer list is replaced by one known
    // printer; all of this is undone at the end.
    QTemporaryDir map;
    PdfBestand::setFolder(map.path());
    PrinterList::replace(PrinterList::Replacement{{QStringLiteral("Kantoor")},
                                                  QStringLiteral("Kantoor"), {}});
    TekstPrinter().clear();
    auto pagina = std::make_unique<TFrameEditor>();
    pagina->InitFrame();
    pagina->WPRichText1->insertPlainText(QStringLiteral("Liggende brief op A5"));
    QMenu *menu = pagina->PaginaMenu();
    // The wrap width on the default page, kept to compare after the page change.
    const int breedteA4 = pagina->WPRichText1->lineWrapColumnOrWidth();

    BeantwoordDialoog([](QDialog *dlg) {
        auto *p = qobject_cast<TdlgPaginaInstelling *>(dlg);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Pagina-instelling"));
        p->cbPapier->setCurrentText(QStringLiteral("A5"));
        p->rbLiggend->setChecked(true);
        p->accept();
    });
    menuItem(menu, QStringLiteral("Pagina-instellingen..."))->trigger();
    const RichTextPage pagina5 = pagina->WPRichText1->page();
    EXPECT_TRUE(pagina5.landscape());
    // A twip is 1/1440 inch. Landscape A5 is 210 by 148 mm, which gives about 11906 by 8391 twips;
    // the tolerance of 2 allows for rounding.
    EXPECT_NEAR(pagina5.widthTwips, 11906, 2);
    EXPECT_NEAR(pagina5.heightTwips, 8391, 2);
    EXPECT_NE(pagina->WPRichText1->lineWrapColumnOrWidth(), breedteA4)
        << "the text is laid out on the new page's width";
    QTextDocument terug;
    // The page settings must survive the RTF the editor writes.
    loadRichText(pagina->WPRichText1->rtf(), &terug);
    EXPECT_EQ(richTextPage(&terug), pagina5);

    QStringList aangeboden;
    BeantwoordDialoog([&aangeboden](QDialog *dlg) {
        auto *p = qobject_cast<TdlgTekstPrinter *>(dlg);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Printer instellen"));
        for (int i = 0; i < p->cbPrinter->count(); ++i)
            aangeboden << p->cbPrinter->itemText(i);
        p->cbPrinter->setCurrentText(QStringLiteral("PDF-bestand"));
        p->accept();
    });
    menuItem(menu, QStringLiteral("Printer instellen..."))->trigger();
    // The one program printer comes first, followed by the PDF entry.
    EXPECT_EQ(aangeboden, (QStringList{"Kantoor", "PDF-bestand"}));

    QStringList geschreven;
    // Collects each PDF path written; disconnected right after printing so the lambda, which
    // captures a local, is never called later.
    const auto c = QObject::connect(&PdfBestand::notifier(), &PdfNotifier::written,
                                    [&geschreven](const QString &pad) { geschreven << pad; });
    BeantwoordDialoog([](QDialog *dlg) {
        auto *p = qobject_cast<TdlgTekstPrinter *>(dlg);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Printer(), QStringLiteral("PDF-bestand")) << "the printer set up is offered";
        p->accept();
    });
    menuItem(menu, QStringLiteral("Afdrukken"))->trigger();
    QObject::disconnect(c);
    ASSERT_EQ(geschreven.size(), 1);
    const QString uit = PdfInfo(geschreven.front());
    // Only one PDF is written, and it must be on landscape A5.
    EXPECT_TRUE(IsA5Liggend(uit)) << uit.toStdString();

    // The page is destroyed before the globals are restored.
    pagina.reset();
    TekstPrinter().clear();
    PrinterList::replace(std::nullopt);
    PdfBestand::setFolder({});
}

TEST(TekstPagina, LinksOpenOnlyThroughTheSafeOpener)
{
    QList<QUrl> geopend;
    setLinkOpener([&](const QUrl &url) {
        geopend << url;
        return true;
    });
    TFrameEditor pagina;
    // An address without a scheme is opened as http; the file and javascript addresses never reach
    // the opener.
    pagina.WPRichText1HyperLinkEvent(QStringLiteral("www.example.nl"));
    pagina.WPRichText1HyperLinkEvent(QStringLiteral("file:///etc/passwd"));
    pagina.WPRichText1HyperLinkEvent(QStringLiteral("javascript:alert(1)"));
    setLinkOpener({});
    EXPECT_EQ(geopend, QList<QUrl>{QUrl(QStringLiteral("http://www.example.nl"))});
}

// Placeholders in a letter with a table and a picture: each change lands where its text stands,
// a name without a value becomes ?name? without a message, and a value keeps the placeholder's
// format.
TEST(TekstVuller, FillsInPlaceAndMarksUnknownNames)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("Geachte [Naam],"));
    QTextTable *tabel = c.insertTable(1, 2);
    QTextCursor cel = tabel->cellAt(0, 1).firstCursorPosition();
    QTextCharFormat vet;
    vet.setFontWeight(QFont::Bold);
    cel.insertText(QStringLiteral("[Plaats]"), vet);
    c.movePosition(QTextCursor::End);
    QTextImageFormat figuur;
    figuur.setName(QStringLiteral("img"));
    c.insertImage(figuur);
    c.insertText(QString::fromUtf8(" [Foo] en [Naam]."));
    // Lookup ignores case; a name without a value returns nullopt, which the filler marks as
    // ?name? without a message.
    const auto waarde = [](const QString &naam) -> std::optional<QString> {
        if (naam.toUpper() == QLatin1String("NAAM"))
            return QString::fromUtf8("Müller {\\}");
        if (naam.toUpper() == QLatin1String("PLAATS"))
            return QStringLiteral("Utrecht");
        return std::nullopt;
    };
    QString fout;
    // Returns false when every bracket pair is a placeholder; the placeholder in the table cell is
    // replaced where it stands.
    EXPECT_FALSE(VulPlaatshoudersIn(doc, waarde, &fout));
    const QString tekst = doc.toPlainText();
    EXPECT_TRUE(tekst.startsWith(QString::fromUtf8("Geachte Müller {\\},"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.endsWith(QString::fromUtf8("\uFFFC ?Foo? en Müller {\\}.")))
        << tekst.toStdString();
    EXPECT_EQ(tabel->cellAt(0, 1).firstCursorPosition().block().text(), QStringLiteral("Utrecht"));
    QTextCursor utrecht = tabel->cellAt(0, 1).firstCursorPosition();
    // Moving one character forward reads the format of the first replaced character, which must
    // keep the placeholder's bold.
    utrecht.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(utrecht.charFormat().fontWeight(), QFont::Bold);

    // Brackets that are no placeholder stop the search and are reported with their paragraph.
    QTextDocument scheef;
    QTextCursor s(&scheef);
    s.insertText(QStringLiteral("Eerst\nhier [] en [Naam]"));
    EXPECT_TRUE(VulPlaatshoudersIn(scheef, waarde, &fout));
    EXPECT_EQ(scheef.toPlainText(), QStringLiteral("Eerst\nhier ?? en [Naam]"));
    EXPECT_EQ(fout, QStringLiteral("hier ?? en [Naam]"));
}

} // namespace

namespace {

// Tab in a table moves to the next cell instead of typing a tab, and in the last cell it adds a
// row: with two columns, the third word lands in row 1, column 0.
TEST(TekstPagina, TabMovesThroughTheCellsAndAddsARowAtTheEnd)
{
    TFrameEditor pagina;
    RichTextEdit *editor = pagina.WPRichText1;
    editor->insertTable(1, 2);
    for (const char *tekst : {"Artikel", "Prijs", "Zeep"}) {
        editor->insertPlainText(QLatin1String(tekst));
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(editor, &tab);
    }
    QTextTable *tabel = editor->textCursor().currentTable();
    ASSERT_NE(tabel, nullptr);
    EXPECT_EQ(tabel->rows(), 2);
    EXPECT_EQ(tabel->cellAt(1, 0).firstCursorPosition().block().text(), QStringLiteral("Zeep"));
    EXPECT_FALSE(editor->toPlainText().contains(QLatin1Char('\t')));
    // The third Tab left the cursor in row 1, column 1; Backtab moves back one cell to row 1,
    // column 0.
    QKeyEvent terug(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QCoreApplication::sendEvent(editor, &terug);
    EXPECT_EQ(tabel->cellAt(editor->textCursor()).row(), 1);
    EXPECT_EQ(tabel->cellAt(editor->textCursor()).column(), 0);
}

} // namespace
