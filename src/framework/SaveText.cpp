#include "framework/SaveText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/SaveDocument.h"
#include "framework/SaveObject.h"

namespace {

using SaveDocument::infinity;
using SaveDocument::maximumDepth;
using SaveDocument::negativeInfinity;
using SaveDocument::notANumber;

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0 when it is not one
// (a stray continuation byte, a cut sequence, an overlong form, a surrogate, beyond U+10FFFF).
size_t Utf8SequenceLength(std::string_view text) {
    const auto at = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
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

// The type name of the marker written for an absent object.
constexpr std::string_view nullTag = "Null";

// A list's storage capacity as the list grows one item at a time: none while empty, 4 for the
// first items, then doubling. It means nothing to the game; readers ignore it.
int32_t ListCapacity(size_t count) {
    if (count == 0) return 0;
    size_t capacity = 4;
    while (capacity < count) capacity *= 2;
    return static_cast<int32_t>(capacity);
}

// A string the JSON way: the backslash and the double quote escaped, control characters as
// their escapes (a strict parser refuses them raw). Bytes that are not UTF-8 have no JSON
// form at all; each becomes U+FFFD, as the preferences file would store it anyway, so the
// text stays readable instead of failing the next load.
void AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    // Two passes, the length first: the text is written in place, with no growing steps and no
    // call per character.
    size_t length = 2;
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80) {
            const size_t sequence = Utf8SequenceLength(text.substr(i));
            length += sequence == 0 ? 3 : sequence;
            i += sequence == 0 ? 1 : sequence;
            continue;
        }
        ++i;
        if (byte == '"' || byte == '\\' || byte == '\b' || byte == '\f' || byte == '\n' || byte == '\r' ||
            byte == '\t') {
            length += 2;
        } else {
            length += byte < 0x20 ? 6 : 1;
        }
    }
    const size_t start = out.size();
    out.resize(start + length);
    char* to = out.data() + start;
    *to++ = '"';
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            const size_t sequence = Utf8SequenceLength(text.substr(i));
            if (sequence == 0) {
                std::memcpy(to, "\xef\xbf\xbd", 3);
                to += 3;
                ++i;
            } else {
                std::memcpy(to, text.data() + i, sequence);
                to += sequence;
                i += sequence;
            }
            continue;
        }
        ++i;
        char escape = 0;
        switch (c) {
            case '"':
                escape = '"';
                break;
            case '\\':
                escape = '\\';
                break;
            case '\b':
                escape = 'b';
                break;
            case '\f':
                escape = 'f';
                break;
            case '\n':
                escape = 'n';
                break;
            case '\r':
                escape = 'r';
                break;
            case '\t':
                escape = 't';
                break;
            default:
                break;
        }
        if (escape != 0) {
            *to++ = '\\';
            *to++ = escape;
        } else if (byte < 0x20) {
            *to++ = '\\';
            *to++ = 'u';
            *to++ = '0';
            *to++ = '0';
            *to++ = hex[byte >> 4];
            *to++ = hex[byte & 0xf];
        } else {
            *to++ = c;
        }
    }
    *to = '"';
}

class Writer {
  public:
    std::string out;

    void Root(const void* object, const StructFields& fields) {
        ++next_;
        Open(fields.typeName());
        Members(object, fields);
        out += '}';
    }

  private:
    void Open(std::string_view tag) {
        out += "{\"___i\":";
        String(tag);
    }

    void String(std::string_view text) { AppendQuoted(out, text); }

    void Integer(int64_t value) {
        char buffer[24];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        out.append(buffer, result.ptr);
    }

