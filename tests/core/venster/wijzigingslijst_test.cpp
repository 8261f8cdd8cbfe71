/*
 * Tests ToonWhatsNew. The changes list is shown once per version. After showing it, the current
 * version is stored both in LaatsteVersie and in the connection file, while the file's other lines
 * are kept. If the file cannot be written, the list is still shown but LaatsteVersie stays old, so
 * the next call shows the list again. ModaalSluiter lets the modal call return without a user.
 */
#include "core/algemeen/meldingen.h"
#include "core/venster/wijzigingslijst.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/venster/zelkmain.h"
#include "core/instellingen/zelkversie.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Closes every modal window as soon as it is shown, and counts them.
class ModaalSluiter
{
public:
    // The timer ticks inside the modal dialog's own event loop. Each tick closes whatever modal
    // widget is active and counts it, so the dialog closes within about 5 ms.
    ModaalSluiter()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                ++getoond;
                w->close();
            }
        });
        m_timer.start(5);
    }
    int getoond = 0;

private:
    QTimer m_timer;
};

TEST(ToonWhatsNew, eenmaalPerVersieEnDeRestVanHetBestandBlijft)
{
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("zelk.cfg"));
    {
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file starts at an older version and contains an unrelated section whose line must
        // survive the rewrite.
        f.write("[ServiceDatabase]\r\npad=/srv/storingen.ini\r\n[Laatste]\r\nVersie=0.9.0.0\r\n");
    }
    ZetCfgPad(pad);
    // LaatsteVersie matches the file, as if it had been read at start-up.
    LaatsteVersie = QStringLiteral("0.9.0.0");
    TForm1 venster;
    ModaalSluiter sluiter;

    venster.ToonWhatsNew();
    EXPECT_EQ(sluiter.getoond, 1);
    EXPECT_EQ(LaatsteVersie, GeefVersie());
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString inhoud = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(inhoud.contains(QStringLiteral("Versie=") + GeefVersie()));
    EXPECT_TRUE(inhoud.contains(QStringLiteral("pad=/srv/storingen.ini")));

    // Shown: the next start shows nothing.
    venster.ToonWhatsNew();
    EXPECT_EQ(sluiter.getoond, 1);

    // A connection file that can't be written does not stop the start; the list shows again.
    ZetCfgPad(map.filePath(QStringLiteral("ontbrekend/zelk.cfg")));
    LaatsteVersie = QStringLiteral("0.9.0.0");
    venster.ToonWhatsNew();
    EXPECT_EQ(sluiter.getoond, 2);
    // The failed write leaves LaatsteVersie at the old version.
    EXPECT_EQ(LaatsteVersie, QStringLiteral("0.9.0.0"));
    ZetCfgPad(QString());
}

} // namespace
