// Time travel, the game's new game plus: the save is replaced by a fresh one that keeps a fixed
// set of values, the cutscene throws the lost recipe pieces out, and the comic strip follows.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/CharacterStats.h"
#include "data/Master.h"
#include "data/Mission2.h"
#include "data/MissionMaster2.h"
#include "data/MissionPicker2.h"
#include "data/MissionSave.h"
#include "data/PlexStats.h"
#include "data/Progress.h"
#include "data/Settings.h"
#include "data/Times.h"
#include "engine/Audio.h"
#include "engine/Ease.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlanarCamera.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "framework/Puppet.h"
#include "framework/SaveObject.h"
#include "ui/UIReaction.h"
#include "frontend/FPI.h"
#include "frontend/FPIPageTools.h"
#include "hud/SmallAnimations.h"
#include "run/GameHelper.h"
#include "shop/NewGamePlusShop.h"

using namespace FPIPages;

namespace {
// What a time travel keeps, by saved field name; read before the new save, written after.
constexpr std::string_view kProgressCarried[] = {
    "overclockLevel",
    "tokenMultiplierLevel",
    "cashMultFromNewGameLevel",
    "startingCashLevel",
    "candiesTotal",
    "candyDust",
    "unlockedRecipes",
    "unlockedMods",
    "activeMods",
    "characters",
    "kirbyLevel",
    "bestDistance",
    "bestDistanceTA",
    "bestDistanceRift",
    "timeAttackTotalLevel",
    "timeAttackTotalPoints",
    "reachedTimeAttack",
    "timeAttackOpenOnce",
    "gummyBoostAvailable",
    "alreadyLoggedInFacebook",
    "gumblerDone",
    "opponents6Available",
    "sawKirby",
    "drillHit",
    "showNyan",
    "adGummy",
    "clickedMissions",
    "listOfCaughtSpecials",
    "currentSale",
    "flashUnlocked",
    "wasInSale",
    "isRatingFlowUnlocked2",
};
// What every later game has open from its start.
constexpr bool Progress::*kProgressSetTrue[] = {
    &Progress::firstTimedPinata,        &Progress::revizPlayed,
    &Progress::portalOpenedOnce,        &Progress::recipesSeen,
    &Progress::opponentsAvailable,      &Progress::opponents3Available,
    &Progress::opponents4Available,     &Progress::opponents5Available,
    &Progress::consumablesAvailable,    &Progress::isStrengthUnlocked,
    &Progress::isCakeCarverUnlocked,    &Progress::isCopControlUnlocked,
    &Progress::isCorruptedCopsUnlocked, &Progress::isLuckyGummyUnlocked,
    &Progress::isBodyBuildingUnlocked,  &Progress::isLuckUnlocked,
    &Progress::isRatingFlowUnlocked,    &Progress::isStompInDoorUnlocked,
    &Progress::isBarrelUnlocked,        &Progress::isFlappyUnlocked,
    &Progress::isDrillUnlocked,         &Progress::isCactusUnlocked,
};
// These names, like those above and below, are looked up as text when the journey starts, so
// renaming a saved field means changing its entry here as well.
constexpr std::string_view kTimesCarried[] = {
    "lastAdMultRechargeUpdate",
    "adMultRechargeTimeLeft",
    "nextSale",
    "lastNextSaleUpdate",
    "saleFinish",
    "lastSaleFinishUpdate",
    "inSale",
    "flashSold",
};
// "pb" has to be in this list because ShowPinataThanks reads it after the journey to work out the
// gift.
constexpr std::string_view kPlexCarried[] = {"earn2", "earn3", "NL", "NLM", "lastAdAdd", "nP", "nSP", "pb"};
// These are mission identifiers, not field names. Their progress is read through MissionMaster2
// and given back by position, so the order of this array ties the two loops together.
constexpr std::string_view kAchievementsCarried[] = {"achiev_04_title", "achiev_18_title", "achiev_19_title"};

// The cutscene's length: its last tween ends 12.95 s after it starts.
constexpr int kCutsceneTicks = 777;

// One saved value, copied out of a component by its field descriptor.
struct KeptValue {
    // Points at the type's own field description, which has to stay alive for as long as the kept
    // value is used.
    const FieldInfo* field = nullptr;
    // Holds a value of any type. The shared pointer remembers how to destroy what it was created
    // with, so the void type loses nothing.
    std::shared_ptr<void> value;
};

// The null pointer only carries the type, so that the right FieldsOf overload is chosen.
template <class C>
const StructFields& Described() {
    return FieldsOf(static_cast<const C*>(nullptr));
}

// Copies the named fields out of a component so that their values outlive it. A null component
// gives an empty list, which PutBack later turns into no change at all.
template <class C>
std::vector<KeptValue> Keep(const C* component, std::span<const std::string_view> names) {
    std::vector<KeptValue> kept;
    if (component == nullptr) return kept;
    for (std::string_view name : names) {
        const FieldInfo* field = Described<C>().Find(name);
        // A misspelt or removed name stops a build with asserts on; where asserts do nothing, the
        // test below skips that name and the others are still kept.
        ENGINE_ASSERT(field != nullptr, "a carried field is not a saved field");
        if (field == nullptr) continue;
        // Make creates an empty value of the field's type and Read fills it, so the copy is
        // independent of the component.
        KeptValue v{field, field->type->Make()};
        field->Read(component, v.value.get());
        kept.push_back(std::move(v));
    }
    return kept;
}

// Does the same as Keep for every described field, which means a field added to the type later is
// carried without touching this code.
template <class C>
std::vector<KeptValue> KeepAll(const C* component) {
    std::vector<KeptValue> kept;
    if (component == nullptr) return kept;
    for (const FieldInfo& field : Described<C>().fields()) {
        // Fields stored in some other way than as a plain member are left out.
        if (field.storage != FieldStorage::Member) continue;
        KeptValue v{&field, field.type->Make()};
        field.Read(component, v.value.get());
        kept.push_back(std::move(v));
    }
    return kept;
}

// Writes the kept values over whatever the component holds. KeptValue does not record its
// component's type, so the caller has to pass the same type the list was made from; the compiler
// cannot catch a mix-up.
template <class C>
void PutBack(C* component, const std::vector<KeptValue>& kept) {
    if (component == nullptr) return;
    for (const KeptValue& v : kept) v.field->Write(component, v.value.get());
}

void Increment(std::string_view trigger, int ticks) {
    // The name is copied into a string because the call happens ticks later, when the text behind
    // the view may no longer exist.
    std::string name(trigger);
    Later([name] { MissionMaster2::Increment(name, 1.0f); }, ticks);
}

Sprite* SpriteOf(const std::string& page) {
    // Null when the page is not there or has no sprite, so callers test the result before
    // colouring it.
    UIPage* found = UI::GetPage(page, false);
    return found != nullptr ? found->gameObject()->GetComponentInChildren<Sprite>(true) : nullptr;
}

// Applies the start value at once, before the delay begins, so the property already holds it while
// the tween waits. The setter is used first and moved into the tween afterwards; the other way
// round would call an emptied function.
Tween FloatTween(Object* owner, std::function<float()> get, std::function<void(float)> set, float from,
                 float to, float duration, float delay) {
    set(from);
    return Tween::To(std::move(get), std::move(set), to, duration).SetDelay(delay).SetLink(owner);
}
}  // namespace

