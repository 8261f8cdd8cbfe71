#include "trade/verkoop/openverkoop.h"
#include "trade/verkoop/verkoopverwerking.h"

#include <gtest/gtest.h>

// Nothing of a sale booked: once that is known, it may be processed again.
TEST(OpenVerkoop, ASaleOfWhichNothingWasBookedMayBeProcessedAgain)
{
    HoudOpenVerkoop(FoutVerkoop | FoutArtikel, FoutVerkoop | FoutArtikel, {});
    const auto uitkomst = KijkOpenVerkoopNa();
    ASSERT_TRUE(uitkomst);
    EXPECT_EQ(uitkomst->fouten, FoutVerkoop | FoutArtikel);
    EXPECT_TRUE(uitkomst->nietsGeboekt);
    HoudOpenVerkoop(FoutArtikel, FoutVerkoop | FoutArtikel, {});
    EXPECT_FALSE(KijkOpenVerkoopNa()->nietsGeboekt);
    EXPECT_FALSE(VerkoopOpen());
}
