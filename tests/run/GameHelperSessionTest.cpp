/*
 * Checks what GameHelper sets up when a session starts and what it leaves for the next one: advert
 * timers, spawn packs, backdrops, glitches, colours, listeners and object pools. Save data, pools
 * and static members such as addedSpeed and genieHave outlive a session, so many tests load
 * several in a row and look for leftovers or growth. References to GameHelper::instance are taken
 * after BeginAndLoad and used only within that session. Named calls through the caller, such as
 * doorCovered, midDoor and launch, drive the steps of a run directly.
 */
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "RunFixture.h"
#include "data/Times.h"
#include "effects/ShadowCaster.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "hero/MainChar.h"
#include "hud/DistanceLine.h"
#include "run/BasicLevel.h"
#include "run/GameHelper.h"
#include "run/NormalSpawner.h"
#include "run/PoolPreloadList.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

namespace {
class SessionSetUpTest : public RunFixture {
  protected:
    static Times& times() { return *SaveObject::Get<Times>(); }

    // Registers bare backdrops numbered from 1 to upTo. The factory copies the path because the
    // loop's string is gone by the time it runs. The object is created under the whole path, yet
    // the session's backdrop is expected to carry only the last part as its name.
    static void RegisterBackdrops(int upTo) {
        for (int k = 1; k <= upTo; ++k) {
            const std::string path = "Backgrounds/Environment" + std::to_string(k);
            Templates::Register(path, [path] { return GameObject::Create(path); });
        }
    }
};
}  // namespace

TEST_F(SessionSetUpTest, AdvertTimersAreBroughtIntoRangeAtSessionStart) {
    // The low and high fields bound the value after the load; where they are equal, the result is
    // exact. A timer at 0 or below is set anew between 6 and 13, one that is too long is cut to
    // 400 or 500, and one already in range, such as 250, is left alone.
    struct Case {
        float ad, cw;
        float adLow, adHigh, cwLow, cwHigh;
    };
    const Case cases[] = {
        {0, 0, 6, 13, 6, 13},
        {-5, -1, 6, 13, 6, 13},
        {1000, 1000, 400, 400, 500, 500},
        {250, 320, 250, 250, 320, 320},
    };
    for (const Case& c : cases) {
        times().adTime = c.ad;
        times().cwTime = c.cw;
        ASSERT_GT(BeginAndLoad(), 0);
        EXPECT_GE(times().adTime, c.adLow) << c.ad;
        EXPECT_LE(times().adTime, c.adHigh) << c.ad;
        EXPECT_GE(times().cwTime, c.cwLow) << c.cw;
        EXPECT_LE(times().cwTime, c.cwHigh) << c.cw;
        GameMaster::EndSession();
        Frame();
    }
}

TEST_F(SessionSetUpTest, SpeedBufferOfThePreviousRunIsGoneWhenASessionBegins) {
    ASSERT_GT(BeginAndLoad(), 0);
    // This member is static, so ending the session does not clear it by itself; the next start has
    // to, or the new run would begin with speed.
    GameHelper::addedSpeed = 75;  // the barrel's last shot
    GameMaster::EndSession();
    ASSERT_GT(BeginAndLoad(), 0);
    EXPECT_FLOAT_EQ(GameHelper::addedSpeed, 0);
    EXPECT_FLOAT_EQ(GameHelper::instance->generalSpeed(), 0);
    GameMaster::EndSession();
}