// ---- the journey ---------------------------------------------------------------------------

void FPI::NewGamePlusActivate3(UIItem* /*item*/) {
    // Everything needed from the old save is read before NewGame replaces it, and the old pointer
    // is not used after that. Values derived from it are therefore taken out as plain copies here.
    Progress* old = SaveObject::Get<Progress>();
    if (old == nullptr) return;
    newGamePlussing = true;
    newGamePlussing2 = true;
    isRatingFlowAlreadyUnlocked2 = old->isRatingFlowUnlocked2;
    const int oldRift = old->rift;
    const int ngp = old->ngp + 1;
    // Half the pieces stay, rounded down, and the rest are lost: 7 pieces give 3 kept and 4 to
    // lose. The cutscene throws out one piece for each one lost.
    const int keptPieces = old->recipePieces / 2;
    numRecipesToLose = old->recipePieces - keptPieces;
    // Once true this stays true over all later journeys, since the old flag is combined with the
    // previous one.
    const bool previouslyBuffedOut = old->buffedOut || old->previouslyBuffedOut;
    // Decided from the old rift, because the new save starts its own. Rift 14 or higher earns it,
    // and a save that already has it keeps it.
    const bool aerodynamics = oldRift > 13 || old->isAerodynamicsUnlocked;
    const std::vector<KeptValue> progress = Keep(old, kProgressCarried);
    const std::vector<KeptValue> times = Keep(SaveObject::Get<Times>(), kTimesCarried);
    // Settings are the player's own choices, so all their fields are carried and there is no list
    // to maintain.
    const std::vector<KeptValue> settings = KeepAll(SaveObject::Get<Settings>());
    const std::vector<KeptValue> plex = Keep(SaveObject::Get<PlexStats>(), kPlexCarried);
    std::vector<float> achievements;
    for (std::string_view id : kAchievementsCarried) {
        const Mission2* mission = MissionMaster2::Get(id);
        // A missing mission still adds an entry, which keeps this list in step with the
        // identifiers when it is read back by index.
        achievements.push_back(mission != nullptr ? mission->progress() : 0.0f);
    }

    SaveObject::NewGame();

    // All components are fetched again, since those of the old save have been replaced.
    Progress* fresh = SaveObject::Get<Progress>();
    Times* freshTimes = SaveObject::Get<Times>();
    PlexStats* freshPlex = SaveObject::Get<PlexStats>();
    MissionSave* missions = SaveObject::Get<MissionSave>();
    if (fresh == nullptr || freshTimes == nullptr || freshPlex == nullptr || missions == nullptr) {
        newGamePlussing = false;
        return;
    }
    PutBack(fresh, progress);
    PutBack(freshTimes, times);
    // Passed without a test, as PutBack accepts null.
    PutBack(SaveObject::Get<Settings>(), settings);
    PutBack(freshPlex, plex);
    // These assignments follow the carried values, so where both touch a field the assignment here
    // wins.
    fresh->ngp = ngp;
    fresh->recipePieces = keptPieces;
    fresh->previouslyBuffedOut = previouslyBuffedOut;
    for (bool Progress::*flag : kProgressSetTrue) fresh->*flag = true;
    fresh->firstLaunch = false;
    // Consumables and the running doubler do not travel. What ShowPinataThanks gives later is
    // added to these zeros.
    fresh->chiliBomb = 0;
    fresh->fuelFajita = 0;
    fresh->paparazziPepper = 0;
    fresh->willDoubleMoney = 0;
    freshTimes->doubleMoneyTimeLeft = 0.0f;
    freshTimes->lastPinataTick = 0.0;
    freshPlex->firstCharge = false;

    // Kept apart from the list of flags set to true because it depends on the old game; its
    // mission trigger follows 60 ticks later.
    if (aerodynamics) {
        fresh->isAerodynamicsUnlocked = true;
        Increment("unlockAerodynamism", 60);
    }
    // Has to come after PutBack: the starting money depends on the starting cash level, which is
    // one of the carried fields.
    fresh->golds = CharacterStats::startingMoney(fresh->startingCashLevel);

    ShowTimeTravelCutscene();
    GameHelper::SetAddGummySpawnTime();
    Increment("timeTravel", 60);

    newGamePlussing = false;
    OnSaveRefresh();

    // The refresh may have rebuilt what it reads; look the components up again.
    fresh = SaveObject::Get<Progress>();
    freshTimes = SaveObject::Get<Times>();
    missions = SaveObject::Get<MissionSave>();
    if (fresh == nullptr || freshTimes == nullptr || missions == nullptr) return;
    // Written a second time because the refresh has run since the first write.
    freshTimes->lastPinataTick = 0.0;
    missions->numMissionsAllowed = 3;
    MissionMaster2::Unlock(std::string_view("newGamePlus"));
    // The active mods are carried, so those chosen before the journey take effect on the new save
    // here.
    const auto& mods = fresh->activeMods;
    if (std::find(mods.begin(), mods.end(), "autoCompleteStory") != mods.end()) {
        fresh->lastBossHealth = 0.0f;
        fresh->reachedBag = true;
        MissionMaster2::Unlock(std::string_view("tutoMission"));
    }
    if (std::find(mods.begin(), mods.end(), "autoUpgradeAllBasics") != mods.end()) {
        // Unlocks "ChestLvl1" to "ChestLvl8". The text is a temporary that lasts until the call
        // returns, which is long enough for the view passed to it.
        for (int level = 1; level <= 8; ++level)
            MissionMaster2::Unlock(std::string_view("ChestLvl" + std::to_string(level)));
    }
    // The new save starts its missions over, so the progress read earlier is given back to these
    // three by index. One that no longer exists is passed over.
    for (size_t i = 0; i < std::size(kAchievementsCarried); ++i) {
        if (Mission2* mission = MissionMaster2::Get(kAchievementsCarried[i]))
            mission->setProgress(achievements[i]);
    }
    MissionMaster2::Set("numHurlazador", 2.0f);
    // The old selection is emptied before the lineup is filled, so no mission from the previous
    // game stays in it.
    MissionPicker2::ResetAndRemoveSelectedMissions();
    MissionPicker2::FillMissionLineup();
    missions->numMissionsPicked = 3;
    if (UIItem* debrief = UI::Get("sc_debrief", false)) {
        Object::Destroy(debrief->gameObject());
        SaveObject::progressCloud = RealProgress();
        // Destroyed objects go at the end of the frame, so the replacement page is loaded a few
        // ticks later, after the old one has left.
        Later([] { UI::PreloadPage("sc_debrief2"); }, 5);
    }
    // Just the first journey sets this; BigBoomBack uses it up when it plays its animation.
    if (fresh->ngp == 1) showBig = true;
    // Saving waits 5 ticks so that the changes made above, and the work they set off in the next
    // few ticks, are part of what is written.
    Later([] { SaveObject::Save(); }, 5);
}

