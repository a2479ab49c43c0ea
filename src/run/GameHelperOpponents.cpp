// The heroes' turns, the ring opponents with their queue and health bars, and the knock-out.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/CharacterStats.h"
#include "data/ConfigureStats.h"
#include "data/MissionMaster2.h"
#include "data/PlayerStatsZF.h"
#include "data/Progress.h"
#include "data/SessionStats.h"
#include "effects/Cameraman.h"
#include "engine/Audio.h"
#include "engine/ClippedSprite.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlanarCamera.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "entities/BasicRingOpponent.h"
#include "entities/FakeCollider.h"
#include "entities/koScreen.h"
#include "framework/MotionExtensions.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "hero/MainChar.h"
#include "hud/DisplayItems.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "run/RunAssets.h"
#include "run/RunRoster.h"
#include "ui/UI.h"
#include "ui/UIItem.h"

namespace {
// Keeps the saved opponent, its queue and its health in Progress and shows them in the ring and on
// the health bars. LoadOpponent settles who fights and at what health, then swaps the object in
// the ring. hurtOpponent takes health off and, once it reaches 0, OpponentDefeated runs the
// knock-out. That 0 stays in Progress as the signal for the next LoadOpponent to draw a fresh
// opponent. On the heroes' side, Rotate sets currentChar and CallNewChar builds the replacement
// hero from it.
int OpponentLevel(const Progress& progress, int opponent) {
    switch (opponent) {
        case 0:
            return progress.opponent1;
        case 1:
            return progress.opponent2;
        case 2:
            return progress.opponent3;
        case 3:
            return progress.opponent4;
        case 4:
            return progress.opponent5;
        case 5:
            return progress.opponent6;
        default:
            return 0;
    }
}

// A row that isn't found is skipped, so callers need no check of their own. knockedOut may be
// null, as it is for the allies.
void ShowRow(const char* rowName, const std::vector<int>& items, const std::vector<int>* knockedOut) {
    UIItem* item = UI::Get(rowName, false);
    if (item == nullptr) return;
    if (DisplayItems* row = item->gameObject()->GetComponentInChildren<DisplayItems>(true))
        row->UpdateMe(items, knockedOut);
}

ConfigureStats* HeroChoice() {
    return SaveObject::instance() != nullptr ? SaveObject::Get<ConfigureStats>() : nullptr;
}

// A star over the hero after some fixed ticks of play, for the notification of that name.
void StarLater(const char* nature, int ticks) {
    Puppet* plays = GameMaster::allPlaysPuppet.Get();
    if (plays == nullptr) return;
    // The lambda keeps only the pointer, so nature must outlive the wait; the string literals
    // passed in this file do. The hero is looked up when the wait ends, since CallNewChar may have
    // swapped it by then.
    plays->WaitToDo(
        [nature] {
            if (MainChar* hero = MainChar::instance.Get()) hero->GetStar(nature);
        },
        ticks);
}

void AddEvent(SpecialEvent event) {
    if (PlayerStatsZF* record = GameMaster::playerStats.get()) record->specialEvents.push_back(event);
}
}  // namespace

