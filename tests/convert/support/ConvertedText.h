#pragma once

#include <string>

#include "platform/MemoryStream.h"

namespace converttest {

// The stream's bytes read as UTF-16 units, low byte first; an odd last byte is left out.
inline std::u16string Units(const MemoryStream& stream) {
    const auto& data = stream.Data();
    std::u16string text;
    for (size_t i = 0; i + 1 < data.size(); i += 2) {
        text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }
    return text;
}

}  // namespace converttest
