/*
 * Draws the run as a line of pegs, each placed by its distance as a share of totalDistance.
 * InitializeSession parks the old pegs, makes the ones the level can need, then fills the line
 * from the level's events or the time-attack best, with the hero's marker last. A per-frame update
 * moves that marker, and a smashed door stretches the line to a later door. Two lists work
 * together: pegObjects_ pools the objects and their event listeners, while pegs holds the
 * distances on the current line, and the indices of one do not fit the other.
 */
#include "hud/DistanceLine.h"

#include <algorithm>

#include "data/Progress.h"
#include "effects/NotificationStar.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pieces.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/World.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "hud/HudComponentTypes.h"
#include "run/BasicLevel.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "services/FacebookEntry.h"

namespace {

// Each kind of peg gets its own depth, so pegs at the same x do not share one.
constexpr float kDoorZ = -0.01f;
constexpr float kDistanceZ = -0.02f;
constexpr float kEventZ = -0.03f;

// The hero's marker on the line, by the hero in play.
constexpr const char* kCharSprites[] = {"ui_hud_distancemeter_quesoro", "ui_hud_distancemeter_dovadivuv",
                                        "ui_hud_distancemeter_reviz", "ui_hud_distancemeter_fauvo"};

Progress* SavedProgress() {
    return SaveObject::instance() != nullptr ? SaveObject::Get<Progress>() : nullptr;
}

// Points into the current level's own list, so it is fetched anew for each use rather than kept.
// Null without a run, a level or a list.
const std::vector<LevelEvent>* LevelEvents() {
    GameHelper* run = GameHelper::instance.Get();
    if (run == nullptr || !run->currentLevel) return nullptr;
    return run->currentLevel->events.get();
}

void SetRendererOn(GameObject* object, bool on) {
    if (object == nullptr) return;
    if (Renderer* renderer = object->GetComponent<Renderer>()) renderer->SetEnabled(on);
}

}  // namespace

void DistanceLine::Awake() {
    // Room for the most pegs a line shows, parked ones included, and the holes they leave
    // among the line's children when one is moved to the end.
    pegs.reserve(kPegRoom);
    pegObjects_.reserve(kPegRoom);
    transform().ReserveChildren(2 * kPegRoom);
    pathScratch_.reserve(48);
    reachedNature_.reserve(48);
    Transform* left = FindPiece(*this, "leftPeg");
    Transform* right = FindPiece(*this, "rightPeg");
    // x holds the left end and y the right end; a missing end piece counts as 0.
    borders = {left != nullptr ? left->localPosition().x : 0.0f,
               right != nullptr ? right->localPosition().x : 0.0f};
}

float DistanceLine::GetPercent(const DistancePeg& peg) const {
    // A level without a door gives a line of length 0: everything past the start sits at its end
    // rather than at a division by zero.
    if (totalDistance <= 0) return peg.myDistance > 0 ? 1.0f : 0.0f;
    return peg.myDistance / totalDistance;
}

void DistanceLine::placePercent(Transform& item, float percent) {
    const float z = item.localPosition().z;
    // With borders -100 and 100, a share of 0.25 lands at x -50. The depth set when the peg was
    // taken is kept.
    item.SetLocalPosition({borders.x + (borders.y - borders.x) * percent, 0, z});
}

void DistanceLine::PlacePeg(const DistancePeg& peg) {
    GameObject* object = peg.trans.Get();
    if (object == nullptr) return;
    // A peg past the end waits at the right border until the line grows enough to hold it.
    placePercent(object->transform(), std::min(GetPercent(peg), 1.0f));
}

void DistanceLine::UpdateAllPegs() {
    for (size_t i = pegs.size(); i-- > 0;) PlacePeg(pegs[i]);
}

void DistanceLine::UpdateLength(float myDistance) {
    totalDistance = myDistance;
    UpdateAllPegs();
}

// Returns a slot in pegObjects_, or -1 when the template is missing or cannot be made. A parked
// peg of the same path is taken before a new one is built.
int DistanceLine::TakePeg(std::string_view path, float localZ) {
    for (size_t i = 0; i < pegObjects_.size(); ++i) {
        PegObject& peg = pegObjects_[i];
        GameObject* object = peg.object.Get();
        if (object == nullptr || peg.onLine || peg.path != path) continue;
        // Shown again last among the line's children, where a new one would be.
        peg.onLine = true;
        object->SetActive(true);
        object->transform().SetAsLastSibling();
        // The template's own x and y are restored, so a reused peg starts out just like a new one.
        object->transform().SetLocalPosition({peg.made.x, peg.made.y, localZ});
        return static_cast<int>(i);
    }
    if (!Templates::Exists(path)) {
        Log::Warning("Cannot find asset " + std::string(path));
        return -1;
    }
    return MakePeg(path, localZ);
}

