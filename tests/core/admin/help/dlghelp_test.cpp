/*
 * Tests the help window TdlgHelp against the program's RTF help file. ToonHelp opens a topic and
 * jumps to it in one shared window, and the search box and its two buttons find text. Only web and
 * mail links reach the link opener, and a missing file gives an empty window. Every quoted topic
 * string in the program's sources must exist as a bookmark in the file. BewaardeToestand captures
 * the messages shown during a test.
 */
#include "core/admin/help/dlghelp.h"

#include "platform/links/linkopener.h"
#include "platform/richtext/richtext.h"
#include "platform/richtext/richtextedit.h"

#include "support/bewaardetoestand.h"

#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

QString helpBestand()
{
    // ZELK_TESTS_DIR is joined to the literal at compile time, so the path points into the source
    // tree, not the build tree.
    return QStringLiteral(ZELK_TESTS_DIR "/../resources/help/zelk.rtf");
}

TEST(Help, F1OpensTheTopicMovesTheSameWindowAndSearches)
{
    BewaardeToestand toestand;
    // dlgHelp() hands out one shared window; it is hidden first so the test sees ToonHelp show it
    // again.
    TdlgHelp &help = dlgHelp();
    help.HelpBestand = helpBestand();
    help.hide();

    ToonHelp(QStringLiteral("Tabblad Klanten"));
    ASSERT_TRUE(help.isVisible());
    EXPECT_EQ(help.ComboBox1->currentText(), QStringLiteral("Tabblad Klanten"));
    const int klanten = help.WPRichText1->textCursor().position();
    EXPECT_GT(klanten, 0);
    EXPECT_TRUE(help.WPRichText1->textCursor().block().text().contains(QStringLiteral("Klanten")));

    // The user moves the window; the next F1 on another page only changes the topic.
    help.setGeometry(10, 20, 400, 300);
    const QRect plaats = help.geometry();
    // Asked in lower case, yet the combo shows the file's spelling, so topics are matched
    // regardless of case.
    ToonHelp(QStringLiteral("tabblad verkoop"));
    EXPECT_EQ(help.ComboBox1->currentText(), QStringLiteral("Tabblad Verkoop"));
    EXPECT_NE(help.WPRichText1->textCursor().position(), klanten);
    EXPECT_EQ(help.geometry(), plaats);
    EXPECT_EQ(&help, &dlgHelp());

    // A topic that is not in the file leaves the view where it is.
    const int voor = help.WPRichText1->textCursor().position();
    ToonHelp(QStringLiteral("Dialoog Bestaat Niet"));
    EXPECT_EQ(help.WPRichText1->textCursor().position(), voor);

    help.Edit1->setText(QStringLiteral("bestaat nergens in de help"));
    // The change handler is called directly, as typing would trigger it.
    help.Edit1Change();
    EXPECT_TRUE(help.Button1->isDefault());
    help.Button1Click();
    EXPECT_EQ(toestand.meldingen->getoond, QStringList{QStringLiteral("Not found")});
    // After a failed search the whole text is selected, so the user can type over it, and neither
    // button stays default.
    EXPECT_EQ(help.Edit1->selectedText(), help.Edit1->text());
    EXPECT_FALSE(help.Button1->isDefault());
    EXPECT_FALSE(help.Button2->isDefault());

    // One Enter in the search box finds the first occurrence, and only that.
    help.Edit1->setText(QStringLiteral("klant"));
    help.Edit1Change();
    // QTextDocument::find from the start gives the first occurrence to compare against.
    const QTextCursor eersteTreffer = help.WPRichText1->document()->find(QStringLiteral("klant"));
    ASSERT_FALSE(eersteTreffer.isNull());
    // Each key, Return and then Enter, must land on the first occurrence again rather than move
    // on, and makes Button2 the default.
    for (const Qt::Key toets : {Qt::Key_Return, Qt::Key_Enter}) {
        QKeyEvent enter(QEvent::KeyPress, toets, Qt::NoModifier);
        QApplication::sendEvent(help.Edit1, &enter);
        EXPECT_EQ(help.WPRichText1->textCursor().position(), eersteTreffer.position());
        EXPECT_TRUE(help.Button2->isDefault());
        EXPECT_FALSE(help.Button1->isDefault());
    }
    const int eerste = help.WPRichText1->textCursor().position();
    // Button2 searches on from the current hit, so the cursor moves past the first one.
    help.Button2Click();
    EXPECT_GT(help.WPRichText1->textCursor().position(), eerste);

    help.CancelBtn->click();
    EXPECT_FALSE(help.isVisible());
}

