#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "engine/Localization.h"
#include "engine/TextMesh.h"

#include <algorithm>
#include <string>
#include <vector>

#include "FrontEndFixture.h"
#include "HeapProbe.h"
#include "data/FPMCatalogue.h"
#include "data/Mission2.h"
#include "data/MissionPicker2.h"
#include "data/MissionSave.h"
#include "effects/NotificationStar.h"
#include "engine/Audio.h"
#include "engine/ClippedSprite.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "engine/World.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "frontend/Debrief.h"
#include "frontend/DebriefUI.h"
#include "frontend/MissionDisplayParts.h"
#include "frontend/MissionPageForDebrief.h"
#include "frontend/MissionStrip2.h"
#include "hud/CandyBar.h"
#include "run/GameMaster.h"
#include "shop/Loto.h"
#include "shop/PinataCard.h"
#include "ui/UIControl.h"

namespace {

class MissionScreenTest : public FrontEndFixture {
  protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        Debrief::inst().Reset();
        progress().firstLaunch = false;
        BeginPlaying();
        ASSERT_TRUE(MissionPicker2::hasMission());
    }
    void TearDown() override {
        Debrief::inst().Reset();
        // Flags the pinata draw and the reward cards hold while they are on screen.
        UIControl::canControl = true;
        Loto::pinataShown = false;
        Loto::isSuper = false;
        FrontEndFixture::TearDown();
    }

    static MissionPageForDebrief& page() {
        UIItem* item = UI::Get("sc_missionsInDebrief");
        return *item->gameObject()->GetComponent<MissionPageForDebrief>();
    }
    static MissionSave& missionSave() { return *SaveObject::Get<MissionSave>(); }
    static bool ContinueShown() {
        UIItem* button = UI::Get("missionContinue", false);
        return button != nullptr && button->gameObject()->activeSelf();
    }
    static void Accomplish(int slot) {
        Mission2* mission = MissionPicker2::GetMissionThatBelongsToSlot(slot);
        ASSERT_NE(mission, nullptr) << slot;
        mission->data()->state = Mission2State::accomplished;
    }
    static int Played(const std::string& sound, size_t from) {
        const auto& h = Audio::history();
        return static_cast<int>(std::count_if(h.begin() + static_cast<long>(from), h.end(),
                                              [&](const SoundRequest& r) { return r.name == sound; }));
    }

    // A strip of the page for a slot, with the children its reward plays on.
    MissionStrip2& AddStrip(int slot) {
        GameObject* strip = GameObject::Create("strip" + std::to_string(slot));
        strip->SetActive(false);
        strip->transform().SetParent(&page().transform(), false);
        for (const char* path : {"bg", "content"}) {
            GameObject* child = GameObject::Create(path);
            child->transform().SetParent(&strip->transform(), false);
        }
        Transform* content = strip->transform().Find("content");
        for (const char* name : {"highlight", "description", "rewardCandies", "reward"}) {
            GameObject* child = GameObject::Create(name);
            child->transform().SetParent(content, false);
        }
        for (const char* parent : {"rewardCandies", "reward"}) {
            GameObject* card = GameObject::Create("card");
            card->transform().SetParent(content->Find(parent), false);
        }
        GameObject* tokens = GameObject::Create("tokens");
        tokens->AddComponent<TextMesh>();
        tokens->AddComponent<MissionCandies>();
        tokens->transform().SetParent(content, false);
        GameObject* tier = GameObject::Create("tier");
        tier->AddComponent<TextMesh>();
        tier->AddComponent<MissionTier>();
        tier->transform().SetParent(content, false);
        auto* component = strip->AddComponent<MissionStrip2>();
        component->slot = slot;
        strip->SetActive(true);
        return *component;
    }
};

TEST_F(MissionScreenTest, RewardCardsLieInOneRowBelowFiveAndInTwoFromFive) {
    struct Case {
        int number;
        int total;
        Vector3 at;
    };
    const Vector3 centre{100, 50, -10};
    for (const Case c :
         {Case{1, 3, {-350, 50, 190}}, Case{3, 3, {550, 50, 190}}, Case{1, 1, {100, 50, 190}},
          Case{1, 5, {-90, 270, 190}}, Case{2, 5, {290, 270, 190}}, Case{3, 5, {-90, -150, 190}},
          Case{5, 5, {670, -150, 190}}, Case{4, 6, {-280, -150, 190}}}) {
        const Vector3 at = FPI::RewardCardPlace(centre, c.number, c.total);
        EXPECT_FLOAT_EQ(at.x, c.at.x) << c.number << " of " << c.total;
        EXPECT_FLOAT_EQ(at.y, c.at.y) << c.number << " of " << c.total;
        EXPECT_FLOAT_EQ(at.z, c.at.z);
    }
}

