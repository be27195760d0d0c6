#pragma once

#include <cstdint>
#include <string>

// The program's file version, as a version record holds it: the high and low 16 bits of the
// most significant word, then of the least significant word.
struct FixedFileVersion {
    uint32_t fileVersionMS = 0;
    uint32_t fileVersionLS = 0;

    static FixedFileVersion Of(int major, int minor, int build, int revision);
    // "%d<separator>%d<separator>%d<separator>%d".
    std::string Format(char separator) const;
};

// The version the program was built with.
FixedFileVersion GetModuleFixedVersion();
