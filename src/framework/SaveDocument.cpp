#include "framework/SaveDocument.h"

#include <locale.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "framework/SaveText.h"

namespace SaveDocument {
namespace {

using Json = nlohmann::json;
using Kind = Document::Kind;
using Node = Document::Node;
using Member = Document::Member;

// A number beyond every number type would fail the whole parse ("number overflow"); it is
// carried to the reader instead as a string that begins with this, which the builder turns
// into an Overflow node. No text of ours holds a string that starts with a NUL.
constexpr std::string_view overflowMark = std::string_view("\0overflow\0", 10);

// Whether a number token (digits, sign, point, exponent) is too large for a double.
bool Overflows(std::string_view token) {
    const bool exponent = token.find_first_of("eE") != std::string_view::npos;
    if (!exponent && token.size() < 300) return false;  // below 1e300 whatever its digits
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    const std::string copy(token);
    return std::isinf(strtod_l(copy.c_str(), nullptr, c));
}

// Older writers left control characters raw inside strings, which strict JSON forbids, and
// wrote the floating values without digits as bare words. Both are put into their strict form
// here (an escape, a quoted word), so texts saved that way keep loading as they were meant; a
// number too large for any type becomes a marked string (see overflowMark). A text that needs
// no change (all that our writer makes) is given back as it is, without a copy; `storage`
// holds a changed one.
std::string_view Repaired(std::string_view text, std::string& storage) {
    static constexpr char hex[] = "0123456789abcdef";
    size_t copied = 0;  // text[0, copied) is in `storage` already
    bool changed = false;
    const auto replace = [&](size_t at, size_t length, std::string_view with) {
        if (!changed) storage.reserve(text.size() + 64);
        changed = true;
        storage.append(text, copied, at - copied);
        storage.append(with);
        copied = at + length;
    };
    const char* const data = text.data();
    const size_t size = text.size();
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
        if (c == 'N' || c == 'I' || c == '-') {
            bool word = false;
            for (std::string_view bare : {notANumber, infinity, negativeInfinity}) {
                if (text.substr(i, bare.size()) == bare) {
                    replace(i, bare.size(), "\"" + std::string(bare) + "\"");
                    i += bare.size();
                    word = true;
                    break;
                }
            }
            if (word) continue;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            size_t end = i + 1;
            while (end < size &&
                   std::string_view("0123456789+-.eE").find(data[end]) != std::string_view::npos)
                ++end;
            const std::string_view token = text.substr(i, end - i);
            if (Overflows(token)) {
                std::string marked = "\"\\u0000overflow\\u0000";
                marked.append(token);
                marked += '"';
                replace(i, token.size(), marked);
            }
            i = end;
            continue;
        }
        ++i;
    }
    if (!changed) return text;
    if (copied < size) storage.append(text, copied);
    return storage;
}

// Keeps the parser's events as nodes. A container's node is made when it closes, after its
// members; its members wait in `scratch_` until then.
class Builder {
  public:
    Builder(Document& doc, size_t textSize) : doc_(doc) {
        doc_.nodes.reserve(textSize / 8 + 4);
        doc_.members.reserve(textSize / 8 + 4);
        // Every decoded string is shorter than its quoted form, so all of them fit in the
        // text's length and the views into this buffer never move.
        doc_.strings.reserve(textSize);
    }

    const std::string& error() const { return error_; }

    bool null() { return skipped_ > 0 || Value(Kind::Null); }
    bool boolean(bool value) {
        if (skipped_ > 0) return true;
        Node& node = doc_.nodes[Add(Kind::Bool)];
        node.boolean = value;
        return Placed();
    }
    bool number_integer(Json::number_integer_t value) {
        if (skipped_ > 0) return true;
        Node& node = doc_.nodes[Add(Kind::Integer)];
        node.integer = value;
        return Placed();
    }
    bool number_unsigned(Json::number_unsigned_t value) {
        if (skipped_ > 0) return true;
        Node& node = doc_.nodes[Add(Kind::Unsigned)];
        node.unsignedValue = value;
        return Placed();
    }
    bool number_float(Json::number_float_t value, const Json::string_t& /*text*/) {
        if (skipped_ > 0) return true;
        Node& node = doc_.nodes[Add(Kind::Floating)];
        node.floating = value;
        return Placed();
    }
    bool string(Json::string_t& value) {
        if (skipped_ > 0) return true;
        const bool overflow = std::string_view(value).starts_with(overflowMark);
        std::string_view text;
        if (!Keep(value, text)) return false;
        if (overflow) text.remove_prefix(overflowMark.size());
        doc_.nodes[Add(overflow ? Kind::Overflow : Kind::String)].text = text;
        return Placed();
    }
    bool binary(Json::binary_t& /*value*/) { return Fail("binary values are no JSON text"); }
    bool key(Json::string_t& value) { return skipped_ > 0 || Keep(value, key_); }
    bool start_object(std::size_t /*count*/) { return Open(); }
    bool end_object() { return Close(Kind::Object); }
    bool start_array(std::size_t /*count*/) { return Open(); }
    bool end_array() { return Close(Kind::Array); }
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const nlohmann::detail::exception& e) {
        return Fail(std::string("save text is not JSON: ") + e.what());
    }