    // Exactly eight decimals, no exponent, a point whatever the locale. Values that are not
    // numbers have no such form and JSON has no bare token for them; they are written as the
    // strings the reader turns back into them.
    void Floating(double value) {
        if (std::isnan(value)) {
            String(notANumber);
            return;
        }
        if (std::isinf(value)) {
            String(value > 0 ? infinity : negativeInfinity);
            return;
        }
        char buffer[400];  // the largest double has 309 digits before the point
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 8);
        out.append(buffer, result.ptr);
    }

    void Simple(const ValueType& type, const void* value) {
        const Scalar scalar = type.Get(value);
        switch (type.kind()) {
            case ValueKind::Bool:
                out += std::get<bool>(scalar) ? "true" : "false";
                break;
            case ValueKind::Float:
            case ValueKind::Double:
                Floating(std::get<double>(scalar));
                break;
            case ValueKind::String:
                String(std::get<std::string>(scalar));
                break;
            default:
                Integer(std::get<int64_t>(scalar));
                break;
        }
    }

    void Items(const ValueType& type, const void* value) {
        out += '[';
        for (size_t i = 0; i < type.Size(value); ++i) {
            if (i > 0) out += ',';
            Value(*type.item(), type.Item(value, i));
        }
        out += ']';
    }

    void Value(const ValueType& type, const void* value) {
        const int number = next_++;
        switch (type.kind()) {
            case ValueKind::List: {
                Open(type.tag());
                out += ",\"___contents\":";
                Items(type, value);
                const int32_t capacity = ListCapacity(type.Size(value));
                if (capacity != 0) {
                    out += ",\"Capacity\":";
                    Value(Int32ValueType(), &capacity);
                }
                out += '}';
                break;
            }
            case ValueKind::Array: {
                Open(type.tag());
                const auto count = static_cast<int32_t>(type.Size(value));
                out += ",\"count\":";
                Value(Int32ValueType(), &count);
                out += ",\"contents\":";
                Items(type, value);
                out += '}';
                break;
            }
            case ValueKind::Dictionary: {
                Open(type.tag());
                bool first = true;
                out += ",\"___keys\": [";
                type.ForEach(value, [&](const void* key, const void*) {
                    if (!first) out += ',';
                    first = false;
                    Value(*type.key(), key);
                });
                first = true;
                out += "],\"___values\": [";
                type.ForEach(value, [&](const void*, const void* item) {
                    if (!first) out += ',';
                    first = false;
                    Value(*type.item(), item);
                });
                out += "]}";
                break;
            }
            case ValueKind::Shared: {
                const std::shared_ptr<void> target = type.Target(value);
                if (!target) {
                    Open(nullTag);
                    out += '}';
                    break;
                }
                if (auto seen = shared_.find(target.get()); seen != shared_.end()) {
                    out += "{\"___o\":";
                    Integer(seen->second);
                    out += '}';
                    break;
                }
                shared_.emplace(target.get(), number);
                Open(type.tag());
                Members(target.get(), *type.structure());
                out += '}';
                break;
            }
            default:
                Simple(type, value);
                break;
        }
    }

    // Statics always; simple members when they differ from the constructor's value; lists and
    // dictionaries whenever present (the constructor's are other objects), shared objects
    // unless both they and the constructor's are absent.
    bool Differs(const FieldInfo& field, const void* value, const void* fallback) const {
        const ValueType& type = *field.type;
        if (field.storage == FieldStorage::Static) return true;
        if (type.IsSimple()) return !type.Equal(value, fallback);
        if (type.kind() == ValueKind::Shared) return type.Target(value) || type.Target(fallback);
        return !field.noneWhenEmpty || type.Size(value) > 0;
    }

    // An object of the type as its constructor makes it. Constructors give the same values
    // every time, so one per type serves every text of the process (written on the main thread
    // alone).
    static const void* Default(const StructFields& fields) {
        static std::unordered_map<const StructFields*, std::shared_ptr<void>> defaults;
        std::shared_ptr<void>& made = defaults[&fields];
        if (!made) made = fields.MakeDefault();
        return made.get();
    }

    void Members(const void* object, const StructFields& fields) {
        const void* fallbackObject = Default(fields);
        for (const FieldInfo& field : fields.fields()) {
            if (field.storage == FieldStorage::Property) {
                std::shared_ptr<void> value = field.type->Make();
                std::shared_ptr<void> fallback = field.type->Make();
                field.Read(object, value.get());
                field.Read(fallbackObject, fallback.get());
                Member(field, value.get(), fallback.get());
                continue;
            }
            // Fields are read where they stand: a save copies none of its lists. The address
            // function only computes an address; nothing writes through it.
            Member(field, field.address(const_cast<void*>(object)),    // NOLINT
                   field.address(const_cast<void*>(fallbackObject)));  // NOLINT
        }
    }

    void Member(const FieldInfo& field, const void* value, const void* fallback) {
        if (!Differs(field, value, fallback)) return;
        out += ',';
        String(field.name);
        out += ':';
        Value(*field.type, value);
    }

    int next_ = 0;
    std::unordered_map<const void*, int> shared_;
};

