#include "ui/UIBinders.h"

#include "engine/Time.h"
#include "framework/PuppetMaster.h"
#include "ui/UI.h"
#include "ui/UIItem.h"

namespace {
// The stretch after each enabling during which the constant form applies its state every frame.
constexpr float kCheckAnywaysSeconds = 0.1f;
}  // namespace

// ---- UIReactionFunction ---------------------------------------------------------------------

void UIReactionFunction::Awake() {
    interrupt = time > 0.0f;
    fpi = UI::FPI();
    SF = UIMethod::Resolve(fpi.Get(), function);
    UIReaction::Awake();
    // The timer of a hide keeps running while the hidden object is disabled.
    if (trigger == ReactionTrigger::Hide) doAnyway = true;
}

void UIReactionFunction::SetMyItem(GameObject* target) {
    UIReaction::SetMyItem(target);
    item = target != nullptr ? target->GetComponent<UIItem>() : nullptr;
}

void UIReactionFunction::CallHandler() {
    // A reaction may name a method that takes its element or one that takes nothing; the
    // element goes along only where the method takes it.
    if (item && SF.takesElement()) {
        SF.Invoke(item.Get());
    } else {
        SF.InvokeWithoutArgument();
    }
}

Tween UIReactionFunction::OnCalled(bool instant, bool) {
    if (ConditionNotMet(instant) || !SF.found()) return {};
    if (time <= 0.0f) {
        CallHandler();
        return {};
    }
    boo = 0.0f;
    timerRunning_ = true;
    return Tween::To([this] { return boo; }, [this](float v) { boo = v; }, 1.0f, time).SetLink(this);
}

void UIReactionFunction::OnComplete() {
    // The timer's end (or its start, played back) is the moment of the call.
    if (timerRunning_) {
        timerRunning_ = false;
        Handle<UIReactionFunction> self(this);
        CallHandler();
        if (!self) return;
    }
    UIReaction::OnComplete();
}

// ---- ShowOnlyIf -----------------------------------------------------------------------------

void ShowOnlyIf::Awake() {
    fpi = UI::FPI();
    SF = UIMethod::Resolve(fpi.Get(), function, UIMethod::Miss::DataError);
    if (!toShow && transform().childCount() > 0) toShow = transform().GetChild(0)->gameObject();
}

void ShowOnlyIf::OnEnable() {
    Handle<ShowOnlyIf> self(this);
    PuppetMaster::WaitToDo(
        [self] {
            if (ShowOnlyIf* s = self.Get()) s->Check();
        },
        1);
}

bool ShowOnlyIf::Decide(bool& state) const {
    bool answer = false;
    if (!SF.Check(answer)) return false;  // a missing condition leaves the object as it is
    state = answer != negative;
    return true;
}

void ShowOnlyIf::Check() {
    bool state = false;
    if (!Decide(state)) return;
    if (GameObject* target = toShow.Get()) target->SetActive(state);
}

// ---- ShowOnlyIfConstant ---------------------------------------------------------------------

void ShowOnlyIfConstant::Awake() {
    wasActive = !negative;
    ShowOnlyIf::Awake();
}

void ShowOnlyIfConstant::OnEnable() {
    checkAnyways = true;
    checkAnywaysLeft_ = kCheckAnywaysSeconds;
}

void ShowOnlyIfConstant::Update() {
    bool state = false;
    const bool decided = Decide(state);
    if (decided && (state != wasActive || checkAnyways)) {
        if (GameObject* target = toShow.Get()) target->SetActive(state);
        wasActive = state;
    }
    if (checkAnyways) {
        checkAnywaysLeft_ -= Time::deltaTime;
        if (checkAnywaysLeft_ <= 0.0f) checkAnyways = false;
    }
}

const StructFields& FieldsOf(const UIReactionFunction*) {
    static const std::vector<FieldInfo> rows = {
        Field<UIReactionFunction, ReactionTrigger>("trigger", &UIReactionFunction::trigger),
        Field<UIReactionFunction, ReactionCondition>("condition", &UIReactionFunction::condition),
        Field("time", &UIReactionFunction::time),
        Field("function", &UIReactionFunction::function),
    };
    static const StructFields fields = StructFields::Of<UIReactionFunction>("UIReactionFunction", rows);
    return fields;
}
