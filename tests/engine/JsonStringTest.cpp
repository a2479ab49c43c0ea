#include "engine/JsonString.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace {

const std::string fffd = "\xef\xbf\xbd";

struct QuoteCase {
    std::string text;
    std::string asJsonLibrary;   // what the preferences file holds
    std::string replacePerByte;  // what a save holds
};

// Valid text is written alike by both policies; they part only on bytes that are not UTF-8, where
// the library swallows a sequence cut by the string's end into one U+FFFD.
const QuoteCase kCases[] = {
    {"", R"("")", R"("")"},
    {"plain / slash", R"("plain / slash")", R"("plain / slash")"},
    {"quote \" backslash \\", R"("quote \" backslash \\")", R"("quote \" backslash \\")"},
    {"\b\f\n\r\t", R"("\b\f\n\r\t")", R"("\b\f\n\r\t")"},
    {std::string("\0\x01\x1f\x7f", 4), "\"\\u0000\\u0001\\u001f\x7f\"", "\"\\u0000\\u0001\\u001f\x7f\""},
    {"\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "\"\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\"",
     "\"\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\""},
    {"a\xff\n", "\"a" + fffd + "\\n\"", "\"a" + fffd + "\\n\""},
    {"overlong \xc0\xaf", "\"overlong " + fffd + fffd + "\"", "\"overlong " + fffd + fffd + "\""},
    {"surrogate \xed\xa0\x80", "\"surrogate " + fffd + fffd + fffd + "\"",
     "\"surrogate " + fffd + fffd + fffd + "\""},
    {"beyond \xf4\x90\x80\x80", "\"beyond " + fffd + fffd + fffd + fffd + "\"",
     "\"beyond " + fffd + fffd + fffd + fffd + "\""},
    {"\xe0\x80\xc3\xa9", "\"" + fffd + fffd + "\xc3\xa9\"", "\"" + fffd + fffd + "\xc3\xa9\""},
    {"cut \xe2\x82", "\"cut " + fffd + "\"", "\"cut " + fffd + fffd + "\""},
};

TEST(JsonStringTest, EachPolicyWritesItsOwnTextAfterWhatIsAlreadyThere) {
    for (const QuoteCase& c : kCases) {
        for (const auto& [bad, expected] : {std::pair{BadUtf8::AsJsonLibrary, c.asJsonLibrary},
                                            std::pair{BadUtf8::ReplacePerByte, c.replacePerByte}}) {
            std::string out = "{\"k\":";
            AppendJsonString(out, c.text, bad);
            EXPECT_EQ(out, "{\"k\":" + expected) << static_cast<int>(bad) << " " << c.text;
        }
    }
}

// The preferences file must stay the library's own text, byte for byte, whatever it holds.
TEST(JsonStringTest, TheLibraryPolicyIsTheLibrarysDump) {
    for (const QuoteCase& c : kCases) {
        std::string out;
        AppendJsonString(out, c.text, BadUtf8::AsJsonLibrary);
        EXPECT_EQ(out, nlohmann::json(c.text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
            << c.text;
    }
}

}  // namespace
