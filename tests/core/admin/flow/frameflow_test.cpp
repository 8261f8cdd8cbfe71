/*
 * Tests the Flow page. The page register must build it for TabFlow; starting it must set the help
 * topic; after a click on Bereken it must paint into an image. It also checks that the start date
 * field reads dates typed key by key, the way a user types them.
 */
#include "core/admin/flow/frameflow.h"
#include "core/venster/paginaregister.h"
#include "core/venster/tabbladen.h"
#include "platform/dbwidgets/datefield.h"
#include "support/toetsenbord.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

TEST(FrameFlow, RegisteredForItsTabSetsItsHelpTopicAndDraws)
{
    std::unique_ptr<TZelkFrame> pagina(MaakPagina(TabFlow, nullptr));
    // The dynamic_cast confirms that the register returns the Flow page type and not just any
    // page.
    ASSERT_NE(dynamic_cast<TflowFrame *>(pagina.get()), nullptr);
    pagina->InitFrame();
    pagina->Starten();
    EXPECT_EQ(HelpOnderwerp, "Tabblad Flow");
    static_cast<TflowFrame *>(pagina.get())->Bereken->click();
    pagina->resize(900, 600);
    // Rendering into an image makes the page paint; the image itself is not checked.
    QImage beeld(pagina->size(), QImage::Format_RGB32);
    pagina->render(&beeld);
    pagina->Sluiten();
}

// The period is typed as every date in Zelk is: as the user types it.
TEST(FrameFlow, ThePeriodIsReadAsTyped)
{
    TflowFrame pagina;
    pagina.InitFrame();
    pagina.show();
    pagina.activateWindow();
    // Key events go to the focus widget, so the window must be active before any key is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pagina));
    struct Case
    {
        const char *getypt;
        QDate datum;
    };
    const Case cases[] = {{"01-10-2026", QDate(2026, 10, 1)},
                          {"31-03-2027", QDate(2027, 3, 31)},
                          {"1-2-2027", QDate(2027, 2, 1)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.getypt);
        pagina.DateStart->setFocus();
        // Ctrl+A followed by Delete clears the date from the previous case before the new one is
        // typed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        tikAlsGebruiker(QString::fromLatin1(c.getypt));
        // Tab leaves the field, which commits the typed text as the date.
        toetsAlsGebruiker(Qt::Key_Tab);
        EXPECT_EQ(pagina.DateStart->date(), c.datum);
    }
}
