/*
 * Runs the JSON template loader from files on disk to live objects. Each test writes its files
 * under a temporary root, asks Templates or TemplateFiles for instances, and then checks the
 * objects, the log, the count of files read or the count of heap allocations. Three small
 * component types registered here give the files something to name: one with a wide range of
 * fields, one with none, and one that instantiates another template while it wakes. Loaded
 * templates, refusals and code builders are remembered globally by path, so tests that rewrite a
 * file must clear them before the new text counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "EngineFixture.h"
#include "HeapProbe.h"
#include "engine/ComponentTypes.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/StandInLook.h"
#include "engine/TemplateFiles.h"
#include "engine/World.h"

namespace {

// The values leave a gap on purpose of the lookup: cherry is second in the list but stands for 3,
// so a reader that used the position in place of the value would set 1 and fail the comparison.
enum class Flavor : int32_t { lemon = 0, cherry = 3 };

// The pointer argument only selects the overload for a type and is not read, so callers may pass
// null. The table is a function-local static: it is built at the first call and the same reference
// is returned from then on.
const EnumFields& FieldsOf(const Flavor*) {
    static const EnumFields fields("Flavor", {{"lemon", 0}, {"cherry", 3}});
    return fields;
}

// A plain struct rather than a component. Candy holds it through a shared_ptr, so it tests nested
// objects in the data, null, and whether two instances end up with the same data.
struct Wrapper {
    std::vector<int> folds;
};

const StructFields& FieldsOf(const Wrapper*) {
    static const std::vector<FieldInfo> rows = {Field("folds", &Wrapper::folds)};
    static const StructFields fields = StructFields::Of<Wrapper>("Wrapper", rows);
    return fields;
}

// A component with a field of every kind data can set, and a record of what it saw on waking.
class Candy : public Component {
  public:
    float radius = 1.0f;
    int points = 0;
    int64_t cash = 0;
    bool sticky = false;
    std::string label;
    Flavor flavor = Flavor::lemon;
    Vector3 offset;
    Color tint;
    std::vector<std::string> tags;
    std::map<std::string, float> weights;
    std::shared_ptr<Wrapper> wrapper;
    Handle<GameObject> target;
    Handle<Candy> buddy;
    static int shared;

    // Stays at -1 until Awake has run. The files here give radii of zero or more, so -1 tells a
    // component that has not woken from one that woke with its field unset, which would record the
    // default 1.
    float radiusOnWaking = -1.0f;
    bool buddyOnWaking = false;

  protected:
    // Copies what the fields hold at this moment. Checking the fields after the build could not
    // show whether they were filled before or after waking; these copies can.
    void Awake() override {
        radiusOnWaking = radius;
        buddyOnWaking = static_cast<bool>(buddy);
    }
};
int Candy::shared = 0;

const StructFields& FieldsOf(const Candy*) {
    // Each row ties a key in the file to a member. Handles use Reference, because their value is a
    // path to an object of the template and not plain data. The static member has a row of its own
    // kind, so that a file naming it gets the message about a shared member and not the one about
    // an unknown field.
    static const std::vector<FieldInfo> rows = {
        Field("radius", &Candy::radius),   Field("points", &Candy::points),
        Field("cash", &Candy::cash),       Field("sticky", &Candy::sticky),
        Field("label", &Candy::label),     Field("flavor", &Candy::flavor),
        Field("offset", &Candy::offset),   Field("tint", &Candy::tint),
        Field("tags", &Candy::tags),       Field("weights", &Candy::weights),
        Field("wrapper", &Candy::wrapper), Reference("target", &Candy::target),
        Reference("buddy", &Candy::buddy), Static("shared", &Candy::shared),
    };
    static const StructFields fields = StructFields::Of<Candy>("Candy", rows);
    return fields;
}

// Registered by name alone, without a field table, so a file may add it or disable it but is
// refused when it sets a field on it.
class Plain : public Component {};

// Instantiates a template when it wakes, as a shadow or a model does for its owner.
class Spawner : public Component {
  public:
    std::string spawns;
    Handle<GameObject> spawned;

  protected:
    // Runs while the template that holds this component is still being built, so one build starts
    // inside another. The loop tests rest on this: with a file that names its own path in
    // "spawns", the nested call returns null and spawned stays empty.
    void Awake() override { spawned = Templates::Instantiate(spawns); }
};

const StructFields& FieldsOf(const Spawner*) {
    static const std::vector<FieldInfo> rows = {Field("spawns", &Spawner::spawns)};
    static const StructFields fields = StructFields::Of<Spawner>("Spawner", rows);
    return fields;
}

// These run during static initialisation, before a test starts. The function-local tables they ask
// for are built on demand, so their order against these lines does not matter. SetUp asserts the
// results, so a failed registration shows up there and not as an unknown type in a file.
const bool kCandyType = ComponentTypes::Register<Candy>(FieldsOf(static_cast<const Candy*>(nullptr)));
const bool kPlainType = ComponentTypes::Register<Plain>("Plain");
const bool kSpawnerType = ComponentTypes::Register<Spawner>(FieldsOf(static_cast<const Spawner*>(nullptr)));

// Objects nested `depth` levels deep, each the only child of the one above.
std::string NestedObjects(int depth) {
    // The depth counts the innermost object: depth 1 gives just "deepest", and depth 3 writes two
    // openings, "deepest" and two closings. Both loops start at 1 so that openings and closings
    // match.
    std::string text;
    for (int i = 1; i < depth; ++i) text += R"({"name": "n", "children": [)";
    text += R"({"name": "deepest"})";
    for (int i = 1; i < depth; ++i) text += "]}";
    return text;
}

// Gives each test an empty template folder and an empty template memory on top of the engine
// fixture.
class TemplateFilesTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(kCandyType && kPlainType && kSpawnerType);
        // The test's name is part of the folder's name, so tests run at the same time in separate
        // processes do not write into each other's files.
        base = std::filesystem::temp_directory_path() /
               ("gummyslam-templates-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same name may have left; a stale file would
        // otherwise be found as a template.
        std::filesystem::remove_all(base);
        // The root lies one level below the base, which leaves room for files that are outside the
        // root but still inside the folder removed at the end.
        root = base / "templates";
        std::filesystem::create_directories(root);
        TemplateFiles::SetRoot(root.string());
        Templates::Clear();
    }
    // Templates and root are reset first, so that nothing remembered from this folder reaches the
    // next test, and the files go last.
    void TearDown() override {
        Templates::Clear();
        TemplateFiles::SetRoot("");
        EngineFixture::TearDown();
        std::filesystem::remove_all(base);
    }

    // Takes a template path without its extension, makes the folders above it and replaces a file
    // already there. The stream is a temporary, closed at the end of its statement, so the text is
    // on disk before the caller loads it. The returned file name is the one refusal messages
    // quote.
    std::string Write(const std::string& path, const std::string& text) {
        std::filesystem::path file = root / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return file.string();
    }

    std::filesystem::path base;
    std::filesystem::path root;
};

// Holds a value of nearly every kind: cash at 9000000000 does not fit 32 bits, and the weights are
// written out of key order. Reference paths start at the top object without naming it, so
// "inside/lid" is a grandchild and "" is the top itself. The two Candy components point at each
// other, so no order of building them one after the other could fill both references at once.
const char* kBox = R"({
  "name": "Box",
  "layer": 3,
  "position": [1, 2, 3],
  "rotation": [0, 0, 90],
  "scale": [2, -1, 1],
  "look": {"sprite": "box", "size": [64, 32], "color": [1, 0.5, 0, 1]},
  "components": [
    {
      "type": "Candy",
      "fields": {
        "radius": 2.5, "points": 7, "cash": 9000000000, "sticky": true, "label": "box",
        "flavor": "cherry", "offset": [0.5, -1, 4], "tint": [0.1, 0.2, 0.3, 0.4],
        "tags": ["a", "b"], "weights": {"z": 1, "a": 0.5}, "wrapper": {"folds": [3, 1]},
        "target": {"ref": "inside/lid"}, "buddy": {"ref": "inside"}
      }
    },
    {"type": "Plain", "enabled": false}
  ],
  "children": [
    {
      "name": "inside",
      "components": [{"type": "Candy", "fields": {"radius": 0.25, "buddy": {"ref": ""}, "wrapper": null}}],
      "children": [{"name": "lid", "active": false, "position": [0, 5, 0]}]
    }
  ]
})";

TEST_F(TemplateFilesTest, TemplateWithChildrenAndReferencesInstantiatesFieldByField) {
    Write("toys/Box", kBox);
    GameObject* parent = GameObject::Create("shelf");
    LogCapture log;
    GameObject* box = Templates::Instantiate("toys/Box", {10, 0, 0}, &parent->transform());
    ASSERT_NE(box, nullptr);
    // The text after << is evaluated only when the check fails, that is when there is a line to
    // show, so front() is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;

    EXPECT_EQ(box->name(), "Box");
    EXPECT_EQ(box->layer, 3);
    EXPECT_EQ(box->transform().parent(), &parent->transform());
    // The file says 1 for x and the call says 10; the parent stands at the origin, so the world
    // position shows the caller's value unchanged. Rotation and scale were not passed and come
    // from the file.
    EXPECT_FLOAT_EQ(box->transform().position().x, 10.0f);  // the caller's position wins
    EXPECT_FLOAT_EQ(box->transform().localEulerAngles().z, 90.0f);
    EXPECT_FLOAT_EQ(box->transform().localScale().y, -1.0f);

    auto* candy = box->GetComponent<Candy>();
    ASSERT_NE(candy, nullptr);
    EXPECT_FLOAT_EQ(candy->radius, 2.5f);
    EXPECT_EQ(candy->points, 7);
    EXPECT_EQ(candy->cash, 9000000000);
    EXPECT_TRUE(candy->sticky);
    EXPECT_EQ(candy->label, "box");
    EXPECT_EQ(candy->flavor, Flavor::cherry);
    EXPECT_FLOAT_EQ(candy->offset.x, 0.5f);
    EXPECT_FLOAT_EQ(candy->offset.y, -1.0f);
    EXPECT_FLOAT_EQ(candy->offset.z, 4.0f);
    EXPECT_FLOAT_EQ(candy->tint.r, 0.1f);
    EXPECT_FLOAT_EQ(candy->tint.a, 0.4f);
    EXPECT_EQ(candy->tags, (std::vector<std::string>{"a", "b"}));
    // Maps compare by content, so the file's order, z before a, plays no part.
    EXPECT_EQ(candy->weights, (std::map<std::string, float>{{"a", 0.5f}, {"z", 1.0f}}));
    ASSERT_NE(candy->wrapper, nullptr);
    EXPECT_EQ(candy->wrapper->folds, (std::vector<int>{3, 1}));
    EXPECT_FALSE(box->GetComponent<Plain>()->enabled());

    auto* look = box->GetComponent<StandInLook>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->sprite, "box");
    EXPECT_FLOAT_EQ(look->size.x, 64.0f);
    EXPECT_FLOAT_EQ(look->color.g, 0.5f);

    Transform* inside = box->transform().Find("inside");
    Transform* lid = box->transform().Find("inside/lid");
    ASSERT_NE(inside, nullptr);
    ASSERT_NE(lid, nullptr);
    EXPECT_FALSE(lid->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(lid->localPosition().y, 5.0f);
    auto* inner = inside->gameObject()->GetComponent<Candy>();
    EXPECT_FLOAT_EQ(inner->radius, 0.25f);
    // The file writes null for this field, which is accepted and leaves the pointer empty.
    EXPECT_EQ(inner->wrapper, nullptr);

    // References reach the objects of this very instance, and are in place before anyone wakes.
    EXPECT_EQ(candy->target.Get(), lid->gameObject());
    EXPECT_EQ(candy->buddy.Get(), inner);
    // The child's empty path leads back up to the top object, and the handle resolves to the Candy
    // on it.
    EXPECT_EQ(inner->buddy.Get(), candy);
    // The file's 2.5 and not the default 1: fields are set before Awake.
    EXPECT_FLOAT_EQ(candy->radiusOnWaking, 2.5f);
    EXPECT_TRUE(inner->buddyOnWaking);

    GameObject* second = Templates::Instantiate("toys/Box");
    ASSERT_NE(second, nullptr);
    // A second instance must point into its own children. If references were resolved once for the
    // template, this buddy would be the first box's child.
    EXPECT_EQ(second->GetComponent<Candy>()->buddy.Get(),
              second->transform().Find("inside")->gameObject()->GetComponent<Candy>());
    EXPECT_NE(second->GetComponent<Candy>()->wrapper, candy->wrapper) << "instances share no data";
}

// The fewest allocations one instance of each path costs, after a first instance of each has
// read its file and built its template; each instance is gone at once and the least of a few
// counts is taken, so no list of the world's grows into a count. `check` looks at each one.
template <typename Check>
std::vector<uint64_t> LeastAllocationsPerInstance(std::initializer_list<const char*> paths, Check check) {
    // The warm-up round pays for reading and parsing, which happen once per path, so that the
    // counts below hold only the cost of an instance.
    for (const char* path : paths) Object::DestroyImmediate(Templates::Instantiate(path));
    std::vector<uint64_t> counts;
    for (const char* path : paths) {
        // Starts at the largest value so that the first round always replaces it.
        uint64_t least = UINT64_MAX;
        for (int round = 0; round < 3; ++round) {
            const uint64_t before = HeapProbe::Count();
            GameObject* made = Templates::Instantiate(path);
            // Taken before check runs, because the checks may allocate and would be counted as
            // part of the instance.
            least = std::min(least, HeapProbe::Count() - before);
            check(std::string_view(path), *made);
            Object::DestroyImmediate(made);
        }
        // One count per path, in the order the paths were given; callers pick them by index.
        counts.push_back(least);
    }
    return counts;
}

// A level's load instantiates hundreds of objects whose lists are read from the file each time:
// where each item stands in the file is spelled out only for a fault, so a long list costs its
// instance no more allocations than a short one.
TEST_F(TemplateFilesTest, LongListsCostAnInstanceNoMoreAllocationsThanShortOnes) {
    // Builds the same file but for the number of tags: withTags(2) lists "t0" and "t1". The tags
    // have at most three characters, which common standard libraries keep inside the string
    // object, so copying one need not allocate.
    const auto withTags = [](int count) {
        std::string tags;
        for (int i = 0; i < count; ++i)
            tags += std::string(i > 0 ? ", " : "") + "\"t" + std::to_string(i) + "\"";
        return R"({"name": "a", "components": [{"type": "Candy", "fields": {"tags": [)" + tags + "]}}]}";
    };
    Write("toys/few", withTags(2));
    Write("toys/many", withTags(40));
    const std::vector<uint64_t> counts =
        LeastAllocationsPerInstance({"toys/few", "toys/many"}, [](std::string_view path, GameObject& made) {
            EXPECT_EQ(made.GetComponent<Candy>()->tags.size(), path == "toys/few" ? 2u : 40u);
        });
    const uint64_t few = counts[0];
    const uint64_t many = counts[1];
    // An allocation per item would add about 38 here, far beyond the one allowed.
    EXPECT_LE(many, few + 1) << few << " allocations for 2 items";
}

// Vectors, colours and lists of simple values are read from the file once and copied into each
// instance: an instance's vector or colour costs no allocation at all.
TEST_F(TemplateFilesTest, AnInstancesVectorsAndColoursCostNoAllocation) {
    Write("toys/bare", R"({"name": "a", "components": [{"type": "Candy", "fields": {"radius": 2}}]})");
    // Differs from the bare file only in the vector and the colour, so any difference between the
    // two counts is their cost.
    Write("toys/placed", R"({"name": "a", "components": [{"type": "Candy", "fields": {"radius": 2,)"
                         R"( "offset": [1, 2, 3], "tint": [0.5, 0.5, 0.5, 1]}}]})");
    const std::vector<uint64_t> counts =
        LeastAllocationsPerInstance({"toys/bare", "toys/placed"}, [](std::string_view, GameObject& made) {
            EXPECT_FLOAT_EQ(made.GetComponent<Candy>()->radius, 2.0f);
        });
    EXPECT_EQ(counts[1], counts[0]);
    // Equal counts would also result if the two fields were ignored, so their values are checked
    // as well.
    GameObject* placed = Templates::Instantiate("toys/placed");
    ASSERT_NE(placed, nullptr);
    EXPECT_FLOAT_EQ(placed->GetComponent<Candy>()->offset.z, 3.0f);
    EXPECT_FLOAT_EQ(placed->GetComponent<Candy>()->tint.a, 1.0f);
}

// A tutorial's finger is placed under a panel built from a file: every built object's list of
// children has a slot to spare, so the placing grows nothing.
TEST_F(TemplateFilesTest, AnObjectPlacedUnderABuiltOneFindsASlotToSpare) {
    Write("toys/Box", kBox);
    // The box already has the child "inside", and "inside" has "lid", so each needs room for a
    // second child.
    GameObject* box = Templates::Instantiate("toys/Box");
    ASSERT_NE(box, nullptr);
    Transform* inside = box->transform().Find("inside");
    ASSERT_NE(inside, nullptr);
    GameObject* finger = GameObject::Create("finger");
    // The finger is created before this count, so only the two changes of parent are measured.
    const uint64_t before = HeapProbe::Count();
    finger->transform().SetParent(&box->transform(), true);
    finger->transform().SetParent(inside, true);
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
    EXPECT_EQ(finger->transform().parent(), inside);
}

// The changes cover a number, a string, an enumeration, a list, data behind a pointer and a second
// component, since each could be tied to the template in a different way.
TEST_F(TemplateFilesTest, EachInstanceStartsFromTheFileWhateverAnEarlierOneChanged) {
    Write("toys/Box", kBox);
    GameObject* first = Templates::Instantiate("toys/Box");
    ASSERT_NE(first, nullptr);
    auto* candy = first->GetComponent<Candy>();
    candy->radius = 9;
    candy->label = "changed";
    candy->flavor = Flavor::lemon;
    candy->tags.push_back("c");
    // Changes the Wrapper through the pointer and keeps the pointer itself. If instances held the
    // template's own Wrapper, the second box would come out with no folds.
    candy->wrapper->folds.clear();
    first->GetComponent<StandInLook>()->sprite = "changed";

    GameObject* second = Templates::Instantiate("toys/Box");
    ASSERT_NE(second, nullptr);
    const auto* again = second->GetComponent<Candy>();
    EXPECT_FLOAT_EQ(again->radius, 2.5f);
    EXPECT_EQ(again->label, "box");
    EXPECT_EQ(again->flavor, Flavor::cherry);
    EXPECT_EQ(again->tags, (std::vector<std::string>{"a", "b"}));
    ASSERT_NE(again->wrapper, nullptr);
    EXPECT_EQ(again->wrapper->folds, (std::vector<int>{3, 1}));
    EXPECT_EQ(second->GetComponent<StandInLook>()->sprite, "box");
}

// One faulty file and the refusal it must cause. The pointer is a JSON Pointer: "" is the whole
// document and "/components/0" the first component. The reason is only a part of the message,
// while the pointer is compared whole.
struct BadFile {
    const char* what;
    const char* text;
    const char* pointer;
    const char* reason;
};

// Where a value is wrong, the pointer leads to that value; where a key is missing, it leads to the
// object that lacks it, so a component without a type is refused at "/components/0". Pointers
// escape two characters, "~" as "~0" and "/" as "~1", which turns the key "a/b~" into "a~1b~0".
// The number 3000000000 is whole but above 2147483647, the largest 32-bit int.
constexpr BadFile kBadFiles[] = {
    {"not JSON", R"({"name": )", "", "not a JSON document"},
    {"not an object", R"([1, 2])", "", "expects an object"},
    {"no name", R"({"layer": 1})", "", "needs a \"name\""},
    {"key written twice", R"({"name": "a", "look": {"sprite": "a", "sprite": "b"}})", "/look/sprite",
     "written twice"},
    {"unknown key", R"({"name": "a", "colour": 1})", "/colour", "unknown key"},
    {"layer out of range", R"({"name": "a", "layer": 40})", "/layer", "0 to 31"},
    {"short position", R"({"name": "a", "position": [1, 2]})", "/position", "exactly 3"},
    {"unknown component type", R"({"name": "a", "components": [{"type": "Nope"}]})", "/components/0/type",
     "unknown component type \"Nope\""},
    {"component without type", R"({"name": "a", "components": [{"fields": {}}]})", "/components/0",
     "needs a \"type\""},
    {"unknown field", R"({"name": "a", "components": [{"type": "Candy", "fields": {"radiuss": 1}}]})",
     "/components/0/fields/radiuss", "no field \"radiuss\" in Candy"},
    {"field of a type without fields",
     R"({"name": "a", "components": [{"type": "Plain", "fields": {"x": 1}}]})", "/components/0/fields/x",
     "no field"},
    {"text for a number", R"({"name": "a", "components": [{"type": "Candy", "fields": {"radius": "big"}}]})",
     "/components/0/fields/radius", "expects a number"},
    {"fraction for a whole number",
     R"({"name": "a", "components": [{"type": "Candy", "fields": {"points": 1.5}}]})",
     "/components/0/fields/points", "expects a whole number"},
    {"number too large",
     R"({"name": "a", "components": [{"type": "Candy", "fields": {"points": 3000000000}}]})",
     "/components/0/fields/points", "out of range"},
    {"number for a flag", R"({"name": "a", "components": [{"type": "Candy", "fields": {"sticky": 1}}]})",
     "/components/0/fields/sticky", "true or false"},
    {"unknown enumeration name",
     R"({"name": "a", "components": [{"type": "Candy", "fields": {"flavor": "lime"}}]})",
     "/components/0/fields/flavor", "no value \"lime\" in Flavor"},
    {"wrong item in a list",
     R"({"name": "a", "components": [{"type": "Candy", "fields": {"tags": ["x", 2]}}]})",
     "/components/0/fields/tags/1", "expects a string"},
    {"colour of three", R"({"name": "a", "components": [{"type": "Candy", "fields": {"tint": [1, 1, 1]}}]})",
     "/components/0/fields/tint", "exactly 4"},
    {"unknown field of a struct",
     R"({"name": "a", "components": [{"type": "Candy", "fields": {"wrapper": {"fold": []}}}]})",
     "/components/0/fields/wrapper/fold", "no field \"fold\" in Wrapper"},
    {"member shared by all", R"({"name": "a", "components": [{"type": "Candy", "fields": {"shared": 1}}]})",
     "/components/0/fields/shared", "shared by every instance"},
    {"reference to nowhere",
     R"({"name": "a", "components": [{"type": "Candy", "fields": {"buddy": {"ref": "nobody"}}}]})",
     "/components/0/fields/buddy/ref", "no object at \"nobody\""},
    {"reference as plain text",
     R"({"name": "a", "components": [{"type": "Candy", "fields": {"buddy": "inside"}}]})",
     "/components/0/fields/buddy", "a reference is"},
    {"escaped key", R"({"name": "a", "components": [{"type": "Candy", "fields": {"a/b~": 1}}]})",
     "/components/0/fields/a~1b~0", "no field"},
    {"fault in a grandchild",
     R"({"name": "a", "children": [{"name": "b", "children": [{"name": "c", "scale": "big"}]}]})",
     "/children/0/children/0/scale", "expects a list"},
    {"look without sprite or clip", R"({"name": "a", "look": {"size": [1, 1], "color": [1, 1, 1, 1]}})",
     "/look", "names a sprite or a clip"},
    {"look without colour", R"({"name": "a", "look": {"sprite": "a", "size": [1, 1]}})", "/look",
     "needs a \"color\""},
};

TEST_F(TemplateFilesTest, BadFilesAreRefusedNamingTheFileAndThePointer) {
    for (const BadFile& bad : kBadFiles) {
        SCOPED_TRACE(bad.what);
        // Each round reuses the path "bad/one", and a refusal is remembered by path; without this,
        // the second case would get the first one's message.
        Templates::Clear();
        const std::string file = Write("bad/one", bad.text);
        const size_t objectsBefore = World::Get().objects().size();
        LogCapture log;
        // Load comes first and writes the refusal that the checks below read as the first line of
        // the log. Instantiate must then fail as well, without leaving objects in the world.
        EXPECT_EQ(Templates::Load("bad/one"), nullptr);
        EXPECT_EQ(Templates::Instantiate("bad/one"), nullptr);
        EXPECT_EQ(World::Get().objects().size(), objectsBefore) << "nothing half built";
        const std::string expected = "Template file " + file + " refused at \"" + bad.pointer + "\": ";
        ASSERT_FALSE(log.Lines().empty());
        EXPECT_EQ(log.Lines().front().level, LogLevel::Error);
        // A search that may only match at position 0 asks whether the line starts with the
        // expected text.
        EXPECT_EQ(log.Lines().front().text.rfind(expected, 0), 0u) << log.Lines().front().text;
        EXPECT_TRUE(log.Contains(bad.reason)) << log.Lines().front().text;
        EXPECT_EQ(TemplateFiles::Refusal("bad/one"), log.Lines().front().text) << "remembered for the caller";
    }
}

// The path leads to an object that exists, but it carries only a Plain while buddy needs a Candy.
// The pointer therefore stops at the field; a path that leads nowhere is refused one step deeper,
// at its "ref".
TEST_F(TemplateFilesTest, ReferenceToAnObjectWithoutTheComponentRefusesTheInstance) {
    const std::string file = Write("bad/buddy", R"({
      "name": "a",
      "components": [{"type": "Candy", "fields": {"buddy": {"ref": "empty"}}}],
      "children": [{"name": "empty", "components": [{"type": "Plain"}]}]
    })");
    const size_t objectsBefore = World::Get().objects().size();
    LogCapture log;
    EXPECT_EQ(Templates::Instantiate("bad/buddy"), nullptr);
    EXPECT_EQ(World::Get().objects().size(), objectsBefore);
    EXPECT_TRUE(log.Contains("Template file " + file + " refused at \"/components/0/fields/buddy\""));
    // The count must hold after a frame too, so that no leftover of the refused build turns up
    // late.
    Frame();
    EXPECT_EQ(World::Get().objects().size(), objectsBefore);
}

// A shelf of two boxes: each box's references stay inside it, and the second is switched off.
const char* kShelf = R"({
  "name": "Shelf",
  "position": [0, 7, 0],
  "components": [{"type": "Candy", "fields": {"radius": 3}}],
  "children": [
    {
      "name": "left",
      "position": [-2, 0, 0],
      "components": [{"type": "Candy", "fields": {"radius": 0.5, "target": {"ref": "left/lid"}}}],
      "children": [{"name": "lid", "active": false}]
    },
    {"name": "right", "active": false, "components": [{"type": "Candy", "fields": {"buddy": {"ref": "right"}}}]}
  ]
})";

// Building the top first and then each branch, parented and switched on in order, must give the
// same tree as one Instantiate. The loop at the end runs the same checks on both results.
TEST_F(TemplateFilesTest, BranchesPutUnderTheTopInOrderMakeWhatTheWholeTemplateMakes) {
    Write("toys/Shelf", kShelf);
    // A branch is a direct child of the top with all that hangs below it: "left" with its lid, and
    // "right".
    ASSERT_EQ(TemplateFiles::BranchCount("toys/Shelf"), 2u);
    LogCapture log;
    GameObject* top = TemplateFiles::BuildTopAlone("toys/Shelf");
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->activeSelf());
    EXPECT_EQ(top->transform().childCount(), 0);
    EXPECT_FLOAT_EQ(top->GetComponent<Candy>()->radiusOnWaking, 3.0f) << "the top wakes as in a whole build";

    std::vector<TemplateFiles::Branch> branches;
    for (size_t i = 0; i < 2; ++i) branches.push_back(TemplateFiles::BuildBranch("toys/Shelf", i));
    // An index past the last branch returns no object, and the next check shows that it logs
    // nothing.
    EXPECT_EQ(TemplateFiles::BuildBranch("toys/Shelf", 2).object, nullptr);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    for (const TemplateFiles::Branch& branch : branches) {
        ASSERT_NE(branch.object, nullptr);
        EXPECT_FALSE(branch.object->activeSelf()) << "left for the caller to place before it wakes";
        EXPECT_EQ(branch.object->transform().parent(), nullptr);
        // Still -1, so Awake has not run on the branch yet.
        EXPECT_FLOAT_EQ(branch.object->GetComponent<Candy>()->radiusOnWaking, -1.0f);
        // The parent is set before the branch is switched on, because switching it on wakes its
        // components, which should find it in its place. The object comes back inactive either
        // way, so branch.active carries what the file asked for: true for "left", false for
        // "right".
        branch.object->transform().SetParent(&top->transform(), false);
        if (branch.active) branch.object->SetActive(true);
    }
    EXPECT_TRUE(branches[0].active);
    EXPECT_FALSE(branches[1].active);

    GameObject* whole = Templates::Instantiate("toys/Shelf");
    ASSERT_NE(whole, nullptr);
    for (GameObject* shelf : {top, whole}) {
        SCOPED_TRACE(shelf == top ? "in branches" : "whole");
        ASSERT_EQ(shelf->transform().childCount(), 2);
        GameObject* left = shelf->transform().GetChild(0)->gameObject();
        GameObject* right = shelf->transform().GetChild(1)->gameObject();
        EXPECT_EQ(left->name(), "left");
        EXPECT_FLOAT_EQ(left->transform().localPosition().x, -2.0f);
        EXPECT_TRUE(left->activeSelf());
        EXPECT_FALSE(right->activeSelf());
        auto* candy = left->GetComponent<Candy>();
        EXPECT_FLOAT_EQ(candy->radiusOnWaking, 0.5f);
        // The file writes this path as "left/lid", from the top of the template. It keeps that
        // form when the branch is built alone, although the top is not there.
        EXPECT_EQ(candy->target.Get(), left->transform().Find("lid")->gameObject());
        EXPECT_FALSE(candy->target->activeSelf());
        EXPECT_EQ(right->GetComponent<Candy>()->buddy.Get(), right->GetComponent<Candy>());
    }
}

// Three references cross a border between top and branches: the top points into "b", "a" points at
// its sibling "b", and "b" points up to the top. Only "c" holds none, so it is the one branch that
// can be built alone.
TEST_F(TemplateFilesTest, ReferenceOutOfItsBranchRefusesTheBranchAloneAndCodeBuildersHaveNoBranches) {
    const std::string file = Write("toys/Crossed", R"({
      "name": "crossed",
      "components": [{"type": "Candy", "fields": {"target": {"ref": "b"}}}],
      "children": [
        {"name": "a", "components": [{"type": "Candy", "fields": {"target": {"ref": "b"}}}]},
        {"name": "b", "components": [{"type": "Candy", "fields": {"target": {"ref": ""}}}]},
        {"name": "c"}
      ]
    })");
    const size_t objectsBefore = World::Get().objects().size();
    LogCapture log;
    EXPECT_EQ(TemplateFiles::BuildTopAlone("toys/Crossed"), nullptr) << "the top's reference reaches a child";
    EXPECT_EQ(TemplateFiles::BuildBranch("toys/Crossed", 0).object, nullptr);
    EXPECT_EQ(TemplateFiles::BuildBranch("toys/Crossed", 1).object, nullptr) << "a reference up to the top";
    EXPECT_EQ(World::Get().objects().size(), objectsBefore) << "nothing half built";
    EXPECT_TRUE(
        log.Contains("Template file " + file + " refused at \"/children/0/components/0/fields/target\""));
    ASSERT_NE(TemplateFiles::BuildBranch("toys/Crossed", 2).object, nullptr);
    // Within a whole build all three targets exist, so the same file is accepted; the refusals
    // above belong to the single pieces and do not mark the template as bad.
    ASSERT_NE(Templates::Instantiate("toys/Crossed"), nullptr) << "the whole template stays good";
    ASSERT_NE(Templates::Load("toys/Crossed"), nullptr);
    EXPECT_TRUE(Templates::Load("toys/Crossed")->fromFile);

    // Registering code for a path replaces the template already loaded from the file, and fromFile
    // tells callers which of the two they hold.
    Templates::Register("toys/Crossed", [] { return GameObject::Create("from code"); });
    EXPECT_FALSE(Templates::Load("toys/Crossed")->fromFile);
}

TEST_F(TemplateFilesTest, MissingFileIsAQuietMissAndABadFileIsReadAndReportedOnce) {
    LogCapture log;
    // Exists and Load both miss without a line in the log, so code may probe for optional
    // templates.
    EXPECT_FALSE(Templates::Exists("enemies/none"));
    EXPECT_EQ(Templates::Load("enemies/none"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(TemplateFiles::Refusal("enemies/none"), "") << "a missing file is no refusal";

    Write("bad/twice", R"({"name": 1})");
    // Exists already reads and refuses the file, since a name must be a string. Load then answers
    // from memory, which keeps the count of refusals at one.
    EXPECT_FALSE(Templates::Exists("bad/twice"));
    EXPECT_EQ(Templates::Load("bad/twice"), nullptr);
    EXPECT_EQ(log.Count("refused"), 1);

    // Forgetting reads the files again: a mended file now loads.
    Write("bad/twice", R"({"name": "mended"})");
    // Without this, the remembered refusal would answer for the mended file.
    Templates::Clear();
    GameObject* mended = Templates::Instantiate("bad/twice");
    ASSERT_NE(mended, nullptr);
    EXPECT_EQ(mended->name(), "mended");
}

// The count of files looked for on disk tells a frame that read templates from one that only
// built them: it rises once per file, misses included, never for a remembered path, and
// forgetting the files does not take it back.
TEST_F(TemplateFilesTest, FilesReadCountsEachLookOnDiskOnce) {
    Write("toys/Box", kBox);
    // The counter is not set back between tests, so the checks compare with this starting value.
    const uint64_t before = TemplateFiles::FilesRead();
    ASSERT_NE(Templates::Instantiate("toys/Box"), nullptr);
    EXPECT_EQ(Templates::Load("toys/none"), nullptr);
    // One file found and one missing make two looks.
    EXPECT_EQ(TemplateFiles::FilesRead(), before + 2);
    ASSERT_NE(Templates::Instantiate("toys/Box"), nullptr);
    EXPECT_EQ(Templates::Load("toys/none"), nullptr);
    EXPECT_EQ(TemplateFiles::FilesRead(), before + 2) << "a remembered path reads no file";
    Templates::Clear();
    EXPECT_EQ(TemplateFiles::FilesRead(), before + 2);
    ASSERT_NE(Templates::Instantiate("toys/Box"), nullptr);
    EXPECT_EQ(TemplateFiles::FilesRead(), before + 3) << "a forgotten path is read again";
}

// The file is valid and would load, so the object's name alone tells which source was used.
TEST_F(TemplateFilesTest, CodeBuildersStayAndTakePrecedenceOverFiles) {
    Write("toys/Box", kBox);
    Templates::Register("toys/Box", [] { return GameObject::Create("from code"); });
    GameObject* made = Templates::Instantiate("toys/Box");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "from code");
}

// The folder holds a template, one in a subfolder, a refused one, one that a code builder covers
// and a text file. If the text file were read as a template, its content would cause a second
// refusal.
TEST_F(TemplateFilesTest, LoadingAheadReadsEveryFileOfTheFolderOnceAndKeepsCodeBuilders) {
    Write("fx/Spark", R"({"name": "spark"})");
    Write("fx/deep/Smoke", R"({"name": "smoke"})");
    Write("fx/Broken", R"({"name": 1})");
    Write("fx/Coded", R"({"name": "from the file"})");
    Write("other/Rock", R"({"name": "rock"})");
    std::ofstream(root / "fx" / "notes.txt") << "not a template";
    Templates::Register("fx/Coded", [] { return GameObject::Create("from code"); });
    LogCapture log;
    Templates::LoadAhead("fx");
    EXPECT_EQ(log.Count("refused"), 1);
    // Read while loading ahead: the files may go, the templates stay.
    std::filesystem::remove_all(root / "fx");
    // Only the first entry spells out std::pair: the list's element type is deduced from it, and
    // the other braces convert to that type.
    for (const auto& [path, name] :
         {std::pair{"fx/Spark", "spark"}, {"fx/deep/Smoke", "smoke"}, {"fx/Coded", "from code"}}) {
        SCOPED_TRACE(path);
        GameObject* made = Templates::Instantiate(path);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->name(), name);
    }
    // The file is gone by now, so the unchanged count shows that the refusal comes from memory and
    // did not turn into a plain miss.
    EXPECT_EQ(Templates::Load("fx/Broken"), nullptr);
    EXPECT_EQ(log.Count("refused"), 1);  // remembered, not read again
    // Outside the folder nothing was read ahead: a file written now is still found.
    Write("other/Rock", R"({"name": "rock, rewritten"})");
    ASSERT_NE(Templates::Instantiate("other/Rock"), nullptr);
    EXPECT_EQ(Templates::Instantiate("other/Rock")->name(), "rock, rewritten");
}

TEST_F(TemplateFilesTest, LoadingAheadAgainReadsNothingUntilTheTemplatesAreCleared) {
    // Every session reads its folders ahead; only the first may cost a file.
    Write("fx/Spark", R"({"name": "spark"})");
    const uint64_t before = TemplateFiles::FilesRead();
    Templates::LoadAhead("fx");
    // The second call adds nothing to the count, so the folder's earlier reading is remembered.
    Templates::LoadAhead("fx");
    EXPECT_EQ(TemplateFiles::FilesRead(), before + 1);
    Templates::Clear();
    Templates::LoadAhead("fx");
    EXPECT_EQ(TemplateFiles::FilesRead(), before + 2) << "a cleared folder is read ahead again";
    ASSERT_NE(Templates::Instantiate("fx/Spark"), nullptr);
    // The instance comes from what was read ahead and costs no further look on disk.
    EXPECT_EQ(TemplateFiles::FilesRead(), before + 2);
}

TEST_F(TemplateFilesTest, LoadingAheadStaysInsideTheFolder) {
    std::ofstream(base / "outside.json") << R"({"name": "outside"})";
    // "../templates" names the root itself by way of its parent and still yields nothing, so the
    // form of the name decides and not where it ends up. "missing" is well formed but has no
    // folder behind it; it gives an empty list as well.
    for (const char* folder : {"..", "../templates", "/", "a//b", "missing"}) {
        SCOPED_TRACE(folder);
        EXPECT_TRUE(TemplateFiles::ReadAhead(folder).empty());
    }
    Write("Top", R"({"name": "top"})");
    // The empty name is the root itself. The result lists template paths, without the root and
    // without ".json".
    EXPECT_EQ(TemplateFiles::ReadAhead(""), std::vector<std::string>{"Top"});
}

TEST_F(TemplateFilesTest, PathsThatCouldLeaveTheFolderReadNoFile) {
    std::ofstream(base / "outside.json") << R"({"name": "outside"})";
    // Covers the empty path, parent and current folder steps, absolute paths, empty steps, a
    // closing slash, a backslash and a question mark. "../outside" would lead to the file written
    // above if it were simply joined to the root, so a null result there is no ordinary miss.
    const char* unsafe[] = {"",   "../outside", "/etc/passwd", "a//b", "a/./b",
                            "a/", "/a",         "a\\b",        "a?b",  ".."};
    for (const char* path : unsafe) {
        SCOPED_TRACE(path);
        EXPECT_EQ(TemplateFiles::FileOf(path), "");
        EXPECT_EQ(Templates::Load(path), nullptr);
    }
    // Neither file exists: FileOf only turns a path into a file name. Digits, underscores, blanks,
    // hyphens and capitals are allowed and kept as written.
    EXPECT_EQ(TemplateFiles::FileOf("enemies/01_base/basic1"),
              root.string() + "/enemies/01_base/basic1.json");
    EXPECT_EQ(TemplateFiles::FileOf("MainCharEffects/boucane Burst-2"),
              root.string() + "/MainCharEffects/boucane Burst-2.json");
}

// A set of files that lead back to their start, with the chain the log must name and the number of
// objects left in the world once the closing instance is refused.
struct Loop {
    const char* what;
    std::vector<std::pair<const char*, const char*>> files;  // path, the path it spawns on waking
    const char* chain;
    int objectsMade;
};

// In the second case the hero wakes and asks for the shadow, the shadow wakes and asks for the
// hero, and that request is refused because the first hero is still being built. Hero and shadow
// remain, hence 2.
const Loop kLoops[] = {
    {"itself", {{"loop/hero", "loop/hero"}}, "loop/hero -> loop/hero", 1},
    {"through another",
     {{"loop/hero", "loop/shadow"}, {"loop/shadow", "loop/hero"}},
     "loop/hero -> loop/shadow -> loop/hero",
     2},
};

TEST_F(TemplateFilesTest, TemplateThatInstantiatesItselfWhileBuiltIsRefusedNamingTheChain) {
    for (const Loop& loop : kLoops) {
        SCOPED_TRACE(loop.what);
        // Both cases use "loop/hero" with different contents, so the first file has to be
        // forgotten.
        Templates::Clear();
        for (const auto& [path, spawns] : loop.files)
            Write(path,
                  std::string(R"({"name": "x", "components": [{"type": "Spawner", "fields": {"spawns": ")") +
                      spawns + R"("}}]})");
        // Twice: a refused build leaves nothing behind that stops the next instance.
        for (int round = 0; round < 2; ++round) {
            const size_t objectsBefore = World::Get().objects().size();
            LogCapture log;
            GameObject* hero = Templates::Instantiate("loop/hero");
            ASSERT_NE(hero, nullptr) << "only the instance that closes the loop is refused";
            EXPECT_EQ(World::Get().objects().size(), objectsBefore + static_cast<size_t>(loop.objectsMade));
            EXPECT_EQ(log.Count("instantiates itself"), 1);
            EXPECT_TRUE(
                log.Contains(std::string("Template loop/hero instantiates itself while it is built (") +
                             loop.chain + "): the instance is refused"))
                << (log.Lines().empty() ? "" : log.Lines().front().text);
        }
    }
}

// A path is refused only while its own build is under way. The pair and its child each spawn a
// spark, and each spark a smoke; every nested build has ended before the same path is asked for
// again.
TEST_F(TemplateFilesTest, SameTemplateMayBeInstantiatedAgainOnceItsBuildIsDone) {
    Write("fx/Spark",
          R"({"name": "spark", "components": [{"type": "Spawner", "fields": {"spawns": "fx/Smoke"}}]})");
    Write("fx/Smoke", R"({"name": "smoke"})");
    Write("fx/Pair",
          R"({"name": "pair", "components": [{"type": "Spawner", "fields": {"spawns": "fx/Spark"}}],
                         "children": [{"name": "second", "components": [{"type": "Spawner",
                                       "fields": {"spawns": "fx/Spark"}}]}]})");
    const size_t objectsBefore = World::Get().objects().size();
    LogCapture log;
    ASSERT_NE(Templates::Instantiate("fx/Pair"), nullptr);
    EXPECT_EQ(log.Count("instantiates itself"), 0) << "two sparks side by side are no loop";
    EXPECT_EQ(World::Get().objects().size(), objectsBefore + 6)
        << "the pair, its child, two sparks, two smokes";
}

// A text with its expected outcome. Only the start of the pointer is compared, so "" accepts a
// refusal at any place, while null means that the file must load.
struct Nesting {
    const char* what;
    std::string text;
    const char* pointerStart;  // null: the file loads
    const char* reason;
};

TEST_F(TemplateFilesTest, DeepNestingIsRefusedWithoutRunningTheStackOut) {
    // Two limits apply: 1024 levels of text and 256 levels of objects. An object and its list of
    // children take two levels of text, so 256 nested objects use 256 + 255 = 511 and 257 use 513;
    // both stay under the text limit, which leaves the object limit to decide. In the last case
    // the escaped quote does not end the string, so the brackets after it do not count either.
    const Nesting cases[] = {
        {"objects far past the limit", NestedObjects(100000), "", "the text nests deeper than 1024 levels"},
        {"objects at the limit", NestedObjects(256), nullptr, ""},
        {"objects past the limit", NestedObjects(257), "/children/0/children/0/",
         "objects nest deeper than 256 levels"},
        {"a value nested deep",
         R"({"name": "a", "scale": )" + std::string(200000, '[') + std::string(200000, ']') + "}", "",
         "the text nests deeper than 1024 levels"},
        {"brackets inside a string do not count", R"({"name": ")" + std::string(5000, '[') + R"(\"[{"})",
         nullptr, ""},
    };
    for (const Nesting& nesting : cases) {
        SCOPED_TRACE(nesting.what);
        // All cases are written to the same path, so the outcome of the one before must be
        // forgotten first.
        Templates::Clear();
        const std::string file = Write("deep/one", nesting.text);
        LogCapture log;
        GameObject* made = Templates::Instantiate("deep/one");
        if (nesting.pointerStart == nullptr) {
            ASSERT_NE(made, nullptr);
            EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
            continue;
        }
        EXPECT_EQ(made, nullptr);
        ASSERT_FALSE(log.Lines().empty());
        const std::string expected = "Template file " + file + " refused at \"" + nesting.pointerStart;
        // The 257th object lies under 256 steps of "/children/0", or 2816 characters, so a failure
        // prints only the beginning of the line.
        EXPECT_EQ(log.Lines().front().text.rfind(expected, 0), 0u) << log.Lines().front().text.substr(0, 300);
        EXPECT_TRUE(log.Contains(nesting.reason));
    }
}

// Loading without a complaint does not prove that all levels were built, so the tower is walked
// down to its last object.
TEST_F(TemplateFilesTest, DeepestObjectAtTheLimitIsBuilt) {
    Write("deep/tower", NestedObjects(256));
    GameObject* tower = Templates::Instantiate("deep/tower");
    ASSERT_NE(tower, nullptr);
    // Starts at 1 for the top object; each step down adds one, so 255 steps make 256 levels.
    int levels = 1;
    Transform* at = &tower->transform();
    while (at->childCount() > 0) {
        at = at->GetChild(0);
        ++levels;
    }
    EXPECT_EQ(levels, 256);
    EXPECT_EQ(at->gameObject()->name(), "deepest");
}

}  // namespace
