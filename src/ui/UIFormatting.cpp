#include <cstdint>
#include <cstdlib>
#include <string>

#include "ui/UI.h"

namespace {
std::string GroupDigits(int64_t value) {
    // Work on the magnitude as unsigned so the most negative value needs no special case.
    const bool negative = value < 0;
    unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative) out.push_back('-');
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

// Two digits when above 9, else a leading "0". Negative parts (a negative count of seconds) are
// written as they come, since the divisions truncate toward zero.
std::string Pad2(long long part) {
    return part > 9 ? std::to_string(part) : "0" + std::to_string(part);
}
}  // namespace

std::string UI::spacify(int value) {
    return GroupDigits(value);
}

std::string UI::spacify(int64_t value) {
    return GroupDigits(value);
}

std::string UI::Timify(int seconds) {
    const long long s = seconds;
    return Pad2(s / 60) + ":" + Pad2(s % 60);
}

std::string UI::TimifyHours(int seconds) {
    const long long s = seconds;
    const long long totalMinutes = s / 60;
    const long long hours = totalMinutes / 60;
    if (hours >= 1) return std::to_string(hours) + ":" + Pad2(totalMinutes % 60) + ":" + Pad2(s % 60);
    return Timify(seconds);
}

std::string UI::TimifyTenths(int tenths) {
    const long long t = tenths;
    return Pad2(t / 600) + ":" + Pad2((t % 600) / 10) + ":" + std::to_string(t % 10) + "0";
}
