/*
 * Shows the mission of one slot through the display parts below the icon and a description text
 * that may live on the banner. Awake gathers the parts and listens for the call to show the icons.
 * Each enabling looks up the slot and its mission, redraws the parts in full and then listens for
 * progress on that slot until disabled.
 */
#include "hud/MissionIcon.h"

#include "data/Master.h"
#include "data/Mission2.h"
#include "data/MissionPicker2.h"
#include "data/MissionSlot2.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Pieces.h"
#include "engine/TextMesh.h"
#include "frontend/MissionDisplayParts.h"

const StructFields& FieldsOf(const MissionIcon*) {
    static const std::vector<FieldInfo> rows = {Field<MissionIcon, int>("slot", &MissionIcon::slot)};
    static const StructFields fields = StructFields::Of<MissionIcon>("MissionIcon", rows);
    return fields;
}

void MissionIcon::Awake() {
    for (auto* part : gameObject()->GetComponentsInChildren<MissionDisplayPart2>(true))
        allMyParts.emplace_back(part);
    // Connected here and not in OnEnable, because an icon that has switched itself off must still
    // hear this call to come back.
    showListen_ = Master::caller().Listen("showMissionIcons", Bind<&MissionIcon::Activate>(this));
    if (Transform* text = FindPiece(*this, "description")) {
        description = text->gameObject();
        Transform* parent = transform().parent();
        Transform* grandparent = parent != nullptr ? parent->parent() : nullptr;
        if (Transform* banner = grandparent != nullptr ? grandparent->Find("missionBeginning") : nullptr)
            // Placed by its own position on the banner: the rows move about before the page first
            // shows, so where the text stood among them says nothing.
            text->SetParent(banner, false);
    }
}

void MissionIcon::Activate() {
    gameObject()->SetActive(true);
}

void MissionIcon::OnEnable() {
    missionSlot = MissionPicker2::GetSlot(slot);
    Mission2* mission = MissionPicker2::GetMissionThatBelongsToSlot(slot);
    if (mission == nullptr || !missionSlot) {
        gameObject()->SetActive(false);
        // Once moved to the banner the description is no longer a child of the icon, so it has to
        // be hidden, and later shown, on its own.
        if (GameObject* text = description.Get()) text->SetActive(false);
        return;
    }
    UpdateParts(false);
    progressListen_ =
        missionSlot->caller().Listen("UpdateProgress", Bind<&MissionIcon::UpdateProgress>(this));
    if (GameObject* text = description.Get()) {
        text->SetActive(true);
        if (auto* mesh = text->GetComponentInChildren<TextMesh>(true))
            mesh->AssignText(Localization::TranslateView(mission->id));
    }
}

void MissionIcon::OnDisable() {
    // The next enabling may find another slot object, so the wait on this one ends here.
    progressListen_.Cancel();
}

void MissionIcon::UpdateAllInfo() {
    UpdateParts(false);
}

void MissionIcon::UpdateProgress() {
    UpdateParts(true);
}

void MissionIcon::UpdateParts(bool updateProgress) {
    // Looked up afresh on each update, so the parts get the mission now in the slot; parts that
    // have been destroyed are skipped.
    Mission2* mission = MissionPicker2::GetMissionThatBelongsToSlot(slot);
    for (size_t i = allMyParts.size(); i-- > 0;) {
        if (MissionDisplayPart2* part = allMyParts[i].Get()) part->update(mission, updateProgress);
    }
}
