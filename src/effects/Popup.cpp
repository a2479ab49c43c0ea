/*
 * Animates three pooled effects: a money figure, a clip that plays once and a key flying to its
 * counter. Each starts over on the "OnInstantiate" message and ends by handing itself back through
 * Puppet::Pool(). The popup and the key do so when their last tween completes, the clip effect
 * when its "critFinished" event arrives. As objects are reused, whatever the last use changed has
 * to be set again on the way in.
 */
#include "effects/Popup.h"

#include "engine/ClipPlayer.h"
#include "engine/GameObject.h"
#include "engine/Pieces.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "framework/Puppet.h"
#include "hud/MovieClip.h"
#include "run/GameHelper.h"
#include "ui/UI.h"
#include "ui/UIHandlers.h"
#include "ui/UIItem.h"

namespace {
// The front end's methods are reached by their names, as its buttons reach them.
void CallFrontEnd(const char* method) {
    // The method is found by its string at run time, so the compiler won't catch a renamed or
    // misspelled one.
    UIMethod::Resolve(UI::FPI(), method).InvokeWithoutArgument();
}
}  // namespace

// ---- Popup ---------------------------------------------------------------------------------

void Popup::Awake() {
    tM = gameObject()->GetComponentInChildren<TextMesh>(true);
    // Without a text every popup is an empty card.
    if (!tM) ReportMissingPiece(*this, "a text mesh");
    pup = gameObject()->GetComponent<Puppet>();
}

void Popup::text(const std::string& value) {
    if (TextMesh* mesh = tM.Get()) mesh->SetText(value);
}

bool Popup::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name != "OnInstantiate") return Component::ReceiveMessage(name, arg);
    TextMesh* mesh = tM.Get();
    // The puppet both runs the tweens and does the pooling, so without it there is nothing to
    // start; the message still counts as handled.
    if (pup.Get() == nullptr) return true;
    if (mesh != nullptr) {
        Transform& text = mesh->transform();
        // The previous use left the text at full size, so it is shrunk again before the pop.
        text.SetLocalScale({0.1f, 0.1f, 1});
        pup->Tween("move", {TransformTweens::Scale(text, Vector3{1, 1, 1}, 0.1f)
                                .SetEase(Ease::OutBounce, 3)
                                .OnComplete([this] { Phase2(); })});
    } else {
        // No figure to pop: the popup only slides away, and still goes back to its pool.
        Phase2();
    }
    const GameHelper* run = GameHelper::instance.Get();
    // On a mirrored screen the figure is mirrored back, so it still reads.
    if (run != nullptr && run->reverseScreen) transform().SetLocalScale({-1, 1, 1});
    return true;
}

// Waits 0.3 s, then slides for 0.6 s. With the 0.1 s pop before it, a popup lasts about 1 s before
// it is pooled.
void Popup::Phase2() {
    Puppet* puppet = pup.Get();
    if (puppet == nullptr) return;
    puppet->Tween("move", {TransformTweens::MoveX(transform(), -500, 0.6f)
                               .SetDelay(0.3f)
                               .SetEase(Ease::InQuad)
                               .OnComplete([this] {
                                   if (Puppet* p = pup.Get()) p->Pool();
                               })});
}

// ---- PoolOnceFinished ----------------------------------------------------------------------

void PoolOnceFinished::Start() {
    MovieClip* clip = gameObject()->GetComponentInChildren<MovieClip>(true);
    if (clip == nullptr) return;
    // The handler holds a handle instead of `this`, so an event that outlives the object finds
    // null and does nothing.
    Handle<GameObject> me = gameObject();
    clip->Listen("critFinished", Handler<void()>([me] {
                     if (GameObject* go = me.Get())
                         if (Puppet* p = go->GetComponent<Puppet>()) p->Pool();
                 }));
}

bool PoolOnceFinished::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name != "OnInstantiate") return Component::ReceiveMessage(name, arg);
    // The last use ran the clip up to "critFinished"; without a restart a reused effect would not
    // play from its beginning.
    if (ClipPlayer* player = gameObject()->GetComponentInChildren<ClipPlayer>(true)) player->Restart();
    return true;
}

// ---- KeyForChest ---------------------------------------------------------------------------

bool KeyForChest::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name != "OnInstantiate") return Base::ReceiveMessage(name, arg);
    OnInstantiate();
    return true;
}

void KeyForChest::OnInstantiate() {
    UIItem* symbol = UI::Get("keySymb", false);
    // A counter that exists but is hidden counts as missing. The second one is taken without that
    // check and may be null, which is handled below.
    if (symbol == nullptr || !symbol->gameObject()->activeInHierarchy()) symbol = UI::Get("keySymb2", false);
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    puppet->transform().SetLocalScale({0.5f, 0.5f, 1});
    const Vector3 at = transform().localPosition();
    // The rise ends at 0.3 s and the flight below starts at 0.35 s, so the two moves never pull on
    // the transform together. The spin lasts 0.75 s, which is also when the flight lands (0.35 +
    // 0.4).
    puppet->Tween(
        "gototarget0",
        {TransformTweens::LocalMove(transform(), {at.x, at.y + 200, at.z}, 0.3f).SetEase(Ease::OutQuad),
         TransformTweens::LocalRotate(transform(), {0, 0, 360}, 0.75f, RotateMode::FastBeyond360)
             .SetEase(Ease::InOutQuad),
         TransformTweens::Scale(transform(), 1.0f, 0.3f).SetEase(Ease::OutQuad)});
    // With no key counter on screen there is nowhere to fly: the key lands at once, or the
    // menus would stay locked for good.
    if (symbol == nullptr) {
        Arrived();
        return;
    }
    const Vector3 to = symbol->transform().position();
    puppet->Tween("gototarget",
                  {TransformTweens::Move(transform(), {to.x, to.y, to.z - 100}, 0.4f)
                       .SetDelay(0.35f)
                       .SetEase(Ease::InOutQuad)
                       .OnComplete([this] { Arrived(); }),
                   TransformTweens::Scale(transform(), 0.25f, 0.5f).SetDelay(0.2f).SetEase(Ease::InQuad)});
}

void KeyForChest::Arrived() {
    // The front end is told before the puppet is looked up, so a missing puppet can't hold the
    // call back.
    CallFrontEnd("OnSpawnKeyFinished");
    // The flight has shrunk the key to 0.25; it jumps to 0.5 and settles at 0.34 before it is
    // pooled.
    transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    if (Puppet* puppet = pup())
        puppet->Tween("gototarget2", {TransformTweens::Scale(transform(), 0.34f, 0.1f).OnComplete([this] {
                          if (Puppet* p = pup()) p->Pool();
                      })});
}
