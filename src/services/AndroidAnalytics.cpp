/*
 * Forwards analytics requests to the Android side as named bridge calls with variant arguments.
 * Events and common properties go through two kept BridgeCall members whose strings are rewritten
 * in place, while the other requests build a new call each time. Getters read the returned variant
 * through As, which turns a missing or differently typed result into an empty value or the
 * caller's fallback.
 */
#include "services/AndroidAnalytics.h"

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace {
// For calls that pass false as the last BridgeCall field; Start passes true there and so builds
// its own.
BridgeValue Call(const char* method, std::vector<BridgeValue> arguments = {}) {
    return AndroidBridge::Call(BridgeCall{method, std::move(arguments), false});
}

// Writes a kept call's text arguments in place, so the room they held last time is reused. A
// text that outgrows its room gets half as much again to spare: the numbers of the common
// properties gain a digit now and then.
void SetTexts(BridgeCall& call, std::initializer_list<std::string_view> texts) {
    // Once the count matches, resize leaves the slots alone, and their strings keep the capacity
    // they gained earlier.
    call.arguments.resize(texts.size());
    size_t i = 0;
    for (const std::string_view text : texts) {
        BridgeValue& slot = call.arguments[i++];
        // A slot that holds another alternative yields nullptr here and is turned into an empty
        // string first.
        std::string* held = std::get_if<std::string>(&slot);
        if (held == nullptr) held = &slot.emplace<std::string>();
        // A text of 3000 characters meeting a room of 2048 reserves 4500, so slightly longer ones
        // later fit without another allocation. The assign copies the characters, so the views
        // need to live only for this call.
        if (held->capacity() < text.size()) held->reserve(text.size() + text.size() / 2);
        held->assign(text);
    }
}

// The kept calls' texts get an event's room when the SDK starts: the first purchase or debrief
// then writes into it.
constexpr size_t kEventTextRoom = 2048;

void MakeTextRoom(BridgeCall& call, size_t texts) {
    call.arguments.resize(texts);
    // Each slot becomes an empty string with capacity, replacing whatever it held, so this belongs
    // before the first SetTexts.
    for (BridgeValue& slot : call.arguments) slot.emplace<std::string>().reserve(kEventTextRoom);
}

// A result of another kind than asked (or none) reads as the kind's empty value.
template <class T>
T As(const BridgeValue& value, T fallback = T{}) {
    // get_if matches the exact alternative and converts nothing: an int32_t result asked for as
    // int64_t gives the fallback, not the number.
    const T* result = std::get_if<T>(&value);
    return result != nullptr ? *result : fallback;
}
}  // namespace

// Room is made before the start call, and also when the start is deferred; the owner then has to
// call Start itself.
AndroidAnalytics::AndroidAnalytics(bool deferStart) {
    MakeTextRoom(addEvent_, 3);
    MakeTextRoom(updateCommonProps_, 1);
    if (!deferStart) Start();
}

void AndroidAnalytics::Start() {
    AndroidBridge::Call(BridgeCall{"PlexivaneAPIAnalyticsStart", {}, true});
}

void AndroidAnalytics::AddEvent(std::string_view name, std::string_view eventJson,
                                std::string_view commonPropsJson) {
    // The arguments overwrite those of the previous event, so one AddEvent must be finished before
    // another begins on the same object.
    SetTexts(addEvent_, {name, eventJson, commonPropsJson});
    AndroidBridge::Backend().Call(addEvent_);
    // The same properties go out again on their own, after the event that carried them, through
    // the second kept call, so addEvent_ is left untouched.
    UpdateCommonProps(commonPropsJson);
}

void AndroidAnalytics::UpdateCommonProps(std::string_view mapJson) {
    SetTexts(updateCommonProps_, {mapJson});
    // Hands the kept call itself to the backend; the Call helper above would build a new argument
    // vector.
    AndroidBridge::Backend().Call(updateCommonProps_);
}

void AndroidAnalytics::SetAutoEventListener(const std::string& objectName, const std::string& methodName) {
    Call("PlexivaneAPIAnalyticsSetAutoEventListener", {objectName, methodName});
}

