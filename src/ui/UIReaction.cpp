/*
 * Turns a UI element's messages into small tweens or side effects. ReceiveMessage matches a
 * message against the trigger and starts a forward or backward play, which first stops rival
 * reactions, then reuses the held tween or asks the kind's OnCalled for a new one. The tween's
 * callbacks lead to OnComplete, which reports to the item once no other reaction on the object
 * still holds it. The kinds supply start values, tweens and undo steps, and need SetMyItem to have
 * run before a play has something to act on.
 */
#include "ui/UIReaction.h"

#include <typeinfo>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "ui/UI.h"
#include "ui/UIClass.h"
#include "ui/UIPage.h"

namespace {
// A backward play starts this far before the end, so it always has a step to run back.
constexpr float kBackwardStart = 0.02f;

// Compares the squared distance, so a colour within 0.00001 of opaque black counts. Black with
// alpha 0.99 is 0.0001 away when squared and does not.
bool IsOpaqueBlack(Color c) {
    const Color black{0, 0, 0, 1};
    const Color d = c - black;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}

// Each axis is decided by itself: value {0, 5, 0} with fallback {3, 4, 1} gives {3, 5, 1}.
Vector3 ZeroTakes(Vector3 value, Vector3 fallback) {
    return {value.x == 0.0f ? fallback.x : value.x, value.y == 0.0f ? fallback.y : value.y,
            value.z == 0.0f ? fallback.z : value.z};
}

// The lambdas copy the handle, so an item destroyed during the tween reads as zero and is no
// longer written. The start value can only come from the getter, so callers place the item before
// they ask for the tween.
Tween LocalPositionTween(const Object* link, Handle<GameObject> item, Vector3 endValue, float duration) {
    return Tween::To([item] { return item ? item->transform().localPosition() : Vector3{}; },
                     [item](Vector3 v) {
                         if (GameObject* go = item.Get()) go->transform().SetLocalPosition(v);
                     },
                     endValue, duration)
        .SetLink(link);
}
}  // namespace

// ---- UIReaction -----------------------------------------------------------------------------

void UIReaction::Awake() {
    // A reaction on a class model waits for the element the model is pointed at.
    if (!myItem && gameObject()->GetComponent<UIClassModel>() == nullptr) SetMyItem(gameObject());
    // These two listeners act whatever `doAnyway` says; that flag is read only when the reaction
    // is enabled or disabled.
    freezeListen_ = UI::caller().Listen("Freeze", Bind<&UIReaction::Freeze>(this));
    unfreezeListen_ = UI::caller().Listen("Unfreeze", Bind<&UIReaction::Unfreeze>(this));
}

void UIReaction::OnEnable() {
    if (!doAnyway) Unfreeze();
}

void UIReaction::OnDisable() {
    if (!doAnyway) Freeze();
}

// The tween's callbacks hold a bare `this`, so they must be detached before the reaction goes.
void UIReaction::OnDestroy() {
    KillCall();
}

void UIReaction::SetMyItem(GameObject* item) {
    myItem = item;
}

// True means the play is skipped: NonInstant with an instant call, or Instant with an animated
// one. Only PlayForward asks, so a backward play runs under every condition.
bool UIReaction::ConditionNotMet(bool instant) const {
    switch (condition) {
        case ReactionCondition::All:
            return false;
        case ReactionCondition::NonInstant:
            return instant;
        case ReactionCondition::Instant:
            return !instant;
    }
    return false;
}

// For these triggers CancelPeers spares the reaction's own tween, so a play the other way turns it
// round from where it stands.
bool UIReaction::isBilateral() const {
    return trigger == ReactionTrigger::ShowHide || trigger == ReactionTrigger::HighlightUnHighlight;
}

