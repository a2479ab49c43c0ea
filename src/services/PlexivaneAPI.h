#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "services/AndroidAnalytics.h"

// The publisher SDK's entry object: one per program, made by `Initialize`, which forwards every
// operation to the publisher's library on the device (the engine's publisher SDK service and,
// for analytics, the Android bridge).

// An analytics property value and a map of them that keeps its keys in the order they were
// added, which is the order the events list them in.
using AnalyticsValue = std::variant<std::string, int32_t, int64_t, float, bool>;
using AnalyticsProperties = std::vector<std::pair<std::string, AnalyticsValue>>;

// One property of an event as its sender holds it: the key and the text are only read while
// the event is written, so an event made of literals and numbers costs no copy of either.
struct AnalyticsField {
    using Value = std::variant<std::string_view, int32_t, int64_t, float, bool>;

    // A literal would otherwise turn into a boolean.
    AnalyticsField(std::string_view name, const char* text) : key(name), value(std::string_view(text)) {}
    AnalyticsField(std::string_view name, std::string_view text) : key(name), value(text) {}
    AnalyticsField(std::string_view name, int32_t number) : key(name), value(number) {}
    AnalyticsField(std::string_view name, int64_t number) : key(name), value(number) {}
    AnalyticsField(std::string_view name, float number) : key(name), value(number) {}
    AnalyticsField(std::string_view name, bool flag) : key(name), value(flag) {}

    std::string_view key;
    Value value;
};

// Writes the `index`-th entry of a list kept from one event to the next: a key or a text the
// entry already holds keeps its room, so a list filled again the same way allocates nothing.
void SetAnalyticsProperty(AnalyticsProperties& list, size_t index, const AnalyticsField& field);

// The SDK's static settings, set by the glue before `Initialize`.
struct PlexivaneSettings {
    bool Debug = false;
    // Analytics start only when asked for rather than with the SDK.
    bool DeferAnalytics = false;
    std::string PlexAnalyticsKey;
    std::string DeltaCollectUrl;
    std::string DeltaEngageUrl;
    std::string PlexAnalyticsId;
    std::string DeltaEnvironmentKey;
    std::string AdjustEnvironment;
    std::map<std::string, std::string> pushConfiguration;
    std::string AdjustAppToken;
    std::map<std::string, std::string> AdjustEventTokenMap;
};

enum class PlexivanePlatform { None, Mobile };

class PlexivaneAPI {
  public:
    using EventCallback = std::function<void(const std::string& name, const std::string& json)>;
    // Writes the common properties of this moment into the list it is given, which holds what
    // the last call wrote (see SetAnalyticsProperty).
    using CommonPropsCallback = std::function<void(AnalyticsProperties& into)>;

    static PlexivaneSettings& settings;
    static PlexivanePlatform& targetPlatform;

    class MobilePart {
      public:
        void ButtonSetNativeRendering(bool native);
        void OpenPlexivaneWindow();
        void OpenPlexivaneWindow(const std::string& panel);
    };
    class ServicesPart {
      public:
        std::string GetUsername() const;
        int GetNotificationCount() const;
    };
    class StatsPart {
      public:
        void Submit(const std::string& name, int64_t value);
    };
    // Encodes events and hands them to the platform's analytics part. The texts of an event
    // are written into buffers kept from the last one: the debrief and every purchase send one.
    class AnalyticsPart {
      public:
        explicit AnalyticsPart(AndroidAnalytics& platform);
        void SetCommonPropsCallback(CommonPropsCallback callback) { commonProps_ = std::move(callback); }
        void AddEvent(std::string_view name, std::span<const AnalyticsField> properties);

      private:
        AndroidAnalytics& platform_;
        CommonPropsCallback commonProps_;
        AnalyticsProperties common_;
        std::string eventJson_;
        std::string commonJson_;
    };

    // The single SDK object. The event callback and scene object of the publisher's signature
    // are passed empty by the game (the listener is registered apart), so they are left out.
    // A second call warns and returns the existing object.
    static PlexivaneAPI* Initialize(int64_t gameId, const std::string& apiKey);
    // The object made by Initialize, or nullptr.
    static PlexivaneAPI* instance();

    bool IsReady() const;
    void OnPause();
    void OnResume();
    void SetEventBundleListener(const std::string& objectName, EventCallback callback);

    MobilePart& Mobile() { return mobile_; }
    ServicesPart& Services() { return services_; }
    StatsPart& Stats() { return stats_; }
    AnalyticsPart& Analytics() { return analytics_; }
    AndroidAnalytics& AnalyticsPlatform() { return *platform_; }

    // JSON object text of a property map, as nlohmann-json's dump writes it; the overloads
    // with `out` write it there in place of what it held.
    static std::string ToJson(const AnalyticsProperties& properties);
    static void ToJson(const AnalyticsProperties& properties, std::string& out);
    static void ToJson(std::span<const AnalyticsField> properties, std::string& out);

  private:
    PlexivaneAPI();

    // The SDK object of this program run, in the services' state.
    static std::unique_ptr<PlexivaneAPI>& single_;

    MobilePart mobile_;
    ServicesPart services_;
    StatsPart stats_;
    std::unique_ptr<AndroidAnalytics> platform_;
    AnalyticsPart analytics_;
};

// Sets the SDK's target platform; the SDK finds it by its name,
// "Plexivane.InitializeTargetPlatform", when it starts.
class InitializeTargetPlatform {
  public:
    static void Initialize();
};
