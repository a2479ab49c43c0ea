#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/Master.h"
#include "data/StartUpFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/StandInLook.h"
#include "engine/TemplateFiles.h"
#include "engine/World.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

namespace {

// Every resource path today's code asks the template registry for.
constexpr const char* kPathsTheCodeAsksFor[] = {
    "UIRoot",              // the UI root, made on the first look-up of the UI
    "ui/FrontEndPages",    // the start-up pages, through the root's links
    "ui/TitleScreenPage",  // the menus' pages, through the root's links
    "ui/HubPages",
    "ui/ComicPages",
    "ui/PausePage",
    "ui/SettingsPages",
    "ui/NewsPages",
    "ui/RunPopups",
    "ui/StandInPages",  // the stand-in pages, through the root's links
    "pointer",          // the tutorial finger the front end makes on waking
    "_save_",           // the save's object (a code builder)
};

// The paths the census checks. The run's session set-up adds its own (the hero, the backdrops,
// the doors and the pool preload list): once its preload table exists, append each row's path
// here as well, so a preload without a template fails this census instead of logging at run time.
std::vector<std::string> AskedFor() {
    return {std::begin(kPathsTheCodeAsksFor), std::end(kPathsTheCodeAsksFor)};
}

// Lines that mean a template was wanted and not there, or there and broken.
bool IsTemplateMiss(const LogLine& line) {
    for (const char* miss : {"Cannot find asset", "No template", "No UI pack template", "Template file"}) {
        if (line.text.find(miss) != std::string::npos) return true;
    }
    return false;
}

std::vector<std::string> CataloguePaths() {
    std::vector<std::string> paths;
    const std::filesystem::path root = TemplateFiles::root();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::filesystem::path relative = std::filesystem::relative(entry.path(), root);
        relative.replace_extension();
        paths.push_back(relative.generic_string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

class TemplateCatalogueTest : public StartUpFixture {};

TEST_F(TemplateCatalogueTest, EveryFileOfTheCatalogueLoadsAndInstantiatesWithALook) {
    const std::vector<std::string> paths = CataloguePaths();
    ASSERT_FALSE(paths.empty()) << "no template files under " << TemplateFiles::root();
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // Each file on a fresh start-up, so no instance sees another's leftovers.
        TearDown();
        SetUp();
        LogCapture log;
        const Template* t = Templates::Load(path);
        ASSERT_NE(t, nullptr);
        GameObject* instance = t->build();
        ASSERT_NE(instance, nullptr);
        auto* look = instance->GetComponent<StandInLook>();
        ASSERT_NE(look, nullptr) << "every template carries a look for the stand-in renderer";
        EXPECT_FALSE(look->sprite.empty() && look->clip.empty());
        Frame(2);
        for (const LogLine& line : log.Lines()) EXPECT_FALSE(IsTemplateMiss(line)) << line.text;
    }
}

TEST_F(TemplateCatalogueTest, CensusEveryPathTheCodeAsksForHasATemplate) {
    for (const std::string& path : AskedFor()) EXPECT_TRUE(Templates::Exists(path)) << path;
}

TEST_F(TemplateCatalogueTest, StartUpAndEveryLinkedPageFindTheirTemplates) {
    LogCapture log;
    Master::MandatoryInitialize();
    Frame(30);
    UI* root = UI::instance();
    ASSERT_NE(root, nullptr);
    ASSERT_FALSE(root->topmostLinks.keys.empty());
    for (const std::string& name : root->topmostLinks.keys) EXPECT_NE(UI::GetPage(name), nullptr) << name;
    Frame(2);
    for (const LogLine& line : log.Lines()) EXPECT_FALSE(IsTemplateMiss(line)) << line.text;
}

}  // namespace
