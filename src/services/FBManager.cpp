#include "services/FBManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "engine/World.h"

namespace GS {
namespace {
// The list rows name their texts by child: the name, the score and the rank.
void SetChildText(Component& row, const char* child, const std::string& text) {
    Transform* found = row.transform().Find(child);
    TextMesh* mesh = found != nullptr ? found->gameObject()->GetComponent<TextMesh>() : nullptr;
    if (mesh != nullptr) mesh->SetText(text);
}
}  // namespace

void FBManager::Awake() {
    // Loaded for its existence only: a missing template is logged by the loader.
    Templates::Load(friendInMultSection);
    FacebookEntry::defaultFace = defaultFace;
}

void FBManager::Start() {
    instance = this;
}

int FBManager::MyIndex() const {
    for (size_t i = 0; i < facebookEntries.size(); ++i) {
        if (facebookEntries[i] != nullptr && facebookEntries[i] == myEntry) return static_cast<int>(i);
    }
    return -1;
}

void FBManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void ListItemLeaderboard::AssignValues(const std::string& itemId, const std::string& name,
                                       const std::string& score, const std::string& rank) {
    id = itemId;
    SetChildText(*this, "name", name);
    SetChildText(*this, "score", score);
    SetChildText(*this, "rank", rank);
}

void ListItemInvite::AssignValues(const std::string& itemId, const std::string& pictureAddress,
                                  const std::string& name) {
    id = itemId;
    pictureUrl = pictureAddress;
    SetChildText(*this, "name", name);
}
}  // namespace GS