TEST_F(SessionSetUpTest, BeginSpawnHandsOverThePackOfTheStepWhenThereIsOne) {
    ASSERT_GT(BeginAndLoad(), 0);
    GameHelper& run = *GameHelper::instance;
    auto& packs = run.currentLevel->SpawnInfos;
    ASSERT_EQ(packs.size(), 5u);
    // Numbers the packs 1 to 5, so the pack handed over tells which entry was used and 0 is free
    // to mean that none was.
    for (size_t i = 0; i < packs.size(); ++i) packs[i].spawnPackage = static_cast<int>(i) + 1;
    // The spawner is looked at only after this call, which also hands over the first step's pack.
    GameMaster::caller().Call("BeginBeginGame");
    ASSERT_NE(run.spawnerBasic, nullptr);
    EXPECT_EQ(run.spawnerBasic->currentSpawnPack, 1);

    struct Case {
        int step;
        int pack;  // 0: none handed over
    };
    // The step is the index into the five entries, with negative steps raised to 0: step 4 gives
    // pack 5, and from step 5 on there is no entry, so the spawner keeps what it had.
    const Case cases[] = {{-10, 1}, {0, 1}, {4, 5}, {5, 0}, {7, 0}, {10, 0}, {250, 0}};
    for (const Case& c : cases) {
        // Both values are cleared for each row, otherwise a row that hands nothing over would
        // still show the pack of the row before.
        run.spawnerBasic->currentSpawnPack = 0;
        run.spawnerBasic->thisSpawnDistance = 0;
        run.BeginSpawn(c.step, 1234);
        EXPECT_EQ(run.spawnerBasic->currentSpawnPack, c.pack) << c.step;
        EXPECT_FLOAT_EQ(run.spawnerBasic->thisSpawnDistance, c.pack > 0 ? 1234.0f : 0.0f) << c.step;
    }
    GameMaster::EndSession();
}

// Follows two backdrops through a door. The hit loads the next one far back at z -12026 as
// environment2, doorCovered drops the old one and makes the new one current, and midDoor raises
// the step, empties environment2 and brings the backdrop forward to -1226. The number loaded is
// the step plus 2: step 0 loads Environment2, step 1 loads Environment3.
TEST_F(SessionSetUpTest, BackdropsFollowTheDoors) {
    RegisterBackdrops(3);
    ASSERT_GT(BeginAndLoad(), 0);
    GameHelper& run = *GameHelper::instance;
    Handle<GameObject> first = run.environment;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "Environment1");
    EXPECT_FLOAT_EQ(first->transform().position().z, -1226);

    run.ChangeEnvironment0();  // the hero hits the first door
    ASSERT_TRUE(run.environment2);
    Handle<GameObject> second = run.environment2;
    EXPECT_EQ(run.envLoad, "Backgrounds/Environment2");
    EXPECT_EQ(second->transform().parent(), run.levelContainer());
    EXPECT_FLOAT_EQ(second->transform().position().z, -12026);

    GameMaster::caller().Call("doorCovered");
    Frame();
    // The backdrops here are bare objects, and the handle goes empty once the old one is left
    // behind. The next test has backdrops with a Puppet, which are parked instead.
    EXPECT_FALSE(first);
    EXPECT_EQ(run.environment, second);
    EXPECT_FALSE(run.showNewEnv);

    GameMaster::caller().Call("midDoor");
    EXPECT_EQ(run.currentStep, 1);
    EXPECT_TRUE(run.showNewEnv);
    EXPECT_FALSE(run.environment2);
    EXPECT_FLOAT_EQ(second->transform().position().z, -1226);

    run.ChangeEnvironment0();
    EXPECT_EQ(run.envLoad, "Backgrounds/Environment3");
    GameMaster::EndSession();
}

TEST_F(SessionSetUpTest, BackdropsGoBackToTheirPoolsAndComeOutAgainInTheNextRun) {
    ASSERT_GT(BeginAndLoad(), 0);
    GameHelper& run = *GameHelper::instance;
    // A handle turns false when its object is destroyed, so it can tell a parked backdrop from a
    // destroyed one later on.
    const Handle<GameObject> first = run.environment;
    ASSERT_TRUE(first);
    run.ChangeEnvironment0();
    const Handle<GameObject> second = run.environment2;
    ASSERT_TRUE(second);
    GameMaster::caller().Call("doorCovered");
    Frame();
    // The backdrop left behind is parked, not destroyed; the one in use parks with the run.
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->GetComponent<Puppet>()->pooled);
    GameMaster::EndSession();
    Frame(2);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->GetComponent<Puppet>()->pooled);

    ASSERT_GT(BeginAndLoad(), 0);
    // The very same object must come back, not an equal copy. It also has to be unparked, and the
    // second backdrop given its parent and starting depth again, just like a new one.
    EXPECT_EQ(GameHelper::instance->environment, first);
    EXPECT_FALSE(first->GetComponent<Puppet>()->pooled);
    EXPECT_EQ(first->name(), "Environment1");
    GameHelper::instance->ChangeEnvironment0();
    EXPECT_EQ(GameHelper::instance->environment2, second);
    EXPECT_EQ(second->transform().parent(), GameHelper::instance->levelContainer());
    EXPECT_FLOAT_EQ(second->transform().position().z, -12026);
    GameMaster::EndSession();
}

