#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ui/UI.h"

namespace {
// Two digits when above 9, else a leading "0".
std::string Pad2(long long part) {
    return part > 9 ? std::to_string(part) : "0" + std::to_string(part);
}

// A negative count (a countdown run past its end) is written as its magnitude behind one minus,
// so every part keeps its padding: -5 seconds read "-00:05", never "00:0-5".
std::string Signed(long long value, std::string (*write)(long long magnitude)) {
    return value < 0 ? "-" + write(-value) : write(value);
}

std::string MinutesSeconds(long long s) {
    return Pad2(s / 60) + ":" + Pad2(s % 60);
}

std::string HoursMinutesSeconds(long long s) {
    const long long totalMinutes = s / 60;
    const long long hours = totalMinutes / 60;
    if (hours >= 1) return std::to_string(hours) + ":" + Pad2(totalMinutes % 60) + ":" + Pad2(s % 60);
    return MinutesSeconds(s);
}

std::string MinutesSecondsTenths(long long t) {
    return Pad2(t / 600) + ":" + Pad2((t % 600) / 10) + ":" + std::to_string(t % 10) + "0";
}
}  // namespace

std::string_view UI::spacifyInto(int64_t value, SpacifyBuffer& into) {
    // Work on the magnitude as unsigned so the most negative value needs no special case.
    const bool negative = value < 0;
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    char digits[20];
    const char* const end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    const size_t count = static_cast<size_t>(end - digits);
    size_t at = 0;
    if (negative) into[at++] = '-';
    for (size_t i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0) into[at++] = ',';
        into[at++] = digits[i];
    }
    return {into.data(), at};
}

std::string UI::spacify(int value) {
    return spacify(static_cast<int64_t>(value));
}

std::string UI::spacify(int64_t value) {
    SpacifyBuffer buffer;
    return std::string(spacifyInto(value, buffer));
}

// The counts are widened first, so even the most negative int has a magnitude.
std::string UI::Timify(int seconds) {
    return Signed(seconds, MinutesSeconds);
}

std::string UI::TimifyHours(int seconds) {
    return Signed(seconds, HoursMinutesSeconds);
}

std::string UI::TimifyTenths(int tenths) {
    return Signed(tenths, MinutesSecondsTenths);
}
