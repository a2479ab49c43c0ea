/*
 * Throws the bag up and to the left, then lets it sink slowly while it spins. Each way out shown
 * here ends in GetDestroyed, which pools the bag and reports nothing itself; only the loss off the
 * left side is reported, from update().
 */
#include "entities/PricklyCash.h"

#include "data/MissionMaster2.h"
#include "effects/Explosion.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"

void PricklyCash::OnInstantiate() {
    BasicSimpleEntity::OnInstantiate();
    looksStraight(true);
    vX = -20;
    vY = 8;
    // A slow spin backwards: -1 or -2 degrees a pass.
    vR = static_cast<float>(Random::Range(-2, 0));
    colIdentity = "cashbag";
}

void PricklyCash::update() {
    BasicSimpleEntity::update();
    // The bag climbs for about 53 passes, 8 / 0.15. Once it falls, the 5% loss per pass holds its
    // speed near -2.85, where pull and loss cancel out.
    vY -= 0.15f;
    if (vY < 0) vY *= 0.95f;
    Vector3 angles = transform().localEulerAngles();
    angles.z += vR;
    transform().SetLocalEulerAngles(angles);
    if (x() < kLost) {
        MissionMaster2::Call("PricklyNotCaught");
        GetDestroyed();
    }
}

void PricklyCash::dieForNothing() {
    const Vector3 at = transform().position();
    // Set 30 lower in z than the bag, at the same x and y.
    if (GameObject* go = Puppet::instantiate("MainCharEffects/ExplosionSmall", {at.x, at.y, at.z - 30}))
        if (Explosion* blast = go->GetComponent<Explosion>()) blast->init2(1, {});
    GetDestroyed();
}

void PricklyCash::GetDestroyed() {
    if (Puppet* puppet = pup())
        puppet->Pool();
    else
        gameObject()->SetActive(false);
}

const StructFields& FieldsOf(const PricklyCash*) {
    static const std::vector<FieldInfo> rows = {
        Field<PricklyCash, std::string>("colIdentity", &PricklyCash::colIdentity),
        Field<PricklyCash, float>("vR", &PricklyCash::vR),
    };
    static const StructFields fields = StructFields::Of<PricklyCash>("PricklyCash", rows);
    return fields;
}
