#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "DoorFixture.h"
#include "HeapProbe.h"
#include "data/Progress.h"
#include "effects/Cameraman.h"
#include "engine/Log.h"
#include "entities/CakeDoorAssets.h"
#include "entities/CakeGrid.h"
#include "entities/CakePartManager.h"
#include "entities/DoorGraphics.h"
#include "framework/SaveObject.h"
#include "run/GameMaster.h"

namespace {

class CakePartManagerTest : public DoorFixture {
  protected:
    // A door of step 0 that has arrived in front of a hero in door mode.
    CakePartManager* ArrivedCake() {
        MainChar* hero = Flying();
        if (hero == nullptr) return nullptr;
        Door* door = MakeDoor(0);
        if (door == nullptr) return nullptr;
        PlaceAhead(*door, 800);
        door->LateFrame();
        hero->inDoorMode = true;
        return door->cake();
    }

    static Vector2 WorldOf(const CakePartManager& cake, int row, int column, Vector2 offset = {}) {
        const PartSection& s = cake.allParts[static_cast<size_t>(row)][static_cast<size_t>(column)];
        return cake.transform().TransformPoint(s.localPosition + offset).xy();
    }

    static int64_t Mask(int row, int column) {
        return progress().doors[0][static_cast<size_t>(row)][static_cast<size_t>(column)];
    }

    // A door of step 0 with an untouched cake burying these codes, arrived as above.
    CakePartManager* ArrivedCakeBurying(const std::vector<int>& codes) {
        if (Flying() == nullptr) return nullptr;
        SaveUntouched(codes);
        Door* door = MakeDoor(0);
        if (door == nullptr) return nullptr;
        PlaceAhead(*door, 800);
        door->LateFrame();
        MainChar::instance->inDoorMode = true;
        return door->cake();
    }

    // An untouched grid for step 0 with these codes buried.
    static void SaveUntouched(const std::vector<int>& codes) {
        CakeGrid::Grid grid;
        grid.assign(14, {});
        for (auto& row : grid) row.assign(10, -1);
        progress().doors = {grid};
        progress().doorAssets = {codes};
    }
};

TEST_F(CakePartManagerTest, AFreshDoorIsSavedUntouchedWithItsAssetsPlaced) {
    CakePartManager* cake = ArrivedCake();
    ASSERT_NE(cake, nullptr);
    EXPECT_EQ(cake->rows(), 14);
    EXPECT_EQ(cake->columns(), 10);
    ASSERT_EQ(progress().doors.size(), 1u);
    ASSERT_EQ(progress().doors[0].size(), 14u);
    for (const auto& row : progress().doors[0])
        EXPECT_EQ(std::vector<int64_t>(row), std::vector<int64_t>(10, -1));
    // The level's first door buries thirteen assets, each spaced from the others.
    ASSERT_EQ(progress().doorAssets[0].size(), 13u);
    EXPECT_EQ(cake->allDoorAssets.size(), 13u);
    for (int code : progress().doorAssets[0]) EXPECT_TRUE(CakeGrid::DecodeAsset(code).has_value()) << code;
    EXPECT_FLOAT_EQ(cake->percentEaten(), 0);
}

TEST_F(CakePartManagerTest, ABlastCarvesTheDotsWithinItsRadiusAndNoOthers) {
    CakePartManager* cake = ArrivedCake();
    ASSERT_NE(cake, nullptr);
    progress().doorAssets[0].clear();  // nothing buried to go off
    cake->allDoorAssets.clear();
    cake->touchChar = false;
    cake->VerifyDistanceSections(WorldOf(*cake, 2, 1), 60, 1);
    int64_t expected = CakeGrid::kWholeSection;
    int removed = 0;
    for (int k = 0; k < 56; ++k) {
        const Vector2 o = CakePartManager::SectionPos[static_cast<size_t>(k)].xy() * 0.5f;
        if (o.x * o.x + o.y * o.y < 3600) {
            expected &= ~(int64_t{1} << k);
            ++removed;
        }
    }
    ASSERT_GT(removed, 0);
    EXPECT_EQ(Mask(2, 1), expected);
    EXPECT_EQ(Mask(2, 2), -1);  // its neighbour, beyond the radius, was never touched
    const LineRenderer* line = cake->graphics->line(2, 1);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->drawnPoints().size(), static_cast<size_t>(56 - removed));
    EXPECT_NEAR(cake->percentEaten(), removed / 56.0f / 140.0f, 1e-6);
}

