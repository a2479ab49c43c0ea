#include <gtest/gtest.h>

#include "effects/ShadowCaster.h"

TEST(ShadowCasterTest, ShadowFadesWithTheOwnersHeightAboveTheGround) {
    struct Case {
        float ownerY;
        float alpha;
    };
    const Case cases[] = {
        {-625, 1}, {-225, 0.5f}, {175, 0}, {2000, 0}, {-650, 0}, {-700, 0}, {-640, 1},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ShadowCaster::AlphaAt(c.ownerY, -625), c.alpha) << c.ownerY;
}