void GameHelper::LoadOpponent() {
    Progress* progress = prog();
    SessionStats* stats = GameMaster::sessionStats.Get();
    if (progress == nullptr || stats == nullptr) return;
    if (!stats->overrideWithMe) {
        // The saved opponent is checked before its health is measured against its full health.
        if (!RunRoster::IsKnownOpponent(progress->curOpponent)) RunRoster::CheckSavedIds(*progress);
        CheckSavedHealth(*progress);
        // CheckSavedHealth has to run first: it turns an unusable health into the 0 tested here.
        // The draw in turn comes before the name below is read, or the session would get the
        // previous opponent's name.
        if (progress->curOpponentHealth == 0) newOpponent();
        stats->currentOpponent =
            std::string(CharacterStats::opponents[static_cast<size_t>(progress->curOpponent)]);
    }
    if (GameHelper* run = instance.Get()) {
        run->UpdateOpponentHealth(true);
        run->UpdateMyHealth(1, true);
    }

    // The session's first opponent takes the place of the level's; one crushing in later takes
    // the place of the one in the ring.
    BasicRingOpponent* placed = opponentMarker.Get();
    // The marker serves one call only. Later calls find it empty and search the world instead,
    // which must happen before the new opponent is instantiated or the search could return that
    // one.
    opponentMarker.Reset();
    if (placed == nullptr) placed = World::Get().FindObjectOfType<BasicRingOpponent>();
    // The ring is the grandparent of the placed opponent, read while that object still exists. It
    // stays null when there is no placed opponent or it has no parent.
    Transform* ring = nullptr;
    if (placed != nullptr && placed->transform().parent() != nullptr)
        ring = placed->transform().parent()->parent();

    const auto& known = CharacterStats::opponents;
    std::string path = "enemies/00_opponents/AnnouncerGummyIdle";
    if (!progress->firstLaunch) {
        // The name becomes part of a template path, so one that isn't in the list is replaced by
        // the first known opponent. On a first launch the name isn't used and the announcer stands
        // in the ring.
        if (std::find(known.begin(), known.end(), stats->currentOpponent) == known.end()) {
            Log::Warning("Session opponent is not a known opponent; using " + std::string(known[0]));
            stats->currentOpponent = std::string(known[0]);
        }
        path = "enemies/00_opponents/" + stats->currentOpponent;
    }
    if (GameObject* opponent = RunAssets::Instantiate(path)) {
        opponent->transform().SetParent(ring, false);
        opponent->transform().SetLocalPosition({0, 0, 0});
    }
    if (placed != nullptr) {
        placed->destroyed = true;
        Object::Destroy(placed->gameObject());
    }

    // The one in the ring leads, followed by those to come: current 2 with queue {4, 0} shows 2,
    // 4, 0.
    std::vector<int> row{progress->curOpponent};
    row.insert(row.end(), progress->opponentQueue.begin(), progress->opponentQueue.end());
    ShowRow("opponents", row, &progress->kodOpponents);
    RunAssets::SetTerm("opponentName", enemiesNames[static_cast<size_t>(progress->curOpponent)]);
}

// Leaves in the save either 0, meaning a new opponent is due, or a finite health above 0. With a
// full health of 100, a saved 140 becomes 100, and a saved -5 becomes 0.
void GameHelper::CheckSavedHealth(Progress& progress) {
    const float health = progress.curOpponentHealth;
    if (health == 0) return;
    // A health that no hit can bring to 0 (below it, NaN, infinite) would keep this opponent in
    // the ring for good: it reads as no opponent in progress, so a fresh one comes.
    if (!std::isfinite(health) || health < 0) {
        Log::Warning("Saved curOpponentHealth " + std::to_string(health) +
                     " is not a health; a new opponent comes at full health");
        progress.curOpponentHealth = 0;
        return;
    }
    const float full = CharacterStats::opponentHealth();
    // Without the test on full, a full health of 0 would cut any saved health down to 0.
    if (full > 0 && health > full) {
        Log::Warning("Saved curOpponentHealth " + std::to_string(health) + " is above full health; using " +
                     std::to_string(full));
        progress.curOpponentHealth = full;
    }
}

// Full health is asked for after the draw, with the new curOpponent in place. If the draw finds
// nobody, the same opponent returns at full health.
void GameHelper::newOpponent() {
    chooseNewOpponent();
    if (Progress* progress = prog()) progress->curOpponentHealth = CharacterStats::opponentHealth();
}