// Answers true for every name handled here, even when the trigger does not match and nothing
// plays.
bool UIReaction::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    const bool instant = MessageBool(arg);
    using T = ReactionTrigger;
    // Forward and backward plays by trigger; every matched trigger then runs the hold step.
    auto forwardIf = [&](bool matches) {
        if (!matches) return;
        PlayForward(instant);
        HoldStep(instant);
    };
    auto backwardIf = [&](bool matches) {
        if (!matches) return;
        PlayBackward(instant);
        HoldStep(instant);
    };
    if (name == "OnSelect") {
        forwardIf(trigger == T::Select || trigger == T::SelectUnselect);
    } else if (name == "OnUnSelect") {
        // A reaction has a single trigger, so at most one of these two calls acts.
        backwardIf(trigger == T::SelectUnselect);
        forwardIf(trigger == T::UnSelect);
    } else if (name == "OnHighlight") {
        // This trigger has no backward play, so a tween still running is put at its end when the
        // highlight returns.
        if (trigger == T::UnHighlight) EndCall();
        forwardIf(trigger == T::HighlightUnHighlight || trigger == T::Highlight);
    } else if (name == "OnUnHighlight") {
        backwardIf(trigger == T::HighlightUnHighlight);
        forwardIf(trigger == T::UnHighlight);
    } else if (name == "OnShow") {
        forwardIf(trigger == T::ShowHide || trigger == T::Show);
    } else if (name == "OnHide") {
        backwardIf(trigger == T::ShowHide);
        forwardIf(trigger == T::Hide);
    } else if (name == "OnHideFinished") {
        // Forget without stopping: the next play builds afresh from the start values.
        tween = Tween{};
    } else {
        return Component::ReceiveMessage(name, arg);
    }
    return true;
}

// Runs after the play, when holdsItem already tells an item that looks whether this reaction keeps
// it waiting.
void UIReaction::HoldStep(bool instant) {
    if (instant || !interrupt) return;
    if (GameObject* item = myItem.Get()) item->SendMessage("Interrupted");
}

void UIReaction::PlayForward(bool instant) {
    if (ConditionNotMet(instant)) return;
    CancelPeers();
    reacting = true;
    // CancelPeers leaves a tween here only for a bilateral trigger; it runs on from its present
    // position instead of starting over.
    if (holdsTween()) {
        tween.OnComplete([this] { OnComplete(); });
        tween.PlayForward();
        return;
    }
    Tween built = OnCalled(instant, false);
    if (!built.IsActive()) return;
    // Stored and given its callback before an instant play is completed, because OnComplete works
    // on the member.
    tween = built;
    tween.OnComplete([this] { OnComplete(); });
    if (instant) built.Complete();
}

// Running back to the start is the finish here, so OnRewind takes the place that OnComplete has in
// a forward play.
void UIReaction::PlayBackward(bool instant) {
    CancelPeers();
    reacting = true;
    if (holdsTween()) {
        tween.OnRewind([this] { OnComplete(); });
        tween.PlayBackwards();
        return;
    }
    // The second argument tells the kind that this is an undo. A kind that returns no tween does
    // its undoing in OnUnCalled instead.
    Tween built = OnCalled(instant, true);
    if (!built.IsActive()) {
        OnUnCalled(instant);
        return;
    }
    tween = built;
    tween.OnRewind([this] { OnComplete(); });
    if (!instant) {
        // A 0.2 second tween starts back from 0.18. One of 0.01 seconds would give -0.01, so it is
        // held at 0.
        const float from = built.Duration(true) - kBackwardStart;
        built.Goto(from > 0.0f ? from : 0.0f, false);
        built.PlayBackwards();
    } else {
        built.Rewind(true);
        built.Kill();
        // The comparison leaves alone a tween that has taken this one's place in the meantime.
        if (tween == built) tween = Tween{};
    }
}

void UIReaction::CancelPeers() {
    // Only reactions of exactly this class stop each other; other kinds on the object run on.
    AnyReactionOn(*gameObject(), [this](UIReaction& peer) {
        // The types must be equal, so a UIReactionSlide and a UIReactionRelativeSlide do not stop
        // each other, though one derives from the other.
        if (typeid(peer) == typeid(*this) && !(&peer == this && isBilateral())) peer.KillCall();
        // False keeps the walk going to the last reaction.
        return false;
    });
}

