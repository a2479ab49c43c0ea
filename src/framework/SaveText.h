#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Fields.h"

class GameObject;

// A save text that cannot be read: not JSON, a root object without its tag first, or (where
// the reader is told to fail on it) a member that cannot be read: a value that does not fit
// it, an object without its tag, a number beyond every type, nesting too deep.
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

// What the reader does with a member whose value does not fit it (a string for a number, a
// number beyond the member's range, a value its enumeration does not name).
// The same holds for a member whose value cannot be read at all (an object without its tag, a
// number too large for any type, nesting past the limit), and for an unknown member holding
// such a value, which is dropped with a warning.
enum class Misfit {
    Fail,        // the whole read fails
    KeepMember,  // that member keeps its value, a warning names it, and the rest is read
};

std::string Write(const void* object, const StructFields& fields);
// The same text into `out`, in place of what it held and in its storage.
void WriteInto(std::string& out, const void* object, const StructFields& fields);
// Fills `object` from `text` and gives the number of members that kept their value (or were
// dropped unreadable). Throws SaveTextError for a text that is not the dialect (not JSON, a root
// without its tag first) before anything is filled, and with Misfit::Fail for a member that
// cannot be read; members read before that keep what was read.
size_t Read(std::string_view text, void* object, const StructFields& fields, Misfit misfit = Misfit::Fail);

template <class T>
std::string Write(const T& object) {
    return Write(&object, FieldsOf(&object));
}
template <class T>
size_t Read(std::string_view text, T& object, Misfit misfit = Misfit::Fail) {
    return Read(text, &object, FieldsOf(static_cast<const T*>(&object)), misfit);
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

    // What a load could not take in.
    struct LoadReport {
        struct Record {
            std::string Type;
            std::string Data;
            std::string why;
        };
        // Records left unread: naming no component of the save object (one removed or renamed
        // since), or whose text is not the dialect. Their components keep their values.
        std::vector<Record> skipped;
        // Records read but for members that could not be read (each named in a warning); the
        // text as it was, kept for whoever can still recover those members.
        std::vector<Record> damaged;
        // Members that kept their value because the text's did not fit them or could not be
        // read, and unknown members that could not be read and were dropped.
        size_t misfits = 0;
    };

    // The text of the save object: a record for every component with registered fields but the
    // save component, the last component first, typed by the name its fields give. `id` is the
    // save object's identity.
    static std::string SerializeLevel(const GameObject& saveObject, const std::string& id);
    // Reads a text made by SerializeLevel into the components the save object already has,
    // restoring them in the order of its component list. One damaged part costs only itself: a
    // record that cannot be read is skipped and reported, a member that does not fit keeps its
    // value. Throws SaveTextError only when the envelope itself cannot be read, before any
    // component was touched.
    static LoadReport LoadLevel(std::string_view text, GameObject& saveObject);
};

const StructFields& FieldsOf(const JSONLevelSerializer::StoredData*);
const StructFields& FieldsOf(const JSONLevelSerializer::StoredItem*);
const StructFields& FieldsOf(const JSONLevelSerializer::LevelData*);
