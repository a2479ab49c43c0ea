#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "effects/CloudGenerator.h"
#include "effects/CottonExplosionBoulders.h"
#include "effects/EffectTypes.h"
#include "effects/Explosion.h"
#include "effects/NormalParticleExplosion.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"

namespace {
class EffectTemplatesTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Templates::Clear();
    }
    void TearDown() override {
        Templates::Clear();
        EngineFixture::TearDown();
    }
};

template <class T>
T* Built(const char* path) {
    GameObject* go = Templates::Instantiate(path);
    EXPECT_NE(go, nullptr) << path;
    if (go == nullptr) return nullptr;
    EXPECT_NE(go->GetComponent<Puppet>(), nullptr) << path << " is pooled";
    return go->GetComponent<T>();
}
}  // namespace

TEST_F(EffectTemplatesTest, EveryEffectPathBuildsItsPooledComponent) {
    LogCapture log;
    for (const char* path : {"MainCharEffects/stompExplosion", "MainCharEffects/quesoroStompExplosion",
                             "MainCharEffects/ExplosionBig", "MainCharEffects/ExplosionMid",
                             "MainCharEffects/ExplosionCakeSplosion", "MainCharEffects/ExplosionFirework",
                             "MainCharEffects/cottonExplosion"})
        EXPECT_NE(Built<Explosion>(path), nullptr) << path;
    EXPECT_TRUE(Built<Explosion>("MainCharEffects/cottonExplosion")->isCottonExplosion);
    EXPECT_FALSE(Built<Explosion>("MainCharEffects/ExplosionBig")->isStompExplosion);
    for (const char* path : {"MainCharEffects/EnemySplurt", "MainCharEffects/EnemySplurtStompSlide",
                             "MainCharEffects/EnemyExplosionSplurt", "MainCharEffects/EnemySplurtDoor"})
        EXPECT_NE(Built<EnemySplurt>(path), nullptr) << path;
    EXPECT_TRUE(Built<EnemySplurt>("MainCharEffects/EnemySplurtDoor")->isDoor);
    EXPECT_NE(Built<CottonExplosionBoulders>("MainCharEffects/CottonBoulder"), nullptr);
    EXPECT_NE(Built<Cloud>("Backgrounds/clouds/cloud"), nullptr);
    EXPECT_NE(Templates::Instantiate("Backgrounds/bgSoClose/bgAssetSoClose"), nullptr);
    EXPECT_NE(Templates::Instantiate("enemies/99_misc/BigSmackExplosion"), nullptr);
    for (const LogLine& line : log.Lines()) ADD_FAILURE() << line.text;
}

TEST_F(EffectTemplatesTest, FireworkSparksBurstWithEveryParticleOfItsTemplate) {
    GameObject* go = Templates::Instantiate("enemies/02_particles/FireworkPart");
    ASSERT_NE(go, nullptr);
    Frame();
    auto* burst = go->GetComponent<NormalParticleExplosion>();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->parts.size(), 8u);
}

// The hero's ground-hit puff is taken from its pool at every hurt; one that never went back
// would stay in play, smoking, for the rest of the game.
TEST_F(EffectTemplatesTest, GroundHitPuffGoesBackToItsPoolOnceTheFieldHasCarriedItOff) {
    GameObject* puff = Puppet::instantiate("MainCharEffects/SplurtBoucaneHitGround", {-2500, -500, 0});
    ASSERT_NE(puff, nullptr);
    Frame(2);
    const Puppet* puppet = puff->GetComponent<Puppet>();
    ASSERT_NE(puppet, nullptr);
    EXPECT_TRUE(puppet->pooled);
    EXPECT_EQ(Puppet::GetStack("MainCharEffects/SplurtBoucaneHitGround").size(), 1u);
}

// Effects the game only places (the firework special's interrupt, the teddy flare's death, the
// hero coming out of a cake door, the smoke of a genie card or the wizard's chest): one that never
// went back would stay in play for the rest of the game, one more at every use.
constexpr const char* kPlacedEffects[] = {"enemies/02_particles/fireworkAlone", "Doors/doorBreak",
                                          "MainCharEffects/wizardChestBoucane"};

TEST_F(EffectTemplatesTest, PlacedEffectIsParkedAtTheEndOfGameplayWhereverItsPiecesAre) {
    for (const char* path : kPlacedEffects) {
        SCOPED_TRACE(path);
        GameObject* effect = Puppet::instantiate(path, {0, 0, -20});
        ASSERT_NE(effect, nullptr);
        Frame();
        const Puppet* puppet = effect->GetComponent<Puppet>();
        ASSERT_NE(puppet, nullptr);
        ASSERT_FALSE(puppet->pooled);
        PuppetMaster::CycleGameplay();
        Frame();
        EXPECT_TRUE(puppet->pooled);
        EXPECT_EQ(Puppet::GetStack(path).size(), 1u);
        // The next placement takes the parked one back rather than making another.
        EXPECT_EQ(Puppet::instantiate(path, {0, 0, -20}), effect);
    }
}