TEST_F(CakePartManagerTest, BelowFullChanceOnlyTheDotUnderTheBlastIsSure) {
    CakePartManager* cake = ArrivedCake();
    ASSERT_NE(cake, nullptr);
    cake->touchChar = false;
    const Vector2 dot7 = CakePartManager::SectionPos[7].xy() * 0.5f;
    cake->VerifyDistanceSections(WorldOf(*cake, 3, 4, dot7), 200, 0);
    EXPECT_EQ(Mask(3, 4), CakeGrid::kWholeSection & ~(int64_t{1} << 7));
}

TEST_F(CakePartManagerTest, TheHerosPassageCarvesItsPathAndCostsItSpeed) {
    CakePartManager* cake = ArrivedCake();
    ASSERT_NE(cake, nullptr);
    progress().doorAssets[0].clear();
    cake->allDoorAssets.clear();
    MainChar* hero = MainChar::instance.Get();
    // The hero carves only where the camera looks: bring the section under the camera.
    Transform& door = cake->transform().parent()->gameObject()->transform();
    const float camX = GameHelper::instance->camera->transform().position().x;
    door.SetPosition(door.position() + Vector3{camX - WorldOf(*cake, 2, 1).x, 0, 0});
    const Vector2 start = WorldOf(*cake, 2, 1);
    hero->transform().SetPosition({start.x + 15, start.y - 15, 0});  // the carve point sits off the hero
    const float before = hero->generalSpeed();
    cake->fixedUpdate();
    EXPECT_NE(Mask(2, 1), -1);
    EXPECT_LT(hero->generalSpeed(), before);
    // Every dot within the carve radius of the point is gone.
    const int64_t mask = Mask(2, 1);
    for (int k = 0; k < 56; ++k) {
        const Vector2 o = CakePartManager::SectionPos[static_cast<size_t>(k)].xy() * 0.5f;
        if (o.x * o.x + o.y * o.y < 80 * 80) {
            EXPECT_EQ(mask >> k & 1, 0) << k;
        }
    }
}

TEST_F(CakePartManagerTest, TheCarvedCakeComesBackInTheNextRunWithTheSameMasks) {
    CakePartManager* cake = ArrivedCake();
    ASSERT_NE(cake, nullptr);
    cake->touchChar = false;
    cake->VerifyDistanceSections(WorldOf(*cake, 5, 6), 100, 1);
    const CakeGrid::Grid carved = progress().doors[0];
    ASSERT_GT(Mask(5, 6), int64_t{1} << 53);  // exact only if it is never a double on the way
    const std::vector<int> codes = progress().doorAssets[0];
    SaveObject::Save();
    GameMaster::EndSession();
    SaveObject::Load("player");

    MainChar* hero = Flying();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(progress().doors[0], carved);
    EXPECT_EQ(progress().doorAssets[0], codes);
    Door* door = MakeDoor(0);
    ASSERT_NE(door, nullptr);
    PlaceAhead(*door, 800);
    door->LateFrame();
    hero->inDoorMode = true;
    EXPECT_EQ(progress().doors[0], carved);  // loading keeps the saved grid as it is
    CakePartManager* again = door->cake();
    again->touchChar = false;
    again->VerifyDistanceSections(WorldOf(*again, 5, 6), 0, 1);  // loads the section, carves nothing
    const LineRenderer* line = again->graphics->line(5, 6);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->drawnPoints().size(), static_cast<size_t>(CakeGrid::Percent(carved[5][6]) * 56 + 0.5f));
}

