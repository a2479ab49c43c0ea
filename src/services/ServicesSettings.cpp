/*
 * Turns the JSON text of "services.json" into a ServicesSettings. LoadDefault finds and reads the
 * file and hands its text to Parse, which looks up each value by section and name through Member
 * and ReadText. A single bad value is logged and leaves its field as it was, so the remaining
 * values still load. Only a text that is no JSON object makes Parse fail, and LoadDefault then
 * answers with empty settings.
 */
#include "services/ServicesSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/AssetFolder.h"
#include "engine/Log.h"

namespace {
using Json = nlohmann::json;

// Answers nullptr both when the section is missing or no object and when the name is missing in
// it, so callers test once. The pointer leads into the given JSON value and is valid only as long
// as that lives.
const Json* Member(const Json& object, const char* section, const char* name) {
    auto part = object.find(section);
    if (part == object.end() || !part->is_object()) return nullptr;
    auto value = part->find(name);
    return value == part->end() ? nullptr : &*value;
}

// On failure `out` is left untouched and the log names the section and member, never the value.
void ReadText(const Json& root, const char* section, const char* name, std::string& out) {
    const Json* value = Member(root, section, name);
    if (value != nullptr && value->is_string()) {
        out = value->get<std::string>();
        return;
    }
    Log::Error(std::string("Services settings: ") + section + "." + name + " is missing or not a text");
}
}  // namespace

bool ServicesSettings::Parse(std::string_view text, ServicesSettings& out) {
    // The last argument turns exceptions off: a malformed text gives a discarded value, which the
    // next line tests for.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("Services settings: the text is no JSON object");
        return false;
    }
    const Json* gameId = Member(root, "publisher", "gameId");
    // Only a JSON integer passes: 12 is taken, while 12.0 and "12" are logged and gameId keeps its
    // value.
    if (gameId != nullptr && gameId->is_number_integer()) {
        out.gameId = gameId->get<int64_t>();
    } else {
        Log::Error("Services settings: publisher.gameId is missing or not a whole number");
    }
    ReadText(root, "publisher", "apiKey", out.apiKey);
    ReadText(root, "publisher", "analyticsKey", out.analyticsKey);
    ReadText(root, "publisher", "analyticsId", out.analyticsId);
    ReadText(root, "publisher", "collectUrl", out.collectUrl);
    ReadText(root, "publisher", "engageUrl", out.engageUrl);
    ReadText(root, "publisher", "environmentKey", out.environmentKey);
    ReadText(root, "publisher", "attributionEnvironment", out.attributionEnvironment);
    ReadText(root, "publisher", "pushSenderIdKey", out.pushSenderIdKey);
    ReadText(root, "publisher", "pushSenderId", out.pushSenderId);
    ReadText(root, "publisher", "attributionAppToken", out.attributionAppToken);
    const Json* tokens = Member(root, "publisher", "attributionEventTokens");
    if (tokens != nullptr && tokens->is_object()) {
        // Only these three tokens are read, each checked by itself, so one missing token does not
        // cost the others.
        for (const char* key : {"sale", "session", "install"}) {
            auto token = tokens->find(key);
            if (token != tokens->end() && token->is_string()) {
                out.attributionEventTokens[key] = token->get<std::string>();
            } else {
                Log::Error(std::string("Services settings: attribution event token \"") + key +
                           "\" is missing");
            }
        }
    } else {
        Log::Error("Services settings: publisher.attributionEventTokens is missing or not an object");
    }
    ReadText(root, "adverts", "appKey", out.advertAppKey);
    // ---- front end ----
    // A build without the front end's section runs with no store page, mail or leaderboards.
    if (root.contains("frontEnd")) {
        ReadText(root, "frontEnd", "storeAddress", out.storeAddress);
        ReadText(root, "frontEnd", "appIdentifier", out.appIdentifier);
        ReadText(root, "frontEnd", "supportAddress", out.supportAddress);
        ReadText(root, "frontEnd", "buffedOutAchievementId", out.buffedOutAchievementId);
        const Json* boards = Member(root, "frontEnd", "leaderboards");
        if (boards != nullptr && boards->is_object()) {
            // Here the keys are not fixed: each entry with a text value is stored under the key
            // the file gives it.
            for (const auto& [key, id] : boards->items()) {
                if (id.is_string()) out.leaderboards[key] = id.get<std::string>();
            }
        } else {
            Log::Error("Services settings: frontEnd.leaderboards is missing or not an object");
        }
    }
    // Also true when single members were logged as missing, so LoadDefault keeps whatever could be
    // read.
    return true;
}

ServicesSettings ServicesSettings::LoadDefault() {
    const std::string path = AssetFolder::Find("services.json");
    ServicesSettings settings;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("Services settings: cannot open \"" + path + "\"; the services start without keys");
        return settings;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (!Parse(text.str(), settings)) {
        Log::Error("Services settings: \"" + path + "\" does not read; the services start without keys");
        // A fresh object, so the caller gets the default values whatever Parse did with
        // `settings`.
        return ServicesSettings();
    }
    return settings;
}
