// Needs a display: registered to run under a virtual X server (xvfb-run) only.
//
// A whole session in the window as a person would play it: the scripted player's finger goes
// through the window's own mouse events, and at each step the frame's draw list (what the
// window drew) is read back, with a screenshot kept in the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "BootScene.h"
#include "Pilot.h"
#include "data/PlayerStatsZF.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TextMesh.h"
#include "frontend/Debrief.h"
#include "hero/MainChar.h"
#include "run/GameMaster.h"
#include "ui/UI.h"
#include "window/Window.h"

namespace {
struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool Contains(Vector2 p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
    Vector2 Centre() const { return {(left + right) * 0.5f, (top + bottom) * 0.5f}; }
};

Box BoxOf(const DrawItem& item) {
    Box b{item.corners[0].x, item.corners[0].y, item.corners[0].x, item.corners[0].y};
    for (const Vector2& c : item.corners) {
        b.left = std::min(b.left, c.x);
        b.right = std::max(b.right, c.x);
        b.top = std::min(b.top, c.y);
        b.bottom = std::max(b.bottom, c.y);
    }
    return b;
}

// What one frame of the flight showed.
struct FlightLook {
    bool heroDrawn = false;
    bool heroOnScreen = false;
    bool heroCovered = false;  // an opaque shape drawn later lies over the hero's centre
    std::string heroLabel;
    int gummies = 0;  // round shapes of the level
    bool ground = false;
};

bool AllDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The texts the frame drew, by the name of the object that draws them.
std::map<std::string, std::string> TextsDrawn(const DrawList& list) {
    std::map<std::string, std::string> texts;
    for (const DrawItem& item : list.items())
        if (item.kind == DrawItem::Kind::Text && item.text != nullptr)
            texts[std::string(item.name)] = item.text->text();
    return texts;
}

// The amount a text shows with its thousands separated by commas; nullopt for anything else.
std::optional<long long> DigitsOf(const std::string& text) {
    std::string digits;
    for (char c : text) {
        if (c == ',') continue;
        if (c < '0' || c > '9') return std::nullopt;
        digits += c;
    }
    if (digits.empty() || digits.size() > 18) return std::nullopt;
    return std::stoll(digits);
}

// The centre of the first interface shape showing that picture; nullopt when none is drawn.
std::optional<Vector2> UIShapeCentre(const DrawList& list, std::string_view picture) {
    for (const DrawItem& item : list.items())
        if (item.ui && item.kind == DrawItem::Kind::Quad && item.label == picture)
            return BoxOf(item).Centre();
    return std::nullopt;
}

FlightLook LookAtFlight(const DrawList& list, const ScreenFit& fit, const std::string& hero) {
    FlightLook look;
    const Box screen{0, 0, fit.windowSize.x, fit.windowSize.y};
    size_t heroAt = list.items().size();
    for (size_t i = 0; i < list.items().size(); ++i) {
        const DrawItem& item = list.items()[i];
        if (item.kind != DrawItem::Kind::Quad) continue;
        if (!item.ui && item.round) ++look.gummies;
        if (!item.ui && item.name == "ground") look.ground = true;
        if (!item.ui && item.name == hero && heroAt == list.items().size()) {
            heroAt = i;
            look.heroDrawn = true;
            look.heroLabel = std::string(item.label);
            look.heroOnScreen = screen.Contains(BoxOf(item).Centre());
        }
    }
    if (heroAt == list.items().size()) return look;
    const Vector2 centre = BoxOf(list.items()[heroAt]).Centre();
    for (size_t i = heroAt + 1; i < list.items().size(); ++i) {
        const DrawItem& item = list.items()[i];
        if (item.kind == DrawItem::Kind::Quad && item.color.a >= 0.99f && BoxOf(item).Contains(centre))
            look.heroCovered = true;
    }
    return look;
}

TEST(WindowSessionTest, AScriptedSessionThroughTheWindowShowsTheFlightAndTheDebrief) {
    if (!Window::DisplayPresent()) GTEST_SKIP() << "needs a display: run under xvfb-run";
    Log::SetQuiet(true);
    Engine::Reset();
    RegisterGameContent();
    Window window;
    ASSERT_TRUE(window.Open(1280, 720));
    const std::filesystem::path shots = std::filesystem::current_path() / "window-shots";
    std::filesystem::create_directories(shots);

    PilotOptions options;
    // Two runs, so that the pilot goes through the pages after the first; the test stops it
    // at the debrief.
    options.runs = 2;
    options.frameCapPerRun = 60 * 60 * 3;
    PilotHooks hooks;
    // The finger is the window's mouse: events pushed as the window system would send them
    // and handled at once, before the frame they belong to.
    hooks.finger = [&window](FingerAction action, Vector2 screen) {
        const Vector2 at = window.fit().ScreenToWindow(screen);
        SDL_Event event{};
        if (action == FingerAction::Up) {
            event.type = SDL_MOUSEBUTTONUP;
        } else if (action == FingerAction::Down) {
            SDL_Event move{};
            move.type = SDL_MOUSEMOTION;
            move.motion.windowID = SDL_GetWindowID(window.handle());
            move.motion.x = static_cast<int>(at.x);
            move.motion.y = static_cast<int>(at.y);
            SDL_PushEvent(&move);
            event.type = SDL_MOUSEBUTTONDOWN;
        } else {
            event.type = SDL_MOUSEMOTION;
            event.motion.windowID = SDL_GetWindowID(window.handle());
            event.motion.x = static_cast<int>(at.x);
            event.motion.y = static_cast<int>(at.y);
            SDL_PushEvent(&event);
            window.PumpEvents();
            return;
        }
        event.button.windowID = SDL_GetWindowID(window.handle());
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = action == FingerAction::Up ? SDL_RELEASED : SDL_PRESSED;
        event.button.clicks = 1;
        event.button.x = static_cast<int>(at.x);
        event.button.y = static_cast<int>(at.y);
        SDL_PushEvent(&event);
        window.PumpEvents();
    };

    bool launched = false;
    int flightFrames = 0;
    int heroMissing = 0, heroOffScreen = 0, heroCovered = 0, noGround = 0;
    int mostGummies = 0;
    std::set<std::string> heroLabels;
    bool flightShot = false, debriefShot = false;
    long long debriefFrames = 0;
    bool debriefPageDrawn = false;
    int speedMissing = 0;
    std::set<std::string> speedsShown, badSpeedTexts;
    std::string maxShown;
    float heroMaxSpeed = 0;
    std::optional<float> firstPinAlong, lastPinAlong;
    std::string debriefRunCash, runCashExpected;
    std::set<std::string> badBankedTexts;
    int64_t bankedFigure = 0;
    hooks.afterFrame = [&](const Pilot& pilot) {
        window.PumpEvents();
        window.Draw();
        const MainChar* hero = MainChar::instance.Get();
        if (pilot.flying() && hero != nullptr && pilot.runs().empty()) {
            launched = true;
            // The first frames of the flight, while the camera catches up, are left out.
            if (pilot.framesInFlight() > 30) {
                ++flightFrames;
                const FlightLook look = LookAtFlight(window.list(), window.fit(), hero->gameObject()->name());
                heroMissing += look.heroDrawn ? 0 : 1;
                heroOffScreen += look.heroDrawn && !look.heroOnScreen ? 1 : 0;
                heroCovered += look.heroCovered ? 1 : 0;
                noGround += look.ground ? 0 : 1;
                mostGummies = std::max(mostGummies, look.gummies);
                if (!look.heroLabel.empty()) heroLabels.insert(look.heroLabel);
                const std::map<std::string, std::string> texts = TextsDrawn(window.list());
                const auto speed = texts.find("hud_currentSpeed");
                const auto speedMax = texts.find("max");
                if (speed == texts.end()) {
                    ++speedMissing;
                } else {
                    if (!AllDigits(speed->second)) badSpeedTexts.insert(speed->second);
                    speedsShown.insert(speed->second);
                }
                if (speedMax != texts.end()) maxShown = speedMax->second;
                heroMaxSpeed = hero->maxSpd;
                // The hero's pin slides along the distance line, away from its start.
                const std::optional<Vector2> start =
                    UIShapeCentre(window.list(), "ui_hud_distancemeter_start");
                const std::optional<Vector2> pin = UIShapeCentre(window.list(), "ui_hud_distancemeter_pin");
                if (start && pin) {
                    const float along = std::abs(pin->x - start->x);
                    if (!firstPinAlong) firstPinAlong = along;
                    lastPinAlong = along;
                }
                if (!flightShot && pilot.framesInFlight() >= 300 && look.gummies > 0 && look.ground) {
                    flightShot = window.Screenshot((shots / "flight.png").string());
                }
            }
        }
        // The debrief shows the run's cash, then rolls its banked figure up from 0; the test
        // stops once the roll is under way.
        bool rolling = false;
        if (Debrief::inst().InDebrief) {
            ++debriefFrames;
            const std::map<std::string, std::string> texts = TextsDrawn(window.list());
            const auto runCash = texts.find("fieldCashThisRun");
            const auto banked = texts.find("fieldTotalCashThisRun");
            const PlayerStatsZF* stats = GameMaster::playerStats.get();
            if (runCash != texts.end() && stats != nullptr) {
                debriefRunCash = runCash->second;
                runCashExpected = UI::spacify(stats->killMoney());
            }
            if (banked != texts.end()) {
                const std::optional<long long> value = DigitsOf(banked->second);
                if (!value) badBankedTexts.insert(banked->second);
                if (value && *value > Debrief::totalCompiledCashThisRun)
                    badBankedTexts.insert(banked->second);
                rolling = value && *value > 0;
                if (rolling) bankedFigure = Debrief::totalCompiledCashThisRun;
            }
        }
        if (Debrief::inst().InDebrief && debriefFrames >= 45 && (rolling || debriefFrames == 100)) {
            // The debrief's page lies over the run: an interface shape as big as half the screen.
            for (const DrawItem& item : window.list().items()) {
                const Box b = BoxOf(item);
                if (item.ui && item.kind == DrawItem::Kind::Quad &&
                    (b.right - b.left) * (b.bottom - b.top) >=
                        window.fit().windowSize.x * window.fit().windowSize.y * 0.5f)
                    debriefPageDrawn = true;
            }
            debriefShot = window.Screenshot((shots / "debrief.png").string());
            Engine::Quit();
        }
        window.Present();
    };
    Pilot::PlaySession(options, nullptr, hooks);

    ASSERT_TRUE(launched) << "the pull through the window's mouse never launched the hero";
    ASSERT_GT(flightFrames, 120);
    EXPECT_EQ(heroMissing, 0) << "of " << flightFrames << " frames in flight";
    EXPECT_EQ(heroOffScreen, 0) << "of " << flightFrames << " frames in flight";
    EXPECT_EQ(heroCovered, 0) << "of " << flightFrames << " frames in flight";
    // High in the sky the ground leaves the screen; on the way it is there.
    EXPECT_LT(noGround, flightFrames / 2) << "of " << flightFrames << " frames in flight";
    EXPECT_GT(mostGummies, 0);
    // The hero's shape names its clip, which changes as it flies.
    EXPECT_GE(heroLabels.size(), 2u);
    EXPECT_TRUE(flightShot);
    EXPECT_TRUE(debriefShot);
    EXPECT_TRUE(debriefPageDrawn);

    // The speedometer reads the hero's speed, a whole number that changes in flight, against
    // the hero's maximum.
    // A first launch brings the HUD in a moment after the hero leaves the ring.
    EXPECT_LT(speedMissing, flightFrames / 2) << "of " << flightFrames << " frames in flight";
    EXPECT_TRUE(badSpeedTexts.empty()) << "the speed read " << *badSpeedTexts.begin();
    EXPECT_GE(speedsShown.size(), 3u);
    EXPECT_TRUE(
        std::any_of(speedsShown.begin(), speedsShown.end(), [](const std::string& s) { return s != "0"; }));
    ASSERT_GT(heroMaxSpeed, 0.0f);
    ASSERT_EQ(maxShown.rfind('/', 0), 0u) << maxShown;
    EXPECT_FLOAT_EQ(std::strtof(maxShown.c_str() + 1, nullptr), heroMaxSpeed) << maxShown;

    // The distance run shows as the hero's pin moving along the distance line.
    ASSERT_TRUE(firstPinAlong.has_value()) << "the distance line's hero pin was never drawn";
    EXPECT_GT(*lastPinAlong, *firstPinAlong + 20.0f);

    // The debrief shows the run's cash and rolls its banked figure up, never past it.
    ASSERT_FALSE(debriefRunCash.empty()) << "the debrief drew no cash of the run";
    EXPECT_EQ(debriefRunCash, runCashExpected);
    EXPECT_TRUE(badBankedTexts.empty()) << "the banked cash read " << *badBankedTexts.begin();
    EXPECT_GT(bankedFigure, 0) << "the banked cash never left 0";
}
}  // namespace
