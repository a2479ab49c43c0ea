#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"

// Thousands of random registrations, cancels, pauses, state changes and destructions issued
// from inside running tasks and listeners, checked against the scheduler's promises: a
// cancelled or replaced task never runs again, a wait runs once, a held task does not run, and
// nothing runs for a puppet that is off or gone. Run under ASan, it also proves that no record
// or object is touched after it is freed.
namespace {
enum class Kind { Wait, Update, Limited };

struct TaskModel {
    Handle<Puppet> owner;
    bool cancelled = false;
    bool fired = false;
    bool paused = false;
    Kind kind = Kind::Wait;
};

class SchedulerStressTest : public EngineFixture {
  protected:
    std::vector<Handle<Puppet>> puppets;
    std::vector<TaskModel> tasks;
    std::map<std::tuple<uint32_t, int, std::string>, size_t> current;  // (puppet slot, kind, tag) -> task
    int violations = 0;
    int runs = 0;
    int budget = 20000;

    static constexpr const char* kTags[] = {"a", "b", "c", "d"};

    Puppet* RandomPuppet() {
        if (puppets.empty()) return nullptr;
        return puppets[static_cast<size_t>(Random::Range(0, static_cast<int>(puppets.size())))].Get();
    }

    void MakePuppet() {
        GameObject* go = GameObject::Create("stress");
        go->SetActive(false);
        Puppet* p = go->AddComponent<Puppet>();
        const GameState states[] = {GameState::Generic, GameState::Play, GameState::Pause};
        p->activeState = states[Random::Range(0, 3)];
        go->SetActive(true);
        puppets.emplace_back(p);
    }

    void Supersede(Puppet* p, Kind kind, const std::string& tag) {
        // Updates of every kind share one tag space; waits have their own.
        int space = kind == Kind::Wait ? 0 : 1;
        auto key = std::make_tuple(p->id().slot, space, tag);
        auto it = current.find(key);
        if (it != current.end()) tasks[it->second].cancelled = true;
        current.erase(key);
    }

    std::function<void()> Body(size_t index) {
        return [this, index] {
            ++runs;
            TaskModel& t = tasks[index];
            Puppet* owner = t.owner.Get();
            if (t.cancelled || (t.kind == Kind::Wait && t.fired) || t.paused || owner == nullptr ||
                !owner->isOn()) {
                ++violations;
            }
            if (t.kind == Kind::Wait) t.fired = true;
            int ops = Random::Range(0, 3);
            for (int i = 0; i < ops && budget > 0; ++i) RandomOp();
        };
    }

    void RandomOp() {
        --budget;
        Puppet* p = RandomPuppet();
        std::string tag = kTags[Random::Range(0, 4)];
        int choice = Random::Range(0, 12);
        if (p == nullptr && choice < 9) choice = 9;
        const UpdatePhase phases[] = {UpdatePhase::Update, UpdatePhase::Fixed, UpdatePhase::Late};
        UpdatePhase phase = phases[Random::Range(0, 3)];
        int priority = Random::Range(-3, 4);
        switch (choice) {
            case 0:
            case 1: {
                Supersede(p, Kind::Wait, tag);
                size_t index = tasks.size();
                tasks.push_back({p, false, false, false, Kind::Wait});
                current[std::make_tuple(p->id().slot, 0, tag)] = index;
                p->WaitToDo(Body(index), Random::Range(0, 4), tag, phase, priority);
                break;
            }
            case 2:
            case 3: {
                Supersede(p, Kind::Update, tag);
                size_t index = tasks.size();
                bool limited = Random::Range(0, 2) == 0;
                tasks.push_back({p, false, false, false, limited ? Kind::Limited : Kind::Update});
                current[std::make_tuple(p->id().slot, 1, tag)] = index;
                if (limited) {
                    p->SetLimitedUpdate(Body(index), tag, Random::Range(0, 5), phase, priority);
                } else {
                    p->SetUpdate(Body(index), tag, phase, priority);
                }
                break;
            }
            case 4:
                Supersede(p, Kind::Wait, tag);
                p->CancelWaitToDo(tag);
                break;
            case 5:
                Supersede(p, Kind::Update, tag);
                p->CancelUpdate(tag);
                break;
            case 6: {
                auto it = current.find(std::make_tuple(p->id().slot, 1, tag));
                bool pause = Random::Range(0, 2) == 0;
                if (pause) {
                    p->PauseUpdate(tag);
                } else {
                    p->UnPauseUpdate(tag);
                }
                if (it != current.end() && p->GetUpdate(tag) != nullptr) tasks[it->second].paused = pause;
                break;
            }
            case 7:
                if (Random::Range(0, 2) == 0) {
                    p->Pause();
                } else {
                    p->Resume();
                }
                break;
            case 8:
                // Gone at the end of the frame; until then it is an ordinary puppet.
                Object::Destroy(p->gameObject());
                break;
            case 9:
                MakePuppet();
                break;
            case 10: {
                const GameState states[] = {GameState::Play, GameState::Pause, GameState::Interface};
                PuppetMaster::SetGameState(states[Random::Range(0, 3)]);
                break;
            }
            default: {
                // A listener that cancels itself and does more work when the state changes.
                auto self = std::make_shared<Listener>();
                *self = PuppetMaster::caller().Listen("changeGameState", [this, self] {
                    self->Clear();
                    if (budget > 0) RandomOp();
                });
                break;
            }
        }
    }
};
}  // namespace

TEST_F(SchedulerStressTest, RandomOperationsFromInsideTasksKeepEveryPromise) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        Engine::Reset();
        puppets.clear();
        tasks.clear();
        current.clear();
        budget = 6000;
        runs = 0;
        violations = 0;
        Random::InitState(seed);
        for (int i = 0; i < 8; ++i) MakePuppet();
        for (int i = 0; i < 40; ++i) RandomOp();
        for (int frame = 0; frame < 3000 && budget > 0; ++frame) {
            Frame();
            // Keep the world going when random destruction emptied it.
            std::erase_if(puppets, [](const Handle<Puppet>& h) { return !h; });
            if (puppets.size() < 3) MakePuppet();
            for (int i = 0; i < 4 && budget > 0; ++i) RandomOp();
        }
        EXPECT_EQ(violations, 0) << "seed " << seed;
        EXPECT_EQ(budget, 0) << "seed " << seed;  // every random operation was issued
        EXPECT_GT(runs, 500) << "seed " << seed;
    }
}
