#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CommaLocale.h"
#include "EngineFixture.h"
#include "HeapProbe.h"
#include "KillHarness.h"
#include "data/MissionSave.h"
#include "data/Progress.h"
#include "data/Settings.h"
#include "data/Times.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "framework/SaveObject.h"
#include "framework/SaveText.h"

// The saved components of the test save template.
struct ObjTestGauge : public Component {
    float level = 0.25f;
    std::vector<std::string> marks = {"first"};
};
struct ObjTestCounter : public Component {
    int64_t count = 0;
};

const StructFields& FieldsOf(const ObjTestGauge*) {
    static const std::vector<FieldInfo> rows = {
        Field("level", &ObjTestGauge::level),
        Field("marks", &ObjTestGauge::marks),
    };
    static const StructFields fields = StructFields::Of<ObjTestGauge>("ObjTestGauge", rows);
    return fields;
}
const StructFields& FieldsOf(const ObjTestCounter*) {
    static const std::vector<FieldInfo> rows = {
        Field("count", &ObjTestCounter::count),
    };
    static const StructFields fields = StructFields::Of<ObjTestCounter>("ObjTestCounter", rows);
    return fields;
}

namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SaveObjectTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SaveObject::logSaveText = false;  // whatever the environment of this run asks
        std::string pattern = (fs::temp_directory_path() / "save-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        Preferences::SetDirectory(dir.string());
        FieldRegistry::Register(FieldsOf(static_cast<const ObjTestGauge*>(nullptr)));
        FieldRegistry::Register(FieldsOf(static_cast<const ObjTestCounter*>(nullptr)));
        Templates::Register("tests/_save_", [] {
            GameObject* go = GameObject::Create("built");
            go->AddComponent<SaveObject>();
            go->AddComponent<ObjTestGauge>();
            go->AddComponent<ObjTestCounter>();
            return go;
        });
        Templates::Register("tests/noSave", [] { return GameObject::Create("plain"); });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Preferences::SetDirectory({});
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // Start-up as the game does it: the template, then the save stored under "player".
    void StartUp() {
        ASSERT_TRUE(SaveObject::Initialize("tests/_save_"));
        SaveObject::refreshCallback = [this] { ++refreshes; };
        SaveObject::Load("player");
    }
    static ObjTestGauge& gauge() { return *SaveObject::Get<ObjTestGauge>(); }
    static ObjTestCounter& counter() { return *SaveObject::Get<ObjTestCounter>(); }
    // Stores a text as if a previous run had saved it.
    static void Stored(const std::string& text) {
        Preferences::SetString("player", text);
        ASSERT_TRUE(Preferences::Flush());
    }

    fs::path dir;
    int refreshes = 0;
};

TEST_F(SaveObjectTest, InitializeMakesTheSaveObjectButStoresNothingBeforeALoad) {
    int events = 0;
    Listener before = SaveObject::caller().Listen("SaveBefore", [&events] { ++events; });
    Listener after = SaveObject::caller().Listen("Save", [&events] { ++events; });
    ASSERT_TRUE(SaveObject::Initialize("tests/_save_"));
    ASSERT_NE(SaveObject::instance(), nullptr);
    GameObject* save = SaveObject::instance()->gameObject();
    EXPECT_EQ(save->name(), "_save_");  // the template's name, whatever the builder called it
    EXPECT_TRUE(save->survivesSceneLoads());
    EXPECT_EQ(SaveObject::identifier.Id, "_save_");
    EXPECT_EQ(SaveObject::saveName, "None");
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(fs::exists(dir / "prefs.json"));
    EXPECT_FALSE(SaveObject::Initialize("tests/_save_"));
}

