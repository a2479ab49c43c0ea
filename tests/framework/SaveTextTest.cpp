#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "framework/SaveObject.h"
#include "framework/SaveText.h"

// Saved components of a test save object (outside the anonymous namespace: their full type
// names are the record types of the envelope).
struct TextTestGauge : public Component {
    float level = 0.0f;
    std::vector<std::string> marks;
};
struct TextTestCounter : public Component {
    int count = 0;
};

const StructFields& FieldsOf(const TextTestGauge*) {
    static const std::vector<FieldInfo> rows = {
        Field("level", &TextTestGauge::level),
        Field("marks", &TextTestGauge::marks),
    };
    static const StructFields fields = StructFields::Of<TextTestGauge>("TextTestGauge", rows);
    return fields;
}
const StructFields& FieldsOf(const TextTestCounter*) {
    static const std::vector<FieldInfo> rows = {
        Field("count", &TextTestCounter::count),
    };
    static const StructFields fields = StructFields::Of<TextTestCounter>("TextTestCounter", rows);
    return fields;
}

namespace {

struct Item {
    int n = 0;
};

const StructFields& FieldsOf(const Item*) {
    static const std::vector<FieldInfo> rows = {
        Field("n", &Item::n),
    };
    static const StructFields fields = StructFields::Of<Item>("Item", rows);
    return fields;
}

struct Crate {
    static inline int version = 12;
    float weight = 0.0f;
    bool open = false;
    std::string label;
    int64_t big = 0;
    int count = 3;
    std::vector<std::string> tags;
    std::vector<int> extras;  // absent in a new crate
    Array<int64_t> ids;
    std::map<std::string, std::vector<float>> table;
    std::vector<std::shared_ptr<Item>> items;
};

const StructFields& FieldsOf(const Crate*) {
    static const std::vector<FieldInfo> rows = {
        Static("version", &Crate::version), Field("weight", &Crate::weight),
        Field("open", &Crate::open),        Field("label", &Crate::label),
        Field("big", &Crate::big),          Field("count", &Crate::count),
        Field("tags", &Crate::tags),        Field("extras", &Crate::extras).NoneWhenEmpty(),
        Field("ids", &Crate::ids),          Field("table", &Crate::table),
        Field("items", &Crate::items),
    };
    static const StructFields fields = StructFields::Of<Crate>("Crate", rows);
    return fields;
}

TEST(SaveTextTest, NewObjectCarriesOnlyStaticsAndItsCollections) {
    EXPECT_EQ(SaveText::Write(Crate{}),
              "{\"___i\":\"Crate\",\"version\":12,"
              "\"tags\":{\"___i\":\"List<string>\",\"___contents\":[]},"
              "\"ids\":{\"___i\":\"long[]\",\"count\":0,\"contents\":[]},"
              "\"table\":{\"___i\":\"Dictionary<string,List<float>>\",\"___keys\": [],\"___values\": []},"
              "\"items\":{\"___i\":\"List<Item>\",\"___contents\":[]}}");
}

Crate KnownCrate() {
    Crate crate;
    crate.weight = 2.0f;
    crate.open = true;
    crate.label = "say \"hi\" \\ bye\nnext";
    crate.big = -9000000000;
    crate.count = 3;  // the constructor's value: left out
    crate.tags = {"a", "b"};
    crate.extras = {7};
    crate.ids = {1, 2};
    crate.table["x"] = {0.5f};
    auto item = std::make_shared<Item>();
    item->n = 1;
    crate.items = {item, item};
    return crate;
}

TEST(SaveTextTest, KnownObjectHasTheExactText) {
    EXPECT_EQ(
        SaveText::Write(KnownCrate()),
        "{\"___i\":\"Crate\",\"version\":12,\"weight\":2.00000000,\"open\":true,"
        "\"label\":\"say \\\"hi\\\" \\\\ bye\nnext\",\"big\":-9000000000,"
        "\"tags\":{\"___i\":\"List<string>\",\"___contents\":[\"a\",\"b\"],\"Capacity\":4},"
        "\"extras\":{\"___i\":\"List<int>\",\"___contents\":[7],\"Capacity\":4},"
        "\"ids\":{\"___i\":\"long[]\",\"count\":2,\"contents\":[1,2]},"
        "\"table\":{\"___i\":\"Dictionary<string,List<float>>\",\"___keys\": [\"x\"],\"___values\": "
        "[{\"___i\":\"List<float>\",\"___contents\":[0.50000000],\"Capacity\":4}]},"
        "\"items\":{\"___i\":\"List<Item>\",\"___contents\":[{\"___i\":\"Item\",\"n\":1},{\"___o\":23}],"
        "\"Capacity\":4}}");
}

TEST(SaveTextTest, FloatsHaveEightDecimalsAndNoExponent) {
    struct FloatCase {
        float value;
        const char* text;
    };
    for (const FloatCase& c :
         {FloatCase{1.5f, "1.50000000"}, FloatCase{-0.25f, "-0.25000000"},
          FloatCase{123456.78125f, "123456.78125000"}, FloatCase{1099511627776.0f, "1099511627776.00000000"},
          FloatCase{1e-9f, "0.00000000"}}) {
        Crate crate;
        crate.weight = c.value;
        const std::string text = SaveText::Write(crate);
        EXPECT_NE(text.find(std::string("\"weight\":") + c.text + ","), std::string::npos) << text;
    }
}

TEST(SaveTextTest, WrittenTextReadsBackEqualAndKeepsSharedItemsShared) {
    const Crate original = KnownCrate();
    Crate copy;
    SaveText::Read(SaveText::Write(original), copy);
    EXPECT_TRUE(FieldsOf(&copy).Equal(&copy, &original));
    ASSERT_EQ(copy.items.size(), 2u);
    EXPECT_EQ(copy.items[0], copy.items[1]);
    EXPECT_NE(copy.items[0], original.items[0]);
}

TEST(SaveTextTest, ReaderMatchesByNameConvertsNumbersAndSkipsWhatItDoesNotKnow) {
    Crate crate;
    crate.count = 9;
    crate.label = "kept";
    SaveText::Read(
        "{\"___i\":\"Whatever.The.Tag.Says\",\"mystery\":{\"___i\":\"System.IO.File\",\"deep\":[1,[2]]},"
        "\"big\":12.0,\"weight\":5,\"open\":true,\"extras\":{\"___i\":\"x\",\"___contents\":[3.0],"
        "\"Capacity\":99},"
        "\"items\":{\"___i\":\"y\",\"___contents\":[{\"___i\":\"Null\"},{\"___i\":\"Item\",\"n\":2,\"m\":1}]}"
        "}",
        crate);
    EXPECT_EQ(crate.big, 12);
    EXPECT_FLOAT_EQ(crate.weight, 5.0f);
    EXPECT_TRUE(crate.open);
    EXPECT_EQ(crate.extras, std::vector<int>{3});
    EXPECT_EQ(crate.count, 9);  // absent: unchanged
    EXPECT_EQ(crate.label, "kept");
    ASSERT_EQ(crate.items.size(), 1u);  // a null item leaves no hole
    EXPECT_EQ(crate.items[0]->n, 2);
}

class SaveTextBadTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SaveTextBadTest, UnreadableTextFailsAsAWhole) {
    Crate crate;
    EXPECT_THROW(SaveText::Read(GetParam(), crate), SaveTextError);
}

