#pragma once

// Checks of the engine's own rules (an index in range, a live handle, a list changed only as
// its walk allows). On in Debug and sanitizer builds, compiled out when NDEBUG is set.
// A failed check logs the condition and where it stands, then aborts: it is a programming
// error, not a game failure, so no guard may swallow it.
namespace EngineAssert {
[[noreturn]] void Fail(const char* condition, const char* message, const char* file, int line);
}

#ifdef NDEBUG
#define ENGINE_ASSERT(condition, message) ((void)0)
#else
#define ENGINE_ASSERT(condition, message) \
    ((condition) ? (void)0 : ::EngineAssert::Fail(#condition, message, __FILE__, __LINE__))
#endif
