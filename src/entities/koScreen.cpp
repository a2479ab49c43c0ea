/*
 * Plays the knock-out overlay once and then destroys it. Awake finds the pieces, hides the object
 * and books its move under the camera. Show runs the opening sweep and books Hide, which sweeps
 * the band across again, takes the graphic away behind it and ends in DestroyMe. The delayed steps
 * hold handles, as the overlay may be gone before they run.
 */
#include "entities/koScreen.h"

#include "effects/Cameraman.h"
#include "engine/ClippedSprite.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Pieces.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "frontend/FPI.h"
#include "run/GameMaster.h"

void koScreen::Awake() {
    inst = this;
    pup = gameObject()->GetComponent<Puppet>();
    if (Transform* band = FindPiece(*this, "skew1")) whiteFlash = band->gameObject();
    koWhite = gameObject()->GetComponentInChildren<ClippedSprite>(true);
    if (!koWhite) ReportMissingPiece(*this, "a clipped sprite");
    // Hidden only after the pieces are found. The wait below is booked on PuppetMaster, not on
    // this object, which is inactive from here on.
    gameObject()->SetActive(false);
    // The camera rig is up a few ticks after the level: the overlay then rides in front of it.
    Handle<koScreen> self(this);
    PuppetMaster::WaitToDo(
        [self] {
            koScreen* overlay = self.Get();
            Cameraman* cam = Cameraman::inst.Get();
            if (overlay == nullptr || cam == nullptr) return;
            overlay->transform().SetParent(&cam->transform(), false);
            overlay->transform().SetLocalPosition({0, 0, 1011});
        },
        3, std::nullopt, GameState::Generic, 0, UpdatePhase::Update);
}

void koScreen::OnDestroy() {
    if (inst == this) inst.Reset();
}

void koScreen::Show() {
    gameObject()->SetActive(true);
    if (FPI* frontEnd = FPI::inst.Get()) frontEnd->Flash();
    if (GameObject* band = whiteFlash.Get()) {
        band->transform().SetLocalPosition({-115, 0, -10});
        // The band leaves after 0.18 s and takes 0.08 s; the clip edge below starts at 0.2 s and
        // takes 0.06 s, so both finish at 0.26 s.
        TransformTweens::LocalMoveX(band->transform(), -5000, 0.08f).SetEase(Ease::Linear).SetDelay(0.18f);
    }
    if (ClippedSprite* ko = koWhite.Get()) {
        Handle<ClippedSprite> held(ko);
        ::Tween::To([held] { return held ? held->clipTopRight().x : 0.0f; },
                    [held](float edge) {
                        // Only the x edge is tweened; y is read again each time, so its current
                        // value is kept.
                        if (ClippedSprite* s = held.Get()) s->SetClipTopRight({edge, s->clipTopRight().y});
                    },
                    0.0f, 0.06f)
            .SetDelay(0.2f);
    }
    Puppet* plays = GameMaster::allPlaysPuppet.Get();
    if (plays == nullptr) return;
    Handle<koScreen> self(this);
    plays->WaitToDo(
        [self] {
            if (koScreen* overlay = self.Get()) overlay->Hide();
        },
        8, std::nullopt, UpdatePhase::Fixed);
}

void koScreen::Hide() {
    GameObject* band = whiteFlash.Get();
    // With no band to sweep, the overlay goes at once.
    if (band == nullptr) {
        DestroyMe();
        return;
    }
    band->SetActive(true);
    Transform& t = band->transform();
    const Vector3 at = t.localPosition();
    t.SetLocalPosition({5000, at.y, at.z});
    Handle<koScreen> self(this);
    // The first leg stops at -115, where Show also starts the band, and the graphic is switched
    // off at that moment.
    TransformTweens::LocalMoveX(t, -115, 0.1f).SetEase(Ease::Linear).OnComplete([self] {
        koScreen* overlay = self.Get();
        ClippedSprite* ko = overlay != nullptr ? overlay->koWhite.Get() : nullptr;
        if (ko == nullptr) return;
        // The graphic's holder inside the overlay goes, never what the overlay hangs from.
        Transform* holder = ko->transform().parent();
        if (holder != nullptr && holder != overlay->transform().parent())
            holder->gameObject()->SetActive(false);
    });
    // The delay equals the length of the first leg, so the two run back to back and the overlay is
    // destroyed about 0.2 s after Hide.
    TransformTweens::LocalMoveX(t, -5000, 0.1f).SetEase(Ease::Linear).SetDelay(0.1f).OnComplete([self] {
        if (koScreen* overlay = self.Get()) overlay->DestroyMe();
    });
}

// The object is destroyed inside this call, so a caller must not touch a member afterwards; Hide
// returns straight away for that reason.
void koScreen::DestroyMe() {
    Object::DestroyImmediate(gameObject());
}
