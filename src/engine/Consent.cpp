/*
 * Holds the one installed consent back end, by default a recording one that plays out scripted
 * answers and runs each callback before the call returns.
 */
#include "engine/Consent.h"

namespace {
std::unique_ptr<ConsentBackend>& Installed() {
    static std::unique_ptr<ConsentBackend> backend = std::make_unique<RecordingConsentBackend>();
    return backend;
}
}  // namespace

void RecordingConsentBackend::RequestConsentInfoUpdate(bool underAgeOfConsent, Callback done) {
    ++updates;
    lastUnderAgeOfConsent = underAgeOfConsent;
    if (done) done(updateError);
}

void RecordingConsentBackend::LoadAndShowFormIfRequired(Callback dismissed) {
    if (formRequired && !answered_) {
        ++formsShown;
        // A form that fails still counts as shown but stores no answer, so a form still required
        // comes up again on the next call.
        if (!formError) {
            answered_ = true;
            consented_ = playerConsents;
        }
    }
    if (dismissed) dismissed(formError);
}

void RecordingConsentBackend::Reset() {
    ++resets;
    answered_ = false;
    consented_ = false;
}

void RecordingConsentBackend::Clear() {
    *this = RecordingConsentBackend();
}

namespace Consent {
void SetBackend(std::unique_ptr<ConsentBackend> backend) {
    // The old back end is destroyed here, so a reference from Backend() or a pointer from
    // Recording() must not be kept across this call.
    Installed() = backend ? std::move(backend) : std::make_unique<RecordingConsentBackend>();
}

ConsentBackend& Backend() {
    return *Installed();
}

RecordingConsentBackend* Recording() {
    return dynamic_cast<RecordingConsentBackend*>(Installed().get());
}
}  // namespace Consent