std::string DeeplyNested() {
    return "{\"___i\":\"Crate\",\"mystery\":" + std::string(5000, '[') + std::string(5000, ']') + "}";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SaveTextBadTest,
    ::testing::Values(
        "", "{\"___i\":\"Crate\",\"weight\":1", "[1]", "\"text\"", "{\"weight\":1,\"___i\":\"Crate\"}",
        "{\"___i\":\"Crate\",\"count\":\"3\"}", "{\"___i\":\"Crate\",\"count\":99999999999999999999}",
        "{\"___i\":\"Crate\",\"count\":3000000000}", "{\"___i\":\"Crate\",\"weight\":1e39}",
        "{\"___i\":\"Crate\",\"open\":1}", "{\"___i\":\"Crate\",\"tags\":[\"a\"]}",
        "{\"___i\":\"Crate\",\"tags\":{\"___i\":\"L\",\"___contents\":[1]}}",
        "{\"___i\":\"Crate\",\"table\":{\"___i\":\"D\",\"___keys\": [\"a\"],\"___values\": []}}",
        "{\"___i\":\"Crate\",\"items\":{\"___i\":\"L\",\"___contents\":[{\"___o\":99}]}}",
        "{\"___i\":\"Crate\",\"items\":{\"___i\":\"L\",\"___contents\":[{\"___o\":2}]}}",
        "{\"___i\":\"Crate\",\"mystery\":{\"x\":1}}", DeeplyNested()));

class SaveEnvelopeTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        FieldRegistry::Register(FieldsOf(static_cast<const TextTestGauge*>(nullptr)));
        FieldRegistry::Register(FieldsOf(static_cast<const TextTestCounter*>(nullptr)));
        save = GameObject::Create("_save_");
        save->AddComponent<SaveObject>();
        gauge = save->AddComponent<TextTestGauge>();
        counter = save->AddComponent<TextTestCounter>();
    }
    GameObject* save = nullptr;
    TextTestGauge* gauge = nullptr;
    TextTestCounter* counter = nullptr;
};

TEST_F(SaveEnvelopeTest, RecordsStandInReverseComponentOrderWithEscapedTexts) {
    gauge->level = 0.5f;
    counter->count = 2;
    EXPECT_EQ(JSONLevelSerializer::SerializeLevel(*save, "_save_"),
              "{\"___i\":\"JSONLevelSerializer+LevelData\","
              "\"StoredItem\":{\"___i\":\"List<JSONLevelSerializer+StoredData>\",\"___contents\":["
              "{\"___i\":\"JSONLevelSerializer+StoredData\",\"Data\":\"{\\\"___i\\\":\\\"TextTestCounter\\\","
              "\\\"count\\\":2}\",\"Name\":\"_save_\",\"Type\":\"TextTestCounter\"},"
              "{\"___i\":\"JSONLevelSerializer+StoredData\",\"Data\":\"{\\\"___i\\\":\\\"TextTestGauge\\\","
              "\\\"level\\\":0.50000000,\\\"marks\\\":{\\\"___i\\\":\\\"List<string>\\\",\\\"___contents\\\":"
              "[]}}\","
              "\"Name\":\"_save_\",\"Type\":\"TextTestGauge\"}],\"Capacity\":4},"
              "\"StoredObject\":{\"___i\":\"JSONLevelSerializer+StoredItem\","
              "\"ChildIds\":{\"___i\":\"List<string>\",\"___contents\":[]},"
              "\"Children\":{\"___i\":\"Dictionary<string,List<string>>\",\"___keys\": [],\"___values\": []},"
              "\"GameObjectName\":\"_save_\",\"Name\":\"_save_\"}}");
}

TEST_F(SaveEnvelopeTest, LoadFillsTheExistingComponentsAndLeavesAbsentMembers) {
    gauge->level = 0.75f;
    gauge->marks = {"a \"quoted\" \\ mark", "line\nbreak"};
    counter->count = 5;
    const std::string text = JSONLevelSerializer::SerializeLevel(*save, "_save_");
    gauge->level = 0.0f;
    gauge->marks.clear();
    counter->count = 0;
    JSONLevelSerializer::LoadLevel(text, *save);
    EXPECT_FLOAT_EQ(gauge->level, 0.75f);
    EXPECT_EQ(gauge->marks, (std::vector<std::string>{"a \"quoted\" \\ mark", "line\nbreak"}));
    EXPECT_EQ(counter->count, 5);
}

TEST_F(SaveEnvelopeTest, RecordNamingNoComponentFailsTheLoad) {
    counter->count = 4;
    std::string text = JSONLevelSerializer::SerializeLevel(*save, "_save_");
    const std::string known = "\"Type\":\"TextTestGauge\"";
    text.replace(text.find(known), known.size(), "\"Type\":\"System.Diagnostics.Process\"");
    counter->count = 0;
    EXPECT_THROW(JSONLevelSerializer::LoadLevel(text, *save), SaveTextError);
    // Records are read from the last one; the counter's stands first, so it was not reached.
    EXPECT_EQ(counter->count, 0);
}

}  // namespace