// Each strip of the page writes its mission into its own text: the description's term, which
// reads as the lower-cased id while the language has no translation for it.
TEST_F(MissionScreenTest, EachStripShowsItsMissionsDescription) {
    UIPage* missions = UI::GetPage("sc_missionsInDebrief");
    ASSERT_NE(missions, nullptr);
    missions->Show();
    Master::caller().Call("ShowMissionStrips");
    Frame(5);
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        Mission2* mission = MissionPicker2::GetMissionThatBelongsToSlot(slot);
        if (mission == nullptr) continue;
        Transform* strip =
            missions->transform().Find("missionStrip" + std::to_string(slot) + "/content/description");
        ASSERT_NE(strip, nullptr);
        auto* text = strip->gameObject()->GetComponent<TextMesh>();
        ASSERT_NE(text, nullptr) << "the strip's description text";
        std::string expected = mission->id;
        if (Localization::HasTranslation(mission->id, Localization::CurrentLanguage())) {
            expected = Localization::Translate(mission->id);
        } else {
            std::transform(expected.begin(), expected.end(), expected.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        }
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(text->text(), expected);
        // Under it, how far the mission has gone, against its goal.
        Transform* progress =
            missions->transform().Find("missionStrip" + std::to_string(slot) + "/content/progress");
        ASSERT_NE(progress, nullptr);
        auto* shown = progress->gameObject()->GetComponent<TextMesh>();
        ASSERT_NE(shown, nullptr) << "the strip's progress text";
        EXPECT_EQ(shown->text(), DebriefUI::DecimalText(mission->progress()) + " / " +
                                     DebriefUI::DecimalText(mission->goal));
    }
}

// A mission's description is the game's English text for its id: the id itself, which the
// strips and the HUD would show otherwise, reads as a code, not as what to do.
TEST(MissionTextsTest, EveryMissionOfTheCatalogueHasAnEnglishDescription) {
    Localization::Reset();
    ASSERT_TRUE(Localization::LoadDefaultTerms());
    for (const FPMCatalogue::MissionRow& row : FPMCatalogue::Missions()) {
        EXPECT_TRUE(Localization::HasTranslation(row.id, "English")) << row.id;
        EXPECT_NE(Localization::Translate(row.id, "English"), std::string(row.id));
    }
    Localization::Reset();
}

TEST_F(MissionScreenTest, ANewMissionsStarQueuesThreeMoreMissions) {
    const int allowed = missionSave().numMissionsAllowed;
    fpi().ShowMissionsInQueue();
    EXPECT_EQ(missionSave().numMissionsAllowed, allowed + 3);
    EXPECT_TRUE(fpi().willUpdateMissions);

    // With no mission slotted the star makes the page verify and refill on its own.
    fpi().ShowMissionsInQueue2();
    EXPECT_EQ(missionSave().numMissionsAllowed, allowed + 6);
}

TEST_F(MissionScreenTest, WithoutStarsOrAccomplishedMissionsContinueComesSoonAfterTheRefill) {
    int celebrations = 0;
    Listener heard = Master::caller().Listen("ShowCompletedMissions", [&celebrations] { ++celebrations; });
    UI::GetPage("sc_missionsInDebrief")->Show(true);
    Frame(2);
    EXPECT_FALSE(ContinueShown());
    EXPECT_EQ(page().missionToVerify, 3);
    Frame(12);
    EXPECT_TRUE(ContinueShown());
    Frame(20);
    EXPECT_EQ(celebrations, 1);
    heard.Clear();
}

TEST_F(MissionScreenTest, CandyStarsFlyInFromTheLastAnswerToTheFirstAndEachAddsDust) {
    std::vector<NotificationStar*> stars;
    std::vector<Listener> answers;
    for (int i = 0; i < 2; ++i) {
        GameObject* go = GameObject::Create("star" + std::to_string(i));
        go->AddComponent<Puppet>();
        NotificationStar* star = go->AddComponent<NotificationStar>();
        stars.push_back(star);
        answers.push_back(
            GameMaster::caller().ListenEcho<NotificationStar*>("callCandy", [star] { return star; }));
    }
    const int64_t dust = progress().candyDustThisGame;
    // A star that arrived has gone back to its pool, off the screen.
    auto gone = [](NotificationStar* star) {
        const Puppet* puppet = star->gameObject()->GetComponent<Puppet>();
        return !star->gameObject()->activeSelf() || (puppet != nullptr && puppet->pooled);
    };
    UI::GetPage("sc_missionsInDebrief")->Show(true);
    // The bus asks the latest answer first, so the first star registered is the last answer.
    Frame(31 + 20);
    EXPECT_TRUE(gone(stars[0]));
    EXPECT_FALSE(gone(stars[1]));
    EXPECT_EQ(progress().candyDustThisGame, dust + 1);
    Frame(20);
    EXPECT_TRUE(gone(stars[1]));
    EXPECT_EQ(progress().candyDustThisGame, dust + 2);
    for (Listener& answer : answers) answer.Clear();
}