void GameHelper::chooseNewOpponent() {
    Progress* progress = prog();
    if (progress == nullptr) return;
    auto& queue = progress->opponentQueue;
    if (queue.empty()) {
        // The knock-out marks cover one round of the queue, so they go when it is refilled.
        progress->kodOpponents.clear();
        std::vector<int> candidates{0, 1, 2, 3, 4, 5};
        while (!candidates.empty()) {
            const int pick = Random::Range(0, static_cast<int>(candidates.size()));
            const int k = candidates[static_cast<size_t>(pick)];
            // Each candidate leaves the list before its level is tested, so the loop ends after
            // six picks even if nobody is unlocked. Drawing without putting back also gives a
            // random order with no repeats.
            candidates.erase(candidates.begin() + pick);
            if (OpponentLevel(*progress, k) > 0) queue.push_back(k);
        }
    }
    // With no opponent unlocked at all the queue stays empty: the current one stays in the ring.
    if (queue.empty()) return;
    // Keeps the same opponent from coming twice running when others wait. With current 2 and queue
    // {2, 4, 0}, the 2 is taken out and put back at index 1, giving {4, 2, 0}, so 4 comes next. A
    // queue holding only the current opponent does repeat it.
    if (queue.front() == progress->curOpponent && queue.size() > 1) {
        queue.erase(queue.begin());
        // An empty range [1, count) gives 1, the end of a one-entry queue.
        const int at = Random::Range(1, static_cast<int>(queue.size()));
        queue.insert(queue.begin() + at, progress->curOpponent);
    }
    progress->curOpponent = queue.front();
    queue.erase(queue.begin());
}

void GameHelper::CrushWithNewOpponent() {
    Progress* progress = prog();
    if (progress == nullptr) return;
    if (!RunRoster::IsKnownOpponent(progress->newOpponent)) {
        RunRoster::CheckSavedIds(*progress);
        return;
    }
    progress->curOpponent = progress->newOpponent;
    // Set before LoadOpponent, which would take a health of 0 left by a knock-out as a call for a
    // new draw and replace the opponent just chosen.
    progress->curOpponentHealth = CharacterStats::opponentHealth();
    LoadOpponent();
    // 0 means nobody is waiting: NewSession schedules this call only for values above 0.
    progress->newOpponent = 0;
}

// Keeps a sliver on the bar while any health is left: 0.01 shows as 0.05, 0.5 stays as it is, and
// only 0 or less shows empty.
float GameHelper::ShownHealth(float fraction) {
    if (fraction <= 0) return 0;
    if (fraction < 0.05f) return 0.05f;
    return fraction;
}

namespace {
// The front part jumps to the new value at once. Unless instant is set, the trail keeps its old
// edge for a delay of 0.5 and then closes in over another 0.5, so the loss stays visible for a
// moment.
void DrawBar(const char* itemName, const char* front, const char* trail, float fraction, bool instant,
             const char* tag) {
    UIItem* item = UI::Get(itemName, false);
    if (item == nullptr) return;
    const float shown = GameHelper::ShownHealth(fraction);
    auto clip = [&](const char* path) -> ClippedSprite* {
        Transform* child = item->transform().Find(path);
        return child != nullptr ? child->gameObject()->GetComponent<ClippedSprite>() : nullptr;
    };
    if (ClippedSprite* bar = clip(front)) {
        bar->SetClipBottomLeft({0, 0});
        bar->SetClipTopRight({shown, 1});
    }
    ClippedSprite* trailing = clip(trail);
    if (trailing == nullptr) return;
    if (instant) {
        trailing->SetClipBottomLeft({0, 0});
        trailing->SetClipTopRight({shown, 1});
    } else if (Puppet* plays = GameMaster::allPlaysPuppet.Get()) {
        plays->Tween(tag, {MotionExtensions::DOClipRight(trailing, shown, 0.5f).SetDelay(0.5f)});
    }
}
}  // namespace

void GameHelper::UpdateOpponentHealth(bool instant) {
    const Progress* progress = prog();
    if (progress == nullptr) return;
    const float full = CharacterStats::opponentHealth();
    // A full health of 0 gives an empty bar instead of a division by zero.
    const float fraction = full > 0 ? progress->curOpponentHealth / full : 0;
    DrawBar("opponentHealth", "meter/fill", "meter/fill2", fraction, instant, "tweenHealthOpponent");
}

void GameHelper::UpdateMyHealth(float fraction, bool instant) {
    DrawBar("myHealth", "meter/fill", "meter/fill2", fraction, instant, "tweenHealthMy");
}

