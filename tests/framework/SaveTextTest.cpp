/*
 * Pins down the save text of SaveText and the envelope that JSONLevelSerializer puts around it,
 * through exact strings, round trips and texts that must be refused. Each test type has a FieldsOf
 * overload whose rows supply the member names, their order and the type's tag. The Crate tests
 * call SaveText directly; the envelope tests go through components on a GameObject, with their
 * fields registered beforehand. By default a value that does not fit throws SaveTextError; with
 * Misfit::KeepMember the member keeps its value, a warning is logged and Read returns how many
 * members were affected.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CommaLocale.h"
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
// Its fields give it a name of its own in the save text, whatever the compiler calls it.
struct TextTestRenamed : public Component {
    int count = 0;
};

// The pointer only selects the overload for the type. It is unnamed and never read, so a null
// pointer of the right type will do, as the envelope tests pass. Both tables are function statics:
// built on the first call, with the same reference returned from then on.
const StructFields& FieldsOf(const TextTestGauge*) {
    static const std::vector<FieldInfo> rows = {
        Field("level", &TextTestGauge::level),
        Field("marks", &TextTestGauge::marks),
    };
    // The name given here is what the text carries as "___i" and what the envelope stores as the
    // record's "Type", so changing it changes the expected texts below.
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
const StructFields& FieldsOf(const TextTestRenamed*) {
    static const std::vector<FieldInfo> rows = {
        Field("count", &TextTestRenamed::count),
    };
    // Differs from the C++ type name on purpose: the last envelope test can then tell whether a
    // record is named by its fields or by its type.
    static const StructFields fields = StructFields::Of<TextTestRenamed>("Counters+Renamed", rows);
    return fields;
}

namespace {

// Held through shared_ptr in Crate, so that one object can stand in a list twice and be written as
// a reference the second time.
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

// Has a member for every kind of value the tests exercise: a static, both floating widths, both
// integer widths, text, and lists, an array and a map. Adding or reordering a member in its rows
// changes the exact texts expected below.
struct Crate {
    // Belongs to the type, not to an object, so there is no constructor value to compare it with;
    // it appears even in the text of a new crate.
    static inline int version = 12;
    float weight = 0.0f;
    double stamp = 0.0;
    bool open = false;
    std::string label;
    int64_t big = 0;
    // Starts at 3 rather than 0 to show that a plain member is left out when it equals the
    // constructor's value, not when it is zero.
    int count = 3;
    std::vector<std::string> tags;
    std::vector<int> extras;  // absent in a new crate
    // Written in another shape than the vectors: "long[]" with "count" and "contents", and no
    // "Capacity" even when it holds elements.
    Array<int64_t> ids;
    // Written as two parallel lists, "___keys" and "___values". A text in which their lengths
    // differ, such as one key and no value, is refused.
    std::map<std::string, std::vector<float>> table;
    std::vector<std::shared_ptr<Item>> items;
};

// The order of the rows is the order of the members in the text, which the exact-text tests and
// the search for weight followed by stamp rely on. Reading goes by name and does not need it.
const StructFields& FieldsOf(const Crate*) {
    static const std::vector<FieldInfo> rows = {
        Static("version", &Crate::version),
        Field("weight", &Crate::weight),
        Field("stamp", &Crate::stamp),
        Field("open", &Crate::open),
        Field("label", &Crate::label),
        Field("big", &Crate::big),
        Field("count", &Crate::count),
        Field("tags", &Crate::tags),
        Field("extras", &Crate::extras).NoneWhenEmpty(),
        Field("ids", &Crate::ids),
        Field("table", &Crate::table),
        Field("items", &Crate::items),
    };
    static const StructFields fields = StructFields::Of<Crate>("Crate", rows);
    return fields;
}

// Plain members still at their constructor values are absent, while empty collections are written
// with empty contents and without "Capacity". extras is the exception: its row says NoneWhenEmpty,
// so it does not appear at all.
TEST(SaveTextTest, NewObjectCarriesOnlyStaticsAndItsCollections) {
    EXPECT_EQ(SaveText::Write(Crate{}),
              "{\"___i\":\"Crate\",\"version\":12,"
              "\"tags\":{\"___i\":\"List<string>\",\"___contents\":[]},"
              "\"ids\":{\"___i\":\"long[]\",\"count\":0,\"contents\":[]},"
              "\"table\":{\"___i\":\"Dictionary<string,List<float>>\",\"___keys\": [],\"___values\": []},"
              "\"items\":{\"___i\":\"List<Item>\",\"___contents\":[]}}");
}

// Builds a fresh crate at each call, with its own Item, so tests can change one without touching
// another. Every member but count differs from a new crate's.
Crate KnownCrate() {
    Crate crate;
    crate.weight = 2.0f;
    crate.open = true;
    crate.label = "say \"hi\" \\ bye\nnext";
    // Needs more than 32 bits, so a path that narrows to int would show.
    crate.big = -9000000000;
    crate.count = 3;  // the constructor's value: left out
    crate.tags = {"a", "b"};
    crate.extras = {7};
    crate.ids = {1, 2};
    crate.table["x"] = {0.5f};
    auto item = std::make_shared<Item>();
    item->n = 1;
    // The same pointer twice, not two equal items; this is what makes the writer emit a reference
    // for the second entry.
    crate.items = {item, item};
    return crate;
}

// Covers the escapes, the left-out count and the shared item. The second entry of items is
// {"___o":23}: the list has only two entries, so the number is no index into it but refers to a
// position in the text as a whole. The lists of one and of two elements both get "Capacity":4.
TEST(SaveTextTest, KnownObjectHasTheExactText) {
    EXPECT_EQ(
        SaveText::Write(KnownCrate()),
        "{\"___i\":\"Crate\",\"version\":12,\"weight\":2.00000000,\"open\":true,"
        "\"label\":\"say \\\"hi\\\" \\\\ bye\\nnext\",\"big\":-9000000000,"
        "\"tags\":{\"___i\":\"List<string>\",\"___contents\":[\"a\",\"b\"],\"Capacity\":4},"
        "\"extras\":{\"___i\":\"List<int>\",\"___contents\":[7],\"Capacity\":4},"
        "\"ids\":{\"___i\":\"long[]\",\"count\":2,\"contents\":[1,2]},"
        "\"table\":{\"___i\":\"Dictionary<string,List<float>>\",\"___keys\": [\"x\"],\"___values\": "
        "[{\"___i\":\"List<float>\",\"___contents\":[0.50000000],\"Capacity\":4}]},"
        "\"items\":{\"___i\":\"List<Item>\",\"___contents\":[{\"___i\":\"Item\",\"n\":1},{\"___o\":23}],"
        "\"Capacity\":4}}");
}

// Values are chosen to be exact in a float, such as 1099511627776, which is 2 to the 40th, so the
// digits are certain. 1e-9f is the exception: it rounds to 0.00000000, yet is still written
// because it differs from the constructor's 0.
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
        // The comma after the number rules out further digits or an exponent. It is sure to be
        // there because tags, written even when empty, comes later.
        EXPECT_NE(text.find(std::string("\"weight\":") + c.text + ","), std::string::npos) << text;
    }
}

TEST(SaveTextTest, WrittenTextReadsBackEqualAndKeepsSharedItemsShared) {
    const Crate original = KnownCrate();
    Crate copy;
    SaveText::Read(SaveText::Write(original), copy);
    // Equal compares items by content and not by pointer: the copy has items of its own, as the
    // last check shows, and still counts as equal.
    EXPECT_TRUE(FieldsOf(&copy).Equal(&copy, &original));
    ASSERT_EQ(copy.items.size(), 2u);
    // Both entries must be one object again. Two separate items with n = 1 would pass the Equal
    // check above but lose the sharing.
    EXPECT_EQ(copy.items[0], copy.items[1]);
    EXPECT_NE(copy.items[0], original.items[0]);
}

// The tags "Whatever.The.Tag.Says", "x" and "y" match no type, so the reader chooses by the member
// being filled, not by the tag. Numbers convert where the value fits: 12.0 gives big 12, 5 gives
// weight 5.0 and [3.0] gives extras {3}. The unknown keys mystery and m are passed over, nested
// values included.
TEST(SaveTextTest, ReaderMatchesByNameConvertsNumbersAndSkipsWhatItDoesNotKnow) {
    Crate crate;
    // Neither the constructor's value nor one in the text, so the check below can tell "left
    // alone" from "reset to 3".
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

// A reference that comes to a null marker is a hole as well: the list drops it, so what was read
// writes a text that reads back to the same text.
TEST(SaveTextTest, AReferenceToANullItemLeavesNoHoleEither) {
    Crate crate;
    SaveText::Read(
        "{\"___i\":\"Crate\",\"items\":{\"___i\":\"y\",\"___contents\":[{\"___o\":3},"
        "{\"___i\":\"Null\"}],\"Capacity\":4}}",
        crate);
    // The first entry refers forward to the null marker after it, so neither entry yields an item
    // and both are dropped.
    EXPECT_TRUE(crate.items.empty());
    const std::string written = SaveText::Write(crate);
    Crate again;
    SaveText::Read(written, again);
    // Compares texts rather than crates: the second write must match the first exactly, which a
    // null pointer left in the list could upset.
    EXPECT_EQ(SaveText::Write(again), written);
}

// Texts that broke the save before: quotes and backslashes, line breaks and other control
// characters (raw, a strict parser refuses them), and the pairs ",}" and ",]" that a blind
// trailing-comma removal would rewrite inside the string.
const std::vector<std::string>& HardStrings() {
    // The string with a zero byte is given its length of 8, since the constructor without a length
    // would stop at "nul". "NaN" and "-Infinity" are here because the same words stand for
    // floating values elsewhere, and text must stay text.
    static const std::vector<std::string> strings = {
        "",
        "say \"hi\"",
        "C:\\path\\",
        "\\\"",
        "line\nbreak\r\nand\ttab",
        std::string("nul\0byte", 8),
        "\x01\x1f\x7f",
        "a,}b,]c",
        "\",}",
        "{\"___i\":\"Crate\",}",
        "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8d\xac",
        "NaN",
        "-Infinity",
    };
    return strings;
}

// Puts each string in three places, as a member, a list element and a map key, because all three
// have to be escaped.
TEST(SaveTextTest, HardStringsComeBackAsTheyWereFromStrictJson) {
    for (const std::string& hard : HardStrings()) {
        Crate crate;
        crate.label = hard;
        // The second element shows that reading goes on at the right place after the hard string
        // has ended.
        crate.tags = {hard, "after"};
        crate.table[hard] = {1.0f};
        const std::string text = SaveText::Write(crate);
        // No raw control character and no trailing comma: any strict parser takes the text.
        EXPECT_TRUE(nlohmann::json::accept(text)) << text;
        Crate back;
        SaveText::Read(text, back);
        EXPECT_EQ(back.label, hard);
        EXPECT_EQ(back.tags, crate.tags);
        EXPECT_EQ(back.table, crate.table);
    }
}

TEST(SaveTextTest, ControlCharactersAreWrittenAsJsonEscapes) {
    struct EscapeCase {
        std::string value;
        const char* written;
    };
    for (const EscapeCase& c :
         {EscapeCase{"a\nb", R"("a\nb")"}, EscapeCase{"\r\t\b\f", R"("\r\t\b\f")"},
          EscapeCase{std::string("\0\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
          EscapeCase{"\x7f ,} \xc3\xa9", "\"\x7f ,} \xc3\xa9\""}, EscapeCase{"\"\\", R"("\"\\")"}}) {
        Crate crate;
        crate.label = c.value;
        const std::string text = SaveText::Write(crate);
        EXPECT_NE(text.find(std::string("\"label\":") + c.written + ","), std::string::npos) << text;
    }
}

// Each bad byte gives one replacement character, not each bad sequence. The cut-off sequence
// \xe2\x82 becomes two, and the encoded surrogate \xed\xa0\x80 becomes three. The original bytes
// cannot be recovered from the text.
TEST(SaveTextTest, BytesThatAreNotUtf8BecomeReplacementCharactersAndTheTextStaysReadable) {
    // U+FFFD in UTF-8.
    const std::string replacement = "\xef\xbf\xbd";
    struct BadCase {
        std::string value;
        std::string readBack;
    };
    for (const BadCase& c : {BadCase{"a\xff", "a" + replacement}, BadCase{"cut \xc3", "cut " + replacement},
                             BadCase{"\xc0\xaf", replacement + replacement},
                             BadCase{"\xed\xa0\x80", replacement + replacement + replacement},
                             BadCase{"\xe2\x82", replacement + replacement}}) {
        Crate crate;
        crate.label = c.value;
        Crate back;
        SaveText::Read(SaveText::Write(crate), back);
        EXPECT_EQ(back.label, c.readBack);
    }
}

// JSON has no number for these values, so they are written as quoted words, which keeps the text
// strict. The map entry checks that elements inside a collection follow the same rule as members.
TEST(SaveTextTest, FloatingValuesWithoutDigitsComeBackAsTheyWere) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct SpecialCase {
        double value;
        const char* written;
    };
    for (const SpecialCase& c : {SpecialCase{nan, "\"NaN\""}, SpecialCase{inf, "\"Infinity\""},
                                 SpecialCase{-inf, "\"-Infinity\""}}) {
        Crate crate;
        crate.weight = static_cast<float>(c.value);
        crate.stamp = c.value;
        crate.table["x"] = {static_cast<float>(c.value)};
        const std::string text = SaveText::Write(crate);
        EXPECT_NE(text.find(std::string("\"weight\":") + c.written + ",\"stamp\":" + c.written),
                  std::string::npos)
            << text;
        Crate back;
        SaveText::Read(text, back);
        // NaN is unequal to itself, so EXPECT_EQ could never succeed for it.
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(back.weight));
            EXPECT_TRUE(std::isnan(back.stamp));
            EXPECT_TRUE(std::isnan(back.table["x"].at(0)));
        } else {
            EXPECT_EQ(back.weight, static_cast<float>(c.value));
            EXPECT_EQ(back.stamp, c.value);
            EXPECT_EQ(back.table["x"].at(0), static_cast<float>(c.value));
        }
    }
}

// The reader takes more than the writer produces: raw control characters inside strings, and NaN
// and -Infinity without quotes. Saves already stored in that form depend on it.
TEST(SaveTextTest, LegacyTextsWithRawControlCharactersAndBareWordsStillRead) {
    Crate crate;
    SaveText::Read(
        "{\"___i\":\"Crate\",\"label\":\"two\nlines\tand \\\"quotes\\\" \\\\ \x01\","
        "\"tags\":{\"___i\":\"List<string>\",\"___contents\":[\"raw\r\n\"]},"
        "\"weight\":NaN,\"stamp\":-Infinity}",
        crate);
    EXPECT_EQ(crate.label, "two\nlines\tand \"quotes\" \\ \x01");
    EXPECT_EQ(crate.tags, std::vector<std::string>{"raw\r\n"});
    EXPECT_TRUE(std::isnan(crate.weight));
    EXPECT_EQ(crate.stamp, -std::numeric_limits<double>::infinity());
}

// The words count as numbers only for floating members and only in their exact spelling: "nan" and
// NaNa are refused even for weight, and int, int64_t and bool members take none of them.
TEST(SaveTextTest, WordsOfFloatingValuesFitNoOtherMember) {
    for (const char* text :
         {"{\"___i\":\"Crate\",\"count\":\"NaN\"}", "{\"___i\":\"Crate\",\"big\":Infinity}",
          "{\"___i\":\"Crate\",\"open\":\"Infinity\"}", "{\"___i\":\"Crate\",\"weight\":\"nan\"}",
          "{\"___i\":\"Crate\",\"weight\":NaNa}"}) {
        Crate crate;
        EXPECT_THROW(SaveText::Read(text, crate), SaveTextError) << text;
    }
    Crate crate;
    // For a string the rule turns round: even the bare word Infinity in a list of strings is
    // stored as the text "Infinity".
    SaveText::Read(
        "{\"___i\":\"Crate\",\"label\":\"NaN\",\"tags\":{\"___i\":\"L\",\"___contents\":[Infinity]}}", crate);
    EXPECT_EQ(crate.label, "NaN");  // a string member takes the word as a word
    EXPECT_EQ(crate.tags, std::vector<std::string>{"Infinity"});
}

TEST(SaveTextTest, NumbersKeepTheirPointUnderACommaLocale) {
    REQUIRE_COMMA_LOCALE();
    CommaLocaleScope comma(CommaLocaleName());
    // Makes sure the comma is really in force; under a point locale the rest would pass without
    // testing anything.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    Crate crate;
    crate.weight = 1.5f;
    crate.stamp = -2.25;
    crate.table["x"] = {0.125f};
    const std::string text = SaveText::Write(crate);
    EXPECT_NE(text.find("\"weight\":1.50000000,\"stamp\":-2.25000000"), std::string::npos) << text;
    EXPECT_NE(text.find("[0.12500000]"), std::string::npos) << text;
    Crate back;
    SaveText::Read(text, back);
    EXPECT_EQ(back.weight, 1.5f);
    EXPECT_EQ(back.stamp, -2.25);
    // Reads an exponent, 2.5e3 as 2500, although the writer never produces one.
    SaveText::Read("{\"___i\":\"Crate\",\"weight\":0.75,\"stamp\":2.5e3}", back);
    EXPECT_EQ(back.weight, 0.75f);
    EXPECT_EQ(back.stamp, 2500.0);
}

TEST(SaveTextTest, ARepeatedKeyTakesItsLastValueAndManyKeysReadInLinearishTime) {
    Crate crate;
    SaveText::Read("{\"___i\":\"Crate\",\"count\":1,\"label\":\"a\",\"count\":2,\"count\":5}", crate);
    EXPECT_EQ(crate.count, 5);
    EXPECT_EQ(crate.label, "a");

    // A hostile text of very many keys, every one given twice: comparing each key with all
    // before it would take minutes.
    std::string text = "{\"___i\":\"Crate\"";
    // Makes 200,000 keys unknown to Crate, each name occurring twice. Comparing every key with all
    // earlier ones would be about 20 billion comparisons. count is 7 after the first round and 8
    // after the second, so 8 shows that the last value wins at this size too.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 100000; ++i) text += ",\"k" + std::to_string(i) + "\":" + std::to_string(round);
        text += ",\"count\":" + std::to_string(7 + round);
    }
    text += "}";
    const auto started = std::chrono::steady_clock::now();
    SaveText::Read(text, crate);
    // The limit is wide on purpose: it has to tell near-linear from quadratic time, not measure
    // speed, so slow machines still pass.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_EQ(crate.count, 8);
}

// Members whose value does not fit, each as the first member of a text that goes on with a
// label and a number.
class SaveTextMisfitTest : public ::testing::TestWithParam<std::string> {};

// The text is read twice: in the default mode it must throw, and with KeepMember only the bad
// member may stay as it was. label and big come after it, so their new values show that the reader
// found the end of the bad value and went on.
TEST_P(SaveTextMisfitTest, MemberThatDoesNotFitKeepsItsValueWhenAllowedAndTheRestIsRead) {
    const std::string text = "{\"___i\":\"Crate\"," + GetParam() + ",\"label\":\"read\",\"big\":7}";
    Crate crate = KnownCrate();
    EXPECT_THROW(SaveText::Read(text, crate), SaveTextError);

    // Starts again from a fresh crate, so that nothing the failed read may have filled in counts
    // for the second one.
    crate = KnownCrate();
    Crate expected = KnownCrate();
    expected.label = "read";
    expected.big = 7;
    LogCapture log;
    EXPECT_EQ(SaveText::Read(text, crate, SaveText::Misfit::KeepMember), 1u);
    // Compares the whole crate, so a half-filled member fails too: for tags with ["a",1] the list
    // must still be {"a","b"}, not {"a"}.
    EXPECT_TRUE(FieldsOf(&crate).Equal(&crate, &expected));
    EXPECT_TRUE(log.Contains("Crate.")) << "the warning names the member";
}

// The numbers each pass a limit: 3000000000 is above the int maximum of 2147483647, 1e39 is above
// the float maximum of about 3.4e38 though a double could hold it, and 1 followed by 400 zeros is
// too large even for a double. The references 99 and 2 do not lead to an Item.
INSTANTIATE_TEST_SUITE_P(
    Members, SaveTextMisfitTest,
    ::testing::Values("\"count\":\"3\"", "\"count\":99999999999999999999", "\"count\":3000000000",
                      "\"weight\":1e39", "\"open\":1", "\"tags\":[\"a\"]",
                      "\"tags\":{\"___i\":\"L\",\"___contents\":[\"a\",1]}",
                      "\"table\":{\"___i\":\"D\",\"___keys\": [\"a\"],\"___values\": []}",
                      "\"items\":{\"___i\":\"L\",\"___contents\":[{\"___o\":99}]}",
                      "\"items\":{\"___i\":\"L\",\"___contents\":[{\"___o\":2}]}",
                      "\"items\":{\"___i\":\"L\",\"___contents\":[{\"___i\":\"Item\",\"n\":1},7]}",
                      // Values no member can take: a number beyond every type, an object without
                      // its tag, nesting past the limit.
                      "\"count\":1e400", "\"weight\":-1e400", "\"stamp\":1" + std::string(400, '0'),
                      "\"tags\":{\"x\":1}", "\"items\":{\"___i\":\"L\",\"___contents\":[{\"n\":1}]}",
                      "\"tags\":" + std::string(100, '[') + std::string(100, ']'),
                      "\"tags\":{\"___i\":\"L\",\"___contents\":" + std::string(10000, '[') +
                          std::string(10000, ']') + "}"));

// KeepMember forgives values, not the form of the text. The tag has to be there and come first,
// and the object has to be closed.
TEST(SaveTextTest, TextThatIsNotTheDialectFailsEvenWhereMembersMayKeepTheirValues) {
    for (const std::string& text :
         {std::string("garbage"), std::string("{\"count\":4,\"___i\":\"Crate\"}"),
          std::string("{\"count\":4}"), std::string("{\"___i\":\"Crate\",\"count\":4")}) {
        Crate crate;
        EXPECT_THROW(SaveText::Read(text, crate, SaveText::Misfit::KeepMember), SaveTextError) << text;
        // In the last text "count":4 is complete before the missing brace is noticed, yet count is
        // still the constructor's 3. The form of the whole text must therefore be settled before
        // any member is filled.
        EXPECT_EQ(crate.count, 3) << "nothing is filled from a text that is not the dialect";
    }
}

// Tagged objects, each the only member of the one around it.
std::string DeepObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "{\"___i\":\"T\",\"a\":";
    return text + "1" + std::string(static_cast<size_t>(depth), '}');
}

// A member this game does not know, holding what no member could take, is dropped with a
// warning that names it; it costs nothing else.
TEST(SaveTextTest, UnknownMemberThatCannotBeReadIsDroppedAndNamed) {
    // The last case hides an object without a tag several levels down. The warning still names the
    // outer member, Crate.mystery, and the whole value counts as one misfit.
    for (const std::string& mystery :
         {std::string("{\"x\":1}"), std::string("1e400"), std::string(100, '[') + std::string(100, ']'),
          DeepObjects(10000), std::string("[[{\"___i\":\"T\",\"a\":[{}]}]]")}) {
        const std::string text = "{\"___i\":\"Crate\",\"mystery\":" + mystery + ",\"count\":4}";
        Crate crate;
        LogCapture log;
        // Only the first 40 characters go into the failure message, as the deepest text is well
        // over 100,000 characters long.
        EXPECT_EQ(SaveText::Read(text, crate, SaveText::Misfit::KeepMember), 1u) << mystery.substr(0, 40);
        EXPECT_EQ(crate.count, 4);
        EXPECT_TRUE(log.Contains("Crate.mystery is unknown and unreadable")) << mystery.substr(0, 40);
    }
    // One the game does not know but could read is simply dropped, as from another version.
    Crate crate;
    LogCapture log;
    EXPECT_EQ(SaveText::Read("{\"___i\":\"Crate\",\"mystery\":{\"___i\":\"T\",\"a\":[1]},\"count\":4}", crate,
                             SaveText::Misfit::KeepMember),
              0u);
    EXPECT_EQ(crate.count, 4);
    EXPECT_FALSE(log.Contains("mystery"));
}

class SaveTextBadTest : public ::testing::TestWithParam<std::string> {};

// Uses the default mode, where one bad member, even an unknown one such as mystery with {"x":1},
// makes the whole read throw. "[1]" and "\"text\"" are valid JSON but no tagged object, so they
// fail as well.
TEST_P(SaveTextBadTest, UnreadableTextFailsAsAWhole) {
    Crate crate;
    EXPECT_THROW(SaveText::Read(GetParam(), crate), SaveTextError);
}

// The brackets are balanced, so only the depth is wrong. The reader has to refuse it with
// SaveTextError rather than run out of stack.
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
    // The base fixture is set up first, then the fields are registered, then the components are
    // added. gauge is added before counter, which fixes the order of the records in the expected
    // envelope.
    void SetUp() override {
        EngineFixture::SetUp();
        // A bare nullptr would fit every FieldsOf overload and be ambiguous; the cast picks one.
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

// gauge was added first, so its record comes last. SaveObject, though a component too, gets no
// record. "Data" holds the component's own save text as a string, so its quotes are escaped once
// more, while the inner text follows the same rules as a Crate's.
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

// All three values differ from the constructors' values, so all are in the text. The members are
// reset before loading, and through the same pointers the test then sees the loaded values in the
// components that already existed.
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

TEST_F(SaveEnvelopeTest, BothLayersAreStrictJsonAndHardStringsComeBack) {
    gauge->marks = HardStrings();
    const std::string text = JSONLevelSerializer::SerializeLevel(*save, "_save_");
    const nlohmann::json envelope = nlohmann::json::parse(text);
    // Getting Data as a string undoes the outer escaping, which leaves the inner text to be
    // checked as JSON in its own right.
    for (const nlohmann::json& record : envelope["StoredItem"]["___contents"]) {
        EXPECT_TRUE(nlohmann::json::accept(record["Data"].get<std::string>())) << record["Data"];
    }
    gauge->marks.clear();
    JSONLevelSerializer::LoadLevel(text, *save);
    EXPECT_EQ(gauge->marks, HardStrings());
}

// The backslash is escaped once per layer: four in the envelope become two in the component text
// and one in the mark. The envelope has neither a "StoredObject" nor a record for the counter, and
// loading works without them.
TEST_F(SaveEnvelopeTest, LegacyEnvelopeWithRawLineBreaksInsideTheComponentTextLoads) {
    // As older games stored it: the inner text's line break raw, inside the envelope's string.
    JSONLevelSerializer::LoadLevel(
        "{\"___i\":\"JSONLevelSerializer+LevelData\",\"StoredItem\":{\"___i\":\"L\",\"___contents\":["
        "{\"___i\":\"JSONLevelSerializer+StoredData\",\"Data\":\"{\\\"___i\\\":\\\"TextTestGauge\\\","
        "\\\"marks\\\":{\\\"___i\\\":\\\"L\\\",\\\"___contents\\\":[\\\"a\nb\\\\\\\\c\\\"]}}\","
        "\"Name\":\"_save_\",\"Type\":\"TextTestGauge\"}]}}",
        *save);
    EXPECT_EQ(gauge->marks, std::vector<std::string>{"a\nb\\c"});
}

TEST_F(SaveEnvelopeTest, RecordNamingNoComponentIsSkippedWithItsTextAndTheOthersLoad) {
    counter->count = 4;
    gauge->level = 0.5f;
    // Taken while level is still 0.5, so that it matches the text stored in the envelope; after
    // the reset below it would differ.
    const std::string gaugeText = SaveText::Write(*gauge);
    std::string text = JSONLevelSerializer::SerializeLevel(*save, "_save_");
    const std::string known = "\"Type\":\"TextTestGauge\"";
    // Finds the record's own field and not the inner tag, since inside "Data" the name follows
    // "___i" and its quotes are escaped.
    text.replace(text.find(known), known.size(), "\"Type\":\"System.Diagnostics.Process\"");
    counter->count = 0;
    gauge->level = 0.0f;
    const JSONLevelSerializer::LoadReport report = JSONLevelSerializer::LoadLevel(text, *save);
    EXPECT_EQ(counter->count, 4);
    EXPECT_EQ(gauge->level, 0.0f);  // its record no longer names it
    ASSERT_EQ(report.skipped.size(), 1u);
    EXPECT_EQ(report.skipped[0].Type, "System.Diagnostics.Process");
    // The skipped record comes back with its text unescaped and complete, exactly as SaveText
    // wrote it, so a caller could keep the data of a component it does not know.
    EXPECT_EQ(report.skipped[0].Data, gaugeText);
    // A skipped record is reported in skipped alone and does not count as a misfit.
    EXPECT_EQ(report.misfits, 0u);
}

TEST_F(SaveEnvelopeTest, RecordTypeAndTagAreTheNamesTheFieldsGive) {
    // Registered here because SetUp leaves this type out. The test also uses an object of its own,
    // so the text holds a single record.
    FieldRegistry::Register(FieldsOf(static_cast<const TextTestRenamed*>(nullptr)));
    GameObject* other = GameObject::Create("other");
    other->AddComponent<SaveObject>();
    auto* renamed = other->AddComponent<TextTestRenamed>();
    renamed->count = 3;
    const std::string text = JSONLevelSerializer::SerializeLevel(*other, "other");
    EXPECT_NE(
        text.find("\"Data\":\"{\\\"___i\\\":\\\"Counters+Renamed\\\",\\\"count\\\":3}\",\"Name\":\"other\","
                  "\"Type\":\"Counters+Renamed\""),
        std::string::npos)
        << text;
    renamed->count = 0;
    // An empty skipped list shows that loading found the component by the name "Counters+Renamed",
    // the same name that writing used.
    EXPECT_TRUE(JSONLevelSerializer::LoadLevel(text, *other).skipped.empty());
    EXPECT_EQ(renamed->count, 3);
}

}  // namespace
