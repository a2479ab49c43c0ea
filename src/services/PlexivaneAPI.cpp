/*
 * Holds the single SDK object and passes its calls on to the publisher's backend, while analytics
 * events go to the Android part as JSON text. Initialize runs the platform set-up, makes the
 * object and only then starts the backend. An event's own fields and the common properties are
 * written into two strings that are reused from one event to the next. The JSON is written
 * directly when the result is sure to match the library's, and through a library object otherwise.
 */
#include "services/PlexivaneAPI.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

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
// Initialize runs these entries in order before the SDK object is made, so a step added here gets
// null from PlexivaneAPI::instance().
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

PlexivaneAPI::AnalyticsPart::AnalyticsPart(AndroidAnalytics& platform) : platform_(platform) {
    // An event's room from the start: the first purchase or debrief writes into it.
    constexpr size_t kJsonRoom = 2048;
    eventJson_.reserve(kJsonRoom);
    commonJson_.reserve(kJsonRoom);
}

void PlexivaneAPI::AnalyticsPart::AddEvent(std::string_view name,
                                           std::span<const AnalyticsField> properties) {
    if (PlexivaneAPI::settings.Debug) Log::Info("Plexivane analytics event " + std::string(name));
    ToJson(properties, eventJson_);
    // The list still holds the previous event's properties when the callback receives it. The
    // callback overwrites them in place and has to shorten the list itself if it now has fewer.
    // Without a callback the list is emptied and its text becomes {}.
    if (commonProps_) {
        commonProps_(common_);
    } else {
        common_.clear();
    }
    ToJson(common_, commonJson_);
    platform_.AddEvent(name, eventJson_, commonJson_);
}

void SetAnalyticsProperty(AnalyticsProperties& list, size_t index, const AnalyticsField& field) {
    // Setting index 3 of an empty list makes four entries, and the first three have empty keys
    // until they are set.
    if (index >= list.size()) list.resize(index + 1);
    auto& [key, value] = list[index];
    if (key != field.key) key.assign(field.key);
    std::visit(
        [&value](const auto& given) {
            using T = std::decay_t<decltype(given)>;
            if constexpr (std::is_same_v<T, std::string_view>) {
                // Assigning to a string that is already there reuses its storage. The text is
                // copied in both branches, because a view could outlive the characters it points
                // to.
                if (std::string* text = std::get_if<std::string>(&value)) {
                    text->assign(given);
                } else {
                    value.emplace<std::string>(given);
                }
            } else {
                value.emplace<T>(given);
            }
        },
        field.value);
}

// The settings are read here, once, so DeferAnalytics has to be set before Initialize is called.
// The analytics part keeps a reference to the platform object, which therefore has to be made
// first.
PlexivaneAPI::PlexivaneAPI()
    : platform_(std::make_unique<AndroidAnalytics>(settings.DeferAnalytics)), analytics_(*platform_) {}

PlexivaneAPI* PlexivaneAPI::Initialize(int64_t gameId, const std::string& apiKey) {
    std::unique_ptr<PlexivaneAPI>& single = single_;
    // A second call changes nothing: its gameId and apiKey are ignored and the existing object is
    // returned.
    if (single) {
        Log::Warning("Plexivane API is already initialized");
        return single.get();
    }
    for (const PlatformClass& platform : kPlatformClasses) platform.initialize();
    // The object is stored before the backend starts, so code that the backend runs during its
    // start already finds it through instance().
    single.reset(new PlexivaneAPI());
    PublisherSdk::Backend().Initialize(gameId, apiKey);
    return single.get();
}

// Gives null until Initialize has made the object.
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

// These overloads let the JSON templates below read stored key and value pairs and a caller's
// fields in the same way.
std::string_view KeyOf(const AnalyticsProperties::value_type& entry) {
    return entry.first;
}
const AnalyticsValue& ValueOf(const AnalyticsProperties::value_type& entry) {
    return entry.second;
}
std::string_view KeyOf(const AnalyticsField& field) {
    return field.key;
}
const AnalyticsField::Value& ValueOf(const AnalyticsField& field) {
    return field.value;
}

template <class T>
constexpr bool kIsText = std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>;

// The library keeps every number of an object as a double and writes it with its own
// shortest-digits routine (non-finite numbers as null); the same double through the same
// routine gives the same text.
void AppendFloat(std::string& out, float value) {
    // The widening shows in the text: 0.1f is written as 0.10000000149011612, not as 0.1.
    const double number = static_cast<double>(value);
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    char digits[64];
    char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, number);
    out.append(digits, end);
}

