/*
 * Lays out buttons at known positions, wakes the navigation over them and checks which button the
 * cursor lands on. Most tests place the cursor by hand, push a direction and compare the name
 * under it, covering the grid, free movement, ties and sub-categories. The rest check selection
 * without controllers and how a popup blocks the page beneath it. The page stays inactive while
 * buttons are added, and the navigation component goes on last.
 */
#include <gtest/gtest.h>

#include <map>

#include "UITestKit.h"
#include "framework/PuppetMaster.h"
#include "ui/UIButton.h"
#include "ui/UIControl.h"
#include "ui/UIControlReaction.h"
#include "ui/UIPage.h"

namespace {
class NavigationTest : public UIFixture {
  protected:
    // Built inactive in SetUp; a test wakes it through Open, or by hand when the navigation needs
    // settings first.
    GameObject* page = nullptr;
    UIControl* control = nullptr;
    std::map<std::string, UIButton*> byName;

    void SetUp() override {
        UIFixture::SetUp();
        Root();
        PuppetMaster::EnsureInstance();
        page = GameObject::Create("page");
        page->SetActive(false);
    }

    template <class T = UIButton>
    T* Add(const std::string& name, Vector2 at, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        // Parent first, position second: the position is set once the button is in its place in
        // the hierarchy.
        go->transform().SetParent(&(parent != nullptr ? parent : page)->transform(), false);
        go->transform().SetPosition({at.x, at.y, 0});
        T* b = go->AddComponent<T>();
        // Keyed by name, so a repeated name would replace the earlier button here while both stay
        // on the page.
        byName[name] = b;
        return b;
    }

    void Open() {
        control = page->AddComponent<UIControl>();
        page->SetActive(true);
        // Waits out the hold-back after showing, during which the navigation is not active.
        Frame(20);
    }

    std::string Cursor() const {
        // An empty string stands for no cursor, so a comparison fails readably instead of
        // following a null pointer.
        return control->cursor() != nullptr ? control->cursor()->gameObject()->name() : "";
    }

    // A 3 x 2 grid: A B C on top, D E F below, 100 apart.
    void Grid() {
        const char* names[] = {"A", "B", "C", "D", "E", "F"};
        // Column is i % 3 and the first three form the top row: i = 4 gives E at (100, 0),
        // straight below B at (100, 100).
        for (int i = 0; i < 6; ++i)
            Add(names[i], {100.0f * static_cast<float>(i % 3), i < 3 ? 100.0f : 0.0f});
    }
};
}  // namespace

TEST_F(NavigationTest, FirstCursorIsTheHighestLeftestAvailableButton) {
    Grid();
    // A at (0, 100) would come first; switched off, it leaves B as the leftmost of the top row.
    byName["A"]->available(false);
    Open();
    EXPECT_EQ(Cursor(), "B");
}

TEST_F(NavigationTest, StickMovesTheCursorOnTheGrid) {
    struct Case {
        std::string from;
        Vector2 push;
        std::string to;
    };
    // Each row is start, push and expected cursor. From E, (0.9, 0.3) is close enough to
    // horizontal to reach F, while (0.6, 0.5) is too even and leaves the cursor on E. From D both
    // E and F lie in line, at 100 and 200, and E wins.
    const Case cases[] = {
        {"E", {1, 0}, "F"},       {"E", {-1, 0}, "D"},      {"E", {0, 1}, "B"},
        {"A", {0, -1}, "D"},      {"E", {0.9f, 0.3f}, "F"},  // snapped to the axis
        {"E", {0.6f, 0.5f}, "E"},                            // a diagonal is dropped
        {"F", {1, 0}, "F"},                                  // nothing that way
        {"D", {1, 0}, "E"},                                  // the nearer beats the farther in line
    };
    Grid();
    Open();
    for (const Case& c : cases) {
        // Set directly, so each case starts from its own button wherever the previous one ended.
        control->_theSelectedButton = byName[c.from];
        control->OnMoveCursor(c.push);
        EXPECT_EQ(Cursor(), c.to) << c.from << " pushed (" << c.push.x << ", " << c.push.y << ")";
    }
}

TEST_F(NavigationTest, BetterAlignedWinsAtComparableDistancesAndFarLosesWhateverItsAlignment) {
    Add("start", {0, 0});
    Add("inLine", {150, 0});
    Add("offLine", {100, 100});
    Add("farInLine", {400, 0});
    control = page->AddComponent<UIControl>();
    // Must be off before the page wakes; with free movement, off-axis buttons such as offLine at
    // 45 degrees are candidates too.
    control->grid = false;
    page->SetActive(true);
    Frame(20);
    control->_theSelectedButton = byName["start"];
    control->HighlightNextButton({1, 0});
    // inLine is 150 away and offLine about 141, so alignment decides although offLine is slightly
    // nearer.
    EXPECT_EQ(Cursor(), "inLine") << "comparable distance, better aligned";

    byName["inLine"]->available(false);
    control->_theSelectedButton = byName["start"];
    control->HighlightNextButton({1, 0});
    // farInLine at 400 exceeds twice offLine's 141 (about 283), so distance now outweighs perfect
    // alignment.
    EXPECT_EQ(Cursor(), "offLine") << "more than twice as far loses to a near one despite its alignment";
}