  private:
    struct Frame {
        size_t start;          // its first member in scratch_
        std::string_view key;  // its own key in the object around it
    };

    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    bool Keep(const std::string& value, std::string_view& out) {
        if (doc_.strings.size() + value.size() > doc_.strings.capacity())
            return Fail("save text strings outgrew the text");  // cannot happen; views must not move
        const size_t at = doc_.strings.size();
        doc_.strings += value;
        out = std::string_view(doc_.strings).substr(at, value.size());
        return true;
    }

    uint32_t Add(Kind kind) {
        doc_.nodes.emplace_back().kind = kind;
        return static_cast<uint32_t>(doc_.nodes.size() - 1);
    }

    bool Value(Kind kind) {
        Add(kind);
        return Placed();
    }

    // The last node made goes into the container around it, under the pending key.
    bool Placed() { return Place(static_cast<uint32_t>(doc_.nodes.size() - 1), key_); }

    bool Place(uint32_t node, std::string_view key) {
        if (frames_.empty()) {
            doc_.root = node;
        } else {
            scratch_.push_back({key, node});
        }
        key_ = {};
        return true;
    }

    // Past the deepest level the parser goes on, but nothing is kept until the value that went
    // too deep closes; it stands as one TooDeep node.
    bool Open() {
        if (skipped_ > 0 || frames_.size() >= static_cast<size_t>(maximumDepth)) {
            if (skipped_++ == 0) {
                skippedKey_ = key_;
                key_ = {};
            }
            return true;
        }
        frames_.push_back({scratch_.size(), key_});
        key_ = {};
        return true;
    }

    bool Close(Kind kind) {
        if (skipped_ > 0) {
            if (--skipped_ > 0) return true;
            Add(Kind::TooDeep);
            return Place(static_cast<uint32_t>(doc_.nodes.size() - 1), skippedKey_);
        }
        const Frame frame = frames_.back();
        frames_.pop_back();
        if (kind == Kind::Object) Deduplicate(frame.start);
        const uint32_t index = Add(kind);
        Node& node = doc_.nodes[index];
        node.first = static_cast<uint32_t>(doc_.members.size());
        node.count = static_cast<uint32_t>(scratch_.size() - frame.start);
        doc_.members.insert(doc_.members.end(), scratch_.begin() + static_cast<std::ptrdiff_t>(frame.start),
                            scratch_.end());
        scratch_.resize(frame.start);
        return Place(index, frame.key);
    }

    // A key given twice keeps its first place and takes its last value. Small objects compare
    // every pair; larger ones sort their keys, so a hostile text of many keys costs n log n.
    void Deduplicate(size_t start) {
        const size_t end = scratch_.size();
        if (end - start < 2) return;
        constexpr uint32_t dropped = UINT32_MAX;
        bool any = false;
        if (end - start <= 8) {
            for (size_t i = start + 1; i < end; ++i) {
                for (size_t j = start; j < i; ++j) {
                    if (scratch_[j].node != dropped && scratch_[j].key == scratch_[i].key) {
                        scratch_[j].node = scratch_[i].node;
                        scratch_[i].node = dropped;
                        any = true;
                        break;
                    }
                }
            }
        } else {
            order_.clear();
            for (size_t i = start; i < end; ++i) order_.push_back(i);
            std::sort(order_.begin(), order_.end(), [this](size_t a, size_t b) {
                const int c = scratch_[a].key.compare(scratch_[b].key);
                return c != 0 ? c < 0 : a < b;
            });
            for (size_t run = 0; run < order_.size();) {
                size_t next = run + 1;
                while (next < order_.size() && scratch_[order_[next]].key == scratch_[order_[run]].key)
                    ++next;
                if (next - run > 1) {
                    scratch_[order_[run]].node = scratch_[order_[next - 1]].node;
                    for (size_t k = run + 1; k < next; ++k) scratch_[order_[k]].node = dropped;
                    any = true;
                }
                run = next;
            }
        }
        if (!any) return;
        const auto kept = std::remove_if(scratch_.begin() + static_cast<std::ptrdiff_t>(start),
                                         scratch_.end(), [](const Member& m) { return m.node == dropped; });
        scratch_.erase(kept, scratch_.end());
    }

    Document& doc_;
    std::vector<Frame> frames_;
    std::vector<Member> scratch_;
    std::vector<size_t> order_;
    std::string_view key_;
    std::string error_;
    size_t skipped_ = 0;  // levels open past maximumDepth
    std::string_view skippedKey_;
};

}  // namespace

void Parse(std::string_view text, Document& doc) {
    std::string storage;
    const std::string_view parsed = Repaired(text, storage);
    Builder builder(doc, parsed.size());
    if (!Json::sax_parse(parsed.begin(), parsed.end(), &builder)) {
        throw SaveTextError(builder.error().empty() ? std::string("save text is not JSON") : builder.error());
    }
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
            return Json(std::string(node.text)).dump(-1, ' ', false, Json::error_handler_t::replace);
        case Kind::Overflow:
            return std::string(node.text);
        case Kind::TooDeep:
            return "a value nested too deeply";
        default:
            return "null";
    }
}

}  // namespace SaveDocument