TEST_F(SaveObjectTest, TemplatesThatCannotMakeASaveMakeNothing) {
    LogCapture log;
    EXPECT_FALSE(SaveObject::Initialize("tests/nowhere"));
    EXPECT_TRUE(log.Contains("tests/nowhere does not exist"));
    EXPECT_FALSE(SaveObject::Initialize("tests/noSave"));
    EXPECT_EQ(log.Count("No valid template"), 2);
    EXPECT_FALSE(SaveObject::initialized);
    EXPECT_EQ(SaveObject::instance(), nullptr);
    EXPECT_EQ(GameObject::Find("plain"), nullptr);
    EXPECT_TRUE(SaveObject::Initialize("tests/_save_"));
}

TEST_F(SaveObjectTest, MissingKeyStartsANewGameUnderTheGivenName) {
    StartUp();
    EXPECT_EQ(SaveObject::saveName, "player");
    EXPECT_EQ(refreshes, 2);  // the new game's and the load's
    EXPECT_FLOAT_EQ(gauge().level, 0.25f);
    EXPECT_EQ(gauge().marks, std::vector<std::string>{"first"});
    SaveObject::Load("");
    EXPECT_EQ(SaveObject::saveName, "player");
}

TEST_F(SaveObjectTest, SavedValuesComeBackAfterANewGame) {
    StartUp();
    gauge().level = 0.5f;
    gauge().marks = {"a", "b \"c\""};
    counter().count = 9000000000000000001;
    SaveObject::Save();
    SaveObject::NewGame();
    EXPECT_EQ(counter().count, 0);
    SaveObject::Load("player");
    EXPECT_FLOAT_EQ(gauge().level, 0.5f);
    EXPECT_EQ(gauge().marks, (std::vector<std::string>{"a", "b \"c\""}));
    EXPECT_EQ(counter().count, 9000000000000000001);
}

// The frame stores the text and hands it to the writer thread; the file catches up, and
// whoever reads the save meanwhile (the cloud upload on "Save") reads the stored text.
TEST_F(SaveObjectTest, SaveStoresThenRaisesSaveBeforeThenFlushesThenRaisesSave) {
    StartUp();
    counter().count = 77;
    std::vector<std::string> seen;
    Listener before = SaveObject::caller().Listen("SaveBefore", [&] {
        seen.push_back("SaveBefore");
        EXPECT_NE(Preferences::GetString("player").find("77"), std::string::npos);
        EXPECT_EQ(FileText(dir / "prefs.json").find("77"), std::string::npos);
    });
    Listener after = SaveObject::caller().Listen("Save", [&] {
        seen.push_back("Save");
        EXPECT_EQ(Preferences::GetString("player"), SaveObject::GetSaveString());
    });
    LogCapture log;
    SaveObject::Save();
    EXPECT_EQ(seen, (std::vector<std::string>{"SaveBefore", "Save"}));
    ASSERT_TRUE(Preferences::WaitForWrites());
    EXPECT_NE(FileText(dir / "prefs.json").find("77"), std::string::npos);
    EXPECT_TRUE(log.Contains("==Save== \"player\""));
    EXPECT_TRUE(log.Contains("==SaveEnd=="));
}

TEST_F(SaveObjectTest, SaveLogsItsWholeTextOnlyWhenDebuggingAsksForIt) {
    StartUp();
    counter().count = 31337;
    LogCapture log;
    SaveObject::Save();
    EXPECT_TRUE(log.Contains("==Save== \"player\""));
    EXPECT_FALSE(log.Contains("31337"));

    SaveObject::logSaveText = true;
    SaveObject::Save();
    EXPECT_TRUE(log.Contains("==Save==\n" + Preferences::GetString("player")));
}

TEST_F(SaveObjectTest, SavingSwitchedOffStoresNothingAndRaisesNothing) {
    StartUp();
    SaveObject::canSave = false;
    int events = 0;
    Listener after = SaveObject::caller().Listen("Save", [&events] { ++events; });
    counter().count = 5;
    LogCapture log;
    SaveObject::Save();
    EXPECT_TRUE(log.Contains("I cannot save"));
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(Preferences::HasKey("player"));
}