TEST_F(MissionScreenTest, AStalledRewardStillOffersContinueWhichLeavesForTheDebriefPage) {
    MissionPicker2::showMissions = false;  // the chain has shown the mission page
    Accomplish(0);
    // Without a dust gauge to report the candies counted, the page's fallback offers continue.
    UI::PreloadPage("sc_missionsInDebrief");
    UIItem* gauge = UI::Get("CandyBarInMissions", false);
    ASSERT_NE(gauge, nullptr);
    Object::Destroy(gauge->gameObject());
    Frame();
    UI::GetPage("sc_missionsInDebrief")->Show(true);
    Frame(60 + 15 + 100);
    EXPECT_FALSE(ContinueShown());
    Frame(120);
    ASSERT_TRUE(ContinueShown());
    Press("missionContinue");
    Frame(40);
    EXPECT_FALSE(Shown("sc_missionsInDebrief"));
    EXPECT_TRUE(Shown("sc_debrief"));
}

// A finished mission pays its candies into the page's bar; once the bar has counted them the
// mission's reward cards are dealt, and once the player has turned them all over the page
// offers continue, which takes the cards away and lets the strip fold.
TEST_F(MissionScreenTest, AMissionsCandiesFillTheBarThenItsCardsAreDealtAndOpeningThemOffersContinue) {
    MissionPicker2::showMissions = false;  // the chain has shown the mission page
    progress().candiesTotal = 5;           // past the very first candies
    Accomplish(0);
    const int64_t dust = progress().candyDustThisGame;
    auto dealt = [] {
        std::vector<PinataCard*> cards;
        for (const auto& owner : World::Get().objects()) {
            if (!owner->activeInHierarchy() || owner->destroyPending()) continue;
            if (auto* card = owner->GetComponent<PinataCard>(); card != nullptr && card->isMissionReward)
                cards.push_back(card);
        }
        return cards;
    };
    UI::GetPage("sc_missionsInDebrief")->Show(true);
    int frames = 0;
    for (; frames < 600 && dealt().empty(); ++frames) Frame();
    ASSERT_FALSE(dealt().empty()) << "the bar counted the candies and the cards came";
    EXPECT_GT(progress().candyDustThisGame, dust);
    EXPECT_FALSE(ContinueShown());
    for (frames = 0; frames < 300 && !ContinueShown(); ++frames) {
        for (PinataCard* card : dealt())
            if (card->available()) card->Select(false);
        Frame();
    }
    ASSERT_TRUE(ContinueShown()) << "the cards are all open";
    Press("missionContinue");
    Frame(2);
    EXPECT_TRUE(dealt().empty()) << "continuing takes the cards away";
    for (frames = 0; frames < 300 && !ContinueShown(); ++frames) Frame();
    ASSERT_TRUE(ContinueShown()) << "the strip folded and the page refilled";
    Press("missionContinue");
    Frame(40);
    EXPECT_FALSE(Shown("sc_missionsInDebrief"));
}

// The text a page element shows, by the element's name.
std::string TextOf(const std::string& name) {
    UIItem* item = UI::Get(name, false);
    const TextMesh* text =
        item != nullptr ? item->gameObject()->GetComponentInChildren<TextMesh>(true) : nullptr;
    return text != nullptr ? text->text() : "<" + name + " is on no page>";
}

// The pause page reads the save as it shows: both candy bars count every candy twice, less the
// candies placed in time travel, and fill toward the next one; the dust sums show this
// journey's dust, the multiplier and what the dust is worth.
TEST_F(MissionScreenTest, ThePausePageShowsTheSavesCandiesOnBothBarsAndTheDustSums) {
    progress().candiesTotal = 3;
    progress().timeAttackTotalLevel = 1;
    progress().overclockLevel = 2;
    progress().tokenMultiplierLevel = 0;
    progress().candyDust = 120;  // of the 240 the fourth candy from dust needs
    progress().candyDustThisGame = 1234;
    progress().rift = 3;
    UI::PreloadPage("sc_missionsInDebrief");  // built between runs, as the hub does
    UIPage* pause = UI::GetPage("sc_pause");
    ASSERT_NE(pause, nullptr);
    pause->Show(true);
    Frame(2);
    for (const char* name : {"CandyBarInMissions", "CandyBarInPause"}) {
        SCOPED_TRACE(name);
        auto* bar = UI::Get<CandyBar>(name, false);
        ASSERT_NE(bar, nullptr) << name << " is on no page";
        ASSERT_NE(bar->numCandies.Get(), nullptr);
        ASSERT_NE(bar->dustLeft.Get(), nullptr);
        ASSERT_NE(bar->gauge.Get(), nullptr);
        EXPECT_EQ(bar->numCandies->text(), "6");  // 2 x (3 + 1) - 2
        EXPECT_FLOAT_EQ(bar->gauge->clipTopRight().x, 0.5f);
        EXPECT_EQ(bar->dustLeft->text(), "120 " + Localization::Translate("time travel exp bar desc"));
    }
    for (const char* where : {"InMission", "InPause"}) {
        EXPECT_EQ(TextOf(std::string("candyBase") + where), "1,234");
        EXPECT_EQ(TextOf(std::string("candyMultiplier") + where), "3");
        EXPECT_EQ(TextOf(std::string("candyProduct") + where), "3,702");
    }
}