TEST_F(NavigationTest, TiedCandidatesGiveOneOfTheNearestWithoutTrouble) {
    // Many buttons at the same weighted distance: the pairwise ordering ranks each before the
    // other, which a sort could not use; the scan still picks one of the nearest.
    Add("start", {0, 0});
    for (int i = 0; i < 40; ++i) {
        // Pairs sit mirrored around the axis: i = 4 gives 0.002 and i = 5 gives -0.002. The
        // largest offset is 0.019, tiny against the distance of 100.
        const float y = (i % 2 == 0 ? 1.0f : -1.0f) * static_cast<float>(i / 2) * 0.001f;
        Add("tie" + std::to_string(i), {100, y});
    }
    Add("far", {300, 0});
    Open();
    control->_theSelectedButton = byName["start"];
    control->HighlightNextButton({1, 0});
    // A prefix test: rfind from position 0 returns 0 just when the name starts with "tie", so
    // whichever tie wins is accepted.
    EXPECT_EQ(Cursor().rfind("tie", 0), 0u) << Cursor();
}

TEST_F(NavigationTest, CursorDivesIntoASubcategoryAndFallsBackToThePage) {
    Add("top", {0, 200});
    auto* sub = Add<UIControlSubcategory>("tabs", {0, 0});
    UIButton* left = Add("tabLeft", {-100, -100}, sub->gameObject());
    Add("tabRight", {100, -100}, sub->gameObject());
    sub->defaultHighlighted = left;
    Open();
    // Both tabs are children of the sub-category, which gathers them as its own buttons.
    EXPECT_EQ(sub->myButtons.size(), 2u);

    control->_theSelectedButton = byName["top"];
    control->OnMoveCursor({0, -1});
    EXPECT_EQ(Cursor(), "tabs");
    EXPECT_TRUE(left->highlit) << "its default button is highlighted, not the sub-category";
    EXPECT_FALSE(sub->highlit);

    std::vector<std::string> selected;
    sub->SetInvoke([&](UIItem* item) { selected.push_back(item->gameObject()->name()); });
    control->OnSelectButton();
    EXPECT_EQ(selected, (std::vector<std::string>{"tabs"}))
        << "A right after selects the sub-category itself";

    control->OnMoveCursor({1, 0});
    EXPECT_EQ(Cursor(), "tabRight");
    control->OnMoveCursor({0, 1});
    EXPECT_EQ(Cursor(), "tabs") << "nothing above within the tabs: the whole page is searched";
}

TEST_F(NavigationTest, WithoutControllersTheRememberedButtonIsSelectedOnceAtTheEndOfTheShowFrame) {
    // Switched off before the navigation wakes, so it starts up without a controller cursor.
    UI::instance()->_usesControllers = false;
    UIButton* remembered = Add("remembered", {0, 0});
    Add("other", {100, 0});
    int calls = 0;
    remembered->SetInvoke([&](UIItem*) { ++calls; });
    control = page->AddComponent<UIControl>();
    control->selectButtonOnShow = true;
    control->selectedButton = remembered;
    page->SetActive(true);
    // Waking alone must not select; the call comes with the first frame.
    EXPECT_EQ(calls, 0);
    Frame();
    EXPECT_EQ(calls, 1) << "selected at the end of the first frame, hold-back or not";
    Frame(20);
    // Twenty more frames take the page past its hold-back, where a second selection would show.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(remembered->highlit) << "nothing is highlighted without controllers";
}

TEST_F(NavigationTest, ShownPopupDestroyedWithoutAHideNoLongerBlocksThePageBeneath) {
    Open();
    GameObject* popup = GameObject::Create("popup");
    popup->SetActive(false);
    popup->AddComponent<UIControl>();
    auto* popupPage = popup->AddComponent<UIPage>();
    popup->SetActive(true);
    Frame(2);
    // Guards the later checks: the popup's navigation exists, but its page has not been shown yet.
    ASSERT_TRUE(control->isAllActive()) << "a hidden popup blocks nothing";
    popupPage->Show(true);
    Frame(2);
    ASSERT_FALSE(control->isAllActive()) << "the popup announced itself";

    Object::DestroyImmediate(popup);
    // Checked with no frame in between, so the destruction itself has to lift the block.
    EXPECT_TRUE(control->isAllActive());
}
