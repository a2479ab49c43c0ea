/*
 * Drives the small mission display parts one at a time through their update call and reads the
 * outcome off the object each part sits on: its text, its active flag or its sprite's clip.
 * Missions are made on the spot with progress and state written straight into their data, so no
 * page has to be shown and no run played. A part can carry state from one update to the next,
 * which is why the flash, redraw and counter tests depend on the order of their calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "HeapProbe.h"
#include "data/MissionTestFixture.h"
#include "data/Times.h"
#include "engine/ClippedSprite.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/TextMesh.h"
#include "frontend/MissionDisplayParts.h"
#include "hud/LocalizedTextMesh.h"

namespace {

class MissionDisplayPartsTest : public MissionFixture {
  protected:
    // The type also ends the id, so "normal" gives "Collect_Gummies_normal"; the description tests
    // rely on that exact id, both as translation key and in lower case.
    Mission2& MakeMission(const std::string& type, float goal, float progress) {
        Mission2& m = Mission2::Create("Collect_Gummies_" + type, "gummies", goal, 1, "g" + type, 2);
        m.type = type;
        m.data()->progress = progress;
        m.data()->state = Mission2State::selected;
        m.active = true;
        return m;
    }
    template <class Part>
    Part& MakePart() {
        // The text and sprite go on before the part, so they are already there when the part is
        // added. TextOf uses the text mesh unchecked and so needs an object made this way.
        GameObject* go = GameObject::Create("part");
        go->AddComponent<TextMesh>();
        go->AddComponent<ClippedSprite>();
        return *go->AddComponent<Part>();
    }
    static std::string TextOf(Component& part) { return part.gameObject()->GetComponent<TextMesh>()->text(); }
};

TEST_F(MissionDisplayPartsTest, PopLeftShowsTheAmountLeftRoundedUpOnlyBetweenOneAndNinetyNine) {
    struct Case {
        float progress;
        bool shown;
        const char* text;
    };
    // With a goal of 100, 97.8 leaves 2.2, shown as 3, and 99.6 leaves 0.4, shown as 1. Nothing
    // left and the full 100 left both keep the part hidden.
    for (const Case c :
         {Case{97.8f, true, "3"}, Case{99.6f, true, "1"}, Case{100.0f, false, ""}, Case{0.0f, false, ""}}) {
        Mission2& mission = MakeMission("normal", 100.0f, c.progress);
        auto& pop = MakePart<MissionPopLeft>();
        // Hidden beforehand, so an active object afterwards can only be the work of update.
        pop.gameObject()->SetActive(false);
        pop.update(&mission, true);
        EXPECT_EQ(pop.gameObject()->activeSelf(), c.shown) << c.progress;
        if (c.shown) {
            EXPECT_EQ(TextOf(pop), c.text);
        }
    }
    // Here 990 are left, far above the upper bound.
    Mission2& many = MakeMission("many", 1000.0f, 10.0f);
    auto& pop = MakePart<MissionPopLeft>();
    pop.gameObject()->SetActive(false);
    pop.update(&many, true);
    EXPECT_FALSE(pop.gameObject()->activeSelf());
}

TEST_F(MissionDisplayPartsTest, ADistanceMissionFlashesOnlyWhenItsProgressDrops) {
    Mission2& mission = MakeMission("distance", 100.0f, 10.0f);
    auto& flash = MakePart<MissionDisplayFlash>();
    flash.spr = flash.gameObject()->GetComponent<ClippedSprite>();
    flash.gameObject()->SetActive(false);
    // This first update gives the part 10 to compare with. The rise to 20 must not flash, and the
    // fall to 5 must; the object is not hidden again in between, so the check after 20 covers both
    // earlier updates.
    flash.update(&mission, true);
    mission.data()->progress = 20.0f;
    flash.update(&mission, true);
    EXPECT_FALSE(flash.gameObject()->activeSelf());
    mission.data()->progress = 5.0f;
    flash.update(&mission, true);
    EXPECT_TRUE(flash.gameObject()->activeSelf());
}

TEST_F(MissionDisplayPartsTest, AnOnUpdateMissionFlashesAtMostOncePerWallClockSecond) {
    MissionSave& save = MakeSave();
    Times* times = save.gameObject()->AddComponent<Times>();
    Mission2& mission = MakeMission("onUpdate", 100.0f, 10.0f);
    auto& flash = MakePart<MissionDisplayFlash>();
    flash.spr = flash.gameObject()->GetComponent<ClippedSprite>();
    struct Tick {
        double now;
        bool flashes;
    };
    // Every report moves the mark, so a mission that reports often flashes only after a pause.
    for (const Tick t :
         {Tick{10.0, true}, Tick{10.3, false}, Tick{10.9, false}, Tick{11.5, false}, Tick{13.0, true}}) {
        // The tick at 11.5 comes 1.5 seconds after the last flash but only 0.6 after the report at
        // 10.9, so it stays dark; 13.0 follows a gap of 1.5 and flashes.
        times->now = t.now;
        // Hidden again for every tick, or the flash at 10.0 would still show at 10.3.
        flash.gameObject()->SetActive(false);
        flash.update(&mission, true);
        EXPECT_EQ(flash.gameObject()->activeSelf(), t.flashes) << t.now;
    }
}

TEST_F(MissionDisplayPartsTest, ADescriptionWithoutALocaliserShowsTheIdInLowerCase) {
    Mission2& mission = MakeMission("normal", 10.0f, 1.0f);
    // The part's loco is left unset here, which selects the lower-case id.
    auto& description = MakePart<MissionDescription>();
    description.update(&mission, false);
    EXPECT_EQ(TextOf(description), "collect_gummies_normal");
}

// The strips redraw their descriptions each time the page shows: in the player's language
// where the mission has a translation, else the id in lower case; the second drawing of the
// same missions writes into the storage the first left and builds no string.
TEST_F(MissionDisplayPartsTest, RedrawingADescriptionWritesInPlace) {
    // At 46 characters the text outgrows the inline buffer of the common std::string
    // implementations, so building a temporary copy would show up in the allocation count.
    Localization::SetTranslation("Collect_Gummies_many", Localization::CurrentLanguage(),
                                 "Collect a great many gummies in one single run");
    Mission2& translated = MakeMission("many", 10.0f, 1.0f);
    Mission2& plain = MakeMission("normal", 10.0f, 1.0f);
    auto& description = MakePart<MissionDescription>();
    description.loco = description.gameObject()->AddComponent<LocalizedTextMesh>();
    for (int pass = 0; pass < 2; ++pass) {
        const uint64_t before = HeapProbe::ThreadCount();
        description.update(&translated, false);
        // The difference is taken before TextOf, whose returned string may itself allocate.
        const uint64_t translatedAllocs = HeapProbe::ThreadCount() - before;
        EXPECT_EQ(TextOf(description), "Collect a great many gummies in one single run") << pass;
        // A fresh baseline keeps the allocations of the checks above out of the second count.
        const uint64_t between = HeapProbe::ThreadCount();
        description.update(&plain, false);
        const uint64_t plainAllocs = HeapProbe::ThreadCount() - between;
        EXPECT_EQ(TextOf(description), "collect_gummies_normal") << pass;
        // The first pass may allocate while the storage grows; only the repeat has to be free of
        // it.
        if (pass == 1) {
            EXPECT_EQ(translatedAllocs, 0u);
            EXPECT_EQ(plainAllocs, 0u);
        }
    }
}

TEST_F(MissionDisplayPartsTest, CountersCountDownAndHideAtZero) {
    Mission2& mission = MakeMission("normal", 10.0f, 1.0f);
    auto& tier = MakePart<MissionTier>();
    tier.update(&mission, false);
    EXPECT_EQ(TextOf(tier), "2");
    tier.decrease();
    // One decrease leaves 1, still visible. The next reaches 0 and switches off the text mesh, not
    // the object.
    EXPECT_TRUE(tier.gameObject()->GetComponent<TextMesh>()->enabled());
    tier.decrease();
    EXPECT_EQ(TextOf(tier), "0");
    EXPECT_FALSE(tier.gameObject()->GetComponent<TextMesh>()->enabled());
}

TEST_F(MissionDisplayPartsTest, TheProgressSpriteIsFullOnceTheMissionIsAccomplished) {
    Mission2& mission = MakeMission("normal", 10.0f, 2.5f);
    auto& bar = MakePart<MissionProgressPercentSprite>();
    bar.update(&mission, true);
    EXPECT_FLOAT_EQ(bar.spr->clipTopRight().y, mission.progressPercent());
    // Progress stays at 2.5 of 10, so the full clip can only come from the state.
    mission.data()->state = Mission2State::accomplished;
    bar.update(&mission, true);
    EXPECT_FLOAT_EQ(bar.spr->clipTopRight().y, 1.0f);
}

}  // namespace
