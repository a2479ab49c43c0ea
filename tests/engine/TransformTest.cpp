/*
 * Compares the cached world values of transforms with an independent reckoning made from local
 * values only. The Chain functions walk the parent links and cache nothing, so they give the
 * expected result after any change to the hierarchy. Most tests follow one order: build a tree,
 * read it so the caches fill, change something, then compare. Skipping the read would leave
 * nothing out of date, and a missed invalidation would go unseen. Other tests compare shortcut
 * paths bit for bit with the full arithmetic, or count heap allocations while children leave and
 * return.
 */
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "HeapProbe.h"
#include "engine/GameObject.h"

// World placement and activity are cached on the transform; these tests change the hierarchy
// after every cache has been read, and check the world values against the chain worked out
// link by link from the local values.
namespace {
// Takes a point from t's own space to world space: scale, then rotate, then add the local
// position, and again for the parent up to the root. With scale 2, a half turn about z and
// position (5, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), then (-2, 0, 0), then (3, 0, 0).
Vector3 ChainPoint(const Transform& t, Vector3 p) {
    Vector3 inParent = t.localPosition() + t.localRotation().Rotate(Vector3::Scale(t.localScale(), p));
    return t.parent() != nullptr ? ChainPoint(*t.parent(), inParent) : inParent;
}
// A local position is already expressed in the parent's space, so the walk starts at the parent;
// the object's own rotation and scale do not move it.
Vector3 ChainPosition(const Transform& t) {
    return t.parent() != nullptr ? ChainPoint(*t.parent(), t.localPosition()) : t.localPosition();
}
// The parent's rotation stands on the left, so the local turn is applied first. It starts from the
// Euler angles and not from localRotation(), which makes it a check on how the two agree as well.
Quaternion ChainRotation(const Transform& t) {
    Quaternion local = Quaternion::Euler(t.localEulerAngles());
    return t.parent() != nullptr ? ChainRotation(*t.parent()) * local : local;
}
// Scales multiply component by component and rotations are left out: a leaf of (-1, 1, 1) directly
// under a parent of (0.5, 0.5, 1) gives (-0.5, 0.5, 1).
Vector3 ChainScale(const Transform& t) {
    return t.parent() != nullptr ? Vector3::Scale(ChainScale(*t.parent()), t.localScale()) : t.localScale();
}
// The object's own switch counts as well, so the walk begins at the object itself; one
// switched-off link is enough to make it inactive.
bool ChainActive(const GameObject& go) {
    for (const Transform* t = &go.transform(); t != nullptr; t = t->parent()) {
        if (!t->gameObject()->activeSelf()) return false;
    }
    return true;
}

// Uses EXPECT and not ASSERT, so one wrong axis does not hide the others or stop the remaining
// cases.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}

// Compares the world values of one object with its chain. The label carries the case and the
// object's name, since the same checks run for several objects and many cases.
void ExpectMatchesChain(const Transform& t, const std::string& what) {
    const std::string who = what + " (" + t.gameObject()->name() + ")";
    ExpectNear(t.position(), ChainPosition(t), who + " position");
    Quaternion q = t.rotation();
    Quaternion r = ChainRotation(t);
    // q and -q are the same rotation; compare what they do to two axes.
    ExpectNear(q.Rotate({1, 0, 0}), r.Rotate({1, 0, 0}), who + " rotation");
    ExpectNear(q.Rotate({0, 1, 0}), r.Rotate({0, 1, 0}), who + " rotation");
    ExpectNear(t.up(), r.Rotate({0, 1, 0}), who + " up");
    ExpectNear(t.lossyScale(), ChainScale(t), who + " scale");
    // Different Euler angles can describe one rotation, so the angles are not compared as numbers.
    // Both rotations are applied to a vector that lies on no axis, where a wrong turn about x, y
    // or z shows.
    ExpectNear(Quaternion::Euler(t.eulerAngles()).Rotate({1, 2, 3}), r.Rotate({1, 2, 3}), who + " euler");
    ExpectNear(t.localRotation().Rotate({1, 2, 3}), Quaternion::Euler(t.localEulerAngles()).Rotate({1, 2, 3}),
               who + " local rotation");
}

// The members are public because the case lambdas reach them through a TransformTest&; a test
// class derived from this one could not use protected members that way.
class TransformTest : public EngineFixture {
  public:
    void SetUp() override {
        // The base fixture is set up first, since Build already creates objects in the engine.
        EngineFixture::SetUp();
        Build();
    }
    // A fresh world holding root > mid > leaf, and `other` beside them.
    void Build() {
        // The reset drops the world of the case before, so pointers taken earlier must not be used
        // after a Build; the four fields are filled again below.
        Engine::Reset();
        root = GameObject::Create("root");
        mid = GameObject::Create("mid");
        leaf = GameObject::Create("leaf");
        other = GameObject::Create("other");
        // The links are made before any placement is set, and with false, so the values written
        // below are the local values the tests start from.
        mid->transform().SetParent(&root->transform(), false);
        leaf->transform().SetParent(&mid->transform(), false);
        // The root has no parent, so its world position and its local position are the same thing.
        root->transform().SetPosition({10, 5, 0});
        root->transform().SetLocalEulerAngles({0, 0, 30});
        root->transform().SetLocalScale({2, 3, 1});
        mid->transform().SetLocalPosition({4, -2, 1});
        mid->transform().SetLocalEulerAngles({0, 0, 45});
        leaf->transform().SetLocalPosition({1, 1, 0});
        // The mirrored axis brings a negative scale into the chain.
        leaf->transform().SetLocalScale({-1, 1, 1});
        other->transform().SetPosition({-7, 2, 0});
        other->transform().SetLocalEulerAngles({0, 0, 200});
        other->transform().SetLocalScale({0.5f, 0.5f, 1});
    }
    // Reads everything, so the caches are full before a change.
    void ReadAll() {
        // The values are thrown away on purpose; the calls matter only for the caching they cause.
        for (GameObject* go : {root, mid, leaf, other}) {
            (void)go->transform().position();
            (void)go->transform().rotation();
            (void)go->transform().eulerAngles();
            (void)go->transform().lossyScale();
            (void)go->activeInHierarchy();
        }
    }
    // These point at objects of the current world and do not own them.
    GameObject* root = nullptr;
    GameObject* mid = nullptr;
    GameObject* leaf = nullptr;
    GameObject* other = nullptr;
};
}  // namespace