// ---- the cutscene --------------------------------------------------------------------------

void FPI::ShowTimeTravelCutscene() {
    Audio::StopMusic();
    Handle<FPI> self(this);
    // The pages are swapped inside the transition's callback. The controller is looked up again
    // there because it may have gone by then.
    TransitTo([self] {
        FPI* fpi = self.Get();
        if (fpi == nullptr) return;
        Hide("sc_newGamePlusShop", true);
        Hide("pop_confirmNewGamePlus", true);
        Show("black");
        Later([] { Audio::Play("QM3_CUTSC_Time_Travel"); }, 88);
        // The black page starts fully transparent; ShowTimeTravelCutscene2 makes it opaque just
        // before hiding it.
        if (Sprite* black = SpriteOf("black")) black->SetColor({0, 0, 0, 0});

        Show("TimeTravelCutscene");
        // Looked up after Show, and each part is tested for null, so a page with a piece missing
        // leads to the fallback further down.
        UIPage* page = UI::GetPage("TimeTravelCutscene", false);
        Transform* people = page != nullptr ? page->transform().Find("peopleGroup") : nullptr;
        Transform* bagAt = page != nullptr ? page->transform().Find("bag") : nullptr;
        Transform* bg = page != nullptr ? page->transform().Find("bg") : nullptr;
        // Stays false unless the tweens, including the one whose completion ends the cutscene,
        // have been set up. It makes sure that exactly one of the two ways to the comic strip is
        // scheduled.
        bool played = false;
        if (people != nullptr && bagAt != nullptr && bg != nullptr) {
            auto* peopleTurn = people->gameObject()->GetComponent<Rotate>();
            auto* peopleColor = people->gameObject()->GetComponent<ColorUnifier>();
            auto* bag = bagAt->gameObject()->GetComponent<Sprite>();
            auto* bgTurn = bg->gameObject()->GetComponentInChildren<Rotate>(true);
            auto* bgColor = bg->gameObject()->GetComponentInChildren<ColorUnifier>(true);
            // All five components are required before anything is changed, so the animation is
            // never left half set up.
            if (peopleTurn != nullptr && peopleColor != nullptr && bag != nullptr && bgTurn != nullptr &&
                bgColor != nullptr) {
                const Color black{0, 0, 0, 1};
                const Color white{1, 1, 1, 1};
                // These functions hold plain pointers to components, so each tween using them is
                // linked to the object that owns the component.
                auto peopleSpeed = [peopleTurn] { return peopleTurn->rotateSpeed; };
                auto setPeopleSpeed = [peopleTurn](float v) { peopleTurn->rotateSpeed = v; };
                auto bgSpeed = [bgTurn] { return bgTurn->rotateSpeed; };
                auto setBgSpeed = [bgTurn](float v) { bgTurn->rotateSpeed = v; };
                peopleTurn->rotateSpeed = 2.0f;
                bgTurn->rotateSpeed = 0.0f;
                Object* peopleOwner = people->gameObject();
                Object* bagOwner = bagAt->gameObject();
                Object* bgOwner = bg->gameObject();
                // Brings the background from 0 to -0.2 in the first 6 s. The later tween to -10
                // has a delay of 6 s, so the two follow each other and do not compete for the same
                // speed.
                Tween::To(bgSpeed, setBgSpeed, -0.2f, 6.0f).SetEase(Ease::InQuad).SetLink(bgOwner);
                // The start colour is set now, and the tween to white waits 9.35 s. Without this
                // line the characters would show their own colour until then.
                peopleColor->color(black);
                Tween::To([peopleColor] { return peopleColor->color(); },
                          [peopleColor](Color c) { peopleColor->color(c); }, white, 4.0f)
                    .SetDelay(9.35f)
                    .SetLink(peopleOwner);
                bag->SetColor(black);
                Tween::To([bag] { return bag->color(); }, [bag](Color c) { bag->SetColor(c); }, white, 3.0f)
                    .SetDelay(9.0f)
                    .SetLink(bagOwner);
                bgColor->color(white);
                Tween::To([bgColor] { return bgColor->color(); },
                          [bgColor](Color c) { bgColor->color(c); }, black, 3.0f)
                    .SetDelay(8.7f)
                    .SetLink(bgOwner);
                // The characters shrink from 12 to 1 between 3.6 s and 9.6 s, rest, and then
                // vanish to 0 from 11.75 s. The second scale starts after the first has ended.
                people->SetLocalScale({12, 12, 12});
                TransformTweens::Scale(*people, 1.0f, 6.0f)
                    .SetDelay(3.6f)
                    .SetEase(Ease::OutQuart)
                    .SetLink(peopleOwner);
                // The bag's scale has three stages that must not overlap: up to 1.5 from 2.1 s to
                // 11.6 s, down to 0.65 from 11.8 s to 12.45 s, and up to 40 from 12.75 s.
                // Lengthening one means moving the delays of those after it.
                bagAt->SetLocalScale({0, 0, 0});
                TransformTweens::Scale(*bagAt, 1.5f, 9.5f)
                    .SetDelay(2.1f)
                    .SetEase(Ease::InOutSine)
                    .SetLink(bagOwner);
                // Runs from 6 s to 17 s, past the end of the cutscene, so the spin is still
                // speeding up when the strip takes over.
                FloatTween(peopleOwner, peopleSpeed, setPeopleSpeed, 2.0f, 40.0f, 11.0f, 6.0f)
                    .SetEase(Ease::InOutQuad);
                Tween::To(bgSpeed, setBgSpeed, -10.0f, 10.0f)
                    .SetDelay(6.0f)
                    .SetEase(Ease::InQuad)
                    .SetLink(bgOwner);
                TransformTweens::Scale(*people, 0.0f, 0.3f)
                    .SetDelay(11.75f)
                    .SetEase(Ease::OutQuart)
                    .SetLink(peopleOwner);
                TransformTweens::Scale(*bagAt, 0.65f, 0.65f)
                    .SetDelay(11.8f)
                    .SetEase(Ease::OutQuad)
                    .SetLink(bagOwner);
                TransformTweens::ShakePosition(*bagAt, 1.6f, {15, 15, 15}, 30, 90.0f, false)
                    .SetDelay(11.95f)
                    .SetLink(bagOwner);
                // This tween ends the cutscene: 12.75 s of delay plus 0.2 s is 12.95 s, which at
                // 60 ticks a second is the 777 ticks used by the fallback. Changing either number
                // here means changing kCutsceneTicks too.
                TransformTweens::Scale(*bagAt, 40.0f, 0.2f)
                    .SetDelay(12.75f)
                    .SetEase(Ease::OutQuad)
                    .SetLink(bagOwner)
                    .OnComplete([self] {
                        if (FPI* live = self.Get()) live->ShowTimeTravelCutscene2();
                    });
                played = true;
            }
        }
        if (!played) {
            // Without its pieces the cutscene cannot play; the journey still ends on the strip
            // when the cutscene would have.
            Log::Warning("The time-travel cutscene misses its pieces; it ends without playing");
            Later(
                [self] {
                    if (FPI* live = self.Get()) live->ShowTimeTravelCutscene2();
                },
                kCutsceneTicks);
        }

        // Must be true before the first piece is due, because SpawnARecipePieceForCutscene does
        // nothing without it.
        fpi->transitingInSpace = true;
        // The count is copied because the loop below counts the member itself down, while the
        // spacing needs the full number.
        const int n = fpi->numRecipesToLose;
        if (n > 0) {
            // With 4 pieces, i runs 3, 2, 1, 0 and the spacing is 280 / 4 = 70, so they are due at
            // ticks 550, 480, 410 and 340. The last one always falls before tick 620, well ahead
            // of the end at 777. More than 280 pieces make the spacing 0, and all of them come at
            // tick 340. The member ends at -1 and is computed afresh for the next journey.
            while (fpi->numRecipesToLose-- > 0) {
                const int i = fpi->numRecipesToLose;
                Later(
                    [self, i] {
                        if (FPI* live = self.Get()) live->SpawnARecipePieceForCutscene(i);
                    },
                    340 + i * (280 / n));
            }
        }
    });
}

