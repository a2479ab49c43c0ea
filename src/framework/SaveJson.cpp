/*
 * Turns save text into a flat Document of nodes and member runs, and writes single nodes back as
 * JSON. Parse first runs Strict, which repairs the legacy forms and limits nesting, then lets
 * FastParser fill the Document in one pass. When FastParser gives up, its nodes and members are
 * dropped, nlohmann-json parses the same repaired text, and Convert copies that tree into the same
 * node form. Node texts and member keys are views into the caller's text, the storage string, the
 * decoded buffer or the fallback tree, so these must outlive every use of the Document.
 */
#include "framework/SaveJson.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "framework/SaveText.h"

namespace SaveJson {
namespace {

// Older writers left control characters raw inside strings, which strict JSON forbids, and
// wrote the floating values without digits as bare words. Both are put into their strict form
// here (an escape, a quoted word), so texts saved that way keep loading as they were meant.
// The same pass refuses nesting deeper than any save of ours. A text that needs no change (all
// that our writer makes) is given back as it is, without a copy; `storage` holds a changed one.
std::string_view Strict(std::string_view text, std::string& storage) {
    static constexpr char hex[] = "0123456789abcdef";
    size_t copied = 0;  // text[0, copied) is in `storage` already
    bool changed = false;
    // Calls must come with growing positions, since each one first copies the untouched text
    // between the last replacement and this one. For [NaN] the call at 1 with length 3 appends the
    // bracket, then the quoted word, and sets copied to 4; the closing bracket follows in the
    // final append.
    const auto replace = [&](size_t at, size_t length, std::string_view with) {
        if (!changed) storage.reserve(text.size() + 64);
        changed = true;
        storage.append(text, copied, at - copied);
        storage.append(with);
        copied = at + length;
    };
    const char* const data = text.data();
    const size_t size = text.size();
    int depth = 0;
    size_t i = 0;
    while (i < size) {
        const char c = data[i];
        if (c == '"') {
            // The inside of a string: only the closing quote, an escape or a raw control
            // character needs a look.
            ++i;
            while (i < size) {
                const auto byte = static_cast<unsigned char>(data[i]);
                if (byte == '"') break;
                if (byte == '\\') {
                    // Skipping the escaped character as well keeps an escaped quote from ending
                    // the string here. With a backslash as the last character, i ends past size,
                    // which is why the loops test i < size and not equality.
                    i += 2;
                    continue;
                }
                if (byte < 0x20) {
                    const char escape[] = {'\\', 'u', '0', '0', hex[byte >> 4], hex[byte & 0xf]};
                    replace(i, 1, std::string_view(escape, sizeof escape));
                }
                ++i;
            }
            ++i;
            continue;
        }
        switch (c) {
            case '{':
            case '[':
                // Brackets inside strings never get here, so they do not count. The limit has to
                // hold before parsing, because FastParser and Convert both recurse once per level.
                // Unbalanced brackets are left for the parsers to refuse.
                if (++depth > maximumDepth) throw SaveTextError("save text nested too deeply");
                break;
            case '}':
            case ']':
                --depth;
                break;
            case 'N':
            case 'I':
            case '-':
                // A minus sign that opens an ordinary number, as in -5, matches none of the words
                // and passes through unchanged.
                for (std::string_view word : {notANumber, infinity, negativeInfinity}) {
                    if (text.substr(i, word.size()) == word) {
                        replace(i, word.size(), "\"" + std::string(word) + "\"");
                        // One less than the word's length, because the ++i after the switch takes
                        // the last step.
                        i += word.size() - 1;
                        break;
                    }
                }
                break;
            default:
                break;
        }
        ++i;
    }
    // The result views either the caller's text or storage, so both must stay alive and unchanged
    // while it, or a string taken from it, is in use.
    if (!changed) return text;
    if (copied < size) storage.append(text, copied);
    return storage;
}

using Kind = Document::Kind;
using Node = Document::Node;

// A parser of strict JSON into a Document that takes exactly what the general parser takes
// where it answers at all (the same strings, numbers and structure; of a key given twice the
// last value, in the place of the first). It gives up, leaving the decision to the general
// parser, on anything it does not accept or cannot convert exactly.
class FastParser {
  public:
    FastParser(std::string_view text, Document& doc)
        : p_(text.data()), end_(text.data() + text.size()), doc_(doc) {
        // An estimate that saves regrowth, not a limit: 800 bytes of text reserve 104 entries. The
        // vectors may still grow and move, so nodes are passed around by index and not by
        // reference.
        doc_.nodes.reserve(text.size() / 8 + 4);
        doc_.members.reserve(text.size() / 8 + 4);
    }