TEST_F(SessionSetUpTest, DoorIntoBackdropThirteenTellsTheHeroTheRiftIsNext) {
    Templates::Register("quesoroMoxen", [] {
        GameObject* go = GameObject::Create("quesoroMoxen");
        go->AddComponent<MainChar>();
        return go;
    });
    // Starts before the load, so messages about absent assets are caught from the load as well as
    // from the door.
    LogCapture log;
    ASSERT_GT(BeginAndLoad(), 0);
    ASSERT_TRUE(MainChar::instance);
    // The next backdrop is the step plus 2, so step 11 makes this door lead to number 13.
    GameHelper::instance->currentStep = 11;
    GameHelper::instance->ChangeEnvironment0();
    EXPECT_TRUE(MainChar::instance->supposedToBeInRift);
    EXPECT_TRUE(GameHelper::instance->environment2);  // the rift's backdrop is coming in
    EXPECT_FALSE(log.Contains("Cannot find asset"));
    GameMaster::EndSession();
}

TEST_F(SessionSetUpTest, TheLevelsHeroMarkerGivesWayToTheChosenHeroEverySession) {
    Templates::Register("quesoroMoxen", [] {
        GameObject* go = GameObject::Create("quesoroMoxen");
        go->AddComponent<ShadowCaster>();  // a hero switches itself off without one
        go->AddComponent<MainChar>();
        return go;
    });
    for (int session = 1; session <= 2; ++session) {
        SCOPED_TRACE(session);
        ASSERT_GT(BeginAndLoad(), 0);
        Frame();
        EXPECT_FALSE(GameHelper::heroMarker);
        // Exactly one hero may be left: a marker that stayed would be found here as a second
        // MainChar. The second session matters because heroMarker is static and must work again
        // after the first.
        const std::vector<MainChar*> heroes = World::Get().FindObjectsOfType<MainChar>();
        ASSERT_EQ(heroes.size(), 1u);
        EXPECT_EQ(heroes[0], MainChar::instance.Get());
        EXPECT_EQ(heroes[0]->gameObject()->name(), "quesoroMoxen");
        GameMaster::EndSession();
        Frame(2);
    }
}

TEST_F(SessionSetUpTest, GlitchesDressTheRun) {
    progress().activeMods = {"hatGummiesMask", "rainbowGummies", "strawberryGummies", "reverseScreen",
                             "jellygenie"};
    LogCapture log;
    ASSERT_GT(BeginAndLoad(), 0);
    const GameHelper& run = *GameHelper::instance;
    EXPECT_EQ(run.allPossibleActiveHatsnew, std::vector<std::string>{"en_bs_gummy_hats_000"});
    EXPECT_EQ(run.howManyDifferentActiveHats, 1);
    EXPECT_FLOAT_EQ(run.hatSpawnPercent, 1);
    EXPECT_TRUE(run.rainbowFlavored);
    EXPECT_TRUE(run.humanFlavored);
    EXPECT_TRUE(run.reverseScreen);
    EXPECT_EQ(GameHelper::genieHave, 1);
    Frame(2);  // the pools are warmed a tick later
    // The genie's burst is made ready in its pool.
    ASSERT_TRUE(Puppet::cache.HasStack("enemies/02_particles/GeniePart"));
    EXPECT_FALSE(Puppet::cache.GetStack("enemies/02_particles/GeniePart")->empty());
    GameMaster::EndSession();
    Frame();

    // The same checks with no glitches: genieHave is static and would stay at 1 if the session
    // start did not set it again.
    progress().activeMods.clear();
    ASSERT_GT(BeginAndLoad(), 0);
    EXPECT_EQ(GameHelper::instance->howManyDifferentActiveHats, 0);
    EXPECT_FALSE(GameHelper::instance->reverseScreen);
    EXPECT_EQ(GameHelper::genieHave, 0);
    GameMaster::EndSession();
}

