/*
 * These tests step the game frame by frame and count how many pages of the shop screen's pack
 * exist. SetUp takes the page names from the UI root's link table, and PagesBuilt looks each one
 * up without causing it to be built. The first test bounds how many pages a single frame may add.
 * The second asks for a page that is still absent and expects the rest of the pack to come with
 * it, under one top object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Master.h"
#include "data/StartUpFixture.h"
#include "engine/GameObject.h"
#include "run/RunScenes.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

// The first launch's title: the shop screen's pack, the dearest build of the menus, comes a few
// pages a frame after the title rather than all in one frame.
namespace {
constexpr const char* kShopScreenPack = "ui/ShopScreenPages";

class FPIStartTest : public StartUpFixture {
  protected:
    void SetUp() override {
        Templates::Clear();
        StartUpFixture::SetUp();
        RunScenes::Register();
        Master::MandatoryInitialize();
        UI* root = UI::instance();
        ASSERT_NE(root, nullptr);
        // Keys and values are parallel lists: the key names a page, the value the pack that holds
        // it.
        for (size_t i = 0; i < root->topmostLinks.keys.size() && i < root->topmostLinks.values.size(); ++i) {
            if (root->topmostLinks.values[i] == kShopScreenPack) pages.push_back(root->topmostLinks.keys[i]);
        }
        // An empty list would make "every page is built" true at once, and pages.back() needs at
        // least one entry.
        ASSERT_GT(pages.size(), 10u);
    }
    void TearDown() override {
        StartUpFixture::TearDown();
        Master::isDebug = false;
    }

    size_t PagesBuilt() const {
        size_t built = 0;
        for (const std::string& page : pages) built += UI::Get(page, false) != nullptr ? 1 : 0;
        return built;
    }
    // The pack's top objects: one, however its pages came.
    static int Packs() {
        int packs = 0;
        Transform& root = UI::instance()->transform();
        for (int i = 0; i < root.childCount(); ++i)
            packs += root.GetChild(i)->gameObject()->name() == "ShopScreenPages";
        return packs;
    }

    std::vector<std::string> pages;
};

TEST_F(FPIStartTest, NoFrameAfterTheTitleBuildsTheWholeShopScreenPack) {
    std::vector<size_t> builtByFrame;
    for (int frame = 0; frame < 120 && PagesBuilt() < pages.size(); ++frame) {
        const size_t before = PagesBuilt();
        Frame();
        builtByFrame.push_back(PagesBuilt() - before);
    }
    ASSERT_EQ(PagesBuilt(), pages.size()) << "every page of the pack within two seconds";
    size_t framesBuilding = 0;
    for (size_t built : builtByFrame) {
        // The division rounds down: with 22 pages, a frame may add 5 at the most.
        EXPECT_LE(built, pages.size() / 4);
        framesBuilding += built > 0 ? 1 : 0;
    }
    EXPECT_GE(framesBuilding, 4u);
    EXPECT_EQ(Packs(), 1);
    UIPage* achievements = UI::GetPage("sc_achievements", false);
    ASSERT_NE(achievements, nullptr);
    EXPECT_FALSE(achievements->isShown());
}

TEST_F(FPIStartTest, APageOfThePackAskedForBeforeItsTurnIsThereAtOnce) {
    while (PagesBuilt() == 0) Frame();
    // The pack must be partly built here, or the request below would prove nothing.
    ASSERT_LT(PagesBuilt(), pages.size());
    const std::string& last = pages.back();
    ASSERT_EQ(UI::Get(last, false), nullptr);
    UIPage* page = UI::GetPage(last);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->gameObject()->name(), last);
    EXPECT_EQ(PagesBuilt(), pages.size());
    // Gives any building still queued the time to run, so a second pack object would show up in
    // the count.
    Frame(60);
    EXPECT_EQ(Packs(), 1) << "no page of the pack is built twice";
}
}  // namespace
