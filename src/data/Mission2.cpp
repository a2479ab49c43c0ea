/*
 * Carries a mission from its building to its collection: it counts named events from the mission
 * bus, turns them into progress and moves the mission between states. setState is the gate, for
 * entering a listening state hooks up triggers and frame actions and leaving one takes them off.
 * Events reach setProgress through OnIncrement and OnSet, and Verify then decides whether the
 * mission is accomplished. Listens come in two layers: the active one counts, and the base one
 * stays on underneath so that it can switch the active one. The missions' frame actions share one
 * list, walked by one routine on one host object.
 */
#include "data/Mission2.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "data/MissionMaster2.h"
#include "data/MissionSlot2.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {
int TokensOfTier(int tier) {
    switch (tier) {
        case 1:
            return 7;
        case 2:
            return 10;
        case 3:
            return 15;
        case 4:
            return 25;
        case 5:
            return 50;
        default:
            return 1;
    }
}

// The action is taken by value because the routine outlives the call that started it. The mission
// is a plain pointer, so it must live until the wait is over; the action runs even if the mission
// was deactivated meanwhile.
Routine RunAfter(Mission2* mission, MissionAction action, float seconds) {
    co_await WaitForSeconds{seconds};
    action(*mission);
}
}  // namespace

// The reference is taken before the move, which leaves the pointer empty; the builders go on
// working through it.
Mission2& Mission2::Register(std::unique_ptr<Mission2> mission) {
    Mission2& ref = *mission;
    MissionMaster2::AddMission(std::move(mission));
    return ref;
}

// Keeps one entry, and so one listen, per name: a second action on the same name runs after the
// first. SetResetTrigger followed by SetActivateTrigger on one event resets the mission and then
// activates it. The arguments go on as lvalues, so the first action can't use them up before the
// second sees them.
template <class Action>
void Mission2::AddChained(std::vector<std::pair<std::string, Action>>& map, const std::string& name,
                          Action action) {
    for (auto& [key, existing] : map) {
        if (key != name) continue;
        existing = [first = std::move(existing), second = std::move(action)](auto&... args) {
            first(args...);
            second(args...);
        };
        return;
    }
    map.emplace_back(name, std::move(action));
}

// The single-hook form of AddChained. An empty hook is replaced outright, since the combined
// action calls its first half without a test.
void Mission2::Chain(MissionAction& hook, MissionAction next) {
    if (!hook) {
        hook = std::move(next);
        return;
    }
    hook = [first = std::move(hook), second = std::move(next)](Mission2& m) {
        first(m);
        second(m);
    };
}

Mission2& Mission2::Create(std::string missionId, std::string countedTrigger, float missionGoal,
                           int missionLevel, std::string missionGroup, int missionTier) {
    return Register(
        std::unique_ptr<Mission2>(new Mission2(std::move(missionId), std::move(countedTrigger), missionGoal,
                                               missionLevel, std::move(missionGroup), missionTier)));
}

Mission2::Mission2(std::string missionId, std::string countedTrigger, float missionGoal, int missionLevel,
                   std::string missionGroup, int missionTier)
    : goal(missionGoal),
      id(std::move(missionId)),
      trigger(std::move(countedTrigger)),
      level(missionLevel),
      group(std::move(missionGroup)),
      tier(missionTier) {
    verification = [](Mission2& m) { return m.goalReached(m); };
    incrementVerification = [](Mission2&) { return true; };
    if (isAchievement()) {
        // Achievements report again on request, whatever their state.
        submitAllListen_ = missionBus().Listen("submitAll", [this] { CallAchievement(); });
    } else {
        // Achievements get neither hook, so by default a pause leaves them counting.
        onResumeGameplay = [](Mission2& m) { m.ResumeMission(); };
        onPauseGameplay = [](Mission2& m) { m.PauseMission(); };
    }
    // There is no record yet, so this just stores a fresh one in the state notInitialized and
    // switches no listens; Initialize moves it on.
    SetNewData();
    // An id containing "initialMission" is worth 1 token whatever its tier; otherwise tier 3, say,
    // gives 15. The value is stored as an int and has to be read back as one.
    SetCustomData("numTokens", id.find("initialMission") != std::string::npos ? 1 : FindNumTokens());
    KeepListenRoom();
}

