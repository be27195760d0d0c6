#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "shell/config/AppEnvironment.h"
#include "shell/config/RandomSource.h"

// The local time that a made-up session name is made from.
struct LocalTime {
    int day = 1;  // of the month, 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;

    static LocalTime Now();
};

// Longest session name given with "/a": it becomes part of file and socket names.
inline constexpr size_t kMaxGivenSessionName = 11;

// A given name of 1 to 11 letters, digits, '_' and '-' (ASCII).
bool IsAcceptableSessionName(std::string_view name);

// "_" and the lower-case hexadecimal form of ((((day * 24 + hour) * 60 + minute) * 60 + second)
// * 100 + r), r from 0 to 99: at most 9 characters.
std::string GeneratedSessionName(const LocalTime& time, int r);

// A made-up name whose journal name the claim could take. r is drawn at random; while the name
// is taken the next r is tried, and after all hundred the same in the following seconds, up to
// kMaxNameTries names. A claim that fails for another reason than a taken name ends the search
// with that name, as does running out of tries (with the first name).
inline constexpr int kMaxNameTries = 10000;
std::string ChooseGeneratedSessionName(const LocalTime& time, RandomSource& random,
                                       const std::function<NameClaim(const std::string&)>& claim);
