/*
 * Pastes unescaped input inside a math element, so its tags may also close that element early.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "HtmlPasteFuzz.h"

// The content of a "math" element.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PasteHtmlAndCheck("<body><math>" + std::string(reinterpret_cast<const char*>(data), size) +
                      "</math></body>");
    return 0;
}
