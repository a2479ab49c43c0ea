/*
 * Converts calendar dates to and from seconds counted from year 1, and supplies two clocks. The
 * wall clock counts in those seconds and follows the monotonic clock after one reading of the
 * system clock; the local clock asks the system at each call. A source set for either clock
 * replaces the real one until it is set back to null.
 */
#include "engine/Clock.h"

#include <chrono>
#include <ctime>

namespace {
// Days from 1 January of year 1 to the given civil date (Howard Hinnant's algorithm, shifted).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so the leap day comes last and one formula fits the month
    // lengths; January and February count with the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: 1 March gives 0, 1 January gives (1530 + 2) / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t daysSince1970 = era * 146097 + static_cast<int64_t>(doe) - 719468;
    return daysSince1970 + 719162;  // 1970-01-01 is day 719162 counted from 0001-01-01
}

constexpr double kUnixEpochSeconds = 719162.0 * 86400.0;

std::function<double()>& WallSource() {
    static std::function<double()> source;
    return source;
}

std::function<DateTime()>& LocalSource() {
    static std::function<DateTime()> source;
    return source;
}

double RealWallNow() {
    using namespace std::chrono;
    // Both statics are set on the first call; a device clock changed later moves nothing, as only
    // steady_clock is read from then on.
    static const double startSystem =
        duration<double>(system_clock::now().time_since_epoch()).count() + kUnixEpochSeconds;
    static const steady_clock::time_point startSteady = steady_clock::now();
    return startSystem + duration<double>(steady_clock::now() - startSteady).count();
}
}  // namespace

double DateTime::ToSeconds() const {
    return static_cast<double>(
               DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day))) *
               86400.0 +
           hour * 3600.0 + minute * 60.0 + second;
}

DateTime DateTime::FromSeconds(double seconds) {
    // The fraction of a second is dropped: 90061.5 gives day 1 and rest 3661, which is 2 January
    // of year 1, 01:01:01.
    int64_t total = static_cast<int64_t>(seconds);
    int64_t days = total / 86400;
    int64_t rest = total % 86400;
    // Inverse of DaysFromCivil.
    int64_t z = days - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    DateTime t;
    t.year = static_cast<int>(y + (m <= 2));
    t.month = static_cast<int>(m);
    t.day = static_cast<int>(d);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

namespace WallClock {
double Now() {
    return WallSource() ? WallSource()() : RealWallNow();
}
void SetSource(std::function<double()> source) {
    WallSource() = std::move(source);
}
}  // namespace WallClock

namespace LocalClock {
DateTime Now() {
    if (LocalSource()) return LocalSource()();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}
void SetSource(std::function<DateTime()> source) {
    LocalSource() = std::move(source);
}
}  // namespace LocalClock