void AndroidAnalytics::SetPushToken(const std::string& token) {
    Call("PlexivaneAPIAnalyticsSetPushToken", {token});
}

void AndroidAnalytics::AddFilterType(const std::string& filterType) {
    Call("PlexivaneAPIAnalyticsAddFilterType", {filterType});
}

std::string AndroidAnalytics::GetInstallReferrer() {
    // An empty string can mean an empty referrer or a result that was no text; the caller can't
    // tell them apart.
    return As<std::string>(Call("PlexivaneAPIAnalyticsGetInstallReferrer"));
}

std::string AndroidAnalytics::GetAutoPropertiesJSON() {
    return As<std::string>(Call("PlexivaneAPIAnalyticsGetAutoPropertiesJSON"));
}

int64_t AndroidAnalytics::GetAutoLongProperty(const std::string& field) {
    return As<int64_t>(Call("PlexivaneAPIAnalyticsGetAutoLongProperty", {field}));
}

std::string AndroidAnalytics::GetAutoStringProperty(const std::string& field) {
    return As<std::string>(Call("PlexivaneAPIAnalyticsGetAutoStringProperty", {field}));
}

bool AndroidAnalytics::GetAutoBoolProperty(const std::string& field) {
    // False likewise covers both a real false and a result that is no bool.
    return As<bool>(Call("PlexivaneAPIAnalyticsGetAutoBoolProperty", {field}));
}

double AndroidAnalytics::GetAutoDoubleProperty(const std::string& field) {
    return As<double>(Call("PlexivaneAPIAnalyticsGetAutoDoubleProperty", {field}));
}

int AndroidAnalytics::GetAutoIntProperty(const std::string& field) {
    // Asks for the 32-bit alternative; a property delivered as int64_t reads as 0 here and needs
    // GetAutoLongProperty.
    return As<int32_t>(Call("PlexivaneAPIAnalyticsGetAutoIntProperty", {field}));
}

std::string AndroidAnalytics::GetAutoUTCProperty(const std::string& field) {
    return As<std::string>(Call("PlexivaneAPIAnalyticsGetAutoUTCProperty", {field}));
}

std::string AndroidAnalytics::GetResourceNames() {
    return As<std::string>(Call("PlexivaneAPIAnalyticsGetResourceNames"));
}

std::string AndroidAnalytics::GetResourceAsString(const std::string& resourceId,
                                                  const std::string& attributeId,
                                                  const std::string& fallback) {
    // The fallback is used twice: it travels with the request, and it is returned here if the
    // answer is not a string. An empty string that does come back is kept.
    return As<std::string>(
        Call("PlexivaneAPIAnalyticsGetResourceAsString", {resourceId, attributeId, fallback}), fallback);
}

int AndroidAnalytics::GetResourceAsInt(const std::string& resourceId, const std::string& attributeId,
                                       int fallback) {
    // The cast names the same 32-bit alternative that As looks for in the result.
    return As<int32_t>(Call("PlexivaneAPIAnalyticsGetResourceAsInt",
                            {resourceId, attributeId, static_cast<int32_t>(fallback)}),
                       fallback);
}

float AndroidAnalytics::GetResourceAsFloat(const std::string& resourceId, const std::string& attributeId,
                                           float fallback) {
    // Only a float result counts; one held as a double gives the fallback.
    return As<float>(Call("PlexivaneAPIAnalyticsGetResourceAsFloat", {resourceId, attributeId, fallback}),
                     fallback);
}

bool AndroidAnalytics::GetResourceAsBool(const std::string& resourceId, const std::string& attributeId,
                                         bool fallback) {
    return As<bool>(Call("PlexivaneAPIAnalyticsGetResourceAsBool", {resourceId, attributeId, fallback}),
                    fallback);
}

void AndroidAnalytics::GameUserUpdate(const std::string& propertiesJson) {
    Call("PlexivaneAPIAnalyticsGameUserUpdate", {propertiesJson});
}

void AndroidAnalytics::FinishPromoAward(const std::string& promoId) {
    // The bridge's result is dropped, so the caller learns nothing about the outcome.
    Call("PlexivaneAPIAnalyticsFinishPromoAward", {promoId});
}
