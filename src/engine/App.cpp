/*
 * Routes the platform calls to one owned back end and keeps the full-screen wish beside it. The
 * query functions look for the recording back end by type and fall back to neutral answers under
 * another one.
 */
#include "engine/App.h"

namespace {
struct AppState {
    std::unique_ptr<AppBackend> backend = std::make_unique<RecordingAppBackend>();
    // Held outside the back end, so it survives SetBackend; only SetFullScreen and Clear change
    // it.
    bool fullScreen = false;
};

AppState& State() {
    static AppState state;
    return state;
}

const RecordingAppBackend* Recording() {
    return dynamic_cast<const RecordingAppBackend*>(State().backend.get());
}
}  // namespace

void RecordingAppBackend::OpenURL(const std::string& url) {
    if (urls_.size() >= kUrlLimit) urls_.erase(urls_.begin());
    urls_.push_back(url);
}

void RecordingAppBackend::Clear() {
    // The base class owns the clipboard text, so it has to clear that part itself.
    NullAppBackend::Clear();
    moves_ = 0;
    urls_.clear();
}

namespace App {
void MoveTaskToBack() {
    State().backend->MoveTaskToBack();
}
void OpenURL(std::string url) {
    State().backend->OpenURL(url);
}
void SetClipboard(std::string text) {
    State().backend->SetClipboard(std::move(text));
}
const std::string& clipboard() {
    return State().backend->Clipboard();
}

void SetBackend(std::unique_ptr<AppBackend> backend) {
    State().backend = backend ? std::move(backend) : std::make_unique<RecordingAppBackend>();
}

AppBackend& Backend() {
    return *State().backend;
}

int moveTaskToBackCount() {
    const RecordingAppBackend* recording = Recording();
    return recording != nullptr ? recording->moveTaskToBackCount() : 0;
}
const std::vector<std::string>& openedUrls() {
    // A static empty list gives the returned reference something that outlives the call when
    // nothing is recorded.
    static const std::vector<std::string> none;
    const RecordingAppBackend* recording = Recording();
    return recording != nullptr ? recording->openedUrls() : none;
}
bool fullScreen() {
    return State().fullScreen;
}

void SetFullScreen(bool on) {
    State().fullScreen = on;
}

void Clear() {
    State().backend->Clear();
    State().fullScreen = false;
}
}  // namespace App
