/*
 * Gives interface items their small responses: a sound, a card's glow, a shade behind an item, a
 * growing flash and an answer to the back key. The reactions do their work in OnCalled and return
 * a tween when there is something to wait for, or an empty one. Shades also need the matching
 * OnUnCalled, and share one count over their instances, which decides the template used. The flash
 * and the back key are plain components, started by being enabled and by the "return" echo. Steps
 * that run later hold handles, since their object may be gone by then.
 */
#include "hud/UIReactions.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "hud/MovieClip.h"
#include "run/GameMaster.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

namespace {

Tween SpriteColor(Sprite* sprite, Color to, float duration) {
    Handle<Sprite> look(sprite);
    return Tween::To([look] { return look ? look->color() : Color{}; },
                     [look](Color c) {
                         if (Sprite* s = look.Get()) s->SetColor(c);
                     },
                     to, duration)
        .SetLink(sprite);
}

// Gives null both for a missing child and for a child without a sprite, so callers have one case
// to test.
Sprite* ChildSprite(Transform& parent, const char* name) {
    Transform* child = parent.Find(name);
    return child != nullptr ? child->gameObject()->GetComponent<Sprite>() : nullptr;
}

}  // namespace

// ---- UIReactionSound ----------------------------------------------------------------------

Tween UIReactionSound::OnCalled(bool /*instant*/, bool onlyFetchTweens) {
    // A call that only collects tweens must stay silent, or the sound would play without its
    // trigger.
    if (!onlyFetchTweens) Audio::Play(sound);
    return {};
}

// ---- UIReactionGlowMeOnShow ---------------------------------------------------------------

void UIReactionGlowMeOnShow::Awake() {
    rays = ChildSprite(transform(), "rays");
    glow = ChildSprite(transform(), "glow");
    UIReaction::Awake();
}

Tween UIReactionGlowMeOnShow::OnCalled(bool /*instant*/, bool /*onlyFetchTweens*/) {
    // Greater z lies farther back, as the shade below also relies on, so this brings the object
    // forward. The step is relative to where it stands at the call.
    transform().Translate({0, 0, -10}, Transform::Space::Self);
    // Times from the call: the rays grow until 0.1 s, hold until 0.2 and shrink until 0.45, while
    // they turn from 0.1 to 0.4. The glow's fade ends at 0.3, and that is the tween returned.
    if (Sprite* r = rays.Get()) {
        Transform& t = r->transform();
        t.SetLocalEulerAngles({0, 0, 0});
        TransformTweens::LocalRotate(t, {0, 0, 60}, 0.3f, RotateMode::FastBeyond360)
            .SetEase(Ease::Linear)
            .SetDelay(0.1f);
        t.SetLocalScale({0, 0, 1});
        Sequence flash = Sequence::Create();
        flash.Append(TransformTweens::Scale(t, {1, 1, 1}, 0.1f).SetEase(Ease::OutQuart));
        flash.AppendInterval(0.1f);
        flash.Append(TransformTweens::Scale(t, {0, 0, 1}, 0.25f).SetEase(Ease::InQuart));
        flash.SetLink(r->gameObject());
    }
    Sprite* g = glow.Get();
    // Hiding the page hangs on the end of the glow's fade; without a glow, this reaction leaves
    // the page shown.
    if (g == nullptr) return {};
    // The fade starts from the sprite's current colour, and an earlier run left it transparent, so
    // it is made opaque again first.
    g->SetColor({1, 1, 1, 1});
    Handle<UIReactionGlowMeOnShow> self(this);
    return SpriteColor(g, {1, 1, 1, 0}, 0.3f).SetEase(Ease::InQuad).OnComplete([self] {
        UIReactionGlowMeOnShow* reaction = self.Get();
        if (reaction == nullptr) return;
        if (UIPage* page = reaction->gameObject()->GetComponent<UIPage>()) page->Hide(true);
    });
}

// ---- UIReactionShade2 ---------------------------------------------------------------------

void UIReactionShade2::Awake() {
    interrupt = false;
    // The shade is hidden only in OnUnCalled, so it needs a trigger with two sides. Another
    // trigger is merely warned about and still works as set.
    if (trigger != ReactionTrigger::SelectUnselect && trigger != ReactionTrigger::HighlightUnHighlight &&
        trigger != ReactionTrigger::ShowHide)
        Log::Warning(
            "It is better to use a UIReactionShade with a bilateral trigger like ReactionTrigger.ShowHide, "
            "if "
            "you really want to control when to show/hide a shade layer, use a simple page that will be "
            "shown/hidden when wanted");
    UIReaction::Awake();
}

void UIReactionShade2::OnDestroy() {
    // An instance destroyed while its shade is up gets no later chance to take it off the shared
    // count.
    Uncount();
    UIReaction::OnDestroy();
}

void UIReactionShade2::Uncount() {
    // Only a shade this instance counted comes off the count, so the count never drifts below
    // the shades really up (and never below zero).
    if (!counted_) return;
    counted_ = false;
    --alreadyShaded;
}