// The member is cleared and both callbacks are removed before the kill, so no finish is reported
// for a stopped play.
void UIReaction::KillCall() {
    if (!holdsTween()) return;
    Tween held = tween;
    tween = Tween{};
    held.OnComplete(nullptr);
    held.OnRewind(nullptr);
    held.Kill(false);
    reacting = false;
}

// Differs from KillCall in that Complete first applies the end values; with the callbacks gone,
// the item gets no "ReactionFinished".
void UIReaction::EndCall() {
    if (!holdsTween()) return;
    Tween held = tween;
    tween = Tween{};
    held.OnComplete(nullptr);
    held.OnRewind(nullptr);
    held.Complete();
    held.Kill(false);
    reacting = false;
}

void UIReaction::ForgetTween() {
    // A tween that ran back to its start is not killed by the package; drop it here.
    Tween held = tween;
    tween = Tween{};
    held.Kill(false);
}

void UIReaction::OnComplete() {
    // Cleared before the scan below, so holdsItem is false for this reaction and only others can
    // be found.
    reacting = false;
    const Tween finished = tween;
    // The message sent below may destroy this reaction, so the handle is tested before a member is
    // read again.
    Handle<UIReaction> self(this);
    if (AnyReactionOn(*gameObject(), [](const UIReaction& other) { return other.holdsItem(); })) {
        // The last interrupting reaction to finish reports for all of them.
        ForgetTween();
        return;
    }
    if (GameObject* item = myItem.Get()) item->SendMessage("ReactionFinished");
    // The report may have started a new play on this reaction; keep that one.
    if (self && tween == finished) ForgetTween();
}

// Remembers whether the tween was running, so that Unfreeze does not start one that was already
// paused.
void UIReaction::Freeze() {
    if (!holdsTween()) return;
    playing = tween.IsPlaying();
    tween.Pause();
}

void UIReaction::Unfreeze() {
    if (holdsTween() && playing) tween.Play();
}

// ---- ColorUnifier ---------------------------------------------------------------------------

void ColorUnifier::SetUpUnifier() {
    // Set before the SetColor call below, which would otherwise begin the set-up again without
    // end.
    setUp_ = true;
    baseSprites.clear();
    sprites.clear();
    // The lists are filled only here, so a sprite added under the object later is not coloured.
    for (SpriteRenderer* s : gameObject()->GetComponentsInChildren<SpriteRenderer>())
        baseSprites.emplace_back(s);
    for (Sprite* s : gameObject()->GetComponentsInChildren<Sprite>()) sprites.emplace_back(s);
    if (!baseSprites.empty()) {
        // The first SpriteRenderer gives the shared colour, or the first Sprite when there is
        // none; the others are then painted to match.
        _color = baseSprites.front()->color;
    } else if (!sprites.empty()) {
        _color = sprites.front()->color();
    } else {
        return;
    }
    SetColor(_color);
}

void ColorUnifier::color(Color value) {
    _color = value;
    SetColor(value);
}

void ColorUnifier::SetColor(Color value) {
    if (!setUp_) SetUpUnifier();
    for (const Handle<SpriteRenderer>& s : baseSprites) {
        if (SpriteRenderer* sprite = s.Get()) sprite->color = value;
    }
    for (const Handle<Sprite>& s : sprites) {
        if (Sprite* sprite = s.Get()) sprite->SetColor(value);
    }
}

// Writes through color() rather than SetColor(), because the getter reads the stored colour and
// SetColor() does not store one.
Tween MotionExtensions::DOColor(ColorUnifier* target, Color endValue, float duration) {
    Handle<ColorUnifier> unifier(target);
    return Tween::To([unifier] { return unifier ? unifier->color() : Color{}; },
                     [unifier](Color c) {
                         if (ColorUnifier* u = unifier.Get()) u->color(c);
                     },
                     endValue, duration)
        .SetLink(target);
}

// ---- kinds ----------------------------------------------------------------------------------

void UIReactionSlide::SetMyItem(GameObject* item) {
    UIReaction::SetMyItem(item);
    // Taken when the item is assigned, not at each play, so repeated plays do not drift from where
    // the last one stopped.
    if (item != nullptr) initPos = item->transform().localPosition();
}

