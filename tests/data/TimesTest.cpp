/*
 * Checks the defaults of Times and that its stamps survive being written as text and read back.
 */
#include <gtest/gtest.h>

#include "data/Times.h"
#include "framework/SaveText.h"

namespace {

TEST(TimesTest, NewTimesHaveUnitBiasesAndZeroStamps) {
    const Times times;
    EXPECT_FLOAT_EQ(times.adBias, 1.0f);
    EXPECT_FLOAT_EQ(times.cwBias, 1.0f);
    for (double stamp :
         {times.lastAdMultRechargeUpdate, times.now, times.lastDoubleMoneyUpdate, times.lastPinataTick,
          times.lastNextSaleUpdate, times.lastSaleFinishUpdate, times.lastTotalTimeUpdate}) {
        EXPECT_EQ(stamp, 0.0);
    }
}

TEST(TimesTest, WallClockStampsKeepTheirFractionThroughTheText) {
    Times times;
    // Doubles of this size lie about 0.00000024 apart, so eight decimals are enough to find the
    // same one again. The .5 stamp below is exact in binary and can be compared with EXPECT_EQ.
    times.now = 1712345678.12345671;
    times.lastPinataTick = 1712345600.5;
    times.flashSold = {"offer_3"};
    const std::string text = SaveText::Write(times);
    EXPECT_NE(text.find("\"lastPinataTick\":1712345600.50000000"), std::string::npos) << text;
    Times back;
    SaveText::Read(text, back);
    EXPECT_DOUBLE_EQ(back.now, times.now);
    EXPECT_EQ(back.lastPinataTick, 1712345600.5);
    EXPECT_EQ(back.flashSold, times.flashSold);
}

}  // namespace
