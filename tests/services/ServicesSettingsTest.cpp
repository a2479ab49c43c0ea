/*
 * Feeds faulty texts to the settings parser and checks its result, its log and that the API key
 * stays empty.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "services/ServicesSettings.h"

TEST(ServicesSettingsTest, AFaultySettingsTextIsLoggedAndLeavesItsValuesEmpty) {
    struct Case {
        const char* text;
        // True once the text holds a JSON object: "[1, 2]" is valid JSON but is refused, while a
        // wrongly typed or absent entry is only logged.
        bool parses;
        const char* logged;
    };
    const Case cases[] = {
        {"not json", false, "no JSON object"},
        {"[1, 2]", false, "no JSON object"},
        {R"({"publisher": {"gameId": "12"}})", true, "publisher.gameId"},
        {R"({"publisher": {"gameId": 12, "apiKey": 5}})", true, "publisher.apiKey"},
        {R"({"publisher": {"attributionEventTokens": {"sale": "a"}}})", true, "\"session\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Log::SetQuiet(true);
        LogCapture log;
        ServicesSettings settings;
        EXPECT_EQ(ServicesSettings::Parse(c.text, settings), c.parses);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_TRUE(settings.apiKey.empty());
    }
}