    bool Parse() {
        // A byte order mark may open the text.
        if (p_ != end_ && static_cast<unsigned char>(*p_) == 0xef) {
            // A first byte 0xef without the other two bytes of the mark cannot begin a JSON value,
            // so the attempt ends here.
            if (end_ - p_ < 3 || static_cast<unsigned char>(p_[1]) != 0xbb ||
                static_cast<unsigned char>(p_[2]) != 0xbf)
                return false;
            p_ += 3;
        }
        SkipSpace();
        uint32_t root = 0;
        if (!Value(root, 0)) return false;
        SkipSpace();
        // Anything but white space after the root value, as in {} x, makes the whole attempt fail.
        if (p_ != end_) return false;
        doc_.root = root;
        return true;
    }

  private:
    static constexpr int maximumRecursion = 512;  // beyond the text's own limit; never reached

    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    bool Literal(std::string_view word) {
        // The length is compared first so that a word cut off by the end of the text is refused.
        // What follows the word is not looked at: in nullx the x is refused by whoever called
        // Value, which expects a comma, a closing bracket or the end.
        if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    uint32_t Add(Kind kind) {
        doc_.nodes.emplace_back();
        doc_.nodes.back().kind = kind;
        return static_cast<uint32_t>(doc_.nodes.size() - 1);
    }

    // Expects white space to be skipped already and leaves p_ just behind the value. The index is
    // set only on success; a false return travels up through every open container and ends the
    // whole attempt.
    bool Value(uint32_t& index, int depth) {
        if (p_ == end_ || depth > maximumRecursion) return false;
        switch (*p_) {
            case '{':
                return Object(index, depth);
            case '[':
                return Array(index, depth);
            case '"': {
                std::string_view text;
                if (!String(text)) return false;
                index = Add(Kind::String);
                doc_.nodes[index].text = text;
                return true;
            }
            case 't':
                if (!Literal("true")) return false;
                index = Add(Kind::Bool);
                doc_.nodes[index].boolean = true;
                return true;
            case 'f':
                if (!Literal("false")) return false;
                // The node's boolean is left untouched, which relies on a new node starting out as
                // false.
                index = Add(Kind::Bool);
                return true;
            case 'n':
                if (!Literal("null")) return false;
                index = Add(Kind::Null);
                return true;
            default:
                // Every other character ends up here, and Number refuses whatever does not begin
                // with a digit or a minus sign. That also catches the closing bracket after a
                // trailing comma, as in [1,].
                return Number(index);
        }
    }

    bool Array(uint32_t& index, int depth) {
        ++p_;
        // scratch_ works as a stack shared by all open containers: entries from start on belong to
        // this array, those below it to the containers around it.
        const size_t start = scratch_.size();
        SkipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
        } else {
            for (;;) {
                uint32_t item = 0;
                if (!Value(item, depth + 1)) return false;
                scratch_.push_back({{}, item});
                SkipSpace();
                if (p_ == end_) return false;
                if (*p_ == ',') {
                    ++p_;
                    SkipSpace();
                    continue;
                }
                if (*p_ != ']') return false;
                ++p_;
                break;
            }
        }
        index = Close(Kind::Array, start);
        return true;
    }

    bool Object(uint32_t& index, int depth) {
        ++p_;
        const size_t start = scratch_.size();
        SkipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
        } else {
            for (;;) {
                std::string_view key;
                // String steps over the opening quote without checking it, so the quote is tested
                // here first. A trailing comma before the closing brace fails at this test too.
                if (p_ == end_ || *p_ != '"' || !String(key)) return false;
                SkipSpace();
                if (p_ == end_ || *p_ != ':') return false;
                ++p_;
                SkipSpace();
                uint32_t value = 0;
                if (!Value(value, depth + 1)) return false;
                bool repeated = false;
                for (size_t i = start; i < scratch_.size(); ++i) {
                    if (scratch_[i].key == key) {
                        scratch_[i].node = value;
                        repeated = true;
                        break;
                    }
                }
                if (!repeated) scratch_.push_back({key, value});
                SkipSpace();
                if (p_ == end_) return false;
                if (*p_ == ',') {
                    ++p_;
                    SkipSpace();
                    continue;
                }
                if (*p_ != '}') return false;
                ++p_;
                break;
            }
        }
        index = Close(Kind::Object, start);
        return true;
    }