class SaveObjectUnreadableTest : public SaveObjectTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(SaveObjectUnreadableTest, UnreadableTextStartsANewGameAndIsKeptAside) {
    const std::string bad = GetParam();
    Stored(bad);
    LogCapture log;
    StartUp();
    EXPECT_TRUE(log.Contains("Cannot read the save \"player\""));
    EXPECT_FLOAT_EQ(gauge().level, 0.25f);
    EXPECT_EQ(counter().count, 0);
    EXPECT_EQ(Preferences::GetString("player"), bad);  // untouched until the next save

    // The next save replaces the text, but the copy set aside is already on disk.
    SaveObject::Save();
    Preferences::SetDirectory(dir.string());
    EXPECT_NE(Preferences::GetString("player"), bad);
    EXPECT_EQ(Preferences::GetString("player.unreadable"), bad);
}

std::string GoodText() {
    return "{\"___i\":\"JSONLevelSerializer+LevelData\",\"StoredItem\":{\"___i\":\"L\",\"___contents\":["
           "{\"___i\":\"JSONLevelSerializer+StoredData\",\"Data\":\"{\\\"___i\\\":\\\"ObjTestCounter\\\","
           "\\\"count\\\":COUNT}\",\"Name\":\"_save_\",\"Type\":\"TYPE\"}]}}";
}

std::string With(std::string text, const std::string& count, const std::string& type) {
    text.replace(text.find("COUNT"), 5, count);
    text.replace(text.find("TYPE"), 4, type);
    return text;
}

// Texts whose envelope cannot be read; damage inside a component's record costs only that
// record or member (see the damaged saves below).
INSTANTIATE_TEST_SUITE_P(
    Texts, SaveObjectUnreadableTest,
    ::testing::Values(
        std::string("{\"___i\":\"JSONLevelSerializer+LevelData\",\"StoredItem\":"), std::string("garbage"),
        std::string("{\"___i\":\"JSONLevelSerializer+LevelData\",\"StoredItem\":[1]}"),
        std::string("{\"___i\":\"JSONLevelSerializer+LevelData\",\"StoredItem\":{\"___i\":\"L\","
                    "\"___contents\":[{\"___i\":\"JSONLevelSerializer+StoredData\",\"Data\":7,"
                    "\"Type\":\"ObjTestCounter\"}]}}"),
        std::string("{\"StoredItem\":{},\"___i\":\"JSONLevelSerializer+LevelData\"}")));

TEST_F(SaveObjectTest, ReadableHandWrittenTextLoads) {
    Stored(With(GoodText(), "12", "ObjTestCounter"));
    StartUp();
    EXPECT_EQ(counter().count, 12);
    EXPECT_FLOAT_EQ(gauge().level, 0.25f);  // absent from the text: the template's value
}

TEST_F(SaveObjectTest, EachDifferentUnreadableTextGetsItsOwnKey) {
    Stored("first bad");
    StartUp();
    SaveObject::Save();
    Stored("second bad");
    SaveObject::Load("player");
    SaveObject::Load("player");  // the same text again is not kept twice
    EXPECT_EQ(Preferences::GetString("player.unreadable"), "first bad");
    EXPECT_EQ(Preferences::GetString("player.unreadable.2"), "second bad");
    EXPECT_FALSE(Preferences::HasKey("player.unreadable.3"));
}

TEST_F(SaveObjectTest, LoadFromStringPassesErrorsToTheCaller) {
    ASSERT_TRUE(SaveObject::Initialize("tests/_save_"));
    SaveObject::refreshCallback = [this] { ++refreshes; };
    EXPECT_THROW(SaveObject::LoadFromString("{\"broken\""), SaveTextError);
    EXPECT_EQ(SaveObject::saveName, "Default");
    SaveObject::LoadFromString(With(GoodText(), "3", "ObjTestCounter"));
    EXPECT_EQ(counter().count, 3);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(SaveObjectTest, LoadLogsTheTextBetweenItsMarkersAndKeepsTheSaveObject) {
    const std::string text = With(GoodText(), "12", "ObjTestCounter");
    Stored(text);
    ASSERT_TRUE(SaveObject::Initialize("tests/_save_"));
    SaveObject* before = SaveObject::instance();
    SaveObject::refreshCallback = [this] { ++refreshes; };
    LogCapture log;
    SaveObject::Load("player");
    std::vector<std::string> lines;
    for (const LogLine& line : log.Lines()) lines.push_back(line.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"==Load==\n" + text, "==loadend=="}));
    EXPECT_EQ(SaveObject::instance(), before);  // read into the components, no new game
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(counter().count, 12);
}

