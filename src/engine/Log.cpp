/*
 * Sends each log line first to the living captures and then, unless quiet, to standard error.
 * Captures add themselves to a shared list when built and leave it when destroyed, so Write never
 * reaches a dead one.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>

namespace {
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}
bool quietLog = false;
}  // namespace

namespace Log {
void Write(LogLevel level, std::string_view message) {
    for (LogCapture* capture : Captures()) capture->lines_.push_back({level, std::string(message)});
    if (quietLog) return;
    const char* prefix =
        level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
    // The length is passed explicitly because a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}
void Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Error(std::string_view message) {
    Write(LogLevel::Error, message);
}
void SetQuiet(bool quiet) {
    quietLog = quiet;
}
}  // namespace Log

LogCapture::LogCapture() {
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    auto& captures = Captures();
    // Removes by address, so captures may end in any order.
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

int LogCapture::Count(std::string_view fragment) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        // Counts lines, not occurrences: a line holding the fragment twice adds one.
        return line.text.find(fragment) != std::string::npos;
    }));
}