    // A container's entries move from scratch_ to members in one piece when it closes, because
    // nested containers append their own runs in between. For [1,[2,3]] the inner array closes
    // first as node 3 with members 1 and 2; the outer one becomes node 4 with first 2 and members
    // 0 and 3. Children thus have lower indices than their parent.
    uint32_t Close(Kind kind, size_t start) {
        const uint32_t index = Add(kind);
        Node& node = doc_.nodes[index];
        node.first = static_cast<uint32_t>(doc_.members.size());
        node.count = static_cast<uint32_t>(scratch_.size() - start);
        doc_.members.insert(doc_.members.end(), scratch_.begin() + static_cast<std::ptrdiff_t>(start),
                            scratch_.end());
        scratch_.resize(start);
        return index;
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    bool CodeUnit(uint32_t& unit) {
        if (end_ - p_ < 4) return false;
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = Hex(p_[i]);
            if (digit < 0) return false;
            unit = unit * 16 + static_cast<uint32_t>(digit);
        }
        p_ += 4;
        return true;
    }

    // At the opening quote. Plain strings stay where they are in the text.
    bool String(std::string_view& out) {
        ++p_;
        const char* const start = p_;
        for (;;) {
            if (p_ == end_) return false;
            const auto byte = static_cast<unsigned char>(*p_);
            if (byte == '"') {
                out = std::string_view(start, static_cast<size_t>(p_ - start));
                ++p_;
                return true;
            }
            // p_ stays on the backslash: the part before it is copied below, and the decoding loop
            // takes up the text from this very character.
            if (byte == '\\') break;
            if (byte < 0x20) return false;
            if (byte < 0x80) {
                ++p_;
                continue;
            }
            const size_t length = Utf8SequenceLength(std::string_view(p_, static_cast<size_t>(end_ - p_)));
            if (length == 0) return false;
            p_ += length;
        }
        // Decoded characters never outnumber the text's: the buffer, as long as the rest of the
        // text from the first string that needs it, always has room.
        if (!doc_.decoded) doc_.decoded = std::make_unique<char[]>(static_cast<size_t>(end_ - start));
        // Decoded strings lie one after the other in the one buffer, which is not reallocated
        // while parsing, so views handed out earlier stay valid.
        char* const from = doc_.decoded.get() + doc_.decodedSize;
        char* to = from;
        std::memcpy(to, start, static_cast<size_t>(p_ - start));
        to += p_ - start;
        for (;;) {
            if (p_ == end_) return false;
            const auto byte = static_cast<unsigned char>(*p_);
            if (byte == '"') {
                ++p_;
                break;
            }
            if (byte < 0x20) return false;
            if (byte == '\\') {
                if (++p_ == end_) return false;
                const char escape = *p_++;
                switch (escape) {
                    case '"':
                    case '\\':
                    case '/':
                        *to++ = escape;
                        break;
                    case 'b':
                        *to++ = '\b';
                        break;
                    case 'f':
                        *to++ = '\f';
                        break;
                    case 'n':
                        *to++ = '\n';
                        break;
                    case 'r':
                        *to++ = '\r';
                        break;
                    case 't':
                        *to++ = '\t';
                        break;
                    case 'u': {
                        uint32_t code = 0;
                        if (!CodeUnit(code)) return false;
                        // A low surrogate is valid only as the second half of a pair, which the
                        // next branch consumes, so one met here stands alone.
                        if (code >= 0xdc00 && code <= 0xdfff) return false;
                        if (code >= 0xd800 && code <= 0xdbff) {
                            uint32_t low = 0;
                            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
                            p_ += 2;
                            if (!CodeUnit(low) || low < 0xdc00 || low > 0xdfff) return false;
                            code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
                        }
                        to = AppendUtf8(to, code);
                        break;
                    }
                    default:
                        return false;
                }
                continue;
            }
            if (byte < 0x80) {
                *to++ = static_cast<char>(byte);
                ++p_;
                continue;
            }
            const size_t length = Utf8SequenceLength(std::string_view(p_, static_cast<size_t>(end_ - p_)));
            if (length == 0) return false;
            std::memcpy(to, p_, length);
            to += length;
            p_ += length;
        }
        // The size moves on only once the string is complete, so the next one starts right behind
        // it.
        doc_.decodedSize += static_cast<size_t>(to - from);
        out = std::string_view(from, static_cast<size_t>(to - from));
        return true;
    }