int DistanceLine::MakePeg(std::string_view path, float localZ) {
    GameObject* object = Templates::Instantiate(path);
    if (object == nullptr) return -1;
    // Read before parenting, as this is the template's own place, kept in `made` for later reuse.
    Vector3 at = object->transform().localPosition();
    object->transform().SetParent(&transform(), false);
    object->transform().SetLocalPosition({at.x, at.y, localZ});
    // The place of one gone with its object is taken first.
    auto free = std::find_if(pegObjects_.begin(), pegObjects_.end(),
                             [](const PegObject& peg) { return peg.object.Get() == nullptr; });
    // Slots are refilled but never erased, because event listeners remember them by number.
    if (free == pegObjects_.end()) free = pegObjects_.emplace(pegObjects_.end());
    free->path.assign(path);
    free->object = object;
    free->made = at;
    // A listener left from the slot's former peg would otherwise fire for the new one.
    free->reached.Cancel();
    free->onLine = true;
    return static_cast<int>(free - pegObjects_.begin());
}

GameObject* DistanceLine::MakePegObject(std::string_view path, float localZ) {
    const int slot = TakePeg(path, localZ);
    return slot < 0 ? nullptr : pegObjects_[static_cast<size_t>(slot)].object.Get();
}

// Switches the pegs off without destroying them, so TakePeg can hand them out again. The entries
// in `pegs` stay until the caller clears them.
void DistanceLine::ParkPegs() {
    for (PegObject& peg : pegObjects_) {
        if (!peg.onLine) continue;
        peg.onLine = false;
        // A parked peg hears no more of its event: a pickup belongs to the line it was put on.
        peg.reached.Cancel();
        if (GameObject* object = peg.object.Get()) object->SetActive(false);
    }
}

void DistanceLine::PrewarmPegs() {
    const std::vector<LevelEvent>* events = LevelEvents();
    if (events == nullptr) return;
    // Each of the level's doors and events shows at most one peg, and those past the next
    // door come in the middle of the flight, when it breaks: every peg the level can show is
    // made now, parked, for the breaks to take.
    for (size_t i = 0; i < events->size(); ++i) {
        const std::string& type = (*events)[i].type;
        const bool seen = std::any_of(events->begin(), events->begin() + static_cast<std::ptrdiff_t>(i),
                                      [&type](const LevelEvent& e) { return e.type == type; });
        // Each type is handled once, at its first event, and the count below covers its later
        // ones.
        if (seen) continue;
        // The paths must match those AddPeg asks for, or the parked pegs would never be taken.
        if (type == "door") {
            pathScratch_.assign("Peg");
        } else {
            pathScratch_.assign("Peg").append(type);
        }
        if (!Templates::Exists(pathScratch_)) continue;
        const auto wanted = std::count_if(events->begin(), events->end(),
                                          [&type](const LevelEvent& e) { return e.type == type; });
        auto made = std::count_if(pegObjects_.begin(), pegObjects_.end(), [this](const PegObject& peg) {
            return peg.object.Get() != nullptr && peg.path == pathScratch_;
        });
        // With three events of a type and one peg already made, two more are built. Pegs from
        // earlier sessions count too, so starting again does not pile them up.
        for (; made < wanted; ++made) {
            // The depth does not matter yet, as TakePeg sets it when the peg goes on the line.
            const int slot = MakePeg(pathScratch_, 0);
            if (slot < 0) break;
            PegObject& peg = pegObjects_[static_cast<size_t>(slot)];
            peg.onLine = false;
            if (GameObject* object = peg.object.Get()) object->SetActive(false);
        }
    }
}

void DistanceLine::PegReached(size_t slot) {
    if (slot >= pegObjects_.size()) return;
    const PegObject& peg = pegObjects_[slot];
    // Event pegs are named "Peg" and the event's type; copied out, as the star it pops may
    // make pegs meanwhile.
    reachedNature_.assign(peg.path, 3);
    OnPegReached(peg.object, reachedNature_);
}