TEST_F(SaveObjectTest, UnreadableLoadLogsWhyAndWhereTheTextWasKept) {
    Stored("{\"___i\":\"JSONLevelSerializer+LevelData\",\"StoredItem\":");
    LogCapture log;
    StartUp();
    EXPECT_TRUE(log.Contains("==loadend=="));
    EXPECT_TRUE(log.Contains("Cannot read the save \"player\", starting a new game"));
    EXPECT_TRUE(log.Contains("The unreadable save was kept under \"player.unreadable\""));
    EXPECT_EQ(refreshes, 2);  // the new game's and the load's
}

TEST_F(SaveObjectTest, CloudTextReadOverADifferentLocalSaveKeepsWhatTheTextLacks) {
    StartUp();
    gauge().level = 0.75f;
    gauge().marks = {"local"};
    counter().count = 5;
    // The cloud's text names only the counter; the gauge keeps the local values.
    SaveObject::LoadFromString(With(GoodText(), "40", "ObjTestCounter"));
    EXPECT_EQ(counter().count, 40);
    EXPECT_FLOAT_EQ(gauge().level, 0.75f);
    EXPECT_EQ(gauge().marks, std::vector<std::string>{"local"});
}

TEST_F(SaveObjectTest, GetReportsWhatIsMissing) {
    LogCapture log;
    EXPECT_EQ(SaveObject::Get<ObjTestGauge>(), nullptr);
    EXPECT_TRUE(log.Contains("SaveObject not initialized"));

    ASSERT_TRUE(SaveObject::Initialize("tests/_save_"));
    EXPECT_NE(SaveObject::Get<ObjTestGauge>(), nullptr);
    EXPECT_TRUE(log.Contains("No Save Loaded"));

    SaveObject::Load("player");
    log.Clear();
    EXPECT_EQ(SaveObject::Get<SaveObjectTest>(), nullptr);  // any type the save object lacks
    EXPECT_TRUE(log.Contains("SaveObjectTest not present in SaveObject"));
}

TEST_F(SaveObjectTest, NewGameReplacesTheSaveObjectWithoutTouchingTheStoredText) {
    StartUp();
    counter().count = 4;
    SaveObject::Save();
    const std::string stored = Preferences::GetString("player");
    SaveObject* old = SaveObject::instance();
    SaveObject::NewGame();
    EXPECT_NE(SaveObject::instance(), old);
    EXPECT_EQ(counter().count, 0);
    EXPECT_EQ(Preferences::GetString("player"), stored);
    Frame();
    EXPECT_EQ(World::Get().FindObjectsOfType<SaveObject>().size(), 1u);
}

std::string Formatted(double value) {
    char printed[32];
    std::snprintf(printed, sizeof printed, "%g", value);
    std::ostringstream streamed;
    streamed.imbue(std::locale());
    streamed << value;
    return std::string(printed) + " " + streamed.str();
}

TEST_F(SaveObjectTest, NumbersUseAPointFromStartUpOnWhateverTheDeviceLanguage) {
    REQUIRE_COMMA_LOCALE();
    CommaLocaleScope comma(CommaLocaleName());
    ASSERT_EQ(Formatted(1.5), "1,5 1,5");
    StartUp();  // the first save of the process switches to the point for good
    EXPECT_EQ(Formatted(1.5), "1.5 1.5");
    gauge().level = 1.5f;
    SaveObject::Save();
    EXPECT_NE(Preferences::GetString("player").find("\\\"level\\\":1.50000000"), std::string::npos);
    SaveObject::NewGame();
    SaveObject::Load("player");
    EXPECT_FLOAT_EQ(gauge().level, 1.5f);
    EXPECT_EQ(Formatted(1.5), "1.5 1.5");
}