TEST_F(SessionSetUpTest, SessionColoursComeFromTheSaveAndTheDraw) {
    progress().riftGummyColor1 = 3;
    progress().riftGummyColor2 = 7;
    progress().riftGummyColor3 = 11;
    // The rift colours are copied from the save and must be the same every time, while the air and
    // ground colours may be any value in their ranges, so ten sessions give a draw outside them
    // more chances to show.
    for (int session = 0; session < 10; ++session) {
        ASSERT_GT(BeginAndLoad(), 0);
        const GameHelper& run = *GameHelper::instance;
        EXPECT_EQ(run.color1, 3);
        EXPECT_EQ(run.color2, 7);
        EXPECT_EQ(run.color3, 11);
        EXPECT_GE(run.airColor, 1);
        EXPECT_LE(run.airColor, 19);
        EXPECT_GE(run.groundColor, 1);
        EXPECT_LE(run.groundColor, 13);
        EXPECT_TRUE(run.canFinish);
        GameMaster::EndSession();
        Frame();
    }
}

TEST_F(SessionSetUpTest, LaunchStartsTheDistanceLineMirroredWithTheReverseGlitch) {
    // The hero would bring in the HUD's own pack for its speed dial, whose line would take the
    // name over from this one.
    UI::instance()->topmostLinks.Remove("hud_currentSpeed");
    GameObject* page = GameObject::Create("hud_lengthThisRun");
    // The page is built once, before the first load, and has to survive the loads of both passes.
    page->DontDestroyOnLoad();
    UI::AddItem(page->AddComponent<UIPage>());
    GameObject* line = GameObject::Create("line");
    line->transform().SetParent(&page->transform(), false);
    DistanceLine* gauge = line->AddComponent<DistanceLine>();
    // The mirrored run comes first on purpose: both passes share one page, so the second shows
    // that a scale of -1 is put back to 1.
    for (const bool reverse : {true, false}) {
        progress().activeMods.clear();
        if (reverse) progress().activeMods.push_back("reverseScreen");
        ASSERT_GT(BeginAndLoad(), 0);
        GameMaster::caller().Call("launch", 1.0f);
        EXPECT_FLOAT_EQ(page->transform().localScale().x, reverse ? -1.0f : 1.0f);
        // The gauge picks the distance up during the next frame, and mirroring the page must not
        // change its sign.
        GameHelper::instance->distance = 4321;
        Frame();
        EXPECT_FLOAT_EQ(gauge->heroDistance, 4321);
        GameMaster::EndSession();
        Frame();
    }
}

TEST_F(SessionSetUpTest, RunStateFollowsSaveRefreshesWithOneListenerWhateverTheSessions) {
    Caller& global = PuppetMaster::caller();
    ASSERT_GT(BeginAndLoad(), 0);
    // Cancelled records are counted until a call drops them, so each count is taken right after
    // one. The first count is the yardstick with one session running. Four more sessions start
    // after it, so a listener left behind by each would make the last count four higher.
    global.Call("SaveUpdated");  // a call drops the cancelled records
    const int listeners = global.RecordCount("SaveUpdated");
    GameMaster::EndSession();
    for (int session = 0; session < 3; ++session) {
        ASSERT_GT(BeginAndLoad(), 0);
        GameMaster::EndSession();
    }
    ASSERT_GT(BeginAndLoad(), 0);
    global.Call("SaveUpdated");
    EXPECT_EQ(global.RecordCount("SaveUpdated"), listeners);
    GameMaster::EndSession();
}

// Pools outlive sessions: a session that parked a door of every kind anew each time would
// leave one more of each behind per run, for as long as the game is played.
TEST_F(SessionSetUpTest, EachDoorKindWaitsInItsPoolOnceWhateverTheSessions) {
    for (int session = 0; session < 3; ++session) {
        ASSERT_GT(BeginAndLoad(), 0);
        for (int door = 1; door <= 6; ++door) {
            const std::string path = "Doors/Door" + std::to_string(door);
            EXPECT_EQ(Puppet::GetStack(path).size(), 1u) << path << ", session " << session;
        }
        GameMaster::EndSession();
        Frame();
    }
}

namespace {
// Counts only the instances waiting in the pool, so it gives the whole pool only while none of
// them is out.
int ParkedOf(std::string_view path) {
    return Puppet::cache.ParkedCount(path);
}
}  // namespace