TEST_F(TransformTest, WorldPlacementFollowsEveryChangeAboveAndAtTheObject) {
    struct Case {
        const char* name;
        std::function<void(TransformTest&)> change;
    };
    // Each entry makes its change on a freshly built and fully read tree. The entries cover local
    // and world setters, moves in either set of axes, and changes of parent.
    const std::vector<Case> cases = {
        {"root world position",
         [](TransformTest& f) {
             f.root->transform().SetPosition({-3, 8, 2});
         }},
        {"mid local position",
         [](TransformTest& f) {
             f.mid->transform().SetLocalPosition({0, 9, 0});
         }},
        {"leaf world position",
         [](TransformTest& f) {
             // Setting a world position below a turned and scaled parent has to be solved back
             // into a local one, and reading it must return the same place.
             f.leaf->transform().SetPosition({1, 2, 3});
         }},
        {"root local rotation",
         [](TransformTest& f) {
             f.root->transform().SetLocalEulerAngles({0, 0, 135});
         }},
        {"mid world rotation",
         [](TransformTest& f) {
             f.mid->transform().SetEulerAngles({0, 0, 10});
         }},
        {"root scale",
         [](TransformTest& f) {
             f.root->transform().SetLocalScale({-1, 0.5f, 2});
         }},
        {"mid translated in its own axes",
         [](TransformTest& f) {
             f.mid->transform().Translate({3, 0, 0}, Transform::Space::Self);
         }},
        {"mid translated in its parent's axes",
         [](TransformTest& f) {
             f.mid->transform().Translate({0, 3, 0}, Transform::Space::Parent);
         }},
        {"mid re-parented keeping its place",
         [](TransformTest& f) { f.mid->transform().SetParent(&f.other->transform(), true); }},
        {"mid re-parented keeping its local values",
         [](TransformTest& f) { f.mid->transform().SetParent(&f.other->transform(), false); }},
        {"new parent moved after a re-parent",
         [](TransformTest& f) {
             f.mid->transform().SetParent(&f.other->transform(), false);
             // Fills the caches again under the new parent. Otherwise they would still be out of
             // date from the re-parenting, and the moves that follow would prove nothing about the
             // new link.
             f.ReadAll();
             f.other->transform().SetPosition({100, 0, 0});
             f.other->transform().SetLocalEulerAngles({0, 0, 90});
         }},
        {"old parent moved after a detach",
         [](TransformTest& f) {
             f.mid->transform().DetachFromParent();
             // With mid's caches full once more, moving the old root must leave mid and leaf
             // alone: their chain now ends at mid.
             f.ReadAll();
             f.root->transform().SetPosition({50, 50, 0});
             f.root->transform().SetLocalScale({4, 4, 4});
         }},
        {"leaf changed first, then the root",
         [](TransformTest& f) {
             // The leaf is already out of date when the root moves, while mid is not. The root's
             // change must still reach both.
             f.leaf->transform().SetLocalPosition({2, 0, 0});
             f.root->transform().SetPosition({0, 0, 0});
         }},
    };
    for (const Case& c : cases) {
        Build();
        ReadAll();
        c.change(*this);
        // All four objects are compared, including those the change should have left where they
        // were.
        for (GameObject* go : {root, mid, leaf, other}) ExpectMatchesChain(go->transform(), c.name);
    }
}

