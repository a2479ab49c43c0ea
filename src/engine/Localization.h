#pragma once

#include <memory>
#include <string>
#include <string_view>

// The localisation service: the current language, the device's language and the term tables.
// A term with no translation for the current language reads as itself, so a missing table
// never blanks a text. Only the device's language comes from the platform, through one back
// end the executable picks at boot.
class LocalizationBackend {
  public:
    virtual ~LocalizationBackend() = default;
    // The device's language as the platform names it.
    virtual std::string SystemLanguage() const = 0;
};

// A desktop stand-in whose device speaks English.
class NullLocalizationBackend : public LocalizationBackend {
  public:
    std::string SystemLanguage() const override { return "English"; }
};

namespace Localization {
// One of the game's language names ("English", "Japanese", ...); "English" until set.
const std::string& CurrentLanguage();
void SetCurrentLanguage(std::string language);

// The device's language as the platform names it: what SetSystemLanguage gave, else the back
// end's answer.
const std::string& SystemLanguage();
void SetSystemLanguage(std::string language);

// The back end in use; null puts the desktop stand-in back.
void SetBackend(std::unique_ptr<LocalizationBackend> backend);

// The translation of a term into the current language, or the term itself.
std::string Translate(std::string_view term);
std::string Translate(std::string_view term, std::string_view language);
// The same without a copy: a view of the table's text, or of `term` itself. It lasts until the
// tables change (or, for the term, as long as the caller's text).
std::string_view TranslateView(std::string_view term);
std::string_view TranslateView(std::string_view term, std::string_view language);
bool HasTranslation(std::string_view term, std::string_view language);
void SetTranslation(std::string term, std::string language, std::string text);

// Term tables: {"terms": {"term": {"English": "...", "French": "..."}}}. Loading adds to what is
// there; a malformed table is logged and leaves the tables as they were.
bool LoadTerms(std::string_view jsonText);
bool LoadTermsFile(const std::string& path);
// The game's own tables, from the assets folder (AssetFolder.h).
bool LoadDefaultTerms();

// Back to English with empty tables and the back end's system language (tests).
void Reset();
}  // namespace Localization
