// The buttons that reach outside services (support mail, consent form, games services, the
// friends list and its leaderboard, the advert multiplier screen) and the small handlers that
// belong to no larger family: button feedback, layout refresh, a few pages, the occasion tests
// and the card burst.
#include <string>
#include <vector>

#include "data/Master.h"
#include "data/MissionMaster2.h"
#include "data/PlexStats.h"
#include "data/Progress.h"
#include "data/Settings.h"
#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/GamesServices.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/TweenShortcuts.h"
#include "framework/DeviceID.h"
#include "framework/Puppet.h"
#include "framework/SaveObject.h"
#include "frontend/CheckedNumbers.h"
#include "frontend/Debrief.h"
#include "frontend/FPI.h"
#include "frontend/FPIPageTools.h"
#include "hud/CenterMe.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "services/FBManager.h"
#include "services/FacebookEntry.h"
#include "services/GooglePlayCloudSave.h"
#include "services/PlexivaneGameObject.h"
#include "services/UserConsentMessagingManager.h"
#include "shop/StoreCards.h"
#include "ui/UIControl.h"

using namespace FPIPages;
using GS::FBManager;

namespace {
// What support needs to find the player: the game's version and the device. The save itself
// never leaves the device this way.
std::string SupportText() {
    return "Version: " + std::to_string(Master::version) + "\nDevice: " + DeviceID::id();
}

void FriendsLogin() {
    if (FBManager* friends = FBManager::instance.Get()) friends->InitNLogin();
}

// Replaces whatever callback was set before; nullptr clears it. Without a manager the callback is
// dropped.
void SetFriendsLoginCallback(std::function<void()> callback) {
    if (FBManager* friends = FBManager::instance.Get()) friends->loginCallback = std::move(callback);
}

// The consent check takes a callback, but nothing here depends on its outcome.
void CMPEmptyCallback(bool /*completed*/) {}
}  // namespace

void FPI::SupportEmailUs(UIItem* /*item*/) {
    // The mail link carries only the address, so the version and device go to the clipboard for
    // the player to paste.
    App::SetClipboard(SupportText());
    const std::string mail = "mailto:" + PlexivaneGameObject::servicesSettings.supportAddress;
    Log::Info("Support mail: " + mail);
    App::OpenURL(mail);
}

void FPI::OpenCMP(UIItem* /*item*/) {
    // The stored consent is reset first, so the check that follows does not start from the earlier
    // answer.
    UserConsentMessagingManager::ResetConsent();
    UserConsentMessagingManager::CheckUserConsentStatus(CMPEmptyCallback);
}

void FPI::OpenGameServices(UIItem* /*item*/) {
    GamesServices& platform = GamesServices::Get();
    // A signed-in player goes straight to the achievements; the rest of the method is for signing
    // in first.
    if (platform.IsSignedIn()) {
        ShowAchievementsUI();
        return;
    }
    // The answer can arrive after this object is gone, so the callbacks hold a Handle instead of
    // this.
    Handle<FPI> self(this);
    platform.SignIn([self](bool success) {
        Settings* settings = SaveObject::Get<Settings>();
        // Recorded for a failure too: a refused sign-in leaves notRegistered true and ends here.
        if (settings != nullptr) settings->notRegistered = !success;
        if (!success) return;
        GooglePlayCloudSave::Instance().SaveToCloud(SaveObject::saveName, false);
        GamesServices::Get().LoadAchievements([](const std::vector<GamesServices::Achievement>& list) {
            const std::string& platformId = PlexivaneGameObject::servicesSettings.buffedOutAchievementId;
            for (const GamesServices::Achievement& a : list) {
                // The achievement can be reported under the game's own id or the platform's. The
                // empty check keeps an unset platform id from matching an entry that has no id.
                const bool buffedOut = a.id == "12_BuffedOut" || (!platformId.empty() && a.id == platformId);
                if (!buffedOut) continue;
                if (Progress* progress = SaveObject::Get<Progress>()) progress->previouslyBuffedOut = true;
            }
            // Called inside the load callback, after the loop, so previouslyBuffedOut is already
            // restored when the achievements are submitted.
            MissionMaster2::SubmitAllAchievements();
        });
        // These 30 ticks start at the sign-in, not at the end of the achievement load, so the
        // screen can open before the list has arrived.
        Later(
            [self] {
                if (FPI* fpi = self.Get()) fpi->ShowAchievementsUI();
            },
            30, "openGoogleAchievement");
    });
}

