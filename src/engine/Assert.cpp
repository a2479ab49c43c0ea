/*
 * Writes the failed condition, message and place to the log before abort, which ends the process
 * without running destructors.
 */
#include "engine/Assert.h"

#include <cstdlib>
#include <string>

#include "engine/Log.h"

namespace EngineAssert {
void Fail(const char* condition, const char* message, const char* file, int line) {
    Log::Error(std::string("Engine check failed: ") + condition + " (" + message + ") at " + file + ":" +
               std::to_string(line));
    std::abort();
}
}  // namespace EngineAssert