void FPI::SpawnARecipePieceForCutscene(int i) {
    // A piece whose wait runs out after the cutscene has ended is dropped, since nothing would be
    // left to remove it.
    if (!transitingInSpace) return;
    UIPage* page = UI::GetPage("TimeTravelCutscene", false);
    Transform* from = page != nullptr ? page->transform().Find("peopleGroup/characters (2)") : nullptr;
    if (from == nullptr) return;
    const Vector3 p = from->position();
    // Stays zero when there is no camera or the piece starts right at it; such a piece appears but
    // does not move.
    Vector3 direction{};
    if (PlanarCamera* camera = UI::camera()) {
        const Vector3 c = camera->transform().position();
        const Vector3 d{p.x - c.x, p.y - c.y, p.z - c.z};
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // The length includes depth, but the depth part is then dropped, so the piece stays in its
        // plane and moves slower the more of the distance is depth. An offset of (3, 0, 4) has
        // length 5 and gives (0.6, 0, 0), which at speed 10 is a step of 6 per update.
        if (length >= 1e-5f) direction = {d.x / length, d.y / length, 0.0f};
    }
    GameObject* piece = Puppet::instantiate("recipe_piece", Vector3{p.x, p.y, p.z + 0.1f});
    if (piece == nullptr) return;
    const float speed = static_cast<float>(Random::Range(5, 12));
    // The index makes the name unique among the pieces, so each update can be cancelled without
    // stopping another piece.
    const std::string tag = "updatePiece" + std::to_string(i);
    Handle<GameObject> held(piece);
    PuppetMaster::SetUpdate(
        [held, speed, direction] {
            if (GameObject* go = held.Get())
                go->transform().Translate({speed * direction.x, speed * direction.y, 0.0f},
                                          Transform::Space::World);
        },
        tag, GameState::Generic);
    // Each piece registers its own clean-up, which destroys it and stops its update. The handle
    // covers a piece that has already gone, and the update is cancelled in either case.
    Master::caller().Listen("endCutscene", Handler<void()>([held, tag] {
                                if (GameObject* go = held.Get()) Object::Destroy(go);
                                if (Puppet* generic = PuppetMaster::GetStaticPuppet(GameState::Generic))
                                    generic->CancelUpdate(tag);
                            }));
}

