/*
 * Checks the message box that MaakBerichtvenster builds from a text, a kind and a title.
 */
#include "core/algemeen/meldingen.h"

#include <QMessageBox>

#include <gtest/gtest.h>

TEST(Meldingen, eenRegelovergangPerLineFeedMetCarriageReturn)
{
    const std::unique_ptr<QMessageBox> box = MaakBerichtvenster(
        QStringLiteral(
            "Er moet een werkende verbinding zijn met een database\n\rvoordat Zelk kan "
            "functioneren.\n\r\n\rVul de gevraagde database-gegevens onder Extra/Opties."),
        MeldingSoort::Waarschuwing, QString());
    // Each "\n\r" pair becomes one line feed, so the doubled pair between the sentences leaves one
    // blank line.
    EXPECT_EQ(box->text(),
              QStringLiteral("Er moet een werkende verbinding zijn met een database\nvoordat "
                             "Zelk kan functioneren.\n\nVul de gevraagde database-gegevens "
                             "onder Extra/Opties."));
    // With an empty title argument the box gets the title Zelk.
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Zelk"));
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
}
