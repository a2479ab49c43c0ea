#include "Pilot.h"

#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>

#include "data/MissionMaster2.h"
#include "data/SessionStats.h"
#include "engine/Clock.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/FolderGamesServices.h"
#include "engine/GameObject.h"
#include "engine/GamesServices.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlanarCamera.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "frontend/Debrief.h"
#include "frontend/FPI.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "ui/UI.h"
#include "ui/UIButton.h"
#include "ui/UIPage.h"

namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;

// The CPU time of the calling thread, which plays the whole game.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
// The pilot plays as the window's mouse does, as finger 0.
constexpr int kFinger = 0;
// Where a tap lands: right of the centre, clear of the HUD's buttons in the corners.
constexpr Vector2 kTapPoint{1200, 540};
// How long the menus may stand still before the pilot gives up on them.
constexpr long long kMenuMinute = 60 * 60;

// The button that moves each menu page on towards the next run.
struct MenuRow {
    std::string_view page;
    std::string_view button;
    // Pressed again and again while its page stays (the pinata takes hits, its cards a tap each).
    bool again = false;
    // It starts the next run.
    bool startsRun = false;
};
constexpr std::array kMenuRows = {
    // A pinata won in the run: hit it until it bursts, turn its cards over, then go on. It
    // shows over the debrief's buttons, so it comes first.
    MenuRow{"pinata", "pinataContinue", true},
    MenuRow{"sc_pinata", "bonusTicket1", true},
    MenuRow{"sc_pinata", "bonusTicket2", true},
    MenuRow{"sc_pinata", "bonusTicket3", true},
    MenuRow{"sc_pinata", "bonusTicket4", true},
    MenuRow{"sc_pinata", "bonusTicket5", true},
    MenuRow{"sc_pinata", "bonusTicket6", true},
    MenuRow{"sc_pinata", "bonusTicket7", true},
    MenuRow{"pinata", "pinataButton", true},
    MenuRow{"sc_titleScreen", "bt_start"},
    MenuRow{"comicStrip_begin1", "bt_comicNext1"},
    MenuRow{"comicStrip_begin2", "bt_comicNext2"},
    MenuRow{"comicStrip_begin3", "bt_comicPlay"},
    MenuRow{"sc_shop", "bt_play", false, true},
    // After a run: the mission page, the debrief's cards, then the debrief page's restart.
    MenuRow{"sc_missionsInDebrief", "missionContinue"},
    MenuRow{"pop_forDebrief", "bt_close_pop_forDebrief"},
    MenuRow{"sc_recipesPiecePopUp", "bt_close_sc_recipesPiecePopUp"},
    MenuRow{"allButtons", "bt_restartInDebrief", false, true},
    MenuRow{"allButtonsTimeAttack", "bt_restartInDebriefTimeAttack", false, true},
    // Only a run the frame cap cut short is paused: it restarts from there.
    MenuRow{"sc_pause", "bt_restartFromPause", false, true},
};

const PlanarCamera* LevelCamera() {
    GameObject* camera = GameObject::Find("LevelCamera");
    return camera != nullptr ? camera->GetComponent<PlanarCamera>() : nullptr;
}

