#pragma once

#include <cstdint>
#include <string>

#include "document/record/PageSetup.h"

class CVFile;
namespace Editor {
class Layout;
}

// A native document file: the document record of the root layout followed by the session's
// temporary picture counter as 4 bytes, little-endian.
namespace native_document {

// The record format every save writes.
constexpr int kFormatVersion = 14;

struct SaveHeader {
    std::u16string versionText;
    Editor::PageSetup pageBlock;
    // Set: the record carries the layout cache, and a reader lays the document out whole at once.
    int withLayoutCache = 0;
    int32_t pictureCounter = 0;
};

struct ReadResult {
    // Paper and margins as stored; zeros where the record holds none.
    Editor::PageSetup pageBlock;
    int headerFlag = 0;
    // The counter after the record; absent when the file ends with the record.
    bool hasPictureCounter = false;
    uint32_t pictureCounter = 0;
};

// True when the whole file was written.
bool Write(Editor::Layout& layout, CVFile& file, const SaveHeader& header);

// Reads the record into the layout; true when it read whole. The trailing counter is read when
// present: whether it must be is the caller's rule.
bool Read(Editor::Layout& layout, CVFile& file, const std::u16string& pictureFolder,
          ReadResult* result);

}  // namespace native_document
