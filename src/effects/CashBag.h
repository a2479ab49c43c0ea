#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "entities/BasicSimpleEntity.h"
#include "framework/Caller.h"

class ParticleSystem;
class Sprite;

// The reward that flies onto the screen, pops and pays its money to the hero in instalments
// of 10, 10, 10, 10 and 60 %, each spent as flying coins. While it is alive it holds the end
// of the run: the hero compiles the run only once the last bag has let go.
class CashBag : public BasicSimpleEntity {
  public:
    float money = 0;        // written by the creator right after creating the bag
    Vector2 posToGo{0, 0};  // where it lands, in the camera's space
    int numSkip = 0;        // passes left before the next instalment pulse

    // Each use: the entity's set-up, the resting look, then the flight and the hold.
    void OnInstantiate() override;
    // Holds the end of the run until the release.
    virtual void Prepare();
    virtual void PopMe();
    // The payout: the popup, the four small instalments and the large one.
    virtual void PopMe2();
    virtual void poolMe();
    // The flight onto the screen.
    virtual void Go();
    bool onBagThere() { return true; }
    void OnRiftFinish();
    void OnPool();

    // Lets go of the hold taken at the last `Prepare`, `ticks` fixed ticks from now on the run's
    // puppet (it fires even when the bag has gone back to its pool by then).
    void ReleaseAfter(int ticks);
    // What the bag's coins add up to: the figure its popup shows.
    int64_t CoinsTotal() const;

    // The answers waiting for their release, by slot: a wait carries its slot's number, which
    // travels inside the wait without an allocation where a listener would not. Slots are reused,
    // so their number stays that of the most holds pending at once; a new run's bus starts
    // afresh, since the old run's pending waits went with its puppet. Kept in the effects' state.
    struct PendingHolds {
        std::vector<Listener> answers;
        std::vector<int> free;
        const Caller* bus = nullptr;

        int Keep(Listener answer);
        void Release(int slot);
    };
    static PendingHolds& pending;

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "CashBag"; }

  protected:
    void Awake() override;
    // The base flight; `randomOffset` off lands exactly on `posToGo`.
    void Fly(bool randomOffset, bool flash, Vector3 flashScale);
    void ShowPopup(int64_t figure);
    // Pays the next share of the bag's total: the k-th tenth, or all that is left.
    void PayShare(bool rest);
    void ShrinkAway(Vector3 to, float delay, const char* then);
    Sprite* look();
    static void SetColor(Sprite* sprite, Color c);

    Listener bagThere_;  // the answer given at the last `Prepare`
    int64_t total_ = 0;  // the coins' worth, fixed at the pop
    int64_t paid_ = 0;
    int sharesPaid_ = 0;
};

// Lets go of one hold: withdraws the answer, and opens the end of the run when no other bag
// still answers.
void ReleaseBagHold(Listener answer);

// A chest: unlocks, opens with a light and sparkles, pays like a bag, and waits for its
// sparkles before going to its pool.
class CashChest : public CashBag {
  public:
    Handle<Sprite> chestLight;
    Handle<ParticleSystem> chestParticles;
    bool waitTillParticlesOver = false;

    void OnInstantiate() override;
    void Go() override;
    void PopMe() override;
    void PopMe2() override;
    void poolMe() override;
    std::string TypeName() const override { return "CashChest"; }

  protected:
    void Awake() override;
};

// Pays nothing: at its pop it hands over to a candy notification star.
class CandyWrappedLikeCashbag : public CashBag {
  public:
    void OnInstantiate() override;
    void Go() override;
    void PopMe() override;
    void PopMe2() override {}
    std::string TypeName() const override { return "CandyWrappedLikeCashbag"; }
};

// Pays nothing: at its pop it lets a pinata follower out.
class PinataLikeCashbag : public CashBag {
  public:
    void OnInstantiate() override;
    void PopMe2() override;
    std::string TypeName() const override { return "PinataLikeCashbag"; }
};

// Pays nothing: pops with the particles of the running holiday.
class NyanHolidayLikeCashbag : public CashBag {
  public:
    void OnInstantiate() override;
    void PopMe2() override;
    std::string TypeName() const override { return "NyanHolidayLikeCashbag"; }
};

// Carries stomp points to the stomp meter instead of money.
class StompPuckShow : public CashBag {
  public:
    float giveStomp = 0;

    void Go() override;
    void PopMe2() override;
    std::string TypeName() const override { return "StompPuckShow"; }

  private:
    void GiveStomp();
    bool given_ = false;
};