// The pages on screen, by name, for a pilot that lost its way.
std::string ShownPages() {
    std::vector<std::string> names;
    for (const auto& [name, item] : UI::items()) {
        const auto* page = dynamic_cast<const UIPage*>(item.Get());
        if (page != nullptr && page->isShown()) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    std::string shown;
    for (const std::string& name : names) shown += (shown.empty() ? "" : ", ") + name;
    return shown.empty() ? "no page" : shown;
}

bool PageShown(const std::string& name) {
    UIPage* page = UI::GetPage(name, false);
    return page != nullptr && page->isShown();
}

// The run is over: the hero has handed it to the debrief (or the play session has ended). Its
// end reason alone is not the end, a chili bomb may still send it off again; and the pages are
// no guide, the debrief's buttons page stays up under the next run.
bool RunOver(const MainChar* hero) {
    return hero == nullptr || !GameMaster::ingame || hero->debriefing;
}

bool OnShownPage(const UIButton& button) {
    if (!button.gameObject()->activeInHierarchy()) return false;
    const UIPage* page = UI::GetParent<UIPage>(button.gameObject());
    return page != nullptr && page->isShown();
}

// The button the running tutorial wants pressed: of the buttons it left on screen, the one its
// finger points at (the nearest to the finger), or the only one when the finger is away. Empty
// when nothing on screen can be pressed.
std::string TutorialButton() {
    const GameObject* finger = FPI::pointer.Get();
    const bool pointing = finger != nullptr && finger->activeInHierarchy();
    const Vector3 tip = pointing ? finger->transform().position() : Vector3{};
    std::string best;
    float bestDistance = 0;
    int candidates = 0;
    for (const auto& [name, item] : UI::items()) {
        const auto* button = dynamic_cast<const UIButton*>(item.Get());
        if (button == nullptr || !button->available() || !button->myCollider || !OnShownPage(*button))
            continue;
        ++candidates;
        const Vector3 at = button->transform().position();
        const float dx = at.x - tip.x;
        const float dy = at.y - tip.y;
        const float distance = pointing ? dx * dx + dy * dy : 0.0f;
        // Ties go by name: the registry's order is no order at all.
        if (best.empty() || distance < bestDistance || (distance == bestDistance && name < best)) {
            best = name;
            bestDistance = distance;
        }
    }
    return pointing || candidates == 1 ? best : std::string();
}

// What the menus look like, as one number: the pages shown and the buttons that can be
// pressed. It stays the same while nothing the pilot does moves the menus on.
size_t ScreenPrint() {
    size_t print = 0;
    for (const auto& [name, item] : UI::items()) {
        const UIItem* element = item.Get();
        if (element == nullptr) continue;
        if (const auto* page = dynamic_cast<const UIPage*>(element)) {
            if (page->isShown()) print += std::hash<std::string>{}(name);
        } else if (const auto* button = dynamic_cast<const UIButton*>(element)) {
            if (button->available() && OnShownPage(*button)) print += std::hash<std::string>{}(name)*31;
        }
    }
    return print;
}

}  // namespace

void Pilot::LookUpMenus() {
    // Pages are built as they are first needed: the registry grows, and the look-up is redone.
    if (UI::items().size() == lookedUpItems_) return;
    lookedUpItems_ = UI::items().size();
    rowPages_.resize(kMenuRows.size());
    rowButtons_.resize(kMenuRows.size());
    for (size_t i = 0; i < kMenuRows.size(); ++i) {
        rowPages_[i] = UI::GetPage(std::string(kMenuRows[i].page), false);
        rowButtons_[i] = UI::Get(std::string(kMenuRows[i].button), false);
    }
    std::vector<std::pair<std::string, UIPage*>> popups;
    for (const auto& [name, item] : UI::items()) {
        if (!name.starts_with("pop_")) continue;
        if (auto* page = dynamic_cast<UIPage*>(item.Get())) popups.emplace_back(name, page);
    }
    // The registry's order is no order at all: the popups go by name.
    std::sort(popups.begin(), popups.end());
    popups_.clear();
    for (const auto& [name, page] : popups) popups_.emplace_back(page);
}

// The first button on a shown popup, for the popups of the debrief's chain the table does not
// name: a player closes them to go on.
UIButton* Pilot::PopupButton() const {
    for (const Handle<UIPage>& handle : popups_) {
        const UIPage* page = handle.Get();
        if (page == nullptr || !page->isShown()) continue;
        if (UIButton* button = page->gameObject()->GetComponentInChildren<UIButton>()) return button;
    }
    return nullptr;
}

Pilot::Pilot(PilotOptions options, PilotHooks hooks)
    : options_(std::move(options)), hooks_(std::move(hooks)), random_(options_.seed) {}

int Pilot::Draw(int minInclusive, int maxExclusive) {
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(random_);
}

void Pilot::FingerDown(Vector2 screen) {
    fingerAt_ = screen;
    if (hooks_.finger) {
        hooks_.finger(FingerAction::Down, screen);
        fingerDown_ = true;
        return;
    }
    Input::SetMousePosition(screen);
    Input::BeginTouch(kFinger, screen);
    Input::PressKey(KeyCode::Mouse0);
    fingerDown_ = true;
}

