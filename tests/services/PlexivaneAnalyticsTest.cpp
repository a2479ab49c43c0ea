/*
 * Checks the analytics path from the game's events down to the Android calls. The glue works out
 * the common properties from the save, writes them and the event's own properties as JSON text,
 * and passes both on through the bridge, where a recording backend keeps each call's method and
 * arguments for inspection. Other tests cover the bridge's method names, its defaults for missing
 * answers, and the JSON writer, which is held to the output of the JSON library. The allocation
 * tests read a heap counter before and after a send, so anything that allocates has to stay
 * outside that span.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "HeapProbe.h"
#include "ServicesFixture.h"
#include "services/PlexivaneAPI.h"

namespace {
class PlexivaneAnalyticsTest : public ServicesFixture {
  protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        glue = StartGlue();
    }
    static Progress& progress() { return *SaveObject::Get<Progress>(); }

    // The common properties that travelled with the latest event.
    static nlohmann::ordered_json LatestCommonProperties() {
        const std::vector<BridgeCall> events = CallsOf("PlexivaneAPIAnalyticsAddEvent");
        EXPECT_FALSE(events.empty());
        // An event travels as three arguments: its name, its own properties and the common ones,
        // so index 2 is the last. The ordered JSON type keeps the order of the keys, so comparing
        // two objects also compares that order.
        return nlohmann::ordered_json::parse(std::get<std::string>(events.back().arguments.at(2)));
    }

    PlexivaneGameObject* glue = nullptr;
};
}  // namespace

TEST_F(PlexivaneAnalyticsTest, EveryEventCarriesTheNineCommonPropertiesOfThisMoment) {
    sdk().username = "luchador";
    progress().numDoors = 7;
    progress().rift = 2;
    progress().golds = 1234;
    progress().bestDistance = 5000.0f;
    progress().numKeys = 40;
    progress().chestLevel = 3;  // the chest took 34 keys
    SaveObject::Get<PlexStats>()->spent = 500;
    SaveObject::Get<PlexStats>()->earn = 9000;
    PlexivaneGameObject::AddEvent("probe", {});
    const nlohmann::ordered_json common = LatestCommonProperties();
    // The doors are 7 plus the rift number 2, and the distance 5000 is divided by 100. The 40 keys
    // are the number earned; less the 34 the chest took, 6 remain as the balance.
    const nlohmann::ordered_json expected = nlohmann::ordered_json::parse(R"({
        "game_username": "luchador", "doors_passed": 9, "max_distance": 50.0,
        "soft_currency_balance": 1234, "soft_currency_spent": 500, "soft_currency_earned": 9000,
        "soft_currency_2_balance": 6, "soft_currency_2_spent": 34, "soft_currency_2_earned": 40})");
    EXPECT_EQ(common, expected);
    // The same properties go on as the library's common properties.
    const std::vector<BridgeCall> updates = CallsOf("PlexivaneAPIAnalyticsUpdateCommonProps");
    ASSERT_FALSE(updates.empty());
    EXPECT_EQ(nlohmann::ordered_json::parse(std::get<std::string>(updates.back().arguments.at(0))), expected);
}

TEST_F(PlexivaneAnalyticsTest, MaxDistanceIsTheTimeAttackBestThenTheRiftBestThenTheNormalBest) {
    struct Case {
        bool timeAttackOpen;
        float rift;
        float expected;
    };
    // The stored distances are a hundred times the reported ones. With time attack open its best
    // of 1000 gives 10 even though the rift's 3000 is larger, so the order decides and not the
    // size. A rift best of 0 counts as none and falls through to the normal best.
    const Case cases[] = {{true, 3000.0f, 10.0f}, {false, 3000.0f, 30.0f}, {false, 0.0f, 20.0f}};
    for (const Case& c : cases) {
        progress().timeAttackOpen = c.timeAttackOpen;
        progress().bestDistanceTA = 1000.0f;
        progress().bestDistanceRift = c.rift;
        progress().bestDistance = 2000.0f;
        EXPECT_FLOAT_EQ(PlexivaneGameObject::maxDistance(), c.expected);
    }
}

TEST_F(PlexivaneAnalyticsTest, AChestLevelBeyondTheTableReadsAsTheTopLevel) {
    progress().numKeys = 300;
    // Level 99 is read as the top level, whose total is 217 keys, and a negative level as having
    // spent nothing. The table is therefore not read outside its ends, whatever level a save
    // holds.
    progress().chestLevel = 99;
    EXPECT_EQ(PlexivaneGameObject::currencySpent2(), 217);
    progress().chestLevel = -4;
    EXPECT_EQ(PlexivaneGameObject::currencySpent2(), 0);
}

TEST_F(PlexivaneAnalyticsTest, EconomyTransactionsListItsFourPropertiesInOrder) {
    glue->TrackEconomyTransactions("Upgrades", "upgrade_bounce", -2500, "Shop Screen");
    ASSERT_EQ(EventsNamed("economy_transactions").size(), 1u);
    // The comparison is on the raw text, so it fixes the order of the keys and the minus sign of a
    // purchase as well as the values.
    EXPECT_EQ(EventsNamed("economy_transactions").front(),
              R"({"type":"Upgrades","resources_summary":"upgrade_bounce","soft_currency_change":-2500,)"
              R"("context_of_offer":"Shop Screen"})");
}

// A purchase sent again writes its texts, the common properties and the bridge's calls into
// what the last one left, whatever the save's numbers now read. The recording bridge keeps its
// own copy of every call, so this one records nothing.
TEST_F(PlexivaneAnalyticsTest, AnEventSentAgainAllocatesNothing) {
    AndroidBridge::SetBackend(std::make_unique<NullAndroidBridgeBackend>());
    const auto send = [this] {
        glue->TrackEconomyTransactions("Upgrades", "upgrade_bounce", -2500, "Shop Screen");
    };
    progress().golds = 123456789;
    progress().bestDistance = 98765.4f;
    // The first send lets the texts grow to their size. The values that follow have as many
    // digits, nine for the gold, so the second send fits into the room already there.
    send();
    progress().golds = 987654321;
    progress().bestDistance = 12345.6f;
    // Counts this thread alone, so allocations made elsewhere in the process do not disturb the
    // result.
    const uint64_t before = HeapProbe::ThreadCount();
    send();
    EXPECT_EQ(HeapProbe::ThreadCount() - before, 0u);
}

TEST_F(PlexivaneAnalyticsTest, BridgeCallsEachAndroidMethodByNameWithItsArgumentsInOrder) {
    AndroidAnalytics& android = PlexivaneGameObject::plexivane->AnalyticsPlatform();
    using Values = std::vector<BridgeValue>;
    struct Case {
        const char* method;
        std::function<void()> call;
        Values arguments;
    };
    const std::string s = "x";
    // Each row makes one call and lists the arguments the bridge must receive. The arguments are
    // variants, so the held type is compared too: the default 7 has to arrive as a 32-bit integer
    // and 0.5f as a float. The getters with a default pass it on as their last argument.
    const Case cases[] = {
        {"PlexivaneAPIAnalyticsAddEvent", [&] { android.AddEvent("e", "{}", "{\"a\":1}"); },
         Values{std::string("e"), std::string("{}"), std::string("{\"a\":1}")}},
        {"PlexivaneAPIAnalyticsUpdateCommonProps", [&] { android.UpdateCommonProps("{}"); },
         Values{std::string("{}")}},
        {"PlexivaneAPIAnalyticsSetAutoEventListener", [&] { android.SetAutoEventListener("glue", "OnAuto"); },
         Values{std::string("glue"), std::string("OnAuto")}},
        {"PlexivaneAPIAnalyticsSetPushToken", [&] { android.SetPushToken(s); }, Values{s}},
        {"PlexivaneAPIAnalyticsAddFilterType", [&] { android.AddFilterType(s); }, Values{s}},
        {"PlexivaneAPIAnalyticsGetInstallReferrer", [&] { android.GetInstallReferrer(); }, Values{}},
        {"PlexivaneAPIAnalyticsGetAutoPropertiesJSON", [&] { android.GetAutoPropertiesJSON(); }, Values{}},
        {"PlexivaneAPIAnalyticsGetAutoLongProperty", [&] { android.GetAutoLongProperty(s); }, Values{s}},
        {"PlexivaneAPIAnalyticsGetAutoStringProperty", [&] { android.GetAutoStringProperty(s); }, Values{s}},
        {"PlexivaneAPIAnalyticsGetAutoBoolProperty", [&] { android.GetAutoBoolProperty(s); }, Values{s}},
        {"PlexivaneAPIAnalyticsGetAutoDoubleProperty", [&] { android.GetAutoDoubleProperty(s); }, Values{s}},
        {"PlexivaneAPIAnalyticsGetAutoIntProperty", [&] { android.GetAutoIntProperty(s); }, Values{s}},
        {"PlexivaneAPIAnalyticsGetAutoUTCProperty", [&] { android.GetAutoUTCProperty(s); }, Values{s}},
        {"PlexivaneAPIAnalyticsGetResourceNames", [&] { android.GetResourceNames(); }, Values{}},
        {"PlexivaneAPIAnalyticsGetResourceAsString", [&] { android.GetResourceAsString("r", "a", "d"); },
         Values{std::string("r"), std::string("a"), std::string("d")}},
        {"PlexivaneAPIAnalyticsGetResourceAsInt", [&] { android.GetResourceAsInt("r", "a", 7); },
         Values{std::string("r"), std::string("a"), int32_t{7}}},
        {"PlexivaneAPIAnalyticsGetResourceAsFloat", [&] { android.GetResourceAsFloat("r", "a", 0.5f); },
         Values{std::string("r"), std::string("a"), 0.5f}},
        {"PlexivaneAPIAnalyticsGetResourceAsBool", [&] { android.GetResourceAsBool("r", "a", true); },
         Values{std::string("r"), std::string("a"), true}},
        {"PlexivaneAPIAnalyticsGameUserUpdate", [&] { android.GameUserUpdate("{}"); },
         Values{std::string("{}")}},
        {"PlexivaneAPIAnalyticsFinishPromoAward", [&] { android.FinishPromoAward("p1"); },
         Values{std::string("p1")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // The glue's start has already made calls of its own; without the clear, the first
        // recorded call would not be the one under test.
        bridge().calls.clear();
        c.call();
        ASSERT_FALSE(bridge().calls.empty());
        EXPECT_EQ(bridge().calls.front().method, c.method);
        EXPECT_EQ(bridge().calls.front().arguments, c.arguments);
        // None of these methods is given the activity; Start, checked after the loop, is.
        EXPECT_FALSE(bridge().calls.front().withActivity);
    }
    // Start is made on the activity, once, when the SDK object is made.
    bridge().calls.clear();
    android.Start();
    EXPECT_TRUE(bridge().calls.front().withActivity);
    EXPECT_EQ(bridge().calls.front().method, "PlexivaneAPIAnalyticsStart");
}

TEST_F(PlexivaneAnalyticsTest, BridgeAnswersAreHandedBackAndAMissingOneReadsAsTheDefault) {
    AndroidAnalytics& android = PlexivaneGameObject::plexivane->AnalyticsPlatform();
    bridge().results["PlexivaneAPIAnalyticsGetInstallReferrer"] = std::string("store");
    // 1 << 40 does not fit into 32 bits, so an answer narrowed on its way back would show.
    bridge().results["PlexivaneAPIAnalyticsGetAutoLongProperty"] = int64_t{1} << 40;
    EXPECT_EQ(android.GetInstallReferrer(), "store");
    EXPECT_EQ(android.GetAutoLongProperty("f"), int64_t{1} << 40);
    // No result is set for these two methods. The resource getter falls back to the caller's own
    // default, 12, and the property getter, which takes none, to an empty string.
    EXPECT_EQ(android.GetResourceAsInt("r", "a", 12), 12);
    EXPECT_EQ(android.GetAutoStringProperty("f"), "");
}

// An event's properties become the text the JSON library has always written for them, escapes,
// number limits, repeated keys (the last value in the first place) and text that is not ASCII
// included; the usual event, ASCII text and whole numbers, is written in one allocation.
TEST(PlexivaneAPIToJsonTest, WritesWhatTheJsonLibraryWrites) {
    // The reference answer: assigning to a key that is already there replaces the value and leaves
    // the key in its first place, so a, b, a gives "a" with the last value, followed by "b".
    const auto library = [](const AnalyticsProperties& properties) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (const auto& [key, value] : properties)
            std::visit([&](const auto& v) { object[key] = v; }, value);
        return object.dump();
    };
    // The cases aim at places where a handwritten writer can differ from the library. Control
    // characters need escapes, and INT64_MIN has no positive counterpart in 64 bits. Floats are
    // widened to double first, so 0.1f is written as 0.10000000149011612, while 2.0f keeps its
    // ".0" and negative zero its sign. NaN and infinity have no JSON form and become null.
    const std::vector<AnalyticsProperties> cases = {
        {},
        {{"type", std::string("Upgrades")}, {"soft_currency_change", int64_t{-2500}}},
        {{"quote\"back\\slash", std::string("tab\tnew\nline\x01\x1f end")}, {"flag", true}, {"off", false}},
        {{"min", int64_t{INT64_MIN}},
         {"max", int64_t{INT64_MAX}},
         {"i32", int32_t{-7}},
         {"zero", int32_t{0}}},
        {{"ratio", 0.1f}, {"whole", 2.0f}},
        {{"tiny", 1e-7f}, {"huge", 3.0e38f}, {"negativeZero", -0.0f}, {"third", -1.0f / 3.0f}},
        {{"nan", std::numeric_limits<float>::quiet_NaN()}, {"inf", std::numeric_limits<float>::infinity()}},
        {{"a", int32_t{1}}, {"b", int32_t{2}}, {"a", std::string("again")}},
        {{"name", std::string("caf\xc3\xa9")}},
        {{"", std::string("")}},
    };
    for (const AnalyticsProperties& properties : cases) {
        const std::string expected = library(properties);
        EXPECT_EQ(PlexivaneAPI::ToJson(properties), expected);
    }
    // Built before the count is read, since its strings and its list allocate as well.
    const AnalyticsProperties usual = {{"type", std::string("Upgrades")},
                                       {"resources_summary", std::string("upgrade_bounce")},
                                       {"soft_currency_change", int64_t{-2500}},
                                       {"context_of_offer", std::string("Shop Screen")}};
    const uint64_t before = HeapProbe::Count();
    const std::string text = PlexivaneAPI::ToJson(usual);
    // Room for the whole text has to be reserved at once; a string growing as it is written would
    // allocate several times.
    EXPECT_LE(HeapProbe::Count() - before, 1u);
    // The library's own text is made only after the count has been checked, because making it
    // allocates too.
    EXPECT_EQ(text, library(usual));
}
