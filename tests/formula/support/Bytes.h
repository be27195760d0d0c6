#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace formulatest {

// Bytes from hex text; spaces and line breaks between the pairs are ignored.
std::vector<uint8_t> HexBytes(const std::string& hex);
std::string ToHex(const std::vector<uint8_t>& bytes);
// The four little-endian bytes of an int32, as ToHex writes them.
std::string I32(int32_t v);
// Appends " " and the bytes of each value.
void AppendI32(std::string& hex, std::initializer_list<int32_t> values);

}  // namespace formulatest
