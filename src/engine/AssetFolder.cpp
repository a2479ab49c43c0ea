#include "engine/AssetFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {
bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}
}  // namespace

namespace AssetFolder {
std::string_view SourceFolder() {
#ifdef GUMMYSLAM_SOURCE_ASSETS
    return GUMMYSLAM_SOURCE_ASSETS;
#else
    return {};
#endif
}

std::string Find(std::string_view entry) {
    const char* assets = std::getenv("GUMMYSLAM_ASSETS");
    if (assets != nullptr && *assets != '\0') return std::string(assets) + "/" + std::string(entry);
    const std::filesystem::path local = std::filesystem::path("assets") / entry;
    if (Exists(local)) return local.string();
    // A build folder inside the source tree, or assets copied beside the executable.
    std::error_code error;
    std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    for (int up = 0; up < 4 && !dir.empty(); ++up, dir = dir.parent_path()) {
        const std::filesystem::path candidate = dir / "assets" / entry;
        if (Exists(candidate)) return candidate.string();
        if (dir == dir.root_path()) break;
    }
    // A build folder anywhere else: the tree it was built from.
    if (!SourceFolder().empty()) {
        const std::filesystem::path candidate = std::filesystem::path(SourceFolder()) / entry;
        if (Exists(candidate)) return candidate.string();
    }
    return local.string();
}
}  // namespace AssetFolder
