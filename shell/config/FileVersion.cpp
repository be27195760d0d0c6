/*
 * Packs four version numbers into two 32-bit words and prints them back in the same order.
 */
#include "shell/config/FileVersion.h"

FixedFileVersion FixedFileVersion::Of(int major, int minor, int build, int revision) {
    auto word = [](int high, int low) {
        // The masks keep a part from spilling into its neighbour: 1 and 2 give 0x00010002, and
        // 65537 is stored as 1.
        return (static_cast<uint32_t>(high & 0xFFFF) << 16) | static_cast<uint32_t>(low & 0xFFFF);
    };
    return {word(major, minor), word(build, revision)};
}

std::string FixedFileVersion::Format(char separator) const {
    const std::string s(1, separator);
    return std::to_string(fileVersionMS >> 16) + s + std::to_string(fileVersionMS & 0xFFFF) + s +
           std::to_string(fileVersionLS >> 16) + s + std::to_string(fileVersionLS & 0xFFFF);
}

FixedFileVersion GetModuleFixedVersion() {
    return FixedFileVersion::Of(VELMORA_VERSION_MAJOR, VELMORA_VERSION_MINOR, VELMORA_VERSION_PATCH,
                                VELMORA_VERSION_TWEAK);
}