// With initPos {2, 3, 0}, begin {-5, 0, 0} and a zero end, the item jumps to {-5, 3, 0} and slides
// to {2, 3, 0}.
Tween UIReactionSlide::OnCalled(bool, bool) {
    GameObject* item = myItem.Get();
    if (item == nullptr) return {};
    const Vector3 from = ZeroTakes(begin, initPos);
    const Vector3 to = ZeroTakes(end, initPos);
    item->transform().SetLocalPosition(from);
    return LocalPositionTween(this, myItem, to, time).SetEase(easing);
}

// With the same numbers as a plain slide, initPos {2, 3, 0} and begin {-5, 0, 0}, the start is
// {-3, 3, 0}.
Tween UIReactionRelativeSlide::OnCalled(bool, bool) {
    GameObject* item = myItem.Get();
    if (item == nullptr) return {};
    item->transform().SetLocalPosition(initPos + begin);
    return LocalPositionTween(this, myItem, initPos + end, time).SetEase(easing);
}

void UIReactionScale::SetMyItem(GameObject* item) {
    UIReaction::SetMyItem(item);
    if (item != nullptr) initScale = item->transform().localScale();
}

// Only x and y fall back to the item's own scale; z is set to 1 at both ends.
Tween UIReactionScale::OnCalled(bool, bool) {
    GameObject* item = myItem.Get();
    if (item == nullptr) return {};
    const Vector2 from{begin.x == 0.0f ? initScale.x : begin.x, begin.y == 0.0f ? initScale.y : begin.y};
    const Vector2 to{end.x == 0.0f ? initScale.x : end.x, end.y == 0.0f ? initScale.y : end.y};
    item->transform().SetLocalScale({from.x, from.y, 1.0f});
    Handle<GameObject> handle = myItem;
    return Tween::To([handle] { return handle ? handle->transform().localScale() : Vector3{}; },
                     [handle](Vector3 v) {
                         if (GameObject* go = handle.Get()) go->transform().SetLocalScale(v);
                     },
                     Vector3{to.x, to.y, 1.0f}, time)
        .SetLink(this)
        .SetEase(easing);
}

// Axis() picks the one angle that turns: about z, a begin of 90 gives {0, 0, 90}, so the other two
// local angles are set to zero.
Tween UIReactionRotate::OnCalled(bool, bool) {
    GameObject* item = myItem.Get();
    if (item == nullptr) return {};
    const Vector3 axis = Axis();
    item->transform().SetLocalEulerAngles(axis * begin);
    Handle<GameObject> handle = myItem;
    return Tween::ToAngles([handle] { return handle ? handle->transform().localEulerAngles() : Vector3{}; },
                           [handle](Vector3 v) {
                               if (GameObject* go = handle.Get()) go->transform().SetLocalEulerAngles(v);
                           },
                           axis * end, time, RotateMode::Fast)
        .SetLink(this)
        .SetEase(easing);
}

void UIReactionColor::SetMyItem(GameObject* item) {
    UIReaction::SetMyItem(item);
    if (item == nullptr) return;
    ColorUnifier* found = item->GetComponent<ColorUnifier>();
    // A unifier is added when the item has none, since the tween works on a unifier and not on
    // single sprites.
    if (found == nullptr) found = item->AddComponent<ColorUnifier>();
    unifier = found;
    // The item's colour is written into the settings themselves, so later plays use it without
    // looking again.
    if (IsOpaqueBlack(begin)) begin = found->color();
    if (IsOpaqueBlack(end)) end = found->color();
}

Tween UIReactionColor::OnCalled(bool, bool) {
    ColorUnifier* target = unifier.Get();
    if (target == nullptr) return {};
    target->color(begin);
    return MotionExtensions::DOColor(target, end, time).SetEase(easing);
}

// This kind builds no tween and so never reports a finish; it must not ask the item to wait for
// one.
void UIReactionGameState::Awake() {
    UIReaction::Awake();
    interrupt = false;
}