using SaveDocument::Document;
using SaveDocument::Dump;
using Kind = Document::Kind;
using Node = Document::Node;

class Reader {
  public:
    Reader(const Document& doc, SaveText::Misfit misfit) : doc_(doc), misfit_(misfit) {}

    // Members that kept their value because what the text gave them did not fit.
    size_t kept() const { return kept_; }

    void Root(void* object, const StructFields& fields) {
        const Node& root = doc_.at(doc_.root);
        if (root.kind != Kind::Object) throw SaveTextError("save text is not an object");
        if (!IsTagged(root)) throw SaveTextError("object without its type tag first");
        numbered_.reserve(doc_.nodes.size());
        Number(doc_.root, 0);
        if (IsReference(root)) throw SaveTextError("save text starts with a reference");
        Members(root, object, fields, 0);
    }

  private:
    bool IsTagged(const Node& node) const {
        return node.count > 0 && (doc_.begin(node)->key == "___i" || doc_.begin(node)->key == "___o");
    }

    bool IsReference(const Node& node) const {
        return node.kind == Kind::Object && node.count > 0 && doc_.begin(node)->key == "___o";
    }

    bool IsNullMarker(const Node& node) const {
        if (node.kind != Kind::Object || node.count != 1 || doc_.begin(node)->key != "___i") return false;
        const Node& tag = doc_.at(doc_.begin(node)->node);
        return tag.kind == Kind::String && tag.text == nullTag;
    }

    // A null marker, or a reference that comes to one: either way no object. A list drops both,
    // so what it reads writes back the same however the text named the hole.
    bool ReadsAsNull(uint32_t index) const {
        for (int hops = 0; hops <= maximumDepth; ++hops) {
            const Node& node = doc_.at(index);
            if (!IsReference(node)) return IsNullMarker(node);
            index = Referenced(node);
        }
        throw SaveTextError("save text nested too deeply");
    }

    // Gives every value its running number, as the writer counted them: an object (or simple
    // value) takes one, then its members in text order; the items of an array take one each.
    // An object without its tag is no value of ours: it is numbered all the same and refused
    // only where a member reads it, so it costs that member alone.
    void Number(uint32_t index, int depth) {
        if (depth > maximumDepth) throw SaveTextError("save text nested too deeply");
        const Node& node = doc_.at(index);
        if (node.kind == Kind::Array) {
            for (const auto* m = doc_.begin(node); m != doc_.end(node); ++m) Number(m->node, depth + 1);
            return;
        }
        numbered_.push_back(index);
        if (node.kind != Kind::Object) return;
        if (IsReference(node)) return;
        for (const auto* m = doc_.begin(node); m != doc_.end(node); ++m) {
            if (m->key != "___i") Number(m->node, depth + 1);
        }
    }

    static Scalar ToScalar(const ValueType& type, const Node& node) {
        const bool floating = type.kind() == ValueKind::Float || type.kind() == ValueKind::Double;
        if (floating && node.kind == Kind::String) {
            if (node.text == notANumber) return std::numeric_limits<double>::quiet_NaN();
            if (node.text == infinity) return std::numeric_limits<double>::infinity();
            if (node.text == negativeInfinity) return -std::numeric_limits<double>::infinity();
        }
        switch (node.kind) {
            case Kind::Bool:
                return node.boolean;
            case Kind::Integer:
                return node.integer;
            case Kind::Unsigned:
                if (node.unsignedValue <= static_cast<uint64_t>(INT64_MAX))
                    return static_cast<int64_t>(node.unsignedValue);
                return static_cast<double>(node.unsignedValue);  // beyond every integer member: refused there
            case Kind::Floating:
                return node.floating;
            case Kind::String:
                return std::string(node.text);
            default:
                throw SaveTextError("not a simple value");
        }
    }

