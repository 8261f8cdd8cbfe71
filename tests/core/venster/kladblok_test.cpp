/*
 * Tests the notepad window, which dlgKladblok() returns as one shared instance for the whole run.
 * Shown through the main window's checkable "Kladblok" action, it sits at the bottom-right of the
 * available screen area and keeps its text while hidden. Ctrl+K in its memo is left for that
 * action to handle.
 */
#include "core/algemeen/meldingen.h"
#include "core/toegang/aanwezigheid.h"
#include "core/venster/kladblok.h"
#include "core/venster/paginaregister.h"
#include "core/venster/zelkmain.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>

#include <gtest/gtest.h>

TEST(Kladblok, IsTheRegisteredNotepadAndStaysOnTopWithoutBorderIcons)
{
    ASSERT_TRUE(GeregistreerdeKoppelingen().kladblok);
    EXPECT_EQ(GeregistreerdeKoppelingen().kladblok(), dlgKladblok());
    EXPECT_EQ(dlgKladblok(), dlgKladblok()) << "one notepad for the run";
    const Qt::WindowFlags vlaggen = dlgKladblok()->windowFlags();
    EXPECT_TRUE(vlaggen.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(vlaggen.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(vlaggen.testFlag(Qt::WindowMinMaxButtonsHint));
    EXPECT_EQ(dlgKladblok()->windowTitle(), "Kladblok");
    // The font asked for or the font actually resolved may report fixed pitch, so a substituted
    // monospaced family also passes.
    EXPECT_TRUE(dlgKladblok()->Memo1->font().fixedPitch() ||
                QFontInfo(dlgKladblok()->Memo1->font()).fixedPitch());
}

TEST(Kladblok, CtrlKInTheMemoIsLeftToTheMenuEntry)
{
    QKeyEvent ctrlK(QEvent::ShortcutOverride, Qt::Key_K, Qt::ControlModifier);
    // The event starts out ignored, so being accepted afterwards can only mean the memo claimed
    // the shortcut.
    ctrlK.ignore();
    QCoreApplication::sendEvent(dlgKladblok()->Memo1, &ctrlK);
    EXPECT_FALSE(ctrlK.isAccepted()) << "the memo would take it to cut the rest of the line";
}

TEST(Kladblok, MainWindowShowsItBottomRightAndKeepsItsTextWhileHidden)
{
    zetMeldingen(std::make_unique<GescripteMeldingen>());
    Ingelogd = true;
    {
        TForm1 venster;
        QAction *actie = venster.Actie(QStringLiteral("Kladblok"));
        ASSERT_NE(actie, nullptr);
        EXPECT_EQ(actie->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
        TdlgKladblok *kladblok = dlgKladblok();

        actie->setChecked(true);
        EXPECT_TRUE(kladblok->isVisible());
        const QRect werk = venster.screen()->availableGeometry();
        // The frame geometry is compared, so the title bar and border also end at the screen's
        // corner.
        EXPECT_EQ(kladblok->frameGeometry().right(), werk.right());
        EXPECT_EQ(kladblok->frameGeometry().bottom(), werk.bottom());

        kladblok->Memo1->setPlainText(QStringLiteral("Bel Jansen terug"));
        actie->setChecked(false);
        EXPECT_FALSE(kladblok->isVisible());
        actie->setChecked(true);
        EXPECT_EQ(kladblok->Memo1->toPlainText(), "Bel Jansen terug");

        // close() only hides the notepad: dlgKladblok() still returns the same object and its text
        // survives.
        kladblok->close();
        EXPECT_FALSE(kladblok->isVisible()) << "closed by the window system it only hides";
        EXPECT_EQ(dlgKladblok(), kladblok);
        EXPECT_EQ(kladblok->Memo1->toPlainText(), "Bel Jansen terug");
    }
    // Reset only after the window's scope ends, so it is destroyed while logged in.
    Ingelogd = false;
    zetMeldingen(nullptr);
}
