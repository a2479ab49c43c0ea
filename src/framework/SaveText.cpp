#include "framework/SaveText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "framework/SaveObject.h"

namespace {

using Json = nlohmann::ordered_json;

// The type name of the marker written for an absent object.
constexpr std::string_view nullTag = "Null";
// The forms of the floating values that have no digits.
constexpr std::string_view notANumber = "NaN";
constexpr std::string_view infinity = "Infinity";
constexpr std::string_view negativeInfinity = "-Infinity";
// Deeper nesting than this is no save of ours; refusing it keeps a hostile text from
// exhausting the stack (also through a reference that points back at its own ancestor).
constexpr int maximumDepth = 64;

// A list's storage capacity as the list grows one item at a time: none while empty, 4 for the
// first items, then doubling. It means nothing to the game; readers ignore it.
int32_t ListCapacity(size_t count) {
    if (count == 0) return 0;
    size_t capacity = 4;
    while (capacity < count) capacity *= 2;
    return static_cast<int32_t>(capacity);
}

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

// A string the JSON way: the backslash and the double quote escaped, control characters as
// their escapes (a strict parser refuses them raw). Bytes that are not UTF-8 have no JSON
// form at all; each becomes U+FFFD, as the preferences file would store it anyway, so the
// text stays readable instead of failing the next load.
void AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            const size_t length = Utf8SequenceLength(text.substr(i));
            if (length == 0) {
                out += "\xef\xbf\xbd";
                ++i;
            } else {
                out.append(text, i, length);
                i += length;
            }
            continue;
        }
        ++i;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out += hex[byte >> 4];
                    out += hex[byte & 0xf];
                } else {
                    out += c;
                }
                break;
        }
    }
    out += '"';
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

    void Members(const void* object, const StructFields& fields) {
        std::shared_ptr<void>& fallbackObject = defaults_[&fields];
        if (!fallbackObject) fallbackObject = fields.MakeDefault();
        for (const FieldInfo& field : fields.fields()) {
            std::shared_ptr<void> value = field.type->Make();
            std::shared_ptr<void> fallback = field.type->Make();
            field.Read(object, value.get());
            field.Read(fallbackObject.get(), fallback.get());
            if (!Differs(field, value.get(), fallback.get())) continue;
            out += ',';
            String(field.name);
            out += ':';
            Value(*field.type, value.get());
        }
    }

    int next_ = 0;
    std::unordered_map<const void*, int> shared_;
    std::unordered_map<const StructFields*, std::shared_ptr<void>> defaults_;
};

// Older writers left control characters raw inside strings, which strict JSON forbids, and
// wrote the floating values without digits as bare words. Both are put into their strict form
// here (an escape, a quoted word), so texts saved that way keep loading as they were meant.
// The same pass refuses nesting deeper than any save of ours. A text that needs no change (all
// that our writer makes) is parsed as it is, without a copy.
Json Parse(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string strict;
    size_t copied = 0;  // text[0, copied) is in `strict` already
    const auto replace = [&](size_t at, size_t length, std::string_view with) {
        if (strict.empty()) strict.reserve(text.size() + 64);
        strict.append(text, copied, at - copied);
        strict.append(with);
        copied = at + length;
    };
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            } else if (byte < 0x20) {
                const char escape[] = {'\\', 'u', '0', '0', hex[byte >> 4], hex[byte & 0xf]};
                replace(i, 1, std::string_view(escape, sizeof escape));
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '{':
            case '[':
                if (++depth > maximumDepth) throw SaveTextError("save text nested too deeply");
                break;
            case '}':
            case ']':
                --depth;
                break;
            case 'N':
            case 'I':
            case '-':
                for (std::string_view word : {notANumber, infinity, negativeInfinity}) {
                    if (text.substr(i, word.size()) == word) {
                        replace(i, word.size(), "\"" + std::string(word) + "\"");
                        i += word.size() - 1;
                        break;
                    }
                }
                break;
            default:
                break;
        }
    }
    const bool changed = copied > 0;
    if (changed) strict.append(text, copied);
    const std::string_view parsed = changed ? std::string_view(strict) : text;
    try {
        return Json::parse(parsed.begin(), parsed.end());
    } catch (const Json::exception& e) {
        throw SaveTextError(std::string("save text is not JSON: ") + e.what());
    }
}

bool IsReference(const Json& node) {
    return node.is_object() && !node.empty() && node.begin().key() == "___o";
}

