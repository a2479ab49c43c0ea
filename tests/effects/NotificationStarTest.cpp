/*
 * Follows notification stars from their creation at the hero, through a spin in the middle of the
 * screen and a flight, to their rest in a tray and their return to the pool. The fixture adds a
 * tray to the interface, and a helper creates each star and moves it into interface space. Most
 * checks count frames from that moment, so the constants below fix when a star should be flying,
 * settled or released. Events on the run's bus then tell whether a star is waiting, call it away,
 * or find it no longer listening.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PickupFixture.h"
#include "effects/NotificationStar.h"
#include "engine/PlanarCamera.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"
#include "hud/CenterMe.h"
#include "ui/UI.h"
#include "ui/UIItem.h"

namespace {
constexpr int kPop = 100;     // ticks spinning in the middle before the flight to the tray
// At 60 frames a second 0.88 s is 52.8 frames, so 54 leaves about one frame to spare.
constexpr int kFlight = 54;   // the 0.88 s flight, in frames
constexpr int kRelease = 40;  // ticks after settling until it lets the run end

class NotificationStarTest : public PickupFixture {
  protected:
    void SetUp() override {
        PickupFixture::SetUp();
        GameObject* go = GameObject::Create("starTray");
        go->SetActive(false);
        go->transform().SetPosition({500, 400, 0});
        UIItem* item = go->AddComponent<UIItem>();
        go->AddComponent<CenterMe>();
        // The tray wakes only once its position, UIItem and CenterMe are set, and it is added to
        // the UI before any star looks for it.
        go->SetActive(true);
        UI::AddItem(item);
        tray = go;
    }

    // Returns null when the template gives no object, so callers assert before use. A delay of 0
    // keeps the star's own value, and a given delay is stored before the move to the interface.
    NotificationStar* Star(const char* path, int delay = 0) {
        GameObject* go = Puppet::instantiate(path, hero->transform().position());
        if (go == nullptr) return nullptr;
        NotificationStar* star = go->GetComponent<NotificationStar>();
        if (delay > 0) star->delay = delay;
        star->TranslateToInterfaceCam();
        return star;
    }

    static float Turn(const NotificationStar* star) { return star->transform().localEulerAngles().z; }

    GameObject* tray = nullptr;
};
}  // namespace

TEST_F(NotificationStarTest, AStarFliesToTheTrayAndHoldsTheRunUntilFortyTicksAfterItSettles) {
    NotificationStar* star = Star("ui/notificationStar", 60);
    ASSERT_NE(star, nullptr);
    star->ListenToNaturesCall("OpponentDefeated");
    Frame();
    EXPECT_FALSE(GameHelper::instance->canFinish);
    Frame(kPop + kFlight);
    EXPECT_EQ(star->transform().parent(), &tray->transform()) << "it lands in the tray";
    EXPECT_NEAR(star->transform().position().x, tray->GetComponent<CenterMe>()->rightMost() + 30, 40);
    // The star settles 60 ticks into its flight, at about frame 160, and lets go 40 later, near
    // 200. This wait reaches frame 199, and the next four reach 203, so the two checks bracket the
    // release.
    Frame(60 - kFlight + kRelease - 2);
    EXPECT_FALSE(GameHelper::instance->canFinish);
    Frame(4);
    EXPECT_TRUE(GameHelper::instance->canFinish);
    const float turn = Turn(star);
    Frame();
    EXPECT_NE(Turn(star), turn) << "a settled star keeps turning slowly";
}

TEST_F(NotificationStarTest, AGlitchStarBobsInTheTrayAndStopsOneHundredTwentyTicksAfterItsFlightBegan) {
    NotificationStar* star = Star("ui/notificationStar", 120);
    ASSERT_NE(star, nullptr);
    Frame(kPop + kFlight + 5);
    ASSERT_EQ(star->transform().parent(), &tray->transform());
    const float y0 = star->transform().localPosition().y;
    Frame(3);
    EXPECT_NE(star->transform().localPosition().y, y0) << "bobbing";
    // The frames add up to 223 here, just past the 100 of spin and the 120 of delay, so the
    // bobbing seen at 159 to 162 must be over.
    Frame(120 - kFlight - 5);
    const float y1 = star->transform().localPosition().y;
    Frame(3);
    EXPECT_FLOAT_EQ(star->transform().localPosition().y, y1) << "settled";
}

TEST_F(NotificationStarTest, ASettledCandyStarAnswersTheMissionPageUntilItIsPooled) {
    NotificationStar* candy = Star("ui/notificationCandy");
    NotificationStar* plain = Star("ui/notificationStar");
    ASSERT_NE(candy, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(Bus().Echo<NotificationStar*>("callCandy").empty()) << "not before it settles";
    Frame(kPop + 5);
    // The plain star has been through the same frames but does not answer, so the list holds the
    // candy star alone.
    EXPECT_EQ(Bus().Echo<NotificationStar*>("callCandy"), std::vector<NotificationStar*>{candy});
    EXPECT_TRUE(Bus().Echo("businessInMissionScreen"));
    candy->pup()->Pool();
    EXPECT_TRUE(Bus().Echo<NotificationStar*>("callCandy").empty());
    EXPECT_FALSE(Bus().Echo("businessInMissionScreen")) << "a pooled star is not waiting any more";
}

TEST_F(NotificationStarTest, ItsNatureCallsItToTheCentreAndToItsPool) {
    struct Case {
        std::string nature;
        bool big;
        bool askedForTheListen;
    };
    for (const Case& c : {Case{"OpponentDefeated", false, true}, Case{"NewCharDovadivuv", true, true},
                          Case{"Reviz", true, false}}) {
        SCOPED_TRACE(c.nature);
        NotificationStar* star = Star("ui/notificationStar");
        ASSERT_NE(star, nullptr);
        // Some creators only name the event; the star hears it all the same.
        if (c.askedForTheListen) {
            star->ListenToNaturesCall(c.nature);
        } else {
            // Only the field is written, with no call to listen, to cover the second way of naming
            // the event.
            star->nature = c.nature;
        }
        Frame(kPop + kFlight + 2);
        EXPECT_EQ(star->isBig, c.big);
        Bus().Call("nature" + c.nature);
        EXPECT_EQ(star->transform().parent(), nullptr) << "it leaves the tray";
        Frame(40);
        EXPECT_TRUE(star->pup()->pooled);
        // If the pooled star still heard its event, it could start another flight while parked.
        Bus().Call("nature" + c.nature);  // a pooled star no longer listens
        Frame();
        EXPECT_TRUE(star->pup()->pooled);
        // The pool may hand the same star to the next case. Without this reset the true from the
        // second case could reach the third, which expects false.
        star->isBig = false;
    }
}

TEST_F(NotificationStarTest, OnAMirroredScreenTheStarTakesTheMirroredPlaceInTheInterface) {
    NotificationStar* plain = Star("ui/notificationStar");
    ASSERT_NE(plain, nullptr);
    const float straight = plain->transform().position().x - UI::camera()->transform().position().x;
    GameHelper::instance->reverseScreen = true;
    NotificationStar* mirrored = Star("ui/notificationStar");
    // The flag goes back before the assertion, which can leave the test early, and so does not
    // stay set in the shared helper.
    GameHelper::instance->reverseScreen = false;
    ASSERT_NE(mirrored, nullptr);
    const float flipped = mirrored->transform().position().x - UI::camera()->transform().position().x;
    // With an offset near 0 the mirrored and unmirrored places would coincide, and the last check
    // would pass without any mirroring.
    ASSERT_GT(std::abs(straight), 1) << "the hero stands off the middle of the view";
    EXPECT_NEAR(flipped, -straight, 1e-2f);
}
