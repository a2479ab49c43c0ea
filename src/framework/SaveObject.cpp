#include "framework/SaveObject.h"

#include <cxxabi.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <locale>

#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "framework/SaveText.h"

namespace {

// Numbers are written and read with a point as the decimal separator whatever the device's
// language. The first save of the process switches to the invariant numbers for good (its early
// returns leave them in force); later saves remember that and restore it. Numbers that are
// invariant already are left as they are: switching the global locale allocates, and every
// save would pay for it.
class InvariantNumbers {
  public:
    InvariantNumbers() {
        const char* current = std::setlocale(LC_NUMERIC, nullptr);
        if (current != nullptr && std::strcmp(current, "C") == 0 && InvariantStreams()) return;
        switched_ = true;
        savedC_ = current != nullptr ? current : "C";
        savedCpp_ = std::locale();
        std::locale::global(std::locale(std::locale(), std::locale::classic(), std::locale::numeric));
        std::setlocale(LC_NUMERIC, "C");
    }
    void Restore() const {
        if (!switched_) return;
        std::locale::global(savedCpp_);
        std::setlocale(LC_NUMERIC, savedC_.c_str());
    }

  private:
    // The streams' numbers: a point, no grouping of digits.
    static bool InvariantStreams() {
        const auto& numbers = std::use_facet<std::numpunct<char>>(std::locale());
        return numbers.decimal_point() == '.' && numbers.grouping().empty();
    }

