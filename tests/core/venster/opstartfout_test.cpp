/*
 * Checks what start-up does when the connection file is missing, has content the program rejects,
 * or cannot be read. For each case the test points the program at a temporary path, installs
 * scripted messages and a login routine that counts its calls, then creates and shows the main
 * window. It expects the StartFout code, exactly two messages and one beep, no login, a disabled
 * tab bar, and a close that asks nothing. The global messages, connection path and StartFout are
 * reset after every case, so the next case starts clean.
 */
#include "core/algemeen/meldingen.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/venster/zelkmain.h"
#include "support/qtafdruk.h"

#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every failure case shows this second message after its own first message; the "\n\r" line breaks
// are compared literally.
const QString tweedeMelding = QStringLiteral(
    "Er moet een werkende verbinding zijn met een database\n\rvoordat Zelk kan functioneren.\n\r\n\r"
    "Vul de gevraagde database-gegevens onder Extra/Opties.");

// Start-up without a usable connection file: the messages, no login, a window that stays open
// with its tab bar disabled, and closing without a question.
TEST(OpstartFout, verbindingsbestandOntbreektOfIsBeschadigd)
{
    // fout is the StartFout value the case expects. melding is the expected first message, with
    // {pad} standing for the temporary path.
    struct Case
    {
        const char *naam;
        const char *inhoud;
        int fout;
        QString melding;
        // For unreadable cases only the start of the message is compared, because the reason that
        // follows comes from the system.
        bool onleesbaar = false;
    } cases[] = {
        {"no file", nullptr, 1, QStringLiteral("Configuratiebestand niet gevonden")},
        {"hand-edited file", "[MySQL]\r\nHost=elders\r\n[Controle]\r\nwaarde=12345\r\n", 2,
         QStringLiteral("Configuratiebestand beschadigd of ongeldig")},
        // Something that exists but can't be read, as another account's file would be.
        {"unreadable file", nullptr, 2,
         QStringLiteral("Configuratiebestand {pad} kan niet worden gelezen:\n\r"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        QTemporaryDir map;
        const QString pad = map.filePath(QStringLiteral("zelk.cfg"));
        if (c.onleesbaar) {
            // A directory at the file's path means the path exists, yet it cannot be read as a
            // file.
            ASSERT_TRUE(QDir().mkdir(pad));
        }
        // A null inhoud writes nothing, so in the "no file" case nothing exists at the path.
        if (c.inhoud) {
            QFile f(pad);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.inhoud);
        }
        // The path has to be set before FormCreate, which is where the file is read.
        ZetCfgPad(pad);
        // The raw pointer is taken before ownership moves into zetMeldingen. It stays usable until
        // zetMeldingen(nullptr) below.
        auto m = std::make_unique<GescripteMeldingen>();
        GescripteMeldingen *meld = m.get();
        zetMeldingen(std::move(m));
        int logins = 0;
        {
            // The inner scope destroys the window before the globals are reset below.
            TForm1 venster;
            venster.ZetInlogRoutine([&logins] { ++logins; return true; });
            venster.FormCreate();
            // StartFout is already set after FormCreate; the messages are checked only after
            // FormShow.
            EXPECT_EQ(StartFout, c.fout);
            venster.FormShow();
            // The replace works on a copy, because c is const.
            const QString melding = QString(c.melding).replace(QStringLiteral("{pad}"), pad);
            // ASSERT stops the case here, so the at(0) and at(1) calls below are always in range.
            ASSERT_EQ(meld->getoond.size(), 2);
            if (c.onleesbaar) {
                EXPECT_TRUE(meld->getoond.at(0).startsWith(melding))
                    << meld->getoond.at(0).toStdString();
                // A longer text proves that a reason follows the colon and line break.
                EXPECT_GT(meld->getoond.at(0).size(), melding.size()) << "with the reason";
            } else {
                EXPECT_EQ(meld->getoond.at(0), melding);
            }
            EXPECT_EQ(meld->getoond.at(1), tweedeMelding);
            EXPECT_EQ(meld->piepjes, 1);
            EXPECT_EQ(logins, 0);
            EXPECT_FALSE(Ingelogd);
            EXPECT_FALSE(venster.TabBar()->isEnabled());
            // close() returning true means the window accepted closing. The empty question list
            // shows it asked nothing first.
            EXPECT_TRUE(venster.close());
            EXPECT_TRUE(meld->gevraagd.isEmpty());
        }
        zetMeldingen(nullptr);
        ZetCfgPad(QString());
        StartFout = 0;
    }
}

} // namespace
