#include "framework/SaveText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/JsonString.h"
#include "engine/Log.h"
#include "framework/SaveDocument.h"
#include "framework/SaveObject.h"

namespace {

using SaveDocument::infinity;
using SaveDocument::maximumDepth;
using SaveDocument::negativeInfinity;
using SaveDocument::notANumber;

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

// The writer's room, kept from one text to the next so a save made again allocates next to
// nothing: the objects already written (an open-addressed table, emptied by text) and a pair of
// values per property to read it and its default into. Texts are written on the main thread
// alone; a text written while another is under way (a property's getter that saves) brings room
// of its own.
struct WriterRoom {
    struct Seen {
        const void* object = nullptr;
        int number = 0;
    };
    std::vector<Seen> seen;
    size_t seenCount = 0;
    std::unordered_map<const FieldInfo*, std::pair<std::shared_ptr<void>, std::shared_ptr<void>>> properties;
    bool busy = false;

    void Clear() {
        if (seenCount > 0) std::fill(seen.begin(), seen.end(), Seen{});
        seenCount = 0;
    }
    static size_t Slot(const void* object, size_t mask) {
        auto bits = reinterpret_cast<uintptr_t>(object);
        bits ^= bits >> 17;
        bits *= 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(bits >> 20) & mask;
    }
    // The number `object` was written under, or -1 when it is new (then it takes `number`).
    int FindOrAdd(const void* object, int number) {
        if ((seenCount + 1) * 2 > seen.size()) Grow();
        const size_t mask = seen.size() - 1;
        for (size_t i = Slot(object, mask);; i = (i + 1) & mask) {
            if (seen[i].object == object) return seen[i].number;
            if (seen[i].object == nullptr) {
                seen[i] = {object, number};
                ++seenCount;
                return -1;
            }
        }
    }
    void Grow() {
        std::vector<Seen> old(std::max<size_t>(64, seen.size() * 2));
        old.swap(seen);
        const size_t mask = seen.size() - 1;
        for (const Seen& entry : old) {
            if (entry.object == nullptr) continue;
            size_t i = Slot(entry.object, mask);
            while (seen[i].object != nullptr) i = (i + 1) & mask;
            seen[i] = entry;
        }
    }
};

WriterRoom& SharedWriterRoom() {
    static WriterRoom room;
    return room;
}

class Writer {
  public:
    Writer(std::string& text, WriterRoom& room) : out(text), room_(room) { room_.Clear(); }

    std::string& out;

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

    // Bytes that are not UTF-8 have no JSON form at all; each becomes U+FFFD, so the text stays
    // readable instead of failing the next load.
    void String(std::string_view text) { AppendJsonString(out, text, BadUtf8::ReplacePerByte); }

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
        // A string is read where it stands: the scalar would copy it.
        if (type.kind() == ValueKind::String) {
            String(*static_cast<const std::string*>(value));
            return;
        }
        const Scalar scalar = type.Get(value);
        switch (type.kind()) {
            case ValueKind::Bool:
                out += std::get<bool>(scalar) ? "true" : "false";
                break;
            case ValueKind::Float:
            case ValueKind::Double:
                Floating(std::get<double>(scalar));
                break;
            case ValueKind::String:  // read in place above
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
                // The visitors reach what they need through one pointer, which the
                // std::function they travel in keeps without allocating.
                struct Walk {
                    Writer& writer;
                    const ValueType& type;
                    bool first = true;
                } walk{*this, type};
                out += ",\"___keys\": [";
                type.ForEach(value, [&walk](const void* key, const void*) {
                    if (!walk.first) walk.writer.out += ',';
                    walk.first = false;
                    walk.writer.Value(*walk.type.key(), key);
                });
                walk.first = true;
                out += "],\"___values\": [";
                type.ForEach(value, [&walk](const void*, const void* item) {
                    if (!walk.first) walk.writer.out += ',';
                    walk.first = false;
                    walk.writer.Value(*walk.type.item(), item);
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
                if (const int seen = room_.FindOrAdd(target.get(), number); seen >= 0) {
                    out += "{\"___o\":";
                    Integer(seen);
                    out += '}';
                    break;
                }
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
                // A property is read into a value of its type, the same two each time.
                auto& [value, fallback] = room_.properties[&field];
                if (!value) {
                    value = field.type->Make();
                    fallback = field.type->Make();
                }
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
    WriterRoom& room_;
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
    std::string out;
    out.reserve(size + size / 8 + 64);
    WriteInto(out, object, fields);
    size = out.size();
    return out;
}

void WriteInto(std::string& out, const void* object, const StructFields& fields) {
    out.clear();
    WriterRoom& shared = SharedWriterRoom();
    if (shared.busy) {
        WriterRoom own;
        Writer(out, own).Root(object, fields);
        return;
    }
    shared.busy = true;
    struct Release {
        WriterRoom& room;
        ~Release() { room.busy = false; }
    } release{shared};
    Writer(out, shared).Root(object, fields);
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

namespace {
// The envelope of the last save, its records and their texts kept so the next save writes into
// the same storage (a save is taken at every debrief; only its size changes).
struct LevelRoom {
    LevelData level;
    std::vector<std::shared_ptr<StoredData>> records;
    std::vector<Component*> components;
    bool busy = false;
};

LevelRoom& SavedLevelRoom() {
    static LevelRoom room;
    return room;
}

std::string SerializeInto(LevelRoom& room, const GameObject& saveObject, const std::string& id) {
    LevelData& level = room.level;
    level.StoredItem.clear();
    saveObject.GetComponents<Component>(room.components);
    size_t used = 0;
    for (auto it = room.components.rbegin(); it != room.components.rend(); ++it) {
        Component* component = *it;
        if (dynamic_cast<SaveObject*>(component) != nullptr) continue;
        const StructFields* fields = FieldRegistry::FindFor(*component);
        if (fields == nullptr) {
            Log::Warning("Save text: the save object's " + component->TypeName() +
                         " has no registered fields and is not saved");
            continue;
        }
        if (used == room.records.size()) room.records.push_back(std::make_shared<StoredData>());
        const std::shared_ptr<StoredData>& record = room.records[used++];
        record->ClassId.clear();
        record->Type = fields->typeName();
        record->Name = id;
        SaveText::WriteInto(record->Data, fields->Owner(component), *fields);
        level.StoredItem.push_back(record);
    }
    if (!level.StoredObject) level.StoredObject = std::make_shared<StoredItem>();
    StoredItem& object = *level.StoredObject;
    object.ChildIds.clear();
    object.Children.clear();
    object.ClassId.clear();
    object.ParentName.clear();
    object.GameObjectName = saveObject.name();
    object.Name = id;
    return SaveText::Write(level);
}
}  // namespace

std::string JSONLevelSerializer::SerializeLevel(const GameObject& saveObject, const std::string& id) {
    LevelRoom& shared = SavedLevelRoom();
    if (shared.busy) {
        LevelRoom own;
        return SerializeInto(own, saveObject, id);
    }
    shared.busy = true;
    struct Release {
        LevelRoom& room;
        ~Release() { room.busy = false; }
    } release{shared};
    return SerializeInto(shared, saveObject, id);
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