TEST_F(TransformTest, ObjectReadBeforeItsParentsStillFollowsThem) {
    // One read per cached world value, so each is tried as the only thing known about the leaf.
    const std::vector<std::function<void(Transform&)>> reads = {
        [](Transform& t) { (void)t.position(); },
        [](Transform& t) { (void)t.rotation(); },
        [](Transform& t) { (void)t.eulerAngles(); },
        [](Transform& t) { (void)t.lossyScale(); },
    };
    for (size_t i = 0; i < reads.size(); ++i) {
        Build();
        reads[i](leaf->transform());  // the only read: nothing above has been worked out
        // These changes have to reach the leaf through mid, although neither mid nor root was
        // asked for its placement directly.
        root->transform().SetPosition({-30, 1, 0});
        root->transform().SetLocalEulerAngles({0, 0, 300});
        root->transform().SetLocalScale({5, 1, 1});
        ExpectMatchesChain(leaf->transform(), "read " + std::to_string(i) + " first");
    }
}

TEST_F(TransformTest, PointsUnderAPlainParentGiveTheSameBitsAsTheFullRotation) {
    // A parent that neither turns nor scales takes a short way; it must agree with the full
    // rotation to the bit, signed zeros and infinities included.
    constexpr float inf = std::numeric_limits<float>::infinity();
    const std::vector<Vector3> places = {{3, -2, 5}, {0, 4, 0}, {-0.0f, -0.0f, -0.0f}, {0, 0, 0}};
    // The last point holds values below the smallest normal float, so a path that flushed them to
    // zero would be caught.
    const std::vector<Vector3> points = {{1, 2, 3},    {-0.0f, 1, 0}, {0, -0.0f, -0.0f},
                                         {-3, -2, -5}, {inf, 1, 1},   {1e-40f, -1e-40f, 0}};
    // Comparing floats with == would take -0 for 0, and would fail on a NaN even when both sides
    // hold the same one. The bit patterns avoid both.
    auto bits = [](Vector3 v) {
        return std::vector<uint32_t>{std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y),
                                     std::bit_cast<uint32_t>(v.z)};
    };
    for (Vector3 place : places) {
        // This object has no parent, so its own local values are the whole of the conversion being
        // tested.
        Transform& t = other->transform();
        t.SetLocalEulerAngles({0, 0, 0});
        t.SetLocalScale({1, 1, 1});
        t.SetLocalPosition(place);
        for (Vector3 p : points) {
            // The long way is written out in full, in the order scale, rotate, add, because float
            // results depend on the order of the operations.
            const Vector3 full = place + t.localRotation().Rotate(Vector3::Scale(t.localScale(), p));
            EXPECT_EQ(bits(t.TransformPoint(p)), bits(full)) << p.x << "," << p.y << "," << p.z;
            // The scale is 1 on all axes here, so the way back needs no division.
            const Vector3 back = t.localRotation().Inverse().Rotate(p - place);
            EXPECT_EQ(bits(t.InverseTransformPoint(p)), bits(back)) << p.x << "," << p.y << "," << p.z;
        }
    }
}

