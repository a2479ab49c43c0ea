#include "engine/TemplateFiles.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/AssetFolder.h"
#include "engine/ComponentTypes.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/StandInLook.h"
#include "engine/World.h"

namespace {
// Object keys keep the order they were written in: tables such as the UI root's links are
// ordered lists to the game, not sets.
using Json = nlohmann::ordered_json;

// How deep a file may nest. Reading and building walk the objects recursively, so a file
// nested without end would run the stack out; real templates stay under ten levels of objects.
// The text's own limit leaves room for each object's two levels (the object and its list of
// children) and for the fields inside the deepest one.
constexpr int kMaxObjectDepth = 256;
constexpr int kMaxTextDepth = 4 * kMaxObjectDepth;

// ---- the file's description ---------------------------------------------------------------

struct FieldValue {
    const FieldInfo* field = nullptr;
    Json value;           // checked when the file was read
    std::string pointer;  // where the value stands in the file
    int target = -1;      // references: the object they point at
    // A plain value (a number, a flag, a string, an enum) as the check of the file read it,
    // copied into every instance: a page of a hundred items would otherwise read the same few
    // hundred values from the text again each time it is built. Lists, arrays, dictionaries
    // and shared parts are still read for every instance, so no two instances share a part.
    std::shared_ptr<const void> plain;
};

// A value that copies whole: simple values, and lists, arrays and dictionaries of them (a
// vector, a colour). Such a value is read from the file once and copied into every instance,
// which gives each the very value a read would; a shared object would be shared by the copies.
bool CopiesWhole(const ValueType& type) {
    switch (type.kind()) {
        case ValueKind::List:
        case ValueKind::Array:
            return type.item() != nullptr && CopiesWhole(*type.item());
        case ValueKind::Dictionary:
            return type.key() != nullptr && type.item() != nullptr && CopiesWhole(*type.key()) &&
                   CopiesWhole(*type.item());
        case ValueKind::Shared:
            return false;
        default:
            return type.IsSimple();
    }
}

std::shared_ptr<const void> PlainOrNull(const ValueType& type, std::shared_ptr<void> value) {
    return CopiesWhole(type) ? std::move(value) : nullptr;
}

struct ComponentDesc {
    const ComponentType* type = nullptr;
    bool enabled = true;
    std::vector<FieldValue> values;
};

struct NodeDesc {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    int layer = 0;
    bool active = true;
    Vector3 position;
    Vector3 rotation;
    Vector3 scale{1, 1, 1};
    std::vector<ComponentDesc> components;  // the look, when there is one, comes last
};

struct TemplateDesc {
    std::string file;
    std::vector<NodeDesc> nodes;  // depth first; the top object first
};

const ComponentType& LookType() {
    static const ComponentType type{
        &FieldsOf(static_cast<const StandInLook*>(nullptr)),
        [](GameObject& object) -> Component* { return object.AddComponent<StandInLook>(); }};
    return type;
}

std::string Escaped(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

std::string Child(const std::string& pointer, std::string_view key) {
    return pointer + "/" + Escaped(key);
}

std::string Child(const std::string& pointer, size_t index) {
    return pointer + "/" + std::to_string(index);
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// ---- reading values through the field descriptors -----------------------------------------

// The first fault found while reading; reading stops there.
struct Fault {
    std::string pointer;
    std::string reason;
};

// Where a value stands in the file, as a JSON pointer spelled out only when a fault names it:
// building an instance reads every value of its template again, and faults are rare.
class Where {
  public:
    Where(const std::string& pointer) : pointer_(&pointer) {}  // NOLINT: a spelled-out pointer is a place
    Where(const Where& parent, std::string_view key) : parent_(&parent), key_(key) {}
    Where(const Where& parent, size_t index) : parent_(&parent), index_(index), isIndex_(true) {}

    std::string Text() const {
        if (pointer_ != nullptr) return *pointer_;
        return isIndex_ ? Child(parent_->Text(), index_) : Child(parent_->Text(), key_);
    }

  private:
    const std::string* pointer_ = nullptr;
    const Where* parent_ = nullptr;
    std::string_view key_;
    size_t index_ = 0;
    bool isIndex_ = false;
};

class ValueReader {
  public:
    const Fault& fault() const { return fault_; }

    bool Fail(std::string pointer, std::string reason) {
        fault_ = {std::move(pointer), std::move(reason)};
        return false;
    }
    bool Fail(const Where& where, std::string reason) { return Fail(where.Text(), std::move(reason)); }

    bool Read(const Json& j, const ValueType& type, void* value, const Where& pointer) {
        if (dynamic_cast<const ReferenceValueType*>(&type) != nullptr)
            return Fail(pointer, "a reference can only be a component's own field");
        switch (type.kind()) {
            case ValueKind::Bool:
                if (!j.is_boolean()) return Fail(pointer, "expects true or false");
                return type.Set(value, Scalar(j.get<bool>())) || Fail(pointer, "does not fit");
            case ValueKind::Int32:
            case ValueKind::Int64: {
                if (!j.is_number_integer()) return Fail(pointer, "expects a whole number");
                if (j.is_number_unsigned() &&
                    j.get<uint64_t>() > uint64_t{std::numeric_limits<int64_t>::max()})
                    return Fail(pointer, "is out of range for " + type.tag());
                return type.Set(value, Scalar(j.get<int64_t>())) ||
                       Fail(pointer, "is out of range for " + type.tag());
            }
            case ValueKind::Float:
            case ValueKind::Double:
                if (!j.is_number()) return Fail(pointer, "expects a number");
                return type.Set(value, Scalar(j.get<double>())) ||
                       Fail(pointer, "is out of range for " + type.tag());
            case ValueKind::String:
                if (!j.is_string()) return Fail(pointer, "expects a string");
                return type.Set(value, Scalar(j.get<std::string>())) || Fail(pointer, "does not fit");
            case ValueKind::Enum:
                return ReadEnum(j, type, value, pointer);
            case ValueKind::List:
            case ValueKind::Array:
                return ReadSequence(j, type, value, pointer);
            case ValueKind::Dictionary:
                return ReadDictionary(j, type, value, pointer);
            case ValueKind::Shared:
                return ReadShared(j, type, value, pointer);
        }
        return Fail(pointer, "cannot be set from data");
    }

    // The members of a described struct, by exact name.
    bool ReadFields(const Json& j, const StructFields& fields, void* owner, const Where& pointer) {
        if (!j.is_object()) return Fail(pointer, "expects an object of " + fields.typeName() + " fields");
        for (const auto& [name, item] : j.items()) {
            const Where at(pointer, name);
            const FieldInfo* field = Settable(fields, name, at);
            if (field == nullptr) return false;
            std::shared_ptr<void> scratch = field->type->Make();
            if (!Read(item, *field->type, scratch.get(), at)) return false;
            field->Write(owner, scratch.get());
        }
        return true;
    }

    // A member data may set: it exists and belongs to each instance.
    const FieldInfo* Settable(const StructFields& fields, std::string_view name, const Where& at) {
        const FieldInfo* field = fields.Find(name);
        if (field == nullptr) {
            Fail(at, "no field " + Quoted(name) + " in " + fields.typeName());
            return nullptr;
        }
        if (field->storage == FieldStorage::Static) {
            Fail(at,
                 "the field " + Quoted(name) + " of " + fields.typeName() + " is shared by every instance");
            return nullptr;
        }
        return field;
    }

  private:
    bool ReadEnum(const Json& j, const ValueType& type, void* value, const Where& pointer) {
        if (j.is_string()) {
            if (type.Set(value, Scalar(j.get<std::string>()))) return true;
            return Fail(pointer, "no value " + Quoted(j.get<std::string>()) + " in " + type.tag());
        }
        if (j.is_number_integer() && !j.is_number_unsigned()) {
            if (type.Set(value, Scalar(j.get<int64_t>()))) return true;
            return Fail(pointer, "no value " + j.dump() + " in " + type.tag());
        }
        if (j.is_number_unsigned() && j.get<uint64_t>() <= uint64_t{std::numeric_limits<int64_t>::max()} &&
            type.Set(value, Scalar(j.get<int64_t>())))
            return true;
        return Fail(pointer, "expects a name of " + type.tag());
    }

    bool ReadSequence(const Json& j, const ValueType& type, void* value, const Where& pointer) {
        if (!j.is_array()) return Fail(pointer, "expects a list");
        type.Resize(value, j.size());
        if (type.Size(value) != j.size())
            return Fail(pointer, "expects a list of exactly " + std::to_string(type.Size(value)) + " items");
        for (size_t i = 0; i < j.size(); ++i) {
            if (!Read(j[i], *type.item(), type.MutableItem(value, i), Where(pointer, i))) return false;
        }
        return true;
    }

    bool ReadDictionary(const Json& j, const ValueType& type, void* value, const Where& pointer) {
        if (!j.is_object()) return Fail(pointer, "expects an object");
        type.Clear(value);
        for (const auto& [name, item] : j.items()) {
            const Where at(pointer, name);
            std::shared_ptr<void> key = type.key()->Make();
            if (!type.key()->Set(key.get(), Scalar(name)))
                return Fail(at, "the key does not fit " + type.key()->tag());
            if (!Read(item, *type.item(), type.Insert(value, key.get()), at)) return false;
        }
        return true;
    }

    bool ReadShared(const Json& j, const ValueType& type, void* value, const Where& pointer) {
        if (j.is_null()) {
            type.Point(value, nullptr);
            return true;
        }
        const StructFields* structure = type.structure();
        if (structure == nullptr) return Fail(pointer, "cannot be set from data");
        std::shared_ptr<void> target = structure->MakeDefault();
        if (!ReadFields(j, *structure, target.get(), pointer)) return false;
        type.Point(value, std::move(target));
        return true;
    }

    Fault fault_;
};

// ---- reading a file -----------------------------------------------------------------------

// Finds keys written twice in one object, which a JSON reader would otherwise merge silently.
class DuplicateKeys {
  public:
    bool Visit(int /*depth*/, nlohmann::ordered_json::parse_event_t event, const Json& parsed) {
        using Event = nlohmann::ordered_json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                frames_.push_back({event == Event::object_start, {}, 0, {}});
                break;
            case Event::key: {
                Frame& top = frames_.back();
                top.key = parsed.get<std::string>();
                if (!found_ && !top.seen.emplace(top.key).second) {
                    found_ = true;
                    pointer_ = PointerHere();
                }
                break;
            }
            case Event::object_end:
            case Event::array_end:
                frames_.pop_back();
                ElementDone();
                break;
            case Event::value:
                ElementDone();
                break;
        }
        return true;
    }

    bool found() const { return found_; }
    const std::string& pointer() const { return pointer_; }

  private:
    struct Frame {
        bool object;
        std::string key;
        size_t index;
        std::set<std::string, std::less<>> seen;
    };

    void ElementDone() {
        if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
    }

    std::string PointerHere() const {
        std::string pointer;
        for (const Frame& f : frames_) pointer = f.object ? Child(pointer, f.key) : Child(pointer, f.index);
        return pointer;
    }

    std::vector<Frame> frames_;
    bool found_ = false;
    std::string pointer_;
};

// The cheap first look for keys written twice: counts the keys of each object and compares with
// the members the object ended with. Only when they differ is the file read again with
// DuplicateKeys, to name the key.
class KeyCounts {
  public:
    bool Visit(nlohmann::ordered_json::parse_event_t event, const Json& parsed) {
        using Event = nlohmann::ordered_json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                counts_.push_back(0);
                break;
            case Event::key:
                ++counts_.back();
                break;
            case Event::object_end:
                if (counts_.back() != parsed.size()) found_ = true;
                counts_.pop_back();
                break;
            case Event::array_end:
                counts_.pop_back();
                break;
            case Event::value:
                break;
        }
        return true;
    }
    bool found() const { return found_; }

  private:
    std::vector<size_t> counts_;
    bool found_ = false;
};

// Whether the brackets of a text nest deeper than the limit (brackets inside strings do not
// count). Looked at before the text is parsed, so a deep text costs one pass over its bytes.
bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

class FileReader {
  public:
    explicit FileReader(TemplateDesc& desc) : desc_(desc) {}
    const Fault& fault() const { return values_.fault(); }

