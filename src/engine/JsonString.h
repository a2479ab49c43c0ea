#pragma once

#include <string>
#include <string_view>

// Strings written as JSON text by the files the game keeps (preferences, saves). Both want the
// same escapes: the backslash and the double quote, the short escapes for \b \f \n \r \t, other
// control characters as \u00XX, and everything else as it is (UTF-8 stays raw). Where they part
// is text that is not UTF-8, which has no JSON form at all, so the caller says what it becomes.
enum class BadUtf8 {
    // The whole string goes through nlohmann-json's dump with its replace handler, so a file
    // that has always been the library's text keeps its bytes.
    AsJsonLibrary,
    // Each byte that starts no well-formed sequence becomes one U+FFFD.
    ReplacePerByte,
};

// Appends `text` to `out` as a quoted JSON string. Valid text is written in place with no call
// per character and no growing steps, as save files and preferences are written often.
void AppendJsonString(std::string& out, std::string_view text, BadUtf8 bad);
