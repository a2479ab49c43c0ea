#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// The JSON layer of the save text: a strict parser that reads a text into a flat document
// (fast, and without building a tree of its own objects), with the general JSON parser as the
// judge of every text it does not take, and the repair of the forms older writers left.
namespace SaveJson {

using Json = nlohmann::ordered_json;

// The forms of the floating values that have no digits.
inline constexpr std::string_view notANumber = "NaN";
inline constexpr std::string_view infinity = "Infinity";
inline constexpr std::string_view negativeInfinity = "-Infinity";
// Deeper nesting than this is no save of ours; refusing it keeps a hostile text from
// exhausting the stack (also through a reference that points back at its own ancestor).
inline constexpr int maximumDepth = 64;

// A parsed text as the reader needs it: every value a node in one array, the members of an
// object and the items of an array in runs of another. Strings without escapes point into the
// text itself; the others into one buffer of decoded characters.
struct Document {
    enum class Kind : uint8_t { Null, Bool, Integer, Unsigned, Floating, String, Array, Object };
    struct Node {
        Kind kind = Kind::Null;
        bool boolean = false;
        uint32_t first = 0;  // arrays and objects: their run in `members`
        uint32_t count = 0;
        int64_t integer = 0;
        uint64_t unsignedValue = 0;
        double floating = 0;
        std::string_view text;
    };
    struct Member {
        std::string_view key;  // empty for an array's items
        uint32_t node = 0;
    };

    std::vector<Node> nodes;
    std::vector<Member> members;
    uint32_t root = 0;
    std::unique_ptr<char[]> decoded;
    size_t decodedSize = 0;
    std::unique_ptr<Json> fallback;  // the strings of a text only the general parser took

    const Node& at(uint32_t index) const { return nodes[index]; }
    const Member* begin(const Node& node) const { return members.data() + node.first; }
    const Member* end(const Node& node) const { return members.data() + node.first + node.count; }
};

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0 when it is not one
// (a stray continuation byte, a cut sequence, an overlong form, a surrogate, beyond U+10FFFF).
size_t Utf8SequenceLength(std::string_view text);

// Parses `text` into `doc`, which keeps pointing into it; throws SaveTextError. A text the
// fast parser refuses goes to the general parser, whose verdict and message stand.
void Parse(std::string_view text, Document& doc, std::string& storage);

// A simple value as the general parser writes it, for messages.
std::string Dump(const Document::Node& node);

}  // namespace SaveJson