    bool Read(const Json& document) {
        if (!ReadNode(document, -1, "")) return false;
        for (Pending& p : references_) {
            FieldValue& v = desc_.nodes[p.node].components[p.component].values[p.value];
            v.target = Find(p.path);
            if (v.target < 0)
                return values_.Fail(Child(v.pointer, "ref"),
                                    "no object at " + Quoted(p.path) + " in this template");
        }
        return true;
    }

  private:
    struct Pending {
        int node;
        size_t component;
        size_t value;
        std::string path;
    };

    bool Fail(std::string pointer, std::string reason) {
        return values_.Fail(std::move(pointer), std::move(reason));
    }

    bool ReadNode(const Json& j, int parent, const std::string& pointer, int depth = 1) {
        if (!j.is_object()) return Fail(pointer, "expects an object");
        if (depth > kMaxObjectDepth)
            return Fail(pointer, "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        const int index = static_cast<int>(desc_.nodes.size());
        desc_.nodes.emplace_back();
        desc_.nodes[index].parent = parent;
        if (parent >= 0) desc_.nodes[parent].children.push_back(index);
        if (!j.contains("name")) return Fail(pointer, "an object needs a \"name\"");
        for (const auto& [key, item] : j.items()) {
            const std::string at = Child(pointer, key);
            NodeDesc& node = desc_.nodes[index];
            bool ok = true;
            if (key == "name") {
                if (!item.is_string() || item.get<std::string>().empty()) return Fail(at, "expects a name");
                node.name = item.get<std::string>();
            } else if (key == "layer") {
                ok = values_.Read(item, Int32ValueType(), &node.layer, at);
                if (ok && (node.layer < 0 || node.layer > 31)) return Fail(at, "a layer is 0 to 31");
            } else if (key == "active") {
                ok = values_.Read(item, BoolValueType(), &node.active, at);
            } else if (key == "position") {
                ok = values_.Read(item, TypeOf<Vector3>(), &node.position, at);
            } else if (key == "rotation") {
                ok = values_.Read(item, TypeOf<Vector3>(), &node.rotation, at);
            } else if (key == "scale") {
                ok = values_.Read(item, TypeOf<Vector3>(), &node.scale, at);
            } else if (key == "look") {
                ok = ReadLook(item, index, at);
            } else if (key == "components") {
                ok = ReadComponents(item, index, at);
            } else if (key == "children") {
                if (!item.is_array()) return Fail(at, "expects a list of objects");
                for (size_t i = 0; i < item.size() && ok; ++i)
                    ok = ReadNode(item[i], index, Child(at, i), depth + 1);
            } else {
                return Fail(at, "unknown key " + Quoted(key));
            }
            if (!ok) return false;
        }
        return true;
    }

    bool ReadComponents(const Json& j, int node, const std::string& pointer) {
        if (!j.is_array()) return Fail(pointer, "expects a list of components");
        for (size_t i = 0; i < j.size(); ++i) {
            const Json& item = j[i];
            const std::string at = Child(pointer, i);
            if (!item.is_object()) return Fail(at, "expects an object");
            if (!item.contains("type")) return Fail(at, "a component needs a \"type\"");
            ComponentDesc component;
            const Json* fields = nullptr;
            for (const auto& [key, value] : item.items()) {
                const std::string keyAt = Child(at, key);
                if (key == "type") {
                    if (!value.is_string()) return Fail(keyAt, "expects a component type name");
                    component.type = ComponentTypes::Find(value.get<std::string>());
                    if (component.type == nullptr)
                        return Fail(keyAt, "unknown component type " + Quoted(value.get<std::string>()));
                } else if (key == "enabled") {
                    if (!values_.Read(value, BoolValueType(), &component.enabled, keyAt)) return false;
                } else if (key == "fields") {
                    fields = &value;
                } else {
                    return Fail(keyAt, "unknown key " + Quoted(key));
                }
            }
            desc_.nodes[node].components.push_back(std::move(component));
            if (fields != nullptr && !ReadComponentFields(*fields, node, Child(at, "fields"))) return false;
        }
        return true;
    }

    bool ReadComponentFields(const Json& j, int node, const std::string& pointer) {
        const size_t index = desc_.nodes[node].components.size() - 1;
        ComponentDesc& component = desc_.nodes[node].components[index];
        const StructFields& fields = *component.type->fields;
        if (!j.is_object()) return Fail(pointer, "expects an object of " + fields.typeName() + " fields");
        for (const auto& [name, item] : j.items()) {
            const std::string at = Child(pointer, name);
            const FieldInfo* field = values_.Settable(fields, name, at);
            if (field == nullptr) return false;
            std::shared_ptr<void> scratch;
            if (dynamic_cast<const ReferenceValueType*>(field->type) != nullptr) {
                if (!item.is_object() || item.size() != 1 || !item.contains("ref") ||
                    !item["ref"].is_string())
                    return Fail(at, "a reference is {\"ref\": \"path/of/an/object\"}");
                references_.push_back({node, index, component.values.size(), item["ref"].get<std::string>()});
            } else {
                // Read once now into a scratch value, so a bad value refuses the file here and
                // never a half-built instance later.
                scratch = field->type->Make();
                if (!values_.Read(item, *field->type, scratch.get(), at)) return false;
            }
            std::shared_ptr<const void> plain =
                scratch != nullptr ? PlainOrNull(*field->type, std::move(scratch)) : nullptr;
            component.values.push_back({field, item, at, -1, std::move(plain)});
        }
        return true;
    }

    bool ReadLook(const Json& j, int node, const std::string& pointer) {
        if (!j.is_object()) return Fail(pointer, "expects an object of StandInLook fields");
        ComponentDesc look;
        look.type = &LookType();
        for (const auto& [name, item] : j.items()) {
            const std::string at = Child(pointer, name);
            const FieldInfo* field = values_.Settable(*look.type->fields, name, at);
            if (field == nullptr) return false;
            std::shared_ptr<void> scratch = field->type->Make();
            if (!values_.Read(item, *field->type, scratch.get(), at)) return false;
            look.values.push_back({field, item, at, -1, PlainOrNull(*field->type, std::move(scratch))});
        }
        auto named = [&](const char* key) { return j.contains(key) && !j[key].get<std::string>().empty(); };
        if (!named("sprite") && !named("clip")) return Fail(pointer, "a look names a sprite or a clip");
        if (!j.contains("size")) return Fail(pointer, "a look needs a \"size\"");
        if (!j.contains("color")) return Fail(pointer, "a look needs a \"color\"");
        desc_.nodes[node].components.push_back(std::move(look));
        return true;
    }

    // The object at a path of child names from the top object ("" is the top object).
    int Find(std::string_view path) const {
        int at = 0;
        while (!path.empty()) {
            const size_t slash = path.find('/');
            const std::string_view name = path.substr(0, slash);
            int next = -1;
            for (int child : desc_.nodes[at].children) {
                if (desc_.nodes[child].name == name) {
                    next = child;
                    break;
                }
            }
            if (next < 0) return -1;
            at = next;
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            if (slash != std::string_view::npos && path.empty()) return -1;
        }
        return at;
    }

    TemplateDesc& desc_;
    ValueReader values_;
    std::vector<Pending> references_;
};

// The last refusal's text, for the caller that remembers why a path has no template.
std::string& LastRefusal() {
    static std::string text;
    return text;
}

void LogRefusal(const std::string& file, const Fault& fault) {
    LastRefusal() = "Template file " + file + " refused at " + Quoted(fault.pointer) + ": " + fault.reason;
    Log::Error(LastRefusal());
}

std::shared_ptr<const TemplateDesc> ReadFile(const std::string& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;  // no such template: a quiet miss
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        LogRefusal(file, {"", "the file cannot be read"});
        return nullptr;
    }
    const std::string content = text.str();
    if (NestsDeeperThan(content, kMaxTextDepth)) {
        LogRefusal(file, {"", "the text nests deeper than " + std::to_string(kMaxTextDepth) + " levels"});
        return nullptr;
    }
    KeyCounts counts;
    Json document;
    try {
        document = Json::parse(content, [&](int /*depth*/, Json::parse_event_t event, Json& parsed) {
            return counts.Visit(event, parsed);
        });
    } catch (const Json::parse_error& e) {
        LogRefusal(file, {"", std::string("not a JSON document (") + e.what() + ")"});
        return nullptr;
    }
    if (counts.found()) {
        DuplicateKeys duplicates;
        const Json again = Json::parse(content, [&](int depth, Json::parse_event_t event, Json& parsed) {
            return duplicates.Visit(depth, event, parsed);
        });
        LogRefusal(file, {duplicates.pointer(), "the key is written twice"});
        return nullptr;
    }
    auto desc = std::make_shared<TemplateDesc>();
    desc->file = file;
    FileReader reader(*desc);
    if (!reader.Read(document)) {
        LogRefusal(file, reader.fault());
        return nullptr;
    }
    return desc;
}

// ---- building an instance -----------------------------------------------------------------

// Builds the nodes [begin, end): the node at begin and everything under it that the range
// holds (the whole file, the top object alone, or one child of the top with all it holds). The
// range's first object is left inactive; a reference to an object outside the range refuses it.
GameObject* BuildRange(const TemplateDesc& desc, size_t begin, size_t end) {
    const size_t count = end - begin;
    std::vector<GameObject*> made(count, nullptr);
    std::vector<std::vector<Component*>> components(count);
    ValueReader values;
    Fault fault;
    bool failed = false;
    // Everything is set while the first object is inactive, so no component wakes before the
    // whole instance, references included, is in place.
    for (size_t i = 0; i < count && !failed; ++i) {
        const NodeDesc& node = desc.nodes[begin + i];
        GameObject* go = GameObject::Create(node.name);
        made[i] = go;
        // Room for its children at once, and one more: an object placed under it later (a
        // tutorial's finger, a card, a sparkle) finds a slot instead of growing the list.
        if (!node.children.empty()) go->transform().ReserveChildren(node.children.size() + 1);
        if (i == 0) {
            go->SetActive(false);
        } else {
            go->transform().SetParent(&made[static_cast<size_t>(node.parent) - begin]->transform(), false);
            if (!node.active) go->SetActive(false);
        }
        go->layer = node.layer;
        go->transform().SetLocalPosition(node.position);
        go->transform().SetLocalEulerAngles(node.rotation);
        go->transform().SetLocalScale(node.scale);
        for (const ComponentDesc& component : node.components) {
            Component* c = component.type->add(*go);
            components[i].push_back(c);
            if (!component.enabled) c->SetEnabled(false);
            void* owner = component.type->fields->Owner(c);
            for (const FieldValue& v : component.values) {
                if (v.target >= 0) continue;  // references once every object exists
                if (v.plain != nullptr) {
                    v.field->Write(owner, v.plain.get());
                    continue;
                }
                std::shared_ptr<void> value = v.field->type->Make();
                if (!values.Read(v.value, *v.field->type, value.get(), v.pointer)) {
                    failed = true;
                    fault = values.fault();
                    break;
                }
                v.field->Write(owner, value.get());
            }
        }
    }
    for (size_t i = 0; i < count && !failed; ++i) {
        for (size_t k = 0; k < desc.nodes[begin + i].components.size() && !failed; ++k) {
            const ComponentDesc& component = desc.nodes[begin + i].components[k];
            void* owner = component.type->fields->Owner(components[i][k]);
            for (const FieldValue& v : component.values) {
                if (v.target < 0) continue;
                const auto target = static_cast<size_t>(v.target);
                if (target < begin || target >= end) {
                    failed = true;
                    fault = {v.pointer, "the object it names is outside the branch being built"};
                    break;
                }
                const auto& type = static_cast<const ReferenceValueType&>(*v.field->type);
                std::shared_ptr<void> handle = type.Make();
                if (!type.Bind(handle.get(), made[target - begin])) {
                    failed = true;
                    fault = {v.pointer, "the object it names has no component the field can hold"};
                    break;
                }
                v.field->Write(owner, handle.get());
            }
        }
    }
    if (failed) {
        LogRefusal(desc.file, fault);
        Object::DestroyImmediate(made[0]);
        return nullptr;
    }
    return made[0];
}

GameObject* Build(const TemplateDesc& desc) {
    GameObject* top = BuildRange(desc, 0, desc.nodes.size());
    if (top != nullptr && desc.nodes[0].active) top->SetActive(true);
    return top;
}

// Where the subtree of the top's child begins and ends among the nodes (they run depth first).
std::pair<size_t, size_t> ChildRange(const TemplateDesc& desc, size_t child) {
    const std::vector<int>& children = desc.nodes[0].children;
    const auto begin = static_cast<size_t>(children[child]);
    const size_t end =
        child + 1 < children.size() ? static_cast<size_t>(children[child + 1]) : desc.nodes.size();
    return {begin, end};
}

// ---- the files remembered -----------------------------------------------------------------

struct Files {
    std::string root;
    bool rootSet = false;
    // Every path asked for; null for a miss or a refused file.
    std::map<std::string, std::shared_ptr<const TemplateDesc>, std::less<>> byPath;
    // Why each refused file was refused, by path.
    std::map<std::string, std::string, std::less<>> refusals;
    // The paths found under each folder read ahead, so a second read ahead walks no folder.
    std::map<std::string, std::vector<std::string>, std::less<>> readAhead;
};

Files& State() {
    static Files files;
    return files;
}

std::string DefaultRoot() {
    return AssetFolder::Find("templates");
}

// Files looked for on disk over the program's life; Forget leaves it as it is.
uint64_t filesRead = 0;

std::shared_ptr<const TemplateDesc> Read(Files& files, std::string_view path) {
    const std::string file = TemplateFiles::FileOf(path);
    if (file.empty()) return nullptr;
    ++filesRead;
    LastRefusal().clear();
    std::shared_ptr<const TemplateDesc> desc = ReadFile(file);
    if (!desc && !LastRefusal().empty()) files.refusals.insert_or_assign(std::string(path), LastRefusal());
    return desc;
}

// The file of a path, read on its first use.
std::shared_ptr<const TemplateDesc> Remembered(std::string_view path) {
    Files& files = State();
    auto known = files.byPath.find(path);
    if (known == files.byPath.end()) known = files.byPath.emplace(std::string(path), Read(files, path)).first;
    return known->second;
}

bool SafeSegmentCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ' ';
}
}  // namespace

