#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// The keys and ids of the publisher SDK and the advertising network. They are data, read from
// "services.json" in the assets folder at start-up, so that no key sits in the program and a
// build for another environment changes one file.
struct ServicesSettings {
    int64_t gameId = 0;
    // Passed as configured, trailing blank included: the publisher matches the text exactly.
    std::string apiKey;
    std::string analyticsKey;
    std::string analyticsId;
    std::string collectUrl;
    std::string engageUrl;
    std::string environmentKey;
    std::string attributionEnvironment;
    std::string pushSenderIdKey;
    std::string pushSenderId;
    std::string attributionAppToken;
    std::map<std::string, std::string> attributionEventTokens;
    std::string advertAppKey;
    // ---- front end ----
    // The store page is the address followed by the app's identifier.
    std::string storeAddress;
    std::string appIdentifier;
    std::string supportAddress;
    // Leaderboard key ("leaderboard_01", "leaderboard_02") to the games-services id.
    std::map<std::string, std::string> leaderboards;
    // The games-services id of the bought-out achievement.
    std::string buffedOutAchievementId;

    // Reads a settings text; a member missing or of the wrong kind is logged and stays empty.
    // False (and logged) when the text is no JSON object.
    static bool Parse(std::string_view text, ServicesSettings& out);
    // "services.json" of the assets folder (AssetFolder.h); missing or unreadable: logged,
    // every value empty, and the services start without keys.
    static ServicesSettings LoadDefault();
};
