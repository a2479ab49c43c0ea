// Every card of the game flips through here, so all flips look and sound the same; also the
// unlock popup's frame, a card's selection highlight and the buttons whose taps are held back.
#include <cmath>
#include <functional>
#include <string>

#include "engine/Audio.h"
#include "engine/ClipPlayer.h"
#include "engine/Collider2D.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/TweenShortcuts.h"
#include "frontend/FPI.h"
#include "frontend/FPIPageTools.h"
#include "hud/UIDebriefCard.h"
#include "ui/UIButton.h"
#include "ui/UIControl.h"

using namespace FPIPages;

namespace {
void SetColliderOn(const Handle<Component>& card, bool on) {
    Component* live = card.Get();
    if (live == nullptr) return;
    if (auto* collider = live->gameObject()->GetComponent<Collider2D>()) collider->SetEnabled(on);
}

float Degrees0To360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped;
}

// The half-way call of a flip. The side is a template argument so the call holds no more
// than the two handles, which the function keeps in its own room: a flip allocates nothing.
template <bool showingBack>
std::function<void()> HalfTurned(Handle<FPI> self, Handle<Component> held) {
    return [self, held] {
        FPI* fpi = self.Get();
        if (fpi != nullptr && held) fpi->OnCardFlipTransition(held.Get(), showingBack);
    };
}

void SetRenderersUnder(UIItem* item, bool enabled) {
    if (item == nullptr) return;
    Transform* selected = item->transform().Find("selected");
    if (selected == nullptr) return;
    for (Renderer* renderer : selected->gameObject()->GetComponentsInChildren<Renderer>(true))
        renderer->SetEnabled(enabled);
}
}  // namespace

void FPI::CardFlip(Component* card) {
    CardFlip2(card, false);
}

void FPI::CardFlip2(Component* card, bool isLarge) {
    if (card == nullptr) return;
    Transform* pivot = card->transform().parent();
    if (pivot == nullptr) return;
    if (!CardFlipPrevent) Audio::Play("QM3_SFX_Card_Flips");
    const float first = Random::Range(0.1f, 0.15f);
    const float second = Random::Range(0.1f, 0.15f);
    Handle<Component> held(card);
    SetColliderOn(held, false);

    const Vector3 turn = pivot->localEulerAngles();
    const float angle = Degrees0To360(turn.y);
    const bool showingBack = angle >= 170.0f;
    // Always forwards, the long way round if need be: the back turns on to 270 and 360.
    const float half = showingBack ? 270.0f : 90.0f;
    const float whole = showingBack ? 360.0f : 180.0f;
    pivot->SetLocalEulerAngles({turn.x, angle, turn.z});
    Handle<FPI> self(this);
    TransformTweens::LocalRotate(*pivot, {turn.x, half, turn.z}, first, RotateMode::FastBeyond360)
        .SetEase(Ease::InQuad)
        .SetLink(pivot->gameObject())
        .OnComplete(showingBack ? HalfTurned<true>(self, held) : HalfTurned<false>(self, held));
    TransformTweens::LocalRotate(*pivot, {turn.x, whole, turn.z}, second, RotateMode::FastBeyond360)
        .SetDelay(first)
        .SetEase(Ease::OutQuad)
        .SetLink(pivot->gameObject())
        .OnComplete([held] { SetColliderOn(held, true); });

    Transform& lifted = card->transform();
    TransformTweens::LocalMoveY(lifted, isLarge ? 30.0f : 10.0f, first)
        .SetEase(Ease::OutQuad)
        .SetLink(card->gameObject());
    TransformTweens::LocalMoveY(lifted, 0.0f, second)
        .SetDelay(first)
        .SetEase(Ease::InQuad)
        .SetLink(card->gameObject());
}

void FPI::OnCardFlipTransition(Component* card, bool straight) {
    if (card == nullptr) return;
    const Vector3 tilt = card->transform().localEulerAngles();
    card->transform().SetLocalEulerAngles({tilt.x, tilt.y, Random::Range(-2.0f, 2.0f)});
    if (Transform* pivot = card->transform().parent()) {
        const Vector3 scale = pivot->localScale();
        const float sign = straight ? 1.0f : -1.0f;
        pivot->SetLocalScale({sign * std::fabs(scale.x), scale.y, sign * std::fabs(scale.z)});
    }
    GameObject* object = card->gameObject();
    const bool wasActive = object->activeSelf();
    if (!wasActive) object->SetActive(true);
    object->SendMessage("FlipTransition");
    if (!wasActive) object->SetActive(false);
}

void FPI::ShowUnlockPopup() {
    UIItem* anchor = UI::Get("pop_forDebrief");
    if (anchor == nullptr) return;
    Transform* parent = anchor->transform().parent();
    Transform* frame = parent != nullptr ? parent->parent() : nullptr;
    if (frame == nullptr) return;
    frame->gameObject()->SetActive(true);
    // The frame's own clip: searching below it would, where the popup sits straight in its pack,
    // reach every clip of the menus and play some other page's.
    ClipPlayer* clip = frame->gameObject()->GetComponent<ClipPlayer>();
    if (clip == nullptr) return;
    clip->Stop();
    clip->Restart();
    clip->gameObject()->SetActive(false);
    Handle<ClipPlayer> held(clip);
    for (int ticks : {1, 2}) {
        Later(
            [held] {
                if (ClipPlayer* c = held.Get()) c->Stop();
            },
            ticks);
    }
    PuppetMaster::WaitToDo(
        [held] {
            ClipPlayer* c = held.Get();
            if (c == nullptr) return;
            c->gameObject()->SetActive(true);
            c->Play();
            c->AdvanceSeconds(0.4f);
            Show("card_glow");
        },
        40, std::nullopt, GameState::Generic, 0, UpdatePhase::Fixed);
}

// ---- selection highlight and held taps -----------------------------------------------------

void FPI::ShowMySelectClip(UIItem* item) {
    SetRenderersUnder(item, true);
    // The flips a selection sets off stay silent.
    CardFlipPrevent = true;
    Handle<FPI> self(this);
    Later(
        [self] {
            if (FPI* fpi = self.Get()) fpi->CardFlipPrevent = false;
        },
        25, "cardFlipPrevent");
}

void FPI::HideMySelectClip(UIItem* item) {
    SetRenderersUnder(item, false);
}

void FPI::ShowClickMe(UIItem* /*item*/) {
    UIControl::canControl = false;
}

void FPI::HideClickMe(UIItem* /*item*/) {
    Later([] { UIControl::canControl = true; }, 3);
}

void FPI::ClickParent(UIItem* item) {
    if (item == nullptr) return;
    if (auto* reveal = item->gameObject()->GetComponentInParent<UIReactionShowHurlaza>()) reveal->OnClick();
    UIButton* button = item->gameObject()->GetComponent<UIButton>();
    if (button == nullptr) return;
    button->available(false);
    Handle<UIButton> held(button);
    Later(
        [held] {
            if (UIButton* b = held.Get()) b->available(true);
        },
        120);
}