namespace TemplateFiles {
void SetRoot(std::string folder) {
    Forget();
    State().root = std::move(folder);
    State().rootSet = !State().root.empty();
}

const std::string& root() {
    Files& files = State();
    if (!files.rootSet) {
        files.root = DefaultRoot();
        files.rootSet = true;
    }
    return files.root;
}

std::string FileOf(std::string_view path) {
    if (path.empty()) return {};
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view segment =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (segment.empty() || segment == "." || segment == "..") return {};
        for (char c : segment) {
            if (!SafeSegmentCharacter(c)) return {};
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return root() + "/" + std::string(path) + ".json";
}

std::function<GameObject*()> Builder(std::string_view path) {
    std::shared_ptr<const TemplateDesc> desc = Remembered(path);
    if (!desc) return {};
    return [desc] { return Build(*desc); };
}

size_t BranchCount(std::string_view path) {
    const std::shared_ptr<const TemplateDesc> desc = Remembered(path);
    return desc ? desc->nodes[0].children.size() : 0;
}

GameObject* BuildTopAlone(std::string_view path) {
    const std::shared_ptr<const TemplateDesc> desc = Remembered(path);
    if (!desc) return nullptr;
    GameObject* top = BuildRange(*desc, 0, 1);
    if (top != nullptr && desc->nodes[0].active) top->SetActive(true);
    return top;
}

Branch BuildBranch(std::string_view path, size_t child) {
    const std::shared_ptr<const TemplateDesc> desc = Remembered(path);
    if (!desc || child >= desc->nodes[0].children.size()) return {};
    const auto [begin, end] = ChildRange(*desc, child);
    return {BuildRange(*desc, begin, end), desc->nodes[begin].active};
}

bool LoadInto(std::string_view path) {
    std::function<GameObject*()> build = Builder(path);
    if (!build) return false;
    Templates::RegisterFile(std::string(path), std::move(build));
    return true;
}

const std::vector<std::string>& ReadAhead(std::string_view folder) {
    Files& files = State();
    if (auto known = files.readAhead.find(folder); known != files.readAhead.end()) return known->second;
    std::vector<std::string>& paths = files.readAhead[std::string(folder)];
    // The folder is held to the rule of the paths: nothing outside the root is read.
    if (!folder.empty() && FileOf(folder).empty()) return paths;
    const std::filesystem::path base(root());
    std::error_code error;
    std::filesystem::recursive_directory_iterator it(base / std::filesystem::path(folder), error), end;
    for (; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error) || it->path().extension() != ".json") continue;
        std::string path = it->path().lexically_relative(base).replace_extension().generic_string();
        if (files.byPath.find(path) == files.byPath.end()) {
            if (FileOf(path).empty()) continue;
            files.byPath.emplace(path, Read(files, path));
        }
        paths.push_back(std::move(path));
    }
    return paths;
}

std::string Refusal(std::string_view path) {
    const auto found = State().refusals.find(path);
    return found != State().refusals.end() ? found->second : std::string();
}

uint64_t FilesRead() {
    return filesRead;
}

void Forget() {
    State().refusals.clear();
    State().byPath.clear();
    State().readAhead.clear();
}
}  // namespace TemplateFiles
