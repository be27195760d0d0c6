#include <cstddef>
#include <cstdint>
#include <string_view>

#include "HtmlPasteFuzz.h"

// Clipboard HTML in either form, with or without its header and fragment markers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PasteHtmlAndCheck(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
