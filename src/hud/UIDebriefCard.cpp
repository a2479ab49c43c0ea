/*
 * Runs two reveals on the debrief screens. A card keeps a cover in front of it until a
 * FlipTransition message switches the cover off and, if allowed, plays a burst of rays and glow.
 * The other is a reaction with two clicks: OnCalled resets it, the first click swaps the hidden
 * object for the revealed one under a white flash, and the second moves on to the next screen.
 * Tween callbacks look objects up through Handles, because these may be gone before the callbacks
 * fire.
 */
#include "hud/UIDebriefCard.h"

#include "engine/Audio.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Pieces.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "frontend/FPI.h"
#include "hud/SmallAnimations.h"
#include "ui/UI.h"
#include "ui/UIButton.h"
#include "ui/UIPage.h"

namespace {
Tween FadeTo(Sprite* sprite, float alpha, float duration) {
    Handle<Sprite> held(sprite);
    return Tween::To([held] { return held ? held->color().a : 0.0f; },
                     [held](float a) {
                         if (Sprite* s = held.Get()) s->SetAlpha(a);
                     },
                     alpha, duration)
        .SetLink(sprite);
}
}  // namespace

void UIDebriefCard::Awake2() {
    UIItem::Awake2();
    grisaille = FindPieceComponent<Renderer>(*this, "shader");
    // A card without rays or glow flips without a burst.
    if (Transform* t = FindPiece(*this, "rays", Piece::Optional)) {
        rays = t->gameObject()->GetComponent<Sprite>();
        if (Sprite* s = rays.Get()) s->SetEnabled(false);
    }
    if (Transform* t = FindPiece(*this, "glow", Piece::Optional)) {
        glow = t->gameObject()->GetComponent<Sprite>();
        if (Sprite* s = glow.Get()) s->SetEnabled(false);
    }
    // The cover stays put while the card turns, just in front of it.
    if (Renderer* cover = grisaille.Get()) {
        Transform& coverT = cover->transform();
        coverT.SetParent(transform().parent(), true);
        Vector3 p = coverT.position();
        // The offset follows the card's z scale: 100 units at scale 1, 50 at 0.5.
        p.z -= 100.0f * transform().localScale().z;
        coverT.SetPosition(p);
    }
}

// Puts the cover back each time the card is enabled, since a flip leaves it switched off.
void UIDebriefCard::OnEnable() {
    if (Renderer* cover = grisaille.Get()) cover->SetEnabled(true);
}

// Shows nothing by itself: the flag is read when FlipTransition runs, so it has to be set before
// the flip.
void UIDebriefCard::Show(bool noGlow) {
    dontShowGlow = noGlow;
}

bool UIDebriefCard::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "FlipTransition") {
        FlipTransition();
        return true;
    }
    return UIItem::ReceiveMessage(name, arg);
}

