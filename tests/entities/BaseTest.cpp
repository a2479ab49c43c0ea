/*
 * Exercises what Base gives its entities: starting clips, caching a collider, moving each frame,
 * turning to face a side and passing contacts to Attack. Toucher records every Attack it receives,
 * and Entity builds one around a Puppet, a SpriteAnimator and, when asked, a Timeline. Motion is
 * checked by running frames and comparing positions, while contacts are checked by calling
 * CheckCollisions by hand, with no frame in between.
 */
#include "entities/Base.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/TimeScale.h"
#include "entities/BasicSimpleEntity.h"
#include "entities/FakeCollider.h"
#include "entities/SpriteAnimator.h"
#include "framework/Puppet.h"

namespace {
// An entity that notes which Attack a contact reached.
class Toucher : public BasicSimpleEntity {
  public:
    std::vector<std::string> attacks;
    void Attack(Base* colliding, const std::string& identity) override {
        // The suffix tells whether a Base came with the contact, so a single string comparison
        // covers both the identity and the pointer.
        attacks.push_back(identity + (colliding != nullptr ? ":base" : ":none"));
    }
    void Attack(FakeCollider* other) override { attacks.push_back(other != nullptr ? "collider" : "null"); }
};

class BaseTest : public EngineFixture {
  protected:
    // A moving entity with a puppet that runs in every game state; with a timeline when asked.
    static Toucher* Entity(bool withTimeline, float timelineScale = 1) {
        GameObject* go = GameObject::Create("entity");
        // Kept inactive until every component is on, so whatever activation starts finds the
        // Puppet, the Timeline and the animator already there.
        go->SetActive(false);
        go->AddComponent<Puppet>()->activeState = GameState::Generic;
        if (withTimeline) go->AddComponent<Timeline>()->localTimeScale = timelineScale;
        go->AddComponent<SpriteAnimator>();
        Toucher* e = go->AddComponent<Toucher>();
        go->SetActive(true);
        return e;
    }
    static FakeCollider* Collider(GameObject* go, float radius) {
        FakeCollider* c = go->AddComponent<FakeCollider>();
        c->radius = radius;
        return c;
    }
};

TEST_F(BaseTest, PlayAnimSkipsTheClipAlreadyStartedUnlessForced) {
    Toucher* e = Entity(false);
    SpriteAnimator* animator = e->anim();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(e->playAnim("run", false));
    // The refused request must also leave starts() at 1; only the forced one restarts the clip and
    // brings it to 2.
    EXPECT_FALSE(e->playAnim("run", false));
    EXPECT_EQ(animator->starts(), 1);
    EXPECT_TRUE(e->playAnim("run", true));
    EXPECT_EQ(animator->starts(), 2);
    EXPECT_EQ(animator->currentClip(), "run");
}

TEST_F(BaseTest, RotateVectorTurnsCounterClockwise) {
    // (1, 0) turned by 90 degrees lands on (0, 1), where a clockwise turn would give (0, -1). The
    // tolerance absorbs the rounding of the sine and cosine.
    const Vector2 v = Base::rotateVector({1, 0}, 90);
    EXPECT_NEAR(v.x, 0, 1e-6);
    EXPECT_NEAR(v.y, 1, 1e-6);
}

TEST_F(BaseTest, CacheLooksAgainOnceItsComponentIsGone) {
    Toucher* e = Entity(false);
    EXPECT_EQ(e->col(), nullptr);
    FakeCollider* first = Collider(e->gameObject(), 1);
    EXPECT_EQ(e->col(), first);  // a miss was not remembered
    // Destroyed at once and not at the end of a frame, because the next line already expects the
    // cached pointer to be dropped.
    Object::DestroyImmediate(first);
    EXPECT_EQ(e->col(), nullptr);
    FakeCollider* second = Collider(e->gameObject(), 1);
    EXPECT_EQ(e->col(), second);
}

TEST_F(BaseTest, TimelineAtHalfMovesHalfAsFar) {
    Toucher* plain = Entity(false);
    Toucher* slowed = Entity(true, 0.5f);
    plain->vX = slowed->vX = 10;
    plain->vY = slowed->vY = -4;
    Frame();  // first frame: the entities enter the field
    // Sampled after the entering frame, so the differences cover exactly three frames: 3 * 10 = 30
    // and 3 * -4 = -12, halved to 15 and -6 on the timeline at 0.5.
    const Vector3 p0 = plain->transform().position();
    const Vector3 s0 = slowed->transform().position();
    Frame(3);
    const Vector3 p1 = plain->transform().position();
    const Vector3 s1 = slowed->transform().position();
    EXPECT_NEAR(p1.x - p0.x, 30, 0.01);
    EXPECT_NEAR(p1.y - p0.y, -12, 0.01);
    EXPECT_NEAR(s1.x - s0.x, 15, 0.01);
    EXPECT_NEAR(s1.y - s0.y, -6, 0.01);
}

TEST_F(BaseTest, ContactsReachAttackOnlyFromTheContactLayer) {
    struct Case {
        const char* name;
        int layer;
        bool otherHasBase;
        std::vector<std::string> expected;
    };
    // Layer 10 is the one that lets contacts through. "basic" is the identity a Base reports when
    // its colIdentity was not set.
    const Case cases[] = {
        {"entity on the contact layer", 10, true, {"basic:base"}},
        {"bare collider on the contact layer", 10, false, {"collider"}},
        {"entity on another layer", 0, true, {}},
        {"bare collider on another layer", 3, false, {}},
    };
    for (const Case& c : cases) {
        // No object here is given a position, so without the reset those of an earlier case could
        // still overlap this tester and add attacks.
        Engine::Reset();
        Toucher* hero = Entity(false);
        FakeCollider* tester = Collider(hero->gameObject(), 10);
        GameObject* other = GameObject::Create("other");
        other->layer = c.layer;
        if (c.otherHasBase) other->AddComponent<Base>();
        Collider(other, 10);
        tester->CheckCollisions();
        EXPECT_EQ(hero->attacks, c.expected) << c.name;
    }
}

TEST_F(BaseTest, ContactIdentityComesFromTheColliderTarget) {
    Toucher* hero = Entity(false);
    FakeCollider* tester = Collider(hero->gameObject(), 10);
    GameObject* body = GameObject::Create("body");
    body->AddComponent<Base>()->colIdentity = "cashbag";
    GameObject* part = GameObject::Create("part");
    part->layer = 10;
    part->transform().SetParent(&body->transform(), false);
    FakeCollider* c = part->AddComponent<FakeCollider>();
    c->radius = 10;
    // The collider sits on the part, but its attached body is the object that holds the Base.
    c->attachedRigidbody = Handle<GameObject>(body);
    tester->CheckCollisions();
    EXPECT_EQ(hero->attacks, (std::vector<std::string>{"cashbag:base"}));  // the parent's Base is found
}

TEST_F(BaseTest, LooksStraightMirrorsAboutTheVerticalAxis) {
    Toucher* e = Entity(false);
    e->transform().SetLocalEulerAngles({0, 0, -30});
    e->looksStraight(false);
    EXPECT_FLOAT_EQ(e->transform().localEulerAngles().y, 180);
    // The z of -30 reads back as 330, since angles are reported from 0 to 360; only y was changed
    // by the turn.
    EXPECT_FLOAT_EQ(e->transform().localEulerAngles().z, 330);
    // A y of 90 belongs to neither facing, so it shows whether the repeated call wrote anything.
    e->transform().SetLocalEulerAngles({0, 90, 0});
    e->looksStraight(false);  // unchanged value: the rotation is left alone
    EXPECT_FLOAT_EQ(e->transform().localEulerAngles().y, 90);
    e->looksStraight(true);
    EXPECT_FLOAT_EQ(e->transform().localEulerAngles().y, 0);
}

TEST_F(BaseTest, TakenAgainFromThePoolRegistersItsMotionAfresh) {
    Toucher* e = Entity(false);
    e->vX = 6;
    Frame();
    Puppet* puppet = e->pup();
    puppet->SetUpdate(nullptr, "mainUpdate");
    const float before = e->x();
    Frame();
    EXPECT_FLOAT_EQ(e->x(), before);  // no motion without the update
    // Repeats what an entity hears when it is taken from the pool; it must register "mainUpdate"
    // again, after which one frame moves it by its vX of 6.
    e->gameObject()->SendMessage("OnInstantiate");
    Frame();
    EXPECT_NEAR(e->x() - before, 6, 0.01);
}
}  // namespace
