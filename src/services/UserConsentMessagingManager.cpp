/*
 * Runs the consent check as a chain of two answers from the consent backend: first the consent
 * information is updated, then the form is loaded and shown if required. Each path through the
 * chain ends in one call of Complete, which reports to the stored callback.
 */
#include "services/UserConsentMessagingManager.h"

#include <optional>
#include <string>

#include "engine/Consent.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {
void Complete(bool success) {
    // A copy: the callback may start the next check, which replaces the stored one.
    std::function<void(bool)> callback = UserConsentMessagingManager::completionCallback;
    if (callback) callback(success);
}
}  // namespace

void UserConsentMessagingManager::CheckUserConsentStatus(std::function<void(bool)> callback) {
    completionCallback = std::move(callback);
    // A failed update ends the check here with false; the form step is not tried.
    Consent::Backend().RequestConsentInfoUpdate(false, [](const std::optional<std::string>& updateError) {
        if (updateError) {
            Log::Error("Consent information update failed: " + *updateError);
            Complete(false);
            return;
        }
        Consent::Backend().LoadAndShowFormIfRequired([](const std::optional<std::string>& formError) {
            if (formError) Log::Error("Consent form failed: " + *formError);
            // True means only that the form step had no error; whether adverts may be requested is
            // asked through HasUserGrantedConsent.
            Complete(!formError);
        });
    });
}

bool UserConsentMessagingManager::HasUserGrantedConsent() {
    return Consent::Backend().CanRequestAds();
}

void UserConsentMessagingManager::ResetConsent() {
    Consent::Backend().Reset();
}