// Returns the index in `pegs`. An entry is added even when no object could be made; PlacePeg then
// skips it, and the index stays valid.
int DistanceLine::AddPeg(float doorDist, const std::string& nature) {
    GameObject* object = nullptr;
    if (nature == "door") {
        object = MakePegObject("Peg", kDoorZ);
    } else if (nature == "distance") {
        object = MakePegObject("PegHiDistance", kDistanceZ);
    } else if (nature == "character") {
        object = MakePegObject("PegCharacter", kEventZ);
        GameHelper* run = GameHelper::instance.Get();
        Transform* marker = object != nullptr ? object->transform().Find("char") : nullptr;
        Sprite* sprite = marker != nullptr ? marker->gameObject()->GetComponent<Sprite>() : nullptr;
        const int hero = run != nullptr ? run->currentChar : -1;
        // Without a run, or with a hero number outside the table, the marker keeps its template's
        // sprite.
        if (sprite != nullptr && hero >= 0 && hero < static_cast<int>(std::size(kCharSprites)))
            sprite->SetSprite(kCharSprites[hero]);
    } else {
        pathScratch_.assign("Peg").append(nature);
        const int slot = TakePeg(pathScratch_, kEventZ);
        if (slot >= 0) {
            PegObject& peg = pegObjects_[static_cast<size_t>(slot)];
            object = peg.object.Get();
            Transform* hide = object->transform().Find("hide");
            // The "hide" part stays unseen until OnPegReached shows it.
            SetRendererOn(hide != nullptr ? hide->gameObject() : nullptr, false);
            // The run raises an event named like the pickup's type when the hero takes it.
            Handle<DistanceLine> self(this);
            // A slot number stays good when pegObjects_ grows, while a reference to its entry
            // might not.
            const auto at = static_cast<uint32_t>(slot);
            peg.reached = GameMaster::caller().Listen(nature, [self, at] {
                if (DistanceLine* line = self.Get()) line->PegReached(at);
            });
        }
    }
    pegs.emplace_back(doorDist, Handle<GameObject>(object));
    PlacePeg(pegs.back());
    return static_cast<int>(pegs.size()) - 1;
}

void DistanceLine::InitializeSession() {
    // Parking comes first, so the old pegs are free to be taken again when the line is filled
    // below.
    ParkPegs();
    PrewarmPegs();
    Handle<DistanceLine> self(this);
    PuppetMaster::SetUpdate(
        [self] {
            if (DistanceLine* line = self.Get()) line->UpdateChar();
        },
        "updateCharInLine", GameState::Play, 0, UpdatePhase::Update);
    pegs.clear();
    // The old index means nothing once the list is cleared; -1 makes UpdateChar leave the pegs
    // alone until the marker is added.
    charPeg = -1;
    heroDistance = 0;
    const Progress* progress = SavedProgress();
    if (progress != nullptr && progress->timeAttackOpen) {
        isTimeAttack = true;
        GetTotalLengthWithHiScores();
    } else {
        isTimeAttack = false;
        GetNextDoorWithBestDist();
        GameHelper* run = GameHelper::instance.Get();
        if (progress != nullptr && progress->bestDistance > 0) {
            if (run == nullptr || run->riftLevel <= 0) {
                AddPeg(progress->bestDistance, "distance");
            } else if (progress->bestDistanceRift - progress->bestDistanceCumulated > 2000) {
                AddPeg(progress->bestDistanceRift - progress->bestDistanceCumulated, "distance");
            }
        }
    }
    // Added last, so the marker also comes last among the line's children.
    charPeg = AddPeg(0, "character");
}

void DistanceLine::GetTotalLengthWithHiScores() {
    const Progress* progress = SavedProgress();
    const float best = progress != nullptr ? progress->bestDistanceTA : 0.0f;
    // A best below 100 gives a line of 100 and no peg, which keeps the length above zero.
    // UpdateChar stretches it once the hero passes the end.
    if (best < 100) {
        totalDistance = 100;
        return;
    }
    // The length must be set before the peg is added, since AddPeg places it at once by its share.
    totalDistance = best;
    AddPeg(best, "distance");
}

// The line ends at the first door not yet broken. With one broken and doors at 1000, 3000 and
// 6000, it is 3000 long and gets pegs for what is listed before that door, the one at 1000
// included. When all are broken, it ends at the last door and every event is considered.
void DistanceLine::GetNextDoorWithBestDist() {
    const std::vector<LevelEvent>* events = LevelEvents();
    totalDistance = 0;
    if (events == nullptr) return;
    const Progress* progress = SavedProgress();
    const int broken = progress != nullptr ? progress->numDoors : 0;
    size_t stop = events->size();
    int doors = 0;
    for (size_t i = 0; i < events->size(); ++i) {
        if ((*events)[i].type != "door") continue;
        ++doors;
        totalDistance = static_cast<float>((*events)[i].time);
        if (doors > broken) {
            stop = i;
            break;
        }
    }
    // Runs backward, so earlier events are added later and come after the others among the
    // children. The door at `stop` gets no peg, being the end of the line itself.
    for (size_t i = stop; i-- > 0;) {
        const LevelEvent& event = (*events)[i];
        if (event.type == "door") {
            // A door at distance 0 lies on the start of the line and gets no peg.
            if (event.time != 0) AddPeg(static_cast<float>(event.time), "door");
        } else {
            AddPeg(static_cast<float>(event.time), event.type);
        }
    }
}

