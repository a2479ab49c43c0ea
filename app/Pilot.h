#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/Caller.h"

// How the scripted player plays.
enum class PilotStyle {
    Seeded,  // a seeded pull, taps at seeded moments, holds where the hero flaps
    Random,  // seeded noise: taps on every tick, long holds or no input at all, by stretches
};

struct PilotOptions {
    int runs = 1;
    uint32_t seed = 1;
    std::string hero;  // empty: the hero the game picks
    PilotStyle style = PilotStyle::Seeded;
    // A run still going after this many frames is cut short and reported as such.
    long long frameCapPerRun = 60LL * 60 * 15;
    // The summary ends with the pilot's speed: frames per CPU second and the busiest frame. Off
    // where one seed's printout must read the same twice.
    bool reportTimes = false;
    // Between runs the pilot spends the gold in the shop; off, it goes from run to run as a
    // player who never shops.
    bool shops = true;
};

struct PilotRun;
class Pilot;
class PinataGetButton;
class PlanarCamera;
class ShopItem;
class UIButton;
class UIItem;
class UIPage;

enum class FingerAction { Down, Move, Up };

// Where a test looks in while the pilot plays: as each run begins (the hero in the ring,
// before the pull; runs count from 0) and as each run ends.
struct PilotHooks {
    std::function<void(int run)> runBegins;
    std::function<void(const PilotRun& run)> runEnded;
    std::function<void(const Pilot& pilot)> afterFrame;
    // Where the finger goes (a point of the game's screen). Unset, the pilot sets the engine's
    // input itself; a window takes it to send the finger through its own mouse events.
    std::function<void(FingerAction action, Vector2 screen)> finger;
    // Asked as each run ends: true makes that run the session's last (a soak out of time).
    std::function<bool()> lastRun;
};

// What one run came to.
struct PilotRun {
    std::string hero;
    float distance = 0;
    int64_t cash = 0;
    std::string endReason;  // empty when the frame cap cut the run short
    int doorsBroken = 0;
    int specialsEntered = 0;
    long long frames = 0;
    bool launched = false;  // the hero hit the ring opponent and was launched into the field
    // The last boss stopped the hero in this run, and whether that blow beat it: a beaten boss
    // sends the hero on, so the run itself ends on another reason ("finished" the first time).
    bool metBoss = false;
    bool beatBoss = false;
    int timeTravels = 0;  // time travels made before the run began (new game plus from 1)
    // What the shop sold after the run, in order: section/stat and the level reached.
    std::vector<std::string> bought;
    int64_t spent = 0;  // the gold those purchases took
    // The pinatas opened after the run: the cash their cards paid, and their other cards, one
    // entry a card ("chiliBomb", "discount launchPower", "shards"). And the chest's level once
    // the purchases' keys raised it (0 when they did not).
    int pinatasOpened = 0;
    int64_t prizeCash = 0;
    std::vector<std::string> prizes;
    int chestRaisedTo = 0;
};

// A player without a person: boots the game as usual, starts a session and plays whole runs
// through the same input path as a finger (the pointer of the window: press, drag, release),
// headless and unpaced. Everything it does comes from its seed, so one seed always plays the
// same runs.
class Pilot {
  public:
    explicit Pilot(PilotOptions options, PilotHooks hooks = {});

    // Plays every run, writing one line per run and the summary to `out` (when given).
    // Returns the runs played.
    const std::vector<PilotRun>& Play(std::FILE* out);

    // One frame of the scripted player: reads the screen, feeds input, steps the engine.
    void Frame();
    bool done() const { return done_; }
    const std::vector<PilotRun>& runs() const { return runs_; }
    // The runs the session plays: as asked, or fewer once `lastRun` ended it early.
    int runsToPlay() const { return options_.runs; }
    long long frames() const { return frames_; }
    // The hero is in ordinary flight, launched and not yet down.
    bool flying() const { return phase_ == Phase::Flying; }
    // In the menus: before the first run, or between a run's end and the next run's ring.
    bool inMenus() const { return phase_ == Phase::Menus || phase_ == Phase::Ending; }
    // Frames since the hero left the ring in this run (0 before).
    long long framesInFlight() const { return phase_ == Phase::Flying ? frames_ - flightStart_ : 0; }