// Candy stars pour the run's dust into the mission page's bar. The first candy the dust buys
// levels the bar up, flies two candies into its counter and is told by a popup over the page;
// the bar goes on to the rest of the dust only once the player has closed the popup.
TEST_F(MissionScreenTest, TheFirstCandyTheStarsBuyFillsTheBarAndWaitsForItsPopup) {
    progress().candiesTotal = 0;
    progress().timeAttackTotalLevel = 0;
    progress().candyDust = 48;
    progress().rift = 1;
    std::vector<Listener> answers;
    for (int i = 0; i < 3; ++i) {
        GameObject* go = GameObject::Create("star" + std::to_string(i));
        go->AddComponent<Puppet>();
        NotificationStar* star = go->AddComponent<NotificationStar>();
        answers.push_back(
            GameMaster::caller().ListenEcho<NotificationStar*>("callCandy", [star] { return star; }));
    }
    int finished = 0;
    Listener heard = Master::caller().Listen("finishUpdateDustGauge", [&finished] { ++finished; });
    UI::PreloadPage("sc_missionsInDebrief");
    auto* bar = UI::Get<CandyBar>("CandyBarInMissions", false);
    ASSERT_NE(bar, nullptr);
    UI::GetPage("sc_missionsInDebrief")->Show(true);
    Frame(2);
    EXPECT_EQ(bar->numCandies->text(), "0");
    int frames = 0;
    for (; frames < 600 && !Shown("pop_candyReceived"); ++frames) Frame();
    ASSERT_TRUE(Shown("pop_candyReceived")) << "the first candy is told";
    EXPECT_EQ(progress().candiesTotal, 1);
    EXPECT_EQ(progress().candyDust, 1);  // 48 + 3 - 50
    EXPECT_EQ(bar->numCandies->text(), "2");
    EXPECT_EQ(bar->currentLevel, 1);
    // The page's own buttons are held while the popup stands over it.
    Frame(2);
    UIControl* pageControl = UI::GetPage("sc_missionsInDebrief")->gameObject()->GetComponent<UIControl>();
    ASSERT_NE(pageControl, nullptr);
    EXPECT_FALSE(pageControl->isAllActive());
    const int heldAt = finished;
    Frame(120);
    EXPECT_EQ(finished, heldAt) << "the bar waits for the popup";
    EXPECT_EQ(bar->currentDust, 0);
    Press("bt_candyReceived");
    Frame(60);
    EXPECT_FALSE(Shown("pop_candyReceived"));
    EXPECT_EQ(finished, heldAt + 1);
    EXPECT_EQ(bar->currentDust, 1);
    EXPECT_EQ(bar->dustLeft->text(), "99 " + Localization::Translate("time travel exp bar desc"));
    heard.Clear();
    for (Listener& answer : answers) answer.Clear();
}

TEST_F(MissionScreenTest, ARiftRisePastTheCapCreditsNoDust) {
    progress().tokenMultiplierLevel = 0;  // the cap is 8
    progress().candyDustThisGame = 10;
    progress().candyDust = 0;
    progress().candiesTotal = 0;
    progress().rift = 1;
    FPI::addRiftThisGame(1);
    EXPECT_EQ(progress().rift, 2);
    EXPECT_EQ(progress().candyDust, 10);  // this game's dust once more, at multiplier 2 - 1
    EXPECT_FALSE(fpi().RiftOverflow());
    progress().rift = 8;
    FPI::addRiftThisGame(1);
    EXPECT_EQ(progress().candyDust, 10);
    EXPECT_TRUE(fpi().RiftOverflow());
}

