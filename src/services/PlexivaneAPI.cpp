#include "services/PlexivaneAPI.h"

#include <charconv>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/JsonString.h"
#include "engine/Log.h"
#include "engine/PublisherSdk.h"

namespace {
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
    std::unique_ptr<PlexivaneAPI>& single = single_;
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
    return single_.get();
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

namespace {
bool Ascii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// The text nlohmann-json's dump gives, written straight into one string: an event is recorded
// at every purchase and debrief, and the library's object would allocate for every key and
// value. Only what the library writes the same way takes this path: ASCII keys and strings
// (the library refuses text that is not UTF-8), whole numbers and booleans, each key once.
bool WriteDirectly(const AnalyticsProperties& properties, std::string& out) {
    for (size_t i = 0; i < properties.size(); ++i) {
        const auto& [key, value] = properties[i];
        if (!Ascii(key) || std::holds_alternative<float>(value)) return false;
        if (const auto* text = std::get_if<std::string>(&value); text != nullptr && !Ascii(*text))
            return false;
        for (size_t j = 0; j < i; ++j) {
            if (properties[j].first == key) return false;
        }
    }
    size_t size = 2;
    for (const auto& [key, value] : properties) {
        const auto* text = std::get_if<std::string>(&value);
        size += key.size() + (text != nullptr ? text->size() : 20) + 6;
    }
    out.reserve(size + size / 4);  // room for a few escapes too: one allocation in all
    out += '{';
    for (size_t i = 0; i < properties.size(); ++i) {
        const auto& [key, value] = properties[i];
        if (i > 0) out += ',';
        AppendJsonString(out, key, BadUtf8::AsJsonLibrary);
        out += ':';
        if (const auto* text = std::get_if<std::string>(&value)) {
            AppendJsonString(out, *text, BadUtf8::AsJsonLibrary);
        } else if (const auto* flag = std::get_if<bool>(&value)) {
            out += *flag ? "true" : "false";
        } else {
            char digits[24];
            const int64_t number =
                std::holds_alternative<int32_t>(value) ? std::get<int32_t>(value) : std::get<int64_t>(value);
            const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
            out.append(digits, end);
        }
    }
    out += '}';
    return true;
}
}  // namespace

std::string PlexivaneAPI::ToJson(const AnalyticsProperties& properties) {
    std::string direct;
    if (WriteDirectly(properties, direct)) return direct;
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
