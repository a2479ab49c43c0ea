/*
 * Runs the splash as a chain of callbacks: Start fades the logo, the end of the fade-out starts
 * the bumper, and the bumper's stop calls OnFinish, which destroys the splash and boots the game.
 * A missing logo or clip skips its own step, so the chain still moves on. The callbacks hold a
 * Handle to the Stub and do nothing once it is gone.
 */
#include "frontend/Stub.h"

#include "data/Master.h"
#include "engine/Audio.h"
#include "engine/ClipPlayer.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "framework/MotionExtensions.h"
#include "hud/LoadAudioController.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

void Stub::Start() {
    Time::targetFrameRate = 60;
    const bool wide = Device::screenSize().x >= 1550.0f;
    const int memory = Device::systemMemorySize();
    if (wide && memory > 1000) SpriteKit::SetPlatform("2x");
    lowMemory = memory < 500;
    LoadAudioController::stubbing = true;

    ClipPlayer* clip = gameObject()->GetComponentInChildren<ClipPlayer>(true);
    if (clip != nullptr) {
        // Stopped before the listener is attached, so this stop cannot count as the end of the
        // bumper.
        clip->Stop();
        clip->onStopPlay.Append([self = Handle<Stub>(this)](ClipPlayer* c) {
            if (Stub* stub = self.Get()) stub->OnFinish(c);
        });
    }

    Handle<Stub> self(this);
    Handle<ClipPlayer> bumper(clip);
    auto startBumper = [self, bumper] {
        Stub* stub = self.Get();
        if (stub == nullptr) return;
        Audio::Play("zf_bumper_sfx_only");
        if (ClipPlayer* c = bumper.Get()) {
            c->Play();
        } else {
            stub->OnFinish(nullptr);  // a splash without its bumper still has to start the game
        }
    };
    Sprite* logo = gameObject()->GetComponentInChildren<Sprite>(true);
    if (logo == nullptr) {
        startBumper();
        return;
    }
    logo->SetColor({1, 1, 1, 0});
    MotionExtensions::DOSpriteColor(logo, {1, 1, 1, 1}, 0.2f).SetLink(logo);
    // The delay counts from now, so the logo is fully shown from 0.2 s to 1.8 s and the bumper
    // starts at 2.0 s.
    MotionExtensions::DOSpriteColor(logo, {1, 1, 1, 0}, 0.2f)
        .SetDelay(1.8f)
        .SetLink(logo)
        .OnComplete(startBumper);
}

GameObject* Stub::MakeStandInSplash(float bumperSeconds) {
    GameObject* splash = GameObject::Create("Stub");
    // Kept inactive until the logo, clip and Stub are in place, because Start looks for both
    // children.
    splash->SetActive(false);
    GameObject* logo = GameObject::Create("logo");
    logo->transform().SetParent(&splash->transform(), false);
    logo->AddComponent<Sprite>();
    GameObject* bumper = GameObject::Create("bumper");
    bumper->transform().SetParent(&splash->transform(), false);
    auto* clip = bumper->AddComponent<ClipPlayer>();
    clip->data.frameRate = 30.0f;
    // The cast drops a part frame: 2.55 s at 30 frames per second is 76.5, so 76 frames.
    clip->data.frameCount = static_cast<int>(bumperSeconds * clip->data.frameRate);
    splash->AddComponent<Stub>();
    splash->SetActive(true);
    return splash;
}

void Stub::OnFinish(ClipPlayer* /*clip*/) {
    Object::Destroy(gameObject());
    Master::MandatoryInitialize();
    if (UIPage* black = UI::GetPage("black")) black->Show(false, false);
}
