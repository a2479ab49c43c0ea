/*
 * Puts a pooled sparkle effect on the hero and later hands it back, keeping no state of its own:
 * Detach works only from the handles Attach filled, so the caller has to hold them in between.
 */
#include "specials/WizardSparkles.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Pieces.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"

namespace WizardSparkles {
void Attach(MainChar& hero, Handle<GameObject>& anchor, Handle<GameObject>& sparkles,
            Handle<ParticleSystem>& particles) {
    Transform* at = FindPiece(hero, "AnchorParticlesWizard");
    if (at == nullptr) return;
    anchor = at->gameObject();
    GameObject* go = Puppet::instantiate("enemies/99_misc/sparkleWizardParticler", at->position());
    if (go == nullptr) return;
    go->transform().SetParent(at, false);
    go->transform().SetLocalPosition({0, 0, 0});
    go->transform().SetLocalEulerAngles({0, 0, 0});
    go->SetActive(true);
    sparkles = go;
    if (ParticleSystem* p = go->GetComponentInChildren<ParticleSystem>(true)) {
        particles = p;
        p->Play();
    }
}

// Each handle is checked on its own, so an Attach that stopped partway can still be undone, and
// emptying both makes a second call do nothing.
void Detach(Handle<GameObject>& sparkles, Handle<ParticleSystem>& particles) {
    if (ParticleSystem* p = particles.Get()) p->Stop();
    if (GameObject* go = sparkles.Get()) {
        go->SetActive(false);
        if (Puppet* puppet = go->GetComponent<Puppet>()) puppet->Pool();
    }
    sparkles.Reset();
    particles.Reset();
}
}  // namespace WizardSparkles
