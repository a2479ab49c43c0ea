#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

#include "engine/Object.h"

// Deferred routines: a function that waits for a frame, the end of the frame, or some seconds
// between its steps. Written as a C++20 coroutine returning Routine:
//
//   Routine FadeOut() { co_await NextFrame{}; ...; co_await WaitForSeconds{0.5f}; ... }
//   Routines::Start(this, FadeOut());
//
// A routine stops when its owner is destroyed. An exception thrown by a step is logged and
// ends that routine only.
struct NextFrame {};
struct EndOfFrame {};
struct WaitForSeconds {
    float seconds;
};  // scaled game time: stands still at time scale 0
struct WaitForRealSeconds {
    float seconds;
};

class Routine {
  public:
    enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, RealSeconds };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        float remaining = 0.0f;
        long long sinceFrame = 0;
        std::exception_ptr error;

        // A routine's frame is handed back to a list of freed frames of its size and taken
        // from there by the next routine of that size: a menu starts the same few routines
        // again and again, and none of those starts goes to the heap once it has been seen.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(EndOfFrame);
        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForRealSeconds w);
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

struct RoutineId {
    unsigned long long value = 0;
};

namespace Routines {
// Runs the routine's first step now; later steps follow its waits. `owner` may be null for a
// routine bound to nothing.
RoutineId Start(Object* owner, Routine routine);
void Stop(RoutineId id);
void StopAll(Object* owner);
int Count();

// Frame-loop entry points.
void ResumeFrameWaits();
void ResumeEndOfFrame();
void Clear();
}  // namespace Routines
