/*
 * Keeps the term tables, the current language and the device language in one state object made on
 * first use. Loading a file parses its JSON, checks the whole of it and then stores each text
 * through SetTranslation. The Translate forms end in the two-argument TranslateView, which looks a
 * term up by language and falls back to the term itself. There is no locking, so callers on
 * several threads must take turns.
 */
#include "engine/Localization.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/AssetFolder.h"
#include "engine/Log.h"

namespace {
struct Tables {
    // The back end has to stay declared ahead of the system language, whose initializer calls it;
    // members are built in declaration order.
    std::unique_ptr<LocalizationBackend> backend = std::make_unique<NullLocalizationBackend>();
    std::string current = "English";
    std::string system = backend->SystemLanguage();
    // term -> language -> text
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> terms;
    // Terms already reported as having no text.
    std::set<std::string, std::less<>> warned;
};

Tables& State() {
    static Tables tables;
    return tables;
}
}  // namespace

namespace Localization {
const std::string& CurrentLanguage() {
    return State().current;
}
void SetCurrentLanguage(std::string language) {
    State().current = std::move(language);
}

const std::string& SystemLanguage() {
    return State().system;
}
void SetSystemLanguage(std::string language) {
    State().system = std::move(language);
}

void SetBackend(std::unique_ptr<LocalizationBackend> backend) {
    Tables& state = State();
    // A replaced back end is destroyed here, and its successor's answer overwrites any language
    // given earlier through SetSystemLanguage.
    state.backend = backend ? std::move(backend) : std::make_unique<NullLocalizationBackend>();
    state.system = state.backend->SystemLanguage();
}

std::string Translate(std::string_view term) {
    return Translate(term, State().current);
}

std::string Translate(std::string_view term, std::string_view language) {
    return std::string(TranslateView(term, language));
}

std::string_view TranslateView(std::string_view term) {
    return TranslateView(term, State().current);
}

std::string_view TranslateView(std::string_view term, std::string_view language) {
    Tables& state = State();
    auto row = state.terms.find(term);
    // A missing term and a term that merely lacks this language both fall through to the same
    // fallback; no other language is tried.
    if (row != state.terms.end()) {
        auto text = row->second.find(language);
        if (text != row->second.end()) return text->second;
    }
    // The term itself is shown (terms are readable phrases); the table's gap is told once.
    if (!term.empty() && state.warned.find(term) == state.warned.end()) {
        // Only the term is remembered, not the language: once "Play" is reported for French, its
        // missing Japanese text stays silent until Reset.
        state.warned.emplace(term);
        Log::Warning("Localization: no " + std::string(language) + " text for the term \"" +
                     std::string(term) + "\"");
    }
    return term;
}

bool HasTranslation(std::string_view term, std::string_view language) {
    // Looks up with find, so asking neither adds an empty row nor logs a warning.
    const auto& terms = State().terms;
    auto row = terms.find(term);
    return row != terms.end() && row->second.find(language) != row->second.end();
}

void SetTranslation(std::string term, std::string language, std::string text) {
    // Creates the term's row when it is new and overwrites a text already there, so of two loaded
    // tables the later one wins.
    State().terms[std::move(term)][std::move(language)] = std::move(text);
}

bool LoadTerms(std::string_view jsonText) {
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches; an empty text ends there too.
    nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("terms") || !doc["terms"].is_object()) {
        Log::Error("Localization: the term table is not readable");
        return false;
    }
    // Validate first so a bad row leaves the tables untouched.
    for (const auto& [term, row] : doc["terms"].items()) {
        if (!row.is_object()) {
            Log::Error("Localization: the term \"" + term + "\" is not a table of languages");
            return false;
        }
        // A row with no languages passes this check and then stores nothing.
        for (const auto& [language, text] : row.items()) {
            if (!text.is_string()) {
                Log::Error("Localization: the term \"" + term + "\" has no text for " + language);
                return false;
            }
        }
    }
    for (const auto& [term, row] : doc["terms"].items()) {
        for (const auto& [language, text] : row.items())
            SetTranslation(term, language, text.get<std::string>());
    }
    return true;
}

bool LoadTermsFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Error("Localization: no term table at " + path);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadTerms(text.str());
}

// Found as the templates are: $GUMMYSLAM_ASSETS when set, else the first "assets" folder holding
// the tables in the working directory, beside the executable or up to three folders above it.
bool LoadDefaultTerms() {
    return LoadTermsFile(AssetFolder::Find("localization/terms.json"));
}

void Reset() {
    // The back end stays in place, and clearing the warned terms lets each gap be reported again.
    Tables& state = State();
    state.current = "English";
    state.system = state.backend->SystemLanguage();
    state.terms.clear();
    state.warned.clear();
}
}  // namespace Localization
