#include "engine/Guard.h"

namespace Guard {
void Report(std::string_view what, const std::exception* error) {
    std::string line = "Exception in ";
    line += what;
    if (error != nullptr) {
        line += ": ";
        line += error->what();
    }
    Log::Error(line);
}
}  // namespace Guard
