#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The forms the editor puts on and takes from the system clipboard; an absent form is not
// offered.
struct ClipboardForms {
    // The native record of a document layout.
    std::optional<std::vector<uint8_t>> native;
    // Offered beside the native record by editors that want the pasted layout laid out to the
    // receiving document's pages; never written here.
    bool layoutMarker = false;
    // HTML with MathML, UTF-8.
    std::optional<std::vector<uint8_t>> html;
    std::optional<std::u16string> text;
    // A packed device-independent bitmap.
    std::optional<std::vector<uint8_t>> packedDib;
};

// The system clipboard; tests put their own in its place.
class ClipboardService {
public:
    virtual ~ClipboardService() = default;

    // Replaces what the clipboard holds; false when the clipboard cannot be had.
    virtual bool Put(const ClipboardForms& forms) = 0;
    // What the clipboard offers now; false when it cannot be had.
    virtual bool Take(ClipboardForms* forms) = 0;
};
