#pragma once

#include <string>
#include <vector>

// The application's platform calls: sending the app to the background, opening a web address,
// the clipboard. The local back end records what it was asked.
namespace App {
void MoveTaskToBack();
int moveTaskToBackCount();
void OpenURL(std::string url);
const std::vector<std::string>& openedUrls();
void SetClipboard(std::string text);
const std::string& clipboard();
void Clear();
}  // namespace App