void GameHelper::UpdateLastBossHealth(float fraction, bool instant) {
    DrawBar("bossHealth", "content/meter/fill", "content/meter/fill2", fraction, instant,
            "tweenHealthOpponent");
}

void GameHelper::hurtOpponent(float amount) {
    Progress* progress = prog();
    // Written as a negated comparison so that NaN is turned away too. Hits after the knock-out
    // also stop here, so one defeat isn't counted or paid twice.
    if (progress == nullptr || !(progress->curOpponentHealth > 0)) return;
    progress->curOpponentHealth -= amount;
    if (progress->curOpponentHealth <= 0) {
        // An overshooting hit, say 5 - 8 = -3, is brought to exactly 0, the value LoadOpponent
        // tests for.
        progress->curOpponentHealth = 0;
        OpponentDefeated();
    } else if (koScreen* overlay = koScreen::inst.Get()) {
        overlay->DestroyMe();
    }
    UpdateOpponentHealth(false);
}

void GameHelper::OpponentDefeated() {
    Progress* progress = prog();
    if (progress == nullptr) return;
    PuppetMaster::WaitToDo([] { Audio::Play("QM3_SFX_K.O"); }, 10, std::nullopt, GameState::Generic);

    // curOpponent still names the loser throughout this method, since the next one is drawn only
    // in LoadOpponent.
    progress->kodOpponents.push_back(progress->curOpponent);
    BasicRingOpponent* opponent = BasicRingOpponent::inst.Get();
    if (opponent != nullptr) opponent->isKO = true;

    MainChar* hero = MainChar::instance.Get();
    Cameraman* cam = camera.Get();
    if (cam == nullptr) cam = Cameraman::inst.Get();
    if (cam != nullptr) {
        // The wait at the end of this method resumes the holder 5 ticks later.
        if (Puppet* holder = cam->puppet()) holder->Pause();
        if (hero != nullptr) {
            const Vector3 heroAt = hero->transform().position();
            cam->transform().SetPosition({heroAt.x + 150, heroAt.y + 50, cam->transform().position().z});
        }
    }
    if (hero != nullptr) hero->SlowMoInstant(0.05f, 4, 0.05f);
    if (koScreen* overlay = koScreen::inst.Get()) overlay->Show();

    Puppet* plays = GameMaster::allPlaysPuppet.Get();
    if (plays != nullptr && cam != nullptr) {
        if (PlanarCamera* view = cam->camera()) {
            // The tween may outlast the camera, so both lambdas go through the handle; the getter
            // then falls back to 1.
            Handle<PlanarCamera> zoomed(view);
            plays->Tween("ZoomCam", {::Tween::To([zoomed] { return zoomed ? zoomed->zoomFactor : 1.0f; },
                                                 [zoomed](float z) {
                                                     if (PlanarCamera* c = zoomed.Get()) c->ZoomFactor(z);
                                                 },
                                                 1.3f, 0.025f)
                                         .SetEase(Ease::OutQuad)});
        }
    }
    if (hero != nullptr) {
        // The gold is paid even without a collider to name as its source; source is then null.
        Transform* source = nullptr;
        if (opponent != nullptr && opponent->coll) source = &opponent->coll->transform();
        hero->receiveGolds(CharacterStats::opponentMoney(), source, false, true);
    }

    if (!progress->opponentsAvailable) {
        StarLater("OpponentDefeated", 10);
        AddEvent(SpecialEvent::OpponentDefeated);
        MissionMaster2::Set("opponentsDefeated", 1);
    }
    // Ids count from 0 while the events and the mission value count from 1, so id 1 is Opponent2
    // and sets 2. The block above may have run as well for the same knock-out.
    const int current = progress->curOpponent;
    if (current == 1 && !progress->isBodyBuildingUnlocked) {
        AddEvent(SpecialEvent::FirstRealOpponentDefeated);
        AddEvent(SpecialEvent::Opponent2Defeated);
        StarLater("FirstRealOpponentDefeated", 10);
        // Sixty ticks behind the other star, so the two don't come at once.
        StarLater("Opponent2Defeated", 70);
        MissionMaster2::Set("opponentsDefeated", 2);
    } else if (current == 2 && !progress->opponents4Available) {
        AddEvent(SpecialEvent::Opponent3Defeated);
        StarLater("Opponent3Defeated", 10);
        MissionMaster2::Set("opponentsDefeated", 3);
    } else if (current == 3 && !progress->opponents5Available) {
        AddEvent(SpecialEvent::Opponent4Defeated);
        StarLater("Opponent4Defeated", 10);
        MissionMaster2::Set("opponentsDefeated", 4);
    } else if (current == 4 && !progress->opponent5Defeated) {
        // Makes this branch run once per save; the flags of the other branches are only read here.
        progress->opponent5Defeated = true;
        MissionMaster2::Set("opponentsDefeated", 5);
    }

    if (plays != nullptr && cam != nullptr) {
        Handle<Cameraman> held(cam);
        plays->WaitToDo(
            [held] {
                if (Cameraman* c = held.Get())
                    if (Puppet* holder = c->puppet()) holder->Resume();
            },
            5);
    }
}