// A forward play saves the current state and switches. A backward play passes true and changes
// nothing here; the inactive tween returned then sends PlayBackward on to OnUnCalled, which
// restores the saved state.
Tween UIReactionGameState::OnCalled(bool, bool onlyFetchTweens) {
    if (!onlyFetchTweens) {
        previousState = PuppetMaster::gameState();
        PuppetMaster::SetGameState(state);
    }
    return {};
}

void UIReactionGameState::OnUnCalled(bool) {
    PuppetMaster::SetGameState(previousState);
}

// An unsuitable trigger is only logged, and the reaction still works with it. As no tween is
// built, the item is not asked to wait.
void UIReactionShade::Awake() {
    UIReaction::Awake();
    interrupt = false;
    if (trigger != ReactionTrigger::SelectUnselect && trigger != ReactionTrigger::HighlightUnHighlight &&
        trigger != ReactionTrigger::ShowHide) {
        Log::Warning(
            "It is better to use a UIReactionShade with a bilateral trigger like ReactionTrigger.ShowHide, "
            "if you "
            "really want to control when to show/hide a shade layer, use a simple page that will be "
            "shown/hidden "
            "when wanted");
    }
}

Tween UIReactionShade::OnCalled(bool, bool) {
    GameObject* item = myItem.Get();
    if (item == nullptr || !item->activeInHierarchy()) return {};
    // The page is made at the first play that needs it and kept in the handle, so later plays show
    // the same one again.
    if (!shade) {
        if (shadingPage.empty()) return {};
        // Shades come from the pool by template path, parked until they are placed below.
        GameObject* made = Puppet::instantiate(shadingPage);
        if (made == nullptr) return {};
        shade = made->GetComponent<UIPage>();
        if (!shade) {
            Log::Warning("The shading page " + shadingPage + " carries no page");
            return {};
        }
    }
    UIPage* page = shade.Get();
    page->Show(false);
    // Showing the page may run code that destroys it, so the handle is tested again before the
    // page is moved.
    if (!shade) return {};
    const Vector3 at = item->transform().position();
    // A larger z is drawn earlier within a layer, so with the item at z 5 the shade lies behind it
    // at 15.
    page->transform().SetPosition({at.x, at.y, at.z + 10.0f});
    return {};
}

void UIReactionShade::OnUnCalled(bool instant) {
    if (UIPage* page = shade.Get()) page->Hide(instant);
}

// The pointer only selects the overload and is not read, so it may be null. The numbers must stay
// equal to the enum's values in the header.
const EnumFields& FieldsOf(const ReactionTrigger*) {
    static const EnumFields fields("ReactionTrigger", {{"Select", 0},
                                                       {"UnSelect", 1},
                                                       {"SelectUnselect", 2},
                                                       {"Highlight", 3},
                                                       {"UnHighlight", 4},
                                                       {"HighlightUnHighlight", 5},
                                                       {"Show", 6},
                                                       {"Hide", 7},
                                                       {"ShowHide", 8}});
    return fields;
}

const EnumFields& FieldsOf(const ReactionCondition*) {
    static const EnumFields fields("ReactionCondition", {{"All", 0}, {"NonInstant", 1}, {"Instant", 2}});
    return fields;
}

const StructFields& FieldsOf(const UIReactionSlide*) {
    // The first three rows name their template arguments because those members belong to
    // UIReaction, and deduction would pick that class. `easing` and `initPos` have no row.
    static const std::vector<FieldInfo> rows = {
        Field<UIReactionSlide, bool>("interrupt", &UIReactionSlide::interrupt),
        Field<UIReactionSlide, ReactionTrigger>("trigger", &UIReactionSlide::trigger),
        Field<UIReactionSlide, ReactionCondition>("condition", &UIReactionSlide::condition),
        Field("time", &UIReactionSlide::time),
        Field("begin", &UIReactionSlide::begin),
        Field("end", &UIReactionSlide::end),
    };
    static const StructFields fields = StructFields::Of<UIReactionSlide>("UIReactionSlide", rows);
    return fields;
}
