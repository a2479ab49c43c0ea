#include "CommaLocale.h"

#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

// glibc's newlocale keeps the search list it builds from LOCPATH and never frees it; the leak
// checker of sanitized builds would fail every test that uses the generated locale on it. The
// pattern matches anywhere in a frame's name: a libc without debug symbols names the frame by
// its exported alias "argz_add_sep", one with them by "__argz_add_sep".
extern "C" const char* __lsan_default_suppressions() {
    return "leak:argz_add_sep\n";
}

const std::string& CommaLocaleName() {
    struct Found {
        std::string name;
        std::filesystem::path generated;
        ~Found() {
            if (generated.empty()) return;
            std::error_code ignored;
            std::filesystem::remove_all(generated, ignored);
        }
    };
    static const Found found = [] {
        const auto hasComma = [](const char* name) {
            locale_t probe = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr));
            if (probe == static_cast<locale_t>(nullptr)) return false;
            const bool comma = std::strcmp(nl_langinfo_l(RADIXCHAR, probe), ",") == 0;
            freelocale(probe);
            return comma;
        };
        Found result;
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (hasComma(name)) {
                result.name = name;
                return result;
            }
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "comma-locale-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return result;
        result.generated = pattern;
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + pattern + "/de_DE.UTF-8' >/dev/null 2>&1";
        if (std::system(command.c_str()) == -1) return result;  // warnings give a non-zero status
        setenv("LOCPATH", pattern.c_str(), 1);
        if (hasComma("de_DE.UTF-8")) {
            result.name = "de_DE.UTF-8";
        } else {
            unsetenv("LOCPATH");
        }
        return result;
    }();
    return found.name;
}