TEST_F(CakePartManagerTest, HostileSavedCakeIsClearedAndTheSessionBeginsAgain) {
    struct Case {
        const char* what;
        int row;
        std::vector<int64_t> rowValues;  // replaces that row when not empty
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"a row too short for the cake", 3, {-1, -1}, {}},
        {"a mask with bits no section has", 0, std::vector<int64_t>(10, int64_t{1} << 60), {}},
        {"a kind with no template", 0, {}, {300000100}},
        {"a y outside the cake", 0, {}, {12340050}},
        {"a negative code", 0, {}, {-5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Flying(), nullptr);
        SaveUntouched(c.codes);
        if (!c.rowValues.empty())
            progress().doors[0][static_cast<size_t>(c.row)].assign(c.rowValues.begin(), c.rowValues.end());
        LogCapture log;
        GameHelper* before = GameHelper::instance.Get();
        MakeDoor(0);
        EXPECT_TRUE(log.Contains("does not fit"));
        EXPECT_TRUE(progress().doors[0].empty());
        EXPECT_NE(GameHelper::instance.Get(), before);  // a new session
        SaveObject::Load("player");
        ASSERT_FALSE(progress().doors.empty());
        EXPECT_TRUE(progress().doors[0].empty()) << "the clear was saved";
        GameMaster::EndSession();
    }
}

TEST_F(CakePartManagerTest, AGridWithTheWrongNumberOfRowsIsRepairedKeepingItsCarving) {
    ASSERT_NE(Flying(), nullptr);
    SaveUntouched({});
    progress().doors[0][1][2] = 12345;
    progress().doors[0].resize(16);  // two rows too many, and empty ones at that
    MakeDoor(0);
    ASSERT_EQ(progress().doors[0].size(), 14u);
    EXPECT_EQ(progress().doors[0][1][2], 12345);
    EXPECT_EQ(progress().doors[0][13].size(), 10u);
}

TEST_F(CakePartManagerTest, ABombSetsOffTheAssetsWithinItsChainAndOnlyThose) {
    const int bomb = CakeGrid::EncodeAsset(0, 600, 600);
    const int nearCash = CakeGrid::EncodeAsset(1, 1150, 600);  // 550 away: inside the blast's reach
    const int farBomb = CakeGrid::EncodeAsset(0, 2500, 3000);
    CakePartManager* cake = ArrivedCakeBurying({farBomb, nearCash, bomb});
    ASSERT_NE(cake, nullptr);
    ASSERT_EQ(cake->allDoorAssets.size(), 3u);
    const Vector2 at = cake->transform().TransformPoint({600, 600, 0}).xy();
    cake->touchChar = false;
    cake->VerifyDistanceSections(at, 100, 0.9f);  // a stomp's chance sets nothing off
    EXPECT_EQ(progress().doorAssets[0].size(), 3u);
    cake->VerifyDistanceSections(at, 100, 1);
    EXPECT_EQ(progress().doorAssets[0], std::vector<int>{farBomb});
    EXPECT_EQ(cake->allDoorAssets.size(), 1u);
}

TEST_F(CakePartManagerTest, AFreshDoorsFirstCarvingMakesNoList) {
    // A first door's carving brings the scheduler to its peak of waits.
    CakePartManager* first = ArrivedCake();
    ASSERT_NE(first, nullptr);
    progress().doorAssets[0].clear();
    first->allDoorAssets.clear();
    first->touchChar = false;
    first->VerifyDistanceSections(WorldOf(*first, 5, 4), 500, 1);
    Frame(3);  // its sections unload
    Door::inst->PoolMe();

    // The next door was made in its pool before the session: its grid of sections, their dots,
    // their unload waits and their lines all had their room from then.
    GameHelper::instance->currentStep = 1;
    GameObject* next = Puppet::instantiate("Doors/Door2", {1000000, 0, 0});
    ASSERT_NE(next, nullptr);
    Door* door = next->GetComponent<Door>();
    CakePartManager* cake = door->cake();
    ASSERT_NE(cake, nullptr);
    ASSERT_EQ(cake->allParts.size(), static_cast<size_t>(cake->rows()));  // listed while parked
    cake->beginInstantiate(1, 1, 1, 1);
    uint64_t before = HeapProbe::Count();
    cake->beginInstantiate2();
    EXPECT_EQ(HeapProbe::Count() - before, 0u) << "starting its drawing";
    Frame(2);
    PlaceAhead(*door, 800);
    door->LateFrame();
    progress().doorAssets[1].clear();
    cake->allDoorAssets.clear();
    cake->touchChar = false;
    before = HeapProbe::Count();
    cake->VerifyDistanceSections(WorldOf(*cake, 5, 4), 500, 1);
    EXPECT_EQ(HeapProbe::Count() - before, 0u) << "carving it";
    EXPECT_NE(progress().doors[1][5][4], -1);  // it did carve
}