TEST_F(TransformTest, MovesUnderAContainerAtTheOriginKeepTheBitsOfTheFullWay) {
    // A plain container at the root's origin passes points through and keeps the moved
    // object's world position at once; both must be what the full rotation gives, signed zeros
    // and infinities included, whether the container's own placement was read or not.
    constexpr float inf = std::numeric_limits<float>::infinity();
    const std::vector<Vector3> points = {{1, 2, 3},        {-4, 5.5f, 0},     {-0.0f, 1, 0}, {0, -0.0f, -0.0f},
                                         {-3, -2, -0.0f}, {inf, 1, 0},       {1e-40f, -1e-40f, 0}};
    auto bits = [](Vector3 v) {
        return std::vector<uint32_t>{std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y),
                                     std::bit_cast<uint32_t>(v.z)};
    };
    GameObject* container = GameObject::Create("container");
    GameObject* mover = GameObject::Create("mover");
    GameObject* rider = GameObject::Create("rider");
    mover->transform().SetParent(&container->transform(), false);
    rider->transform().SetParent(&mover->transform(), false);
    // The rider stands off the mover's origin and is never written again, so its world position
    // can only change by following the mover.
    rider->transform().SetLocalPosition({2, -1, 0});
    for (bool containerRead : {true, false}) {
        for (Vector3 p : points) {
            // Everything read, then the container away and back, so its placement is freshly
            // marked unless it is read again.
            (void)rider->transform().position();
            // The detour ends where it began, yet both writes count as changes: the container's
            // numbers are the same as before, but its cached placement is out of date.
            container->transform().SetLocalPosition({5, 5, 5});
            container->transform().SetLocalPosition({});
            if (containerRead) (void)container->transform().position();
            // Subtracting a zero position is kept as a step of the full way, so the expected bits
            // come from the same arithmetic.
            const Vector3 local = container->transform().localRotation().Inverse().Rotate(p - Vector3{});
            const std::string what = std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) +
                                     (containerRead ? " (container read)" : " (container not read)");
            mover->transform().SetPosition(p);
            EXPECT_EQ(bits(mover->transform().localPosition()), bits(local)) << what;
            EXPECT_EQ(bits(mover->transform().position()), bits(ChainPosition(mover->transform()))) << what;
            // What hangs below follows the move.
            EXPECT_EQ(bits(rider->transform().position()), bits(ChainPosition(rider->transform()))) << what;
        }
    }
}

TEST_F(TransformTest, SetPositionLandsWhereAskedUnderARotatedScaledParent) {
    ReadAll();
    leaf->transform().SetPosition({12, -4, 3});
    ExpectNear(leaf->transform().position(), {12, -4, 3}, "leaf");
    // Only the root's position changes, from (10, 5, 0) to (20, 5, 0). Its rotation and scale
    // stay, so everything below shifts by the same (10, 0, 0).
    root->transform().SetPosition({20, 5, 0});
    ExpectNear(leaf->transform().position(), {22, -4, 3}, "leaf after the root moved by (10, 0, 0)");
}