void Mission2::KeepListenRoom() {
    // Missions activate in the middle of a flight (on a stomp, say): their lists of listens and
    // the suffixed trigger names have their room from when the mission was built. The list holds
    // the trigger's three forms and a few custom triggers, so the builders rarely move it again.
    constexpr size_t kOwnListens = 3;
    constexpr size_t kListenRoom = 8;
    // Three progress triggers fill both lists with three entries each, so 3 + 3 + 3 = 9 places are
    // reserved; with fewer the minimum of 8 holds.
    activeListens_.reserve(
        std::max(customTriggers.size() + customTriggersFloat.size() + kOwnListens, kListenRoom));
    baseListens_.reserve(baseCustomTriggers.size());
    // Both suffixes are equally long, so one size serves the two names.
    constexpr size_t kSuffix = std::string_view("ISUFFIX").size();
    incrementTrigger_.reserve(trigger.size() + kSuffix);
    setTrigger_.reserve(trigger.size() + kSuffix);
}

Caller& Mission2::missionBus() {
    return MissionMaster2::caller();
}

// A mission in a slot speaks on the slot's bus, otherwise on its own, made at the first request.
// The bus therefore changes on pairing: whoever listened on the mission's own bus hears no reports
// while a slot is set.
Caller& Mission2::caller() {
    if (slot) return slot->caller();
    if (!_caller) _caller = std::make_unique<Caller>();
    return *_caller;
}

Caller* Mission2::reportBus() {
    if (slot) return &slot->caller();
    return _caller.get();
}

void Mission2::Report(std::string_view name) {
    // Nobody listens on a bus that was never made: a mission picked for the first time reports
    // its activation without making one.
    if (Caller* bus = reportBus()) bus->Call(name);
}

int Mission2::FindNumTokens() const {
    return TokensOfTier(tier);
}

// Every change of state that should switch listens must come through here. The same state again
// does nothing. The record gets the new state last, so whatever runs during the activation or
// deactivation still reads the old one.
void Mission2::setState(Mission2State value) {
    const Mission2State old = _data->state;
    if (old == value) return;
    if (IsListening(old) && !IsListening(value)) {
        // Leaving the listening states always silences the mission: a deactivation held back
        // right after a held activation would otherwise leave a collected mission counting.
        cannotBeDeactivated = false;
        Deactivate();
        BaseDeactivate();
    } else if (IsListening(value) && !IsListening(old)) {
        // A mission with its own activate trigger gets just the base layer here; that layer holds
        // the trigger which calls Activate later.
        if (!hasCustomActivate) Activate();
        BaseActivate();
    }
    // The mission answers the search for available missions only while it is available. Old and
    // new state differ here, so at most one branch applies.
    if (old == Mission2State::available) {
        availableListen_.Cancel();
    } else if (value == Mission2State::available) {
        availableListen_ = missionBus().ListenEcho<Mission2*>("GetAvailableMissions",
                                                              [this] { return ReturnIfAvailable(); });
    }
    _data->state = value;
}

// With goal 10 and progress 8, an increment of 5 asks for 13 and stores 10. A refusal by the gate
// stops everything, the check for completion included. The NaN test is needed because a NaN fails
// both comparisons below and would pass through the clamps.
void Mission2::setProgress(float value) {
    if (!incrementVerification(*this)) return;
    if (std::isnan(value)) return;  // a broken report must not poison the saved progress
    if (value < 0.0f) value = 0.0f;
    if (value > goal) value = goal;
    _data->progress = value;
    Verify();
}

float Mission2::amountLeft() {
    return goal - progress();
}

// A fraction, not a number out of 100: progress 5 of goal 20 gives 0.25. The goal must not be 0.
float Mission2::progressPercent() {
    return progress() / goal;
}

bool Mission2::goalReached(Mission2& mission) {
    return mission.progress() >= mission.goal;
}

