#include "engine/App.h"

#include "engine/Engine.h"

namespace {
struct AppState {
    int moves = 0;
    std::vector<std::string> urls;
    std::string clipboard;
    bool resetRegistered = false;
};

AppState& State() {
    static AppState state;
    if (!state.resetRegistered) {
        state.resetRegistered = true;
        Engine::AddResetHandler([] { App::Clear(); });
    }
    return state;
}
}  // namespace

namespace App {
void MoveTaskToBack() {
    ++State().moves;
}
int moveTaskToBackCount() {
    return State().moves;
}
void OpenURL(std::string url) {
    State().urls.push_back(std::move(url));
}
const std::vector<std::string>& openedUrls() {
    return State().urls;
}
void SetClipboard(std::string text) {
    State().clipboard = std::move(text);
}
const std::string& clipboard() {
    return State().clipboard;
}
void Clear() {
    State().moves = 0;
    State().urls.clear();
    State().clipboard.clear();
}
}  // namespace App
