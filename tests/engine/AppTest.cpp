/*
 * Checks what App's back ends remember of calls to the platform. The recording one counts moves
 * and keeps a bounded list of addresses, while the null one drops both, and the clipboard text can
 * be read back under either.
 */
#include "engine/App.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EngineFixture.h"

namespace {
class AppTest : public EngineFixture {
  protected:
    void TearDown() override {
        App::SetBackend(nullptr);
        EngineFixture::TearDown();
    }
};

TEST_F(AppTest, RecordingCountsMovesAndKeepsTheLatestAddresses) {
    const size_t limit = RecordingAppBackend::kUrlLimit;
    App::MoveTaskToBack();
    App::MoveTaskToBack();
    // Opens one address more than the limit, numbered 0 to limit, so number 0 falls out and number
    // 1 becomes the oldest kept.
    for (size_t i = 0; i <= limit; ++i) App::OpenURL("https://example.org/" + std::to_string(i));
    App::SetClipboard("code");
    EXPECT_EQ(App::moveTaskToBackCount(), 2);
    ASSERT_EQ(App::openedUrls().size(), limit);
    EXPECT_EQ(App::openedUrls().front(), "https://example.org/1");
    EXPECT_EQ(App::clipboard(), "code");
    Engine::Reset();
    EXPECT_EQ(App::moveTaskToBackCount(), 0);
    EXPECT_TRUE(App::openedUrls().empty());
    EXPECT_EQ(App::clipboard(), "");
}

TEST_F(AppTest, NullBackendKeepsOnlyTheClipboard) {
    App::SetBackend(std::make_unique<NullAppBackend>());
    App::MoveTaskToBack();
    App::OpenURL("https://example.org");
    App::SetClipboard("code");
    EXPECT_EQ(App::moveTaskToBackCount(), 0);
    EXPECT_TRUE(App::openedUrls().empty());
    EXPECT_EQ(App::clipboard(), "code");
}
}  // namespace
