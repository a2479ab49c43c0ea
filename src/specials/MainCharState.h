#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/RecordStore.h"

class BasicEnemy;
class EnemyVictim;
class MainChar;
class MainCharState;
class Puppet;

// What a hook keeps of its state: it finds the state while the state lives and nothing after,
// like a weak pointer. It is a plain id, so a hook holding it (and a handle or two) fits in
// its callable's own room and binding the hook allocates nothing.
class StateRef {
  public:
    StateRef() = default;
    // The state, kept alive for as long as the caller holds the result; null once it is gone.
    std::shared_ptr<MainCharState> Lock() const;

  private:
    friend class MainCharState;
    explicit StateRef(RecordId id) : id_(id) {}
    RecordId id_;
};

// One state of the hero: what a tap does, what a landing does, how boosts are taken, which
// clips may play. The hero always holds exactly one.
//
// Building a state is the transition, so states are made only through `Make`: it constructs
// the state, finishes the previous one and starts the new one. The hero and `lastState` share
// each state; a state stays alive for as long as one of its hooks is running, even when that
// hook replaces it.
class MainCharState : public std::enable_shared_from_this<MainCharState> {
  public:
    virtual ~MainCharState();
    MainCharState(const MainCharState&) = delete;
    MainCharState& operator=(const MainCharState&) = delete;

    // Whether a tap reaches the state's OnClick.
    static bool& canControl;
    // The live hero and its puppet, set by the hero's creation and cleared by its destruction.
    static Handle<MainChar>& myChar;
    static Handle<Puppet>& pup;
    // The state built most recently.
    static std::shared_ptr<MainCharState>& lastState;

    // The state's rank against special gummies.
    int priority = -1;

    // Builds a state of the kind and performs the transition into it.
    //
    // A transition started inside the previous state's OnFinish (a special that quits itself
    // while being replaced) runs whole, and then the outer one goes on: the state built inside
    // is finished in turn, and the outer state is the one that ends up started and last. No
    // state is finished twice.
    template <class T, class... Args>
    static std::shared_ptr<T> Make(Args&&... args) {
        std::shared_ptr<T> state = std::allocate_shared<T>(Recycler<T>{}, std::forward<Args>(args)...);
        state->Transition();
        return state;
    }

    // What the state's hooks keep of it.
    StateRef ref() const { return StateRef(id_); }

    virtual bool IsAnimOk(std::string_view anim);
    virtual void OnUpdate();
    virtual void OnLand();
    virtual void OnClick();
    virtual void OnStart();
    virtual void OnFinish();
    virtual void BounceOnGround();
    virtual void receiveVerticalBoost(float boost, float minBounce, bool isBigBoost, bool forceBoost,
                                      float bounceAbsorb);
    virtual void receiveHorizontalBoost(float horizontalBoost, float strugglHelpPercent, bool forceBoost);
    virtual void LandStomp() {}
    virtual void Success() {}
    virtual void OnDoor() {}

    // ---- specials ----
    // A landing on a gummy, before its special, cash and smash are applied; none when the
    // pogo special meets a flying victim.
    virtual void OnLandOnGummy(BasicEnemy* enem);
    // The hero's circle met a live gummy that is not hooked.
    virtual void OnCollideWithEnemy(BasicEnemy* enem, const std::string& colIdentity, bool victimProxy);

    // The registered tap handler: taps during an input lock are dropped.
    void OnClickInside();
    // Locks taps for the number of fixed ticks; the latest call decides when they come back.
    static void StopControlFor(int frames);

    bool finished() const { return finished_; }
    // Whether a hooking hero that meets the floor lands in this state (the stomp specials);
    // elsewhere it is held on the floor.
    virtual bool landsHookOnFloor() const { return false; }

    // ---- taps ----
    // Every hero stomps like the title hero here, and the stomp landing leaves its explosion
    // to the state (the cactus and pumpkin-boot specials).
    virtual bool everyHeroStomps() const { return false; }
    // A tap's stomp has begun (the cactus special counts them).
    virtual void OnStomp() {}
    // The share of a stomp reward below one point that reaches the gauge in this state.
    virtual float smallStompShare() const { return 1; }

    // ---- specials II ----
    // The hero touched a flying victim; true when the state took it (the honey pot sticks it
    // to its ball) and the hero's own handling is skipped.
    virtual bool TakeVictim(EnemyVictim* /*victim*/) { return false; }

  protected:
    MainCharState();

    // Whether entering this state counts as entering a special for the missions.
    virtual bool countsAsSpecial() const { return true; }
    // Fixed ticks of tap lock that leaving this state imposes, whatever its OnFinish asked for;
    // 0 for none.
    virtual int lockOnLeave() const { return 0; }

  private:
    // Blocks big enough for any state with its counts, kept for the next state once given back.
    // The shelf is stocked for the most states alive at once when the first state is made, so
    // a special met for the first time late in a session takes a block like any other.
    class BlockShelf {
      public:
        static constexpr size_t kBlockSize = 512;
        BlockShelf();
        void* Take();
        void Give(void* block);

      private:
        std::vector<void*> spare_;
    };
    // The allocator of states and their counts: every kind takes its block from the one shelf
    // and gives it back there. Nested here for the states' constructors, which only this class
    // may call.
    template <class U>
    struct Recycler {
        using value_type = U;
        Recycler() = default;
        template <class V>
        Recycler(const Recycler<V>&) {}  // NOLINT: rebinding converts implicitly
        U* allocate(size_t n) {
            if (n != 1) return std::allocator<U>().allocate(n);
            return static_cast<U*>(Shelf().Take());
        }
        void deallocate(U* block, size_t n) {
            if (n != 1) {
                std::allocator<U>().deallocate(block, n);
                return;
            }
            Shelf().Give(block);
        }
        template <class V, class... Args>
        void construct(V* at, Args&&... args) {
            ::new (static_cast<void*>(at)) V(std::forward<Args>(args)...);
        }
        template <class V>
        bool operator==(const Recycler<V>&) const {
            return true;
        }
        static BlockShelf& Shelf() {
            static_assert(sizeof(U) <= BlockShelf::kBlockSize, "a state outgrew the shelf's blocks");
            static_assert(alignof(U) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
            return Recycler<MainCharState>::Shared();
        }
        // Never destroyed: a state may outlive every static at the program's end.
        static BlockShelf& Shared() {
            static auto* shelf = new BlockShelf();
            return *shelf;
        }
    };

    void Transition();
    // Runs the state's OnFinish once, with the lock its leaving imposes.
    static void Finish(const std::shared_ptr<MainCharState>& state);

    bool finished_ = false;
    RecordId id_;
};

// Ordinary flight.
class MainCharStateNormal : public MainCharState {
  public:
    void OnFinish() override;

  protected:
    bool countsAsSpecial() const override { return false; }

  private:
    friend class MainCharState;
    MainCharStateNormal() = default;
};