TEST_F(SaveObjectTest, SaveAndLoadGiveBackALocaleSwitchedAfterStartUp) {
    REQUIRE_COMMA_LOCALE();
    StartUp();
    CommaLocaleScope comma(CommaLocaleName());
    gauge().level = 2.0f;
    SaveObject::Save();
    EXPECT_NE(Preferences::GetString("player").find("\\\"level\\\":2.00000000"), std::string::npos);
    EXPECT_EQ(Formatted(0.5), "0,5 0,5");
    gauge().level = 0.0f;
    SaveObject::Load("player");
    EXPECT_FLOAT_EQ(gauge().level, 2.0f);
    EXPECT_EQ(Formatted(0.5), "0,5 0,5");
}

// A child process saves one version after another and is killed at a random moment, 200
// times over; each time the stored save, read as the next start of the game would read it,
// must be the version before the kill or a later one, whole, and never a new game.
TEST_F(SaveObjectTest, KilledWhileSavingLeavesTheOldOrTheNewSaveNeverANewGame) {
    StartUp();
    gauge().marks.assign(200, std::string(40, 'x'));  // a text long enough for kills inside writes
    gauge().level = 0.0f;                             // version 0
    const auto oneSave = kill_harness::FastestWrite([] {
        SaveObject::Save();
        ASSERT_TRUE(Preferences::WaitForWrites());  // the durable part is the writer's
    });
    const auto save = [](int64_t version) {
        counter().count = version;
        gauge().level = static_cast<float>(version);  // a second component that must agree
        SaveObject::Save();
    };
    const auto nextStart = [this] {
        Preferences::SetDirectory(dir.string());  // as the next start: from the file on disk
        LogCapture log;
        SaveObject::Load("player");
        EXPECT_FALSE(log.Contains("starting a new game"));
        const int64_t version = counter().count;
        EXPECT_EQ(gauge().level, static_cast<float>(version));
        EXPECT_EQ(gauge().marks.size(), 200u);
        return version;
    };
    kill_harness::KillWhileWriting(oneSave, 200, save, nextStart);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.corrupt"));
}

TEST_F(SaveObjectTest, SaveStringWithoutASaveObjectIsEmpty) {
    LogCapture log;
    EXPECT_EQ(SaveObject::GetSaveString(), "");
    EXPECT_TRUE(log.Contains("Please Initialize SaveObject before saving"));
}

// The game's own save, stored by a previous run, with one part damaged.
class SaveGameTemplateTest : public SaveObjectTest {
  protected:
    void SetUp() override {
        SaveObjectTest::SetUp();
        RegisterSaveTemplate();
        ASSERT_TRUE(SaveObject::Initialize("_save_"));
        SaveObject::Load("player");
    }
    // A save with a few values in every component (the one whose text the format pins).
    static std::string SmallSave() { return FileText(fs::path(GUMMYSLAM_TEST_FIXTURES) / "small_save.json"); }
};

TEST_F(SaveGameTemplateTest, ABadByteInAnotherPreferencesEntryCostsOnlyThatByte) {
    const std::string intact = SmallSave();
    {
        std::ofstream out(dir / "prefs.json", std::ios::binary | std::ios::trunc);
        out << "{\"lastLanguage\":\"fr\xff\",\"player\":" << nlohmann::json(intact).dump() << "}";
    }
    Preferences::SetDirectory(dir.string());
    LogCapture log;
    SaveObject::Load("player");
    EXPECT_FALSE(log.Contains("starting a new game"));
    EXPECT_EQ(SaveObject::GetSaveString(), intact);
    EXPECT_EQ(Preferences::GetString("lastLanguage"), "fr\xef\xbf\xbd");
}