void UIDebriefCard::FlipTransition() {
    if (Renderer* cover = grisaille.Get()) cover->SetEnabled(false);
    Sprite* g = glow.Get();
    Sprite* r = rays.Get();
    // The cover is already off here, so a card that lacks glow or rays, or is told not to glow, is
    // still uncovered.
    if (g == nullptr || r == nullptr || dontShowGlow) return;
    Transform* parent = transform().parent();
    r->SetEnabled(true);
    g->SetEnabled(true);
    if (parent != nullptr) {
        Vector3 p = parent->localPosition();
        // The parent sits 25 units lower in z during the burst. The glow's completion adds 25 to
        // whatever z it then has, so moves made in between are kept.
        parent->SetLocalPosition({p.x, p.y, p.z - 25.0f});
    }
    Transform& rt = r->transform();
    rt.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    TransformTweens::LocalRotate(rt, {0.0f, 0.0f, 120.0f}, 0.8f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetDelay(0.1f)
        .SetLink(r);
    rt.SetLocalScale({0.0f, 0.0f, 0.0f});
    TransformTweens::Scale(rt, 1.0f, 0.4f).SetEase(Ease::OutQuart).SetLink(r);
    TransformTweens::Scale(rt, 0.0f, 0.4f).SetEase(Ease::InQuart).SetDelay(0.4f).SetLink(r);
    g->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    FadeTo(g, 1.0f, 0.05f).SetEase(Ease::OutQuad);
    Handle<UIDebriefCard> self(this);
    // The glow rises in 0.05 s, and this fade runs from 0.15 s to 0.4 s. Its completion ends the
    // burst by disabling both sprites and undoing the parent's shift.
    FadeTo(g, 0.0f, 0.25f).SetEase(Ease::InQuad).SetDelay(0.15f).OnComplete([self] {
        UIDebriefCard* card = self.Get();
        if (card == nullptr) return;
        if (Sprite* s = card->glow.Get()) s->SetEnabled(false);
        if (Sprite* s = card->rays.Get()) s->SetEnabled(false);
        if (Transform* p = card->transform().parent()) {
            Vector3 at = p->localPosition();
            p->SetLocalPosition({at.x, at.y, at.z + 25.0f});
        }
    });
}

// Arms the reveal anew: the hidden object is back, the button can be pressed and shown is false,
// so the next click counts as the first. The flash fades from its present alpha to 0 and is then
// disabled.
Tween UIReactionShowHurlaza::OnCalled(bool instant, bool onlyFetchTweens) {
    UIReaction::OnCalled(instant, onlyFetchTweens);
    Audio::Play("QM3_SFX_Flash_Sale_Alert");
    Sprite* flash = whiteFlash.Get();
    if (flash != nullptr) {
        Handle<Sprite> held(flash);
        tween = FadeTo(flash, 0.0f, 1.0f).OnComplete([held] {
            if (Sprite* s = held.Get()) s->SetEnabled(false);
        });
    }
    if (GameObject* g = hiddenGO.Get()) g->SetActive(true);
    if (GameObject* g = revealedGO.Get()) g->SetActive(false);
    if (UIButton* button = gameObject()->GetComponentInChildren<UIButton>(true)) button->available(true);
    shown = false;
    return tween;
}

void UIReactionShowHurlaza::OnClick() {
    Sprite* flash = whiteFlash.Get();
    Handle<UIReactionShowHurlaza> self(this);
    if (!shown) {
        // Set at once, not when the fade ends, so a further click takes the closing branch.
        shown = true;
        if (flash == nullptr) return;
        flash->SetEnabled(true);
        // The swap waits for full white at 0.2 s, which hides the change; the second fade starts
        // at 0.3 s and is done by 1.3 s.
        FadeTo(flash, 1.0f, 0.2f).SetEase(Ease::OutQuad).OnComplete([self] {
            UIReactionShowHurlaza* r = self.Get();
            if (r == nullptr) return;
            Audio::Play("QM3_SFX_Pinata_Celebration_Chime");
            if (GameObject* g = r->hiddenGO.Get()) g->SetActive(false);
            if (GameObject* g = r->revealedGO.Get()) g->SetActive(true);
            for (Rotate* spin : r->gameObject()->GetComponentsInChildren<Rotate>(true))
                spin->rotateSpeed *= 2.0f;
        });
        Handle<Sprite> held(flash);
        FadeTo(flash, 0.0f, 1.0f).SetEase(Ease::InQuad).SetDelay(0.3f).OnComplete([held] {
            if (Sprite* s = held.Get()) s->SetEnabled(false);
        });
        return;
    }
    auto close = [self] {
        UIReactionShowHurlaza* r = self.Get();
        if (r == nullptr) return;
        if (UIPage* white = UI::GetPage("WhiteFlash")) white->Show(false, true);
        FPI* fpi = FPI::inst.Get();
        if (fpi == nullptr) return;
        UIItem* item = r->gameObject()->GetComponentInParent<UIItem>();
        fpi->HideMe(item);
        fpi->DecideNextDebriefScreen(item);
    };
    // With no flash there is no completion to run close, so it is called directly.
    if (flash == nullptr) {
        close();
        return;
    }
    FadeTo(flash, 1.0f, 0.25f).SetEase(Ease::OutQuad).OnComplete(close);
}

const StructFields& FieldsOf(const UIReactionShowHurlaza*) {
    using R = UIReactionShowHurlaza;
    // shown is not listed, as it is working state that OnCalled resets.
    static const std::vector<FieldInfo> rows = {
        Field<R, ReactionTrigger>("trigger", &R::trigger),
        Field<R, ReactionCondition>("condition", &R::condition),
        Reference("whiteFlash", &R::whiteFlash),
        Reference("hiddenGO", &R::hiddenGO),
        Reference("revealedGO", &R::revealedGO),
    };
    static const StructFields fields = StructFields::Of<R>("UIReactionShowHurlaza", rows);
    return fields;
}