TEST_F(TransformTest, SiblingsLeftAfterADestroyStillFollowTheirParent) {
    std::vector<GameObject*> kids;
    for (int i = 0; i < 3; ++i) {
        kids.push_back(GameObject::Create("kid" + std::to_string(i)));
        kids.back()->transform().SetParent(&mid->transform(), false);
        kids.back()->transform().SetLocalPosition({static_cast<float>(i), 0, 0});
    }
    ReadAll();
    // ReadAll knows only the four fixture objects, so the children made here are read separately.
    for (GameObject* kid : kids) (void)kid->transform().position();
    Object::DestroyImmediate(kids[1]);  // leaves a gap in mid's child list
    (void)kids[2]->transform().position();
    mid->transform().SetLocalPosition({-20, 0, 0});
    // The children on both sides of the gap are checked, as is the leaf, which was mid's child
    // before them. A walk that stopped at the gap would miss the last one.
    ExpectMatchesChain(kids[0]->transform(), "first kid");
    ExpectMatchesChain(kids[2]->transform(), "last kid");
    ExpectMatchesChain(leaf->transform(), "leaf");
}

// A child lifted out and put back, again and again (a button whose reactions play while it
// stands outside its page), comes back last each time; the parent's list closes the hole the
// child left instead of growing past the most children it ever held.
TEST_F(TransformTest, AChildThatLeavesAndComesBackGoesLastAndTheListDoesNotGrow) {
    GameObject* parent = GameObject::Create("page");
    std::vector<GameObject*> kids;
    for (const char* name : {"a", "b", "c", "d"}) {
        kids.push_back(GameObject::Create(name));
        kids.back()->transform().SetParent(&parent->transform(), false);
    }
    // Counted once the list has held all four children, the most it will ever hold, so no later
    // round has a reason to allocate.
    const uint64_t before = HeapProbe::Count();
    for (int round = 0; round < 20; ++round) {
        // The rounds move a, b and c in turn and never d, which therefore drifts to the front as
        // the others go last.
        Transform& moved = kids[static_cast<size_t>(round % 3)]->transform();
        moved.SetParent(nullptr, true);
        moved.SetParent(&parent->transform(), true);
    }
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
    std::string order;
    for (const Transform* child : parent->transform().children()) order += child->gameObject()->name();
    // The last three rounds moved c, a and b.
    EXPECT_EQ(order, "dcab");
    // The index a child reports must match its place in the list, so closing a hole has to
    // renumber the children behind it.
    for (size_t i = 0; i < kids.size(); ++i)
        EXPECT_EQ(parent->transform().GetChild(static_cast<int>(i))->GetSiblingIndex(), static_cast<int>(i));
}

TEST_F(TransformTest, ActiveInHierarchyFollowsActivityAndParentChanges) {
    struct Case {
        const char* name;
        std::function<void(TransformTest&)> change;
    };
    const std::vector<Case> cases = {
        {"root switched off", [](TransformTest& f) { f.root->SetActive(false); }},
        {"root switched off and on",
         [](TransformTest& f) {
             f.root->SetActive(false);
             // Lets the inactive state be cached below the root, so switching it on again has to
             // undo a stored answer.
             f.ReadAll();
             f.root->SetActive(true);
         }},
        {"mid off, then the root off and on",
         [](TransformTest& f) {
             // Mid's own switch stays off throughout, so the root coming back must not make mid or
             // the leaf active.
             f.mid->SetActive(false);
             f.ReadAll();
             f.root->SetActive(false);
             f.ReadAll();
             f.root->SetActive(true);
         }},
        {"leaf moved under an inactive object",
         [](TransformTest& f) {
             f.other->SetActive(false);
             f.ReadAll();
             f.leaf->transform().SetParent(&f.other->transform());
         }},
        {"leaf moved out from under an inactive parent",
         [](TransformTest& f) {
             f.mid->SetActive(false);
             // The leaf has by now stored that it is inactive because of mid. Moving it under an
             // active object must clear that, though its own switch never changed.
             f.ReadAll();
             f.leaf->transform().SetParent(&f.other->transform());
         }},
        {"leaf detached from an inactive root",
         [](TransformTest& f) {
             f.root->SetActive(false);
             f.ReadAll();
             f.leaf->transform().DetachFromParent();
         }},
    };
    for (const Case& c : cases) {
        Build();
        ReadAll();
        c.change(*this);
        for (GameObject* go : {root, mid, leaf, other})
            EXPECT_EQ(go->activeInHierarchy(), ChainActive(*go)) << c.name << " (" << go->name() << ")";
    }
}