TEST_F(CakePartManagerTest, ASpentAssetGoesBackToItsPoolAndTheNextCakeDigsItUpUntouched) {
    const int bomb = CakeGrid::EncodeAsset(0, 600, 600);
    CakePartManager* cake = ArrivedCakeBurying({bomb});
    ASSERT_NE(cake, nullptr);
    ASSERT_EQ(cake->allDoorAssets.size(), 1u);
    const Handle<GameObject> asset = cake->allDoorAssets[0];
    cake->touchChar = false;
    cake->VerifyDistanceSections(cake->transform().TransformPoint({600, 600, 0}).xy(), 100, 1);
    ASSERT_TRUE(progress().doorAssets[0].empty());
    // Parked, not destroyed: at the end of the frame it is still there, waiting in its pool.
    Frame();
    ASSERT_NE(asset.Get(), nullptr);
    EXPECT_TRUE(asset->GetComponent<Puppet>()->pooled);
    ASSERT_FALSE(Puppet::GetStack("Doors/DoorBomb").empty());
    EXPECT_EQ(Puppet::GetStack("Doors/DoorBomb").back(), asset);

    // The next time the door comes, its bomb is that one again, ready to go off once more.
    Door::inst->PoolMe();
    SaveUntouched({bomb});
    Door* again = MakeDoor(0);
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->cake()->allDoorAssets.size(), 1u);
    EXPECT_EQ(again->cake()->allDoorAssets[0], asset);
    EXPECT_EQ(asset->transform().parent(), &again->cake()->transform());
    EXPECT_FALSE(asset->GetComponent<BombInDoor>()->touchedAlready);
}

TEST_F(CakePartManagerTest, ADoorGoingBackToItsPoolParksTheAssetsStillBuried) {
    const std::vector<int> codes = {CakeGrid::EncodeAsset(0, 600, 600), CakeGrid::EncodeAsset(1, 2500, 3000)};
    ASSERT_NE(Flying(), nullptr);
    SaveUntouched(codes);
    Door* door = MakeDoor(0);
    ASSERT_NE(door, nullptr);
    const std::vector<Handle<GameObject>> buried = door->cake()->allDoorAssets;
    ASSERT_EQ(buried.size(), 2u);
    door->PoolMe();
    for (const Handle<GameObject>& asset : buried) {
        ASSERT_NE(asset.Get(), nullptr);
        EXPECT_TRUE(asset->GetComponent<Puppet>()->pooled);
        EXPECT_EQ(asset->transform().parent(), &Puppet::pooledGOs()->transform());
    }
    EXPECT_EQ(progress().doorAssets[0], codes);  // still buried in the saved cake
}

