/*
 * Tests the rights string, one digit per position. RechtOp reads a position; TdlgRechten edits
 * positions through one list each and keeps the digits it does not touch; NiveauVanCijfer maps a
 * digit onto a list with a given number of choices.
 */
#include "core/admin/gebruikers/dlgrechten.h"

#include "core/toegang/rechten.h"

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(Rechten, PositionBeyondTheTextCountsAsZero)
{
    // Positions count from 1: position 3 of "123" is '3'. Position 4, an empty text and position 0
    // all read as '0'.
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
        // Positions count from 1, so the -1 of the first case skips the change.
        if (c.positie > 0)
            dlg.lijst(c.positie)->setCurrentIndex(c.keuze);
        dlg.findChild<QPushButton *>(QStringLiteral("OKBtn"))->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted) << c.wat;
        EXPECT_EQ(dlg.rechten(), c.na) << c.wat;
    }
}

// A digit beyond a list's choices grants what the last choice grants, and the list shows that
// level instead of a bare digit; the administrator can lower it, and leaving it keeps the digit.
TEST(DlgRechten, DigitsBeyondTheChoicesShowAsTheLevelTheyGrant)
{
    struct Case
    {
        QChar cijfer;
        int keuzes;
        int niveau;
    } cases[] = {{u'0', 4, 0}, {u'2', 4, 2}, {u'4', 4, 3}, {u'9', 3, 2},
                 {u'9', 2, 1}, {u' ', 4, 0}, {u'A', 3, 2}, {u'3', 0, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(NiveauVanCijfer(c.cijfer, c.keuzes), c.niveau) << QString(c.cijfer).toStdString();

    TdlgRechten dlg(nullptr, false);
    dlg.zetRechten(QStringLiteral("44530099553917946092"));
    EXPECT_EQ(dlg.lijst(RechtPositie::Leveranciers)->currentText(), QStringLiteral("Volledig"));
    EXPECT_EQ(dlg.lijst(RechtPositie::Artikel)->currentText(), QStringLiteral("Beheer"));
    EXPECT_EQ(dlg.lijst(RechtPositie::Debiteuren)->currentText(), QStringLiteral("Beheer"));
    EXPECT_EQ(dlg.lijst(RechtPositie::Kassa)->currentText(), QStringLiteral("Verborgen"));
    // No list shows a bare digit in parentheses; each position shows a named level.
    for (int p = 1; p <= AantalBewerkbareRechten; ++p)
        EXPECT_FALSE(dlg.lijst(p)->currentText().startsWith(u'(')) << "position " << p;
    dlg.lijst(RechtPositie::Kassa)->setCurrentIndex(2);
    dlg.lijst(RechtPositie::Debiteuren)->setCurrentIndex(2);
    dlg.findChild<QPushButton *>(QStringLiteral("OKBtn"))->click();
    // Only the two changed lists alter the string: positions 5 and 7 become '2', and every other
    // digit, including 19 and 20, is kept.
    EXPECT_EQ(dlg.rechten(), QStringLiteral("44532029553917946092"));
}
