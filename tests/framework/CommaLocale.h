#pragma once

#include <clocale>
#include <locale>
#include <string>

// A locale whose decimal separator is a comma, for the tests that the save's numbers ignore
// the process locale. The machine's own comes first; without one, de_DE.UTF-8 is compiled
// with localedef into a temporary directory that LOCPATH points at for the rest of the
// process. Empty when neither works; callers skip then.
const std::string& CommaLocaleName();

// Puts the whole process (C and C++ locales) under the comma locale and brings back what was
// in force before when it ends.
class CommaLocaleScope {
  public:
    explicit CommaLocaleScope(const std::string& name)
        : savedC_(std::setlocale(LC_ALL, nullptr)), savedCpp_(std::locale()) {
        std::setlocale(LC_ALL, name.c_str());
        std::locale::global(std::locale(name.c_str()));
    }
    ~CommaLocaleScope() {
        std::locale::global(savedCpp_);
        std::setlocale(LC_ALL, savedC_.c_str());
    }
    CommaLocaleScope(const CommaLocaleScope&) = delete;
    CommaLocaleScope& operator=(const CommaLocaleScope&) = delete;

  private:
    std::string savedC_;
    std::locale savedCpp_;
};

// Skips the calling test, with the reason, when the machine can give no comma locale.
#define REQUIRE_COMMA_LOCALE()                                                               \
    do {                                                                                     \
        if (CommaLocaleName().empty())                                                       \
            GTEST_SKIP() << "no comma locale here and localedef could not make de_DE.UTF-8"; \
    } while (false)