void Pilot::FingerMove(Vector2 screen) {
    fingerAt_ = screen;
    if (hooks_.finger) {
        hooks_.finger(FingerAction::Move, screen);
        return;
    }
    Input::MoveTouch(kFinger, screen);
    Input::SetMousePosition(screen);
}

void Pilot::FingerUp() {
    if (!fingerDown_) return;
    if (hooks_.finger) {
        hooks_.finger(FingerAction::Up, fingerAt_);
        fingerDown_ = false;
        return;
    }
    Input::EndTouch(kFinger);
    Input::ReleaseKey(KeyCode::Mouse0);
    fingerDown_ = false;
}

bool Pilot::PressButton(std::string_view name) {
    return PressItem(UI::Get(std::string(name), false));
}

bool Pilot::PressItem(UIItem* button) {
    const PlanarCamera* camera = UI::camera();
    if (button == nullptr || camera == nullptr || !button->gameObject()->activeInHierarchy()) return false;
    if (const auto* plain = dynamic_cast<const UIButton*>(button); plain != nullptr && !plain->available())
        return false;
    const Vector3 screen = camera->WorldToScreenPoint(button->transform().position());
    FingerDown({screen.x, screen.y});
    releaseIn_ = 1;
    return true;
}

void Pilot::Frame() {
    if (done_) return;
    if (focusLost_) {
        Engine::SetApplicationFocus(true);
        focusLost_ = false;
    }
    // A timed release comes before anything else reads the screen.
    if (releaseIn_ > 0 && --releaseIn_ == 0) FingerUp();
    if (waitFrames_ > 0) {
        --waitFrames_;
    } else if (!fingerDown_ || phase_ == Phase::Pulling || phase_ == Phase::Flying) {
        switch (phase_) {
            case Phase::Menus:
                Menus();
                break;
            case Phase::Ring:
                Ring();
                break;
            case Phase::Pulling:
                Pulling();
                break;
            case Phase::Flying:
                Flying();
                break;
            case Phase::Down:
                Down();
                break;
            case Phase::Ending:
                Ending();
                break;
        }
    }
    Engine::Step(kFrameSeconds);
    ++frames_;
    if (hooks_.afterFrame) hooks_.afterFrame(*this);
}

void Pilot::Menus(bool mayStartRun) {
    // The chosen hero stands in for the one the save would pick.
    if (SessionStats* stats = GameMaster::sessionStats.Get(); stats != nullptr && !options_.hero.empty()) {
        stats->overrideWithMe = true;
        stats->currentChar = options_.hero;
    }
    MainChar* hero = MainChar::instance.Get();
    if (mayStartRun && GameMaster::ingame && hero != nullptr && hero->isLaunching) {
        BeginRun();
        return;
    }
    // The menus must move on: a minute of presses that change nothing on screen, or of nothing
    // to press, and the pilot has lost its way. A look twice a second is enough for that.
    if (frames_ - screenLook_ >= 30) {
        screenLook_ = frames_;
        if (const size_t print = ScreenPrint(); print != screenPrint_) {
            screenPrint_ = print;
            screenSince_ = frames_;
        }
    }
    if (frames_ - screenSince_ >= kMenuMinute) {
        Log::Warning("pilot: a minute in the menus with nothing to press; on screen: " + ShownPages());
        lost_ = true;
        return;
    }
    // The opponent tutorial leads the way (it switches off every button but the ones it wants
    // pressed): press what it allows, in its order, as a player follows its finger. Its next
    // step (and the finger) comes a moment after each press.
    if (FPI::InFirstOpponentTuto()) {
        if (const std::string button = TutorialButton(); !button.empty() && PressButton(button)) {
            pressedPage_.clear();
            waitFrames_ = 30;
            return;
        }
    }
    // A page pressed once is left alone while it goes away (its transition takes a while),
    // unless it is still there much later: then the press was lost and it is pressed again.
    if (!pressedPage_.empty()) {
        if (PageShown(pressedPage_) && frames_ - pressedAt_ < 180) return;
        pressedPage_.clear();
    }
    LookUpMenus();
    for (size_t i = 0; i < kMenuRows.size(); ++i) {
        const MenuRow& row = kMenuRows[i];
        if (row.startsRun && !mayStartRun) continue;
        const UIPage* page = rowPages_[i].Get();
        if (page != nullptr && page->isShown() && PressItem(rowButtons_[i].Get())) {
            if (row.again) {
                waitFrames_ = 20;
                return;
            }
            pressedPage_ = std::string(row.page);
            pressedAt_ = frames_;
            return;
        }
    }
    if (UIButton* button = PopupButton(); button != nullptr && PressItem(button)) {
        pressedPage_ = UI::GetParent(button->gameObject())->gameObject()->name();
        pressedAt_ = frames_;
    }
}

