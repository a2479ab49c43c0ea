/*
 * Small components that remove, switch off or adjust their own object in a lifecycle hook, going
 * by their flags, the settings, the saved progress or the run. Where the settings, progress or run
 * are absent, the object is left as it is.
 */
#include "hud/ConditionalWidgets.h"

#include "data/Master.h"
#include "data/Progress.h"
#include "data/Settings.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"

void DeleteIf::Awake() {
    if (mobile) Object::Destroy(gameObject());
}

void DeleteIf2::Awake() {
    if (android) Object::Destroy(gameObject());
}

void DeleteIfHolidayChristmas::Start() {
    if (Master::isHolidayEvent()) Object::Destroy(gameObject());
}

void DeleteIfNotContentUpdate::Start() {
    if (!Master::isContentUpdate) Object::Destroy(gameObject());
}

void DisableIfQualityIsLowerThan::Awake() {
    const Settings* settings = GameMaster::settings();
    // The bound itself passes: with disableIf 2, quality 2 keeps the details and quality 1 loses
    // them.
    if (settings == nullptr || settings->quality >= disableIf) return;
    bool any = false;
    for (const Handle<Component>& handle : behaviours) {
        if (Component* component = handle.Get()) {
            component->SetEnabled(false);
            any = true;
        }
    }
    // Handles whose component is gone do not count, so a list of only such ones also switches the
    // whole object off.
    if (!any) gameObject()->SetActive(false);
}

void RemoveIfFalse::Awake() {
    if (availableVariable.empty()) return;
    Progress* progress = SaveObject::instance() != nullptr ? SaveObject::Get<Progress>() : nullptr;
    if (progress == nullptr) return;
    const StructFields& fields = FieldsOf(static_cast<const Progress*>(nullptr));
    availableInfo = fields.Find(availableVariable);
    // A name that yields no flag keeps the object and only logs a warning.
    const bool* flag = fields.Ref<bool>(progress, availableVariable);
    if (flag == nullptr) {
        availableInfo = nullptr;
        Log::Warning("RemoveIfFalse: the progress has no flag named " + availableVariable);
        return;
    }
    if (!*flag) Object::Destroy(gameObject());
}

void DeactivateOnStart::Start() {
    gameObject()->SetActive(false);
}

void ReloadWhenReturn::OnApplicationPause(bool paused) {
    if (!paused) return;
    gameObject()->SetActive(false);
    // The object may be destroyed before the callback runs, so it holds a handle and looks it up
    // then.
    Handle<GameObject> object(gameObject());
    // One pass after the game runs again.
    PuppetMaster::WaitToDo(
        [object] {
            if (GameObject* o = object.Get()) o->SetActive(true);
        },
        1, std::nullopt, GameState::Generic);
}

void FlipOnEnable::OnEnable() {
    GameHelper* run = GameHelper::instance.Get();
    if (run == nullptr || !run->reverseScreen) return;
    // Absolute values, not a flip of the current ones, so enabling again gives the same result.
    transform().SetLocalScale({1, -1, 1});
    transform().SetLocalPosition({83, 59, 183});
}
