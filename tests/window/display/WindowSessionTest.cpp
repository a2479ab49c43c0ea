// Needs a display: registered to run under a virtual X server (xvfb-run) only.
//
// A whole session in the window as a person would play it: the scripted player's finger goes
// through the window's own mouse events, and at each step the frame's draw list (what the
// window drew) is read back, with a screenshot kept in the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "BootScene.h"
#include "Pilot.h"
#include "data/PlayerStatsZF.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TextMesh.h"
#include "entities/BasicRingOpponent.h"
#include "frontend/Debrief.h"
#include "hero/MainChar.h"
#include "run/GameMaster.h"
#include "shop/ShopItem.h"
#include "ui/UI.h"
#include "ui/UIButton.h"
#include "ui/UIPage.h"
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

// The box of the first interface shape drawn by that object; nullopt when none is drawn.
std::optional<Box> UIShapeOf(const DrawList& list, std::string_view name) {
    for (const DrawItem& item : list.items())
        if (item.ui && item.kind == DrawItem::Kind::Quad && item.name == name) return BoxOf(item);
    return std::nullopt;
}

// The box of the first level shape drawn by that object; nullopt when none is drawn.
std::optional<Box> LevelShapeOf(const DrawList& list, std::string_view name) {
    for (const DrawItem& item : list.items())
        if (!item.ui && item.kind == DrawItem::Kind::Quad && item.name == name) return BoxOf(item);
    return std::nullopt;
}