    // A whole session on a new game of its own (in a folder made for it and removed after, so
    // the player's save is never touched), with the clocks and the random source pinned to the
    // seed and the frame count. The game's content must be registered. Returns the exit status.
    static int PlaySession(const PilotOptions& options, std::FILE* out, PilotHooks hooks = {});

    static bool IsHero(std::string_view name);
    static std::string HeroNames();

    static std::string Line(int number, const PilotRun& run);
    std::string Summary() const;
    // The runs each step of the story took: the first run to break one door, two doors, and so
    // on, the boss reached and beaten, the story's end (a run that ends "finished"), the first
    // run to reach a rift's end and the first played after a time travel; "-" for a step not
    // reached.
    std::string Milestones() const { return Milestones(runs_); }
    static std::string Milestones(const std::vector<PilotRun>& runs);
    // What a stop of the hero says about the story: a stop by the last boss is noted in the run.
    static void NoteStop(PilotRun& run, std::string_view reason);
    // The objects in play: every object but what waits parked in the pools.
    static int ObjectsInPlay();
    // How fast the session played, in CPU time: frames per CPU second, and the busiest frame.
    std::string Times() const;

  private:
    enum class Phase { Menus, Ring, Pulling, Flying, Down, Ending };
    // Touches the bag by the ring when that opens the rift's portal, once the camera is still;
    // true while it deals with the bag, false when the bag has nothing to do with this run.
    bool TouchTheBag(const PlanarCamera& camera);
    bool bagTouched_ = false;
    int bagWaits_ = 0;
    Vector3 bagSeenAt_{};  // the bag's place on screen at the last frame it was waited for

    // Answers the menus; with `mayStartRun` false it presses nothing that starts a run.
    void Menus(bool mayStartRun = true);
    void Ring();
    void Pulling();
    void Flying();
    void Down();
    void Ending();
    void BeginRun();
    void FinishRun(std::string reason);

    // The window's mouse, which is also the game's one finger.
    void FingerDown(Vector2 screen);
    void FingerMove(Vector2 screen);
    void FingerUp();
    // Presses the named button (down this frame, up the next); false when it is not on screen.
    bool PressButton(const std::string& name);
    bool PressItem(UIItem* button);
    // The menu table's pages and buttons and the popups, looked up again only when the set of
    // pages changes: the pilot reads the screen on every frame between runs.
    void LookUpMenus();
    UIButton* PopupButton() const;
    // The registry's pages and buttons for the two below, looked up again as the registry changes.
    void LookUpScreen();
    // Writes the name into `name`; false when there is none.
    bool TutorialButton(std::string& name) const;
    size_t ScreenPrint() const;
    UIButton* MissionRewardCard(bool& tappable) const;
    // The shopping between runs; false when it has nothing (more) to do on the shop's page.
    bool Shop();
    void LookUpShop();
    bool ShopWorthAVisit() const;
    // The time travel between runs; false when it has nothing to do on screen.
    bool TimeTravel(bool overShop);
    static bool TimeTravelDue();
    // The shop's button offers the timed pinatas: they are ready and the chest allows them (the
    // lock is off the button).
    bool TimedPinatasOffered() const;
    // Writes the faces of the pinata's cards, all turned over, into the run's line.
    void NotePinataPrizes();
    // The menus note purchases and prizes into the run just ended without allocating: as the run
    // ends its lists get their room and the spare notes are topped up, and a note takes a spare.
    static constexpr size_t kNotesARun = 32;  // of each kind; a run's shopping has come to 8
    static constexpr size_t kNoteRoom = 64;
    void MakeNoteRoom(PilotRun& run);
    std::string& NewNote(std::vector<std::string>& notes);
    std::vector<std::string> spareNotes_;

    int Draw(int minInclusive, int maxExclusive);

