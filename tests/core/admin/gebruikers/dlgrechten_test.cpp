#include "core/admin/gebruikers/dlgrechten.h"

#include "core/toegang/rechten.h"

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(Rechten, PositionBeyondTheTextCountsAsZero)
{
    EXPECT_EQ(RechtOp(QStringLiteral("123"), 3), QLatin1Char('3'));
    EXPECT_EQ(RechtOp(QStringLiteral("123"), 4), QLatin1Char('0'));
    EXPECT_EQ(RechtOp(QString(), 1), QLatin1Char('0'));
    EXPECT_EQ(RechtOp(QStringLiteral("123"), 0), QLatin1Char('0'));
}

TEST(DlgRechten, EditsPositionsAndKeepsTheRest)
{
    struct Case
    {
        const char *wat;
        QString voor;
        int positie; // -1: nothing changed in the dialog
        int keuze;
        QString na;
    } cases[] = {
        {"short string padded with zeros", QStringLiteral("1234"), -1, 0,
         QStringLiteral("12340000000000000000")},
        {"positions 19 and 20 survive", QStringLiteral("44530099553917946092"), 1, 1,
         QStringLiteral("14530099553917946092")},
        {"a digit beyond the choices stays when untouched", QStringLiteral("90000000000000000000"),
         2, 3, QStringLiteral("93000000000000000000")},
        {"the extra Projecten choice", QStringLiteral("00000000000000000000"), 6, 3,
         QStringLiteral("00000300000000000000")},
    };
    for (const Case &c : cases) {
        TdlgRechten dlg(nullptr, false);
        dlg.zetRechten(c.voor);
        if (c.positie > 0)
            dlg.lijst(c.positie)->setCurrentIndex(c.keuze);
        dlg.findChild<QPushButton *>(QStringLiteral("OKBtn"))->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted) << c.wat;
        EXPECT_EQ(dlg.rechten(), c.na) << c.wat;
    }
}