bool Inside(const Box& inner, const Box& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Whether a line of that object is drawn with at least one of its quads on the screen.
bool LineDrawn(const DrawList& list, std::string_view name, const Box& screen) {
    for (const DrawItem& item : list.items()) {
        if (item.kind != DrawItem::Kind::Line || item.name != name) continue;
        for (int q = item.firstQuad; q < item.firstQuad + item.quadCount; ++q)
            if (screen.Contains(list.quads()[static_cast<size_t>(q)][0])) return true;
    }
    return false;
}

// Whether an opaque shape drawn after the item lies over the whole of it.
bool CoveredLater(const DrawList& list, size_t at) {
    const Box box = BoxOf(list.items()[at]);
    for (size_t i = at + 1; i < list.items().size(); ++i) {
        const DrawItem& item = list.items()[i];
        if (item.kind == DrawItem::Kind::Quad && item.color.a >= 0.99f && Inside(box, BoxOf(item)))
            return true;
    }
    return false;
}

bool PageShown(const char* name) {
    const UIPage* page = UI::GetPage(name, false);
    return page != nullptr && page->isShown();
}

// What one shop item's card shows: for its title, level and price, the text drawn from that
// part's own mesh, when it is drawn inside the card.
struct ShopCard {
    std::string item;
    std::map<std::string, std::string> texts;  // part -> the text drawn inside the card
    int64_t neededMoney = 0, cost = 0;
    bool covered = false;  // an opaque shape drawn later lies over the whole card
};

std::vector<ShopCard> ShopCardsDrawn(const DrawList& list) {
    std::vector<ShopCard> cards;
    for (size_t at = 0; at < list.items().size(); ++at) {
        const DrawItem& drawn = list.items()[at];
        if (!drawn.ui || drawn.kind != DrawItem::Kind::Quad || drawn.name.rfind("item_", 0) != 0) continue;
        GameObject* go = GameObject::Find(std::string(drawn.name));
        const ShopItem* item = go != nullptr ? go->GetComponent<ShopItem>() : nullptr;
        if (item == nullptr) continue;
        ShopCard card{std::string(drawn.name), {}, item->neededMoney(), item->cost, CoveredLater(list, at)};
        const Box box = BoxOf(drawn);
        for (const char* part : {"title", "level", "price"}) {
            const Transform* child = go->transform().Find(part);
            const TextMesh* mesh = child != nullptr ? child->gameObject()->GetComponent<TextMesh>() : nullptr;
            for (const DrawItem& text : list.items())
                if (mesh != nullptr && text.kind == DrawItem::Kind::Text && text.text == mesh &&
                    box.Contains(text.origin))
                    card.texts[part] = mesh->text();
        }
        cards.push_back(std::move(card));
    }
    return cards;
}

// The figures, among those named, drawn with no caption in words beside them (or not drawn).
std::vector<std::string> Uncaptioned(const DrawList& list, std::initializer_list<const char*> figures) {
    std::vector<std::string> missing;
    for (const char* figure : figures) {
        const DrawItem* shown = nullptr;
        for (const DrawItem& item : list.items())
            if (item.kind == DrawItem::Kind::Text && item.text != nullptr && item.name == figure)
                shown = &item;
        if (shown == nullptr) {
            missing.push_back(std::string(figure) + " (not drawn)");
            continue;
        }
        const bool captioned =
            std::any_of(list.items().begin(), list.items().end(), [shown](const DrawItem& item) {
                const std::string words = item.text != nullptr ? item.text->text() : "";
                return item.kind == DrawItem::Kind::Text && &item != shown &&
                       std::abs(item.origin.x - shown->origin.x) < 60.0f &&
                       std::abs(item.origin.y - shown->origin.y) < 60.0f &&
                       std::any_of(words.begin(), words.end(),
                                   [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
            });
        if (!captioned) missing.push_back(figure);
    }
    return missing;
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

TEST(WindowSessionTest, AScriptedSessionThroughTheWindowShowsTheFlightTheDebriefAndTheShop) {
    if (!Window::DisplayPresent()) GTEST_SKIP() << "needs a display: run under xvfb-run";
    Log::SetQuiet(true);
    Engine::Reset();
    RegisterGameContent();
    Window window;
    ASSERT_TRUE(window.Open(1280, 720));
    const std::filesystem::path shots = std::filesystem::current_path() / "window-shots";
    std::filesystem::create_directories(shots);

    PilotOptions options;
    // Two runs, so that the pilot goes through the pages after the first; from the debrief's
    // buttons on the test has the mouse, goes to the shop and stops there.
    options.runs = 2;
    options.frameCapPerRun = 60 * 60 * 3;
    PilotHooks hooks;
    // Once the debrief's buttons are up the test has the mouse: the pilot's presses are dropped.
    bool testHasMouse = false;
    // The finger is the window's mouse: events pushed as the window system would send them
    // and handled at once, before the frame they belong to.
    hooks.finger = [&window, &testHasMouse](FingerAction action, Vector2 screen) {
        if (testHasMouse) return;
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

    // A press or a release of the left button at a point of the window, as the window system
    // sends it.
    const auto mouse = [&window](bool down, Vector2 at) {
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.windowID = SDL_GetWindowID(window.handle());
        move.motion.x = static_cast<int>(at.x);
        move.motion.y = static_cast<int>(at.y);
        SDL_PushEvent(&move);
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = SDL_GetWindowID(window.handle());
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = static_cast<int>(at.x);
        event.button.y = static_cast<int>(at.y);
        SDL_PushEvent(&event);
        window.PumpEvents();
    };

    // At the launch: frames with the hero on the rope, those with the hero or the opponent not
    // whole on the screen or the ring's floor out of it, those with the rope drawn; and whether
    // the hero's shape met the opponent's when the hero hit it.
    int ropeFrames = 0, launchOffScreen = 0, ropeDrawn = 0;
    std::optional<bool> metOpponentShape;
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
    int cashMissing = 0;
    std::set<std::string> badCashTexts;
    std::optional<long long> firstCash, lastCash;
    bool debriefDone = false;
    std::set<std::string> uncaptioned;
    int shopClicks = 0;
    long long releaseAt = -1, clickedAt = -1, shopFrames = 0;
    Vector2 pressedAt;
    bool shopShot = false;
    std::vector<ShopCard> shopCards;
    hooks.afterFrame = [&](const Pilot& pilot) {
        window.PumpEvents();
        window.Draw();
        const MainChar* hero = MainChar::instance.Get();
        const Box screen{0, 0, window.fit().windowSize.x, window.fit().windowSize.y};
        const BasicRingOpponent* opponent = BasicRingOpponent::inst.Get();
        if (hero != nullptr && opponent != nullptr && pilot.runs().empty()) {
            const std::optional<Box> heroBox = LevelShapeOf(window.list(), hero->gameObject()->name());
            const std::optional<Box> opponentBox =
                LevelShapeOf(window.list(), opponent->gameObject()->name());
            const GameObject* hook = hero->ropeHook.Get();
            if (hook != nullptr && hook->activeInHierarchy()) {
                ++ropeFrames;
                const std::optional<Box> floor = LevelShapeOf(window.list(), "ringCanvas");
                if (!heroBox || !Inside(*heroBox, screen) || !opponentBox || !Inside(*opponentBox, screen) ||
                    !floor || floor->top < 0 || floor->top >= screen.bottom)
                    ++launchOffScreen;
                if (LineDrawn(window.list(), "ringRope", screen)) ++ropeDrawn;
            }
            if (hero->touchedOpponent && !metOpponentShape)
                metOpponentShape = heroBox && opponentBox && Overlap(*heroBox, *opponentBox);
        }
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
                // The run's cash, as the run has it, grows as the hero earns.
                const auto cash = texts.find("hud_cashThisRun");
                const PlayerStatsZF* record = GameMaster::playerStats.get();
                if (cash == texts.end() || record == nullptr) {
                    ++cashMissing;
                } else {
                    const std::optional<long long> value = DigitsOf(cash->second);
                    if (!value || cash->second != UI::spacify(record->killMoney()))
                        badCashTexts.insert(cash->second);
                    if (value && !firstCash) firstCash = value;
                    if (value) lastCash = value;
                }
                if (!flightShot && pilot.framesInFlight() >= 300 && look.gummies > 0 && look.ground &&
                    lastCash.value_or(0) > 0) {
                    for (const std::string& figure :
                         Uncaptioned(window.list(), {"hud_cashThisRun", "hud_currentSpeed"}))
                        uncaptioned.insert(figure);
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
        if (!debriefDone && Debrief::inst().InDebrief && debriefFrames >= 45 &&
            (rolling || debriefFrames == 100)) {
            debriefDone = true;
            // The debrief's page lies over the run: an interface shape as big as half the screen.
            for (const DrawItem& item : window.list().items()) {
                const Box b = BoxOf(item);
                if (item.ui && item.kind == DrawItem::Kind::Quad &&
                    (b.right - b.left) * (b.bottom - b.top) >=
                        window.fit().windowSize.x * window.fit().windowSize.y * 0.5f)
                    debriefPageDrawn = true;
            }
            // Each figure says what it counts.
            for (const std::string& figure : Uncaptioned(
                     window.list(),
                     {"fieldCashThisRun", "fieldTotalCashThisRun", "fieldTotalCash", "fieldTotalMultiplier"}))
                uncaptioned.insert(figure);
            debriefShot = window.Screenshot((shots / "debrief.png").string());
        }
        // From the debrief's buttons to the shop with the window's mouse: press and let go
        // on the shop's button, again if the shop has not come a while later.
        const UIButton* toShop = UI::GetButton("bt_GoToShopInDebrief", false);
        const std::optional<Box> toShopBox = UIShapeOf(window.list(), "bt_GoToShopInDebrief");
        const long long frame = pilot.frames();
        if (debriefDone && !PageShown("sc_shop") && PageShown("allButtons") && toShop != nullptr &&
            toShop->available() && toShopBox && releaseAt < 0 && shopClicks < 3 &&
            (clickedAt < 0 || frame - clickedAt > 120)) {
            testHasMouse = true;
            pressedAt = toShopBox->Centre();
            mouse(true, pressedAt);
            releaseAt = frame + 2;
            clickedAt = frame;
            ++shopClicks;
        } else if (releaseAt >= 0 && frame >= releaseAt) {
            mouse(false, pressedAt);
            releaseAt = -1;
        }
        // Once the shop is up the pilot's finger is held back, so it does not start the next run.
        if (debriefDone && PageShown("sc_shop")) testHasMouse = true;
        if (testHasMouse && PageShown("sc_shop") && ++shopFrames == 90) {
            shopCards = ShopCardsDrawn(window.list());
            shopShot = window.Screenshot((shots / "shop.png").string());
            Engine::Quit();
        }
        // A pilot that starts its next run never reached the shop.
        if (!pilot.runs().empty() && pilot.flying()) Engine::Quit();
        window.Present();
    };
    Pilot::PlaySession(options, nullptr, hooks);

    ASSERT_TRUE(launched) << "the pull through the window's mouse never launched the hero";
    // On the rope the hero, the opponent and the ring's floor are in view, and the rope is drawn
    // while it is pulled; the hero meets the opponent where the opponent's shape stands.
    ASSERT_GT(ropeFrames, 0);
    EXPECT_EQ(launchOffScreen, 0) << "of " << ropeFrames << " frames on the rope";
    EXPECT_GT(ropeDrawn, 0) << "of " << ropeFrames << " frames on the rope";
    ASSERT_TRUE(metOpponentShape.has_value()) << "the hero never hit the opponent";
    EXPECT_TRUE(*metOpponentShape) << "the hero hit the opponent away from its shape";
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
    EXPECT_TRUE(uncaptioned.empty()) << "no caption by " << *uncaptioned.begin();

    // In flight the HUD shows the run's cash, which grows as the hero earns.
    EXPECT_LT(cashMissing, flightFrames / 2) << "of " << flightFrames << " frames in flight";
    EXPECT_TRUE(badCashTexts.empty()) << "the run's cash read " << *badCashTexts.begin();
    ASSERT_TRUE(firstCash.has_value()) << "the run's cash was never drawn";
    EXPECT_GT(*lastCash, *firstCash);

    // The debrief's shop button, pressed with the mouse, opens the shop, whose cards show each
    // item's name, level and price.
    ASSERT_TRUE(shopShot) << "the shop never came (" << shopClicks << " presses of its button)";
    ASSERT_GE(shopCards.size(), 5u);
    int pricesInDigits = 0;
    for (const ShopCard& card : shopCards) {
        SCOPED_TRACE(card.item);
        EXPECT_FALSE(card.covered) << "a shape drawn over the card hides it";
        const auto title = card.texts.find("title");
        const auto level = card.texts.find("level");
        const auto price = card.texts.find("price");
        ASSERT_NE(title, card.texts.end());
        EXPECT_FALSE(title->second.empty());
        EXPECT_NE(title->second, "title");
        ASSERT_NE(level, card.texts.end());
        EXPECT_TRUE(AllDigits(level->second) || level->second == "MAX") << level->second;
        ASSERT_NE(price, card.texts.end());
        const std::optional<long long> amount = DigitsOf(price->second);
        if (amount) {
            ++pricesInDigits;
            EXPECT_TRUE(*amount == card.neededMoney || *amount == card.cost)
                << *amount << " for " << card.neededMoney << " (" << card.cost << " in full)";
        } else {
            EXPECT_TRUE(price->second == "locked" || price->second == "max level") << price->second;
        }
    }
    EXPECT_GE(pricesInDigits, 3);
}
}  // namespace