// The stored choice is the hero to use now. With advance it then moves on, ready for the next
// call; without it, a valid choice stays put.
void GameHelper::Rotate(bool advance) {
    Progress* progress = prog();
    ConfigureStats* choice = HeroChoice();
    if (progress == nullptr || choice == nullptr) return;
    const int owned = static_cast<int>(progress->characters.size());
    int c = choice->currentChar;
    if (c < 0 || c >= owned) {
        if (advance)
            Log::Warning("Saved currentChar " + std::to_string(c) + " is not an owned hero; using 0");
        c = 0;
        choice->currentChar = 0;
    }
    std::vector<int> row;
    if (c >= 0 && c < static_cast<int>(heroesNames.size())) {
        // The row starts at the current hero and wraps round: 4 owned with c = 2 gives 2, 3, 0, 1.
        for (int i = c; i < owned; ++i) row.push_back(i);
        for (int i = 0; i < c; ++i) row.push_back(i);
        RunAssets::SetTerm("allyName", heroesNames[static_cast<size_t>(c)]);
        if (!advance && c == 3) MissionMaster2::Set("recipeUnlocked", 4);
    }
    ShowRow("allies", row, nullptr);
    currentChar = c;
    // currentChar keeps the hero in use while the save already holds the following one. With 4
    // owned and c = 3, currentChar is 3 and the save gets 0.
    if (advance) choice->currentChar = c + 1 >= owned ? 0 : c + 1;
}

void GameHelper::CycleChar() {
    Rotate(true);
}

void GameHelper::CycleChar2() {
    Rotate(false);
}

void GameHelper::CallNewChar() {
    Vector3 place;
    float stomp = 0;
    bool inDoor = false;
    if (MainChar* hero = MainChar::instance.Get()) {
        // What the new hero takes over is read before the old one is destroyed.
        place = hero->transform().position();
        stomp = hero->stompPoints();
        inDoor = hero->inDoorMode;
        // Cleared at once so that lookups through instance no longer reach the outgoing hero.
        MainChar::instance.Reset();
        Object::Destroy(hero->gameObject());
    }
    // Must come before HeroAt below, which reads the currentChar set here.
    CycleChar();
    Progress* progress = prog();
    SessionStats* stats = GameMaster::sessionStats.Get();
    if (progress == nullptr || stats == nullptr) return;
    RunRoster::CheckSavedIds(*progress);
    stats->currentChar = RunRoster::HeroAt(*progress, currentChar);
    GameObject* swapped = RunAssets::Instantiate(stats->currentChar, place);
    MainChar* hero = swapped != nullptr ? swapped->GetComponentInChildren<MainChar>(true) : nullptr;
    if (hero == nullptr) return;
    hero->NewCharCalled();
    // The carried values go on after NewCharCalled, so they have the last word over whatever it
    // sets.
    hero->inDoorMode = inDoor;
    hero->stompPoints(stomp);
}
