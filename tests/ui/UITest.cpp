/*
 * Checks how UI elements are found by name, how the packs that hold them are loaded, and how
 * amounts and times are written as text. A look-up goes from the name to the registered element
 * or, if loading is allowed and the name is linked, to the template that builds its pack under the
 * root. RegistryTest mostly builds packs in code, while PackOverFramesTest reads one from a
 * template file so that its pages can be built over several frames. Elements enter and leave the
 * registry as packs are built and destroyed, so the order of builds, destroys and frames matters
 * in these tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "HeapProbe.h"
#include "UITestKit.h"
#include "engine/SpriteRenderer.h"
#include "engine/TemplateFiles.h"
#include "ui/UIButton.h"
#include "ui/UIPage.h"

namespace {
class RegistryTest : public UIFixture {
  protected:
    // Goes up whenever a registered builder runs, which shows whether a look-up loaded something.
    int builds = 0;

    // Registers a builder for the path and links the names to it, so that a look-up of a name not
    // yet built can find its pack.
    void RegisterPack(const std::string& path, const std::vector<std::string>& names) {
        // The names are captured by value because the builder runs later, when the caller's list
        // is gone.
        Templates::Register(path, [this, names] {
            ++builds;
            // The number in the name changes with each build. A repeated build in one frame would
            // otherwise be turned away as a second pack of the same name, and its elements would
            // be missing.
            return BuildPack("pack" + std::to_string(builds), [&](GameObject* top) {
                for (const std::string& name : names) Child<UIItem>(top, name);
            });
        });
        for (const std::string& name : names) Root()->topmostLinks.Add(name, path);
    }
};
}  // namespace

TEST_F(RegistryTest, GetLoadsTheNamedPackOnceAndOnlyWhenAsked) {
    RegisterPack("test/pack", {"sc_one"});
    // False forbids loading, so a linked name still yields null and no builder runs.
    EXPECT_EQ(UI::Get("sc_one", false), nullptr);
    EXPECT_EQ(builds, 0);
    UIItem* item = UI::Get("sc_one");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(UI::Get("sc_one"), item);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(item->transform().parent()->parent(), &UI::instance()->transform())
        << "the pack sits under the root";
}

TEST_F(RegistryTest, UnknownNameYieldsNoneAndLoadsNothing) {
    RegisterPack("test/pack", {"sc_one"});
    // Loading is allowed here, but the name has no link and so there is no path to build from.
    EXPECT_EQ(UI::Get("sc_missing"), nullptr);
    EXPECT_EQ(builds, 0);
}

// A name no pack holds is asked for every frame by some pages (a pointer a section may lack):
// the look-up by the name as it is costs nothing, and a long name is no exception.
TEST_F(RegistryTest, AskingForANameNoPackHoldsAllocatesNothing) {
    RegisterPack("test/pack", {"sc_one"});
    UI::Get("pointerNoPackHoldsThisOne");  // the first ask may set the table's look-up up
    // The name has 25 characters, more than common std::string implementations keep in place, so a
    // temporary string made from it would show up in this count.
    const uint64_t before = HeapProbe::ThreadCount();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(UI::Get("pointerNoPackHoldsThisOne"), nullptr);
    EXPECT_EQ(HeapProbe::ThreadCount() - before, 0u);
    EXPECT_EQ(builds, 0);
    EXPECT_NE(UI::Get("sc_one"), nullptr) << "a linked name still builds its pack";
}

TEST_F(RegistryTest, FirstFoundOfTwoSameNamedElementsInOnePackHoldsTheEntry) {
    Root();
    UIItem *first = nullptr, *second = nullptr;
    BuildPack("pack", [&](GameObject* top) {
        first = Child<UIItem>(top, "same");
        second = Child<UIItem>(top, "same");
    });
    EXPECT_EQ(UI::Get("same", false), first);
    // The second element never got the entry, so its end must leave the first one's entry alone.
    Object::DestroyImmediate(second->gameObject());
    EXPECT_EQ(UI::Get("same", false), first) << "the element that lost the entry cannot take it away";
    Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(UI::Get("same", false), nullptr);
    // A null from Get would not reveal a leftover key with a dead element, so the map itself is
    // checked as well.
    EXPECT_EQ(UI::items().count("same"), 0u);
}

TEST_F(RegistryTest, PopupsAreTheEntriesNamedAsPopupsByNameAndEveryChangeMovesTheVersion) {
    Root();
    // Lists the popup names in the map's order and checks on the way that each entry leads to the
    // same element as Get.
    auto names = [] {
        std::vector<std::string> out;
        for (const auto& [name, item] : UI::popups()) {
            EXPECT_EQ(item.Get(), UI::Get(name, false)) << name;
            out.push_back(name);
        }
        return out;
    };
    uint64_t version = UI::itemsVersion();
    // Compares with the version seen at the last call and then remembers the new one, so an answer
    // covers just the steps in between.
    auto moved = [&version] {
        const bool changed = UI::itemsVersion() != version;
        version = UI::itemsVersion();
        return changed;
    };
    UIItem *stale = nullptr, *live = nullptr;
    BuildPack("packA", [&](GameObject* top) {
        Child<UIItem>(top, "pop_zeta");
        stale = Child<UIItem>(top, "pop_alpha");
        Child<UIItem>(top, "sc_notAPopup");
    });
    EXPECT_TRUE(moved());
    // The order is by name and not by creation: pop_zeta was made first but comes last. The third
    // element is registered too, yet does not count as a popup.
    EXPECT_EQ(names(), (std::vector<std::string>{"pop_alpha", "pop_zeta"}));
    // Inside one pack the first of two same-named elements keeps the entry; across packs the newer
    // one takes it over.
    BuildPack("packB", [&](GameObject* top) { live = Child<UIItem>(top, "pop_alpha"); });
    EXPECT_TRUE(moved()) << "an entry taken over by a newer element";
    EXPECT_EQ(UI::popups().at("pop_alpha").Get(), live);
    Object::DestroyImmediate(stale->gameObject());
    EXPECT_FALSE(moved()) << "the element that lost the entry leaves the registry as it was";
    EXPECT_EQ(UI::popups().at("pop_alpha").Get(), live);
    Object::DestroyImmediate(live->gameObject());
    EXPECT_TRUE(moved());
    EXPECT_EQ(names(), (std::vector<std::string>{"pop_zeta"}));
    EXPECT_FALSE(moved()) << "reading changes nothing";
}

TEST_F(RegistryTest, LaterPackHoldsTheEntryAndADestroyedEarlierElementLeavesIt) {
    Root();
    UIItem *earlier = nullptr, *later = nullptr;
    BuildPack("packA", [&](GameObject* top) {
        earlier = Child<UIItem>(top, "shared");
        // A pack left without elements is destroyed. This second child keeps the pack alive, so
        // the test sees the loss of one element and not of the whole pack. The other pack has one
        // for the same reason.
        Child<UIItem>(top, "keepsPackA");
    });
    BuildPack("packB", [&](GameObject* top) {
        later = Child<UIItem>(top, "shared");
        Child<UIItem>(top, "keepsPackB");
    });
    EXPECT_EQ(UI::Get("shared", false), later);
    Object::Destroy(earlier->gameObject());
    // Object::Destroy is not immediate, so a frame has to run before the look-up can show its
    // effect.
    Frame();
    EXPECT_EQ(UI::Get("shared", false), later) << "a stale destroy leaves the live element reachable";
    Object::Destroy(later->gameObject());
    Frame();
    EXPECT_EQ(UI::Get("shared", false), nullptr);
}

TEST_F(RegistryTest, InactiveElementIsNotRegisteredAndDisableAtStartDeactivates) {
    Root();
    BuildPack("pack", [&](GameObject* top) {
        // Switched off while the pack is being built, so it gets no entry. An element hidden after
        // that keeps its entry and can still be looked up.
        Child<UIItem>(top, "hidden")->gameObject()->SetActive(false);
        Child<UIItem>(top, "startsOff")->disableAtStart = true;
    });
    EXPECT_EQ(UI::Get("hidden", false), nullptr);
    // This one is registered before it switches itself off, so it is found although it is
    // inactive.
    UIItem* off = UI::Get("startsOff", false);
    ASSERT_NE(off, nullptr);
    EXPECT_FALSE(off->gameObject()->activeSelf());
}

TEST_F(RegistryTest, PackMarkerLastsForTheFrameOfItsCreation) {
    Root();
    GameObject* top = BuildPack("pack", [&](GameObject* t) { Child<UIItem>(t, "a"); });
    EXPECT_EQ(UIPack::instantiatedPacks().count("pack"), 1u);
    // The component on the top object and the name in the set of packs go together; after one
    // frame neither is left.
    Frame();
    EXPECT_EQ(top->GetComponent<UIPack>(), nullptr);
    EXPECT_EQ(UIPack::instantiatedPacks().count("pack"), 0u);
}

TEST_F(RegistryTest, EmptiedPackIsDestroyedWhileItStillCarriesItsMarker) {
    Root();
    UIItem* only = nullptr;
    GameObject* top = BuildPack("pack", [&](GameObject* t) { only = Child<UIItem>(t, "a"); });
    // A raw pointer could not tell that the object is gone, while the handle turns false.
    Handle<GameObject> pack(top);
    // No frame has passed since the build, so the pack still has its marker when it loses its last
    // element.
    Object::DestroyImmediate(only->gameObject());
    Frame();
    EXPECT_FALSE(pack);
}

TEST_F(RegistryTest, SecondPackOfTheSameNameInOneFrameIsRefused) {
    Root();
    BuildPack("pack", [&](GameObject* t) { Child<UIItem>(t, "a"); });
    // No frame runs between the two builds, so the first pack's marker is still there and the
    // second pack's element never reaches the registry.
    BuildPack("pack", [&](GameObject* t) { Child<UIItem>(t, "b"); });
    EXPECT_NE(UI::Get("a", false), nullptr);
    EXPECT_EQ(UI::Get("b", false), nullptr);
}

TEST_F(RegistryTest, TypedLookupsFindTheComponentOrNone) {
    Root();
    BuildPack("pack", [&](GameObject* t) {
        Child<UIButton>(t, "bt_play");
        GameObject* holder = Child<UIItem>(t, "holder")->gameObject();
        Child<UIButton>(holder, "inner");
    });
    // The element exists but carries no page, so the typed look-up gives null and not an element
    // of another type.
    EXPECT_EQ(UI::GetPage("bt_play"), nullptr);
    EXPECT_NE(UI::GetButton("bt_play"), nullptr);
    // The holder has no button itself, so the search goes on to the child below it.
    EXPECT_EQ(UI::Get<UIButton>("holder")->gameObject()->name(), "inner");
    EXPECT_EQ(UI::GetParent(UI::Get("inner", false)->gameObject()), UI::Get("holder", false));
}

TEST_F(RegistryTest, TypedLookupsFindTheComponentOfAHiddenElement) {
    // The HUD's gauges are looked up while their page is still hidden.
    Root();
    GameObject* holder = nullptr;
    BuildPack("pack", [&](GameObject* t) {
        holder = Child<UIItem>(t, "holder")->gameObject();
        Child<UIButton>(holder, "inner");
    });
    holder->SetActive(false);
    // Hiding the holder makes its child inactive as well, so the search below it has to include
    // inactive objects.
    UIButton* inner = UI::Get<UIButton>("holder", false);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->gameObject()->name(), "inner");
}

TEST_F(RegistryTest, DoGetIfAvailableNeverLoads) {
    RegisterPack("test/pack", {"sc_one"});
    int ran = 0;
    // The name is linked but its pack is not built: the action is skipped and nothing is loaded.
    // After the preload the same call runs the action once.
    UI::DoGetIfAvailable("sc_one", [&](UIItem*) { ++ran; });
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(builds, 0);
    UI::PreloadPage("sc_one");
    UI::DoGetIfAvailable("sc_one", [&](UIItem*) { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(builds, 1);
}

TEST_F(RegistryTest, FirstRootStaysLiveWhenASecondIsFound) {
    UI* first = Root();
    GameObject* other = GameObject::Create("OtherRoot");
    // A root is already live when this one is added, so the new one must not replace it in either
    // accessor.
    other->AddComponent<UI>();
    EXPECT_EQ(UI::instance(), first);
    EXPECT_EQ(UI::liveRoot(), first);
    EXPECT_EQ(first->gameObject()->name(), "UIRoot");
}

TEST_F(RegistryTest, LongFramesRaiseFreezeOnceAndShortOnesUnfreezeOnce) {
    Root();
    std::vector<std::string> heard;
    UI::caller().Listen("Freeze", [&] { heard.push_back("Freeze"); });
    UI::caller().Listen("Unfreeze", [&] { heard.push_back("Unfreeze"); });
    // Nothing is frozen yet, so a short frame raises no Unfreeze. The long steps after it raise
    // Freeze once between them, and the return to short frames raises one Unfreeze.
    Engine::Step(0.016f);
    Engine::Step(0.06f);
    Engine::Step(0.07f);
    Engine::Step(0.05f);
    Engine::Step(0.016f);
    EXPECT_EQ(heard, (std::vector<std::string>{"Freeze", "Unfreeze"}));
}

TEST_F(RegistryTest, PointToLoadsThePackAndPlacesThePointerAboveTheElement) {
    Templates::Register("test/pointed", [] {
        return BuildPack("pointed", [&](GameObject* top) {
            UIItem* item = Child<UIItem>(top, "bt_target");
            item->transform().SetLocalPosition({100, 50, 5});
            auto* sprite = item->gameObject()->AddComponent<SpriteRenderer>();
            sprite->sprite = "box";
            sprite->size = {40, 20};
        });
    });
    Root()->topmostLinks.Add("bt_target", "test/pointed");
    GameObject* pointer = GameObject::Create("finger");
    pointer->SetActive(false);
    UI::PointTo("bt_target", pointer);
    EXPECT_TRUE(pointer->activeSelf());
    // Half of the sprite's height of 20 is 10, so the pointer stands at y 50 + 10 + 30 = 90, a gap
    // of 30 above the top edge. Its z of -15 puts it in front of the element.
    EXPECT_EQ(pointer->transform().position(), (Vector3{100, 50 + 10 + 30, 5 - 20}));

    UI::PointToUnder("bt_target", pointer);
    // Below the element the gap is 60: y is 50 - 10 - 60 = -20. The pointer is also turned upside
    // down by a y scale of -1, so that it points up.
    EXPECT_EQ(pointer->transform().position(), (Vector3{100, 50 - 10 - 60, 5 - 200}));
    EXPECT_EQ(pointer->transform().localScale(), (Vector3{1, -1, 1}));
}

TEST(UIFormatting, FormatsAmountsAndTimes) {
    struct Case {
        std::string got;
        std::string want;
    };
    // Timify has no hours, so 3725 seconds read 62:05, while TimifyHours splits off the hour and
    // gives 1:02:05, and leaves the hour out below 3600. TimifyTenths counts tenths of a second
    // and shows them as two digits: 754 is 75.4 seconds, which is 1 minute, 15 seconds and 40
    // hundredths. The ends of the integer ranges are there because the most negative value has no
    // positive counterpart of its own type.
    const Case cases[] = {
        {UI::spacify(0), "0"},
        {UI::spacify(123), "123"},
        {UI::spacify(999), "999"},
        {UI::spacify(1000), "1,000"},
        {UI::spacify(1234), "1,234"},
        {UI::spacify(1000000), "1,000,000"},
        {UI::spacify(-123), "-123"},
        {UI::spacify(-1234), "-1,234"},
        {UI::spacify(-1000), "-1,000"},
        {UI::spacify(int64_t{10000000000000}), "10,000,000,000,000"},
        {UI::spacify(INT64_MIN), "-9,223,372,036,854,775,808"},
        {UI::spacify(INT64_MAX), "9,223,372,036,854,775,807"},
        {UI::spacify(INT32_MIN), "-2,147,483,648"},
        {UI::spacify(-100000), "-100,000"},  // no comma right after the sign
        {UI::Timify(0), "00:00"},
        {UI::Timify(59), "00:59"},
        {UI::Timify(60), "01:00"},
        {UI::Timify(600), "10:00"},
        {UI::Timify(3725), "62:05"},
        {UI::TimifyHours(3599), "59:59"},
        {UI::TimifyHours(3600), "1:00:00"},
        {UI::TimifyHours(3725), "1:02:05"},
        {UI::TimifyHours(36000), "10:00:00"},
        {UI::TimifyTenths(0), "00:00:00"},
        {UI::TimifyTenths(9), "00:00:90"},
        {UI::TimifyTenths(600), "01:00:00"},
        {UI::TimifyTenths(754), "01:15:40"},
        {UI::TimifyTenths(36000), "60:00:00"},
        {UI::Timify(INT32_MAX), "35791394:07"},
        {UI::TimifyHours(INT32_MAX), "596523:14:07"},
        {UI::TimifyTenths(INT32_MAX), "3579139:24:70"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

// The buffer form is what texts rewritten every frame use: it must read exactly as spacify does
// at every place a comma comes or goes, for both signs and at the ends of the range.
TEST(UIFormatting, GroupedAmountsWrittenIntoABufferReadAsSpacify) {
    struct Case {
        int64_t value;
        const char* want;
    };
    const Case cases[] = {
        {0, "0"},
        {9, "9"},
        {10, "10"},
        {99, "99"},
        {100, "100"},
        {999, "999"},
        {1000, "1,000"},
        {9999, "9,999"},
        {10000, "10,000"},
        {99999, "99,999"},
        {100000, "100,000"},
        {999999, "999,999"},
        {1000000, "1,000,000"},
        {1001001, "1,001,001"},
        {-1, "-1"},
        {-999, "-999"},
        {-1000, "-1,000"},
        {-100000, "-100,000"},
        {-999999, "-999,999"},
        {-1000000, "-1,000,000"},
        {INT32_MAX, "2,147,483,647"},
        {INT32_MIN, "-2,147,483,648"},
        {999999999999, "999,999,999,999"},
        {1000000000000, "1,000,000,000,000"},
        {INT64_MAX, "9,223,372,036,854,775,807"},
        {INT64_MIN + 1, "-9,223,372,036,854,775,807"},
        {INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        // The text is written into this buffer, so it has to be read while the buffer lives and
        // before it is written again.
        UI::SpacifyBuffer buffer;
        EXPECT_EQ(UI::spacifyInto(c.value, buffer), c.want) << c.value;
        EXPECT_EQ(UI::spacify(c.value), c.want) << c.value;
    }
    // Both int forms of spacify agree with the wide one.
    EXPECT_EQ(UI::spacify(INT32_MIN), UI::spacify(int64_t{INT32_MIN}));
}

TEST(UIFormatting, ABufferWrittenAgainReadsOnlyTheNewAmountAndAllocatesNothing) {
    UI::SpacifyBuffer buffer;
    const uint64_t before = HeapProbe::ThreadCount();
    const std::string_view longest(UI::spacifyInto(INT64_MIN, buffer));
    // The most negative value gives the longest text: 19 digits, 6 commas and the minus make 26
    // characters, which must be exactly the room the buffer offers.
    EXPECT_EQ(longest.size(), UI::kSpacifyRoom);
    // Seven characters now go over the 26 of the first text, so a wrong length would show old
    // digits at the end. The first view is not read after this point, as its characters are
    // overwritten.
    const std::string_view shorter = UI::spacifyInto(-12345, buffer);
    EXPECT_EQ(HeapProbe::ThreadCount() - before, 0u);
    EXPECT_EQ(shorter, "-12,345");
}

TEST(UIFormatting, NegativeTimesShowOneLeadingMinusBeforeThePaddedMagnitude) {
    struct Case {
        std::string got;
        std::string want;
    };
    // In integer division -5 / 60 is 0, which has no sign, so a minus taken from the minutes would
    // be lost. It has to be written on its own before the padded parts, as in -00:05.
    const Case cases[] = {
        {UI::Timify(-1), "-00:01"},
        {UI::Timify(-5), "-00:05"},
        {UI::Timify(-60), "-01:00"},
        {UI::Timify(-3725), "-62:05"},
        {UI::TimifyHours(-59), "-00:59"},
        {UI::TimifyHours(-3599), "-59:59"},
        {UI::TimifyHours(-3600), "-1:00:00"},
        {UI::TimifyHours(-3725), "-1:02:05"},
        {UI::TimifyTenths(-1), "-00:00:10"},
        {UI::TimifyTenths(-9), "-00:00:90"},
        {UI::TimifyTenths(-754), "-01:15:40"},
        // The most negative count has no positive int of its own; it is written all the same.
        {UI::Timify(INT32_MIN), "-35791394:08"},
        {UI::TimifyHours(INT32_MIN), "-596523:14:08"},
        {UI::TimifyTenths(INT32_MIN), "-3579139:24:80"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

namespace {
TEST_F(RegistryTest, DoingToAGroupSurvivesAnActionThatDestroysAnElementsParent) {
    Root();
    GameObject* holder = nullptr;
    UIButton* button = nullptr;
    BuildPack("pack", [&](GameObject* top) {
        holder = GameObject::Create("holder");
        holder->transform().SetParent(&top->transform(), false);
        button = Child<UIButton>(holder, "bt_grouped");
        button->group = "g";
    });
    holder->SetActive(false);  // the element is taken out of its hidden parent for the action
    int reached = 0;
    // The button is outside its holder while the action runs, so destroying the holder does not
    // take the button with it. DoToGroup must then notice that the old parent is gone and not put
    // the button back under it.
    UI::DoToGroup("g", [&](UIGrouped*) {
        ++reached;
        Object::DestroyImmediate(holder);
    });
    EXPECT_EQ(reached, 1);
    ASSERT_NE(UI::Get("bt_grouped", false), nullptr);
    EXPECT_EQ(button->transform().parent(), nullptr);  // its parent is gone: it stays at the root
}
}  // namespace

namespace {
// A pack read from a template file of its own, so that its pages can be built a few a frame.
// Each page holds a button of its own and one named like a button of every other page.
class PackOverFramesTest : public UIFixture {
  protected:
    // Enough pages to show that the work is spread out: a frame that builds half of them, 6 or
    // more, fails the first test below.
    static constexpr int kPages = 12;
    static constexpr const char* kPath = "test/Screens";

    void SetUp() override {
        UIFixture::SetUp();
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The suite and test names in the folder's name keep the tests of one run from sharing
        // files.
        folder = std::filesystem::temp_directory_path() /
                 ("gummyslam-ui-packs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + test->test_suite_name() + "-" + test->name());
        // Clears what a run that never reached TearDown may have left behind.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "test");
        std::ofstream(folder / (std::string(kPath) + ".json")) << PackText();
        TemplateFiles::SetRoot(folder.string());
        // Cleared here and again in TearDown, so that templates do not carry over between this
        // pack and other tests.
        Templates::Clear();
        // All the page names lead to the same path, so asking for any one page concerns the whole
        // pack.
        for (int i = 0; i < kPages; ++i) Root()->topmostLinks.Add(Page(i), kPath);
    }
    void TearDown() override {
        Templates::Clear();
        TemplateFiles::SetRoot("");
        UIFixture::TearDown();
        std::filesystem::remove_all(folder);
    }

    static std::string Page(int i) { return "sc_page" + std::to_string(i); }
    // Writes the pack as JSON: a top object named Screens with pages sc_page0 to sc_page11 below
    // it. A page holds its own button, such as bt_own3, and a bt_same, whose repeated name shows
    // which page gets the entry.
    static std::string PackText() {
        std::string pages;
        for (int i = 0; i < kPages; ++i) {
            if (i > 0) pages += ",";
            pages += R"({"name": ")" + Page(i) + R"(", "components": [{"type": "UIPage"}], "children": [
                {"name": "bt_own)" +
                     std::to_string(i) + R"(", "components": [{"type": "UIButton"}]},
                {"name": "bt_same", "components": [{"type": "UIButton"}]}]})";
        }
        return R"({"name": "Screens", "components": [{"type": "UIPack"}], "children": [)" + pages + "]}";
    }

    static int PagesBuilt() {
        int built = 0;
        // False matters here: a look-up allowed to load would build the pack and change the number
        // being measured.
        for (int i = 0; i < kPages; ++i) built += UI::Get(Page(i), false) != nullptr ? 1 : 0;
        return built;
    }
    // The pack's top objects under the root: one, however its pages were built.
    static std::vector<GameObject*> Tops() {
        std::vector<GameObject*> tops;
        Transform& root = UI::instance()->transform();
        for (int i = 0; i < root.childCount(); ++i) {
            GameObject* child = root.GetChild(i)->gameObject();
            if (child->name() == "Screens") tops.push_back(child);
        }
        return tops;
    }
    // What the pack made, as text: its pages in order, the page of every registered element
    // of it, and whether each page is hidden.
    static std::string Made() {
        std::vector<GameObject*> tops = Tops();
        // Giving the count as the text keeps front() from being called on an empty list, and a
        // failed comparison then says how many tops there were.
        if (tops.size() != 1) return std::to_string(tops.size()) + " tops";
        std::string text;
        Transform& top = tops.front()->transform();
        for (int i = 0; i < top.childCount(); ++i) {
            GameObject* page = top.GetChild(i)->gameObject();
            text += page->name() + (page->activeSelf() ? " shown" : "") + ":";
            for (int k = 0; k < page->transform().childCount(); ++k) {
                GameObject* element = page->transform().GetChild(k)->gameObject();
                // An element is written down just where it holds the entry for its name, so
                // bt_same appears under a single page. A hidden first page reads "sc_page0:
                // bt_own0 bt_same".
                if (UI::Get(element->name(), false) == element->GetComponent<UIItem>())
                    text += " " + element->name();
            }
            text += "\n";
        }
        return text;
    }

    std::filesystem::path folder;
};

TEST_F(PackOverFramesTest, NoFrameBuildsTheWholePackAndEveryPageComesInTheFilesOrder) {
    UI::PreloadPageOverFrames(Page(5));
    EXPECT_EQ(PagesBuilt(), 0) << "the frame of the ask builds nothing";
    std::vector<int> builtByFrame;
    // The limit on frames ends the loop if building stalls, and the assertion after it then
    // reports the missing pages.
    for (int frame = 0; frame < kPages + 2 && PagesBuilt() < kPages; ++frame) {
        const int before = PagesBuilt();
        Frame();
        builtByFrame.push_back(PagesBuilt() - before);
        // The pages so far are the first ones of the file, and nothing else.
        for (int i = 0; i < kPages; ++i) EXPECT_EQ(UI::Get(Page(i), false) != nullptr, i < PagesBuilt()) << i;
    }
    ASSERT_EQ(PagesBuilt(), kPages) << "every page is built within a frame a page";
    // Twelve pages in one or two frames would not count as spread out, and no single frame may
    // build 6 or more.
    EXPECT_GT(builtByFrame.size(), 2u);
    for (int built : builtByFrame) EXPECT_LT(built, kPages / 2);
    // With the pack complete, more frames must neither add a page nor start a second top object.
    Frame(3);
    EXPECT_EQ(PagesBuilt(), kPages);
    EXPECT_EQ(Tops().size(), 1u);
}

TEST_F(PackOverFramesTest, PagesBuiltOverFramesMakeWhatTheWholePackMakes) {
    UI::PreloadPageOverFrames(Page(5));
    // One frame more than there are pages, so that the spread build has come to its end before its
    // result is written down.
    Frame(kPages + 1);
    // Kept as text, because the objects are destroyed before the second build is compared with
    // them.
    const std::string overFrames = Made();
    // The asked page was woken whole: the button under it is set up while the page stays hidden.
    UIButton* inner = UI::GetButton("bt_own5", false);
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(inner->awoke);
    EXPECT_FALSE(UI::GetButton("bt_own6", false)->awoke) << "only the asked page is woken whole";

    // With the first pack and its entries gone, PreloadPage has to build the pack anew, this time
    // in one go.
    Object::DestroyImmediate(Tops().front());
    ASSERT_EQ(PagesBuilt(), 0);
    UI::PreloadPage(Page(5));
    EXPECT_EQ(Made(), overFrames);
    EXPECT_EQ(UI::Get("bt_same", false)->transform().parent()->gameObject()->name(), Page(0))
        << "of same-named buttons the first page's holds the entry";
    EXPECT_TRUE(UI::GetButton("bt_own5", false)->awoke);
}

TEST_F(PackOverFramesTest, APageAskedForBeforeItsTurnIsBuiltAtOnceWithTheRestOfThePack) {
    struct Case {
        // Used just for the trace, to tell the rounds apart when a check fails.
        const char* how;
        int framesBefore;  // 0: asked on the frame of the preload, before the pack's top exists
        std::function<UIItem*(const std::string&)> ask;
    };
    const std::vector<Case> cases = {
        {"looked up", 0, [](const std::string& name) { return UI::Get(name); }},
        {"looked up", 1, [](const std::string& name) { return UI::Get(name); }},
        {"looked up as a page", 2, [](const std::string& name) { return UI::GetPage(name); }},
        {"preloaded", 1,
         [](const std::string& name) {
             UI::PreloadPage(name);
             return UI::Get(name, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " after " + std::to_string(c.framesBefore) + " frames");
        // A round leaves a finished pack behind, so it is removed to start again from no pages.
        // Tops returns a list of its own, which stays valid while the root loses children.
        for (GameObject* top : Tops()) Object::DestroyImmediate(top);
        ASSERT_EQ(PagesBuilt(), 0);
        UI::PreloadPageOverFrames(Page(1));
        Frame(c.framesBefore);
        // Pages are built in the file's order, so with fewer than 11 of 12 built the last page
        // cannot exist yet. Otherwise the ask would just find it and prove nothing.
        ASSERT_LT(PagesBuilt(), kPages - 1);
        UIItem* last = c.ask(Page(kPages - 1));
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->gameObject()->name(), Page(kPages - 1));
        EXPECT_EQ(PagesBuilt(), kPages);
        // Page 1 may not have been built when the last page was asked for. Finishing the pack at
        // once must still carry out the wake-up that its preload asked for.
        EXPECT_TRUE(UI::GetButton("bt_own1", false)->awoke)
            << "the page preloaded over frames is woken all the same";
        // Gives the spread build the frames it would have needed. It has to see that the pack is
        // already complete; going on would leave a second top or more than 12 pages.
        Frame(kPages + 1);
        EXPECT_EQ(Tops().size(), 1u) << "nothing of the pack is built twice";
        EXPECT_EQ(Tops().front()->transform().childCount(), kPages);
    }
}
}  // namespace
