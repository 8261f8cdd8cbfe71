/*
 * Checks that the splash dialog in info mode shows the version, and the server kind followed by
 * two spaces (empty when neither flag is set), with Panel1 hidden and Panel2 shown. A fresh
 * start-up dialog keeps Panel2 hidden and the server label empty.
 */
#include "core/venster/splash.h"

#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

TEST(Splash, infoToontVersieEnServersoortMetTweeSpaties)
{
    struct Case { bool mysql; bool firebird; const char *server; } cases[] = {
        {true, false, "MySQL  "},
        {false, true, "Firebird  "},
        {false, false, ""},
    };
    for (const Case &c : cases) {
        TdlgSplash info;
        info.ToonAlsInfo(QStringLiteral("1.2.3.4"), c.mysql, c.firebird);
        EXPECT_EQ(info.lbVersie->text(), QStringLiteral("1.2.3.4"));
        EXPECT_EQ(info.lbServer->text(), QString::fromUtf8(c.server));
        EXPECT_TRUE(info.Panel1->isHidden());
        EXPECT_FALSE(info.Panel2->isHidden());
    }
    TdlgSplash start;
    EXPECT_TRUE(start.Panel2->isHidden()) << "the version panel stays hidden during start-up";
    EXPECT_TRUE(start.lbServer->text().isEmpty());
}