// Every debrief saves: once the game's save has been written, writing it again writes into the
// same storage (its records, their texts, the writer's tables, the properties read), and the
// cloud's upload, asking for the text on "Save", gets the text just written.
TEST_F(SaveGameTemplateTest, ASaveWrittenAgainAllocatesOnlyItsText) {
    Stored(SmallSave());
    SaveObject::Load("player");
    SaveObject::Save();
    SaveObject::Save();
    ASSERT_TRUE(Preferences::WaitForWrites());  // the writer thread idle: its allocations are not counted
    const std::string& id = SaveObject::identifier.Id;
    const uint64_t before = HeapProbe::Count();
    const std::string text = JSONLevelSerializer::SerializeLevel(*SaveObject::instance()->gameObject(), id);
    EXPECT_LE(HeapProbe::Count() - before, 1u);
    EXPECT_EQ(text, SmallSave());
    EXPECT_EQ(text, Preferences::GetString("player"));

    int asked = 0;
    Listener cloud = SaveObject::caller().Listen("Save", [&] {
        ++asked;
        EXPECT_EQ(SaveObject::GetSaveString(), text);
    });
    SaveObject::Save();
    EXPECT_EQ(asked, 1);
    // Outside a save the text is written afresh, and reads the game as it is now.
    SaveObject::Get<Progress>()->golds += 1;
    EXPECT_NE(SaveObject::GetSaveString(), text);
}

struct DamageCase {
    const char* name;
    std::string from;            // a piece of the intact save...
    std::string to;              // ...and what the damage made of it
    std::function<void()> lost;  // what the load cannot give back, done to the intact save
    std::string logged;          // the warning that names the loss
    std::string keptKey = {};    // where a record that was not read, or read in part, is kept...
    std::string keptText = {};   // ...and its text (none: that record's text in the damaged save)
};

// The text of the record of `type` in a save text.
std::string RecordData(const std::string& save, const std::string& type) {
    const nlohmann::json parsed = nlohmann::json::parse(save);
    for (const nlohmann::json& record : parsed["StoredItem"]["___contents"]) {
        if (record["Type"] == type) return record["Data"].get<std::string>();
    }
    return {};
}

// Nesting far past anything a save holds, as a damaged or hostile text may.
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

class SaveDamageTest : public SaveGameTemplateTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SaveDamageTest, DamagedSaveLoadsEverythingThatWasIntact) {
    const DamageCase& c = GetParam();
    const std::string intact = SmallSave();
    SaveObject::LoadFromString(intact);
    c.lost();
    const std::string expected = SaveObject::GetSaveString();
    SaveObject::NewGame();