    // Writes one to four bytes and returns the position behind them; the caller provides the room.
    // 0xe9 takes the second branch and becomes c3 a9. Surrogates do not arrive here, as String has
    // joined or refused them.
    static char* AppendUtf8(char* out, uint32_t code) {
        if (code < 0x80) {
            *out++ = static_cast<char>(code);
        } else if (code < 0x800) {
            *out++ = static_cast<char>(0xc0 | (code >> 6));
            *out++ = static_cast<char>(0x80 | (code & 0x3f));
        } else if (code < 0x10000) {
            *out++ = static_cast<char>(0xe0 | (code >> 12));
            *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            *out++ = static_cast<char>(0x80 | (code & 0x3f));
        } else {
            *out++ = static_cast<char>(0xf0 | (code >> 18));
            *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3f));
            *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            *out++ = static_cast<char>(0x80 | (code & 0x3f));
        }
        return out;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // An integer that fits becomes one (negative ones signed, others unsigned); any other
    // number a finite double, read exactly as the general parser reads it.
    bool Number(uint32_t& index) {
        // Value has made sure that a character is left, so reading *p_ needs no end check.
        const char* const start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || !IsDigit(*p_)) return false;
        // A leading zero stands alone in JSON. For 012 the number ends after the 0, and the caller
        // then refuses the 1.
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ != end_ && IsDigit(*p_)) ++p_;
        }
        const char* const integerEnd = p_;
        bool fraction = false;
        if (p_ != end_ && *p_ == '.') {
            fraction = true;
            ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ != end_ && IsDigit(*p_)) ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            fraction = true;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ != end_ && IsDigit(*p_)) ++p_;
        }
        if (!fraction) {
            uint64_t magnitude = 0;
            bool fits = true;
            for (const char* d = negative ? start + 1 : start; d != integerEnd; ++d) {
                const auto digit = static_cast<uint64_t>(*d - '0');
                // Tests before multiplying, so magnitude never wraps. At the last digit of
                // 18446744073709551616, magnitude is 1844674407370955161 and the bound (UINT64_MAX
                // - 6) / 10 is 1844674407370955160, so it does not fit and is read as a double;
                // with a final 5 it still fits.
                if (magnitude > (UINT64_MAX - digit) / 10) {
                    fits = false;
                    break;
                }
                magnitude = magnitude * 10 + digit;
            }
            if (fits && !negative) {
                index = Add(Kind::Unsigned);
                doc_.nodes[index].unsignedValue = magnitude;
                return true;
            }
            // The negative range reaches one further than the positive: -9223372036854775808 is
            // still an integer, -9223372036854775809 becomes a double.
            if (fits && magnitude <= static_cast<uint64_t>(INT64_MAX) + 1) {
                index = Add(Kind::Integer);
                // The lowest value is named directly, since its magnitude does not fit in int64_t
                // and could not be negated there.
                doc_.nodes[index].integer = magnitude == static_cast<uint64_t>(INT64_MAX) + 1
                                                ? INT64_MIN
                                                : -static_cast<int64_t>(magnitude);
                return true;
            }
        }
        double value = 0;
        // from_chars ignores the locale and needs no terminating NUL, which a view into the text
        // does not have. A value out of range, such as 1e400, is reported as an error and goes to
        // the general parser.
        const auto result = std::from_chars(start, p_, value);
        if (result.ec != std::errc() || result.ptr != p_ || !std::isfinite(value)) return false;
        index = Add(Kind::Floating);
        doc_.nodes[index].floating = value;
        return true;
    }

    const char* p_;
    const char* const end_;
    Document& doc_;
    // Entries of the containers still open, innermost last; Close cuts it back to where its
    // container began.
    std::vector<Document::Member> scratch_;
};