// A rift star on the mission page pops the rift's icon; past the cap the rift warning shows
// instead. A candy star pops the candy icon.
TEST_F(MissionScreenTest, RiftAndCandyStarsPopTheirIconsAndPastTheCapTheWarningShows) {
    UI::Get("sc_missionsInDebrief");
    auto iconHolder = [](const char* name) -> Transform* {
        UIItem* icon = UI::Get(name, false);
        return icon != nullptr ? icon->transform().parent() : nullptr;
    };
    UIItem* warning = UI::Get("warningRiftInDebrief", false);
    ASSERT_NE(warning, nullptr);
    ASSERT_GT(warning->transform().childCount(), 0);
    GameObject* sign = warning->transform().GetChild(0)->gameObject();
    progress().tokenMultiplierLevel = 0;  // the cap is 8
    struct Case {
        const char* icon;
        int rift;
        bool warned;
    };
    for (const Case c : {Case{"vortexIconMission", 1, false}, Case{"candyIconInMissions", 1, false},
                         Case{"vortexIconMission", 8, true}}) {
        SCOPED_TRACE(std::string(c.icon) + " at rift " + std::to_string(c.rift));
        sign->SetActive(false);
        progress().rift = c.rift;
        Transform* holder = iconHolder(c.icon);
        ASSERT_NE(holder, nullptr) << c.icon << " is on no page";
        holder->SetLocalScale({1, 1, 1});
        if (std::string(c.icon) == "candyIconInMissions")
            fpi().AddDustInMissionPage();
        else
            fpi().AddRiftInMissionPage();
        EXPECT_EQ(sign->activeSelf(), c.warned);
        EXPECT_FLOAT_EQ(holder->localScale().x, c.warned ? 1.0f : 1.5f);
        Frame(20);
        EXPECT_FLOAT_EQ(holder->localScale().x, 1.0f);
    }
}

// How many missions wait in the queue is written on the mission page's sign and on the pause
// page's, which shows while missions wait.
TEST_F(MissionScreenTest, TheQueuedMissionsShowOnTheMissionPageAndOnThePausePage) {
    UI::GetPage("sc_missionsInDebrief")->Show(true);
    UIPage* pause = UI::GetPage("sc_pause");
    ASSERT_NE(pause, nullptr);
    pause->Show(true);
    Frame(2);
    missionSave().numMissionsAllowed = missionSave().numMissionsPicked + 2;
    fpi().UpdateMissionQueueShown(true, false);
    fpi().UpdateMissionQueueShownPause();
    Frame(2);
    for (const char* sign : {"descriptionForMissionQueue", "descriptionForMissionQueuePause"}) {
        UIItem* item = UI::Get(sign, false);
        ASSERT_NE(item, nullptr) << sign << " is on no page";
        const TextMesh* text = item->gameObject()->GetComponentInChildren<TextMesh>(true);
        ASSERT_NE(text, nullptr) << sign;
        EXPECT_EQ(text->text().rfind("+2 ", 0), 0u) << sign << " reads \"" << text->text() << "\"";
    }
    EXPECT_TRUE(Shown("nextmissionsPause"));
    EXPECT_FALSE(Shown("allMissionsClearPause"));
}

// The sign is rewritten each time the page shows and each time a star lands: a count of one
// reads in the singular, and rewriting it builds no string once both signs have held a text.
TEST_F(MissionScreenTest, TheQueueSignIsRewrittenInPlace) {
    UI::GetPage("sc_missionsInDebrief")->Show(true);
    Frame(2);
    auto sign = [] {
        UIItem* item = UI::Get("descriptionForMissionQueue", false);
        return item != nullptr ? item->gameObject()->GetComponentInChildren<TextMesh>(true) : nullptr;
    };
    ASSERT_NE(sign(), nullptr);
    const std::string singular = Localization::Translate("missions queued desc");
    const std::string plural = Localization::Translate("missions queued plural desc");
    const struct {
        int queued;
        std::string reads;
    } cases[] = {{12, "+12 " + plural}, {1, "+1 " + singular}, {3, "+3 " + plural}, {12, "+12 " + plural}};
    for (const auto& c : cases) {
        missionSave().numMissionsAllowed = missionSave().numMissionsPicked + c.queued;
        const uint64_t before = HeapProbe::ThreadCount();
        fpi().UpdateMissionQueueShown(true, false);
        const uint64_t allocs = HeapProbe::ThreadCount() - before;
        EXPECT_EQ(sign()->text(), c.reads);
        if (&c != &cases[0]) {
            EXPECT_EQ(allocs, 0u) << c.reads;
        }
    }
}

TEST_F(MissionScreenTest, SlotsAreCollectedOneAfterTheOtherAndAnEmptyOneIsSkipped) {
    Accomplish(0);
    Accomplish(2);
    Mission2* third = MissionPicker2::GetMissionThatBelongsToSlot(2);
    page().VerifyIfMissionsCompleted();
    EXPECT_EQ(page().missionToVerify, 0);
    EXPECT_EQ(MissionPicker2::GetMissionThatBelongsToSlot(0), nullptr);
    EXPECT_EQ(third->state(), Mission2State::accomplished);
    UI::GetPage("sc_missionsInDebrief")->Show(true);
    Master::caller().Call("missionFinished");
    EXPECT_EQ(page().missionToVerify, 2);
    EXPECT_EQ(third->state(), Mission2State::finished);
}

