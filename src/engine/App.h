#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// The application's platform calls: sending the app to the background, opening a web address,
// the clipboard. `App` hands each to one back end: the executable picks it at boot; a process
// that picks none (a test) gets the recording one.
class AppBackend {
  public:
    virtual ~AppBackend() = default;
    virtual void MoveTaskToBack() = 0;
    virtual void OpenURL(const std::string& url) = 0;
    virtual void SetClipboard(std::string text) = 0;
    virtual const std::string& Clipboard() const = 0;
    // Forget what was kept (the engine's reset).
    virtual void Clear() {}
};

// A desktop stand-in: nothing goes to the background and no browser opens; the clipboard holds
// the last text, as a clipboard does.
class NullAppBackend : public AppBackend {
  public:
    void MoveTaskToBack() override {}
    void OpenURL(const std::string&) override {}
    void SetClipboard(std::string text) override { clipboard_ = std::move(text); }
    const std::string& Clipboard() const override { return clipboard_; }
    void Clear() override { clipboard_.clear(); }

  private:
    std::string clipboard_;
};

// Also counts the moves to the background and keeps the latest `kUrlLimit` addresses opened.
class RecordingAppBackend : public NullAppBackend {
  public:
    static constexpr std::size_t kUrlLimit = 64;

    void MoveTaskToBack() override { ++moves_; }
    void OpenURL(const std::string& url) override;
    void Clear() override;

    int moveTaskToBackCount() const { return moves_; }
    const std::vector<std::string>& openedUrls() const { return urls_; }

  private:
    int moves_ = 0;
    std::vector<std::string> urls_;
};

namespace App {
void MoveTaskToBack();
void OpenURL(std::string url);
void SetClipboard(std::string text);
const std::string& clipboard();
// Whether the game asks to fill the screen; a window follows it, a headless run only keeps it.
bool fullScreen();
void SetFullScreen(bool on);

// The back end in use; null puts the recording one back.
void SetBackend(std::unique_ptr<AppBackend> backend);
AppBackend& Backend();

// What the recording back end kept; 0 and empty under any other back end.
int moveTaskToBackCount();
const std::vector<std::string>& openedUrls();
void Clear();
}  // namespace App