void FPI::ShowAchievementsUI() {
    GamesServices::Get().ShowAchievementsUI();
}

// ---- friends and the time-attack leaderboard -----------------------------------------------

void FPI::FacebookConnect(UIItem* /*item*/) {
    if (GameMaster::ingame) {
        SetFriendsLoginCallback([] { FBManager::LoadLeaderboard(GameHelper::OnFacebookFriendsLoaded); });
    } else {
        // Outside a run there is no leaderboard to fill, so a callback left from an earlier
        // connect is cleared before logging in.
        SetFriendsLoginCallback(nullptr);
    }
    FriendsLogin();
}

void FPI::FacebookDisconnect(UIItem* /*item*/) {
    if (FBManager* friends = FBManager::instance.Get()) friends->LogoutFB();
}

void FPI::FacebookConnectInDebrief(UIItem* /*item*/) {
    Handle<FPI> self(this);
    // Set before FriendsLogin, so it is in place however quickly the login completes.
    CustomLoginCallback = [self] {
        FBManager::LoadLeaderboard([](const std::vector<std::shared_ptr<FacebookEntry>>& entries) {
            GameHelper::OnFacebookFriendsLoaded(entries);
            if (Debrief::inst().willShowBestDist) PostScore();
            UIItem* field = UI::Get("fieldTotalPoints", false);
            // Only a debrief whose points field is on screen has already added this run's points.
            if (field != nullptr && field->gameObject()->activeInHierarchy()) {
                // Showing the time-attack debrief again adds the run's points once more.
                Progress* progress = SaveObject::Get<Progress>();
                GameHelper* run = GameHelper::instance.Get();
                // Takes the points off so that the new showing brings the total back to where it
                // was. With a distance of 1200 and a total of 500, 12 points come off, leaving
                // 488, and the debrief adds the 12 again. The value is widened to 64 bits before
                // the minus, so negating it cannot overflow.
                if (progress != nullptr && run != nullptr)
                    progress->timeAttackTotalPoints =
                        CheckedNumbers::Add(progress->timeAttackTotalPoints,
                                            -int64_t{CheckedNumbers::ToInt(run->distance * 0.01f)});
            }
            // Hidden and shown again so the page opens anew with the friends loaded. The
            // correction above has to come first, because showing the page adds the points.
            Hide("sc_debriefTimeAttack");
            Show("sc_debriefTimeAttack");
        });
        // One use only: a later login must not take the points off again.
        if (FPI* fpi = self.Get()) fpi->CustomLoginCallback = nullptr;
    };
    FriendsLogin();
}

void FPI::CancelConnect(UIItem* item) {
    HideMe(item);
    // Without this, a login that completes after the cancel would still run the callback
    // FacebookConnect set.
    SetFriendsLoginCallback(nullptr);
}

void FPI::FacebookConnectLoadLeaderboard(UIItem* item) {
    // Loads nothing itself; it moves the debrief on, and a set blockNextDebrief can swallow the
    // call.
    DecideNextDebriefScreen(item);
}

void FPI::NoLeaderboard(UIItem* /*item*/) {
    Hide("pop_connectFacebook");
    // Asks the Debrief directly after 10 ticks, so blockNextDebrief is neither tested nor used up.
    Later([] { Debrief::inst().DecideNextDebriefScreen(); }, 10);
}

void FPI::ShowHiScoresInDebriefTA(UIItem* /*item*/) {
    Show("sc_timeAttackDebrief");
}

void FPI::ClickContinueLeaderboard(UIItem* /*item*/) {
    Hide("sc_timeAttackDebrief");
}

void FPI::ScrollLeaderboardUp(UIItem* /*item*/) {
    // Moves the visible window by five entries: from a first index of 10, up asks for 5 and down
    // asks for 15.
    LeaderboardEntry::ShowWithFirstIndex(LeaderboardEntry::firstShown - 5);
}

void FPI::ScrollLeaderboardDown(UIItem* /*item*/) {
    LeaderboardEntry::ShowWithFirstIndex(LeaderboardEntry::firstShown + 5);
}

// ---- the advert multiplier screen ----------------------------------------------------------

