#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Fields.h"

class GameObject;

// A save text that cannot be read: not JSON, an object without its tag first, a value that
// does not fit its member, a record naming no component of the save object.
class SaveTextError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The save's JSON dialect. Every object is tagged with its type name ("___i") and carries only
// the members that differ from a freshly constructed object of its type; floats have exactly
// eight decimals and a point whatever the locale; a value written twice in one text is written
// the second time as a reference ("___o") to its running number. The writer makes strict JSON
// only (strings escaped the JSON way, no trailing commas, NaN and the infinities as the strings
// "NaN", "Infinity", "-Infinity"), so every text it makes reads back to the same values; the
// reader still takes the older form with raw control characters and bare NaN or Infinity. The reader takes
// every member's type from the descriptor of the object it fills, never from the tags, so a hostile text can
// name only what we describe; members it does not know are skipped, and members absent from the text keep
// their value.
namespace SaveText {
std::string Write(const void* object, const StructFields& fields);
// Fills `object` from `text`; throws SaveTextError. Members read before a failure keep what
// was read.
void Read(std::string_view text, void* object, const StructFields& fields);

template <class T>
std::string Write(const T& object) {
    return Write(&object, FieldsOf(&object));
}
template <class T>
void Read(std::string_view text, T& object) {
    Read(text, &object, FieldsOf(static_cast<const T*>(&object)));
}
}  // namespace SaveText

// The envelope of the save text: one record per saved component, each carrying that
// component's own dialect text as a string.
class JSONLevelSerializer {
  public:
    struct StoredData {
        std::string ClassId;  // never set
        std::string Data;     // the component's own text
        std::string Name;     // the save object's identity
        std::string Type;     // the component's full type name
    };
    struct StoredItem {
        std::vector<std::string> ChildIds;                         // always empty
        std::map<std::string, std::vector<std::string>> Children;  // always empty
        std::string ClassId;                                       // never set
        std::string GameObjectName;
        std::string Name;
        std::string ParentName;  // never set
    };
    struct LevelData {
        std::vector<std::shared_ptr<StoredData>> StoredItem = {};
        std::shared_ptr<JSONLevelSerializer::StoredItem> StoredObject;
    };

    // The text of the save object: a record for every component but the save component, the
    // last component first. `id` is the save object's identity.
    static std::string SerializeLevel(const GameObject& saveObject, const std::string& id);
    // Reads a text made by SerializeLevel into the components the save object already has,
    // restoring them in the order of its component list. Throws SaveTextError.
    static void LoadLevel(std::string_view text, GameObject& saveObject);
};

const StructFields& FieldsOf(const JSONLevelSerializer::StoredData*);
const StructFields& FieldsOf(const JSONLevelSerializer::StoredItem*);
const StructFields& FieldsOf(const JSONLevelSerializer::LevelData*);
