/*
 * Builds the tables that tie field names to member pointers, one per component type, for the type
 * registration to hand on. The overloads are told apart by the type of their pointer argument,
 * which is never read, so a null pointer will do. Each table is a function-local static: built on
 * the first call, whatever the order of static initialisation elsewhere, then returned by
 * reference for the rest of the program.
 */
#include "effects/EffectTypes.h"

const StructFields& FieldsOf(const Explosion*) {
    static const std::vector<FieldInfo> rows = {
        Field<Explosion, bool>("isStompExplosion", &Explosion::isStompExplosion),
        Field<Explosion, bool>("isCottonExplosion", &Explosion::isCottonExplosion),
        Field<Explosion, Vector2>("shakeParam", &Explosion::shakeParam),
        Field<Explosion, float>("modifShake", &Explosion::modifShake),
        Field<Explosion, float>("radius", &Explosion::radius),
    };
    // Declared after rows because it is built from them; swapping the two would not compile.
    static const StructFields fields = StructFields::Of<Explosion>("Explosion", rows);
    return fields;
}

const StructFields& FieldsOf(const NormalParticleExplosion*) {
    using N = NormalParticleExplosion;
    // The alias only shortens the rows. The quoted names are separate from the member names, so
    // renaming a member does not change the name a file uses.
    static const std::vector<FieldInfo> rows = {
        Field<N, float>("explosionStrengthMin", &N::explosionStrengthMin),
        Field<N, float>("explosionStrengthMax", &N::explosionStrengthMax),
        Field<N, float>("randomFactor", &N::randomFactor),
        Field<N, float>("rotationSpeed", &N::rotationSpeed),
        Field<N, bool>("deleteMe", &N::deleteMe),
        Field<N, int>("normalExplosionTime", &N::normalExplosionTime),
        Field<N, bool>("isGameplay", &N::isGameplay),
        Field<N, bool>("withSpeed", &N::withSpeed),
    };
    static const StructFields fields = StructFields::Of<N>("NormalParticleExplosion", rows);
    return fields;
}

namespace {
// Shared rows for the particle types. They are made per concrete type P, because a field entry is
// typed on the class it belongs to, even where the member is inherited.
template <class P>
std::vector<FieldInfo> ParticleRows() {
    return {
        Field<P, float>("fY", &P::fY),
        Field<P, float>("frictY", &P::frictY),
        Field<P, float>("frictX", &P::frictX),
    };
}
}  // namespace

const StructFields& FieldsOf(const BaseParticle*) {
    static const std::vector<FieldInfo> rows = ParticleRows<BaseParticle>();
    static const StructFields fields = StructFields::Of<BaseParticle>("BaseParticle", rows);
    return fields;
}

const StructFields& FieldsOf(const ScaleDownParticle*) {
    // The lambda runs once, as the static's initialiser, so the extra row is in place before the
    // table below is built from the list.
    static const std::vector<FieldInfo> rows = [] {
        std::vector<FieldInfo> r = ParticleRows<ScaleDownParticle>();
        r.push_back(Field<ScaleDownParticle, int>("scaleDownAfterXFrames",
                                                  &ScaleDownParticle::scaleDownAfterXFrames));
        return r;
    }();
    static const StructFields fields = StructFields::Of<ScaleDownParticle>("ScaleDownParticle", rows);
    return fields;
}

const StructFields& FieldsOf(const PhysicalParticle*) {
    static const std::vector<FieldInfo> rows = [] {
        std::vector<FieldInfo> r = ParticleRows<PhysicalParticle>();
        // The type's own field goes after the three shared ones.
        r.push_back(Field<PhysicalParticle, float>("size", &PhysicalParticle::size));
        return r;
    }();
    static const StructFields fields = StructFields::Of<PhysicalParticle>("PhysicalParticle", rows);
    return fields;
}

const StructFields& FieldsOf(const EnemySplurt*) {
    // isDoor is the one setting here; the other members are run-time state, and vX and both
    // importance flags are overwritten at "OnInstantiate".
    static const std::vector<FieldInfo> rows = {
        Field<EnemySplurt, bool>("isDoor", &EnemySplurt::isDoor),
    };
    static const StructFields fields = StructFields::Of<EnemySplurt>("EnemySplurt", rows);
    return fields;
}

const StructFields& FieldsOf(const StarMaster*) {
    static const std::vector<FieldInfo> rows = {
        Field<StarMaster, std::string>("fullGraph", &StarMaster::fullGraph),
    };
    static const StructFields fields = StructFields::Of<StarMaster>("StarMaster", rows);
    return fields;
}

const StructFields& FieldsOf(const SetHostAnimationSpeed*) {
    static const std::vector<FieldInfo> rows = {
        Field<SetHostAnimationSpeed, float>("animationSpeed", &SetHostAnimationSpeed::animationSpeed),
    };
    static const StructFields fields = StructFields::Of<SetHostAnimationSpeed>("SetHostAnimationSpeed", rows);
    return fields;
}
