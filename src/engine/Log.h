#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

// The platform log. Lines go to standard error; a test can capture them with LogCapture,
// since many of the game's behaviours are defined by the exact line they write.
namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);
// Silences standard error while tests run (captures still see every line).
void SetQuiet(bool quiet);
}  // namespace Log

struct LogLine {
    LogLevel level;
    std::string text;
};

// Records every line written while it is alive (captures nest; each sees all lines).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

  private:
    friend void Log::Write(LogLevel, std::string_view);
    std::vector<LogLine> lines_;
};