void Mission2::Drop(std::vector<Connection>& listens) {
    listens.clear();
}

void Mission2::Activate() {
    // A second round of listens would count each event twice.
    if (active) return;
    Caller& bus = missionBus();
    // Missions activate mid-flight (on a stomp, say): the listeners name their action by its
    // place in the list, which fits a handler's inline storage where a copy of the action would
    // not, and the suffixed names are built in strings kept from the last activation.
    for (size_t i = 0; i < customTriggers.size(); ++i) {
        activeListens_.push_back(
            bus.Listen(customTriggers[i].first, [this, i] { customTriggers[i].second(*this); }));
    }
    for (size_t i = 0; i < customTriggersFloat.size(); ++i) {
        activeListens_.push_back(bus.Listen<float>(
            customTriggersFloat[i].first, [this, i](float x) { customTriggersFloat[i].second(*this, x); }));
    }
    incrementTrigger_.assign(trigger).append("ISUFFIX");
    setTrigger_.assign(trigger).append("SSUFFIX");
    // The trigger has three forms: the plain name adds one, the ISUFFIX name adds the amount it
    // carries, and the SSUFFIX name sets the progress to its value.
    activeListens_.push_back(bus.Listen(trigger, [this] { OnIncrementOne(); }));
    activeListens_.push_back(bus.Listen<float>(incrementTrigger_, [this](float x) { OnIncrement(x); }));
    activeListens_.push_back(bus.Listen<float>(setTrigger_, [this](float x) { OnSet(x); }));
    Report("activate");
    active = true;
    // Holds the mission on for 0.02 seconds, so a deactivate trigger fired together with the
    // activating one has no effect. setState lifts the hold early when the mission leaves the
    // listening states.
    if (hasCustomActivate && preventPrematureDeactivation) {
        cannotBeDeactivated = true;
        AddDelay([](Mission2& m) { m.cannotBeDeactivated = false; }, 0.02f);
    }
    // Must follow AddDelay: that call may create the host, which empties liveActions, and actions
    // added before it would be lost.
    AddLive(actions);
}

void Mission2::Deactivate() {
    if (cannotBeDeactivated || !active) return;
    Drop(activeListens_);
    Report("deactivate");
    active = false;
    RemoveLive(actions);
}

// Goes the way of any other progress, so the increment gate can refuse the reset and Verify runs
// after it.
void Mission2::Reset() {
    setProgress(0.0f);
}

void Mission2::BaseActivate() {
    if (baseActive) return;
    Caller& bus = missionBus();
    // Named by its place in the list, like the active layer's: a copy of the action would not
    // fit a handler's inline storage.
    for (size_t i = 0; i < baseCustomTriggers.size(); ++i) {
        baseListens_.push_back(
            bus.Listen(baseCustomTriggers[i].first, [this, i] { baseCustomTriggers[i].second(*this); }));
    }
    AddLive(baseActions);
    baseActive = true;
}

void Mission2::BaseDeactivate() {
    const bool wasOn = baseActive;
    baseActive = false;
    if (!wasOn) return;
    Drop(baseListens_);
    RemoveLive(baseActions);
}

// Pushed in reverse because UpdateAll walks from the back: actions A and B are stored as B, A and
// run as A, B.
void Mission2::AddLive(std::vector<std::unique_ptr<MissionFrameAction>>& list) {
    for (size_t i = list.size(); i-- > 0;) liveActions.push_back(list[i].get());
}

// An action may be absent, for instance when it was added after the activation or when
// ResetFrameLoop emptied the list, so a miss is skipped.
void Mission2::RemoveLive(std::vector<std::unique_ptr<MissionFrameAction>>& list) {
    for (const auto& action : list) {
        auto found = std::find(liveActions.begin(), liveActions.end(), action.get());
        if (found != liveActions.end()) liveActions.erase(found);
    }
}

