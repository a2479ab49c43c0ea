#include "effects/HiDistance.h"

#include "engine/GameObject.h"

void HiDistance::ShowNewRecord() {
    if (GameObject* record = newRecordgo.Get()) record->SetActive(true);
    if (GameObject* text = distance.Get()) text->SetActive(false);
}