    bool switched_ = false;
    std::string savedC_;
    std::locale savedCpp_;
};

std::string LastSegment(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A text that did not load goes to a key of its own, `base` or the first free numbered one,
// before anything can overwrite it. Nothing when one of them holds that very text already;
// the caller flushes.
void KeepAside(const std::string& base, const std::string& text, std::string_view what) {
    std::string key = base;
    for (int n = 2; Preferences::HasKey(key); ++n) {
        if (Preferences::GetString(key) == text) return;  // kept already
        key = base + "." + std::to_string(n);
    }
    Preferences::SetString(key, text);
    Log::Warning(std::string(what) + " was kept under \"" + key + "\"");
}

void KeepUnreadable(const std::string& text) {
    KeepAside(SaveObject::saveName + ".unreadable", text, "The unreadable save");
    Preferences::Flush();
}

// Reads `text` into the save object's components; what could not be read is kept aside.
void ReadIntoSave(std::string_view text) {
    if (SaveObject::instance() == nullptr) throw SaveTextError("no save object to read into");
    const JSONLevelSerializer::LoadReport report =
        JSONLevelSerializer::LoadLevel(text, *SaveObject::instance()->gameObject());
    for (const JSONLevelSerializer::LoadReport::Record& record : report.skipped) {
        Log::Warning("The save's record of " + record.Type + " was not read (" + record.why + ")");
        KeepAside(SaveObject::saveName + ".record." + record.Type, record.Data,
                  "The record of " + record.Type);
    }
    for (const JSONLevelSerializer::LoadReport::Record& record : report.damaged) {
        KeepAside(SaveObject::saveName + ".record." + record.Type, record.Data,
                  "The record of " + record.Type + " as it was before its unreadable members");
    }
    if (!report.skipped.empty() || !report.damaged.empty()) Preferences::Flush();
    if (report.misfits > 0)
        Log::Warning("The save \"" + SaveObject::saveName + "\" loaded; " + std::to_string(report.misfits) +
                     " member(s) that did not fit kept their values");
}

// The text a save is telling its listeners of: one who asks for the save's text meanwhile (the
// cloud's upload, on "Save") gets it as it was just written instead of writing it again.
const std::string* textBeingSaved = nullptr;

void CallGuarded(std::string_view event) {
    try {
        SaveObject::caller().Call(event);
    } catch (const std::exception& e) {
        Log::Error("Listener of \"" + std::string(event) + "\" failed: " + e.what());
    }
}

}  // namespace

bool SaveObject::LogSaveTextFromEnvironment() {
    const char* flag = std::getenv("GUMMYSLAM_LOG_SAVE");
    return flag != nullptr && *flag != '\0' && std::string_view(flag) != "0";
}

std::string SaveObject::DemangledName(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
    std::free(demangled);  // NOLINT: the demangler's buffer is malloc'd
    return name;
}

void SaveObject::Awake() {
    GameObject* go = gameObject();
    if (resetOriginal_) go->SetName(templateName_);
    identifier = {go->name(), go};
    instance_ = this;
    go->DontDestroyOnLoad();
}

bool SaveObject::Initialize(std::string_view templatePath) {
    if (initialized) return false;
    const Template* original = Templates::Load(templatePath);
    if (original == nullptr) Log::Warning(std::string(templatePath) + " does not exist");
    return Initialize(original);
}

bool SaveObject::Initialize(const Template* original) {
    constexpr std::string_view invalid = "No valid template containing the SaveObject component was given";
    if (original == nullptr) {
        Log::Warning(invalid);
        return false;
    }
    if (initialized) return false;
    resetOriginal_ = *original;
    templateName_ = LastSegment(original->path);
    GameObject* copy = resetOriginal_->Instantiate();
    if (copy == nullptr || copy->GetComponent<SaveObject>() == nullptr) {
        if (copy != nullptr) Object::DestroyImmediate(copy);
        resetOriginal_.reset();
        templateName_.clear();
        Log::Warning(invalid);
        return false;
    }
    initialized = true;
    refreshCallback = nullptr;
    Save();
    return true;
}

void SaveObject::Save() {
    InvariantNumbers numbers;
    if (!canSave) {
        Log::Info("I cannot save");
        return;
    }
    if (instance() == nullptr) {
        Log::Warning("Please Initialize SaveObject before saving");
        return;
    }
    if (saveName == "None") return;
    const std::string text = JSONLevelSerializer::SerializeLevel(*instance()->gameObject(), identifier.Id);
    Log::Info(logSaveText ? "==Save==\n" + text
                          : "==Save== \"" + saveName + "\", " + std::to_string(text.size()) + " bytes");
    Log::Info("==SaveEnd==");
    Preferences::SetString(saveName, text);
    CallGuarded("SaveBefore");
    // The disk's part (fsync, rename) takes longer than any frame; the writer thread does it.
    // Whoever reads the save meanwhile reads it from memory.
    Preferences::FlushLater();
    textBeingSaved = &text;
    CallGuarded("Save");
    // A save made meanwhile by a listener may have moved the game on: from here the text is
    // written afresh again.
    textBeingSaved = nullptr;
    numbers.Restore();
}

void SaveObject::Load(std::string_view name) {
    InvariantNumbers numbers;
    if (instance() == nullptr) Log::Warning("Please Initialize SaveObject before loading");
    if (saveName == "None") saveName = "Default";
    if (!name.empty()) saveName = std::string(name);

    bool loaded = false;
    if (Preferences::HasKey(saveName)) {
        const std::string text = Preferences::GetString(saveName);
        Log::Info("==Load==\n" + text);
        Log::Info("==loadend==");
        try {
            ReadIntoSave(text);
            loaded = true;
        } catch (const std::exception& e) {
            Log::Error("Cannot read the save \"" + saveName + "\", starting a new game: " + e.what());
            KeepUnreadable(text);
        }
    }
    if (!loaded) NewGame();
    numbers.Restore();
    Refresh();
}

void SaveObject::LoadFromString(std::string_view text) {
    if (instance() == nullptr) Log::Warning("Please Initialize SaveObject before loading");
    if (saveName == "None") saveName = "Default";
    if (instance() == nullptr) throw SaveTextError("SaveObject not initialized");
    ReadIntoSave(text);
    Refresh();
}

void SaveObject::NewGame() {
    if (instance() == nullptr) Log::Warning("Please Initialize SaveObject before resetting");
    if (SaveObject* old = instance()) {
        instance_.Reset();
        Object::Destroy(old->gameObject());
    }
    if (resetOriginal_) resetOriginal_->Instantiate();
    Refresh();
}

void SaveObject::Refresh() {
    if (refreshCallback) refreshCallback();
}

std::string SaveObject::GetSaveString() {
    if (textBeingSaved != nullptr) return *textBeingSaved;
    SaveObject* save = instance();
    if (save == nullptr) {
        Log::Warning("Please Initialize SaveObject before saving");
        return {};
    }
    return JSONLevelSerializer::SerializeLevel(*save->gameObject(), identifier.Id);
}

void SaveObject::GetSaveString(std::string& into) {
    if (textBeingSaved == nullptr) {
        into = GetSaveString();
        return;
    }
    into.assign(*textBeingSaved);
}