bool IsNullMarker(const Json& node) {
    return node.is_object() && node.size() == 1 && node.begin().key() == "___i" &&
           node.begin()->is_string() && node.begin()->get_ref<const std::string&>() == nullTag;
}

class Reader {
  public:
    void Root(const Json& root, void* object, const StructFields& fields) {
        if (!root.is_object()) throw SaveTextError("save text is not an object");
        Number(root, 0);
        if (IsReference(root)) throw SaveTextError("save text starts with a reference");
        Members(root, object, fields, 0);
    }

  private:
    // Gives every value its running number, as the writer counted them: an object (or simple
    // value) takes one, then its members in text order; the items of an array take one each.
    // Checks on the way that every object begins with its tag.
    void Number(const Json& node, int depth) {
        if (depth > maximumDepth) throw SaveTextError("save text nested too deeply");
        if (node.is_array()) {
            for (const Json& item : node) Number(item, depth + 1);
            return;
        }
        numbered_.push_back(&node);
        if (!node.is_object()) return;
        if (node.empty() || (node.begin().key() != "___i" && node.begin().key() != "___o"))
            throw SaveTextError("object without its type tag first");
        if (IsReference(node)) return;
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (it.key() != "___i") Number(it.value(), depth + 1);
        }
    }

    static Scalar ToScalar(const ValueType& type, const Json& node) {
        const bool floating = type.kind() == ValueKind::Float || type.kind() == ValueKind::Double;
        if (floating && node.is_string()) {
            const auto& word = node.get_ref<const std::string&>();
            if (word == notANumber) return std::numeric_limits<double>::quiet_NaN();
            if (word == infinity) return std::numeric_limits<double>::infinity();
            if (word == negativeInfinity) return -std::numeric_limits<double>::infinity();
        }
        switch (node.type()) {
            case Json::value_t::boolean:
                return node.get<bool>();
            case Json::value_t::number_integer:
                return node.get<int64_t>();
            case Json::value_t::number_unsigned: {
                const auto value = node.get<uint64_t>();
                if (value <= static_cast<uint64_t>(INT64_MAX)) return static_cast<int64_t>(value);
                return static_cast<double>(value);  // beyond every integer member: refused there
            }
            case Json::value_t::number_float:
                return node.get<double>();
            case Json::value_t::string:
                return node.get<std::string>();
            default:
                throw SaveTextError("not a simple value");
        }
    }

    const Json* Referenced(const Json& node) const {
        const Json& number = node.begin().value();
        if (!number.is_number_integer() && !number.is_number_unsigned())
            throw SaveTextError("reference without a number");
        const auto index = number.get<int64_t>();
        if (index < 0 || static_cast<size_t>(index) >= numbered_.size())
            throw SaveTextError("reference to a value that does not exist");
        return numbered_[static_cast<size_t>(index)];
    }

    static const Json* Member(const Json& node, const char* name) {
        auto found = node.find(name);
        if (found == node.end()) return nullptr;
        if (!found->is_array()) throw SaveTextError(std::string("\"") + name + "\" is not an array");
        return &*found;
    }

    void Value(const ValueType& type, void* target, const Json& node, int depth) {
        if (depth > maximumDepth) throw SaveTextError("save text nested too deeply");
        if (IsReference(node)) {
            const Json* earlier = Referenced(node);
            if (type.kind() == ValueKind::Shared) {
                if (auto made = made_.find(earlier);
                    made != made_.end() && made->second.second == type.structure()) {
                    type.Point(target, made->second.first);
                    return;
                }
            }
            Value(type, target, *earlier, depth + 1);
            return;
        }
        if (type.IsSimple()) {
            if (IsNullMarker(node)) {
                type.Copy(target, type.Make().get());
                return;
            }
            if (!type.Set(target, ToScalar(type, node)))
                throw SaveTextError("value " + node.dump() + " does not fit a " + type.tag());
            return;
        }
        if (!node.is_object()) throw SaveTextError("expected an object for a " + type.tag());
        switch (type.kind()) {
            case ValueKind::List:
            case ValueKind::Array: {
                const Json* items = Member(node, type.kind() == ValueKind::List ? "___contents" : "contents");
                type.Clear(target);
                if (items == nullptr) return;
                const bool sharedItems = type.item()->kind() == ValueKind::Shared;
                size_t count = 0;
                for (const Json& item : *items) {
                    if (sharedItems && IsNullMarker(item)) continue;  // nothing may find a hole in a list
                    type.Resize(target, count + 1);
                    Value(*type.item(), type.MutableItem(target, count), item, depth + 1);
                    ++count;
                }
                return;
            }
            case ValueKind::Dictionary: {
                const Json* keys = Member(node, "___keys");
                const Json* values = Member(node, "___values");
                const size_t keyCount = keys != nullptr ? keys->size() : 0;
                const size_t valueCount = values != nullptr ? values->size() : 0;
                if (keyCount != valueCount) throw SaveTextError("dictionary with unequal keys and values");
                type.Clear(target);
                for (size_t i = 0; i < keyCount; ++i) {
                    std::shared_ptr<void> key = type.key()->Make();
                    Value(*type.key(), key.get(), (*keys)[i], depth + 1);
                    Value(*type.item(), type.Insert(target, key.get()), (*values)[i], depth + 1);
                }
                return;
            }
            case ValueKind::Shared: {
                if (IsNullMarker(node)) {
                    type.Point(target, nullptr);
                    return;
                }
                std::shared_ptr<void> object = type.structure()->MakeDefault();
                made_[&node] = {object, type.structure()};
                Members(node, object.get(), *type.structure(), depth + 1);
                type.Point(target, std::move(object));
                return;
            }
            default:
                throw SaveTextError("unreadable member type " + type.tag());
        }
    }

    void Members(const Json& node, void* object, const StructFields& fields, int depth) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (it.key() == "___i") continue;
            const FieldInfo* field = fields.Find(it.key());
            if (field == nullptr) continue;  // written by another version, or by nobody we know
            if (field->storage == FieldStorage::Property) {
                std::shared_ptr<void> value = field->type->Make();
                field->Read(object, value.get());
                Value(*field->type, value.get(), it.value(), depth + 1);
                field->Write(object, value.get());
            } else {
                Value(*field->type, field->address(object), it.value(), depth + 1);
            }
        }
    }

    std::vector<const Json*> numbered_;
    std::unordered_map<const Json*, std::pair<std::shared_ptr<void>, const StructFields*>> made_;
};