// Effects still out when a run ends: the blasts, which drift with the run and would go with
// it, and the hero stuck in a door's exit. Each is parked instead, so the next run takes it out
// again rather than building another in the middle of its flight.
constexpr const char* kOutWhenTheRunEnds[] = {
    "MainCharEffects/ExplosionBig",          "MainCharEffects/ExplosionMid",
    "MainCharEffects/ExplosionCakeSplosion", "MainCharEffects/ExplosionFirework",
    "MainCharEffects/ExplosionSmall",        "MainCharEffects/ExplosionSoft",
    "MainCharEffects/ExplosionTaco",         "MainCharEffects/stompExplosion",
    "MainCharEffects/quesoroStompExplosion", "MainCharEffects/StuckInDoorExitQM",
    "MainCharEffects/StuckInDoorExitReviz",  "MainCharEffects/StuckInDoorExitMangoA",
    "MainCharEffects/StuckInDoorExitFauvo"};

TEST_F(EffectTemplatesTest, EffectStillOutWhenTheRunEndsIsParkedForTheNextRun) {
    for (const char* path : kOutWhenTheRunEnds) {
        SCOPED_TRACE(path);
        const Handle<GameObject> effect(Puppet::instantiate(path, {0, 0, -20}));
        ASSERT_NE(effect.Get(), nullptr);
        PuppetMaster::CycleGameplay();
        Frame();
        ASSERT_NE(effect.Get(), nullptr) << "parked, not lost with the run";
        EXPECT_TRUE(effect.Get()->GetComponent<Puppet>()->pooled);
        EXPECT_EQ(Puppet::instantiate(path, {0, 0, -20}), effect.Get());
    }
}

// A gummy's splat hangs under what the gummy died on (a door, the field): one still on screen
// when the run ends went down into the pool with its door, out of its own pool's reach, and the
// next splat was made anew, so a long game's splat pools kept growing. Every splat a dying gummy
// leaves is parked in its own pool at the end of gameplay, wherever it hangs.
constexpr const char* kGummySplats[] = {
    "MainCharEffects/EnemySplurt", "MainCharEffects/EnemySplurtDoor", "MainCharEffects/EnemyExplosionSplurt",
    "MainCharEffects/EnemySplurtStompSlide", "MainCharEffects/EnemyExplosionByCottonSplurt"};

TEST_F(EffectTemplatesTest, GummySplatIsParkedInItsOwnPoolAtTheEndOfGameplayWhereverItHangs) {
    for (const char* path : kGummySplats) {
        SCOPED_TRACE(path);
        GameObject* carrier = GameObject::Create("door");
        Handle<GameObject> splat(Puppet::instantiate(path, {0, 0, 20}));
        ASSERT_NE(splat.Get(), nullptr);
        splat.Get()->transform().SetParent(&carrier->transform(), true);
        Frame();
        PuppetMaster::CycleGameplay();
        Frame();
        ASSERT_NE(splat.Get(), nullptr);
        const Puppet* puppet = splat.Get()->GetComponent<Puppet>();
        ASSERT_NE(puppet, nullptr);
        EXPECT_TRUE(puppet->pooled);
        EXPECT_EQ(Puppet::GetStack(path).size(), 1u);
        EXPECT_EQ(Puppet::instantiate(path, {0, 0, 20}), splat.Get());
        Object::Destroy(carrier);
        Frame();
    }
}

// One-shot effects pop and go back to their pools a moment later. Each of these once stayed in
// play for good, one more at every use: the photographer's flash had no sprite to grow, the
// genie's smoke and the stopwatch's flash had nothing that ever parked them.
TEST_F(EffectTemplatesTest, OneShotEffectsPopAndGoBackToTheirPools) {
    for (const char* path :
         {"fairies/Smack", "MainCharEffects/wizardChestBoucane", "MainCharEffects/WhiteFlashOnInstance"}) {
        SCOPED_TRACE(path);
        GameObject* effect = Puppet::instantiate(path, {0, 0, -20});
        ASSERT_NE(effect, nullptr);
        const Puppet* puppet = effect->GetComponent<Puppet>();
        ASSERT_NE(puppet, nullptr);
        for (int frame = 0; frame < 60 && !puppet->pooled; ++frame) Frame();
        EXPECT_TRUE(puppet->pooled);
        EXPECT_EQ(Puppet::instantiate(path, {0, 0, -20}), effect) << "the next one takes the parked one back";
    }
}

TEST_F(EffectTemplatesTest, LoneFireworkBurstsWhenPlacedAndGoesBackToItsPoolOnceItsSparksHaveFallen) {
    const char* path = "enemies/02_particles/fireworkAlone";
    GameObject* firework = Puppet::instantiate(path, {0, 0, -20});
    ASSERT_NE(firework, nullptr);
    Frame();
    const auto* burst = firework->GetComponent<NormalParticleExplosion>();
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->running());
    const Puppet* puppet = firework->GetComponent<Puppet>();
    for (int frame = 0; frame < 60 * 20 && !puppet->pooled; ++frame) Frame();
    EXPECT_TRUE(puppet->pooled);
    EXPECT_FALSE(burst->running());
}
