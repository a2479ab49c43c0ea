#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/AndroidBridge.h"

// The SDK's analytics part on Android: every operation is one call of the publisher's Android
// library, by method name, with its arguments in order, answering the call's result. Nothing
// is checked: a call the library refuses is lost without a word, as the publisher intends.
class AndroidAnalytics {
  public:
    // Starts at once unless the SDK's settings defer analytics.
    explicit AndroidAnalytics(bool deferStart);

    void Start();
    void AddEvent(std::string_view name, std::string_view eventJson, std::string_view commonPropsJson);
    void UpdateCommonProps(std::string_view mapJson);
    void SetAutoEventListener(const std::string& objectName, const std::string& methodName);
    void SetPushToken(const std::string& token);
    void AddFilterType(const std::string& filterType);
    std::string GetInstallReferrer();
    std::string GetAutoPropertiesJSON();
    int64_t GetAutoLongProperty(const std::string& field);
    std::string GetAutoStringProperty(const std::string& field);
    bool GetAutoBoolProperty(const std::string& field);
    double GetAutoDoubleProperty(const std::string& field);
    int GetAutoIntProperty(const std::string& field);
    std::string GetAutoUTCProperty(const std::string& field);
    std::string GetResourceNames();
    std::string GetResourceAsString(const std::string& resourceId, const std::string& attributeId,
                                    const std::string& fallback);
    int GetResourceAsInt(const std::string& resourceId, const std::string& attributeId, int fallback);
    float GetResourceAsFloat(const std::string& resourceId, const std::string& attributeId, float fallback);
    bool GetResourceAsBool(const std::string& resourceId, const std::string& attributeId, bool fallback);
    void GameUserUpdate(const std::string& propertiesJson);
    void FinishPromoAward(const std::string& promoId);

  private:
    // The calls every event makes, kept with their texts' room from one event to the next.
    BridgeCall addEvent_{"PlexivaneAPIAnalyticsAddEvent", {}, false};
    BridgeCall updateCommonProps_{"PlexivaneAPIAnalyticsUpdateCommonProps", {}, false};
};