TEST_F(SessionSetUpTest, PoolsHoldTheFlightPeaksBeforeTheRunAndHandThemOutWithoutBuilding) {
    ASSERT_GT(BeginAndLoad(), 0);
    Frame(2);  // the pools are warmed a tick later
    for (const PoolPreload& row : PoolPreloadList::FlightPeaks())
        EXPECT_EQ(ParkedOf(row.path), row.count) << row.path;

    // A whole peak of plain gummies out at once: every one is a parked instance, none is new.
    const PoolStack& stack = *Puppet::cache.GetStack("enemies/01_base/basic1");
    // A copy of the handles, because instantiating takes them off the stack. The reference above
    // stays tied to the live pool, which is why it can be checked for being empty after the whole
    // peak is out.
    const std::vector<Handle<GameObject>> parked(stack.begin(), stack.end());
    const int peak = static_cast<int>(parked.size());
    std::vector<Handle<GameObject>> out;
    for (int i = 0; i < peak; ++i) {
        GameObject* go = Puppet::instantiate("enemies/01_base/basic1", {0, 0, 0});
        ASSERT_NE(go, nullptr);
        // Compares identity: an object that is not among the handles copied beforehand was built
        // during the loop.
        EXPECT_NE(std::find(parked.begin(), parked.end(), Handle<GameObject>(go)), parked.end())
            << "instance " << i << " was built";
        out.emplace_back(go);
    }
    EXPECT_TRUE(stack.empty());
    // The pool outlives the session, so the instances are put back before it ends.
    for (const Handle<GameObject>& h : out)
        if (Puppet* p = h->GetComponent<Puppet>()) p->Pool();
    GameMaster::EndSession();
    Frame();
}

// Three sessions must leave exactly one set of each row. If every start built a full set, a row of
// 10 would have 30 parked by now.
TEST_F(SessionSetUpTest, FlightPoolsDoNotGrowOverSessions) {
    for (int session = 0; session < 3; ++session) {
        ASSERT_GT(BeginAndLoad(), 0);
        Frame(2);
        GameMaster::EndSession();
        Frame();
    }
    for (const PoolPreload& row : PoolPreloadList::FlightPeaks())
        EXPECT_EQ(ParkedOf(row.path), row.count) << row.path;
}

// A pool's instances still out as a session starts (a splurt carried inside a parked door,
// say) come back to it later, so the session's top-up counts them: topping up by what is
// parked alone made that many more at every session start, and a long game's pool kept growing.
TEST_F(SessionSetUpTest, PoolTopUpCountsTheInstancesStillOut) {
    const std::string_view path = "MainCharEffects/EnemySplurtDoor";
    int peak = 0;
    // The same path may stand in several rows, so the largest count is used.
    for (const PoolPreload& row : PoolPreloadList::FlightPeaks())
        if (row.path == path) peak = std::max(peak, row.count);
    ASSERT_GT(peak, 0);
    // Counts every object made for this pool, parked or out, which the parked count alone cannot
    // show. Objects without a Puppet or without a pool path are passed over.
    auto alive = [&] {
        int count = 0;
        for (const auto& object : World::Get().objects()) {
            const Puppet* puppet = object->GetComponent<Puppet>();
            if (puppet != nullptr && puppet->poolPath && *puppet->poolPath == path) ++count;
        }
        return count;
    };
    GameHelper::PreloadPools();
    ASSERT_EQ(alive(), peak);
    for (int session = 0; session < 4; ++session) {
        std::vector<Handle<GameObject>> out;
        // Five instances are out while the pool is topped up. With a peak of 10, five remain
        // parked; a top-up that looked only at those would build five more, and after four rounds
        // 30 would be alive instead of 10.
        for (int i = 0; i < 5; ++i) out.emplace_back(Puppet::instantiate(path));
        GameHelper::PreloadPools();
        // The instances go back only after the top-up, the order in which extra ones would pile
        // up.
        for (const Handle<GameObject>& splurt : out)
            if (GameObject* go = splurt.Get()) Puppet::PoolOrDestroy(*go);
        Frame();
    }
    EXPECT_EQ(alive(), peak);
}
