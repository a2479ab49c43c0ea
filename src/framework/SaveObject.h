#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "framework/Caller.h"

// The game's save. All saved data lives in the components of one object made from the save
// template ("_save_"), which survives scene loads; this component on it gives static access to
// them, writes them as one text into the preferences store under the save name, reads them
// back, and replaces them by a fresh copy of the template for a new game. Nothing else holds
// the saved components: every part fetches them through Get when it needs them.
//
// One damaged part of a stored save costs only itself. A record the save object has no component
// for (one removed or renamed since) or whose text cannot be read is skipped, and its text is
// copied to the key "<save name>.record.<record type>" (numbered when taken by another text) and
// flushed, so the next save, which no longer carries it, cannot lose it; its component keeps the
// template's values. A member whose value does not fit or cannot be read (a number beyond every
// type, nesting too deep, an object without its tag) keeps its value, with a warning, the rest
// of its record is read, and the record's text is kept aside the same way. Only a text whose
// envelope cannot be read starts a new game, and that text is first copied to the key
// "<save name>.unreadable" (numbered the same way) and flushed. Save stores the text and hands
// the durable write to the preferences' writer thread; reads meanwhile see the stored text.
class SaveObject : public Component {
  public:
    // The identity of the save object in the save text.
    struct UniqueIdentifier {
        std::string Id;
        Handle<GameObject> object;
    };
    static UniqueIdentifier& identifier;

    // The live save object's component, or nullptr.
    static SaveObject* instance() { return instance_.Get(); }
    // Key of the save text in the preferences store; "None" until a save was loaded.
    static std::string& saveName;
    static bool& initialized;
    // Called after the saved data was replaced (load, new game).
    static std::function<void()>& refreshCallback;
    // When false, Save only logs.
    static bool& canSave;
    // The progress measure written with the next save; whoever saves sets it just before.
    static int64_t& progressCloud;
    // Debugging: Save logs the whole text it stores, not only that it saved. Starts from the
    // environment variable GUMMYSLAM_LOG_SAVE (set and not "0").
    static bool& logSaveText;
    // The save bus: "SaveBefore" (stored, not yet flushed) and "Save" (flushed).
    static Caller& caller();

    // Loads the template by resource path and initialises from it.
    static bool Initialize(std::string_view templatePath);
    static bool Initialize(const Template* original);
    static void Save();
    // An empty name keeps the current save name.
    static void Load(std::string_view name);
    // Fills the saved components from a text; a bad text throws SaveTextError to the caller,
    // and the components may then be partly filled.
    static void LoadFromString(std::string_view text);
    static void NewGame();
    static void Refresh();
    static std::string GetSaveString();
    // The same text into a string the caller keeps, its room reused.
    static void GetSaveString(std::string& into);

    // The saved component of type T, or nullptr.
    template <class T>
    static T* Get() {
        SaveObject* save = instance();
        if (save == nullptr) {
            Log::Error("SaveObject not initialized");
            return nullptr;
        }
        if (saveName == "None") Log::Error("No Save Loaded");
        T* component = save->gameObject()->GetComponent<T>();
        if (component == nullptr) {
            Log::Error(TypeNameOf<T>() + " not present in SaveObject");
        }
        return component;
    }

    bool IsBehaviour() const override { return false; }

  protected:
    void Awake() override;

  private:
    // The name the save text gives the type, where it has fields; else the compiler's.
    template <class T>
    static std::string TypeNameOf() {
        if constexpr (requires { FieldsOf(static_cast<const T*>(nullptr)); }) {
            return FieldsOf(static_cast<const T*>(nullptr)).typeName();
        } else {
            return DemangledName(typeid(T).name());
        }
    }
    static std::string DemangledName(const char* mangled);
    friend struct FrameworkState;
    static bool LogSaveTextFromEnvironment();

    static Handle<SaveObject>& instance_;
    static std::optional<Template>& resetOriginal_;
    static std::string& templateName_;
};