void Mission2::Verify() {
    // Read before the test, since Achieved may change the state to accomplished: an achievement
    // must still be reported on the step that completes it.
    const Mission2State before = state();
    if (verification(*this)) Achieved();
    if (before == Mission2State::achievement) {
        CallAchievement();
        return;
    }
    if (state() == Mission2State::selected || state() == Mission2State::accomplished)
        Report("UpdateProgress");
}

void Mission2::Achieved() {
    // The state changes before the report, so listeners already read the mission as accomplished.
    setState(Mission2State::accomplished);
    Report("UpdateProgress");
}

void Mission2::CallAchievement() {
    if (MissionMaster2::UpdateAchievementCallback) MissionMaster2::UpdateAchievementCallback(*_data);
}

void Mission2::OnIncrementOne() {
    OnIncrement(1.0f);
}

// The pause flag drops increments only; a value that comes through OnSet is not held back by it.
void Mission2::OnIncrement(float amount) {
    if (isPaused) return;
    setProgress(progress() + amount);
}

void Mission2::OnSet(float value) {
    // The best value stands: at progress 40 a report of 25 stores 40 again.
    if (keepMax) value = std::max(value, progress());
    setProgress(value);
}

// The first call takes the snapshot after setState, so it holds the state the mission starts in. A
// later call switches the listens through setState and then copies the snapshot over the record in
// place.
void Mission2::Initialize() {
    setState(isAchievement() ? Mission2State::achievement : Mission2State::available);
    initialState = state();
    if (!originalData) {
        Mission2Data snapshot;
        snapshot.progress = _data->progress;
        snapshot.state = _data->state;
        snapshot.id = _data->id;
        snapshot._slotIndex = _data->_slotIndex;
        originalData = snapshot;
    } else {
        *_data = *originalData;
    }
}

void Mission2::CompleteReset() {
    if (!originalData) {
        Initialize();
        return;
    }
    const Mission2State current = state();
    auto fresh = std::make_shared<Mission2Data>(*originalData);
    // The copy first takes the current state, so that setState sees a real change and switches the
    // listens. With the original state already in it, setState would return early and leave the
    // old listens on.
    fresh->state = current;
    _data = std::move(fresh);
    setState(originalData->state);
}

// Adopts the record itself, not a copy, and its progress as it stands, without clamp or Verify.
// The state is swapped as in CompleteReset: an available mission with a record saved as
// accomplished first writes available into it, then setState moves it on and withdraws the
// available listen. A null record changes nothing.
void Mission2::SetData(Mission2DataRef record) {
    if (!record) return;
    const Mission2State current = state();
    const Mission2State saved = record->state;
    record->state = current;
    _data = std::move(record);
    setState(saved);
}

void Mission2::SetNewData() {
    auto fresh = std::make_shared<Mission2Data>();
    fresh->id = id;
    fresh->state = Mission2State::notInitialized;
    fresh->progress = 0.0f;
    fresh->_slotIndex = isAchievement() ? achievementSlot : Mission2Data::noSlot;
    // On a rebuilt record the old state is carried over first, so that setState can switch from it
    // to the initial one.
    if (_data) {
        fresh->state = _data->state;
        _data = std::move(fresh);
        setState(initialState);
    } else {
        _data = std::move(fresh);
    }
}

void Mission2::SetSlot(int slotIndex) {
    _data->setSlotIndex(slotIndex);
}

// Ties both ends together. A null slot lets go of the current one, whose own pointer is not
// touched here.
void Mission2::PairWithSlot(const std::shared_ptr<MissionSlot2>& newSlot) {
    slot = newSlot;
    if (newSlot) newSlot->mission = this;
}

// The slot is let go last, because Report sends "Collected" over the slot's bus and FinishMission
// still finds the pairing. The state changes first, so the mission is already finished when the
// others hear of it.
void Mission2::GetCollected() {
    SetSlot(collectedSlot);
    setState(Mission2State::finished);
    Report("Collected");
    MissionMaster2::FinishMission(*this);
    MissionMaster2::caller().Call("missionComplete");
    slot.reset();
}

void Mission2::PauseMission() {
    isPaused = true;
    // Has to be noted before Deactivate clears the flag; ResumeMission uses it to bring back the
    // counting layer only if it was on.
    wasActive = active;
    if (active) Deactivate();
    BaseDeactivate();
}