TEST_F(MissionScreenTest, ACollectedStripPaysItsCandiesThenOneCardPerTierThenFolds) {
    UI::GetPage("sc_missionsInDebrief")->Show(true);
    Frame(40);
    // In place of the page's own banner of the slot, one whose counters the test reads.
    Object::DestroyImmediate(page().transform().Find("missionStrip0")->gameObject());
    MissionStrip2& strip = AddStrip(0);
    Mission2* mission = MissionPicker2::GetMissionThatBelongsToSlot(0);
    mission->tier = 2;
    mission->SetCustomData("numTokens", 3);
    strip.UpdateInfo();
    Accomplish(0);
    int finished = 0;
    Listener heard = Master::caller().Listen("missionFinished", [&finished] { ++finished; });
    const size_t sounds = Audio::history().size();

    page().VerifyIfMissionsCompleted();
    auto* tokens = strip.transform().Find("content/tokens")->gameObject()->GetComponent<MissionCandies>();
    EXPECT_EQ(tokens->number, 3);
    Frame(16);
    EXPECT_EQ(tokens->number, 2);  // the first candy leaves at once, one every 4 ticks after
    Frame(10);
    EXPECT_EQ(tokens->number, 0);

    // The dust gauge reports the candies counted; the reward cards follow.
    Master::caller().Call("finishUpdateDustGauge");
    Frame(25);
    EXPECT_EQ(Played("QM3_SFX_Card_Flips", sounds), 2);
    EXPECT_EQ(finished, 0);

    Master::caller().Call("missionFinished0");
    Frame(40);
    EXPECT_EQ(finished, 1);
    heard.Clear();
}

// A mission's reward cards are dealt face down under a shade over the mission page; the page
// offers continue only once a player turned every one, and continuing hands the rewards over:
// the cards go, the strip folds and the shade lifts.
TEST_F(MissionScreenTest, RewardCardsAreDealtUnderTheShadeWhichLiftsOnceTheyAreTurnedAndContinued) {
    MissionPicker2::showMissions = false;  // the chain has shown the mission page
    Mission2* mission = MissionPicker2::GetMissionThatBelongsToSlot(0);
    mission->tier = 3;
    mission->SetCustomData("numTokens", 1);
    Accomplish(0);
    int finished = 0;
    Listener heard = Master::caller().Listen("missionFinished", [&finished] { ++finished; });
    auto dealt = [] {
        std::vector<Handle<PinataCard>> cards;
        for (PinataCard* card : World::Get().FindObjectsOfType<PinataCard>())
            if (card->isMissionReward) cards.emplace_back(card);
        return cards;
    };

    // The page, once in, verifies the slots: the accomplished one plays its reward.
    Master::caller().Call("ShowMissionStrips");
    UI::GetPage("sc_missionsInDebrief")->Show();
    for (int f = 0; f < 120 && page().missionToVerify < 0; ++f) Frame();
    ASSERT_EQ(page().missionToVerify, 0);
    Frame(20);
    // The mission page's dust gauge has counted the strip's candies.
    Master::caller().Call("finishUpdateDustGauge");
    EXPECT_FALSE(Shown("ShadeForCards"));
    Frame(10 + 25);
    EXPECT_TRUE(Shown("ShadeForCards"));
    Frame(30);
    std::vector<Handle<PinataCard>> cards = dealt();
    ASSERT_EQ(cards.size(), 3u);
    Frame(60);  // the menus take touches again
    EXPECT_FALSE(ContinueShown());
    for (size_t i = 0; i < cards.size(); ++i) {
        PinataCard* card = cards[i].Get();
        ASSERT_NE(card, nullptr) << i;
        ASSERT_TRUE(card->available()) << i;
        card->CleanSelect();
        Frame(40);
        // Continue waits for the last card.
        EXPECT_EQ(ContinueShown(), i + 1 == cards.size()) << i;
        EXPECT_TRUE(Shown("ShadeForCards"));
    }
    EXPECT_EQ(finished, 0);

    Press("missionContinue");
    Frame(60);
    EXPECT_TRUE(dealt().empty());
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Shown("ShadeForCards"));
    heard.Clear();
}

