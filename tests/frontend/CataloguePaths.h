/*
 * Lists the template files on disk under the names that Templates::Load takes.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/TemplateFiles.h"

// Every resource path the template catalogue has a file for, sorted.
inline std::vector<std::string> CataloguePaths() {
    std::vector<std::string> paths;
    const std::filesystem::path root = TemplateFiles::root();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // With the root cut off and the extension dropped, ui/TitleScreenPage.json becomes
        // "ui/TitleScreenPage".
        std::filesystem::path relative = std::filesystem::relative(entry.path(), root);
        relative.replace_extension();
        paths.push_back(relative.generic_string());
    }
    // Directory iteration has no fixed order, and CatalogueFixture picks its slices by index.
    std::sort(paths.begin(), paths.end());
    return paths;
}