void Mission2::ResumeMission() {
    isPaused = false;
    // Only a mission that still counts comes back on: an accomplished mission waiting in its
    // slot must not reset or count again, and must stay silent once collected.
    if (!IsListening(state())) return;
    if (wasActive) Activate();
    BaseActivate();
}

// The hook may be empty, as it is by default for achievements; the same goes for the calls below.
void Mission2::CallPause() {
    if (onPauseGameplay) onPauseGameplay(*this);
}

void Mission2::CallResume() {
    if (onResumeGameplay) onResumeGameplay(*this);
}

void Mission2::CallEndGameplay() {
    if (onEndGameplay) onEndGameplay(*this);
}

void Mission2::CallBeginGameplay() {
    // A session may begin with the pause still in force. Resuming first gives the start hook a
    // mission whose listens are back.
    if (isPaused && onResumeGameplay) onResumeGameplay(*this);
    if (onStartGameplay) onStartGameplay(*this);
}

// Failing is a flag, not a state: state and progress stay, and the counting layer is switched off.
// The report goes out after the flag is set, so listeners can show the failure.
void Mission2::FailMission(Mission2& /*mission*/) {
    failed = true;
    Report("UpdateProgress");
    Deactivate();
}

void Mission2::UnfailMission(Mission2& /*mission*/) {
    // A mission with its own activate trigger is not switched on here but waits for that trigger.
    failed = false;
    // The unfail at the start of a session must not wake a mission that no longer counts.
    if (!hasCustomActivate && IsListening(state())) Activate();
    Report("UpdateProgress");
}

Mission2& Mission2::SetCustomData(const std::string& key, std::any value) {
    customData[key] = std::move(value);
    return *this;
}

// Null means the key was never set. The pointer leads into the map, so setting the same key again
// changes what it shows.
const std::any* Mission2::GetCustomData(const std::string& key) const {
    auto found = customData.find(key);
    return found == customData.end() ? nullptr : &found->second;
}

// One host serves the frame loop and the delays, and it survives scene changes. A new host starts
// with an empty list; actions enter it when their mission is next activated.
void Mission2::EnsureHost() {
    if (_go) return;
    GameObject* host = GameObject::Create("Whatevs");
    host->DontDestroyOnLoad();
    Whatevs* whatevs = host->AddComponent<Whatevs>();
    _go = whatevs;
    liveActions.clear();
    Routines::Start(whatevs, UpdateAll());
}

Routine Mission2::UpdateAll() {
    // The walk goes over the list as it stood when the walk began: an action may deactivate
    // its own mission or others (taking their actions out) or activate new ones as it runs,
    // and indexing the list itself would then run some action twice and skip another. An
    // action taken out during the walk is not run; one added runs from the next frame on.
    // The copy lives as long as the loop and keeps its storage from frame to frame, so the walk
    // allocates nothing once warm.
    std::vector<MissionFrameAction*> walk;
    while (true) {
        co_await EndOfFrame{};
        walk.assign(liveActions.begin(), liveActions.end());
        for (size_t i = walk.size(); i-- > 0;) {
            MissionFrameAction* action = walk[i];
            if (std::find(liveActions.begin(), liveActions.end(), action) == liveActions.end()) continue;
            action->Run();
        }
    }
}

void Mission2::ResetFrameLoop() {
    liveActions.clear();
    if (Whatevs* host = _go.Get()) Object::DestroyImmediate(host->gameObject());
    // With the handle cleared, the next EnsureHost builds a new host and starts a new loop.
    _go.Reset();
}

// Only stores the action: it goes live at the next Activate. Each one has its own allocation, so
// the pointers in liveActions stay valid when this vector grows.
void Mission2::AddUpdate(MissionAction action) {
    EnsureHost();
    actions.push_back(std::make_unique<MissionFrameAction>(MissionFrameAction{this, std::move(action)}));
}

void Mission2::AddDelay(MissionAction action, float seconds) {
    EnsureHost();
    Routines::Start(_go.Get(), RunAfter(this, std::move(action), seconds));
}

