/*
 * Brings the glue component up against recording platform services and checks what it asks of them
 * and what it leaves in the save. The step-keeping services write a call to one shared list and
 * then hand it to their recording base, so the base's counts, flags and callbacks still work.
 * Tests script the services first and add the component second, because consent, sign-in and the
 * other start-up calls run inside StartGlue, while waits and destruction need Frame. Tests that
 * start the glue once per case also rebuild the engine, the preferences and the save template for
 * each case.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "data/FPM.h"
#include "data/Settings.h"
#include "engine/Sprite.h"
#include "services/PlexivaneAPI.h"
#include "services/ServicesSettings.h"

namespace {
// Each platform service appends what it is asked to one list, so the order across services
// shows. Outcomes are the recording services' own.
struct Steps {
    std::vector<std::string> list;
    void Add(std::string step) { list.push_back(std::move(step)); }
    long IndexOf(const std::string& step) const {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] == step) return static_cast<long>(i);
        }
        return -1;
    }
};

// Calls that are not overridden here go straight to the base and stay out of the list. A new
// override adds entries to it, so the exact list expected by the start-up test has to change with
// it.
class StepSdk : public RecordingPublisherSdkBackend {
  public:
    explicit StepSdk(Steps& steps) : steps_(steps) {}
    void Initialize(int64_t id, const std::string& key) override {
        // The save name is read at the moment of the call, so the entry tells whether the player
        // save was already open. The start-up test expects the "(save open)" form, which fails if
        // the SDK is started before the save.
        steps_.Add(SaveObject::saveName == "player" ? "sdk initialize (save open)" : "sdk initialize");
        RecordingPublisherSdkBackend::Initialize(id, key);
    }
    void SetNativeRendering(bool native) override {
        steps_.Add(native ? "native rendering on" : "native rendering off");
        RecordingPublisherSdkBackend::SetNativeRendering(native);
    }
    void SetEventListener(const std::string& object, EventListener listener) override {
        steps_.Add("sdk event listener");
        RecordingPublisherSdkBackend::SetEventListener(object, std::move(listener));
    }

  private:
    Steps& steps_;
};

class StepAdverts : public RecordingAdvertsBackend {
  public:
    explicit StepAdverts(Steps& steps) : steps_(steps) {}
    void SetConsent(bool consent) override {
        // The consent value becomes part of the step's text, so a wrong value fails the order
        // check just as a wrong position does.
        steps_.Add(consent ? "network consent yes" : "network consent no");
        RecordingAdvertsBackend::SetConsent(consent);
    }
    void Init(const std::string& key, const std::vector<std::string>& units) override {
        steps_.Add("network init");
        RecordingAdvertsBackend::Init(key, units);
    }
    void TrackNetworkState(bool track) override {
        steps_.Add("network track");
        RecordingAdvertsBackend::TrackNetworkState(track);
    }
    void ValidateIntegration() override {
        steps_.Add("network validate");
        RecordingAdvertsBackend::ValidateIntegration();
    }

  private:
    Steps& steps_;
};

class StepConsent : public RecordingConsentBackend {
  public:
    explicit StepConsent(Steps& steps) : steps_(steps) {}
    void RequestConsentInfoUpdate(bool underAge, Callback done) override {
        // Added before the base is called: the base can run the callback within the call, and the
        // form step it leads to must land after this one.
        steps_.Add("consent update");
        RecordingConsentBackend::RequestConsentInfoUpdate(underAge, std::move(done));
    }
    void LoadAndShowFormIfRequired(Callback dismissed) override {
        steps_.Add("consent form");
        RecordingConsentBackend::LoadAndShowFormIfRequired(std::move(dismissed));
    }

  private:
    Steps& steps_;
};

class StepGames : public LocalGamesServices {
  public:
    explicit StepGames(Steps& steps) : steps_(steps) {}
    void Activate() override {
        steps_.Add("games activate");
        LocalGamesServices::Activate();
    }
    void SignIn(ResultCallback callback) override {
        // Same order as for consent: a successful sign-in leads on to the cloud open, which would
        // otherwise be listed ahead of the sign-in that caused it.
        steps_.Add("games sign in");
        LocalGamesServices::SignIn(std::move(callback));
    }
    void OpenSavedGame(const std::string& name, OpenCallback callback) override {
        steps_.Add("cloud open " + name);
        LocalGamesServices::OpenSavedGame(name, std::move(callback));
    }

  private:
    Steps& steps_;
};

class PlexivaneGameObjectTest : public ServicesFixture {
  protected:
    // Installs the step-keeping services; returns the games services to script.
    StepGames& InstallSteps() {
        PublisherSdk::SetBackend(std::make_unique<StepSdk>(steps));
        Adverts::SetBackend(std::make_unique<StepAdverts>(steps));
        Consent::SetBackend(std::make_unique<StepConsent>(steps));
        auto games = std::make_unique<StepGames>(steps);
        // The reference is taken before the pointer is moved away. Moving a unique_ptr hands over
        // ownership without moving the object, so the reference holds for as long as the installed
        // services live.
        StepGames& kept = *games;
        GamesServices::Install(std::move(games));
        return kept;
    }

    // The services keep a reference to this list, so it must outlive them. TearDown swaps them out
    // before the test object, and the list with it, is destroyed.
    Steps steps;
};

// Reads services.json from the directory named by the GUMMYSLAM_ASSETS environment variable, which
// must be set. A file that cannot be opened gives an empty text, and parse throws on that as it
// does on malformed JSON, so the test fails there.
nlohmann::json SettingsFile() {
    std::ifstream file(std::string(std::getenv("GUMMYSLAM_ASSETS")) + "/services.json");
    std::stringstream text;
    text << file.rdbuf();
    return nlohmann::json::parse(text.str());
}
}  // namespace

TEST_F(PlexivaneGameObjectTest, StartUpRunsItsStepsInOrder) {
    // The part shared by both cases. Consent is "no" because the save is new and the network is
    // told before the form has been shown.
    const std::vector<std::string> beforeSignIn = {"sdk initialize (save open)",
                                                   "network consent no",
                                                   "consent update",
                                                   "consent form",
                                                   "network init",
                                                   "network track",
                                                   "network validate",
                                                   "native rendering off",
                                                   "games activate",
                                                   "games sign in"};
    struct Case {
        bool signInSucceeds;
        // Steps expected after the sign-in attempt: the cloud save is opened only when it
        // succeeds, while the SDK listener is set either way.
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {true, {"cloud open player", "sdk event listener"}},
        {false, {"sdk event listener"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signInSucceeds ? "signed in" : "sign-in fails");
        Engine::Reset();
        Preferences::DeleteAll();
        RegisterSaveTemplate();
        steps.list.clear();
        // Scripted between installing and StartGlue, since the sign-in outcome is used during
        // start-up.
        InstallSteps().signInSucceeds = c.signInSucceeds;
        StartGlue();
        std::vector<std::string> expected = beforeSignIn;
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        // The whole list is compared, so an extra or repeated step fails as surely as a missing
        // one. No Frame has run, so these steps all happen within StartGlue.
        EXPECT_EQ(steps.list, expected);
        Settings* settings = SaveObject::Get<Settings>();
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->notRegistered, !c.signInSucceeds);
        // The common properties travel with an event sent right after start-up.
        PlexivaneGameObject::plexivane->Analytics().AddEvent("probe", {});
        // AddEvent makes one more bridge call after the event itself, so the event is the last but
        // one. Its third argument holds the common properties.
        const BridgeCall& sent = bridge().calls.at(bridge().calls.size() - 2);
        EXPECT_NE(std::get<std::string>(sent.arguments.at(2)).find("\"game_username\""), std::string::npos);
    }
}

TEST_F(PlexivaneGameObjectTest, NetworkIsToldTheConsentFromBeforeTheFormAndStartsWhateverTheCheckSays) {
    struct Case {
        const char* name;
        bool answeredBefore;  // the player answered the form in an earlier session
        std::optional<std::string> updateError;
        bool expectedConsent;
    };
    const Case cases[] = {
        {"first session", false, std::nullopt, false},
        {"answered earlier", true, std::nullopt, true},
        {"update fails", false, std::string("offline"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Preferences::DeleteAll();
        RegisterSaveTemplate();
        // Shows the form directly on the service before the glue exists, which leaves an answer on
        // record as an earlier session would.
        if (c.answeredBefore) consent().LoadAndShowFormIfRequired(nullptr);
        consent().updateError = c.updateError;
        LogCapture log;
        StartGlue();
        ASSERT_FALSE(adverts().consents.empty());
        // The first value told is the one that counts here: it must reflect the answer held before
        // this session's form. The assertion above keeps front() off an empty list.
        EXPECT_EQ(adverts().consents.front(), c.expectedConsent);
        EXPECT_EQ(adverts().initCount, 1);
        EXPECT_EQ(adverts().validateCount, 1);
        // The update error must reach the log, yet the checks above still want the network started
        // and validated exactly once.
        EXPECT_EQ(log.Contains("offline"), c.updateError.has_value());
    }
}

TEST_F(PlexivaneGameObjectTest, SecondGlueDestroysItselfAndTheSaveIsOpenedOnce) {
    PlexivaneGameObject* first = StartGlue();
    PlexivaneGameObject* second = StartGlue();
    // The handle is taken while the second object still exists. It turns false once the object is
    // destroyed, which takes a frame, so the raw pointer must not be used after Frame.
    Handle<GameObject> secondObject(second->gameObject());
    Frame();
    EXPECT_EQ(PlexivaneGameObject::instance.Get(), first);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(sdk().initializeCount, 1);
}

TEST_F(PlexivaneGameObjectTest, EveryReadySignalReportsInitializedTenTicksLater) {
    // Set before StartGlue so that start-up already finds the SDK ready and begins the first wait
    // by itself.
    sdk().ready = true;
    StartGlue();
    Frame(3);
    ASSERT_TRUE(sdk().SendEvent("PLEX_API_EVENT_READY"));
    // Neither of these two events may start a wait; if one did, another report would appear within
    // the 20 ticks watched.
    sdk().SendEvent("PLEX_API_EVENT_USER_CHANGED");
    sdk().SendEvent("SOMETHING_ELSE");
    std::vector<size_t> reportsAt;
    for (int tick = 1; tick <= 20; ++tick) {
        // Comparing the count before and after one frame gives the tick of a report. Two reports
        // in the same tick would show up once here, which is why the stats are counted as well.
        const size_t before = EventsNamed("initialized").size();
        Frame();
        if (EventsNamed("initialized").size() > before) reportsAt.push_back(static_cast<size_t>(tick));
    }
    // A wait of ten runs on the eleventh pass: after start-up (3 passes gone) and after the
    // notification alike.
    EXPECT_EQ(reportsAt, (std::vector<size_t>{8, 11}));
    EXPECT_EQ(EventsNamed("initialized").front(), R"({"value":1})");
    // Each report also sends a stat of the same name with value 1, so two reports must give two
    // stats.
    int stats = 0;
    for (const auto& stat : sdk().stats) stats += stat.name == "initialized" && stat.value == 1 ? 1 : 0;
    EXPECT_EQ(stats, 2);
}

TEST_F(PlexivaneGameObjectTest, SdkNotReadyAtStartUpWaitsForItsNotification) {
    StartGlue();
    // Thirty frames are well past the eleven a wait takes, so an empty result means that no wait
    // was started, not that one is still running.
    Frame(30);
    EXPECT_TRUE(EventsNamed("initialized").empty());
    sdk().SendEvent("PLEX_API_EVENT_READY");
    Frame(11);
    EXPECT_EQ(EventsNamed("initialized").size(), 1u);
}

TEST_F(PlexivaneGameObjectTest, DeferredActionRunsOnceAtTheNextFocusAfterResume) {
    StartGlue();
    int runs = 0;
    // Starts at -1 so that a callback that never ran differs from one that ran before the SDK was
    // resumed, which would leave 0.
    int resumesSeen = -1;
    Engine::SetApplicationFocus(false);
    EXPECT_FALSE(PlexivaneGameObject::focused);
    EXPECT_EQ(sdk().pauses, 1);
    // Set while the focus is away. The first return must resume the SDK and then run it, and the
    // second return must not run it again.
    PlexivaneGameObject::nextFocusCallback = [&] {
        ++runs;
        resumesSeen = sdk().resumes;
    };
    Engine::SetApplicationFocus(true);
    Engine::SetApplicationFocus(false);
    Engine::SetApplicationFocus(true);
    EXPECT_TRUE(PlexivaneGameObject::focused);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(resumesSeen, 1);
}

TEST_F(PlexivaneGameObjectTest, PauseIsForwardedToTheAdvertisingNetwork) {
    StartGlue();
    Engine::SetApplicationPaused(true);
    Engine::SetApplicationPaused(false);
    EXPECT_EQ(adverts().pauseStates, (std::vector<bool>{true, false}));
}

TEST_F(PlexivaneGameObjectTest, BadgeShowsTheCountUpToNineAndHidesWithoutOne) {
    StartGlue();
    struct Case {
        int count;
        bool shown;
        const char* sprite;
    };
    // Counts above nine are capped, so 12 shows the sprite for 9; zero and negative counts hide
    // the badge.
    const Case cases[] = {
        {12, true, "notification_9"}, {3, true, "notification_3"}, {0, false, ""}, {-2, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        sdk().notificationCount = c.count;
        GameObject* button = GameObject::Create("bt_plex");
        GameObject* badgeObject = GameObject::Create("notifications");
        badgeObject->transform().SetParent(&button->transform());
        Sprite* badge = badgeObject->AddComponent<Sprite>();
        std::vector<SpriteDefinition> sprites;
        for (int n = 1; n <= 9; ++n) sprites.push_back({"notification_" + std::to_string(n)});
        // Starts on a sprite that no case expects, so a button that leaves the badge alone cannot
        // pass.
        badge->SetSprite(SpriteCollection::Register("badges", sprites), "notification_5");
        // Added last: the badge is checked straight afterwards without a frame, so the count, the
        // child and its sprite must be in place by now.
        button->AddComponent<PlexButtonWithNotifications>();
        EXPECT_EQ(badge->enabled(), c.shown);
        if (c.shown) {
            EXPECT_EQ(badge->spriteName(), c.sprite);
        }
    }
}

TEST_F(PlexivaneGameObjectTest, KeysAndIdsComeFromTheSettingsFile) {
    // Most expected values are read from the file, so new keys there need no change here. The few
    // literals below do have to be kept in step by hand.
    const nlohmann::json file = SettingsFile();
    StartGlue();
    const nlohmann::json& publisher = file["publisher"];
    EXPECT_EQ(sdk().gameId, publisher["gameId"].get<int64_t>());
    EXPECT_EQ(sdk().apiKey, publisher["apiKey"].get<std::string>());
    // The key ends in a space that belongs to it; trimming it on the way to the SDK would fail
    // here.
    EXPECT_EQ(sdk().apiKey.back(), ' ');
    const PlexivaneSettings& settings = PlexivaneAPI::settings;
    EXPECT_FALSE(settings.Debug);
    EXPECT_EQ(settings.PlexAnalyticsKey, publisher["analyticsKey"].get<std::string>());
    EXPECT_EQ(settings.PlexAnalyticsId, "zestrafauvo/quesoro-moxen/live");
    EXPECT_EQ(settings.DeltaCollectUrl, publisher["collectUrl"].get<std::string>());
    EXPECT_EQ(settings.DeltaEngageUrl, publisher["engageUrl"].get<std::string>());
    EXPECT_EQ(settings.DeltaEnvironmentKey, publisher["environmentKey"].get<std::string>());
    EXPECT_EQ(settings.AdjustEnvironment, "production");
    EXPECT_EQ(settings.AdjustAppToken, publisher["attributionAppToken"].get<std::string>());
    // The file supplies both the name of the entry and its value. The at() call throws when the
    // entry is absent, which also fails the test.
    EXPECT_EQ(settings.pushConfiguration.at(publisher["pushSenderIdKey"].get<std::string>()),
              publisher["pushSenderId"].get<std::string>());
    for (const char* key : {"sale", "session", "install"}) {
        EXPECT_EQ(settings.AdjustEventTokenMap.at(key),
                  publisher["attributionEventTokens"][key].get<std::string>());
    }
    EXPECT_EQ(adverts().appKey, file["adverts"]["appKey"].get<std::string>());
    EXPECT_EQ(adverts().adUnits, (std::vector<std::string>{"REWARDED_VIDEO"}));
}

TEST_F(PlexivaneGameObjectTest, SdkStartsOnceAndNamesTheMobilePlatform) {
    LogCapture log;
    PlexivaneAPI* first = PlexivaneAPI::Initialize(1, "a");
    // The second call returns the existing object and ignores its arguments: the game id stays 1
    // and the platform is logged once.
    PlexivaneAPI* again = PlexivaneAPI::Initialize(2, "b");
    EXPECT_EQ(first, again);
    EXPECT_EQ(log.Count("Plexivane target platform is mobile"), 1);
    EXPECT_TRUE(log.Contains("already initialized"));
    EXPECT_EQ(PlexivaneAPI::targetPlatform, PlexivanePlatform::Mobile);
    EXPECT_EQ(sdk().gameId, 1);
}

TEST_F(PlexivaneGameObjectTest, SignInMarksTheBuffedOutAchievementByEitherOfItsIds) {
    // An achievement can be listed under the game's own id or the one in the Android table, so
    // both must be recognised.
    const std::string platformId = FPM::androidAchievementsDictionairy.at("achiev_12_title");
    struct Case {
        std::string id;
        bool marked;
    };
    const Case cases[] = {{"12_BuffedOut", true}, {platformId, true}, {"01_FirstFlight", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Engine::Reset();
        Preferences::DeleteAll();
        RegisterSaveTemplate();
        GamesServices::Reset();
        games().signInSucceeds = true;
        // Only the id counts, not whether the platform has it complete.
        games().platformAchievements = {{"other", 0.0, false}, {c.id, 10.0, false}};
        StartGlue();
        EXPECT_EQ(SaveObject::Get<Progress>()->previouslyBuffedOut, c.marked);
        EXPECT_FALSE(SaveObject::Get<Settings>()->notRegistered);
    }
}
