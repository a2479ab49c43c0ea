/*
 * Tests the static language setting and term lookup. The backend, the chosen language and the
 * terms belong to no object and would outlive a test, so the fixture takes the backend out and
 * resets the rest after each one.
 */
#include "engine/Localization.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Log.h"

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
    // Reset drops "Japanese" but keeps the backend, so the device's language shows through again.
    EXPECT_EQ(Localization::SystemLanguage(), "French");
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
}

TEST_F(LocalizationTest, ATermWithoutTextShowsItselfAndIsReportedOncePerTerm) {
    Localization::SetTranslation("yes", "English", "Yes");
    LogCapture log;
    EXPECT_EQ(Localization::Translate("yes"), "Yes");
    EXPECT_EQ(Localization::Translate("cash this run"), "cash this run");
    EXPECT_EQ(Localization::Translate("cash this run"), "cash this run");
    // "yes" has text in English alone, so asking for French gives the term back and makes the
    // second of the two log lines.
    EXPECT_EQ(Localization::Translate("yes", "French"), "yes");
    EXPECT_EQ(log.Count("\"cash this run\""), 1);
    EXPECT_EQ(log.Count("\"yes\""), 1);
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