// Everything a reward card shows and the state it deals from, piece by piece in the tree's
// order: two cards that print the same look and behave the same when dealt.
void PrintPieces(const Transform& t, std::string& into) {
    const GameObject& o = *t.gameObject();
    auto vec = [&into](Vector3 v) {
        into += " (" + std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z) + ")";
    };
    auto col = [&into](Color c) {
        into += " [" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
                std::to_string(c.a) + "]";
    };
    into += "\n" + o.name() + (o.activeSelf() ? " on" : " off");
    vec(t.localEulerAngles());
    vec(t.localScale());
    // The card itself stands where it was parked or dealt; its pieces stand on it.
    if (o.GetComponent<PinataCard>() == nullptr) vec(t.localPosition());
    if (const auto* text = o.GetComponent<TextMesh>()) {
        into += " text '" + text->text() + "'" + (text->enabled() ? " on" : " off");
        col(text->color());
    }
    if (const auto* sprite = o.GetComponent<Sprite>()) {
        into += " sprite " + std::to_string(sprite->spriteId()) + (sprite->enabled() ? " on" : " off");
        col(sprite->color());
        vec(sprite->scale());
    }
    if (const auto* collider = o.GetComponent<Collider2D>()) into += collider->enabled() ? " hit" : " nohit";
    if (const auto* card = o.GetComponent<PinataCard>()) {
        into += std::string(card->available() ? " available" : " closed") + (card->isRare ? " rare" : "") +
                (card->alreadyOPenedOnAllCards ? " opened" : "") + (card->WaitsToOpen() ? " waiting" : "") +
                (card->glowPulse.IsActive() ? " pulsing" : "");
    }
    for (const Transform* child : t.children()) PrintPieces(*child, into);
}
std::string PrintCard(const GameObject& card) {
    std::string printed;
    PrintPieces(card.transform(), printed);
    return printed;
}

class RewardCardPoolTest : public MissionScreenTest {
  protected:
    void SetUp() override {
        MissionScreenTest::SetUp();
        UI::GetPage("sc_missionsInDebrief")->Show(true);
        Frame();
    }
    static PoolStack& Parked() { return Puppet::GetStack("missionRewardCards"); }
    static std::vector<PinataCard*> Dealt() {
        std::vector<PinataCard*> cards;
        for (PinataCard* card : World::Get().FindObjectsOfType<PinataCard>())
            if (card->isMissionReward) cards.push_back(card);
        return cards;
    }
    // The one card dealt bare (the draw's prize left out), as the page deals its rewards.
    static PinataCard* DealOne() {
        std::unique_ptr<Loto> draw = std::move(fpi().loto);
        fpi().OpenCard({0, 0, 0}, 1, 1);
        fpi().loto = std::move(draw);
        const std::vector<PinataCard*> dealt = Dealt();
        return dealt.size() == 1 ? dealt.front() : nullptr;
    }
};

// The page parks cards when it is built; its first cards are dealt from them, the earliest
// made first, and dealing one builds nothing. (The prize the draw then puts on a card is the
// draw's own business, left out here.)
TEST_F(RewardCardPoolTest, ThePagesCardsAreDealtFromTheParkedOnesWithoutBuilding) {
    ASSERT_GE(Parked().size(), 3u) << "the page parked cards when it was built";
    std::vector<Handle<GameObject>> parked(Parked().rbegin(), Parked().rend());
    for (const Handle<GameObject>& card : parked) {
        ASSERT_NE(card.Get(), nullptr);
        EXPECT_FALSE(card->activeInHierarchy());
    }
    // The container of live instances has the room a run leaves it (a flight's gummies, coins
    // and bursts come and go under it), so a card joining it grows nothing.
    for (int i = 0; i < 64; ++i) {
        GameObject* filler = GameObject::Create("filler");
        filler->transform().SetParent(&Puppet::gameIstantiated()->transform());
        Object::Destroy(filler);
    }
    Frame();
    std::unique_ptr<Loto> draw = std::move(fpi().loto);
    for (size_t i = 0; i < 3; ++i) {
        const uint64_t before = HeapProbe::ThreadCount();
        fpi().OpenCard({0, 0, 0}, static_cast<int>(i) + 1, 3);
        EXPECT_EQ(HeapProbe::ThreadCount() - before, 0u) << i;
        EXPECT_TRUE(parked[i]->activeInHierarchy()) << i;
        EXPECT_TRUE(parked[i]->GetComponent<PinataCard>()->isMissionReward) << i;
    }
    fpi().loto = std::move(draw);
    for (size_t i = 1; i < 3; ++i) EXPECT_LT(parked[i - 1]->worldIndex(), parked[i]->worldIndex());
    EXPECT_EQ(Dealt().size(), 3u);
    // Taking the rewards takes the cards off the screen, back among the parked ones.
    Master::caller().Call("rewardReceived");
    Frame(2);
    EXPECT_TRUE(Dealt().empty());
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_NE(parked[i].Get(), nullptr) << i;
        EXPECT_FALSE(parked[i]->activeInHierarchy()) << i;
        EXPECT_EQ(std::count(Parked().begin(), Parked().end(), parked[i]), 1) << i;
    }
}

// What a card built at the deal prints.
std::string PrintBuiltCard() {
    GameObject* built = Puppet::instantiate("ui/bonusTicket", {0, 0, 0});
    if (built == nullptr) return "not built";
    built->GetComponent<PinataCard>()->MarkAsMissionReward();
    std::string printed = PrintCard(*built);
    Object::Destroy(built);
    return printed;
}

