#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/StartUpFixture.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "framework/Pool.h"
#include "framework/Puppet.h"
#include "shop/Loto.h"
#include "shop/PinataSmacks.h"

namespace {

class PinataSmacksTest : public StartUpFixture {
  protected:
    // The hit flashes in play, in the world's order.
    static std::vector<GameObject*> Flashes() {
        std::vector<GameObject*> out;
        for (const auto& go : World::Get().objects()) {
            if (go->name() != "BigSmack" || !go->activeInHierarchy() || go->destroyPending()) continue;
            const Puppet* puppet = go->GetComponent<Puppet>();
            if (puppet != nullptr && !puppet->pooled) out.push_back(go.get());
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    static void HitEightTimes(Loto& loto) {
        loto.numHits = 0;
        for (int i = 0; i < Loto::kHitsToBurst; ++i) loto.HitPinata();
    }
};

}  // namespace

// A flash grows where it struck and goes back to its pool as its grow ends; one still growing
// as its scene goes is parked then instead of going with the scene. The next hits take the same
// flashes back instead of building new ones.
TEST_F(PinataSmacksTest, AFlashGoesBackToItsPoolOnceGrownOrWhenItsSceneGoes) {
    SceneManager::Register("Menus", [] {});
    Loto loto;
    HitEightTimes(loto);
    Frame();
    const std::vector<GameObject*> first = Flashes();
    ASSERT_EQ(first.size(), static_cast<size_t>(Loto::kHitsToBurst)) << "every hit shows its flash";
    const PoolStack& parked = Puppet::GetStack("fairies/BigSmack");
    Frame(30);  // half a second: well past the grow
    EXPECT_TRUE(Flashes().empty()) << "each flash goes once it has grown";
    EXPECT_EQ(parked.size(), first.size()) << "and waits in its pool";

    for (int scene = 0; scene < 3; ++scene) {
        HitEightTimes(loto);
        Frame();
        EXPECT_EQ(Flashes(), first) << "the next pinata's hits take the same flashes again";
        SceneManager::LoadScene("Menus");
        Frame();
        EXPECT_TRUE(Flashes().empty()) << "a flash still growing is parked with its scene";
        EXPECT_EQ(parked.size(), first.size());
    }
}

// The page makes one pinata's flashes ahead (its first showing only), so the hits build none.
TEST_F(PinataSmacksTest, FlashesMadeAheadWithThePageAreTheOnesTheHitsTake) {
    PinataSmacks::MakeAhead();
    PinataSmacks::MakeAhead();
    const PoolStack& parked = Puppet::GetStack("fairies/BigSmack");
    ASSERT_EQ(parked.size(), static_cast<size_t>(Loto::kHitsToBurst)) << "made once, however often asked";
    std::vector<GameObject*> ahead;
    for (const Handle<GameObject>& flash : parked) ahead.push_back(flash.Get());
    std::sort(ahead.begin(), ahead.end());

    Loto loto;
    HitEightTimes(loto);
    Frame();
    EXPECT_EQ(Flashes(), ahead);
    EXPECT_TRUE(parked.empty());
}