void Pilot::BeginRun() {
    current_ = PilotRun{};
    if (SessionStats* stats = GameMaster::sessionStats.Get()) current_.hero = stats->currentChar;
    runStart_ = frames_;
    phase_ = Phase::Ring;
    launchListener_ = GameMaster::caller().Listen(
        "launch", Handler<void(float)>([this](float) { current_.launched = true; }));
    doorListener_ = GameMaster::caller().Listen("ThroughDoor", [this] { ++current_.doorsBroken; });
    specialListener_ =
        MissionMaster2::caller().Listen("touchAnySpecial", [this] { ++current_.specialsEntered; });
    if (hooks_.runBegins) hooks_.runBegins(static_cast<int>(runs_.size()));
    // The rope takes the finger a moment after the run starts.
    waitFrames_ = 40 + Draw(0, 20);
}

void Pilot::Ring() {
    MainChar* hero = MainChar::instance.Get();
    const PlanarCamera* camera = LevelCamera();
    if (hero == nullptr || camera == nullptr) return;
    if (!hero->isLaunching) {
        phase_ = Phase::Flying;
        flightStart_ = frames_;
        return;
    }
    const Vector3 world = hero->transform().position();
    const Vector3 screen = camera->WorldToScreenPoint(world);
    pullFrom_ = {screen.x, screen.y};
    // Back and down, far enough to launch (the rope ignores a short pull).
    pullOffset_ = {-static_cast<float>(Draw(180, 420)), -static_cast<float>(Draw(0, 160))};
    pullFrames_ = Draw(8, 30);
    pullFrame_ = 0;
    FingerDown(pullFrom_);
    phase_ = Phase::Pulling;
}

void Pilot::Pulling() {
    ++pullFrame_;
    const float t = std::min(1.0f, static_cast<float>(pullFrame_) / static_cast<float>(pullFrames_));
    FingerMove({pullFrom_.x + pullOffset_.x * t, pullFrom_.y + pullOffset_.y * t});
    if (pullFrame_ < pullFrames_ + 2) return;
    FingerUp();
    phase_ = Phase::Flying;
    flightStart_ = frames_;
    // A pull the rope refused sends the hero back to the ring: try again from there.
    waitFrames_ = 30;
}

void Pilot::Flying() {
    MainChar* hero = MainChar::instance.Get();
    if (hero == nullptr) {
        FinishRun("");
        return;
    }
    if (hero->isLaunching && !fingerDown_) {
        phase_ = Phase::Ring;
        return;
    }
    // A run may end in flight (a rift, the finish, the stopwatch) as well as on the ground.
    if (RunOver(hero)) {
        FingerUp();
        FinishRun(hero->endReason);
        return;
    }
    if (hero->isDead) {
        // Down, but the run may still be rescued; it is over once it is handed to the debrief.
        FingerUp();
        phase_ = Phase::Down;
        return;
    }
    if (frames_ - runStart_ >= options_.frameCapPerRun) {
        FingerUp();
        FinishRun("");
        // As a phone put aside: the game loses the focus and pauses, and the pause page
        // restarts the run.
        Engine::SetApplicationFocus(false);
        focusLost_ = true;
        return;
    }
    if (fingerDown_) {
        if (releaseIn_ == 0) FingerUp();
        return;
    }
    if (options_.style == PilotStyle::Random) {
        if (stretchLeft_-- <= 0) {
            stretch_ = Draw(0, 3);
            stretchLeft_ = Draw(30, 600);
        }
        switch (stretch_) {
            case 0:  // a tap on every tick
                FingerDown(kTapPoint);
                releaseIn_ = 1;
                break;
            case 1:  // long holds
                FingerDown(kTapPoint);
                releaseIn_ = Draw(60, 400);
                break;
            default:  // hands off
                break;
        }
        return;
    }
    // About two taps a second; the flapping heroes hold, the others tap.
    if (Draw(0, 30) != 0) return;
    FingerDown(kTapPoint);
    releaseIn_ = hero->isReviz || hero->isFauvo ? Draw(10, 50) : Draw(1, 4);
}