void FPI::ShowAdMultScreen(UIItem* /*item*/) {
    // Shown before the update, because Show loads the page on demand and its elements may not
    // exist earlier.
    Show("sc_adMultScreen");
    OntimeUpdateInScreen();
}

void FPI::OnCloseAdMult(UIItem* /*item*/) {
    if (GameMaster::ingame) Debrief::inst().UpdateMoneyachiVisualAfterMoneyachiZone();
}

void FPI::SelectMyCard(UIItem* item) {
    if (item == nullptr) return;
    // The pressed item may be a part inside the card, so the card is searched for upwards.
    if (AdMultCard* card = item->gameObject()->GetComponentInParent<AdMultCard>()) card->OnSelect();
}

// ---- small handlers ------------------------------------------------------------------------

void FPI::ButtonReaction(UIItem* /*item*/) {
    Audio::Play("click");
}

void FPI::ButtonReaction2(Transform& transform) {
    Audio::Play("click");
    // Jumps to 1.4 and eases back to 1, so quick repeated presses restart the pop and do not add
    // up. The link ties the tween to the object's lifetime.
    transform.SetLocalScale({1.4f, 1.4f, 1.0f});
    TransformTweens::Scale(transform, 1.0f, 0.33f).SetEase(Ease::OutBack).SetLink(transform.gameObject());
}

void FPI::RegisterToCenter(UIItem* item) {
    if (item == nullptr) return;
    RegisterToCenter2(item->transform());
}

void FPI::RegisterToCenter2(Transform& transform) {
    // A transform with no CenterMe above it is left alone.
    if (auto* layout = transform.gameObject()->GetComponentInParent<CenterMe>()) layout->GetRends();
}

void FPI::ShowCloudPopUp(UIItem* /*item*/) {
    const PlexStats* stats = SaveObject::Get<PlexStats>();
    // Without stats the plain offer is shown, as for a player who has not chosen the cloud.
    Show(stats != nullptr && stats->wantCloud ? "pop_useCloudAlreadyEnabled" : "pop_useCloud");
}

void FPI::ShowMoneySection4(UIItem* /*item*/) {
    Show("sc_BuyWithMoneySection4");
}

bool FPI::IsInHalloween() {
    return Master::occasion == "halloween";
}

bool FPI::IsInHoliday() {
    return Master::occasion == "holiday";
}

// The card burst: a chime, a white card that pops, and eight sparkles around it.
void FPI::BigSplosion(UIItem* item) {
    // Control stays locked for the whole burst: 15 ticks until it starts and 25 more inside it, 40
    // in all.
    UIControl::canControl = false;
    Handle<UIItem> pressed(item);
    Later(
        [pressed] {
            auto sparkle = [pressed] {
                // Looked up at each sparkle, since the card can vanish between two of them; the
                // remaining sparkles then do nothing.
                UIItem* live = pressed.Get();
                if (live == nullptr) return;
                const Vector3 at = live->transform().position();
                // Each sparkle draws its own offset of up to 50 units per axis. With a = 20 and b
                // = -10 it appears 20 to the left and 10 above the card's position.
                const float a = static_cast<float>(Random::Range(-50, 50));
                const float b = static_cast<float>(Random::Range(-50, 50));
                Puppet::instantiate("ui/cardSparkles", Vector3{at.x - a, at.y - b, at.z + 1.0f});
            };
            UIItem* live = pressed.Get();
            if (live != nullptr) {
                if (auto* sprite = live->gameObject()->GetComponentInChildren<Sprite>(true))
                    sprite->SetColor({1, 1, 1, 1});
            }
            Audio::Play("QM3_SFX_Pinata_Celebration_Chime");
            sparkle();
            sparkle();
            // These are delays from now, not gaps between sparkles: two come at tick 2 and the
            // last at tick 10. With the two above, that makes eight.
            for (int ticks : {1, 2, 5, 2, 4, 10}) Later(sparkle, ticks);
            // Kept outside the checks on the card, so control comes back even if the card is gone.
            Later([] { UIControl::canControl = true; }, 25);
            if (live != nullptr) {
                // The card jumps to double size and settles back to 1, which starts together with
                // the chime and the first two sparkles.
                live->transform().SetLocalScale({2, 2, 1});
                TransformTweens::Scale(live->transform(), 1.0f, 0.35f)
                    .SetEase(Ease::OutBack)
                    .SetLink(live->gameObject());
            }
        },
        15);
}
