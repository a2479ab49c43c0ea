/*
 * Checks that stats at their starting values are left out of the text and that large whole numbers
 * keep every digit.
 */
#include <gtest/gtest.h>

#include "data/PlexStats.h"
#include "framework/SaveText.h"

namespace {

TEST(PlexStatsTest, NewStatsAreWrittenAsTheirTagAlone) {
    EXPECT_EQ(SaveText::Write(PlexStats{}), "{\"___i\":\"PlexStats\"}");
}

TEST(PlexStatsTest, LargestEarningsSurviveTheTextExactly) {
    PlexStats stats;
    // Doubles near this size lie 1024 apart, so a detour through one would lose the final 1.
    stats.earn2 = 9000000000000000001;
    stats.earn3 = 2;
    stats.NLM = 1.5f;
    stats.lastAdAdd = "15";
    const std::string text = SaveText::Write(stats);
    EXPECT_EQ(text,
              "{\"___i\":\"PlexStats\",\"earn2\":9000000000000000001,\"earn3\":2,\"NLM\":1.50000000,"
              "\"lastAdAdd\":\"15\"}");
    PlexStats back;
    SaveText::Read(text, back);
    EXPECT_EQ(back.earn2, stats.earn2);
    EXPECT_EQ(back.lastAdAdd, "15");
}

}  // namespace
