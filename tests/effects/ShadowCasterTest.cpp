/*
 * Checks how strongly a shadow shows at a given owner height, and that a template naming itself as
 * its shadow does not build copies without end. The first part calls a static function with plain
 * numbers. The second writes a template file to a temporary folder and instantiates it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "EngineFixture.h"
#include "effects/ShadowCaster.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateFiles.h"
#include "engine/World.h"

TEST(ShadowCasterTest, ShadowFadesWithTheOwnersHeightAboveTheGround) {
    struct Case {
        float ownerY;
        float alpha;
    };
    // The fade spans 800 units above the ground at -625: -225 is 400 up, giving 0.5, and 175 is
    // 800 up, giving 0. Below ground, 15 units still count as standing on it, but 25 do not.
    const Case cases[] = {
        {-625, 1}, {-225, 0.5f}, {175, 0}, {2000, 0}, {-650, 0}, {-700, 0}, {-640, 1},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ShadowCaster::AlphaAt(c.ownerY, -625), c.alpha) << c.ownerY;
}

namespace {
class ShadowCasterFileTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root = std::filesystem::temp_directory_path() /
               ("gummyslam-shadow-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears whatever an interrupted earlier run left in the folder.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "heroes");
        TemplateFiles::SetRoot(root.string());
        Templates::Clear();
    }
    void TearDown() override {
        Templates::Clear();
        TemplateFiles::SetRoot("");
        EngineFixture::TearDown();
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
};

// A hero file that names the hero itself as its shadow: every hero made would wake another
// hero, for ever, until the stack ran out.
TEST_F(ShadowCasterFileTest, HeroNamingItselfAsItsShadowIsBuiltWithoutAShadow) {
    // The stream is a temporary, so the file is closed and complete when this statement ends,
    // before the template is read.
    std::ofstream(root / "heroes" / "self.json")
        << R"({"name": "self", "components": [{"type": "ShadowCaster", "fields": {"ShadowOriginal": "heroes/self"}}]})";
    LogCapture log;
    GameObject* hero = Templates::Instantiate("heroes/self");
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->GetComponent<ShadowCaster>(), nullptr);
    // The component stays on the hero; only its shadow is absent.
    EXPECT_EQ(hero->GetComponent<ShadowCaster>()->tr.Get(), nullptr);
    EXPECT_TRUE(
        log.Contains("Template heroes/self instantiates itself while it is built (heroes/self -> "
                     "heroes/self): the instance is "
                     "refused"));
}
}  // namespace
