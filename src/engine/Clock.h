#pragma once

#include <cstdint>
#include <functional>

// Calendar date and time of day, as the device shows it.
struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // Seconds since 00:00 of 1 January of year 1 (proleptic Gregorian calendar).
    double ToSeconds() const;
    static DateTime FromSeconds(double seconds);
    auto operator<=>(const DateTime&) const = default;
};

// Real time that the player cannot move by changing the device clock: it is read once from
// the system clock at start and then advanced by the monotonic clock. Seconds since
// 00:00 of 1 January of year 1. Tests inject their own source.
namespace WallClock {
double Now();
// Replaces the source (nullptr restores the real one).
void SetSource(std::function<double()> source);
}  // namespace WallClock

// The device's plain local date and time (which the player can change). Injectable.
namespace LocalClock {
DateTime Now();
void SetSource(std::function<DateTime()> source);
}  // namespace LocalClock
