#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/StateOwner.h"
#include "services/FBManager.h"
#include "services/FacebookEntry.h"
#include "services/GooglePlayCloudSave.h"
#include "services/PlexivaneAPI.h"
#include "services/PlexivaneGameObject.h"
#include "services/UserConsentMessagingManager.h"

// Everything the online services' classes keep for one program run, with the values a fresh
// process starts with; the classes reach it through their usual static names.
struct ServicesState {
    // PlexivaneAPI: the SDK's settings, set by the glue before it starts.
    PlexivaneSettings sdkSettings;
    PlexivanePlatform targetPlatform = PlexivanePlatform::None;

    // PlexivaneGameObject
    Handle<PlexivaneGameObject> glue;
    PlexivaneAPI* plexivane = nullptr;
    bool focused = true;
    std::function<void()> nextFocusCallback;
    bool isExpoMode = false;
    bool adsAvailable = true;
    AdvertFrontEnd frontEnd;
    ServicesSettings servicesSettings;
    std::string noAdAvailableTerm;

    // GooglePlayCloudSave
    bool cloudBusy = false;
    std::function<void(const std::string&)> LoadCallback;

    // UserConsentMessagingManager
    std::function<void(bool)> completionCallback;

    // FBManager and the leaderboard's rows
    Handle<GS::FBManager> leaderboard;
    int leaderboardRequests = 0;
    std::string defaultFace;
    int firstShown = 0;
    std::set<FacebookEntry*> shownEntries;

    // The SDK object and the cloud save of this program run, made on first use, and the cloud
    // save's pending failure report.
    std::unique_ptr<PlexivaneAPI> plexivaneSdk;
    std::unique_ptr<GooglePlayCloudSave> cloudSave;
    std::function<void()> cloudFailCallback;
};

namespace {
StateOwner<ServicesState> owner;
}  // namespace

PlexivaneSettings& PlexivaneAPI::settings = owner.state.sdkSettings;
PlexivanePlatform& PlexivaneAPI::targetPlatform = owner.state.targetPlatform;

Handle<PlexivaneGameObject>& PlexivaneGameObject::instance = owner.state.glue;
PlexivaneAPI*& PlexivaneGameObject::plexivane = owner.state.plexivane;
bool& PlexivaneGameObject::focused = owner.state.focused;
std::function<void()>& PlexivaneGameObject::nextFocusCallback = owner.state.nextFocusCallback;
bool& PlexivaneGameObject::isExpoMode = owner.state.isExpoMode;
bool& PlexivaneGameObject::adsAvailable = owner.state.adsAvailable;
AdvertFrontEnd& PlexivaneGameObject::frontEnd = owner.state.frontEnd;
ServicesSettings& PlexivaneGameObject::servicesSettings = owner.state.servicesSettings;
std::string& PlexivaneGameObject::noAdAvailableTerm = owner.state.noAdAvailableTerm;

bool& GooglePlayCloudSave::busy = owner.state.cloudBusy;
std::function<void(const std::string&)>& GooglePlayCloudSave::LoadCallback = owner.state.LoadCallback;

std::function<void(bool)>& UserConsentMessagingManager::completionCallback = owner.state.completionCallback;

Handle<GS::FBManager>& GS::FBManager::instance = owner.state.leaderboard;
int& GS::FBManager::leaderboardRequests = owner.state.leaderboardRequests;
std::string& FacebookEntry::defaultFace = owner.state.defaultFace;
int& LeaderboardEntry::firstShown = owner.state.firstShown;
std::set<FacebookEntry*>& FacebookEntry::shownEntries() {
    return owner.state.shownEntries;
}
std::unique_ptr<PlexivaneAPI>& PlexivaneAPI::single_ = owner.state.plexivaneSdk;
std::unique_ptr<GooglePlayCloudSave>& GooglePlayCloudSave::single_ = owner.state.cloudSave;
std::function<void()>& GooglePlayCloudSave::failCallback_ = owner.state.cloudFailCallback;
