#include "projects/tekst/frameeditor.h"
#include "projects/tekst/tekstvuller.h"
#include "projects/tekst/wpactions.h"

#include "core/database/zelkblob.h"
#include "platform/links/linkopener.h"
#include "platform/richtext/richtext.h"
#include "platform/richtext/richtextedit.h"

#include "platform/db/zelkdataset.h"

#include "support/moduletest.h"

#include <QAction>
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

#include <memory>

namespace {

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

QList<QTextFragment> fragmenten(const QTextDocument &doc)
{
    QList<QTextFragment> uit;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            uit << it.fragment();
    return uit;
}

QTextTable *eersteTabel(QTextDocument &doc)
{
    for (QTextFrame *f : doc.rootFrame()->childFrames())
        if (auto *t = qobject_cast<QTextTable *>(f))
            return t;
    return nullptr;
}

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
    const QString figuur = QDir::temp().filePath(QStringLiteral("zelk-tekst-figuur.png"));
    ASSERT_TRUE(rood.save(figuur));
    ASSERT_TRUE(editor->insertImageFile(figuur));
    QFile::remove(figuur);
    WPActions().VoegHyperlinkIn(QStringLiteral("onze site"),
                                QStringLiteral("https://www.example.nl"));
    editor->insertPlainText(QStringLiteral("\n"));
    editor->insertTable(2, 2);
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
    QSqlQuery q(scratch->db());
    q.prepare(QStringLiteral("UPDATE BDATA SET WAARDE = ? WHERE VELDNAAM = 'Firmanaam'"));
    q.addBindValue(QString::fromUtf8("Café {Noord} \\ 1"));
    ASSERT_TRUE(q.exec());

    auto pagina = openPagina();
    QTextCursor c(pagina->WPRichText1->document());
    c.insertText(QStringLiteral("Van: [Firma"));
    QTextCharFormat vet;
    vet.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("naam]"), vet); // the placeholder split by formatting
    c.insertText(QStringLiteral(", [firmanaam] en [Bestaatniet]."), QTextCharFormat());
    pagina->VulInClick();
    EXPECT_EQ(pagina->WPRichText1->toPlainText(),
              QString::fromUtf8("Van: Café {Noord} \\ 1, Café {Noord} \\ 1 en [Bestaatniet]."));
    EXPECT_EQ(m->getoond, QStringList{QStringLiteral("Fout in tekenreeks:\n\r[Bestaatniet]")});

    // and it survives the trip through the stored RTF
    pagina->Sluiten();
    QTextDocument terug;
    loadRichText(Tekstdocument, &terug);
    EXPECT_TRUE(terug.toPlainText().startsWith(QString::fromUtf8("Van: Café {Noord} \\ 1,")));
}

TEST_P(TekstPaginaTest, AClickedLinkFirstPostsPendingEditsThenOpens)
{
    const int slot = db->DoeDbQuery(304, {});
    ASSERT_GT(slot, 0);
    ZelkDataset *ds = db->Dataset(slot);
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
    setLinkOpener({});
    EXPECT_TRUE(geplaatstVoorOpenen);
    EXPECT_EQ(geopend, QList<QUrl>{QUrl(QStringLiteral("https://www.example.nl"))});
    QSqlQuery q(scratch->db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM ZELKBLOB WHERE NAAM = 'ANDER_text'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    db->Sluitquery(slot);
}

ZELK_ON_BOTH_SERVERS(TekstPaginaTest);

TEST(TekstPagina, CellAlignmentToolBarAndActionModule)
{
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

    pagina.reset();
    EXPECT_FALSE(WPActions().InsertHyperlink->isEnabled()) << "no editor once the page is gone";
}

TEST(TekstPagina, LinksOpenOnlyThroughTheSafeOpener)
{
    QList<QUrl> geopend;
    setLinkOpener([&](const QUrl &url) {
        geopend << url;
        return true;
    });
    TFrameEditor pagina;
    pagina.WPRichText1HyperLinkEvent(QStringLiteral("www.example.nl"));
    pagina.WPRichText1HyperLinkEvent(QStringLiteral("file:///etc/passwd"));
    pagina.WPRichText1HyperLinkEvent(QStringLiteral("javascript:alert(1)"));
    setLinkOpener({});
    EXPECT_EQ(geopend, QList<QUrl>{QUrl(QStringLiteral("http://www.example.nl"))});
}

TEST(TekstVuller, ValuesArriveAsTypedAndUnknownNamesStay)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("[A] [b] [C] [] [x\ny]"));
    const QStringList onbekend =
        VulPlaatshoudersIn(doc, [](const QString &naam) -> std::optional<QString> {
            if (naam.toUpper() == QLatin1String("A"))
                return QString::fromUtf8("{\\rtf1 ü}");
            if (naam.toUpper() == QLatin1String("B"))
                return QStringLiteral(
                    "[A]"); // a value that looks like a placeholder is not filled again
            return std::nullopt;
        });
    EXPECT_EQ(doc.toPlainText(), QString::fromUtf8("{\\rtf1 ü} [A] [C] [] [x\ny]"));
    EXPECT_EQ(onbekend, QStringList{QStringLiteral("[C]")});
}

} // namespace

namespace {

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
    QKeyEvent terug(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QCoreApplication::sendEvent(editor, &terug);
    EXPECT_EQ(tabel->cellAt(editor->textCursor()).row(), 1);
    EXPECT_EQ(tabel->cellAt(editor->textCursor()).column(), 0);
}

} // namespace