// The nodes of a text the general parser took, for the reader.
uint32_t Convert(const Json& json, Document& doc) {
    Node node;
    switch (json.type()) {
        case Json::value_t::boolean:
            node.kind = Kind::Bool;
            node.boolean = json.get<bool>();
            break;
        case Json::value_t::number_integer:
            node.kind = Kind::Integer;
            node.integer = json.get<int64_t>();
            break;
        case Json::value_t::number_unsigned:
            node.kind = Kind::Unsigned;
            node.unsignedValue = json.get<uint64_t>();
            break;
        case Json::value_t::number_float:
            node.kind = Kind::Floating;
            node.floating = json.get<double>();
            break;
        case Json::value_t::string:
            node.kind = Kind::String;
            // A view into the tree, not a copy, as are the member keys below; the tree has to live
            // as long as the nodes.
            node.text = json.get_ref<const std::string&>();
            break;
        case Json::value_t::array: {
            // Collected apart because converting an item may append runs of its own to
            // doc.members, which would split this one.
            std::vector<Document::Member> items;
            for (const Json& item : json) items.push_back({{}, Convert(item, doc)});
            node.kind = Kind::Array;
            node.first = static_cast<uint32_t>(doc.members.size());
            node.count = static_cast<uint32_t>(items.size());
            doc.members.insert(doc.members.end(), items.begin(), items.end());
            break;
        }
        case Json::value_t::object: {
            std::vector<Document::Member> items;
            for (auto it = json.begin(); it != json.end(); ++it)
                items.push_back({it.key(), Convert(it.value(), doc)});
            node.kind = Kind::Object;
            node.first = static_cast<uint32_t>(doc.members.size());
            node.count = static_cast<uint32_t>(items.size());
            doc.members.insert(doc.members.end(), items.begin(), items.end());
            break;
        }
        default:
            break;
    }
    doc.nodes.push_back(node);
    return static_cast<uint32_t>(doc.nodes.size() - 1);
}

}  // namespace

// Returns the byte count of the UTF-8 character that text starts with, or 0 if it is malformed or
// cut off. The text must not be empty, as its first byte is read unchecked.
size_t Utf8SequenceLength(std::string_view text) {
    const auto at = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    // c0 and c1 are left out because they could only begin overlong forms of ASCII characters.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        // The second byte has narrower bounds after four lead bytes: e0 and f0 would otherwise
        // allow overlong forms, ed the surrogates, and f4 code points above 0x10ffff. So ed 9f bf
        // has length 3, while ed a0 80 gives 0.
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    if (at(1) < low || at(1) > high) return 0;
    for (size_t i = 2; i < length; ++i) {
        if (at(i) < 0x80 || at(i) > 0xbf) return 0;
    }
    return length;
}

// Expects a fresh doc, since FastParser appends to what is there and continues in an existing
// decoded buffer.
void Parse(std::string_view text, Document& doc, std::string& storage) {
    const std::string_view parsed = Strict(text, storage);
    if (FastParser(parsed, doc).Parse()) return;
    // A failed attempt leaves the nodes and runs it had finished, and Convert would append behind
    // them. The decoded buffer may stay, as no converted node points into it.
    doc.nodes.clear();
    doc.members.clear();
    try {
        // The tree is handed to doc before the conversion, so that the views Convert takes from it
        // remain valid after this function returns.
        doc.fallback = std::make_unique<Json>(Json::parse(parsed.begin(), parsed.end()));
    } catch (const Json::exception& e) {
        throw SaveTextError(std::string("save text is not JSON: ") + e.what());
    }
    doc.root = Convert(*doc.fallback, doc);
}

std::string Dump(const Node& node) {
    switch (node.kind) {
        case Kind::Bool:
            return Json(node.boolean).dump();
        case Kind::Integer:
            return Json(node.integer).dump();
        case Kind::Unsigned:
            return Json(node.unsignedValue).dump();
        case Kind::Floating:
            return Json(node.floating).dump();
        case Kind::String:
            // The copy into a std::string lets the library add quotes and escapes, so a"b comes
            // back as "a\"b".
            return Json(std::string(node.text)).dump();
        // Arrays and objects come here along with null, so their contents do not show in the
        // result.
        default:
            return "null";
    }
}

}  // namespace SaveJson
