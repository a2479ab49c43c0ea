/*
 * Runs the consent check against a scripted consent service and looks at the result, the forms
 * shown and the log. The check asks for an update, then shows a form if one is required, and
 * reports once through its callback. Both steps finish within the call here, so no frames are run.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "services/UserConsentMessagingManager.h"

namespace {
class UserConsentMessagingManagerTest : public ServicesFixture {};
}  // namespace

TEST_F(UserConsentMessagingManagerTest, CheckEndsTrueOnlyWhenNeitherStepFailed) {
    struct Case {
        const char* name;
        bool formRequired;
        std::optional<std::string> updateError;
        std::optional<std::string> formError;
        bool completed;
        int formsShown;
    };
    // A failed update ends the check before the form, hence 0 forms even though one is required. A
    // form that fails has still been attempted and counts as 1.
    const Case cases[] = {
        {"no form needed", false, std::nullopt, std::nullopt, true, 0},
        {"form shown", true, std::nullopt, std::nullopt, true, 1},
        {"update fails", true, std::string("no network"), std::nullopt, false, 0},
        {"form fails", true, std::nullopt, std::string("form broke"), false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        consent().formRequired = c.formRequired;
        consent().updateError = c.updateError;
        consent().formError = c.formError;
        std::vector<bool> results;
        LogCapture log;
        UserConsentMessagingManager::CheckUserConsentStatus(
            [&](bool completed) { results.push_back(completed); });
        // Comparing the whole list also proves that the callback ran exactly once.
        EXPECT_EQ(results, std::vector<bool>{c.completed});
        EXPECT_EQ(consent().formsShown, c.formsShown);
        EXPECT_FALSE(consent().lastUnderAgeOfConsent);
        // A case sets one error at most, so this picks whichever it has, or an empty optional.
        const std::optional<std::string>& error = c.updateError ? c.updateError : c.formError;
        if (error) {
            ASSERT_FALSE(log.Lines().empty());
            EXPECT_EQ(log.Lines().back().level, LogLevel::Error);
            EXPECT_TRUE(log.Contains(*error));
        }
    }
}

TEST_F(UserConsentMessagingManagerTest, ResetShowsTheFormAgainAtTheNextCheck) {
    consent().playerConsents = true;
    UserConsentMessagingManager::CheckUserConsentStatus(nullptr);
    EXPECT_TRUE(UserConsentMessagingManager::HasUserGrantedConsent());
    // The answer is already held, so this check adds no form and the count stays at 1 until the
    // reset.
    UserConsentMessagingManager::CheckUserConsentStatus(nullptr);
    EXPECT_EQ(consent().formsShown, 1);
    UserConsentMessagingManager::ResetConsent();
    EXPECT_FALSE(UserConsentMessagingManager::HasUserGrantedConsent());
    UserConsentMessagingManager::CheckUserConsentStatus(nullptr);
    EXPECT_EQ(consent().formsShown, 2);
}
