#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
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
        EXPECT_NE(FileText(dir / "prefs.json").find("77"), std::string::npos);
    });
    LogCapture log;
    SaveObject::Save();
    EXPECT_EQ(seen, (std::vector<std::string>{"SaveBefore", "Save"}));
    EXPECT_TRUE(log.Contains("==Save==\n{\"___i\":\"JSONLevelSerializer+LevelData\""));
    EXPECT_TRUE(log.Contains("==SaveEnd=="));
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

INSTANTIATE_TEST_SUITE_P(
    Texts, SaveObjectUnreadableTest,
    ::testing::Values(std::string("{\"___i\":\"JSONLevelSerializer+LevelData\",\"StoredItem\":"),
                      std::string("garbage"), With(GoodText(), "\\\"many\\\"", "ObjTestCounter"),
                      With(GoodText(), "1e30", "ObjTestCounter"),
                      With(GoodText(), "99999999999999999999", "ObjTestCounter"),
                      With(GoodText(), "1", "System.Diagnostics.Process"),
                      With(GoodText(), "1", "SaveObject")));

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

TEST_F(SaveObjectTest, NumbersUseAPointOnceASaveWasAttempted) {
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // a comma locale where the machine has one
    ASSERT_TRUE(SaveObject::Initialize("tests/_save_"));
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    std::ostringstream text;
    text.imbue(std::locale());
    text << 1.5;
    EXPECT_EQ(text.str(), "1.5");
}

TEST_F(SaveObjectTest, SaveStringWithoutASaveObjectIsEmpty) {
    LogCapture log;
    EXPECT_EQ(SaveObject::GetSaveString(), "");
    EXPECT_TRUE(log.Contains("Please Initialize SaveObject before saving"));
}

}  // namespace
