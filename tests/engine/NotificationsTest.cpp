/*
 * Schedules and cancels notifications through the static front end and checks what reaches the
 * backend behind it: the recording one, one that forwards to the test's own variables, and one
 * that drops everything. The front end hands out the numbers, so they differ even when nothing is
 * kept.
 */
#include "engine/Notifications.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EngineFixture.h"

namespace {
class ForwardingBackend : public NotificationsBackend {
  public:
    // Both pointers lead to locals of the test, because the backend itself is moved into the front
    // end. They must be set before the first call, as neither is checked for null.
    std::vector<ScheduledNotification>* scheduled = nullptr;
    int* cancels = nullptr;
    void Schedule(int id, std::string_view title, std::string_view text, double delaySeconds) override {
        scheduled->push_back({id, std::string(title), std::string(text), delaySeconds});
    }
    void CancelAll() override { ++*cancels; }
};

class NotificationsTest : public EngineFixture {
  protected:
    void TearDown() override {
        // The test's locals are gone by now, so a forwarding backend's pointers lead nowhere; it
        // is taken out before the base class tears down.
        Notifications::SetBackend(nullptr);
        EngineFixture::TearDown();
    }
};

TEST_F(NotificationsTest, RecordingHoldsTheLatestPendingAndCountsCancels) {
    const size_t limit = RecordingNotificationsBackend::kPendingLimit;
    int first = Notifications::Schedule("t", "x", 60.0);
    // With the one above, this schedules one more than the limit, so just the first falls out and
    // the front is first + 1.
    for (size_t i = 0; i < limit; ++i) Notifications::Schedule("t", "x", 60.0);
    ASSERT_EQ(Notifications::pending().size(), limit);
    EXPECT_EQ(Notifications::pending().front().id, first + 1);  // the oldest went
    Notifications::CancelAll();
    EXPECT_TRUE(Notifications::pending().empty());
    EXPECT_EQ(Notifications::cancelAllCount(), 1);
    Engine::Reset();
    EXPECT_EQ(Notifications::cancelAllCount(), 0);
}

TEST_F(NotificationsTest, BackendGetsEachNotificationWithItsNumber) {
    std::vector<ScheduledNotification> scheduled;
    int cancels = 0;
    auto backend = std::make_unique<ForwardingBackend>();
    backend->scheduled = &scheduled;
    backend->cancels = &cancels;
    Notifications::SetBackend(std::move(backend));
    int id = Notifications::Schedule("Cash", "Your pinata is ready", 3600.0);
    Notifications::CancelAll();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].id, id);
    EXPECT_EQ(scheduled[0].title, "Cash");
    EXPECT_EQ(scheduled[0].text, "Your pinata is ready");
    EXPECT_DOUBLE_EQ(scheduled[0].delaySeconds, 3600.0);
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(Notifications::pending().empty());
    EXPECT_EQ(Notifications::cancelAllCount(), 0);
}

TEST_F(NotificationsTest, NullBackendKeepsNothingButStillNumbers) {
    Notifications::SetBackend(std::make_unique<NullNotificationsBackend>());
    int a = Notifications::Schedule("t", "x", 1.0);
    int b = Notifications::Schedule("t", "x", 1.0);
    Notifications::CancelAll();
    EXPECT_NE(a, b);
    EXPECT_TRUE(Notifications::pending().empty());
    EXPECT_EQ(Notifications::cancelAllCount(), 0);
}
}  // namespace
