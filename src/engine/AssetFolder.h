#pragma once

#include <string>
#include <string_view>

// Where the game's assets (templates, term tables, service settings, sounds) are read from.
// Every reader asks here, so the game started from any working folder, or built into any build
// folder, reads the same files.
namespace AssetFolder {
// The path of an entry of the assets folder ("templates", "services.json"):
// "$GUMMYSLAM_ASSETS/<entry>" when the variable is set; else the first "assets/<entry>" that
// exists in the working folder, beside the executable or up to three folders above it, or in
// the source tree the program was built from; else "assets/<entry>" (which the reader then
// reports missing).
std::string Find(std::string_view entry);
// The source tree's assets folder as the build recorded it ("" when it recorded none).
std::string_view SourceFolder();
}  // namespace AssetFolder