    uint32_t Referenced(const Node& node) const {
        const Node& number = doc_.at(doc_.begin(node)->node);
        int64_t index = 0;
        if (number.kind == Kind::Integer) {
            index = number.integer;
        } else if (number.kind == Kind::Unsigned) {
            index = static_cast<int64_t>(number.unsignedValue);
        } else {
            throw SaveTextError("reference without a number");
        }
        if (index < 0 || static_cast<size_t>(index) >= numbered_.size())
            throw SaveTextError("reference to a value that does not exist");
        return numbered_[static_cast<size_t>(index)];
    }

    const Node* Member(const Node& node, std::string_view name) const {
        for (const auto* m = doc_.begin(node); m != doc_.end(node); ++m) {
            if (m->key != name) continue;
            const Node& found = doc_.at(m->node);
            if (found.kind != Kind::Array)
                throw SaveTextError(std::string("\"") + std::string(name) + "\" is not an array");
            return &found;
        }
        return nullptr;
    }

    // Why the value at `index` can be no member's value (nothing when it may be one): an
    // untagged object, a number beyond every type, nesting past the limit.
    const char* Unreadable(const Node& node) const {
        switch (node.kind) {
            case Kind::Object:
                return IsTagged(node) ? nullptr : "object without its type tag first";
            case Kind::Overflow:
                return "number beyond every number type";
            case Kind::TooDeep:
                return "save text nested too deeply";
            default:
                return nullptr;
        }
    }

    // The first reason found anywhere inside the value at `index` (references not followed).
    const char* Damage(uint32_t index, int depth) const {
        if (depth > maximumDepth) return "save text nested too deeply";
        const Node& node = doc_.at(index);
        if (const char* why = Unreadable(node)) return why;
        if (node.kind != Kind::Array && node.kind != Kind::Object) return nullptr;
        for (const auto* m = doc_.begin(node); m != doc_.end(node); ++m) {
            if (const char* why = Damage(m->node, depth + 1)) return why;
        }
        return nullptr;
    }

    void Value(const ValueType& type, void* target, uint32_t index, int depth) {
        if (depth > maximumDepth) throw SaveTextError("save text nested too deeply");
        const Node& node = doc_.at(index);
        if (const char* why = Unreadable(node)) {
            throw SaveTextError(node.kind == Kind::Overflow
                                    ? "number " + Dump(node) + " is beyond every number type"
                                    : std::string(why));
        }
        if (IsReference(node)) {
            const uint32_t earlier = Referenced(node);
            if (type.kind() == ValueKind::Shared && earlier < made_.size() && made_[earlier].object &&
                made_[earlier].structure == type.structure()) {
                type.Point(target, made_[earlier].object);
                return;
            }
            Value(type, target, earlier, depth + 1);
            return;
        }
        if (type.IsSimple()) {
            if (&type == &StringValueType() && node.kind == Kind::String) {
                static_cast<std::string*>(target)->assign(
                    node.text);  // what Set does, without the copy between
                return;
            }
            if (IsNullMarker(node)) {
                type.Copy(target, type.Make().get());
                return;
            }
            if (!type.Set(target, ToScalar(type, node)))
                throw SaveTextError("value " + Dump(node) + " does not fit a " + type.tag());
            return;
        }
        if (node.kind != Kind::Object) throw SaveTextError("expected an object for a " + type.tag());
        switch (type.kind()) {
            case ValueKind::List:
            case ValueKind::Array: {
                const Node* items = Member(node, type.kind() == ValueKind::List ? "___contents" : "contents");
                type.Clear(target);
                if (items == nullptr) return;
                const bool sharedItems = type.item()->kind() == ValueKind::Shared;
                size_t count = 0;
                for (const auto* m = doc_.begin(*items); m != doc_.end(*items); ++m) {
                    if (sharedItems && ReadsAsNull(m->node)) continue;  // nothing may find a hole in a list
                    type.Resize(target, count + 1);
                    Value(*type.item(), type.MutableItem(target, count), m->node, depth + 1);
                    ++count;
                }
                return;
            }
            case ValueKind::Dictionary: {
                const Node* keys = Member(node, "___keys");
                const Node* values = Member(node, "___values");
                const size_t keyCount = keys != nullptr ? keys->count : 0;
                const size_t valueCount = values != nullptr ? values->count : 0;
                if (keyCount != valueCount) throw SaveTextError("dictionary with unequal keys and values");
                type.Clear(target);
                for (size_t i = 0; i < keyCount; ++i) {
                    std::shared_ptr<void> key = type.key()->Make();
                    Value(*type.key(), key.get(), doc_.begin(*keys)[i].node, depth + 1);
                    Value(*type.item(), type.Insert(target, key.get()), doc_.begin(*values)[i].node,
                          depth + 1);
                }
                return;
            }
            case ValueKind::Shared: {
                if (IsNullMarker(node)) {
                    type.Point(target, nullptr);
                    return;
                }
                std::shared_ptr<void> object = type.structure()->MakeDefault();
                if (made_.size() <= index) made_.resize(doc_.nodes.size());
                made_[index] = {object, type.structure()};
                Members(node, object.get(), *type.structure(), depth + 1);
                type.Point(target, std::move(object));
                return;
            }
            default:
                throw SaveTextError("unreadable member type " + type.tag());
        }
    }

