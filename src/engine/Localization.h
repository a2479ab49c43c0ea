#pragma once

#include <string>
#include <string_view>

// The localisation service: the current language, the device's language and the term tables.
// A term with no translation for the current language reads as itself, so a missing table
// never blanks a text.
namespace Localization {
// One of the game's language names ("English", "Japanese", ...); "English" until set.
const std::string& CurrentLanguage();
void SetCurrentLanguage(std::string language);

// The device's language as the platform names it; injectable for tests.
const std::string& SystemLanguage();
void SetSystemLanguage(std::string language);

// The translation of a term into the current language, or the term itself.
std::string Translate(std::string_view term);
std::string Translate(std::string_view term, std::string_view language);
bool HasTranslation(std::string_view term, std::string_view language);
void SetTranslation(std::string term, std::string language, std::string text);

// Term tables: {"terms": {"term": {"English": "...", "French": "..."}}}. Loading adds to what is
// there; a malformed table is logged and leaves the tables as they were.
bool LoadTerms(std::string_view jsonText);
bool LoadTermsFile(const std::string& path);
// The game's own tables, from the asset folder (GUMMYSLAM_ASSETS, else "assets").
bool LoadDefaultTerms();

// Back to English with empty tables (tests).
void Reset();
}  // namespace Localization
