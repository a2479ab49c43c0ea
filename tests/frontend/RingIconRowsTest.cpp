#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "FrontEndFixture.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "hud/DisplayItems.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"

namespace {
class RingIconRowsTest : public InRunFixture {};
}  // namespace

// The ring's icon rows under the health bars show who fights: one slot for each owned hero
// among the allies; the opponent in the ring, those queued and those knocked out among the
// opponents; the unused slots hidden.
TEST_F(RingIconRowsTest, TheRingsIconRowsShowOneSlotForEachFighter) {
    const Progress& saved = progress();
    struct Case {
        const char* row;
        size_t shown;
    };
    for (const Case c : {Case{"allies", saved.characters.size()},
                         Case{"opponents", 1 + saved.opponentQueue.size() + saved.kodOpponents.size()}}) {
        SCOPED_TRACE(c.row);
        UIItem* row = UI::Get(c.row, false);
        ASSERT_NE(row, nullptr);
        auto* display = row->gameObject()->GetComponent<DisplayItems>();
        ASSERT_NE(display, nullptr);
        ASSERT_GT(display->sprites.size(), c.shown) << "more slots than fighters";
        for (size_t slot = 0; slot < display->sprites.size(); ++slot) {
            Sprite* sprite = display->sprites[slot].Get();
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->gameObject()->activeSelf(), slot < c.shown) << slot;
        }
    }
}
