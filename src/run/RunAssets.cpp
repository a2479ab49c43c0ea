/*
 * Session helpers that look things up by name: templates by path, with each miss logged, and
 * interface items whose text is set to a translation.
 */
#include "run/RunAssets.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/TextMesh.h"
#include "engine/World.h"
#include "ui/UI.h"
#include "ui/UIItem.h"

namespace RunAssets {
const Template* Load(std::string_view path) {
    const Template* found = Templates::Load(path);
    if (found == nullptr) Log::Error("Cannot find asset " + std::string(path));
    return found;
}

GameObject* Instantiate(std::string_view path, Vector3 position, Transform* parent) {
    const Template* found = Load(path);
    // Load has already logged a miss, so nullptr is passed on without a second line.
    return found != nullptr ? found->Instantiate(position, parent) : nullptr;
}

void SetTerm(const char* textName, std::string_view term) {
    UIItem* item = UI::Get(textName, false);
    // An absent item, or one without a TextMesh, leaves the call without effect.
    if (item == nullptr) return;
    if (TextMesh* text = item->gameObject()->GetComponentInChildren<TextMesh>(true))
        text->SetText(Localization::Translate(term));
}
}  // namespace RunAssets
