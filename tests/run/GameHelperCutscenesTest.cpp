/*
 * Plays the scripted moments of a run frame by frame and checks what they leave behind: the
 * tutorial, particle bursts, the hero's rainbow and the camera's rise at the end of the story.
 * Each test starts a run with Begin, calls the GameHelper method under test, steps time with Frame
 * where the effect is spread over frames, and closes with EndSession. Timings are counted in
 * frames, so changing a wait in a sequence shifts the expected numbers.
 */
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "effects/Cameraman.h"
#include "effects/NormalParticleExplosion.h"

namespace {
class CutscenesTest : public LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The burst needs the explosion component because the tests read the computed forces from
        // it. The name bursts/none is left unregistered and serves as the case that yields null.
        Templates::Register("bursts/test", [] {
            GameObject* go = GameObject::Create("burst");
            go->AddComponent<Puppet>();
            go->AddComponent<NormalParticleExplosion>();
            return go;
        });
    }

    static int Gummies() { return CountActive("basic1"); }
};

TEST_F(CutscenesTest, TutorialPlacesFourGummiesThenStartsSpawningThenShowsTheStompHelp) {
    progress().firstLaunch = true;
    GameHelper& run = Begin();
    NormalSpawner::percentOne = 0.7f;
    run.TutoSetup();
    EXPECT_FLOAT_EQ(NormalSpawner::percentOne, 0);
    Puppet* plays = GameMaster::allPlaysPuppet.Get();
    // Frame by frame: when each gummy came, when spawning began, when the tutorial ended.
    std::vector<int> gummyFrames;
    int spawnFrame = -1;
    int popupFrame = -1;
    // The popup comes 6 + 16 + 35 = 57 frames after the first gummy, so 130 frames suffice as long
    // as that gummy appears by frame 73.
    for (int frame = 1; frame <= 130; ++frame) {
        const int before = Gummies();
        Frame();
        // Checked before the gummies, so that one appearing on the frame when spawning begins is
        // not taken for a tutorial gummy.
        if (spawnFrame < 0 && plays->GetUpdate("spawnUpdate") != nullptr) spawnFrame = frame;
        if (spawnFrame < 0 && Gummies() > before) gummyFrames.push_back(frame);
        // The tutorial clears firstLaunch when it ends, which is the sign used here for the popup.
        if (popupFrame < 0 && !progress().firstLaunch) popupFrame = frame;
    }
    ASSERT_EQ(gummyFrames.size(), 4u);
    const int first = gummyFrames[0];
    EXPECT_EQ(gummyFrames, (std::vector<int>{first, first + 2, first + 4, first + 6}));
    EXPECT_EQ(spawnFrame, first + 6 + 16);
    EXPECT_EQ(popupFrame, spawnFrame + 35);
    EXPECT_EQ(run.spawnerBasic->specials, run.currentLevel->specialSpawns);
    GameMaster::EndSession();
}

TEST_F(CutscenesTest, LaterRunOnlyResetsTheCrowdRamp) {
    GameHelper& run = Begin();
    run.spawnerBasic->nextSpawn = 1e9f;  // the filler stays quiet
    NormalSpawner::percentOne = 0.7f;
    run.TutoSetup();
    EXPECT_FLOAT_EQ(NormalSpawner::percentOne, 0);
    // Long enough for tutorial gummies to have shown up if the first-launch sequence had been
    // started by mistake.
    Frame(120);
    EXPECT_EQ(Gummies(), 0);
    GameMaster::EndSession();
}