TEST_F(CakePartManagerTest, ADoorsLinesComeFromTheSharedPoolAndGoBackToIt) {
    CakePartManager* cake = ArrivedCake();
    ASSERT_NE(cake, nullptr);
    DoorGraphics* g = cake->graphics.Get();
    ASSERT_GE(DoorGraphics::pool.size(), 60u);
    DoorGraphics::pool.resize(60);  // one door's worth of free lines
    for (int row = 0; row < 14; ++row)
        for (int column = 0; column < 10; ++column) g->StartSection(row, column, {0, 0});  // 140 at once
    EXPECT_EQ(DoorGraphics::pool.size(), 0u);
    g->removeDot(0, 0, {12345, 0});  // not there: nothing happens
    EXPECT_TRUE(g->line(0, 0)->points.empty());
    g->RemoveAllSections();
    EXPECT_EQ(DoorGraphics::pool.size(), size_t{140});
    g->RemoveAllSections();  // a second release finds nothing
    EXPECT_EQ(DoorGraphics::pool.size(), size_t{140});
    EXPECT_EQ(CakePartManager::currentManager.Get(), nullptr);
}

TEST_F(CakePartManagerTest, ADoorOfANewSceneBringsFreeLinesForItsWholeCake) {
    CakePartManager* first = ArrivedCake();
    ASSERT_NE(first, nullptr);
    // The canvas goes with its scene, and every line with it.
    Object::Destroy(LineCanvas::Shared().gameObject());
    Frame();

    // The next scene's door, made while the scene is built: a blast over its whole cake in the
    // middle of a flight takes a line for every section without making one.
    GameObject* made = Templates::Instantiate("Doors/Door2", {1000000, 0, 0});
    ASSERT_NE(made, nullptr);
    CakePartManager* cake = made->GetComponentInChildren<CakePartManager>(true);
    ASSERT_NE(cake, nullptr);
    DoorGraphics* g = cake->graphics.Get();
    ASSERT_NE(g, nullptr);
    g->StartDoor(cake->transform(), cake->allParts);
    const int lines = LineCanvas::Shared().transform().childCount();
    for (int row = 0; row < cake->rows(); ++row)
        for (int column = 0; column < cake->columns(); ++column) g->StartSection(row, column, {0, 0});
    EXPECT_EQ(LineCanvas::Shared().transform().childCount(), lines);
    for (int row = 0; row < cake->rows(); ++row)
        for (int column = 0; column < cake->columns(); ++column) ASSERT_NE(g->line(row, column), nullptr);
}

TEST_F(CakePartManagerTest, ALineTakenBackFromThePoolShowsNothingOfItsLastSection) {
    CakePartManager* cake = ArrivedCake();
    ASSERT_NE(cake, nullptr);
    DoorGraphics* g = cake->graphics.Get();
    g->StartSection(5, 4, {10, 10});
    g->makeDot(5, 4, {1, 2});
    g->makeDot(5, 4, {3, 4});
    g->refresh(5, 4);
    LineRenderer* used = g->line(5, 4);
    ASSERT_NE(used, nullptr);
    ASSERT_EQ(used->drawnPoints().size(), 2u);
    used->drawEnd = 1;
    g->RemoveSection(5, 4);

    // The next section started, of this cake or the next door's, takes the line last given back.
    g->StartSection(2, 7, {150, -80});
    ASSERT_EQ(g->line(2, 7), used);
    EXPECT_TRUE(used->points.empty());
    EXPECT_TRUE(used->drawnPoints().empty());
    EXPECT_EQ(used->drawEnd, DoorGraphics::kDrawEnd);
    EXPECT_EQ(used->transform().localPosition().x, 150);
    EXPECT_EQ(used->transform().localPosition().y, -80);
    EXPECT_EQ(g->line(5, 4), nullptr);
}

TEST_F(CakePartManagerTest, ANewRiftsDoorStartsAfreshOverItsSavedCake) {
    ASSERT_NE(Flying(), nullptr);
    GameHelper::instance->riftLevel = 2;
    progress().newRift = true;
    progress().doors.resize(11);
    progress().doors[10].resize(14);
    for (auto& row : progress().doors[10]) row.assign(10, 0);  // an eaten rift door
    Door* door = MakeDoor(0);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->cake()->currentStep, 10);
    EXPECT_FALSE(progress().newRift);
    for (const auto& row : progress().doors[10])
        EXPECT_EQ(std::vector<int64_t>(row), std::vector<int64_t>(10, -1));
}

}  // namespace