    PilotOptions options_;
    PilotHooks hooks_;
    std::mt19937 random_;
    Phase phase_ = Phase::Menus;
    std::vector<PilotRun> runs_;
    PilotRun current_;
    long long frames_ = 0;
    double cpuSeconds_ = 0;  // CPU time spent in frames
    // Frames that read template files from disk (the warm-up that reads them all, once a
    // program) are counted apart from the busiest frame.
    double warmUpSeconds_ = 0;
    int warmUpFrames_ = 0;
    double busiestSeconds_ = 0;  // the CPU time of the busiest frame that read no template file
    long long busiestFrame_ = 0;
    long long runStart_ = 0;
    long long flightStart_ = 0;
    long long endingStart_ = 0;
    size_t settled_ = 0;  // runs whose lines are final (their cash is banked)
    bool done_ = false;
    bool fingerDown_ = false;
    Vector2 fingerAt_;  // where the finger was last put
    bool focusLost_ = false;
    int releaseIn_ = 0;  // frames until the finger comes up (0: no timed release)
    int waitFrames_ = 0;
    // The pull: from the hero to the hero plus this offset, over `pullFrames_` frames.
    Vector2 pullFrom_;
    Vector2 pullOffset_;
    int pullFrames_ = 0;
    int pullFrame_ = 0;
    // Random style: the current stretch and how long it lasts.
    int stretch_ = 0;
    int stretchLeft_ = 0;
    // The screen as last seen in the menus, and since when it looks so.
    size_t screenPrint_ = 0;
    long long screenSince_ = 0;
    long long screenLook_ = 0;
    bool lost_ = false;         // the menus stood still too long: the session stops
    bool debriefSeen_ = false;  // the debrief of the run just ended has banked it
    Listener launchListener_;
    Listener doorListener_;
    Listener specialListener_;
    uint64_t lookedUpVersion_ = std::numeric_limits<uint64_t>::max();
    std::vector<Handle<UIPage>> rowPages_;
    std::vector<Handle<UIItem>> rowButtons_;
    std::vector<Handle<UIPage>> popups_;
    Handle<UIPage> missionsPage_;
    Handle<UIPage> shopPage_;
    // Each with the hash of its name in the registry.
    uint64_t screenVersion_ = std::numeric_limits<uint64_t>::max();
    struct ScreenItem {
        size_t hash = 0;
        Handle<UIPage> page;
        Handle<UIButton> button;
    };
    std::vector<ScreenItem> screenPages_;
    std::vector<ScreenItem> screenButtons_;
    std::string pressedPage_;     // the menu page pressed last, until it has gone
    std::string tutorialButton_;  // the tutorial's button to press, kept for its room
    long long pressedAt_ = 0;
    // The shop: its sections (looked up once), the visit under way, the item being bought and
    // the cards whose press did not take.
    struct ShopSection {
        Handle<UIItem> tab;
        Handle<UIPage> page;
        std::vector<Handle<ShopItem>> cards;
    };
    std::vector<ShopSection> shopSections_;
    // A look-up's scratch list, kept for its room.
    std::vector<ShopItem*> shopItemsFound_;
    size_t shopSection_ = 0;  // the section being shopped
    long long tabPressedAt_ = -1;
    int64_t visitCheapest_ = -1;  // the cheapest upgrade seen this visit that could not be bought
    bool inShop_ = false;
    bool shopVisited_ = false;  // the shop has been seen since the last run ended
    long long shopPressedAt_ = -60;
    std::vector<Handle<ShopItem>> missed_;
    Handle<ShopItem> wanted_;
    int wantedLevel_ = 0;
    long long wantedAt_ = 0;
    bool buyPressed_ = false;
    int64_t goldBeforeBuy_ = 0;
    int chestBeforeBuy_ = 0;
    // The shop's button of the timed pinatas, and whether the pinata on screen is in a line yet.
    Handle<PinataGetButton> timedPinatas_;
    long long pinatasPressedAt_ = -1000;
    bool pinataNoted_ = false;
    // The cheapest upgrade the last visit could not pay for; 0 before the first visit, which is
    // always made (the shop's sections are not there to be asked before the shop first shows).
    int64_t cheapestLeft_ = 0;
    // The time-travel shop: when its entry was last pressed and a candy last placed.
    long long travelPressedAt_ = -1000;
    long long candyPlacedAt_ = -1000;
};