void Pilot::Down() {
    MainChar* hero = MainChar::instance.Get();
    if (RunOver(hero)) {
        FinishRun(hero != nullptr ? hero->endReason : "");
        return;
    }
    if (!hero->isDead) phase_ = Phase::Flying;  // a rescue relaunched it
}

void Pilot::FinishRun(std::string reason) {
    launchListener_.Clear();
    doorListener_.Clear();
    specialListener_.Clear();
    current_.endReason = std::move(reason);
    current_.frames = frames_ - runStart_;
    if (const GameHelper* run = GameHelper::instance.Get()) current_.distance = run->distance;
    runs_.push_back(current_);
    if (hooks_.runEnded) hooks_.runEnded(runs_.back());
    if (hooks_.lastRun && hooks_.lastRun()) options_.runs = static_cast<int>(runs_.size());
    phase_ = Phase::Ending;
    endingStart_ = frames_;
    debriefSeen_ = false;
    screenSince_ = frames_;
}

void Pilot::Ending() {
    // The debrief banks the run's cash as it goes; a run the frame cap cut short has none.
    const bool capped = runs_.back().endReason.empty();
    if (!capped) runs_.back().cash = Debrief::totalCompiledCashThisRun;
    // The end of the run sets the debrief's chain back to its first step; the chain moves on only
    // after the page has banked this run. Its "in the debrief" flag is no guide: a debrief left
    // for the next run keeps it up into the next run's end.
    debriefSeen_ = debriefSeen_ || Debrief::debriefStep > 0;
    if (static_cast<int>(runs_.size()) >= options_.runs) {
        // The last run: done once its debrief has banked it (or, without one, after a minute).
        if (capped || debriefSeen_ || frames_ - endingStart_ > 60 * 60) {
            settled_ = runs_.size();
            done_ = true;
            return;
        }
        // The pages that lead to the debrief (the missions, the popups) are answered as after
        // any run, but nothing starts another.
        Menus(false);
        return;
    }
    // Back through the after-run pages to the next run.
    if (GameMaster::ingame && MainChar::instance.Get() != nullptr && MainChar::instance->isLaunching) {
        settled_ = runs_.size();
        BeginRun();
        return;
    }
    Menus();
}

std::string Pilot::Line(int number, const PilotRun& run) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "run %d: hero %s, distance %.1f, cash %lld, end %s, doors %d, specials %d, frames %lld",
                  number, run.hero.empty() ? "?" : run.hero.c_str(), static_cast<double>(run.distance),
                  static_cast<long long>(run.cash),
                  run.endReason.empty() ? "(frame cap)" : run.endReason.c_str(), run.doorsBroken,
                  run.specialsEntered, run.frames);
    return text;
}

std::string Pilot::Summary() const {
    std::map<std::string, int> reasons;
    double distance = 0;
    long long cash = 0;
    for (const PilotRun& run : runs_) {
        ++reasons[run.endReason.empty() ? "(frame cap)" : run.endReason];
        distance += run.distance;
        cash += run.cash;
    }
    std::string ends;
    for (const auto& [reason, count] : reasons) {
        if (!ends.empty()) ends += ", ";
        ends += reason + " " + std::to_string(count);
    }
    char text[256];
    std::snprintf(text, sizeof text,
                  "pilot: %zu runs, seed %u, frames %lld, mean distance %.1f, cash %lld, ends: %s",
                  runs_.size(), options_.seed, frames_,
                  runs_.empty() ? 0.0 : distance / static_cast<double>(runs_.size()), cash, ends.c_str());
    return text;
}