// A rare card played to its end (shaken, turned, glowing and pulsing), then taken back with the
// rewards, is dealt again on the next page as the card the deal would have built, and goes back
// again with the next rewards.
TEST_F(RewardCardPoolTest, ACardTakenBackWithItsRewardsIsDealtAgainAsOneJustBuilt) {
    PinataCard* first = DealOne();
    ASSERT_NE(first, nullptr);
    const Handle<PinataCard> card(first);
    card->ShowGetMoney(3);
    Frame(30);
    ASSERT_TRUE(card->available());
    card->CleanSelect();
    Frame(200);
    ASSERT_TRUE(card->glowPulse.IsActive()) << "the rare card pulses once open";
    ASSERT_NE(card->transform().localScale().x, 0.0f);

    Master::caller().Call("rewardReceived");
    Frame(2);
    ASSERT_NE(card.Get(), nullptr) << "taken back, not destroyed";
    EXPECT_FALSE(card->gameObject()->activeInHierarchy());
    EXPECT_FALSE(card->isMissionReward);
    EXPECT_FALSE(PuppetMaster::caller().Echo("pinataCard?"));
    ASSERT_FALSE(Parked().empty());
    EXPECT_EQ(Parked().back(), Handle<GameObject>(card->gameObject())) << "dealt first";

    const std::string built = PrintBuiltCard();
    Frame();
    PinataCard* again = DealOne();
    ASSERT_EQ(again, card.Get());
    EXPECT_EQ(PrintCard(*again->gameObject()), built);

    // The next rewards take it back once, as they take a built card away once.
    const size_t parked = Parked().size();
    Master::caller().Call("rewardReceived");
    Master::caller().Call("rewardReceived");
    Frame(2);
    ASSERT_NE(card.Get(), nullptr);
    EXPECT_EQ(Parked().size(), parked + 1);
    EXPECT_TRUE(Dealt().empty());
}

// Whatever a deal left running when the card was taken back (a rare card's shake that would
// turn it, the arrival's wait that makes it tappable) does nothing once it is back, parked or
// dealt again: no flip, no sound, no sparkles, no early tap.
TEST_F(RewardCardPoolTest, NothingADealStartedRunsOnceTheCardIsTakenBack) {
    PinataCard* first = DealOne();
    ASSERT_NE(first, nullptr);
    const Handle<PinataCard> card(first);
    card->ShowGetMoney(3);
    Frame(30);
    card->CleanSelect();
    Frame(5);  // still shaking: the turn comes at the end of the shake
    Master::caller().Call("rewardReceived");
    Frame(2);
    ASSERT_NE(card.Get(), nullptr);
    const std::string parkedLooks = PrintCard(*card->gameObject());
    const size_t sounds = Audio::history().size();
    const std::vector<GameObject*>* named = World::Get().Named("cardSparkles");
    const size_t sparkles = named != nullptr ? named->size() : 0;
    Frame(200);
    EXPECT_EQ(Played("QM3_SFX_Card_Flips", sounds), 0);
    EXPECT_EQ(Played("QM3_SFX_Card_Flip_Celebration_03", sounds), 0);
    named = World::Get().Named("cardSparkles");
    EXPECT_EQ(named != nullptr ? named->size() : 0, sparkles);
    EXPECT_EQ(PrintCard(*card->gameObject()), parkedLooks) << "nothing moved the parked card";

    // Dealt, then taken back before its arrival's wait made it tappable, and dealt at once
    // again: the first deal's wait does not open the second deal early.
    ASSERT_EQ(DealOne(), card.Get());
    card->ShowGetMoney(1);
    Frame(10);
    Master::caller().Call("rewardReceived");
    Frame();
    ASSERT_EQ(DealOne(), card.Get());
    card->ShowGetMoney(1);
    Frame(20);
    EXPECT_FALSE(card->available()) << "the first deal's wait opened the second";
    Frame(10);
    EXPECT_TRUE(card->available());
}

// A parked card, dealt, is the card the deal would have built: same pieces, texts, colours,
// switches and state.
TEST_F(RewardCardPoolTest, AParkedCardDealtLooksLikeOneBuiltAtTheDeal) {
    ASSERT_FALSE(Parked().empty());
    std::unique_ptr<Loto> draw = std::move(fpi().loto);
    fpi().OpenCard({0, 0, 0}, 1, 1);
    fpi().loto = std::move(draw);
    ASSERT_EQ(Dealt().size(), 1u);
    const std::string dealt = PrintCard(*Dealt().front()->gameObject());
    GameObject* built = Puppet::instantiate("ui/bonusTicket", {0, 0, 0});
    ASSERT_NE(built, nullptr);
    built->GetComponent<PinataCard>()->MarkAsMissionReward();
    EXPECT_EQ(PrintCard(*built), dealt);
}

}  // namespace