TEST_F(CutscenesTest, BurstsTakeTheirForcesFromTheFieldSpeed) {
    GameHelper& run = Begin();
    run.generalSpeed(100);
    GameObject* source = GameObject::Create("source");
    source->transform().SetPosition({10, 20, 30});
    struct Case {
        bool onEntity, overrideForces;
        float vY, x, y;
    };
    const float g = 100;
    // At field speed 100 the plain x force is 5 + 10 + 17.5 + 90 = 122.5 and the overridden one 5
    // + 98 = 103. The entity form also adds a part of the vertical speed: 4 adds 3 to the plain y
    // force of 3.6, and -20 takes 19.6 from the overridden 3.
    const Case cases[] = {
        {true, false, 4, 5 + 10 + 0.25f * (g - 30) + 0.9f * g, 0.5f * (6 + 1.2f) + 3},
        {true, true, -20, 5 + 0.98f * g, 0.5f * 6 - 19.6f},
        {false, false, 0, 5 + 10 + 0.25f * (g - 30) + 0.9f * g, 0.5f * (6 + 1.2f)},
        {false, true, 0, 5 + 0.98f * g, 0.5f * 6},
    };
    for (const Case& c : cases) {
        GameObject* burst = c.onEntity ? GameHelper::spawnParticles(*source, c.vY, "bursts/test", 1, 2, 5, 6,
                                                                    c.overrideForces, 3)
                                       : GameHelper::spawnParticles(source->transform(), "bursts/test", 1, 2,
                                                                    5, 6, c.overrideForces, 3);
        ASSERT_NE(burst, nullptr);
        const NormalParticleExplosion* e = burst->GetComponent<NormalParticleExplosion>();
        EXPECT_NEAR(e->explosionXForce, c.x, 1e-4) << c.onEntity << c.overrideForces;
        EXPECT_NEAR(e->explosionYForce, c.y, 1e-4) << c.onEntity << c.overrideForces;
        EXPECT_EQ(burst->transform().position(), (Vector3{11, 22, 33}));
    }
    // Slow fields give no extra push below 30.
    run.generalSpeed(20);
    const GameObject* slow =
        GameHelper::spawnParticles(source->transform(), "bursts/test", 0, 0, 0, 0, false);
    // The result is 28. If the 0.25 * (speed - 30) term were allowed to go negative, it would be
    // 25.5.
    EXPECT_NEAR(slow->GetComponent<NormalParticleExplosion>()->explosionXForce, 10 + 0.9f * 20, 1e-4);

    GameObject* off = GameHelper::spawnParticlesOffWorld(source->transform(), "bursts/test", 1, 2, 3);
    ASSERT_NE(off, nullptr);
    // A burst off the world hangs under the camera and has withSpeed off, unlike one placed in the
    // field.
    EXPECT_FALSE(off->GetComponent<NormalParticleExplosion>()->withSpeed);
    EXPECT_EQ(off->transform().parent(), &Cameraman::inst->transform());
    EXPECT_EQ(GameHelper::spawnParticles(source->transform(), "bursts/none", 0, 0, 0, 0, false), nullptr);
    GameMaster::EndSession();
}

TEST_F(CutscenesTest, RainbowCyclesEveryHalfSecondOnTheHerosPuppet) {
    GameHelper& run = Begin();
    run.StartRainbow();
    const Color start{1, 0.23f, 0.23f, 1};
    EXPECT_EQ(GameHelper::rainbowColor, start);
    Puppet* hero = MainChar::instance->gameObject()->GetComponent<Puppet>();
    // The trailing space is part of the tween's key, and the lookup needs it.
    EXPECT_EQ(hero->tweens.count("rainbowColors "), 1u);
    auto near = [](Color a, Color b) {
        return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
    };
    Frame(6);
    EXPECT_TRUE(near(GameHelper::rainbowColor, {0.88f, 0.88f, 0.23f, 1}));
    // The first 6 frames and these 24 make one full cycle of 30, so 6 more land on the same step
    // as before.
    Frame(24);
    Frame(6);  // a second cycle, from its first step again
    EXPECT_TRUE(near(GameHelper::rainbowColor, {0.88f, 0.88f, 0.23f, 1}));
    GameMaster::EndSession();
}

TEST_F(CutscenesTest, StoryEndRaisesTheCameraTwiceWhenNoChiliSavesTheHero) {
    GameHelper& run = Begin();
    Transform& camera = Cameraman::inst->transform();
    // Taken before the cutscene because both rises build on it: 360 and 100, 460 in all. Their sum
    // is what is checked, not their order.
    const float y = camera.position().y;
    run.GameEndCutscene();
    Frame(101);  // the chili check; nothing answers for a chili here
    Frame(60 * 3 + 10);
    EXPECT_NEAR(camera.position().y, y + 360 + 100, 0.5);  // the allies' rise first
    GameMaster::EndSession();
}
}  // namespace