std::string Pilot::Times() const {
    char text[160];
    std::snprintf(text, sizeof text, "pilot: %.0f frames per CPU second (%.1f CPU s)\nbusiest frame %.2f ms",
                  cpuSeconds_ > 0 ? static_cast<double>(frames_) / cpuSeconds_ : 0.0, cpuSeconds_,
                  busiestSeconds_ * 1000.0);
    return text;
}

const std::vector<PilotRun>& Pilot::Play(std::FILE* out) {
    size_t printed = 0;
    // The menus between runs take seconds; a pilot that cannot find its way for far longer
    // than a whole session stops rather than spin.
    const long long limit = static_cast<long long>(options_.runs) * (options_.frameCapPerRun + 60LL * 60 * 3);
    while (!done_ && !Engine::quitRequested()) {
        if (frames_ >= limit || lost_) {
            static constexpr std::array<const char*, 6> kPhases = {"menus",  "ring", "pull",
                                                                   "flight", "down", "after the run"};
            std::fprintf(
                stderr,
                "gummyslam: the pilot lost its way after %lld frames (%zu of %d runs played), in %s; on "
                "screen: %s\n",
                frames_, runs_.size(), options_.runs, kPhases[static_cast<size_t>(phase_)],
                ShownPages().c_str());
            break;
        }
        const double before = CpuSeconds();
        Frame();
        const double spent = CpuSeconds() - before;
        cpuSeconds_ += spent;
        busiestSeconds_ = std::max(busiestSeconds_, spent);
        for (; printed < settled_; ++printed) {
            if (out != nullptr)
                std::fprintf(out, "%s\n", Line(static_cast<int>(printed) + 1, runs_[printed]).c_str());
        }
    }
    for (; printed < runs_.size(); ++printed) {
        if (out != nullptr)
            std::fprintf(out, "%s\n", Line(static_cast<int>(printed) + 1, runs_[printed]).c_str());
    }
    if (out != nullptr) std::fprintf(out, "%s\n", Summary().c_str());
    if (out != nullptr && options_.reportTimes) std::fprintf(out, "%s\n", Times().c_str());
    return runs_;
}

namespace {
constexpr std::array<std::string_view, 4> kHeroes = {"quesoroMoxen", "reviz", "dovadivuv", "fauvo"};
}  // namespace

bool Pilot::IsHero(std::string_view name) {
    return std::find(kHeroes.begin(), kHeroes.end(), name) != kHeroes.end();
}

std::string Pilot::HeroNames() {
    std::string names;
    for (std::string_view hero : kHeroes) {
        if (!names.empty()) names += ", ";
        names += hero;
    }
    return names;
}

int Pilot::PlaySession(const PilotOptions& options, std::FILE* out, PilotHooks hooks) {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    std::string pattern =
        ((error ? std::filesystem::path("/tmp") : base) / "gummyslam-pilot-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "gummyslam: the pilot cannot make a folder for its game in %s\n",
                     pattern.c_str());
        return 1;
    }
    const std::string previousDirectory = Preferences::Directory();
    Preferences::SetDirectory(pattern);
    // The games platform's saved games sit beside the save: in the pilot's folder too.
    GamesServices::Install(std::make_unique<FolderGamesServices>());
    Random::InitState(options.seed);

    Pilot pilot(options, std::move(hooks));
    // Real time follows the frames, from one fixed day, so timers and dates repeat.
    const DateTime day{2026, 1, 1, 12, 0, 0};
    const double start = day.ToSeconds();
    WallClock::SetSource(
        [&pilot, start] { return start + static_cast<double>(pilot.frames()) * kFrameSeconds; });
    LocalClock::SetSource([&pilot, start] {
        return DateTime::FromSeconds(start + static_cast<double>(pilot.frames()) * kFrameSeconds);
    });

    SceneManager::LoadScene("Boot");
    pilot.Play(out);
    Engine::Reset();

    WallClock::SetSource(nullptr);
    LocalClock::SetSource(nullptr);
    Preferences::SetDirectory(previousDirectory);
    std::filesystem::remove_all(pattern, error);
    return pilot.runs().size() == static_cast<size_t>(pilot.runsToPlay()) ? 0 : 1;
}
