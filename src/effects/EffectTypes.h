/*
 * Registers the effect components as a side effect of initialising one constant, so including this
 * header is enough and no function has to be called. Types with settable fields are registered
 * with the table that FieldsOf returns for them, the rest with a bare name. The tables are built
 * on demand inside FieldsOf, so registration does not depend on another source file's statics
 * being ready.
 */
#pragma once

// The component types of the effects that templates name, registered with the fields their
// files may set. Included where the effects are always part of the program (the camera).

#include "effects/BaseParticle.h"
#include "effects/BonusLeftovers.h"
#include "effects/BoucanePuff.h"
#include "effects/CloudGenerator.h"
#include "effects/CottonExplosionBoulders.h"
#include "effects/Explosion.h"
#include "effects/FXRocketFlame.h"
#include "effects/HostParticleExplosion.h"
#include "effects/NormalParticleExplosion.h"
#include "effects/ParticleColliders.h"
#include "effects/PhysicalParticle.h"
#include "effects/SpeedLinesGen.h"
#include "engine/ComponentTypes.h"
#include "engine/Fields.h"
#include "engine/TimeScale.h"
#include "framework/Puppet.h"
// ---- the hero's tap effects ----
#include "effects/HookVisual.h"
#include "engine/ParticleSystem.h"
#include "framework/ParticlePuppet.h"
// ---- the star field and the scene's display hooks ----
#include "effects/StarMaster.h"
#include "effects/ThisIsUnder.h"

// These must stand before the registering lambda, which picks among them by pointer type. A type
// that gains its first settable field needs a declaration here, a definition with its rows, and a
// registration that passes the table instead of the name.
const StructFields& FieldsOf(const Explosion*);
const StructFields& FieldsOf(const NormalParticleExplosion*);
const StructFields& FieldsOf(const BaseParticle*);
const StructFields& FieldsOf(const ScaleDownParticle*);
const StructFields& FieldsOf(const PhysicalParticle*);
const StructFields& FieldsOf(const EnemySplurt*);
const StructFields& FieldsOf(const StarMaster*);
const StructFields& FieldsOf(const SetHostAnimationSpeed*);

namespace EffectTypes {
// Being inline, the variable is one object across all the source files that include this header,
// so the lambda runs once per program; a plain static would repeat the registrations in each of
// them.
inline const bool kRegistered = [] {
    // The null pointer only selects the overload. No name is passed, because the table was built
    // with one.
    ComponentTypes::Register<Explosion>(FieldsOf(static_cast<const Explosion*>(nullptr)));
    ComponentTypes::Register<NormalParticleExplosion>(
        FieldsOf(static_cast<const NormalParticleExplosion*>(nullptr)));
    ComponentTypes::Register<BaseParticle>(FieldsOf(static_cast<const BaseParticle*>(nullptr)));
    ComponentTypes::Register<ScaleDownParticle>(FieldsOf(static_cast<const ScaleDownParticle*>(nullptr)));
    ComponentTypes::Register<PhysicalParticle>(FieldsOf(static_cast<const PhysicalParticle*>(nullptr)));
    ComponentTypes::Register<EnemySplurt>(FieldsOf(static_cast<const EnemySplurt*>(nullptr)));
    // From here on, types without a table give their name as text. It has to match what the
    // templates write, and the compiler cannot check that.
    ComponentTypes::Register<FireworkParticle>("FireworkParticle");
    ComponentTypes::Register<FeatherParticle>("FeatherParticle");
    ComponentTypes::Register<UndergroundParticle>("UndergroundParticle");
    // No table is needed: the boulder's motion state is set when it receives "OnInstantiate".
    ComponentTypes::Register<CottonExplosionBoulders>("CottonExplosionBoulders");
    ComponentTypes::Register<BoucanePuff>("BoucanePuff");
    ComponentTypes::Register<Smack>("Smack");
    ComponentTypes::Register<AutoExplode>("AutoExplode");
    ComponentTypes::Register<SpeedLine>("SpeedLine");
    ComponentTypes::Register<Cloud>("Cloud");
    ComponentTypes::Register<WhiteFlashOnInstance>("WhiteFlashOnInstance");
    ComponentTypes::Register<HostParticleExplosion>("HostParticleExplosion");
    ComponentTypes::Register<SplurtExplosion>("SplurtExplosion");
    ComponentTypes::Register<BonusLeftovers>("BonusLeftovers");
    ComponentTypes::Register<RegisterMeToParticleColliders>("RegisterMeToParticleColliders");
    // ---- the hero's tap effects: its rocket flames and rope, and the smokes' emitters ----
    ComponentTypes::Register<FXRocketFlame>("FXRocketFlame");
    ComponentTypes::Register<HookVisual>("HookVisual");
    ComponentTypes::Register<ParticleSystem>("ParticleSystem");
    ComponentTypes::Register<ParticlePuppet>("ParticlePuppet");
    // ---- the star field and the scene's display hooks ----
    ComponentTypes::Register<StarMaster>(FieldsOf(static_cast<const StarMaster*>(nullptr)));
    ComponentTypes::Register<ThisIsUnder>("ThisIsUnder");
    ComponentTypes::Register<SetHostAnimationSpeed>(
        FieldsOf(static_cast<const SetHostAnimationSpeed*>(nullptr)));
    // The value carries no information; it exists so that the constant has an initialiser to run.
    return true;
}();
}  // namespace EffectTypes