// Acts only when the condition and the flag differ, so asking every frame does not repeat the
// activation.
void Mission2::CheckIfActiveUpdate(const MissionCondition& condition) {
    if (condition(*this) == active) return;
    if (active) {
        Deactivate();
    } else {
        Activate();
    }
}

// ---- Builders -------------------------------------------------------------------------------

Mission2& Mission2::SetLock(std::vector<std::string> lockIds) {
    _lockIds = std::move(lockIds);
    // Going through setState also withdraws the mission from the search for available ones.
    setState(Mission2State::locked);
    return *this;
}

Mission2& Mission2::SetType(std::string value) {
    type = std::move(value);
    return *this;
}

Mission2& Mission2::SetTitle(std::string value) {
    title = std::move(value);
    return *this;
}

Mission2& Mission2::SetDescription(std::string value) {
    description = std::move(value);
    return *this;
}

Mission2& Mission2::SetPicture(std::string value) {
    picture = std::move(value);
    return *this;
}

Mission2& Mission2::SetKeepMax(bool value) {
    keepMax = value;
    return *this;
}

// Gives the mission a further event to count, in the plain and the ISUFFIX form. A name already in
// customTriggers is logged and refused, even if it was put there for another purpose, so a name
// meant for both must be added here before SetCustomTrigger chains onto it.
Mission2& Mission2::AddProgressTrigger(const std::string& progressTrigger) {
    const bool taken = std::any_of(customTriggers.begin(), customTriggers.end(),
                                   [&](const auto& entry) { return entry.first == progressTrigger; });
    if (taken) {
        Log::Error("Mission " + id + " already counts " + progressTrigger);
        return *this;
    }
    customTriggers.emplace_back(progressTrigger, [](Mission2& m) { m.OnIncrementOne(); });
    customTriggersFloat.emplace_back(progressTrigger + "ISUFFIX",
                                     [](Mission2& m, float x) { m.OnIncrement(x); });
    KeepListenRoom();
    return *this;
}

// Heard while the base layer is on, even when the mission is not counting.
Mission2& Mission2::SetCustomTriggerBase(const std::string& name, MissionAction action) {
    AddChained(baseCustomTriggers, name, std::move(action));
    KeepListenRoom();
    return *this;
}

// Heard only between Activate and Deactivate, as it belongs to the counting layer.
Mission2& Mission2::SetCustomTrigger(const std::string& name, MissionAction action) {
    AddChained(customTriggers, name, std::move(action));
    KeepListenRoom();
    return *this;
}

Mission2& Mission2::SetActivateDeactivateTrigger(const std::string& activateTrigger,
                                                 const std::string& deactivateTrigger,
                                                 bool deactivateOnEndGameplay, bool preventPremature) {
    // The activate trigger needs the base layer, because the counting layer is still off when it
    // fires; the deactivate trigger matters only while counting, so it sits in that layer.
    SetCustomTriggerBase(activateTrigger, [](Mission2& m) { m.Activate(); });
    SetCustomTrigger(deactivateTrigger, [](Mission2& m) { m.Deactivate(); });
    preventPrematureDeactivation = preventPremature;
    hasCustomActivate = true;
    // Replaces an end hook set earlier, and a later OnEndGameplay call replaces this one.
    if (deactivateOnEndGameplay) onEndGameplay = [](Mission2& m) { m.Deactivate(); };
    return *this;
}

Mission2& Mission2::SetActivateTrigger(const std::string& activateTrigger, bool deactivateOnEndGameplay,
                                       bool preventPremature) {
    SetCustomTriggerBase(activateTrigger, [](Mission2& m) { m.Activate(); });
    preventPrematureDeactivation = preventPremature;
    hasCustomActivate = true;
    if (deactivateOnEndGameplay) onEndGameplay = [](Mission2& m) { m.Deactivate(); };
    return *this;
}