TEST(Help, LinksInTheHelpOpenOnlyWebAndMail)
{
    QTemporaryDir map;
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("file:///etc/passwd"));
    c.insertText(QStringLiteral("bestand"), link);
    QFile f(map.filePath(QStringLiteral("zelk.rtf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(writeRtf(&doc));
    f.close();

    QList<QUrl> geopend;
    // Records each URL instead of opening it; the opener is reset by setLinkOpener({}) before the
    // check.
    setLinkOpener([&](const QUrl &url) {
        geopend << url;
        return true;
    });
    TdlgHelp help;
    help.HelpBestand = f.fileName();
    help.show();
    emit help.WPRichText1->linkClicked(QStringLiteral("file:///etc/passwd"));
    emit help.WPRichText1->linkClicked(QStringLiteral("https://www.example.nl"));
    setLinkOpener({});
    EXPECT_EQ(geopend, QList<QUrl>{QUrl(QStringLiteral("https://www.example.nl"))});
}

TEST(Help, AMissingHelpFileGivesAnEmptyWindow)
{
    BewaardeToestand toestand;
    TdlgHelp help;
    help.HelpBestand = QStringLiteral("/bestaat/niet/zelk.rtf");
    help.Onderwerp = QStringLiteral("Tabblad Klanten");
    help.show();
    // A file that cannot be read gives no text, no topics and no message.
    EXPECT_TRUE(help.WPRichText1->document()->isEmpty());
    EXPECT_EQ(help.ComboBox1->count(), 0);
    EXPECT_TRUE(toestand.meldingen->getoond.isEmpty());
}

// Every help topic a page or dialog of the program sets has its page in the help file.
TEST(Help, TheHelpFileHasATopicForEveryTopicTheProgramSets)
{
    QFile f(helpBestand());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QTextDocument doc;
    ASSERT_TRUE(readRtf(f.readAll(), &doc));
    QStringList onderwerpen;
    // Bookmarks are lowercased so the comparison below ignores case.
    for (const QString &o : documentBookmarks(&doc))
        onderwerpen << o.toLower();

    // Matches quoted strings such as "Tabblad Klanten" made of letters and spaces; group 1 is the
    // topic without quotes.
    static const QRegularExpression onderwerp(
        QStringLiteral("\"((Tabblad|Dialoog|Menu) [A-Za-z ]+)\""));
    QStringList ontbreekt;
    // Scans every .cpp below core, trade and projects, including subdirectories.
    for (const char *laag : {"core", "trade", "projects"}) {
        QDirIterator it(QStringLiteral(ZELK_TESTS_DIR "/../") + QLatin1String(laag),
                        {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile bron(it.next());
            bron.open(QIODevice::ReadOnly);
            auto treffers = onderwerp.globalMatch(QString::fromUtf8(bron.readAll()));
            while (treffers.hasNext()) {
                const QString naam = treffers.next().captured(1);
                // A missing topic is listed once however many sources use it.
                if (!onderwerpen.contains(naam.toLower()) && !ontbreekt.contains(naam))
                    ontbreekt << naam;
            }
        }
    }
    EXPECT_TRUE(ontbreekt.isEmpty()) << ontbreekt.join(QStringLiteral(", ")).toStdString();
    // A fixed list guards against a scan that matches nothing and passes trivially.
    for (const char *genoemd :
         {"Tabblad Klanten", "Tabblad Leveranciers", "Tabblad Artikel", "Tabblad Projecten",
          "Tabblad Tekst", "Dialoog Login", "Dialoog Printers", "Menu Extra"})
        EXPECT_TRUE(onderwerpen.contains(QString::fromLatin1(genoemd).toLower())) << genoemd;
}

} // namespace
