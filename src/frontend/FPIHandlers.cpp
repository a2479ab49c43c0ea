#include <array>
#include <type_traits>

#include "data/Master.h"
#include "frontend/FPI.h"
#include "ui/UISlider.h"

namespace {
using Row = FPIHandlerRow;

// Every name the pages may bind, exactly as they spell it. A page element resolves its name
// here once, when it is created; renaming a row breaks every page that uses it.
constexpr auto kHandlerRows = std::to_array<Row>({
    // start-up and the back key
    {"Minimize", &FPI::Minimize},
    {"HideMe", &FPI::HideMe},
    {"OnSaveRefresh", &FPI::OnSaveRefresh},
    {"UpdateMissionScreens", &FPI::UpdateMissionScreens},
    // screen transitions and the play flow
    {"OnShowTitleScreen", &FPI::OnShowTitleScreen},
    {"OnHideTitleScreen", &FPI::OnHideTitleScreen},
    {"ShowHalloweenWelcome", &FPI::ShowHalloweenWelcome},
    {"ShowHolidayWelcome", &FPI::ShowHolidayWelcome},
    {"TitleScreenStart", &FPI::TitleScreenStart},
    {"showComicStripBegin2", &FPI::showComicStripBegin2},
    {"showComicStripBegin3", &FPI::showComicStripBegin3},
    {"showComicStripEnd2", &FPI::showComicStripEnd2},
    {"endComicEnd", &FPI::endComicEnd},
    {"PlayGame", &FPI::PlayGame},
    {"RestartGame", &FPI::RestartGame},
    {"RestartGame2", &FPI::RestartGame2},
    {"RestartGameFromPause", &FPI::RestartGameFromPause},
    {"RestartGameInDebrief", &FPI::RestartGameInDebrief},
    {"RestartGameDebrief", &FPI::RestartGameDebrief},
    {"EndGame", &FPI::EndGame},
    {"GotoShopFromPause", &FPI::GotoShopFromPause},
    {"GotoShopFromGameplay", &FPI::GotoShopFromGameplay},
    {"GotoShopFromGameplayInDebrief", &FPI::GotoShopFromGameplayInDebrief},
    {"GotoShopFromHub", &FPI::GotoShopFromHub},
    {"GotoMainScreen", &FPI::GotoMainScreen},
    {"FinishedGameRestart", &FPI::FinishedGameRestart},
    {"transitionAvailable", &FPI::transitionAvailable},
    // pause, debrief hooks, the stomp tutorial and the run switches
    {"CallPause", &FPI::CallPause},
    {"ResumeGame", &FPI::ResumeGame},
    {"TogglePause", &FPI::TogglePause},
    {"CanPauseTrue", &FPI::CanPauseTrue},
    {"CanPauseFalse", &FPI::CanPauseFalse},
    {"ShowMissions", &FPI::ShowMissions},
    {"OnShowDebrief", &FPI::OnShowDebrief},
    {"DecideNextDebriefScreen", &FPI::DecideNextDebriefScreen},
    {"FinishGameClose", &FPI::FinishGameClose},
    {"BeginStompListenForPopup", &FPI::BeginStompListenForPopup},
    {"TogglePortal", &FPI::TogglePortal},
    {"ToggleTimeAttack", &FPI::ToggleTimeAttack},
    {"CallNewChar", &FPI::CallNewChar},
    {"FinishedPopup", &FPI::FinishedPopup},
    {"Flash", &FPI::Flash},
    // reset, the publisher button and the predicates
    {"ResetGameMaybePopup", &FPI::ResetGameMaybePopup},
    {"ResetGame", &FPI::ResetGame},
    {"OnPressPlex", &FPI::OnPressPlex},
    {"AddCash", &FPI::AddCash, true},
    {"IsNoWeb", &FPI::IsNoWeb},
    {"IsNoWebAndNoAmazon", &FPI::IsNoWebAndNoAmazon},
    // names old shop pages still carry; they are accepted and do nothing
    {"SelectMe", &FPI::AcceptedAndIgnored},
    {"UnSelectMe", &FPI::AcceptedAndIgnored},
    {"HideMe2", &FPI::AcceptedAndIgnored},
    {"GotoShopT", &FPI::AcceptedAndIgnored},
    {"buyFajita", &FPI::AcceptedAndIgnored},
    {"BuyChili", &FPI::AcceptedAndIgnored},
    {"BuyPaparazzi", &FPI::AcceptedAndIgnored},
    {"OnHideCantBuy", &FPI::AcceptedAndIgnored},
    // the glitch shop
    {"ShowGlitchShop", &FPI::ShowGlitchShop},
    {"SelectMyModEntry", &FPI::SelectMyModEntry},
    {"ChangePeopleMaybe", &FPI::ChangePeopleMaybe},
    // settings and the language menu
    {"ShowSettings", &FPI::ShowSettings},
    {"OnShowSettings", &FPI::OnShowSettings},
    {"OnSFXSliderUpdated", &FPI::OnSFXSliderUpdated},
    {"OnBGMSliderUpdated", &FPI::OnBGMSliderUpdated},
    {"ChangeLanguage", &FPI::ChangeLanguage},
    {"ShowLanguageMenu", &FPI::ShowLanguageMenu},
    {"ChangeQuality", &FPI::ChangeQuality},
    {"CreditPopup", &FPI::CreditPopup},
    // ---- debrief: its page, the mission page and the pause page's missions ----
    {"OnCloseDebrief", &FPI::OnCloseDebrief},
    {"FastForwardDebrief", &FPI::FastForwardDebrief},
    {"VerifyIfMissionsCompleted", &FPI::VerifyIfMissionsCompleted},
    {"ClickContinueMissionDebrief", &FPI::ClickContinueMissionDebrief},
    {"UpdatePauseScreen", &FPI::UpdatePauseScreen},
    {"ShowMissionsInHud", &FPI::ShowMissionsInHud},
});
}  // namespace

std::span<const FPIHandlerRow> FPI::HandlerRows() {
    return kHandlerRows;
}

void FPI::RegisterHandlers() {
    for (const Row& row : kHandlerRows) {
        if (row.debugOnly && !Master::isDebug) continue;
        std::string name(row.name);
        std::visit(
            [this, &name](auto method) {
                using M = decltype(method);
                if constexpr (std::is_same_v<M, Row::Item>) {
                    AddAction(std::move(name), [this, method](UIItem* item) { (this->*method)(item); });
                } else if constexpr (std::is_same_v<M, Row::Slider>) {
                    // A slider is a button: it hands itself over as the pressed element.
                    AddAction(std::move(name), [this, method](UIItem* item) {
                        (this->*method)(dynamic_cast<UISlider*>(item));
                    });
                } else if constexpr (std::is_same_v<M, Row::Plain>) {
                    AddPlain(std::move(name), [this, method] { (this->*method)(); });
                } else {
                    AddCondition(std::move(name), [this, method] { return (this->*method)(); });
                }
            },
            row.method);
    }
}
