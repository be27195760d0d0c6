/*
 * Converts between bytes and hex text so that tests can state binary data readably; I32 and
 * AppendI32 build on ToHex and so share its format.
 */
#include "support/Bytes.h"

#include <cctype>
#include <cstdio>

namespace formulatest {

std::vector<uint8_t> HexBytes(const std::string& hex) {
    std::vector<uint8_t> out;
    std::string digits;
    for (char c : hex) {
        // The cast matters because isxdigit is undefined for negative char values.
        if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    }
    // Digits are paired after filtering, and an odd last digit is dropped: "0A F" gives the single
    // byte 0A.
    for (size_t i = 0; i + 1 < digits.size(); i += 2) {
        out.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    }
    return out;
}

std::string ToHex(const std::vector<uint8_t>& bytes) {
    std::string out;
    char buf[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", bytes[i]);
        out += buf;
    }
    return out;
}

std::string I32(int32_t v) {
    // Shifting the unsigned value gives the two's complement bytes, so -2 becomes "FE FF FF FF".
    const auto u = static_cast<uint32_t>(v);
    return ToHex({static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                  static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24)});
}

void AppendI32(std::string& hex, std::initializer_list<int32_t> values) {
    for (int32_t v : values) {
        hex += ' ';
        hex += I32(v);
    }
}

}  // namespace formulatest