void FPI::ShowTimeTravelCutscene2() {
    // Cleared first, so that a piece still waiting for its turn no longer appears on top of the
    // strip.
    transitingInSpace = false;
    if (Sprite* black = SpriteOf("black")) black->SetColor({0, 0, 0, 1});
    Hide("black");
    Show("WhiteFlash3");
    Show("comicStrip_begin2");
    Hide("sc_newGamePlusShop", true);
    Hide("pop_confirmNewGamePlus", true);
    Hide("TimeTravelCutscene");
    Caller& bus = Master::caller();
    // The call makes every piece clean up after itself; the listeners are then removed so that
    // those of this journey are not called again at the end of the next one.
    bus.Call("endCutscene");
    bus.CancelListen("endCutscene");
}

// ---- handlers ------------------------------------------------------------------------------

void FPI::ShowNewGamePlusScreen(UIItem* /*item*/) {
    Show("sc_newGamePlusShop");
}

void FPI::NewGamePlusActivate(UIItem* item) {
    // The first of three steps. The shop object handles the press and the confirmation, and
    // NewGamePlusActivate3 does the actual replacing of the save.
    if (NewGamePlusShop* shop = NewGamePlusShop::inst.Get()) shop->OnPressNewGameButton(item);
}

void FPI::NewGamePlusActivate2(UIItem* /*item*/) {
    if (NewGamePlusShop* shop = NewGamePlusShop::inst.Get()) shop->ConfirmAndNewGamePlus();
}

void FPI::FinishStrip3(UIItem* item) {
    const Progress* progress = SaveObject::Get<Progress>();
    // After a time travel the strip leads to a normal start; in a first game, or with no progress
    // at hand, it leads straight into play.
    if (progress != nullptr && progress->ngp > 0) {
        NormalStart(false);
    } else {
        PlayGame(item);
    }
}

void FPI::BigBoomBack(UIItem* item) {
    // A call without an item leaves the flag set, so the animation can still play on a later call
    // that has one.
    if (!showBig || item == nullptr) return;
    showBig = false;
    // Starts at three times the size and shrinks to normal in 1.7 s. The flag is already cleared,
    // so this happens once per setting of it.
    item->transform().SetLocalScale({3, 3, 1});
    TransformTweens::Scale(item->transform(), 1.0f, 1.7f).SetEase(Ease::InQuint).SetLink(item->gameObject());
}

bool FPI::IsNGP() {
    const Progress* progress = SaveObject::Get<Progress>();
    // The count of journeys is 0 in a first game, and missing progress is treated as one.
    return progress != nullptr && progress->ngp > 0;
}
