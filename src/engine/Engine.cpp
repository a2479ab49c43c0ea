#include "engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/Adverts.h"
#include "engine/AndroidBridge.h"
#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Consent.h"
#include "engine/Device.h"
#include "engine/GamesServices.h"
#include "engine/Guard.h"
#include "engine/Input.h"
#include "engine/Lifecycle.h"
#include "engine/Localization.h"
#include "engine/Notifications.h"
#include "engine/Permissions.h"
#include "engine/Preferences.h"
#include "engine/PublisherSdk.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"

namespace {
struct Hook {
    int id;
    FramePoint point;
    std::function<void()> run;
};

struct EngineState {
    std::vector<Hook> hooks;
    std::vector<std::function<void()>> resetHandlers;
    int nextHookId = 1;
    float fixedAccumulator = 0.0f;
    bool quit = false;
};

EngineState& State() {
    static EngineState state;
    return state;
}

void RunHooks(FramePoint point) {
    // Copy the ids: a hook may add or remove hooks. The scratch list is kept so a frame does
    // not allocate; hooks never run inside hooks, so one list serves every point.
    static std::vector<int> ids;
    // Room for more hooks than a game adds, made at the first frame: a hook added later (the
    // tweens' own, at the first tween) grows nothing where it runs.
    constexpr size_t kHookRoom = 64;
    if (ids.capacity() < kHookRoom) ids.reserve(kHookRoom);
    ids.clear();
    for (const Hook& h : State().hooks) {
        if (h.point == point) ids.push_back(h.id);
    }
    for (int id : ids) {
        auto& hooks = State().hooks;
        auto it = std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.id == id; });
        if (it == hooks.end()) continue;
        // A copy: the hook may add hooks and move the list under its own feet.
        auto run = it->run;
        Guard::Call("frame hook", run);
    }
}
}  // namespace

namespace Engine {
void Step(float deltaSeconds) {
    EngineState& state = State();
    float dt = std::max(0.0f, deltaSeconds);
    ++Time::frameCount;
    Time::unscaledDeltaTime = dt;
    Time::unscaledTime += dt;
    float scaled = dt * Time::timeScale;
    Time::smoothDeltaTime = Time::frameCount <= 1 ? scaled : Time::smoothDeltaTime * 0.8f + scaled * 0.2f;

    RunHooks(FramePoint::FrameStart);
    Templates::CompleteAsyncLoads();
    Lifecycle::RunPendingStarts();

    state.fixedAccumulator += std::min(scaled, maximumDeltaTime);
    // A hair of tolerance so a frame of exactly one fixed step runs exactly one step.
    const float epsilon = Time::fixedDeltaTime * 1e-3f;
    Time::inFixedTimeStep = true;
    Time::deltaTime = Time::fixedDeltaTime;
    while (state.fixedAccumulator + epsilon >= Time::fixedDeltaTime) {
        state.fixedAccumulator -= Time::fixedDeltaTime;
        Lifecycle::Tick(TickFixedUpdate);
        RunHooks(FramePoint::AfterFixed);
    }
    state.fixedAccumulator = std::max(0.0f, state.fixedAccumulator);
    Time::inFixedTimeStep = false;

    Time::deltaTime = scaled;
    Time::time += scaled;
    Lifecycle::Tick(TickUpdate);
    RunHooks(FramePoint::AfterUpdate);
    Routines::ResumeFrameWaits();
    Lifecycle::Tick(TickLateUpdate);
    RunHooks(FramePoint::AfterLate);
    Routines::ResumeEndOfFrame();
    RunHooks(FramePoint::EndOfFrame);
    Lifecycle::FlushDestroyed();
    SceneManager::PerformPendingLoad();
}

void Run(long long maxFrames) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (long long frame = 0; !State().quit && (maxFrames < 0 || frame < maxFrames); ++frame) {
        auto frameStart = Clock::now();
        const float frameTime = 1.0f / static_cast<float>(std::max(1, Time::targetFrameRate));
        if (maxFrames >= 0) {
            // A bounded run (a smoke test) simulates frames at the target rate as fast as it can,
            // so N frames always cover the same stretch of game time.
            Step(frameTime);
            continue;
        }
        float dt = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        Step(frame == 0 ? frameTime : dt);
        auto budget =
            std::chrono::duration<float>(1.0f / static_cast<float>(std::max(1, Time::targetFrameRate)));
        auto spent = Clock::now() - frameStart;
        if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
}

void Quit() {
    State().quit = true;
}
bool quitRequested() {
    return State().quit;
}

int AddHook(FramePoint point, std::function<void()> hook) {
    int id = State().nextHookId++;
    State().hooks.push_back({id, point, std::move(hook)});
    return id;
}

void RemoveHook(int id) {
    auto& hooks = State().hooks;
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.id == id; }),
                hooks.end());
}

void AddResetHandler(std::function<void()> handler) {
    State().resetHandlers.push_back(std::move(handler));
}

void Reset() {
    Routines::Clear();
    Lifecycle::DestroyScene(true);
    Lifecycle::FlushDestroyed();
    // Registrations are made at run time by whoever needs them (boot, a test's set-up), never
    // by static initialisation: forgetting them all, with their pending loads, is how a fresh
    // process starts.
    Templates::Clear();
    SceneManager::Clear();
    // The engine's own services, as a fresh process finds them.
    Random::InitState(Random::startSeed);
    Device::Reset();
    GamesServices::Reset();
    Localization::Reset();
    SpriteKit::SetPlatform("");
    auto handlers = State().resetHandlers;
    for (auto& handler : handlers) handler();
    // The engine's services with state of their own: this list and the handlers registered
    // before main are all a reset clears, whatever ran before it.
    Input::Reset();
    Audio::Clear();
    TweenManager::Reset();
    App::Clear();
    Notifications::Clear();
    Permissions::Backend().Clear();
    Adverts::Backend().Clear();
    Consent::Backend().Clear();
    AndroidBridge::Backend().Clear();
    PublisherSdk::Backend().Clear();
    Preferences::WaitForWrites();
    State().fixedAccumulator = 0.0f;
    State().quit = false;
    Time::deltaTime = Time::unscaledDeltaTime = Time::smoothDeltaTime = 0.0f;
    Time::fixedDeltaTime = 1.0f / 60.0f;
    Time::timeScale = 1.0f;
    Time::time = Time::unscaledTime = 0.0f;
    Time::frameCount = 0;
    Time::targetFrameRate = 60;
    Time::inFixedTimeStep = false;
}

void SetApplicationPaused(bool paused) {
    Lifecycle::SendApplicationPause(paused);
}
void SetApplicationFocus(bool focused) {
    Lifecycle::SendApplicationFocus(focused);
}
}  // namespace Engine
