/*
 * Follows a card flip frame by frame: the pivot above the card turns and mirrors, while the card
 * itself lifts, tilts and receives the message to swap its faces. A test sees the scene only
 * between frames, so CountingCard records the pivot at the moment of the swap. Sounds are judged
 * by how many entries the audio history gains.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ShopScreenFixture.h"
#include "engine/Audio.h"
#include "engine/Collider2D.h"
#include "engine/SpriteRenderer.h"

namespace {
// A card that counts the moments it is told to swap its faces.
class CountingCard : public Component {
  public:
    int flips = 0;
    // Where the pivot stood when the faces swapped.
    float turnAtFlip = -1;
    Vector3 scaleAtFlip;
    std::string TypeName() const override { return "CountingCard"; }
    // Reads the parent, so the card must hang under a pivot, as Card() arranges. Other messages
    // are reported as not handled.
    bool ReceiveMessage(std::string_view name, const MessageArg& /*arg*/) override {
        if (name != "FlipTransition") return false;
        ++flips;
        turnAtFlip = transform().parent()->localEulerAngles().y;
        scaleAtFlip = transform().parent()->localScale();
        return true;
    }
};

class FPICardFlipTest : public ShopScreenFixture {
  protected:
    CountingCard* Card(float pivotY, bool collider = false) {
        GameObject* pivot = GameObject::Create("pivot");
        pivot->transform().SetLocalEulerAngles({0, pivotY, 0});
        GameObject* go = GameObject::Create("card");
        go->transform().SetParent(&pivot->transform(), false);
        if (collider) go->AddComponent<BoxCollider2D>();
        return go->AddComponent<CountingCard>();
    }
    // fmod keeps the sign, so -90 stays -90 and becomes 270 here.
    static float Turn(const Component* card) {
        float y = std::fmod(card->transform().parent()->localEulerAngles().y, 360.0f);
        return y < 0 ? y + 360.0f : y;
    }
    // Counts the whole history, so callers compare a count from before with one from after.
    static int FlipSounds() {
        const auto& h = Audio::history();
        return static_cast<int>(std::count_if(
            h.begin(), h.end(), [](const SoundRequest& r) { return r.name == "QM3_SFX_Card_Flips"; }));
    }
    static constexpr int kHalf = 10;  // a half takes at most 0.15 s
};
}  // namespace

TEST_F(FPICardFlipTest, EachHalfTurnsAQuarterAndTheCardSwapsFacesEdgeOn) {
    struct Case {
        float from;
        float halfway;
        float end;
        float mirror;  // the pivot's x and z scale sign once edge-on
    };
    // The second row starts at 180, swaps at 270 and ends at 360, which reads as 0; its mirror
    // sign is back to 1.
    for (Case c : {Case{0, 90, 180, -1}, Case{180, 270, 0, 1}}) {
        SCOPED_TRACE(c.from);
        CountingCard* card = Card(c.from, true);
        auto* collider = card->gameObject()->GetComponent<BoxCollider2D>();
        fpi().CardFlip2(card, true);
        // No frame has run yet, so the collider must go off in the call itself; it is back on at
        // the end.
        EXPECT_FALSE(collider->enabled());
        Frame(2 * kHalf);
        EXPECT_EQ(card->flips, 1);
        EXPECT_NEAR(card->turnAtFlip, c.halfway, 1.0f);
        EXPECT_FLOAT_EQ(card->scaleAtFlip.x, c.mirror);
        EXPECT_FLOAT_EQ(card->scaleAtFlip.z, c.mirror);
        EXPECT_FLOAT_EQ(card->scaleAtFlip.y, 1.0f);
        float tilt = card->transform().localEulerAngles().z;
        // Angles may read from 0 to 360, so a tilt of 359 is turned into -1 before the limit is
        // checked.
        if (tilt > 180.0f) tilt -= 360.0f;
        EXPECT_LE(std::fabs(tilt), 2.0f);
        // Folds a turn just short of 360 next to 0: 359.5 becomes 360.5, then 0.5, then -0.5,
        // while 180 stays 180.
        EXPECT_NEAR(std::fmod(Turn(card) + 1.0f, 360.0f) - 1.0f, c.end, 1.0f);
        EXPECT_TRUE(collider->enabled());
        EXPECT_NEAR(card->transform().localPosition().y, 0.0f, 1e-3f);
    }
}

TEST_F(FPICardFlipTest, ALargeCardLiftsHigherWhileItTurns) {
    CountingCard* small = Card(0);
    CountingCard* large = Card(0);
    fpi().CardFlip(small);
    fpi().CardFlip2(large, true);
    float smallTop = 0;
    float largeTop = 0;
    for (int i = 0; i < 2 * kHalf; ++i) {
        Frame();
        // The peak can fall between two frames, hence the wide tolerances below.
        smallTop = std::max(smallTop, small->transform().localPosition().y);
        largeTop = std::max(largeTop, large->transform().localPosition().y);
    }
    EXPECT_NEAR(smallTop, 10.0f, 1.5f);
    EXPECT_NEAR(largeTop, 30.0f, 4.0f);
}

TEST_F(FPICardFlipTest, AnInactiveCardWithoutColliderStillGetsItsFlip) {
    CountingCard* card = Card(0);
    card->gameObject()->SetActive(false);
    fpi().CardFlip(card);
    Frame(2 * kHalf);
    EXPECT_EQ(card->flips, 1);
    EXPECT_FALSE(card->gameObject()->activeSelf());
}

TEST_F(FPICardFlipTest, SelectingACardSilencesTheFlipsOfTheNext25Ticks) {
    GameObject* button = Element("shopCard");
    GameObject* selected = GameObject::Create("selected");
    selected->transform().SetParent(&button->transform(), false);
    auto* glow = selected->AddComponent<SpriteRenderer>();
    glow->SetEnabled(false);

    fpi().ShowMySelectClip(UI::Get("shopCard"));
    EXPECT_TRUE(glow->enabled());
    const int before = FlipSounds();
    fpi().CardFlip(Card(0));
    // Still within the 25 ticks; the next flip comes after 30 frames and is heard.
    EXPECT_EQ(FlipSounds(), before);
    Frame(30);
    fpi().CardFlip(Card(0));
    EXPECT_EQ(FlipSounds(), before + 1);
    fpi().HideMySelectClip(UI::Get("shopCard"));
    EXPECT_FALSE(glow->enabled());
}