    std::string damaged = intact;
    const size_t at = damaged.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    damaged.replace(at, c.from.size(), c.to);
    Stored(damaged);
    LogCapture log;
    SaveObject::Load("player");
    EXPECT_FALSE(log.Contains("starting a new game"));
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    EXPECT_EQ(SaveObject::GetSaveString(), expected);
    if (!c.keptKey.empty()) {
        Preferences::SetDirectory(dir.string());  // kept on disk, before any save replaces the text
        const std::string type = c.keptKey.substr(c.keptKey.rfind('.') + 1);
        EXPECT_EQ(Preferences::GetString(c.keptKey),
                  c.keptText.empty() ? RecordData(damaged, type) : c.keptText);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, SaveDamageTest,
    ::testing::Values(
        DamageCase{"MemberOfTheWrongKind", R"(\"golds\":1500)", R"(\"golds\":\"lots\")",
                   [] { SaveObject::Get<Progress>()->golds = 0; }, "Progress.golds keeps its value"},
        // Damage inside one member costs that member, not its record; the record's text as it
        // was is kept aside.
        DamageCase{"NumberBeyondEveryType", R"(\"golds\":1500)",
                   R"(\"golds\":1500,\"curOpponentHealth\":1e400)", [] {},
                   "Progress.curOpponentHealth keeps its value", "player.record.Progress"},
        DamageCase{"KnownMemberBeyondEveryType", R"(\"golds\":1500)", R"(\"golds\":-1e400)",
                   [] { SaveObject::Get<Progress>()->golds = 0; }, "Progress.golds keeps its value",
                   "player.record.Progress"},
        DamageCase{"UnknownMemberNestedTenThousandDeep", R"(\"golds\":1500)",
                   R"(\"golds\":1500,\"futureDeep\":)" + Nested(10000), [] {},
                   "Progress.futureDeep is unknown and unreadable", "player.record.Progress"},
        DamageCase{"KnownMemberNestedTooDeep", R"(\"characters\":{)",
                   R"(\"characters\":)" + Nested(100) + R"(,\"x\":{)",
                   [] { SaveObject::Get<Progress>()->characters = Progress().characters; },
                   "Progress.characters keeps its value", "player.record.Progress"},
        DamageCase{"UnknownMemberHoldingAnUntaggedObject", R"(\"now\":1712345678.50000000)",
                   R"(\"now\":1712345678.50000000,\"futureObject\":{\"x\":1})", [] {},
                   "Times.futureObject is unknown and unreadable", "player.record.Times"},
        DamageCase{"KnownMemberHoldingAnUntaggedObject", R"(\"flashSold\":{\"___i\":\"List<string>\",)",
                   R"(\"flashSold\":{)", [] { SaveObject::Get<Times>()->flashSold.clear(); },
                   "Times.flashSold keeps its value", "player.record.Times"},
        DamageCase{"StateNoMissionHas", R"(\"state\":2)", R"(\"state\":99)",
                   [] {
                       SaveObject::Get<MissionSave>()->activeMissions.at(0)->state =
                           Mission2State::notInitialized;
                   },
                   "Mission2Data.state keeps its value"},
        DamageCase{"NumberBeyondTheMembersRange", R"(\"language\":2)", R"(\"language\":3000000000)",
                   [] { SaveObject::Get<Settings>()->language = -1; }, "Settings.language keeps its value"},
        DamageCase{"ListItemOfTheWrongKind", R"([\"offer_1\",\"a,]b\"])", R"([\"offer_1\",7])",
                   [] { SaveObject::Get<Times>()->flashSold.clear(); }, "Times.flashSold keeps its value"},
        DamageCase{
            "RecordOfAComponentTheGameNoLongerHas", R"("___contents":[)",
            R"("___contents":[{"___i":"JSONLevelSerializer+StoredData","Data":"{\"___i\":\"ProgressBogus\"}",)"
            R"("Name":"_save_","Type":"ProgressBogus"},)",
            [] {}, "record of ProgressBogus was not read", "player.record.ProgressBogus",
            R"({"___i":"ProgressBogus"})"},
        DamageCase{"RenamedComponent", R"("Type":"Settings")", R"("Type":"SettingsOld")",
                   [] {
                       SaveObject::Get<Settings>()->BGMVol = 0.0f;
                       SaveObject::Get<Settings>()->language = -1;
                   },
                   "record of SettingsOld was not read", "player.record.SettingsOld",
                   R"({"___i":"Settings","BGMVol":0.50000000,"language":2})"},
        DamageCase{
            "ComponentTextWithoutItsTag", R"({\"___i\":\"Times\",)", R"({)",
            [] {
                SaveObject::Get<Times>()->now = 0;
                SaveObject::Get<Times>()->flashSold.clear();
            },
            "record of Times was not read", "player.record.Times",
            R"({"now":1712345678.50000000,"flashSold":{"___i":"List<string>","___contents":["offer_1","a,]b"],)"
            R"("Capacity":4}})"}),
    [](const ::testing::TestParamInfo<DamageCase>& param) { return std::string(param.param.name); });

}  // namespace
