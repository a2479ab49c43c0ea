/*
 * Times the same three workloads on `Caller`, sigc++ and Boost.Signals2, so each library's figures
 * can be read against its siblings'. Listeners do nothing but add to one shared counter, which
 * leaves the cost of the signal machinery itself. Setup runs before the measured loop or with the
 * clock paused. The `Caller` dispatch and connect benchmarks also report heap allocations per
 * iteration; the others give times alone.
 */
#include <benchmark/benchmark.h>

#include <sigc++/sigc++.h>
#include <boost/signals2.hpp>

#include <vector>

#include "AllocCounter.h"
#include "framework/Caller.h"

// The named-event bus beside two well-known signal libraries, in one run: dispatch to 10
// and 100 listeners, one connect and disconnect, and cancelling half of 10,000 listeners
// before one raise.
namespace {
int sink = 0;

// `before` has to be read after the setup and this called right after the loop, or setup
// allocations are averaged in. The result can be a fraction: 500 allocations over 1000 iterations
// show as 0.5.
void CountAllocs(benchmark::State& state, uint64_t before) {
    state.counters["allocs_per_iter"] =
        static_cast<double>(AllocCounter::Count() - before) / static_cast<double>(state.iterations());
}

// ---- dispatch ---------------------------------------------------------------------------------

void BM_Dispatch_Caller(benchmark::State& state) {
    Caller bus;
    for (int i = 0; i < state.range(0); ++i) bus.Listen("e", [] { ++sink; });
    // One raise ahead of the snapshot keeps whatever only a first raise allocates out of the
    // count.
    bus.Call("e");
    uint64_t before = AllocCounter::Count();
    for (auto _ : state) {
        bus.Call("e");
        // Makes the compiler treat the counter as read, so the listeners' increments can't be
        // dropped as dead work.
        benchmark::DoNotOptimize(sink);
    }
    CountAllocs(state, before);
    // Counts listener calls, not raises: 1000 iterations with 100 listeners give 100,000 items, so
    // the rates for 10 and 100 listeners compare directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Dispatch_Caller)->Arg(10)->Arg(100);

void BM_Dispatch_Sigc(benchmark::State& state) {
    sigc::signal<void> signal;
    for (int i = 0; i < state.range(0); ++i) signal.connect([] { ++sink; });
    for (auto _ : state) {
        signal.emit();
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Dispatch_Sigc)->Arg(10)->Arg(100);

// A signals2 signal locks a mutex by default, so this time includes thread safety that a single
// thread doesn't need.
void BM_Dispatch_Signals2(benchmark::State& state) {
    boost::signals2::signal<void()> signal;
    for (int i = 0; i < state.range(0); ++i) signal.connect([] { ++sink; });
    for (auto _ : state) {
        signal();
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Dispatch_Signals2)->Arg(10)->Arg(100);

// ---- one connect and disconnect, beside 100 others ---------------------------------------------

void BM_ConnectDisconnect_Caller(benchmark::State& state) {
    Caller bus;
    for (int i = 0; i < 100; ++i) bus.Listen("e", [] { ++sink; });
    // These come and go before the snapshot, leaving the first 100 connected, so the loop starts
    // from a bus that has already handled removals.
    for (int i = 0; i < 100; ++i) bus.Listen("e", [] { ++sink; }).Clear();  // warm
    uint64_t before = AllocCounter::Count();
    for (auto _ : state) {
        Listener l = bus.Listen("e", [] { ++sink; });
        l.Clear();
    }
    CountAllocs(state, before);
}
BENCHMARK(BM_ConnectDisconnect_Caller);

void BM_ConnectDisconnect_Sigc(benchmark::State& state) {
    sigc::signal<void> signal;
    for (int i = 0; i < 100; ++i) signal.connect([] { ++sink; });
    for (auto _ : state) {
        sigc::connection c = signal.connect([] { ++sink; });
        c.disconnect();
    }
}
BENCHMARK(BM_ConnectDisconnect_Sigc);

void BM_ConnectDisconnect_Signals2(benchmark::State& state) {
    boost::signals2::signal<void()> signal;
    for (int i = 0; i < 100; ++i) signal.connect([] { ++sink; });
    for (auto _ : state) {
        boost::signals2::connection c = signal.connect([] { ++sink; });
        c.disconnect();
    }
}
BENCHMARK(BM_ConnectDisconnect_Signals2);

// ---- mass cancellation: 10,000 listeners, every other one cancelled, then one raise ------------

constexpr int kMass = 10000;

void BM_MassCancel_Caller(benchmark::State& state) {
    std::vector<Listener> held(kMass);
    for (auto _ : state) {
        state.PauseTiming();
        Caller bus;
        for (int i = 0; i < kMass; ++i) held[static_cast<size_t>(i)] = bus.Listen("e", [] { ++sink; });
        state.ResumeTiming();
        // Clears indices 0, 2, up to 9998, so the raise below reaches the 5000 odd ones.
        for (int i = 0; i < kMass; i += 2) held[static_cast<size_t>(i)].Clear();
        bus.Call("e");
        benchmark::DoNotOptimize(sink);
        state.PauseTiming();
        // Torn down while the clock is paused; left to the end of the loop body, this work would
        // fall after `ResumeTiming`.
        bus.Destroy();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MassCancel_Caller)->Unit(benchmark::kMicrosecond);

void BM_MassCancel_Sigc(benchmark::State& state) {
    std::vector<sigc::connection> held(kMass);
    for (auto _ : state) {
        state.PauseTiming();
        // Held by pointer so that `reset` can destroy the signal inside the paused stretch.
        auto signal = std::make_unique<sigc::signal<void>>();
        for (int i = 0; i < kMass; ++i) held[static_cast<size_t>(i)] = signal->connect([] { ++sink; });
        state.ResumeTiming();
        for (int i = 0; i < kMass; i += 2) held[static_cast<size_t>(i)].disconnect();
        signal->emit();
        benchmark::DoNotOptimize(sink);
        state.PauseTiming();
        signal.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MassCancel_Sigc)->Unit(benchmark::kMicrosecond);

void BM_MassCancel_Signals2(benchmark::State& state) {
    std::vector<boost::signals2::connection> held(kMass);
    for (auto _ : state) {
        state.PauseTiming();
        auto signal = std::make_unique<boost::signals2::signal<void()>>();
        for (int i = 0; i < kMass; ++i) held[static_cast<size_t>(i)] = signal->connect([] { ++sink; });
        state.ResumeTiming();
        // The clock covers both the disconnects and the raise, so cleanup that a library puts off
        // until the next raise is still charged to it.
        for (int i = 0; i < kMass; i += 2) held[static_cast<size_t>(i)].disconnect();
        (*signal)();
        benchmark::DoNotOptimize(sink);
        state.PauseTiming();
        signal.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MassCancel_Signals2)->Unit(benchmark::kMicrosecond);
}  // namespace
