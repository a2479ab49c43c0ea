#pragma once

#include "engine/Object.h"

class GameObject;
class MainChar;
class ParticleSystem;

// The wizard's sparkles, worn on the hero's "AnchorParticlesWizard" by the wizard-flap and the
// card specials alike.
namespace WizardSparkles {
// Takes the sparkles from their pool onto the anchor and starts them; the handles name what
// was found and made (left empty when the hero has no anchor).
void Attach(MainChar& hero, Handle<GameObject>& anchor, Handle<GameObject>& sparkles,
            Handle<ParticleSystem>& particles);
// Stops them and puts them back in their pool.
void Detach(Handle<GameObject>& sparkles, Handle<ParticleSystem>& particles);
}  // namespace WizardSparkles
