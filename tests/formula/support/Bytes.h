#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace formulatest {

// Bytes from hex text; spaces and line breaks between the pairs are ignored.
std::vector<uint8_t> HexBytes(const std::string& hex);
std::string ToHex(const std::vector<uint8_t>& bytes);

}  // namespace formulatest
