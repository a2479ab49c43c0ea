/*
 * Opens and closes a scroll by moving its top piece and the banner's top clip edge over the same
 * 0.25 s. Awake finds the pieces, hides the banner and, after a short wait, shows it at once if
 * the saved progress has the mode open. Enable and Disable animate the change, building on the two
 * instant methods. The text has its own switch, timed by separate waits.
 */
#include "hud/TimeAttackPortalDisplay.h"

#include "data/Progress.h"
#include "engine/ClippedSprite.h"
#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"

namespace {

constexpr float kUnrolledY = 466.413f;

Tween ClipTop(Handle<ClippedSprite> sprite, float to, float duration) {
    // The x edge is read back at each step, so the tween changes y alone.
    return Tween::To([sprite] { return sprite ? sprite->clipTopRight().y : 0.0f; },
                     [sprite](float y) {
                         if (ClippedSprite* s = sprite.Get()) s->SetClipTopRight({s->clipTopRight().x, y});
                     },
                     to, duration)
        .SetLink(sprite.Get());
}

}  // namespace

void TimeAttackPortalDisplay::Awake() {
    if (transform().childCount() > 0) myChild = transform().GetChild(0)->gameObject();
    if (GameObject* child = myChild.Get()) {
        if (Transform* top = child->transform().Find("banner/scrollTop")) scrollTop = top->gameObject();
        if (Transform* look = child->transform().Find("banner"))
            banner = look->gameObject()->GetComponent<ClippedSprite>();
    }
    for (Transform* child : transform().children()) {
        if (TextMesh* found = child->gameObject()->GetComponentInChildren<TextMesh>(true)) {
            text = found;
            break;
        }
    }
    DisableInstant();
    Handle<TimeAttackPortalDisplay> self(this);
    PuppetMaster::WaitToDo(
        [self] {
            // Progress is asked for only once a SaveObject exists; if either is missing, the
            // banner stays hidden.
            Progress* progress = SaveObject::instance() != nullptr ? SaveObject::Get<Progress>() : nullptr;
            if (TimeAttackPortalDisplay* display = self.Get();
                display != nullptr && progress != nullptr && progress->timeAttackOpen)
                display->EnableInstant();
        },
        2, std::nullopt, GameState::Generic);
}

void TimeAttackPortalDisplay::SetTextOn(bool on) {
    if (TextMesh* t = text.Get()) t->gameObject()->SetActive(on);
}

void TimeAttackPortalDisplay::EnableInstant() {
    SetTextOn(true);
    if (GameObject* top = scrollTop.Get())
        top->transform().SetLocalPosition({origPos.x, kUnrolledY, origPos.z});
    if (ClippedSprite* look = banner.Get()) look->SetClipTopRight({1, 1});
    if (GameObject* child = myChild.Get()) child->SetActive(true);
}

void TimeAttackPortalDisplay::DisableInstant() {
    // The clip edge and the top's position stay as they are; both enabling methods set them again.
    if (GameObject* child = myChild.Get()) child->SetActive(false);
}

void TimeAttackPortalDisplay::Enable() {
    // The instant version activates the child and sets the open state. The lines below then hide
    // the text and put the clip edge and the top back to their rolled start for the tweens, so
    // they have to come after it.
    EnableInstant();
    SetTextOn(false);
    Handle<TimeAttackPortalDisplay> self(this);
    PuppetMaster::WaitToDo(
        [self] {
            if (TimeAttackPortalDisplay* display = self.Get()) display->SetTextOn(true);
        },
        3, std::nullopt, GameState::Generic);
    if (ClippedSprite* look = banner.Get()) {
        look->SetClipTopRight({1, 0});
        ClipTop(look, 1, 0.25f).SetEase(Ease::OutQuad);
    }
    if (GameObject* top = scrollTop.Get()) {
        top->transform().SetLocalPosition(origPos);
        TransformTweens::LocalMoveY(top->transform(), kUnrolledY, 0.25f).SetEase(Ease::OutQuad);
    }
}

void TimeAttackPortalDisplay::Disable() {
    Handle<TimeAttackPortalDisplay> self(this);
    PuppetMaster::WaitToDo(
        [self] {
            if (TimeAttackPortalDisplay* display = self.Get()) display->SetTextOn(false);
        },
        8, std::nullopt, GameState::Generic);
    if (ClippedSprite* look = banner.Get()) ClipTop(look, 0, 0.25f).SetEase(Ease::InSine);
    // The top's tween decides when the banner is deactivated, which keeps the roll-up visible for
    // its 0.25 s. With no top there is no completion to wait for, so the banner is hidden at once.
    if (GameObject* top = scrollTop.Get()) {
        TransformTweens::LocalMoveY(top->transform(), origPos.y, 0.25f)
            .SetEase(Ease::InSine)
            .OnComplete([self] {
                if (TimeAttackPortalDisplay* display = self.Get()) display->DisableInstant();
            });
    } else {
        DisableInstant();
    }
}