Tween UIReactionShade2::OnCalled(bool /*instant*/, bool onlyFetchTweens) {
    if (onlyFetchTweens) return {};
    auto make = [](const std::string& path) -> UIPage* {
        if (!Templates::Exists(path)) {
            Log::Warning("Cannot find asset " + path);
            return nullptr;
        }
        GameObject* object = Templates::Instantiate(path);
        return object != nullptr ? object->GetComponentInChildren<UIPage>(true) : nullptr;
    };
    // The two pages are made together on the first call and reused. If just one could be made, the
    // other is not tried again; if neither could, each call tries anew.
    if (!shade && !shade2) {
        shade = make(shadingPage);
        shade2 = make(shadingPage2);
    }
    // In a run with no shade up this picks the first page; with one up, or outside a run, the
    // second. The choice has to precede the increment below, or the instance would count its own
    // shade as another's. It holds until OnUnCalled, so a repeated call does not swap pages.
    if (!myShade) myShade = (!GameMaster::ingame || alreadyShaded > 0) ? shade2 : shade;
    UIPage* page = myShade.Get();
    if (page == nullptr) return {};
    page->Show(false);
    GameObject* item = myItem.Get();
    Vector3 at = (item != nullptr ? item : gameObject())->transform().position();
    at.z += 10;  // behind the item
    page->transform().SetPosition(at);
    // A second call without an OnUnCalled in between must not count the same shade twice.
    if (!counted_) {
        counted_ = true;
        ++alreadyShaded;
    }
    return {};
}

void UIReactionShade2::OnUnCalled(bool instant) {
    Uncount();
    if (UIPage* page = myShade.Get()) page->Hide(instant);
    // Forgets only the choice, so the next call decides afresh by the count of that moment; both
    // pages are kept.
    myShade.Reset();
}

// ---- UIReactionVanimAnim ------------------------------------------------------------------

void UIReactionVanimAnim::Awake() {
    mc = gameObject()->GetComponentInParent<MovieClip>();
    UIReaction::Awake();
}

// ---- UIReactionExpandMeBrief --------------------------------------------------------------

void UIReactionExpandMeBrief::BackToPool() {
    // Without a Puppet the object is just switched off, which lets a later activation run OnEnable
    // and play the flash again.
    if (Puppet* puppet = gameObject()->GetComponent<Puppet>()) {
        puppet->Pool();
    } else {
        gameObject()->SetActive(false);
    }
}

void UIReactionExpandMeBrief::OnEnable() {
    // A pooled object comes back at the size its last flash ended with, so the small start is set
    // each time.
    transform().SetLocalScale({0.2f, 0.2f, 1});
    Handle<UIReactionExpandMeBrief> self(this);
    twe = TransformTweens::Scale(transform(), {1, 1, 1}, 0.11f).SetEase(Ease::InSine).OnComplete([self] {
        if (UIReactionExpandMeBrief* flash = self.Get()) flash->BackToPool();
    });
}

void UIReactionExpandMeBrief::overrideOnEnable() {
    // The small growth begun by OnEnable must be stopped first: its completion would send the
    // object back to the pool after 0.11 s, in the middle of this 0.25 s one. The large growth
    // goes on from the scale reached so far.
    twe.Kill(false);
    Handle<UIReactionExpandMeBrief> self(this);
    twe = TransformTweens::Scale(transform(), {6, 4, 1}, 0.25f).SetEase(Ease::InSine).OnComplete([self] {
        if (UIReactionExpandMeBrief* flash = self.Get()) flash->BackToPool();
    });
}

// ---- UIReactionReturn ---------------------------------------------------------------------

void UIReactionReturn::Awake() {
    // Needed before the next step, which looks the handler's name up on this object.
    fpi = UI::FPI();
    // The name reaches only the handler table: nothing else can be called by it.
    SF = UIMethod::Resolve(fpi.Get(), function);
    returnListen_ = PuppetMaster::caller().ListenEcho("return", Bind<&UIReactionReturn::OnReturn>(this));
    page = gameObject()->GetComponentInParent<UIPage>();
}

// The result tells whether the key was taken. A hidden or missing page declines it; a shown page
// takes it even if its handler's name was not found.
bool UIReactionReturn::OnReturn() {
    UIPage* shown = page.Get();
    if (shown == nullptr || !shown->isShown()) return false;
    if (SF.found()) CallFunction();
    return true;
}

void UIReactionReturn::CallFunction() {
    // The test that the handler was found is made in OnReturn, so a direct caller has to make it
    // too.
    SF.Invoke(page.Get());
}

const StructFields& FieldsOf(const UIReactionReturn*) {
    static const std::vector<FieldInfo> rows = {
        Field("function", &UIReactionReturn::function),
    };
    static const StructFields fields = StructFields::Of<UIReactionReturn>("UIReactionReturn", rows);
    return fields;
}
