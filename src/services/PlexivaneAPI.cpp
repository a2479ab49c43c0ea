#include "services/PlexivaneAPI.h"

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PublisherSdk.h"

namespace {
std::unique_ptr<PlexivaneAPI>& Single() {
    static std::unique_ptr<PlexivaneAPI> single = [] {
        Engine::AddResetHandler([] {
            Single().reset();
            PlexivaneAPI::settings = {};
            PlexivaneAPI::targetPlatform = PlexivanePlatform::None;
        });
        return std::unique_ptr<PlexivaneAPI>();
    }();
    return single;
}

// The platform classes the SDK looks up by name when it starts, as it would find them in the
// program; the Android analytics part is made by the SDK object itself.
struct PlatformClass {
    std::string_view name;
    void (*initialize)();
};
constexpr PlatformClass kPlatformClasses[] = {
    {"Plexivane.InitializeTargetPlatform", &InitializeTargetPlatform::Initialize},
};
}  // namespace

void PlexivaneAPI::MobilePart::ButtonSetNativeRendering(bool native) {
    PublisherSdk::Backend().SetNativeRendering(native);
}

void PlexivaneAPI::MobilePart::OpenPlexivaneWindow() {
    PublisherSdk::Backend().OpenWindow({});
}

void PlexivaneAPI::MobilePart::OpenPlexivaneWindow(const std::string& panel) {
    PublisherSdk::Backend().OpenWindow(panel);
}

std::string PlexivaneAPI::ServicesPart::GetUsername() const {
    return PublisherSdk::Backend().Username();
}

int PlexivaneAPI::ServicesPart::GetNotificationCount() const {
    return PublisherSdk::Backend().NotificationCount();
}

void PlexivaneAPI::StatsPart::Submit(const std::string& name, int64_t value) {
    PublisherSdk::Backend().SubmitStat(name, value);
}

void PlexivaneAPI::AnalyticsPart::AddEvent(const std::string& name, const AnalyticsProperties& properties) {
    if (PlexivaneAPI::settings.Debug) Log::Info("Plexivane analytics event " + name);
    const std::string eventJson = ToJson(properties);
    const std::string commonJson = ToJson(commonProps_ ? commonProps_() : AnalyticsProperties{});
    platform_.AddEvent(name, eventJson, commonJson);
}

PlexivaneAPI::PlexivaneAPI()
    : platform_(std::make_unique<AndroidAnalytics>(settings.DeferAnalytics)), analytics_(*platform_) {}

PlexivaneAPI* PlexivaneAPI::Initialize(int64_t gameId, const std::string& apiKey) {
    std::unique_ptr<PlexivaneAPI>& single = Single();
    if (single) {
        Log::Warning("Plexivane API is already initialized");
        return single.get();
    }
    for (const PlatformClass& platform : kPlatformClasses) platform.initialize();
    single.reset(new PlexivaneAPI());
    PublisherSdk::Backend().Initialize(gameId, apiKey);
    return single.get();
}

PlexivaneAPI* PlexivaneAPI::instance() {
    return Single().get();
}

bool PlexivaneAPI::IsReady() const {
    return PublisherSdk::Backend().IsReady();
}

void PlexivaneAPI::OnPause() {
    PublisherSdk::Backend().OnPause();
}

void PlexivaneAPI::OnResume() {
    PublisherSdk::Backend().OnResume();
}

void PlexivaneAPI::SetEventBundleListener(const std::string& objectName, EventCallback callback) {
    PublisherSdk::Backend().SetEventListener(objectName, std::move(callback));
}

std::string PlexivaneAPI::ToJson(const AnalyticsProperties& properties) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : properties) {
        std::visit([&object, &key](const auto& v) { object[key] = v; }, value);
    }
    return object.dump();
}

void InitializeTargetPlatform::Initialize() {
    PlexivaneAPI::targetPlatform = PlexivanePlatform::Mobile;
    Log::Info("Plexivane target platform is mobile");
}
