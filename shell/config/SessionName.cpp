/*
 * Checks given session names and makes up others by packing the day, the time and a number below
 * 100 into one integer written in hexadecimal. The search hands each candidate to the caller's
 * claim and ends at the first answer other than taken.
 */
#include "shell/config/SessionName.h"

#include <algorithm>
#include <cstdint>
#include <ctime>

namespace {

constexpr int kRandomRange = 100;

int64_t SecondsOfMonth(const LocalTime& time) {
    return ((static_cast<int64_t>(time.day) * 24 + time.hour) * 60 + time.minute) * 60 +
           time.second;
}

std::string NameOfNumber(int64_t n) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    // The body runs at least once, so 0 gives "_0" and not a bare "_".
    do {
        hex.insert(hex.begin(), kDigits[n & 0xF]);
        n >>= 4;
    } while (n > 0);
    return "_" + hex;
}

}  // namespace

LocalTime LocalTime::Now() {
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    return {local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

bool IsAcceptableSessionName(std::string_view name) {
    if (name.empty() || name.size() > kMaxGivenSessionName) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

std::string GeneratedSessionName(const LocalTime& time, int r) {
    return NameOfNumber(SecondsOfMonth(time) * kRandomRange + r);
}

std::string ChooseGeneratedSessionName(const LocalTime& time, RandomSource& random,
                                       const std::function<NameClaim(const std::string&)>& claim) {
    const int64_t base = SecondsOfMonth(time) * kRandomRange;
    const int first = random.Next(kRandomRange);
    for (int i = 0; i < kMaxNameTries; ++i) {
        // A hundred tries use up one second's numbers. With first = 98, i = 1 gives 99, i = 2
        // wraps to 0, and i = 100 adds 100 and gives 98 again, now in the next second.
        const int64_t later = static_cast<int64_t>(i / kRandomRange) * kRandomRange;
        const std::string name = NameOfNumber(base + later + (first + i) % kRandomRange);
        if (claim(name) != NameClaim::kTaken) return name;
    }
    return NameOfNumber(base + first);
}
