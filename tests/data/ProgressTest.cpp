/*
 * Checks the saved components at three levels: the field descriptors, the text of a single
 * component, and a whole save stored on disk and loaded again. Fill and FillStruct walk the
 * descriptors and give each field a value derived from a seed, so two components filled alike can
 * be compared without naming their fields. The tests on the whole save share a fixture that keeps
 * the stored file in a temporary directory. They call NewGame between storing and loading, so that
 * a value can only come back through the text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "data/ConfigureStats.h"
#include "data/MissionSave.h"
#include "data/PlexStats.h"
#include "data/Progress.h"
#include "data/Settings.h"
#include "data/Times.h"
#include "engine/Fields.h"
#include "engine/Preferences.h"
#include "framework/SaveObject.h"
#include "framework/SaveText.h"

namespace {

namespace fs = std::filesystem;

// Puts a value into every member that differs from anything a constructor would choose, the
// same for the same seed. Collections get two items, shared objects a filled object.
void Fill(const ValueType& type, void* value, int seed);

// Raises the seed by one per field, so neighbouring fields of the same number type get different
// values and a mix-up between them shows. Each value is built apart from the object and then
// copied in through the descriptor.
void FillStruct(const StructFields& fields, void* object, int seed) {
    for (const FieldInfo& field : fields.fields()) {
        std::shared_ptr<void> value = field.type->Make();
        Fill(*field.type, value.get(), seed++);
        field.Write(object, value.get());
    }
}

// Calls itself for the items of collections, and FillStruct for shared objects, so nested types
// such as lists of lists are filled to the bottom. A structure that held a shared object of its
// own type would never come to an end.
void Fill(const ValueType& type, void* value, int seed) {
    switch (type.kind()) {
        case ValueKind::Bool:
            // Every bool is flipped from its type's zero; the few that start true go false below.
            type.Set(value, Scalar(true));
            break;
        case ValueKind::Int32:
            type.Set(value, Scalar(int64_t{1000 + seed}));
            break;
        // Far beyond the range in which a double holds every whole number, so a conversion on the
        // way to the text or back would show.
        case ValueKind::Int64:
            type.Set(value, Scalar(int64_t{9000000000000000000} + seed));
            break;
        case ValueKind::Float:
            // The fraction is always .75, as in 1235.75 for seed 1, which a float holds exactly. A
            // difference after loading is then a real error and not rounding.
            type.Set(value, Scalar(1234.5 + seed + 0.25));
            break;
        case ValueKind::Double:
            // Needs 16 significant digits, far more than a float can carry.
            type.Set(value, Scalar(1712345678.0 + seed + 0.123456));
            break;
        case ValueKind::String:
            // Quotes, a backslash, a character outside ASCII and a line break each have to survive
            // the escaping.
            type.Set(value, Scalar("s" + std::to_string(seed) + " \"q\" \\ é\nline"));
            break;
        case ValueKind::Enum: {
            const auto& entries = type.enumeration()->entries();
            // The remainder keeps the index within the entries: seed 5 with three entries takes
            // the one at index 2. The enumeration must have at least one entry.
            type.Set(value, Scalar(entries[static_cast<size_t>(seed) % entries.size()].value));
            break;
        }
        case ValueKind::List:
        case ValueKind::Array:
            // Two items with different seeds, so that swapped or repeated items are noticed.
            type.Resize(value, 2);
            Fill(*type.item(), type.MutableItem(value, 0), seed + 1);
            Fill(*type.item(), type.MutableItem(value, 1), seed + 2);
            break;
        case ValueKind::Dictionary: {
            for (int i = 0; i < 2; ++i) {
                std::shared_ptr<void> key = type.key()->Make();
                // The keys are ten seeds apart, so the second insert adds an entry instead of
                // overwriting the first. Seed 3 gives an int key of 1003 and then 1013.
                Fill(*type.key(), key.get(), seed + 10 * i);
                Fill(*type.item(), type.Insert(value, key.get()), seed + 10 * i + 1);
            }
            break;
        }
        case ValueKind::Shared: {
            // Starts from a complete default object and attaches it once it is filled.
            std::shared_ptr<void> object = type.structure()->MakeDefault();
            FillStruct(*type.structure(), object.get(), seed);
            type.Point(value, object);
            break;
        }
    }
}

template <class T>
const StructFields& FieldsFor() {
    // The null pointer only carries the type for choosing the overload; no object is needed.
    return FieldsOf(static_cast<const T*>(nullptr));
}

template <class T>
void FillAll(T& component) {
    // The fixed seed makes every call give the same values, which ExpectFilled relies on.
    FillStruct(FieldsFor<T>(), &component, 1);
    // Filling with true would leave this flag at its starting value, and a field that got lost on
    // the way would go unnoticed. The same holds for pushNotifications.
    if constexpr (std::is_same_v<T, Progress>) component.firstLaunch = false;  // starts true
    if constexpr (std::is_same_v<T, Settings>) component.pushNotifications = false;
}

TEST(ProgressTest, NewProgressHasTheConstructorValues) {
    Progress progress;
    EXPECT_TRUE(progress.firstLaunch);
    EXPECT_EQ(progress.opponent1, 1);
    EXPECT_EQ(progress.characters, std::vector<std::string>{"quesoroMoxen"});
    // A new game has the last boss still to beat, at its full health.
    EXPECT_FLOAT_EQ(progress.lastBossHealth, 1000.0f);
    // The fields with a starting value of their own are checked above. The others must equal what
    // their type makes by default, so a new field with a special start has to be added to the
    // exceptions.
    for (const FieldInfo& field : FieldsFor<Progress>().fields()) {
        if (field.name == "firstLaunch" || field.name == "opponent1" || field.name == "characters" ||
            field.name == "lastBossHealth")
            continue;
        std::shared_ptr<void> value = field.type->Make();
        field.Read(&progress, value.get());
        EXPECT_TRUE(field.type->Equal(value.get(), field.type->Make().get())) << field.name;
    }
}

// The count and a few anchors pin the order without listing every name. A field added in the
// middle shifts the anchors after it, and the count changes with any addition.
TEST(ProgressTest, DescriptorHoldsEveryFieldInDeclarationOrder) {
    const auto& fields = FieldsFor<Progress>().fields();
    ASSERT_EQ(fields.size(), 165u);
    struct Anchor {
        size_t index;
        const char* name;
    };
    for (const Anchor& a :
         {Anchor{0, "firstLaunch"}, Anchor{22, "opponent1"}, Anchor{56, "doors"}, Anchor{72, "discounts"},
          Anchor{93, "currentSale"}, Anchor{121, "unlockedRecipes"}, Anchor{153, "previouslyBuffedOut"},
          Anchor{164, "holev"}}) {
        EXPECT_EQ(fields[a.index].name, a.name);
    }
    EXPECT_EQ(fields[56].type->tag(), "List<long[][]>");
    // Shop items bind by name: a level, an availability flag and its badge.
    Progress progress;
    // FieldRef looks a member up by its name as a string, so renaming one of these breaks the
    // binding without a compile error.
    ASSERT_NE(FieldRef<int>(progress, "cakecarver"), nullptr);
    ASSERT_NE(FieldRef<bool>(progress, "isCakeCarverUnlocked"), nullptr);
    ASSERT_NE(FieldRef<bool>(progress, "isCakeCarverUnlockedNew"), nullptr);
    EXPECT_NE(FieldRef<int64_t>(progress, "golds"), nullptr);
}

// Plain fields at their starting value are left out, while collections are written even when
// empty. Only the list with an item carries a "Capacity".
TEST(ProgressTest, NewProgressTextCarriesOnlyItsPresentCollections) {
    Progress progress;
    EXPECT_EQ(SaveText::Write(progress),
              "{\"___i\":\"Progress\","
              "\"doors\":{\"___i\":\"List<long[][]>\",\"___contents\":[]},"
              "\"characters\":{\"___i\":\"List<string>\",\"___contents\":[\"quesoroMoxen\"],\"Capacity\":4},"
              "\"discounts\":{\"___i\":\"Dictionary<string,List<float>>\",\"___keys\": [],\"___values\": []},"
              "\"doorAssets\":{\"___i\":\"List<List<int>>\",\"___contents\":[]},"
              "\"opponentQueue\":{\"___i\":\"List<int>\",\"___contents\":[]},"
              "\"kodOpponents\":{\"___i\":\"List<int>\",\"___contents\":[]},"
              "\"unlockedRecipes\":{\"___i\":\"List<string>\",\"___contents\":[]}}");
}

TEST(ProgressTest, TextMembersFollowTheFieldOrder) {
    Progress progress;
    // Without this the fields at their starting value would be missing from the text and could not
    // be found.
    FillAll(progress);
    const std::string text = SaveText::Write(progress);
    size_t last = 0;
    for (const FieldInfo& field : FieldsFor<Progress>().fields()) {
        // The comma, the quotes and the colon make the whole key match, not a name that merely
        // contains it.
        const size_t at = text.find(",\"" + field.name + "\":");
        ASSERT_NE(at, std::string::npos) << field.name;
        EXPECT_GT(at, last) << field.name;
        last = at;
    }
}

TEST(ProgressTest, OlderTextLeavesLaterFieldsAtTheirCurrentValue) {
    Progress progress;
    // Set to something other than the start, so the test can tell a field left alone from one
    // reset by the read.
    progress.golds = 5;
    progress.holev = true;
    SaveText::Read("{\"___i\":\"Progress\",\"bestDistance\":10.50000000,\"rift\":2}", progress);
    EXPECT_FLOAT_EQ(progress.bestDistance, 10.5f);
    EXPECT_EQ(progress.rift, 2);
    EXPECT_EQ(progress.golds, 5);
    EXPECT_TRUE(progress.holev);
}

class SaveTemplateTest : public EngineFixture {
  protected:
    // The directory has to be set before the load, so that the test works only on its own empty
    // directory and not on a save stored elsewhere.
    void SetUp() override {
        EngineFixture::SetUp();
        std::string pattern = (fs::temp_directory_path() / "progress-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the string has to be writable and holds the real
        // path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        Preferences::SetDirectory(dir.string());
        RegisterSaveTemplate();
        ASSERT_TRUE(SaveObject::Initialize("_save_"));
        SaveObject::Load("player");
    }
    void TearDown() override {
        // The engine goes down first, while the directory still exists; the files are deleted
        // last. The error code keeps a failed removal from throwing.
        EngineFixture::TearDown();
        Preferences::SetDirectory({});
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // Every field of the live component equals the same field of a component filled alike.
    template <class T>
    void ExpectFilled() {
        T expected;
        FillAll(expected);
        T* live = SaveObject::Get<T>();
        ASSERT_NE(live, nullptr);
        EXPECT_TRUE(FieldsFor<T>().Equal(live, &expected)) << FieldsFor<T>().typeName();
    }

    fs::path dir;
};

TEST_F(SaveTemplateTest, TemplateCarriesTheSavedComponentsInOrder) {
    std::vector<std::string> types;
    for (const auto& c : SaveObject::instance()->gameObject()->components()) types.push_back(c->TypeName());
    EXPECT_EQ(types, (std::vector<std::string>{"SaveObject", "Progress", "Times", "Settings", "MissionSave",
                                               "PlexStats", "ConfigureStats"}));
    // The order in the text is not that of the components: ConfigureStats comes last on the object
    // but ahead of Progress in the text.
    const std::string text = SaveObject::GetSaveString();
    EXPECT_LT(text.find("\"Type\":\"ConfigureStats\""), text.find("\"Type\":\"Progress\""));
}

TEST_F(SaveTemplateTest, EverySavedComponentComesBackFromTheStoredText) {
    FillAll(*SaveObject::Get<Progress>());
    FillAll(*SaveObject::Get<Times>());
    FillAll(*SaveObject::Get<Settings>());
    FillAll(*SaveObject::Get<MissionSave>());
    FillAll(*SaveObject::Get<PlexStats>());
    FillAll(*SaveObject::Get<ConfigureStats>());
    SaveObject::Save();

    // Wipes the live values, which the next check confirms on one flag. Without it the comparisons
    // below could pass on values that never left memory.
    SaveObject::NewGame();
    EXPECT_TRUE(SaveObject::Get<Progress>()->firstLaunch);
    Preferences::SetDirectory(dir.string());  // as a new process: from the file on disk
    SaveObject::Load("player");

    ExpectFilled<Progress>();
    ExpectFilled<Times>();
    ExpectFilled<Settings>();
    ExpectFilled<MissionSave>();
    ExpectFilled<PlexStats>();
    ExpectFilled<ConfigureStats>();
}

// A few values in every component, among them the hard cases of the text: a float of 2 and of
// 1.5, a string with quotes, backslashes, a line break, a tab and ",}", an empty list, and a
// component left at its constructor values (its tag alone).
void MakeSmallSave() {
    Progress& progress = *SaveObject::Get<Progress>();
    progress.firstLaunch = false;
    progress.bestDistance = 2.0f;
    progress.golds = 1500;
    progress.characters.push_back("dovadivuv");
    Times& times = *SaveObject::Get<Times>();
    times.now = 1712345678.5;
    times.flashSold = {"offer_1", "a,]b"};
    Settings& settings = *SaveObject::Get<Settings>();
    settings.BGMVol = 0.5f;
    settings.language = 2;
    MissionSave& missions = *SaveObject::Get<MissionSave>();
    auto mission = std::make_shared<Mission2Data>();
    mission->id = "m_1";
    mission->state = Mission2State::selected;
    // Slot 0 is a real slot and must come back as 0, not as noSlot.
    mission->setSlotIndex(0);
    (*mission)["numTokens"] = 3.0f;
    missions.activeMissions = {mission};
    missions.finishedIds = {"tutoMission"};
    missions.numMissionsAllowed = 6;
    PlexStats& stats = *SaveObject::Get<PlexStats>();
    stats.NLM = 1.5f;
    stats.version = 12;
    stats.lastAdAdd = "say \"hi\",} C:\\games\\\nnext\tline";
}

std::string FixtureText() {
    const fs::path path = fs::path(GUMMYSLAM_TEST_FIXTURES) / "small_save.json";
    // Binary mode keeps line ends as they are, since the comparison is byte for byte. A missing
    // file fails the check but still returns an empty text, so the calling test goes on.
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Any change to the text format, the field order or a starting value can show up here, and the
// fixture file then has to change along with it.
TEST_F(SaveTemplateTest, SmallSaveIsWrittenByteForByteAsTheFixture) {
    MakeSmallSave();
    EXPECT_EQ(SaveObject::GetSaveString(), FixtureText());
}

TEST_F(SaveTemplateTest, FixtureReadsBackIntoTheSmallSave) {
    SaveObject::LoadFromString(FixtureText());
    // Taken before NewGame, which discards the loaded components. Comparing the two texts at the
    // end covers every field that is written, beyond the three checked by hand.
    const std::string loaded = SaveObject::GetSaveString();
    EXPECT_EQ(SaveObject::Get<PlexStats>()->lastAdAdd, "say \"hi\",} C:\\games\\\nnext\tline");
    EXPECT_EQ(SaveObject::Get<Times>()->flashSold, (std::vector<std::string>{"offer_1", "a,]b"}));
    EXPECT_EQ(SaveObject::Get<MissionSave>()->activeMissions.at(0)->slotIndex(), 0);
    // Everything else: the same components as made directly.
    SaveObject::NewGame();
    MakeSmallSave();
    EXPECT_EQ(loaded, SaveObject::GetSaveString());
}

// The boss's health starts at full, and the text leaves out what equals the start: a beaten
// boss (down to exactly 0, or below) must come back beaten, not at full health again.
TEST_F(SaveTemplateTest, LastBossHealthComesBackFromTheStoredText) {
    // The value 0 is the zero of a float but not the start of this field, so what may be left out
    // has to be judged against 1000. If 0 were omitted, the load would bring back a boss at full
    // health.
    for (const float health : {1000.0f, 800.0f, 0.0f, -120.0f}) {
        SaveObject::Get<Progress>()->lastBossHealth = health;
        SaveObject::Save();
        SaveObject::NewGame();
        EXPECT_FLOAT_EQ(SaveObject::Get<Progress>()->lastBossHealth, 1000.0f);
        // Makes the load read the file again, as in a new process.
        Preferences::SetDirectory(dir.string());
        SaveObject::Load("player");
        EXPECT_FLOAT_EQ(SaveObject::Get<Progress>()->lastBossHealth, health);
    }
}

TEST_F(SaveTemplateTest, NewGameHasTheConstructorValuesEverywhere) {
    SaveObject::Get<Progress>()->golds = 99;
    SaveObject::Get<Settings>()->language = 3;
    SaveObject::NewGame();
    EXPECT_EQ(SaveObject::Get<Progress>()->golds, 0);
    EXPECT_EQ(SaveObject::Get<Progress>()->characters, std::vector<std::string>{"quesoroMoxen"});
    // The starts of -1 here and 1 below are not zero, so a new game has to run the constructors
    // and cannot just clear the fields.
    EXPECT_EQ(SaveObject::Get<Settings>()->language, -1);
    EXPECT_FLOAT_EQ(SaveObject::Get<Times>()->adBias, 1.0f);
}

}  // namespace