void DistanceLine::UpdateChar() {
    GameHelper* run = GameHelper::instance.Get();
    if (run == nullptr) return;
    heroDistance = run->distance;
    if (charPeg < 0 || charPeg >= static_cast<int>(pegs.size())) return;
    DistancePeg& hero = pegs[static_cast<size_t>(charPeg)];
    hero.myDistance = run->distance;
    PlacePeg(hero);
    // Only time attack lets the hero push the end outward; otherwise the marker stops at the right
    // border until a door is smashed.
    if (isTimeAttack && run->distance > totalDistance) UpdateLength(run->distance);
}

// Both bounds are exclusive, and doors are left out, as OnDoorSmashed adds the broken one itself.
void DistanceLine::AddPegsBetweenDists(float first, float far) {
    const std::vector<LevelEvent>* events = LevelEvents();
    if (events == nullptr) return;
    for (size_t i = events->size(); i-- > 0;) {
        const LevelEvent& event = (*events)[i];
        const auto at = static_cast<float>(event.time);
        if (event.type != "door" && at > first && at < far) AddPeg(at, event.type);
    }
}

void DistanceLine::OnDoorSmashed(float dist) {
    // Only a door near the end of the line extends it: with a length of 3000, a distance of 2799
    // is ignored and 2800 goes on.
    if (dist < totalDistance - 200) return;
    float next = 0;
    if (const std::vector<LevelEvent>* events = LevelEvents(); events != nullptr && dist + 201 > 0) {
        for (const LevelEvent& event : *events) {
            if (event.type != "door") continue;
            next = static_cast<float>(event.time);  // the last door when none lies far enough
            // The next door must lie at least 201 further: after 3000, one at 3200 is passed over
            // and one at 3201 is taken.
            if (next >= dist + 201) break;
        }
    }
    // These pegs are added while the length is still the old one, so they start at the right
    // border and slide inward as it grows. With an old length of 3000, only events beyond 4000 get
    // one.
    AddPegsBetweenDists(totalDistance + 1000, next);
    AddPeg(totalDistance, "door");
    Handle<DistanceLine> self(this);
    // The length itself is animated, and each step places all the pegs again, so the whole line
    // appears to shrink leftward.
    PuppetMaster::Tween("changeMe",
                        Tween::To([self] { return self ? self->totalDistance : 0.0f; },
                                  [self](float value) {
                                      if (DistanceLine* line = self.Get()) line->totalDistance = value;
                                  },
                                  next, 0.8f)
                            .SetEase(Ease::OutQuad)
                            .OnUpdate([self] {
                                if (DistanceLine* line = self.Get()) line->UpdateAllPegs();
                            }),
                        GameState::Generic);
}

void DistanceLine::OnPegReached(Handle<GameObject> pg, std::string_view nature) {
    GameObject* peg = pg.Get();
    if (peg == nullptr || nature == "RatingFlowBeginning") return;
    Transform* hide = peg->transform().Find("hide");
    // Without a "hide" part, the peg itself gives the star its place and no renderer is switched
    // on.
    GameObject* hideObject = hide != nullptr ? hide->gameObject() : peg;
    SetRendererOn(hide != nullptr ? hideObject : nullptr, true);
    Vector3 at = hideObject->transform().position();
    at.z -= 1;
    GameObject* star = Puppet::instantiate("ui/notificationStar", at);
    if (star == nullptr) return;
    // The star pops when the unlock of its nature is announced.
    if (NotificationStar* notification = star->GetComponentInChildren<NotificationStar>(true))
        notification->nature = nature;
}

void DistanceLine::PlaceFBPeg(const std::shared_ptr<FacebookEntry>& entry) {
    if (entry == nullptr) return;
    GameObject* object = MakePegObject("PegHiDistanceFB", kDistanceZ);
    // The score counts hundreds of distance: 42 stands for 4200.
    const float distance = static_cast<float>(entry->scoreInt) * 100.0f;
    pegs.emplace_back(distance, Handle<GameObject>(object));
    PlacePeg(pegs.back());
    if (object != nullptr) {
        if (FacebookEntryLink* link = object->GetComponentInChildren<FacebookEntryLink>(true))
            link->SetEntry(entry);
    }
    // A peg beyond the end was first held at the border; lengthening the line to its distance
    // places all the pegs again, with this one exactly at the end.
    if (distance > totalDistance) UpdateLength(distance);
}
