#include "engine/Localization.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {
class FrenchDevice : public LocalizationBackend {
  public:
    std::string SystemLanguage() const override { return "French"; }
};

class LocalizationTest : public ::testing::Test {
  protected:
    void TearDown() override {
        Localization::SetBackend(nullptr);
        Localization::Reset();
    }
};

TEST_F(LocalizationTest, SystemLanguageIsTheBackendsUntilSetAndAgainAfterReset) {
    EXPECT_EQ(Localization::SystemLanguage(), "English");
    Localization::SetBackend(std::make_unique<FrenchDevice>());
    EXPECT_EQ(Localization::SystemLanguage(), "French");
    Localization::SetSystemLanguage("Japanese");
    EXPECT_EQ(Localization::SystemLanguage(), "Japanese");
    Localization::Reset();
    EXPECT_EQ(Localization::SystemLanguage(), "French");
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
}
}  // namespace
