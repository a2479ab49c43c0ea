/*
 * Keeps the cake inside a door as a grid of sections whose remaining dots are bits in the saved
 * progress, and carves them away along the hero's path or around a given point. beginInstantiate
 * sets the step and rebuilds the grid; DoorLoad then repairs or creates the saved state and spawns
 * the buried assets. On a tick, fixedUpdate sweeps toward the hero, VerifyDistanceSections picks
 * the sections under a window, and PartSection loads, carves and redraws them. Masks and asset
 * codes are looked up through currentStep, so the step must be right before anything loads.
 */
#include "entities/CakePartManager.h"

#include <algorithm>
#include <cmath>

#include "data/Progress.h"
#include "effects/Cameraman.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "entities/CakeDoorAssets.h"
#include "entities/DoorGraphics.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/FPI.h"
#include "hero/MainChar.h"
#include "hud/LayoutHelpers.h"
#include "run/BasicLevel.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"

namespace {
// Squared lengths below this count as zero. fixedUpdate uses it to spot a sweep start that was
// never set and a sweep that has arrived.
constexpr float kTiny = 0.0000000001f;

// Where each of a section's 56 dots sits from the section's centre.
constexpr std::array<Vector2, 56> kDotOffsets = {{
    {66, -98.3f},
    {102.85215f, -119.3976f},
    {28.69873f, -119.3976f},
    {-8.60132f, -98.3f},
    {-119.9159f, -119.3976f},
    {-45.76245f, -119.3976f},
    {-83.0646f, -98.3f},
    {140, -98.3f},
    {140, -56.5f},
    {-83.0646f, -56.5f},
    {-45.76245f, -77.5f},
    {-119.9159f, -77.5f},
    {-8.60132f, -56.5f},
    {28.69873f, -77.5f},
    {102.85215f, -77.5f},
    {65.55005f, -56.5f},
    {65.55005f, 27.5f},
    {102.85215f, 6.5f},
    {28.69873f, 6.5f},
    {-8.60132f, 27.5f},
    {-119.9159f, 6.5f},
    {-45.76245f, 6.5f},
    {-83.0646f, 27.5f},
    {140, 27.5f},
    {140, -14.5f},
    {-83.0646f, -14.5f},
    {-45.76245f, -35.5f},
    {-119.9159f, -35.5f},
    {-8.60132f, -14.5f},
    {28.69873f, -35.5f},
    {102.85215f, -35.5f},
    {65.55005f, -14.5f},
    {65.55005f, 69.75f},
    {102.85215f, 48.75f},
    {28.69873f, 48.75f},
    {-8.60132f, 69.75f},
    {-119.9159f, 48.75f},
    {-45.76245f, 48.75f},
    {-83.0646f, 69.75f},
    {140, 69.75f},
    {140, 111.75f},
    {-45.76245f, 90.75f},
    {-119.9159f, 90.75f},
    {28.69873f, 90.75f},
    {102.85215f, 90.75f},
    {65.55005f, 111.75f},
    {-8.60132f, 111.75f},
    {-83.0646f, 111.75f},
    {102.85215f, 133},
    {28.69873f, 133},
    {-45.76245f, 133},
    {-119.9159f, 133},
    {140, 154},
    {65.55005f, 154},
    {-8.60132f, 154},
    {-83.0646f, 154},
}};

// The public table holds the offsets at twice their size with z at -1: the first dot (66, -98.3)
// becomes (132, -196.6, -1). PartSection::Load halves them again, so both sides must change
// together or the dots move.
constexpr std::array<Vector3, 56> Doubled() {
    std::array<Vector3, 56> out{};
    for (size_t k = 0; k < out.size(); ++k) out[k] = {kDotOffsets[k].x * 2, kDotOffsets[k].y * 2, -1};
    return out;
}

// Left squared to spare a square root, so compare it with a squared radius.
float SqrDistance(Vector2 a, Vector2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Turns a distance from the cake's origin into a section index clamped to 0..upper. With a step of
// 297.4, 200 gives 1 (0.67 rounded), 2100 gives 7 and -300 gives 0. The result may equal `upper`,
// which suits an exclusive end and makes a range starting there empty.
int Bound(float at, float step, int upper) {
    // Rounded to the nearest, halves to even.
    const float cell = std::nearbyint(at / step);
    // The negated test also catches NaN, which must not reach the cast to int below.
    if (!(cell > 0)) return 0;
    return cell >= static_cast<float>(upper) ? upper : static_cast<int>(cell);
}

Progress* Saved() {
    return GameHelper::prog();
}
}  // namespace

const std::array<Vector3, 56> CakePartManager::SectionPos = Doubled();

// ---- sections -----------------------------------------------------------------------------

PartSection::PartSection(int column, int row)
    : localPosition(148.7f + 297.4f * static_cast<float>(column) - 100,
                    147.5f + 295.0f * static_cast<float>(row) - 70),
      name(std::to_string(row + 1000 * column)),
      x(column),
      y(row) {}

// The pointer leads straight into the saved progress, so a write through it is a write to the
// save. Look it up again for each use: it dangles once the saved grid is replaced or resized.
Array<int64_t>* PartSection::mySection(const CakePartManager& cake) const {
    CakeGrid::Grid* grid = cake.savedGrid();
    if (grid == nullptr || y < 0 || static_cast<size_t>(y) >= grid->size()) return nullptr;
    return &(*grid)[static_cast<size_t>(y)];
}

// A section without a saved mask counts as whole, so percentEaten doesn't take absent data for
// eaten cake.
float PartSection::percent(const CakePartManager& cake) const {
    const Array<int64_t>* row = mySection(cake);
    if (row == nullptr || x < 0 || static_cast<size_t>(x) >= row->size()) return 1.0f;
    return CakeGrid::Percent((*row)[static_cast<size_t>(x)]);
}

// Both failure checks come before any change, so a section that fails stays unloaded with no wait
// pending. Either failure goes through FailLoad, which clears the saved step and restarts the
// session; callers must stop walking the grid on false.
bool PartSection::Load(CakePartManager& cake) {
    Puppet* puppet = cake.pup.Get();
    DoorGraphics* graphics = cake.graphics.Get();
    const Array<int64_t>* row = mySection(cake);
    if (row == nullptr || x < 0 || static_cast<size_t>(x) >= row->size()) {
        cake.FailLoad("section " + name + " has no mask in the saved cake");
        return false;
    }
    if (puppet == nullptr || graphics == nullptr) {
        cake.FailLoad("section " + name + " has nothing to draw it");
        return false;
    }
    // The wait carries indices, a handle and the epoch instead of a pointer to the section.
    // RemakeGrid builds new sections in the same places, and a wait left over from the older grid
    // must not unload the newcomer in its cell.
    Handle<CakePartManager> owner(&cake);
    const auto column = static_cast<uint16_t>(x);
    const auto line = static_cast<uint16_t>(y);
    const uint32_t epoch = cake.gridEpoch();
    puppet->WaitToDo(
        [owner, column, line, epoch] {
            CakePartManager* c = owner.Get();
            if (c == nullptr || c->gridEpoch() != epoch || line >= c->allParts.size()) return;
            auto& cells = c->allParts[static_cast<size_t>(line)];
            if (column < cells.size()) cells[column].Unload(*c);
        },
        1, name, UpdatePhase::Fixed);
    // The id of the wait is kept so that InRange can prolong it and UnloadAll can cancel it.
    if (Delay* wait = puppet->GetWaitToDo(name)) myDelay = wait->self();
    int64_t mask = (*row)[static_cast<size_t>(x)];
    // This changes a local copy: merely drawing an untouched section leaves its marker in the
    // save. The marker gives way to a real mask when the first dot is carved.
    if (mask == CakeGrid::kNeverCarved) mask = static_cast<int64_t>(CakePartManager::fullChart);
    loaded = true;
    graphics->StartSection(y, x, localPosition);
    positions.clear();  // it has room for every dot from when its grid was made
    // Bits are read from the highest down, so a mask with bits 0 and 3 set lists dot 3, then dot
    // 0. VerifyMyParts walks the list from its end and so meets the lower index first.
    for (int k = CakeGrid::kDotsPerSection - 1; k >= 0; --k) {
        if ((mask >> k & 1) == 0) continue;
        const Vector2 offset = CakePartManager::SectionPos[static_cast<size_t>(k)].xy() * 0.5f;
        graphics->makeDot(y, x, offset);
        positions.push_back({offset, k});
    }
    graphics->refresh(y, x);
    return true;
}

// Takes away the drawing but leaves the saved mask alone, so a later Load shows the same holes.
// The old dot list stays too, since Load clears it before filling it.
void PartSection::Unload(CakePartManager& cake) {
    if (DoorGraphics* graphics = cake.graphics.Get()) graphics->RemoveSection(y, x);
    loaded = false;
    myDelay = {};
}

// True means the section is loaded, even when `from` was too far off to carve anything. False
// comes from a failed Load and tells VerifyDistanceSections to stop.
bool PartSection::InRange(CakePartManager& cake, Vector2 from, float radius, float chanceToDestroy) {
    if (!loaded && !Load(cake)) return false;
    // Resetting the time on each visit holds off the unload. Once the window moves on, nobody
    // resets it and the wait runs out.
    if (PuppetAction* wait = myDelay.Get()) wait->time = 2;
    // A cheap rejection before the dots are tested one by one. The farthest dot sits about 208
    // from the centre, at (140, 154), so the margin of 400 leaves about 192 to spare. That covers
    // the half added to the radius in cotton candy up to a radius of about 384.
    if (SqrDistance(localPosition, from) < (radius + 400) * (radius + 400))
        VerifyMyParts(cake, from, radius, chanceToDestroy);
    return true;
}

// Removes the dots in reach from the list, the drawing and the saved mask together, so the three
// stay in step. Nothing is carved without a living hero in door mode, whoever asked for the
// carving.
void PartSection::VerifyMyParts(CakePartManager& cake, Vector2 from, float radius, float chanceToDestroy) {
    MainChar* hero = MainChar::instance.Get();
    if (hero == nullptr || hero->isDead || !hero->inDoorMode) return;
    if (hero->inCottonCandy()) radius *= 1.5f;
    Array<int64_t>* row = mySection(cake);
    if (row == nullptr || static_cast<size_t>(x) >= row->size()) return;
    // A reference into the save, so clearing a bit below is all it takes to record the hole.
    int64_t& mask = (*row)[static_cast<size_t>(x)];
    DoorGraphics* graphics = cake.graphics.Get();
    bool hit = false;
    // Walking backwards lets a dot be erased at `i` without shifting those still to be visited.
    for (size_t i = positions.size(); i-- > 0;) {
        const Part part = positions[i];
        const float d2 = SqrDistance(localPosition + part.position, from);
        if (d2 >= radius * radius) continue;
        // With a chance below 1, dots at least 5 units away must win a draw; nearer ones go
        // without one. At a chance of 0.3, about three in ten of the outer dots go.
        if (chanceToDestroy < 1 && d2 >= 25 && Random::Range(0.0f, 1.0f) >= chanceToDestroy) continue;
        hit = true;
        // The hero pays speed for a dot just while touchChar is set. CheckAssets clears it around
        // its message, so carving done in answer to that message is free.
        if (cake.touchChar) {
            // Cotton candy cuts the price to 66%, but never below 0.05: a price of 0.1 becomes
            // 0.066, while 0.06 would become 0.0396 and is raised to 0.05.
            const float price = std::max(
                0.05f, hero->inCottonCandy() ? cake.speedRemovedPerBlock * 0.66f : cake.speedRemovedPerBlock);
            // A hero that comes to a stop keeps the block, and carves nothing further.
            if (!hero->SlowDown(price)) break;
        }
        // The marker has to become a full mask before a bit is cleared, because it stands for a
        // state and isn't itself a set of dots.
        if (mask == CakeGrid::kNeverCarved) mask = static_cast<int64_t>(CakePartManager::fullChart);
        mask &= ~(int64_t{1} << part.index);
        if (graphics != nullptr) graphics->removeDot(y, x, part.position);
        positions.erase(positions.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // One redraw for the whole pass, reached after the early break as well, so dots removed before
    // the hero stopped also vanish from the picture.
    if (hit && graphics != nullptr) graphics->refresh(y, x);
}

// ---- the cake -----------------------------------------------------------------------------

bool CakePartManager::InRift() {
    const GameHelper* run = GameHelper::instance.Get();
    return run != nullptr && run->riftLevel > 0;
}

// Null covers a missing save, a negative step and a step the save hasn't reached yet. DoorLoad is
// what extends the list.
CakeGrid::Grid* CakePartManager::savedGrid() const {
    Progress* progress = Saved();
    if (progress == nullptr || currentStep < 0 || static_cast<size_t>(currentStep) >= progress->doors.size())
        return nullptr;
    return &progress->doors[static_cast<size_t>(currentStep)];
}

std::vector<int>* CakePartManager::savedCodes() const {
    Progress* progress = Saved();
    if (progress == nullptr || currentStep < 0 ||
        static_cast<size_t>(currentStep) >= progress->doorAssets.size())
        return nullptr;
    return &progress->doorAssets[static_cast<size_t>(currentStep)];
}

void CakePartManager::Awake() {
    Measure();
}

// Another cake may have become the current one by now, so the shared handle is cleared only when
// it still points here.
void CakePartManager::OnDestroy() {
    if (currentManager == this) currentManager = nullptr;
}

// Runs its body once per cake: the first grid size that isn't zero makes later calls return at
// once. That matters beyond speed, since the widening for narrow screens adds to the window and
// would grow it on every reuse of the door.
void CakePartManager::Measure() {
    if (numSteps.x != 0 || numSteps.y != 0) return;
    Transform* parent = transform().parent();
    pup = parent != nullptr ? parent->gameObject()->GetComponentInParent<Puppet>() : nullptr;
    if (!pup) pup = gameObject()->GetComponent<Puppet>();
    // `x` holds rows and `y` columns, so height goes with the first. The default cake of 2980 by
    // 1480 gives floor(1480 / 295) = 5 rows and floor(2980 / 297.4) = 10 columns, 50 sections in
    // all.
    numSteps = {std::floor(cakeSize.y / steps.y), std::floor(cakeSize.x / steps.x)};
    graphics = gameObject()->GetComponent<DoorGraphics>();
    // Screens narrower than 16:9 see more of the cake above and below.
    if (ScaleWithCamera::GetRatio() < 0.9f) {
        minTouchChar = minTouchChar + Vector2{200, 100};
        maxTouchChar = maxTouchChar + Vector2{200, 100};
    }
    // The door is made ahead of the session, parked in its pool: everything its cake will list
    // gets its room now, so the door's arrival in the middle of a flight builds no list.
    RemakeGrid();
    const auto sections = static_cast<size_t>(std::max(rows(), 0) * std::max(columns(), 0));
    if (Puppet* puppet = pup.Get()) puppet->ReserveTasks(sections);  // one unload wait a section
    if (DoorGraphics* g = graphics.Get()) g->ReserveSections(rows(), columns());
    allDoorAssets.reserve(kAssetRoom);
    doorAssetDict.reserve(kAssetRoom);
    transform().ReserveChildren(kAssetRoom);
    // A step met for the first time gets its saved grid and code list in the middle of a
    // flight: they are made here, ahead, and handed over whole.
    spareGrid_ = FreshGrid();
    spareCodes_.reserve(kAssetRoom);
}

// Shape [row][column], the same as allParts, with each cell marked as never carved.
CakeGrid::Grid CakePartManager::FreshGrid() const {
    CakeGrid::Grid grid;
    grid.assign(static_cast<size_t>(std::max(rows(), 0)), {});
    for (Array<int64_t>& row : grid)
        row.assign(static_cast<size_t>(std::max(columns(), 0)), CakeGrid::kNeverCarved);
    return grid;
}

void CakePartManager::beginInstantiate(float /*speedNeededPerBlock*/, float removedPerBlock, int step,
                                       float percentSlow) {
    // Does nothing if Awake has measured already; otherwise RemakeGrid below would find no rows or
    // columns.
    Measure();
    Handle<CakePartManager> self(this);
    // DoorLoad runs from a wait and reads currentStep itself. The handle lets the wait do nothing
    // if the cake is gone by then.
    PuppetMaster::WaitToDo(
        [self] {
            if (CakePartManager* cake = self.Get()) cake->DoorLoad();
        },
        0, "beginInstanteien", GameState::Generic, 0, UpdatePhase::Update);
    currentStep = step;
    speedRemovedPerBlock = removedPerBlock * percentSlow;
    currentManager = this;
    failed_ = false;
    // A zero point means unset: the first fixedUpdate starts its sweep at the hero instead of
    // cutting a path from the last door's position.
    lastFrom = {};
    // Must change along with the grid: unload waits queued for the old sections compare this
    // number and then do nothing.
    ++gridEpoch_;
    RemakeGrid();
}

void CakePartManager::RemakeGrid() {
    // The sections are made anew in the places of the last cake's, keeping their dots' room; a
    // section made for the first time gets room for all its dots. No cake grows a list of dots.
    allParts.resize(static_cast<size_t>(std::max(rows(), 0)));
    for (int row = 0; row < rows(); ++row) {
        auto& cells = allParts[static_cast<size_t>(row)];
        const auto count = static_cast<size_t>(std::max(columns(), 0));
        if (cells.size() > count)
            cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(count), cells.end());
        cells.reserve(count);
        for (int column = 0; column < columns(); ++column) {
            if (static_cast<size_t>(column) >= cells.size()) {
                cells.emplace_back(column, row).positions.reserve(CakeGrid::kDotsPerSection);
                continue;
            }
            // The dot list is moved out and back because assigning a new PartSection would drop
            // its storage. Clearing a vector keeps its capacity, while the assignment resets
            // `loaded` and `myDelay`.
            std::vector<Part> room = std::move(cells[static_cast<size_t>(column)].positions);
            room.clear();
            cells[static_cast<size_t>(column)] = PartSection(column, row);
            cells[static_cast<size_t>(column)].positions = std::move(room);
        }
    }
}

void CakePartManager::beginInstantiate2() {
    if (DoorGraphics* g = graphics.Get()) g->StartDoor(transform(), allParts);
}

// Prepares the saved state of currentStep and then spawns its assets. A saved grid is repaired,
// checked and kept; a missing or empty one, or the first cake of a new rift, is replaced by an
// uncut grid with newly placed assets.
void CakePartManager::DoorLoad() {
    Progress* progress = Saved();
    if (progress == nullptr || currentStep < 0) return;
    const auto step = static_cast<size_t>(currentStep);
    const bool freshRift = progress->newRift && InRift();
    const bool hasSaved = step < progress->doors.size() && !progress->doors[step].empty() && !freshRift;
    if (hasSaved) {
        CakeGrid::RepairGrid(progress->doors[step], rows(), columns());
        // The check below takes this step's code list by reference, so the entry must exist first.
        if (progress->doorAssets.size() <= step) progress->doorAssets.resize(step + 1);
        const std::string why =
            CakeGrid::CheckSavedDoor(progress->doors[step], progress->doorAssets[step], rows(), columns());
        if (!why.empty()) {
            // FailLoad empties the saved grid, so the next DoorLoad of this step takes the fresh
            // branch. Returning here keeps assets from a rejected save out of the cake.
            FailLoad(why);
            return;
        }
    } else {
        if (progress->doors.size() <= step) progress->doors.resize(step + 1);
        if (progress->doorAssets.size() <= step) progress->doorAssets.resize(step + 1);
        // The spare is used up once; a second first-met step of this door builds its own.
        progress->doors[step] = spareGrid_.empty() ? FreshGrid() : std::move(spareGrid_);
        // A moved-from vector has no promised content, so it is emptied explicitly for the test
        // above to work next time.
        spareGrid_.clear();
        progress->doorAssets[step].clear();
        // The step's list was cleared just before, so the swap trades only storage: the save gets
        // the reserved room and the spare takes the smaller one.
        if (progress->doorAssets[step].capacity() < spareCodes_.capacity())
            progress->doorAssets[step].swap(spareCodes_);
        const GameHelper* run = GameHelper::instance.Get();
        if (run != nullptr && run->currentLevel && !run->currentLevel->doorAssets.empty()) {
            const auto& tables = run->currentLevel->doorAssets;
            // Steps past the last table reuse it: step 10 of a level with four tables takes table
            // 3.
            const auto& table = tables[std::min(step, tables.size() - 1)];
            for (size_t i = table.size(); i-- > 0;) PlaceNewAsset(table[i], progress->doorAssets[step]);
        }
        // Cleared once the fresh grid is in place, so later loads in the same rift keep what has
        // been carved.
        if (freshRift) progress->newRift = false;
    }
    SpawnAssets();
}

// Draws a spot inside the asset's box, then pushes it away from the assets already placed and
// appends its code. For the default cake, x is drawn between 2580 * minPercent.x and 2180 *
// maxPercent.x, plus 100.
void CakePartManager::PlaceNewAsset(const DoorAsset& asset, std::vector<int>& codes) {
    const float ex = cakeSize.x * 0.5f;
    const float ey = cakeSize.y * 0.5f;
    // On a narrow cake the box's two corners may cross; the draw takes them in either order.
    auto draw = [](float a, float b) { return Random::Range(std::min(a, b), std::max(a, b)); };
    Vector2 p{draw(2 * (ex - 200) * asset.minPercent.x, 2 * (ex - 400) * asset.maxPercent.x) + 100,
              draw(2 * (ey - 400) * asset.minPercent.y, 2 * (ey - 400) * asset.maxPercent.y) + 200};
    // The wanted spacing starts at 350 and loses 50 with each push, so the loop ends after seven
    // pushes at most, even on a crowded cake. An asset 100 away from another is moved out to 350;
    // the next round asks for 300 against the whole list.
    float d = 350;
    bool moved = true;
    while (moved && d > 0) {
        moved = false;
        for (size_t i = codes.size(); i-- > 0;) {
            const std::optional<CakeGrid::AssetCode> other = CakeGrid::DecodeAsset(codes[i]);
            if (!other) continue;
            const Vector2 at{static_cast<float>(other->x), static_cast<float>(other->y)};
            const Vector2 away = p - at;
            const float length = away.Magnitude();
            if (length >= d) continue;
            // Two assets on the same spot have no direction to push along. The position then
            // stays, but the spacing still shrinks, so the loop goes on to its end.
            if (length > 0) p = at + away * (d / length);
            d -= 50;
            moved = true;
            break;
        }
    }
    codes.push_back(CakeGrid::EncodeAsset(asset.asset, p.x, p.y));
}

void CakePartManager::ParkAssets() {
    for (auto& [object, code] : doorAssetDict) {
        GameObject* go = object.Get();
        // One gone off is parked already, and may since have been dug up by another cake.
        if (go == nullptr || go->destroyPending() || go->transform().parent() != &transform()) continue;
        Puppet::PoolOrDestroy(*go);
    }
    doorAssetDict.clear();
    allDoorAssets.clear();
}

// Parking first makes a repeated call replace the assets instead of doubling them. The two lists
// filled here serve different ends: one is walked for hits, the other finds the saved code behind
// an object.
void CakePartManager::SpawnAssets() {
    ParkAssets();
    const std::vector<int>* codes = savedCodes();
    if (codes == nullptr) return;
    for (size_t i = codes->size(); i-- > 0;) {
        const std::optional<CakeGrid::AssetCode> asset = CakeGrid::DecodeAsset((*codes)[i]);
        if (!asset) continue;
        GameObject* go = Puppet::instantiate(assetLookup[static_cast<size_t>(asset->kind)]);
        if (go == nullptr) continue;
        go->transform().SetParent(&transform(), false);
        go->transform().SetLocalPosition({static_cast<float>(asset->x), static_cast<float>(asset->y), -6});
        allDoorAssets.emplace_back(go);
        doorAssetDict.emplace_back(go, (*codes)[i]);
    }
}

// failed_ lets one failure through per beginInstantiate and stops the carving. The order matters:
// the grid is emptied before the save is written, and the save is written before the restart, or
// the same bad state would be loaded again.
void CakePartManager::FailLoad(const std::string& why) {
    if (failed_) return;
    failed_ = true;
    Log::Error("The saved cake of door " + std::to_string(currentStep) + " does not fit: " + why +
               "; it starts afresh");
    if (Progress* progress = Saved()) {
        if (currentStep >= 0 && static_cast<size_t>(currentStep) < progress->doors.size())
            progress->doors[static_cast<size_t>(currentStep)] = {};
    }
    FPI::SaveWithProgress();
    GameMaster::Restart();
}

// Carves along the line from lastFrom to the hero instead of at the end point alone, so a fast
// hero leaves no uncut gaps.
void CakePartManager::fixedUpdate() {
    MainChar* hero = MainChar::instance.Get();
    if (hero == nullptr || failed_) return;
    const Vector3 p = hero->transform().position() + decal;
    touchChar = true;
    const auto sqr = [](Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; };
    if (sqr(lastFrom) < kTiny) lastFrom = p;
    const float radius = hero->cakeCarveRadius();
    const float step = radius * 0.5f;
    // Steps are half a radius long, so neighbouring cuts overlap. With a radius of 100 and 120 to
    // cover, the cuts fall at 50, 100 and 120. Eleven rounds cap the work at 5.5 radii, and a
    // longer gap is left uncut.
    for (int i = 0; i < 11; ++i) {
        const Vector3 toward = p - lastFrom;
        if (sqr(toward) > step * step) {
            lastFrom += toward * (step / std::sqrt(sqr(toward)));
        } else {
            lastFrom = p;
        }
        VerifyDistanceSections(lastFrom.xy(), radius, 1);
        // A section may have failed to load during this cut, in which case the session is already
        // restarting.
        if (failed_) return;
        if (sqr(p - lastFrom) < kTiny) break;
    }
    // The next sweep starts to the left of the hero by its speed, capped at maxDoorSpeed. It
    // therefore covers ground even if the hero's own position hasn't changed by then.
    lastFrom = p - Vector3{std::min(hero->generalSpeed(), GameHelper::maxDoorSpeed), 0, 0};
}

void CakePartManager::VerifyDistanceSections(Vector2 from, float radius, float chanceToDestroy) {
    if (failed_) return;
    const Vector3 cake = transform().position();
    float x0, x1, y0, y1;
    const GameHelper* run = GameHelper::instance.Get();
    const Cameraman* cam = run != nullptr ? run->camera.Get() : nullptr;
    // For the hero the window follows the camera, so sections in view are loaded and drawn before
    // being reached. Other carving looks only around its own point, with 300 to spare.
    if (touchChar && cam != nullptr) {
        const Vector3 c = cam->transform().position();
        x0 = c.x - cake.x - minTouchChar.x;
        x1 = c.x - cake.x + maxTouchChar.x;
        y0 = c.y - cake.y - minTouchChar.y;
        y1 = c.y - cake.y + maxTouchChar.y;
    } else {
        const float r = radius + 300;
        x0 = from.x - (cake.x + 148.7f) - r;
        x1 = x0 + 2 * r;
        y0 = from.y - (cake.y + 147.5f) - r;
        y1 = y0 + 2 * r;
    }
    // The ends are exclusive. With the default margins and the camera 1000 right of the cake's
    // origin, x runs from 200 to 2100, which gives columns 1 to 6.
    const int c0 = Bound(x0, steps.x, columns());
    const int c1 = Bound(x1, steps.x, columns());
    const int r0 = Bound(y0, steps.y, rows());
    const int r1 = Bound(y1, steps.y, rows());
    // The window above was worked out in offsets from the cake's position, but sections and assets
    // compare against a point in the cake's own space.
    const Vector2 local = transform().InverseTransformPoint({from.x, from.y, cake.z}).xy();
    const uint32_t epoch = gridEpoch_;
    for (int column = c1 - 1; column >= c0; --column) {
        for (int row = r1 - 1; row >= r0; --row) {
            // Loading a section can end in a restart, so the grid may have been rebuilt since the
            // walk began; the remaining indices would then belong to another cake.
            if (epoch != gridEpoch_ || static_cast<size_t>(row) >= allParts.size()) return;
            auto& cells = allParts[static_cast<size_t>(row)];
            if (static_cast<size_t>(column) >= cells.size()) continue;
            if (!cells[static_cast<size_t>(column)].InRange(*this, local, radius, chanceToDestroy)) return;
        }
    }
    // Weak, random carving leaves the buried assets alone.
    if (chanceToDestroy > 0.9f) CheckAssets(local, radius);
}

// Sets off the assets within the radius plus 120. The saved code and the list entry go before the
// message is sent, so an asset that carves in its turn can't find itself again, and the save won't
// bring it back.
void CakePartManager::CheckAssets(Vector2 localFrom, float radius) {
    std::vector<int>* codes = savedCodes();
    for (size_t i = allDoorAssets.size(); i-- > 0;) {
        // An asset going off may set off others and shrink the list under this walk.
        if (i >= allDoorAssets.size()) {
            i = allDoorAssets.size();
            continue;
        }
        GameObject* go = allDoorAssets[i].Get();
        if (go == nullptr) continue;
        const Vector2 at = go->transform().localPosition().xy();
        if (SqrDistance(at, localFrom) >= (radius + 120) * (radius + 120)) continue;
        auto entry = std::find_if(doorAssetDict.begin(), doorAssetDict.end(),
                                  [go](const auto& e) { return e.first.Get() == go; });
        if (entry == doorAssetDict.end() || codes == nullptr) continue;
        // The search is by value. If two assets share a code, it doesn't matter which copy goes.
        auto code = std::find(codes->begin(), codes->end(), entry->second);
        if (code == codes->end()) continue;
        codes->erase(code);
        allDoorAssets.erase(allDoorAssets.begin() + static_cast<std::ptrdiff_t>(i));
        if (touchChar) {
            // While the message runs, carving it causes costs the hero no speed and uses the
            // window around its own point instead of the camera's.
            touchChar = false;
            go->SendMessage("TouchedByChar");
            touchChar = true;
        } else {
            go->SendMessage("Touched");
        }
        // The message may have changed the saved lists, so the pointer is fetched anew before the
        // next asset.
        codes = savedCodes();
    }
}

// Averages over sections, not dots. With 5 of 50 sections at 0 and the rest at 1, the result is 1
// - 45 / 50 = 0.1. A cake without sections counts as uneaten.
float CakePartManager::percentEaten() const {
    float sum = 0;
    int count = 0;
    for (const auto& cells : allParts) {
        for (const PartSection& section : cells) {
            sum += section.percent(*this);
            ++count;
        }
    }
    return count == 0 ? 0.0f : 1.0f - sum / static_cast<float>(count);
}

void CakePartManager::UnloadAll() {
    for (auto& cells : allParts) {
        for (PartSection& section : cells) {
            if (!section.loaded) continue;
            // The wait must be cancelled before Unload, which forgets its id.
            if (PuppetAction* wait = section.myDelay.Get()) wait->Destroy();
            section.Unload(*this);
        }
    }
    ParkAssets();
}

const StructFields& FieldsOf(const CakePartManager*) {
    // Both tables are function statics, built at the first call, so the returned reference stays
    // valid for the rest of the program.
    static const std::vector<FieldInfo> rows = {
        Field<CakePartManager, Vector2>("cakeSize", &CakePartManager::cakeSize),
        Field<CakePartManager, Vector2>("minTouchChar", &CakePartManager::minTouchChar),
        Field<CakePartManager, Vector2>("maxTouchChar", &CakePartManager::maxTouchChar),
    };
    static const StructFields fields = StructFields::Of<CakePartManager>("CakePartManager", rows);
    return fields;
}
