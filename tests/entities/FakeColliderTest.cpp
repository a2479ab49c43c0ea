#include "entities/FakeCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"

namespace {
// Records every collider it is told about, and can switch colliders off on a chosen message.
class ContactLog : public Component {
  public:
    std::vector<FakeCollider*> met;
    std::function<void(FakeCollider*)> onMessage;
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override {
        if (name != "OnFakeTriggerEnter2D") return false;
        auto* other = dynamic_cast<FakeCollider*>(std::get<Object*>(arg));
        met.push_back(other);
        if (onMessage) onMessage(other);
        return true;
    }
};

class FakeColliderTest : public EngineFixture {
  protected:
    static FakeCollider* Circle(Vector2 at, float radius) {
        GameObject* go = GameObject::Create("circle");
        go->transform().SetPosition({at.x, at.y, 0});
        FakeCollider* c = go->AddComponent<FakeCollider>();
        c->radius = radius;
        return c;
    }
    // A tester at the origin whose own object logs the contacts.
    FakeCollider* Tester(float radius = 10) {
        FakeCollider* c = Circle({0, 0}, radius);
        log = c->gameObject()->AddComponent<ContactLog>();
        return c;
    }
    ContactLog* log = nullptr;
};

TEST_F(FakeColliderTest, PairTestIsStrictWithSignedQuickRejects) {
    struct Case {
        Vector2 other;
        bool overlaps;
    };
    const Case cases[] = {
        {{20, 0}, false},          // only touching
        {{19.99f, 0}, true},       // just inside
        {{-19.99f, 0}, true},      // to the left, inside
        {{-1000, 0}, false},       // far left: passes the quick test, fails the distance
        {{0, 20}, false},          // touching above
        {{0, -19.99f}, true},      // just inside below
        {{14.14f, 14.14f}, true},  // diagonal, just inside
        {{14.15f, 14.15f}, false},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        FakeCollider* a = Tester();
        FakeCollider* b = Circle(c.other, 10);
        EXPECT_EQ(a->Overlaps(*b, a->position()), c.overlaps) << c.other.x << ", " << c.other.y;
        EXPECT_EQ(a->GetCollisionList().size(), c.overlaps ? 1u : 0u) << c.other.x << ", " << c.other.y;
    }
}

TEST_F(FakeColliderTest, ContactsArriveNewestFirstOncePerCollider) {
    FakeCollider* first = Circle({5, 0}, 10);
    FakeCollider* second = Circle({-5, 0}, 10);
    Circle({500, 0}, 10);  // out of reach
    FakeCollider* a = Tester();
    FakeCollider* third = Circle({0, 5}, 10);
    a->CheckCollisions();
    EXPECT_EQ(log->met, (std::vector<FakeCollider*>{third, second, first}));
    EXPECT_EQ(a->GetCollisionList(), (std::vector<FakeCollider*>{third, second, first}));
}

TEST_F(FakeColliderTest, ReceiverSwitchingCollidersOffNeitherRepeatsNorSkipsAny) {
    struct Case {
        const char* name;
        int switchOffOnMessage;        // which message (0 = first) switches colliders off
        std::vector<int> switchedOff;  // indices into the circles
        std::vector<int> expectedMet;
    };
    const Case cases[] = {
        // Two entries below the walk go at once: the walk keeps to the ones still there.
        {"two below", 0, {0, 1}, {4, 3, 2}},
        // One entry below shifts the rest down: the collider just met must not come again.
        {"one below", 1, {0}, {4, 3, 2, 1}},
        // The one just met and one above it: nothing left out.
        {"itself and above", 1, {3, 4}, {4, 3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        std::vector<FakeCollider*> circles;
        for (int i = 0; i < 5; ++i) circles.push_back(Circle({static_cast<float>(i), 0}, 10));
        FakeCollider* a = Tester();
        int messages = 0;
        log->onMessage = [&](FakeCollider*) {
            if (messages++ != c.switchOffOnMessage) return;
            for (int i : c.switchedOff) circles[static_cast<size_t>(i)]->SetEnabled(false);
        };
        a->CheckCollisions();
        std::vector<FakeCollider*> expected;
        for (int i : c.expectedMet) expected.push_back(circles[static_cast<size_t>(i)]);
        EXPECT_EQ(log->met, expected) << c.name;
    }
}

TEST_F(FakeColliderTest, SwitchedOffTesterMeetsNothing) {
    Circle({1, 0}, 10);
    FakeCollider* a = Tester();
    a->SetEnabled(false);
    EXPECT_TRUE(a->GetCollisionList().empty());
    a->CheckCollisions();
    a->checkIfAtMyRight();
    EXPECT_TRUE(log->met.empty());
}

TEST_F(FakeColliderTest, ListFollowsSwitchingAndDestruction) {
    FakeCollider* a = Circle({0, 0}, 1);
    FakeCollider* b = Circle({0, 0}, 1);
    EXPECT_EQ(FakeCollider::allCols.size(), 2u);
    a->SetEnabled(false);
    a->SetEnabled(true);
    ASSERT_EQ(FakeCollider::allCols.size(), 2u);
    EXPECT_EQ(FakeCollider::allCols.back().Get(), a);  // switching on again appends
    Object::DestroyImmediate(b->gameObject());
    ASSERT_EQ(FakeCollider::allCols.size(), 1u);
    EXPECT_EQ(FakeCollider::allCols.front().Get(), a);
}

TEST_F(FakeColliderTest, SweepToTheRightIgnoresHeight) {
    FakeCollider* above = Circle({0, 10000}, 10);
    Circle({-25, 0}, 10);  // wholly to the left: 25 > 10 + 10
    FakeCollider* edge = Circle({-19, 0}, 10);
    FakeCollider* a = Tester();
    a->checkIfAtMyRight();
    EXPECT_EQ(log->met, (std::vector<FakeCollider*>{edge, above}));
}

TEST_F(FakeColliderTest, ZoneIncludesItsEdgesAndFlatBoxes) {
    FakeCollider* corner = Circle({50, 50}, 1);
    FakeCollider* inside = Circle({0, 0}, 1);
    Circle({50.01f, 0}, 1);
    EXPECT_EQ(FakeCollider::GetAllInZone({0, 0, 0}, {100, 100, 0}),
              (std::vector<FakeCollider*>{inside, corner}));
    EXPECT_TRUE(FakeCollider::GetAllInZone({0, 0, 5}, {100, 100, 2}).empty());  // the plane z = 0 is outside
}

TEST_F(FakeColliderTest, WedgeHoldsWhatLiesBetweenItsRays) {
    // Left ray straight up, right ray up and to the right at 45 degrees.
    FakeCollider* between = Circle({20, 50}, 1);
    Circle({50, 20}, 1);  // under the right ray
    Circle({0, 50}, 1);   // on the left ray: the test is strict
    FakeCollider* between2 = Circle({40, 90}, 1);
    EXPECT_EQ(FakeCollider::GetAllInCustomCoords({0, 0}, {0, 100}, {0, 0}, {100, 100}),
              (std::vector<FakeCollider*>{between, between2}));
}

TEST_F(FakeColliderTest, PointOnTheCircleTouches) {
    FakeCollider* c = Circle({10, 0}, 5);
    EXPECT_TRUE(c->TouchesPoint({15, 0}));
    EXPECT_FALSE(c->TouchesPoint({15.01f, 0}));
}

TEST_F(FakeColliderTest, OffsetTurnsWithTheObjectButRadiusDoesNotScale) {
    FakeCollider* c = Circle({0, 0}, 5);
    c->offset = {10, 0};
    c->transform().SetLocalEulerAngles({0, 0, 90});
    c->transform().SetLocalScale({2, 2, 2});
    EXPECT_NEAR(c->position().x, 0, 1e-3);
    EXPECT_NEAR(c->position().y, 20, 1e-3);
    EXPECT_FALSE(c->TouchesPoint({0, 26}));
}
}  // namespace
