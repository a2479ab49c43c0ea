#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

// Kills a writing process at random moments and checks what each kill left on disk: the file
// must hold the version before the kill or a later one, whole, and the next start must read it.
namespace kill_harness {

// The fastest of three writes, each waited for until it is on disk. Kills fall anywhere in the
// first three writes of a child, whatever this build's speed; the fastest is the measure, as
// one write stalled by a busy disk would stretch every kill's delay with it, the whole run over.
inline std::chrono::microseconds FastestWrite(const std::function<void()>& writeAndWait) {
    auto fastest = std::chrono::microseconds::max();
    for (int i = 0; i < 3; ++i) {
        const auto started = std::chrono::steady_clock::now();
        writeAndWait();
        fastest = std::min(fastest, std::chrono::duration_cast<std::chrono::microseconds>(
                                        std::chrono::steady_clock::now() - started));
    }
    return fastest;
}

// `kills` times over: a child process writes version after version, going on from the last
// version read (`write(version)`, which hands it over and does not wait), and is killed with
// SIGKILL after a random delay; then `readBack()` reads the file as the next start of the game
// would and gives the version it found, failing the test itself (EXPECT) on a torn or unreadable
// file; the first failure ends the kills. Versions never go back, and some kills come after a
// write landed.
inline void KillWhileWriting(std::chrono::microseconds oneWrite, int kills,
                             const std::function<void(int64_t version)>& write,
                             const std::function<int64_t()>& readBack) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Kills land within a few writes of the child's start. On a loaded machine a write takes
    // far longer than the fastest one measured, so after a kill that found nothing new the
    // next waits up to twice as long (at most 64 times), until one lands after a write again.
    const int64_t span = 3 * oneWrite.count() + 100;
    int64_t reach = span;
    int64_t last = readBack();
    if (::testing::Test::HasFailure()) return;
    int advanced = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("after kill " + std::to_string(kill));
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            for (int64_t version = last + 1; std::chrono::steady_clock::now() < until; ++version)
                write(version);
            _exit(0);
        }
        usleep(static_cast<useconds_t>(std::uniform_int_distribution<int64_t>(0, reach)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended before its kill";

        const int64_t version = readBack();
        if (::testing::Test::HasFailure()) return;
        ASSERT_GE(version, last);
        if (version > last) ++advanced;
        reach = version > last ? span : std::min(2 * reach, 64 * span);
        last = version;
    }
    EXPECT_GT(advanced, 0);  // the children did write; the kills did not all come first
}

}  // namespace kill_harness
