#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/ComponentTypes.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "entities/CakeGrid.h"
#include "framework/PuppetAction.h"

class CakePartManager;
class DoorGraphics;
class GameObject;
class Puppet;
struct Progress;

// One dot of cake: where it sits from its section's centre, and its bit in the section's mask.
struct Part {
    Vector2 position;
    int index = 0;
};

// One square of a door's cake. Loaded (its dots listed and drawn) only while a carving window
// covers it; its mask lives in the saved progress, never here.
class PartSection {
  public:
    bool loaded = false;
    Vector2 localPosition;
    std::string name;  // y + 1000 x: the tag of its pending unload
    int x = 0;         // column
    int y = 0;         // row
    std::vector<Part> positions;
    TaskId myDelay;

    PartSection(int column, int row);

    // The section's row of the saved grid of the current door; nullptr when the save has none.
    Array<int64_t>* mySection(const CakePartManager& cake) const;
    // The share of dots still there.
    float percent(const CakePartManager& cake) const;

    // Keeps the section loaded for this tick and carves it when `from` (cake space) is near.
    // False when loading failed and the cake was cleared.
    bool InRange(CakePartManager& cake, Vector2 from, float radius, float chanceToDestroy);
    bool Load(CakePartManager& cake);
    void Unload(CakePartManager& cake);
    void VerifyMyParts(CakePartManager& cake, Vector2 from, float radius, float chanceToDestroy);
};

// The cake of the door on the field: a grid of sections carved by the hero's passage, by
// stomps and by blasts, with its buried assets. The state of every door step is kept in the
// saved progress, so holes carved in one run are still there in the next.
class CakePartManager : public Component {
  public:
    static const std::array<Vector3, 56> SectionPos;
    static constexpr Vector2 steps{297.4f, 295.0f};
    // The cake of the current door; none between doors.
    static Handle<CakePartManager>& currentManager;
    // The bits of a section that is still whole.
    static uint64_t& fullChart;
    static constexpr std::array<const char*, 3> assetLookup = {"Doors/DoorBomb", "Doors/DoorCash",
                                                               "Doors/DoorChestPiece"};

    std::vector<std::vector<PartSection>> allParts;  // [row][column]
    float speedRemovedPerBlock = 0;
    int currentStep = 0;
    Vector3 lastFrom;
    Vector3 decal{-15, 15, 0};
    Handle<Puppet> pup;
    // x: rows, y: columns; zero until measured.
    Vector2 numSteps;
    Handle<DoorGraphics> graphics;
    // The spawned assets still buried, each with the code it came from.
    std::vector<std::pair<Handle<GameObject>, int>> doorAssetDict;
    std::vector<Handle<GameObject>> allDoorAssets;
    bool touchChar = false;
    Vector2 minTouchChar{800, 550};
    Vector2 maxTouchChar{1100, 700};
    // The size of the cake picture (twice its extents), which sets the grid: template data.
    Vector2 cakeSize{2980, 1480};

    int rows() const { return static_cast<int>(numSteps.x); }
    int columns() const { return static_cast<int>(numSteps.y); }
    // The saved grid and code list of the current step; nullptr when the save has none.
    CakeGrid::Grid* savedGrid() const;
    std::vector<int>* savedCodes() const;

    void Measure();
    void beginInstantiate(float speedNeededPerBlock, float speedRemovedPerBlock, int currentStep,
                          float percentSlow);
    void beginInstantiate2();
    // One pass of loading the saved state of the door (or starting it fresh).
    void DoorLoad();
    // The hero's carving along its path since the last frame.
    void fixedUpdate();
    // Carves around a world point.
    void VerifyDistanceSections(Vector2 from, float radius, float chanceToDestroy);
    void CheckAssets(Vector2 localFrom, float radius);
    float percentEaten() const;
    // A saved state that does not fit the cake: the step is cleared, saved and the session begins
    // again, so the next attempt at that door starts fresh.
    void FailLoad(const std::string& why);
    // Unloads every loaded section and parks the buried assets still in the cake (the door goes
    // back to its pool).
    void UnloadAll();
    // Whether the run is in a rift.
    static bool InRift();
    // Changes each time the grid is rebuilt.
    uint32_t gridEpoch() const { return gridEpoch_; }

    std::string TypeName() const override { return "CakePartManager"; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // More than the most assets a level buries in one cake.
    static constexpr size_t kAssetRoom = 32;
    // Makes `allParts` a grid of unloaded sections for the measured rows and columns.
    void RemakeGrid();
    void SpawnAssets();
    // Sends the spawned assets still buried in this cake back to their pools.
    void ParkAssets();
    void PlaceNewAsset(const struct DoorAsset& asset, std::vector<int>& codes);
    // A grid of the measured shape that no cut has reached yet.
    CakeGrid::Grid FreshGrid() const;
    // Bumped whenever the grid is rebuilt, so waits of an older grid find nothing to unload.
    uint32_t gridEpoch_ = 0;
    // Made with the door, ahead of the session: the saved grid and code list of the first step
    // this door meets without a saved state.
    CakeGrid::Grid spareGrid_;
    std::vector<int> spareCodes_;
    bool failed_ = false;
};

const StructFields& FieldsOf(const CakePartManager*);
inline const bool kCakePartManagerComponentType =
    ComponentTypes::Register<CakePartManager>(FieldsOf(static_cast<const CakePartManager*>(nullptr)));