    void Members(const Node& node, void* object, const StructFields& fields, int depth) {
        for (const auto* m = doc_.begin(node); m != doc_.end(node); ++m) {
            if (m->key == "___i") continue;
            const FieldInfo* field = fields.Find(m->key);
            if (field == nullptr) {
                // Written by another version, or by nobody we know: dropped, and said so when
                // it is damage rather than data.
                const char* why = Damage(m->node, depth + 1);
                if (why == nullptr) continue;
                const std::string what =
                    fields.typeName() + "." + std::string(m->key) + " is unknown and unreadable";
                if (misfit_ == SaveText::Misfit::Fail) throw SaveTextError(what + ": " + why);
                ++kept_;
                Log::Warning("Save text: " + what + ", dropped: " + why);
                continue;
            }
            if (misfit_ == SaveText::Misfit::Fail) {
                Member(*field, object, m->node, depth);
                continue;
            }
            try {
                Member(*field, object, m->node, depth);
            } catch (const SaveTextError& e) {
                ++kept_;
                Log::Warning("Save text: " + fields.typeName() + "." + field->name +
                             " keeps its value: " + e.what());
            }
        }
    }

    // Simple values are set only once they fit. A collection or object is read aside and taken
    // whole when the member may keep its value, so one that does not fit leaves it as it was.
    void Member(const FieldInfo& field, void* object, uint32_t index, int depth) {
        const ValueType& type = *field.type;
        if (field.storage == FieldStorage::Property) {
            std::shared_ptr<void> value = type.Make();
            field.Read(object, value.get());
            Value(type, value.get(), index, depth + 1);
            field.Write(object, value.get());
        } else if (misfit_ == SaveText::Misfit::Fail || type.IsSimple()) {
            Value(type, field.address(object), index, depth + 1);
        } else {
            std::shared_ptr<void> value = type.Make();
            Value(type, value.get(), index, depth + 1);
            type.Move(field.address(object), value.get());
        }
    }

    struct Made {
        std::shared_ptr<void> object;
        const StructFields* structure = nullptr;
    };

    const Document& doc_;
    SaveText::Misfit misfit_;
    size_t kept_ = 0;
    std::vector<uint32_t> numbered_;
    std::vector<Made> made_;  // by node: the object read from it
};

}  // namespace

namespace SaveText {
std::string Write(const void* object, const StructFields& fields) {
    // A text is about as long as the last one of its type: room for that from the start spares
    // the string its growing steps.
    static std::unordered_map<const StructFields*, size_t> lastSize;
    size_t& size = lastSize[&fields];
    Writer writer;
    writer.out.reserve(size + size / 8 + 64);
    writer.Root(object, fields);
    size = writer.out.size();
    return std::move(writer.out);
}

size_t Read(std::string_view text, void* object, const StructFields& fields, Misfit misfit) {
    Document doc;
    SaveDocument::Parse(text, doc);
    Reader reader(doc, misfit);
    reader.Root(object, fields);
    return reader.kept();
}
}  // namespace SaveText

