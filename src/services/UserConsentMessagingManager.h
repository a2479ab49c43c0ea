#pragma once

#include <functional>

// Asks the consent service whether the player must give or refuse consent, shows its form when
// it must, and says when the check is over. Adverts are requested only after this.
class UserConsentMessagingManager {
  public:
    UserConsentMessagingManager() = delete;

    // The callback of the check under way; a new check replaces it.
    static std::function<void(bool)>& completionCallback;

    // Starts a check; the callback gets true when the form step ended without an error.
    static void CheckUserConsentStatus(std::function<void(bool)> callback);
    // The service's answer whether ads may be requested.
    static bool HasUserGrantedConsent();
    // Forgets the stored consent, so that the next check shows the form again.
    static void ResetConsent();
};