// A component the save object carries without a descriptor: its record is its tag alone.
struct Undescribed {};
const StructFields& FieldsOf(const Undescribed*) {
    static const StructFields fields = StructFields::Of<Undescribed>("", {});
    return fields;
}

std::string TagOnly(const std::string& typeName) {
    std::string text = "{\"___i\":";
    AppendQuoted(text, typeName);
    return text + "}";
}

}  // namespace

namespace SaveText {
std::string Write(const void* object, const StructFields& fields) {
    Writer writer;
    writer.Root(object, fields);
    return std::move(writer.out);
}

void Read(std::string_view text, void* object, const StructFields& fields) {
    const Json root = Parse(text);
    Reader reader;
    try {
        reader.Root(root, object, fields);
    } catch (const Json::exception& e) {
        throw SaveTextError(std::string("save text unreadable: ") + e.what());
    }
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
        auto record = std::make_shared<StoredData>();
        record->Type = component->TypeName();
        record->Name = id;
        const StructFields* fields = FieldRegistry::Find(record->Type);
        void* owner = fields != nullptr ? fields->Owner(component) : nullptr;
        record->Data = owner != nullptr ? SaveText::Write(owner, *fields) : TagOnly(record->Type);
        level.StoredItem.push_back(std::move(record));
    }
    level.StoredObject = std::make_shared<StoredItem>();
    level.StoredObject->GameObjectName = saveObject.name();
    level.StoredObject->Name = id;
    return SaveText::Write(level);
}

void JSONLevelSerializer::LoadLevel(std::string_view text, GameObject& saveObject) {
    LevelData level;
    SaveText::Read(text, level);
    const std::vector<Component*> components = saveObject.GetComponents<Component>();
    for (auto it = level.StoredItem.rbegin(); it != level.StoredItem.rend(); ++it) {
        const StoredData& record = **it;
        Component* component = nullptr;
        for (Component* c : components) {
            if (dynamic_cast<SaveObject*>(c) == nullptr && c->TypeName() == record.Type) {
                component = c;
                break;
            }
        }
        if (component == nullptr) throw SaveTextError(record.Type + " is not a component of the save object");
        const StructFields* fields = FieldRegistry::Find(record.Type);
        void* owner = fields != nullptr ? fields->Owner(component) : nullptr;
        if (owner != nullptr) {
            SaveText::Read(record.Data, owner, *fields);
        } else {
            Undescribed nothing;
            SaveText::Read(record.Data, nothing);
        }
    }
}