using StoredData = JSONLevelSerializer::StoredData;
using StoredItem = JSONLevelSerializer::StoredItem;
using LevelData = JSONLevelSerializer::LevelData;

const StructFields& FieldsOf(const StoredData*) {
    static const std::vector<FieldInfo> rows = {
        Field("ClassId", &StoredData::ClassId),
        Field("Data", &StoredData::Data),
        Field("Name", &StoredData::Name),
        Field("Type", &StoredData::Type),
    };
    static const StructFields fields = StructFields::Of<StoredData>("JSONLevelSerializer+StoredData", rows);
    return fields;
}

const StructFields& FieldsOf(const StoredItem*) {
    static const std::vector<FieldInfo> rows = {
        Field("ChildIds", &StoredItem::ChildIds), Field("Children", &StoredItem::Children),
        Field("ClassId", &StoredItem::ClassId),   Field("GameObjectName", &StoredItem::GameObjectName),
        Field("Name", &StoredItem::Name),         Field("ParentName", &StoredItem::ParentName),
    };
    static const StructFields fields = StructFields::Of<StoredItem>("JSONLevelSerializer+StoredItem", rows);
    return fields;
}

const StructFields& FieldsOf(const LevelData*) {
    static const std::vector<FieldInfo> rows = {
        Field("StoredItem", &LevelData::StoredItem),
        Field("StoredObject", &LevelData::StoredObject),
    };
    static const StructFields fields = StructFields::Of<LevelData>("JSONLevelSerializer+LevelData", rows);
    return fields;
}

std::string JSONLevelSerializer::SerializeLevel(const GameObject& saveObject, const std::string& id) {
    LevelData level;
    const std::vector<Component*> components = saveObject.GetComponents<Component>();
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        Component* component = *it;
        if (dynamic_cast<SaveObject*>(component) != nullptr) continue;
        const StructFields* fields = FieldRegistry::FindFor(*component);
        if (fields == nullptr) {
            Log::Warning("Save text: the save object's " + component->TypeName() +
                         " has no registered fields and is not saved");
            continue;
        }
        auto record = std::make_shared<StoredData>();
        record->Type = fields->typeName();
        record->Name = id;
        record->Data = SaveText::Write(fields->Owner(component), *fields);
        level.StoredItem.push_back(std::move(record));
    }
    level.StoredObject = std::make_shared<StoredItem>();
    level.StoredObject->GameObjectName = saveObject.name();
    level.StoredObject->Name = id;
    return SaveText::Write(level);
}

JSONLevelSerializer::LoadReport JSONLevelSerializer::LoadLevel(std::string_view text,
                                                               GameObject& saveObject) {
    LevelData level;
    SaveText::Read(text, level);  // the envelope is read whole or not at all
    LoadReport report;
    const std::vector<Component*> components = saveObject.GetComponents<Component>();
    for (auto it = level.StoredItem.rbegin(); it != level.StoredItem.rend(); ++it) {
        const StoredData& record = **it;
        const StructFields* fields = FieldRegistry::Find(record.Type);
        Component* component = nullptr;
        if (fields != nullptr) {
            for (Component* c : components) {
                if (FieldRegistry::FindFor(*c) == fields) {
                    component = c;
                    break;
                }
            }
        }
        if (component == nullptr) {
            report.skipped.push_back({record.Type, record.Data, "no such component on the save object"});
            continue;
        }
        try {
            const size_t misfits =
                SaveText::Read(record.Data, fields->Owner(component), *fields, SaveText::Misfit::KeepMember);
            report.misfits += misfits;
            if (misfits > 0)
                report.damaged.push_back({record.Type, record.Data, "members that could not be read"});
        } catch (const SaveTextError& e) {
            report.skipped.push_back({record.Type, record.Data, e.what()});
        }
    }
    return report;
}