// The text nlohmann-json's dump gives, written straight into one string: an event is recorded
// at every purchase and debrief, and the library's object would allocate for every key and
// value. Only what the library writes the same way takes this path: ASCII keys and strings
// (the library refuses text that is not UTF-8), numbers and booleans, each key once.
template <class Entry>
bool WriteDirectly(std::span<const Entry> properties, std::string& out) {
    // All checks come before the output is touched, so a false result leaves it as it was and the
    // caller can take the library path.
    for (size_t i = 0; i < properties.size(); ++i) {
        const std::string_view key = KeyOf(properties[i]);
        if (!Ascii(key)) return false;
        const bool asciiValue = std::visit(
            [](const auto& v) {
                if constexpr (kIsText<std::decay_t<decltype(v)>>) return Ascii(v);
                return true;
            },
            ValueOf(properties[i]));
        if (!asciiValue) return false;
        // Comparing with every earlier key takes quadratic time but no allocation. A repeated key
        // is left to the library object, where the later value replaces the earlier one and keeps
        // its position.
        for (size_t j = 0; j < i; ++j) {
            if (KeyOf(properties[j]) == key) return false;
        }
    }
    // Starts with the two braces. An entry adds its key, its value and 6 for four quotes, a colon
    // and a comma, with 24 allowed for a number or boolean. For {"a":1} that makes 2 + 1 + 24 + 6
    // = 33, and 41 characters are reserved.
    size_t size = 2;
    for (const Entry& entry : properties) {
        const size_t valueSize = std::visit(
            [](const auto& v) -> size_t {
                if constexpr (kIsText<std::decay_t<decltype(v)>>) return v.size();
                return 24;
            },
            ValueOf(entry));
        size += KeyOf(entry).size() + valueSize + 6;
    }
    out.clear();
    out.reserve(size + size / 4);  // room for a few escapes too: one allocation in all
    out += '{';
    for (size_t i = 0; i < properties.size(); ++i) {
        if (i > 0) out += ',';
        AppendJsonString(out, KeyOf(properties[i]), BadUtf8::AsJsonLibrary);
        out += ':';
        std::visit(
            [&out](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (kIsText<T>) {
                    AppendJsonString(out, v, BadUtf8::AsJsonLibrary);
                } else if constexpr (std::is_same_v<T, bool>) {
                    out += v ? "true" : "false";
                } else if constexpr (std::is_same_v<T, float>) {
                    AppendFloat(out, v);
                } else {
                    // The longest 64-bit integer takes 20 characters with its sign, so the
                    // conversion cannot run out of room and its error code is not examined.
                    char digits[24];
                    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
                    out.append(digits, end);
                }
            },
            ValueOf(properties[i]));
    }
    out += '}';
    return true;
}

template <class Entry>
void WriteJson(std::span<const Entry> properties, std::string& out) {
    if (WriteDirectly(properties, out)) return;
    // The ordered type keeps keys in the order given, as the direct path does; the library's
    // default object type would sort them.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const Entry& entry : properties) {
        const std::string key(KeyOf(entry));
        std::visit(
            [&object, &key](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string_view>) {
                    object[key] = std::string(v);
                } else {
                    object[key] = v;
                }
            },
            ValueOf(entry));
    }
    // The library throws on text that is not UTF-8. The exception goes on to the caller, and the
    // output then still holds its earlier text.
    out = object.dump();
}
}  // namespace

std::string PlexivaneAPI::ToJson(const AnalyticsProperties& properties) {
    std::string text;
    ToJson(properties, text);
    return text;
}

void PlexivaneAPI::ToJson(const AnalyticsProperties& properties, std::string& out) {
    // The span is spelled out because template argument deduction does not convert a vector into
    // one.
    WriteJson(std::span<const AnalyticsProperties::value_type>(properties), out);
}

void PlexivaneAPI::ToJson(std::span<const AnalyticsField> properties, std::string& out) {
    WriteJson(properties, out);
}

void InitializeTargetPlatform::Initialize() {
    // Set from the platform table, so the target is known before the SDK object and the backend
    // start.
    PlexivaneAPI::targetPlatform = PlexivanePlatform::Mobile;
    Log::Info("Plexivane target platform is mobile");
}
