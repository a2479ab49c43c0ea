/*
 * Holds the menus' page files, the controller's handler table and a written contract against one
 * another, so that a renamed or reshaped handler shows up here and not as a dead button. Names are
 * looked up through Find, which yields an entry with its shape or null, and the page files are
 * walked as JSON to collect the names they bind. The developer's handlers are checked in both
 * kinds of build. The last tests create binders by hand to see what a missing name logs and how a
 * handler without parameters is called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FrontEndFixture.h"
#include "data/Master.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/TemplateFiles.h"
#include "frontend/FrontEndAssets.h"
#include "hud/ShopButtonProxy.h"
#include "ui/UIBinders.h"
#include "ui/UIHandlers.h"

namespace {
using Shape = UIHandlerObject::Shape;

// One row of the contract. The shape is part of it because the binders differ in what they can
// call: a button needs an Action, which takes the element, while a Condition gives an answer and a
// Plain handler takes nothing.
struct Expected {
    const char* name;
    Shape shape;
};

// The contract with the pages: each name, spelled as the pages spell it, with its shape.
// Sliders are buttons, so their handlers take the element like any button's.
const Expected kContract[] = {
    {"Minimize", Shape::Action},
    {"HideMe", Shape::Action},
    {"OnSaveRefresh", Shape::Plain},
    {"UpdateMissionScreens", Shape::Plain},
    {"OnShowTitleScreen", Shape::Action},
    {"OnHideTitleScreen", Shape::Action},
    {"ShowHalloweenWelcome", Shape::Action},
    {"ShowHolidayWelcome", Shape::Action},
    {"TitleScreenStart", Shape::Action},
    {"showComicStripBegin2", Shape::Action},
    {"showComicStripBegin3", Shape::Action},
    {"showComicStripEnd2", Shape::Action},
    {"endComicEnd", Shape::Action},
    {"PlayGame", Shape::Action},
    {"RestartGame", Shape::Action},
    {"RestartGame2", Shape::Action},
    {"RestartGameFromPause", Shape::Action},
    {"RestartGameInDebrief", Shape::Action},
    {"RestartGameDebrief", Shape::Action},
    {"EndGame", Shape::Action},
    {"GotoShopFromPause", Shape::Action},
    {"GotoShopFromGameplay", Shape::Action},
    {"GotoShopFromGameplayInDebrief", Shape::Action},
    {"GotoShopFromHub", Shape::Action},
    {"GotoMainScreen", Shape::Action},
    {"FinishedGameRestart", Shape::Action},
    {"transitionAvailable", Shape::Condition},
    {"CallPause", Shape::Action},
    {"ResumeGame", Shape::Action},
    {"TogglePause", Shape::Action},
    {"CanPauseTrue", Shape::Action},
    {"CanPauseFalse", Shape::Action},
    {"ShowMissions", Shape::Action},
    {"OnShowDebrief", Shape::Action},
    {"DecideNextDebriefScreen", Shape::Action},
    {"FinishGameClose", Shape::Action},
    {"BeginStompListenForPopup", Shape::Action},
    {"TogglePortal", Shape::Action},
    {"ToggleTimeAttack", Shape::Action},
    {"CallNewChar", Shape::Action},
    {"FinishedPopup", Shape::Action},
    {"Flash", Shape::Plain},
    {"ResetGameMaybePopup", Shape::Action},
    {"ResetGame", Shape::Action},
    {"OnPressPlex", Shape::Action},
    {"IsNoWeb", Shape::Condition},
    {"IsNoWebAndNoAmazon", Shape::Condition},
    {"ShowSettings", Shape::Action},
    {"OnShowSettings", Shape::Action},
    {"OnSFXSliderUpdated", Shape::Action},
    {"OnBGMSliderUpdated", Shape::Action},
    {"ChangeLanguage", Shape::Action},
    {"ShowLanguageMenu", Shape::Action},
    {"ChangeQuality", Shape::Action},
    {"CreditPopup", Shape::Action},
    {"SelectMe", Shape::Action},
    {"UnSelectMe", Shape::Action},
    {"HideMe2", Shape::Action},
    {"GotoShopT", Shape::Action},
    {"buyFajita", Shape::Action},
    {"BuyChili", Shape::Action},
    {"BuyPaparazzi", Shape::Action},
    {"OnHideCantBuy", Shape::Action},
    // ---- shop screen, adverts, chest keys, cards, time travel, dust, rating, services ----
    {"OnShowShop", Shape::Action},
    {"OnHideShop", Shape::Action},
    {"OnShowHub", Shape::Action},
    {"UpdateShop", Shape::Action},
    {"ShowShopMain", Shape::Action},
    {"ShowShopMainInstant", Shape::Action},
    {"ShowShopEnemies", Shape::Action},
    {"ShowTabConsumables", Shape::Action},
    {"ShowTabOpponents", Shape::Action},
    {"ShowConsumableBuy", Shape::Action},
    {"ShowAchievements", Shape::Action},
    {"CheckIfAnythingElse", Shape::Action},
    {"OnShowShopSection", Shape::Action},
    {"OnShowShopSectionImmediate", Shape::Action},
    {"OnRecipesOpen", Shape::Action},
    {"unlockRecipe", Shape::Action},
    {"openRecipe", Shape::Action},
    {"ShowRecipes", Shape::Action},
    {"ShowRecipesLocked", Shape::Action},
    {"ShowGlitchShopLocked", Shape::Action},
    {"ShowNewGamePlusScreenLocked", Shape::Action},
    {"HasPopTarts", Shape::Condition},
    {"CheckForPopupsAndFingers", Shape::Plain},
    {"UpdateRecipeNumber", Shape::Plain},
    {"UpdatePopTarts", Shape::Plain},
    {"ShowAd", Shape::Action},
    {"JustShowAd", Shape::Action},
    {"ContinueToAfterAd", Shape::Action},
    {"ShowAdIntro", Shape::Action},
    {"ShowPinata", Shape::Action},
    {"ShowPinataAfter", Shape::Action},
    {"ShowPinataAsk", Shape::Action},
    {"NegativeSecondChance", Shape::Action},
    {"NoPinata", Shape::Action},
    {"BeginPinata", Shape::Action},
    {"BeginSuperPinata", Shape::Action},
    {"HitPinata", Shape::Action},
    {"PressFinishPinataButton", Shape::Action},
    {"GetSinglePinataFromTimed", Shape::Action},
    {"ThreePinatasAd", Shape::Action},
    {"PutMeInPinataAnim", Shape::Action},
    {"AskPermissions", Shape::Action},
    {"afterAdCallback", Shape::Plain},
    {"afterAdCallbackFailed", Shape::Plain},
    {"AdFailed", Shape::Plain},
    {"NoAdAvailable", Shape::Plain},
    {"ThreePinatasNoAd", Shape::Plain},
    {"OntimeUpdate", Shape::Plain},
    {"OntimeUpdateInScreen", Shape::Plain},
    {"UpgradeChest", Shape::Action},
    {"UpgradeChest2", Shape::Action},
    {"GotoFlash", Shape::Action},
    {"ShowBuyWithMoney", Shape::Action},
    {"ShowMoneySection1", Shape::Action},
    {"ShowMoneySection2", Shape::Action},
    {"ShowMoneySection2Instant", Shape::Action},
    {"ShowMoneySection3", Shape::Action},
    {"OnShowCantBuy", Shape::Action},
    {"OnShowShopBuySection", Shape::Action},
    {"OnShowShopBuySectionImmediate", Shape::Action},
    {"GetGameInventory", Shape::Action},
    {"ChestCanBeUpgraded", Shape::Condition},
    {"OnSpawnKeyFinished", Shape::Plain},
    {"ShowMySelectClip", Shape::Action},
    {"HideMySelectClip", Shape::Action},
    {"ShowClickMe", Shape::Action},
    {"HideClickMe", Shape::Action},
    {"ClickParent", Shape::Action},
    {"ShowNewGamePlusScreen", Shape::Action},
    {"NewGamePlusActivate", Shape::Action},
    {"NewGamePlusActivate2", Shape::Action},
    {"NewGamePlusActivate3", Shape::Action},
    {"BigBoomBack", Shape::Action},
    {"FinishStrip3", Shape::Action},
    {"IsNGP", Shape::Condition},
    {"GiveTheDust", Shape::Action},
    {"RiftOverflow", Shape::Condition},
    {"HasDoubleCandy", Shape::Condition},
    {"GiveCandy", Shape::Plain},
    {"addDustFromMultiplier", Shape::Plain},
    {"GoRatePop", Shape::Action},
    {"GoFeedbackPop", Shape::Action},
    {"HideRatingFlow", Shape::Action},
    {"GoRatePop2", Shape::Action},
    {"GoFeedbackPop2", Shape::Action},
    {"HideRatingFlow2", Shape::Action},
    {"GoRateOnline", Shape::Action},
    {"GoRateOnlineAfterThanks", Shape::Action},
    {"TooglePushNotifications", Shape::Action},
    {"YesPushNotif", Shape::Action},
    {"NoPushNotif", Shape::Action},
    {"YesPushNotif0", Shape::Action},
    {"NoPushNotif0", Shape::Action},
    {"SendPushNotification", Shape::Plain},
    {"SupportEmailUs", Shape::Action},
    {"OpenCMP", Shape::Action},
    {"OpenGameServices", Shape::Action},
    {"FacebookConnect", Shape::Action},
    {"FacebookConnectInDebrief", Shape::Action},
    {"FacebookConnectLoadLeaderboard", Shape::Action},
    {"FacebookDisconnect", Shape::Action},
    {"FacebookFindFriends", Shape::Action},
    {"CancelConnect", Shape::Action},
    {"OnShowLeaderboards", Shape::Action},
    {"ScrollLeaderboardUp", Shape::Action},
    {"ScrollLeaderboardDown", Shape::Action},
    {"ClickContinueLeaderboard", Shape::Action},
    {"ShowHiScoresInDebriefTA", Shape::Action},
    {"NoLeaderboard", Shape::Action},
    {"ShowAdMultScreen", Shape::Action},
    {"OnCloseAdMult", Shape::Action},
    {"SelectMyCard", Shape::Action},
    {"LoggedToFacebook", Shape::Condition},
    {"NoFriend", Shape::Condition},
    {"ButtonReaction", Shape::Action},
    {"OnNewGameScreenShown", Shape::Action},
    {"RaiseMoneyMult", Shape::Action},
    {"RaiseMaxOverclock", Shape::Action},
    {"RaiseMaxMultiplier", Shape::Action},
    {"StartingMoney", Shape::Action},
    {"RegisterToCenter", Shape::Action},
    {"ActivateScrollCamera", Shape::Action},
    {"DeactivateScrollCamera", Shape::Action},
    {"BigSplosion", Shape::Action},
    {"ShowMoneySection4", Shape::Action},
    {"ShowCloudPopUp", Shape::Action},
    {"IsInHalloween", Shape::Condition},
    {"IsInHoliday", Shape::Condition},
    {"OnFlashSaleEverything", Shape::Condition},
};

// Names that only a developer build binds.
// The developer's handlers: free cash, free pinatas, a sale on demand and the tests of the
// adverts, the rating flow and the notifications. A release build binds none of them.
const char* const kDebugOnly[] = {"AddCash",
                                  "ShowAdTest",
                                  "ShowPinataAskTest",
                                  "ShowPinataTest",
                                  "startRatingFlowTest",
                                  "startRatingFlowTest2",
                                  "TestLocalNotifications",
                                  "SpawnFlashSale",
                                  "pinataPack1",
                                  "pinataPack2",
                                  "pinataPack3",
                                  "pinataPack4"};

// One handler name as a page file binds it, kept with the file and the component type so that a
// failure can point to its source and the shape can be judged by the binder.
struct Binding {
    std::string file;
    std::string type;
    std::string function;
};

// Walks an object and its descendants depth first and appends to out, which is never cleared, so
// one list can gather several files. Absent "components" or "children" count as empty arrays and
// end the walk quietly.
void CollectBindings(const nlohmann::json& object, const std::string& file, std::vector<Binding>& out) {
    for (const auto& component : object.value("components", nlohmann::json::array())) {
        const std::string type = component.value("type", "");
        // "fields" must be tested before it is indexed, since reading a missing key of a const
        // JSON object is undefined. Components that bind no function are passed over.
        if (!component.contains("fields") || !component["fields"].contains("function")) continue;
        // A "function" that isn't a string makes get throw, which fails the calling test.
        out.push_back({file, type, component["fields"]["function"].get<std::string>()});
    }
    for (const auto& child : object.value("children", nlohmann::json::array()))
        CollectBindings(child, file, out);
}

// Every handler name written in the menus' page files.
std::vector<Binding> MenuBindings() {
    // Paths are taken from the same list the front end's packs use, so a pack added there is
    // covered here without a change.
    std::vector<Binding> bindings;
    for (const char* path : FrontEndAssets::kPackPaths) {
        const std::filesystem::path file =
            std::filesystem::path(TemplateFiles::root()) / (std::string(path) + ".json");
        std::ifstream in(file);
        EXPECT_TRUE(in.good()) << file;
        // The failed expectation above is already recorded; skipping the file avoids parsing a
        // dead stream, which would throw, and lets the remaining files be read and reported in the
        // same run.
        if (!in.good()) continue;
        CollectBindings(nlohmann::json::parse(in), path, bindings);
    }
    return bindings;
}

class FPIHandlersTest : public FrontEndFixture {};
}  // namespace

TEST_F(FPIHandlersTest, EveryNameOfTheContractResolvesWithItsShape) {
    for (const Expected& row : kContract) {
        const UIHandlerObject::Entry* entry = fpi().Find(row.name);
        // The entry is read on the next line, so a missing name has to stop the test, whereas a
        // wrong shape only fails its row and lets the others be checked.
        ASSERT_NE(entry, nullptr) << row.name;
        EXPECT_EQ(entry->shape, row.shape) << row.name;
    }
}

TEST_F(FPIHandlersTest, EveryRowOfTheTableResolvesInADeveloperBuild) {
    // The table is bound when the controller is made: make it again in a developer build.
    StartUpFixture::TearDown();
    StartUpFixture::SetUp();  // a fresh engine starts as a release build
    // The order matters: SetUp leaves a release build, so the flag is raised after it, and it must
    // be up before the initialisation below for the developer's rows to be bound.
    Master::isDebug = true;
    Master::MandatoryInitialize();
    // Goes through the whole table, developer rows included, and resolves each by the route a
    // binder takes, through UIMethod, and not through Find.
    for (const FPIHandlerRow& row : FPI::HandlerRows()) {
        const UIMethod method = UIMethod::Resolve(&fpi(), std::string(row.name));
        EXPECT_TRUE(method.found()) << row.name;
    }
}

TEST_F(FPIHandlersTest, EveryNameTheMenusBindResolvesWithTheShapeOfItsBinder) {
    const std::vector<Binding> bindings = MenuBindings();
    // With no bindings the loop below would pass without checking anything.
    ASSERT_FALSE(bindings.empty());
    for (const Binding& b : bindings) {
        // Names the file, the binder and the handler in each failure, as the same handler may be
        // bound in many places.
        SCOPED_TRACE(b.file + ": " + b.type + " " + b.function);
        const UIHandlerObject::Entry* entry = fpi().Find(b.function);
        ASSERT_NE(entry, nullptr);
        // A reaction can call a handler with or without the element, so Action and Plain both suit
        // it, but it has no use for a Condition's answer. The other binders collected from the
        // pages must name an Action.
        if (b.type == "UIReactionFunction") {
            EXPECT_NE(entry->shape, Shape::Condition);
        } else {
            EXPECT_EQ(entry->shape, Shape::Action);
        }
    }
}

TEST_F(FPIHandlersTest, AButtonHandsItselfToItsHandler) {
    fpi().StartMinimize();
    // The popup needs some frames to come up, and the press makes sense only once it is shown.
    Frame(20);
    ASSERT_TRUE(Shown("pop_minimizeMe"));
    // HideMe finds the page from the element it is handed, so the popup closes only if the button
    // passes itself.
    Press("bt_minimizeNo");  // bound to HideMe: hides the page that holds this very button
    EXPECT_FALSE(Shown("pop_minimizeMe"));
}

// Three sources have to agree: the list above, the debugOnly mark in the table and what Find
// returns in a release build. A developer's handler added without its mark fails here, and so does
// a marked one that is not listed.
TEST_F(FPIHandlersTest, AReleaseHandlerTableHoldsNoDeveloperHandler) {
    // The table marks exactly the developer's handlers, and a release build binds none it marks.
    for (const FPIHandlerRow& row : FPI::HandlerRows()) {
        const bool listed =
            std::find(std::begin(kDebugOnly), std::end(kDebugOnly), row.name) != std::end(kDebugOnly);
        EXPECT_EQ(row.debugOnly, listed) << row.name;
        // An equality of two truths, so it fails both when a marked row is bound and when an
        // ordinary row is not.
        EXPECT_EQ(fpi().Find(std::string(row.name)) == nullptr, row.debugOnly) << row.name;
    }
    // The other direction: a listed name that has left the table or is misspelled would go
    // unnoticed above, because that loop sees table rows only.
    for (const char* name : kDebugOnly) {
        const bool inTable = std::any_of(FPI::HandlerRows().begin(), FPI::HandlerRows().end(),
                                         [name](const FPIHandlerRow& row) { return row.name == name; });
        EXPECT_TRUE(inTable) << name;
    }
}

// Checks the lookup and then the effect. Null from Find shows that no page can bind these names,
// and the steps after it show that the hidden sequence does not lead to the bonus by another way.
TEST_F(FPIHandlersTest, AReleaseBuildCannotReachTheDeveloperMoneyHandlers) {
    for (const char* name : kDebugOnly) EXPECT_EQ(fpi().Find(name), nullptr) << name;
    // Even with the hidden sequence entered, the publisher button only opens the publisher's
    // window, and no frame runs the bonus.
    ShopButtonProxy::cheatStep = static_cast<int>(ShopButtonProxy::cheatchecksum.size());
    progress().golds = 0;
    // The button stays held through the press and the three frames after it, so a bonus that runs
    // while the mouse is down would have its chance to show.
    Input::PressKey(KeyCode::Mouse0);
    fpi().OnPressPlex(nullptr);
    Frame(3);
    Input::ReleaseKey(KeyCode::Mouse0);
    // The step is static and would otherwise stay at the end of the sequence after this test.
    ShopButtonProxy::ResetCheat();
    EXPECT_FALSE(FPI::cheatUpdate);
    EXPECT_EQ(progress().golds, 0);
}

// The same unknown name is given to two binders. ShowOnlyIf has to decide whether its object
// shows, so a miss is logged as an error, while a button that can't find its handler logs a
// warning and its press has no effect.
TEST_F(FPIHandlersTest, AMissingConditionIsADataErrorWhileAMissingButtonHandlerOnlyDoesNothing) {
    struct Row {
        bool condition;
        LogLevel level;
    };
    for (Row row : {Row{true, LogLevel::Error}, Row{false, LogLevel::Warning}}) {
        // Made anew for each row, so that the count below holds the lines of one binder only.
        LogCapture log;
        GameObject* object = GameObject::Create("binder");
        // The object stays inactive while the component is added and given its name, so the name
        // is in place by the time the object becomes active.
        object->SetActive(false);
        if (row.condition) {
            object->AddComponent<ShowOnlyIf>()->function = "NoSuchCondition";
        } else {
            object->AddComponent<UIButton>()->function = "NoSuchCondition";
        }
        object->SetActive(true);
        // Only the button's row has something to press; on the condition's row the lookup gives
        // null and the step is skipped.
        if (auto* button = object->GetComponent<UIButton>()) button->Invoke();  // nothing happens
        Frame(2);
        int misses = 0;
        for (const LogLine& line : log.Lines()) {
            // Other lines may be logged in the meantime, and only those that mention the missing
            // name are judged.
            if (line.text.find("NoSuchCondition") == std::string::npos) continue;
            ++misses;
            EXPECT_EQ(line.level, row.level) << line.text;
        }
        // One line is expected, although two frames have passed, so a miss must not be repeated
        // each frame. The count also guards the level check above, which would pass unseen if
        // nothing were logged.
        EXPECT_EQ(misses, 1) << (row.condition ? "condition" : "button");
        Object::Destroy(object);
        // Gives the destroyed object a frame to go before the next row creates another of the same
        // name.
        Frame();
    }
}

// Flash is Plain in the contract, but the reaction sits on a page and so has an element to offer.
// The call must leave the element out and still go through, which the white flash shows.
TEST_F(FPIHandlersTest, AReactionOnAnElementCallsAMethodThatTakesNothingWithoutIt) {
    LogCapture log;
    GameObject* object = GameObject::Create("pageWithFlash");
    // As with the binders above, the trigger and the name are set before the object becomes
    // active.
    object->SetActive(false);
    auto* page = object->AddComponent<UIPage>();
    auto* reaction = object->AddComponent<UIReactionFunction>();
    reaction->trigger = ReactionTrigger::Show;
    reaction->function = "Flash";
    object->SetActive(true);
    page->Show();
    Frame(2);
    EXPECT_TRUE(Shown("WhiteFlash"));
    // Only errors fail the test, so lines of a lower level may appear while the page shows.
    for (const LogLine& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}
