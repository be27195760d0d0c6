#pragma once

#include <cstdint>
#include <string>

#include "document/record/RecordFault.h"

class RecordReader;
class RecordWriter;

namespace Editor {

struct PageSetup;

// The first record of a root layout's record: the version the rest is written in, the banner of
// the program that wrote it, whether paragraph blocks carry their layout cache, and the page.
class DocumentHeader {
public:
    static constexpr uint8_t kTag = 'h';

    explicit DocumentHeader(int version) : version_(version) {}

    // The record, tag first: the version, from version 6 the banner's first (length mod 256)
    // units, from version 8 the flag, then paper size and margins of the page block (zeros
    // without one). 0 for a version outside 1 to 14, which no reader could read, and when the
    // writer fails.
    int Write(RecordWriter& writer, const std::u16string& banner, int version,
              const PageSetup* pageBlock, int flag);
    // Reads the record after its tag byte; *flag is 0 before version 8. The page block receives
    // the paper size and margins only when they describe a page (zeros and impossible sizes
    // leave it alone). 0 on a short record or a version outside 1 to 14 (GetFault says which).
    int Read(RecordReader& reader, std::u16string* banner, int* flag, int version,
             PageSetup* pageBlock);
    int GetVersion() const { return version_; }
    RecordFault GetFault() const { return fault_; }

private:
    int version_ = 0;
    RecordFault fault_ = RecordFault::kNone;
};

// Paper of a size a record may hold, with margins that leave a body on it.
bool IsUsablePage(const PageSetup& page);

}  // namespace Editor
