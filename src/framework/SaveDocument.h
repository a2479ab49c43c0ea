#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The JSON layer of the save text. nlohmann-json parses the text and its events are kept in a
// flat document (one array of values, one of members) in text order. The library's own trees
// would not do: the sorted one loses the member order that the dialect's running numbers count
// in, and the ordered one finds a repeated key by comparing it with every key before it, which a
// hostile text of many keys turns into minutes. Before parsing, the forms older writers left and
// strict JSON refuses are repaired.
namespace SaveDocument {

// The forms of the floating values that have no digits.
inline constexpr std::string_view notANumber = "NaN";
inline constexpr std::string_view infinity = "Infinity";
inline constexpr std::string_view negativeInfinity = "-Infinity";
// Deeper nesting than this is no save of ours; cutting it off keeps a hostile text from
// exhausting the stack (also through a reference that points back at its own ancestor). A
// value nested deeper becomes one TooDeep node where it starts, so it costs only the member
// that holds it.
inline constexpr int maximumDepth = 64;

// A parsed text as the reader needs it: every value a node, the members of an object and the
// items of an array in runs of `members`. Of a key given twice in one object the last value
// stands, in the place of the first. Strings point into `strings`. Two kinds stand for values
// no member can take: Overflow, a number beyond every number type (its digits in `text`), and
// TooDeep, a value nested past maximumDepth (what was inside is not kept).
struct Document {
    enum class Kind : uint8_t {
        Null,
        Bool,
        Integer,
        Unsigned,
        Floating,
        String,
        Array,
        Object,
        Overflow,
        TooDeep
    };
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
    std::string strings;  // the decoded strings and keys, one after the other

    const Node& at(uint32_t index) const { return nodes[index]; }
    const Member* begin(const Node& node) const { return members.data() + node.first; }
    const Member* end(const Node& node) const { return members.data() + node.first + node.count; }
};

// Parses `text` into `doc`; throws SaveTextError for a text that is not JSON (after the legacy
// repairs).
void Parse(std::string_view text, Document& doc);

// A simple value written as JSON, for messages.
std::string Dump(const Document::Node& node);

}  // namespace SaveDocument