Mission2& Mission2::SetDeactivateTrigger(const std::string& deactivateTrigger, bool activateOnStartGameplay) {
    SetCustomTrigger(deactivateTrigger, [](Mission2& m) { m.Deactivate(); });
    // hasCustomActivate is read while building, so a builder that sets an activate trigger must
    // come first to keep the session start from activating the mission.
    if (activateOnStartGameplay && !hasCustomActivate)
        Chain(onStartGameplay, [](Mission2& m) { m.Activate(); });
    return *this;
}

// In the base layer, so the progress is reset even while the mission is not counting.
Mission2& Mission2::SetResetTrigger(const std::string& resetTrigger) {
    return SetCustomTriggerBase(resetTrigger, [](Mission2& m) { m.Reset(); });
}

Mission2& Mission2::SetFailTrigger(const std::string& failTrigger, bool unfailOnStartGameplay) {
    SetCustomTrigger(failTrigger, [](Mission2& m) { m.FailMission(m); });
    // Added behind what the start hook already does, such as a reset.
    if (unfailOnStartGameplay) Chain(onStartGameplay, [](Mission2& m) { m.UnfailMission(m); });
    return *this;
}

Mission2& Mission2::SetUnfailTrigger(const std::string& unfailTrigger) {
    return SetCustomTrigger(unfailTrigger, [](Mission2& m) { m.UnfailMission(m); });
}

// The CSUFFIX name is an event of its own that adds no progress by itself. Nothing is returned, so
// this call ends a builder chain.
void Mission2::SetCheck(MissionAction action) {
    SetCustomTrigger(trigger + "CSUFFIX", std::move(action));
}

// Wraps the earlier test: it runs first and its result goes to the new one, which has the last
// word. At progress 10 of goal 10 the default hands over true, and the new test may still say no.
Mission2& Mission2::SetVerification(MissionVerification test) {
    verification = [before = std::move(verification), test = std::move(test)](Mission2& m) {
        return test(m, before(m));
    };
    return *this;
}

// Replaces the gate rather than wrapping it. setProgress asks it for every change, sets and resets
// included.
Mission2& Mission2::SetIncrementVerification(MissionCondition gate) {
    incrementVerification = std::move(gate);
    return *this;
}

Mission2& Mission2::SetVerificationUpdate(MissionAction action) {
    AddUpdate(std::move(action));
    return *this;
}

// Runs from the base layer, since it must go on while the mission is inactive to switch it on
// again. hasCustomActivate is not set here, so the mission may start active and the condition
// corrects that at the end of a frame.
Mission2& Mission2::SetActivateDeactivateUpdate(MissionCondition condition) {
    EnsureHost();
    baseActions.push_back(std::make_unique<MissionFrameAction>(MissionFrameAction{
        this, [condition = std::move(condition)](Mission2& m) { m.CheckIfActiveUpdate(condition); }}));
    return *this;
}

// Replaces the whole start hook, so it has to be called before the builders that chain onto it. A
// mission with its own activate trigger is also switched off, to wait for that trigger in the new
// session.
Mission2& Mission2::ResetOnStartGameplay() {
    if (hasCustomActivate) {
        onStartGameplay = [](Mission2& m) {
            m.Reset();
            m.Deactivate();
        };
    } else {
        onStartGameplay = [](Mission2& m) { m.Reset(); };
    }
    return *this;
}

Mission2& Mission2::OnStartGameplay(MissionAction action) {
    Chain(onStartGameplay, std::move(action));
    return *this;
}

// Unlike OnStartGameplay this replaces the hook, including a deactivation set by the
// activate-trigger builders.
Mission2& Mission2::OnEndGameplay(MissionAction action) {
    onEndGameplay = std::move(action);
    return *this;
}

// Takes the place of the default, so the mission no longer pauses unless the action calls
// PauseMission.
Mission2& Mission2::OnPauseGameplay(MissionAction action) {
    onPauseGameplay = std::move(action);
    return *this;
}

// Likewise replaces the default: the action must call ResumeMission to bring the listens back.
Mission2& Mission2::OnResumeGameplay(MissionAction action) {
    onResumeGameplay = std::move(action);
    return *this;
}
