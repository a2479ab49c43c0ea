// The games-services side of the publisher glue: sign-in at start-up, the achievements it
// brings, and the merge of the cloud copy of the save with the local one.
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/FPM.h"
#include "data/MissionMaster2.h"
#include "data/PlexStats.h"
#include "data/Progress.h"
#include "data/Settings.h"
#include "engine/GameObject.h"
#include "engine/GamesServices.h"
#include "engine/Log.h"
#include "framework/SaveObject.h"
#include "framework/SaveText.h"
#include "services/GooglePlayCloudSave.h"
#include "services/PlexivaneGameObject.h"

namespace {
// The buffed-out achievement as the platform may name it back: by its own id, or by the platform
// id the achievement catalogue keeps under the achievement's key.
constexpr const char* kBuffedOutAchievement = "12_BuffedOut";
constexpr const char* kBuffedOutCatalogueKey = "achiev_12_title";

template <class T>
T* Saved() {
    return SaveObject::instance() != nullptr ? SaveObject::Get<T>() : nullptr;
}

// A save text read apart from the live save: each saved component of the save object as the
// text has it, on a fresh default of its type. Reading it changes nothing the game sees.
struct DetachedSave {
    struct Part {
        Component* live = nullptr;
        const StructFields* fields = nullptr;
        std::shared_ptr<void> read;
    };
    std::vector<Part> parts;
    int64_t progress = 0;
};

// Reads `text` with the save's own strict reader into fresh copies of the live save's
// components; throws SaveTextError when the text is no save of ours.
DetachedSave ReadDetached(const std::string& text, GameObject& saveObject) {
    if (text.size() > GooglePlayCloudSave::kLongestSave) {
        throw SaveTextError("the text is " + std::to_string(text.size()) + " bytes long, more than a save");
    }
    JSONLevelSerializer::LevelData level;
    SaveText::Read(text, level);
    DetachedSave save;
    for (Component* component : saveObject.GetComponents<Component>()) {
        if (dynamic_cast<SaveObject*>(component) != nullptr) continue;
        const StructFields* fields = FieldRegistry::Find(component->TypeName());
        if (fields == nullptr || fields->Owner(component) == nullptr) continue;
        save.parts.push_back({component, fields, fields->MakeDefault()});
    }
    // The records in the order the live reader restores them, so a record twice in a text
    // ends the same way on both paths.
    for (auto it = level.StoredItem.rbegin(); it != level.StoredItem.rend(); ++it) {
        if (!*it) throw SaveTextError("a record of the save is empty");
        const JSONLevelSerializer::StoredData& record = **it;
        DetachedSave::Part* target = nullptr;
        for (DetachedSave::Part& part : save.parts) {
            if (part.live->TypeName() == record.Type) target = &part;
        }
        if (target == nullptr) throw SaveTextError(record.Type + " is not a component of the save object");
        SaveText::Read(record.Data, target->read.get(), *target->fields);
    }
    for (const DetachedSave::Part& part : save.parts) {
        if (part.fields->typeName() == "PlexStats") {
            save.progress = GooglePlayCloudSave::ProgressOf(*static_cast<const PlexStats*>(part.read.get()));
        }
    }
    return save;
}

// The live save becomes the detached one, member by member; a component the text did not
// name gets its new-game values, as it would on a fresh save.
void Apply(const DetachedSave& save) {
    for (const DetachedSave::Part& part : save.parts) {
        void* live = part.fields->Owner(part.live);
        for (const FieldInfo& field : part.fields->fields()) {
            if (field.storage != FieldStorage::Member) continue;
            field.type->Copy(field.address(live), field.address(part.read.get()));
        }
    }
}
}  // namespace

void PlexivaneGameObject::SignIn() {
    GamesServices::Get().SignIn([](bool success) {
        Settings* settings = Saved<Settings>();
        if (!success) {
            if (settings != nullptr) settings->notRegistered = true;
            return;
        }
        GamesServices::Get().LoadAchievements(
            [](const std::vector<GamesServices::Achievement>& achievements) {
                auto platformId = FPM::androidAchievementsDictionairy.find(kBuffedOutCatalogueKey);
                for (auto it = achievements.rbegin(); it != achievements.rend(); ++it) {
                    const bool buffedOut = it->id == kBuffedOutAchievement ||
                                           (platformId != FPM::androidAchievementsDictionairy.end() &&
                                            it->id == platformId->second);
                    if (!buffedOut) continue;
                    if (Progress* progress = Saved<Progress>()) progress->previouslyBuffedOut = true;
                }
                MissionMaster2::SubmitAllAchievements();
            });
        if (settings != nullptr) settings->notRegistered = false;
        GooglePlayCloudSave::Instance().LoadFromCloud(SaveObject::saveName);
    });
}

void PlexivaneGameObject::OnLoadedFromCloud(const std::string& cloudText) {
    SaveObject* save = SaveObject::instance();
    if (save == nullptr) {
        Log::Error("The cloud save arrived before the save was opened; it is ignored");
        return;
    }
    const int64_t localProgress = GooglePlayCloudSave::LocalProgress();
    try {
        const DetachedSave cloud = ReadDetached(cloudText, *save->gameObject());
        if (localProgress >= cloud.progress) {
            GooglePlayCloudSave::Instance().SaveToCloud(SaveObject::saveName, true);
            return;
        }
        Apply(cloud);
    } catch (const std::exception& e) {
        Log::Error(std::string("The cloud save does not read; the local save stays and replaces it: ") +
                   e.what());
        GooglePlayCloudSave::Instance().SaveToCloud(SaveObject::saveName, true);
        return;
    }
    SaveObject::Refresh();
}
