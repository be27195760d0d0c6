#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/record/RecordFault.h"

namespace Editor {
class Layout;
struct PageSetup;
}  // namespace Editor

namespace documenttest {

// A banner of 23 units, the length of the program's own.
inline const std::u16string kBanner23 = u"Version ZEMEditor 1.0.0";

// The layout's record in memory; empty when Save answers 0.
std::vector<uint8_t> SaveBytes(Editor::Layout& layout, int version = 14, int withCache = 0,
                               const std::u16string& banner = kBanner23,
                               const Editor::PageSetup* page = nullptr);

struct LoadOutcome {
    int result = 0;
    int headerFlag = 0;
    Editor::RecordFault fault = Editor::RecordFault::kNone;
    // Bytes the reader had not consumed when Load returned.
    int64_t left = 0;
};
LoadOutcome LoadBytes(Editor::Layout& layout, const std::vector<uint8_t>& bytes,
                      Editor::PageSetup* page = nullptr, int version = 14);

// Little-endian pieces for writing records by hand.
void PutU8(std::vector<uint8_t>& out, uint8_t v);
void PutU16(std::vector<uint8_t>& out, uint16_t v);
void PutU32(std::vector<uint8_t>& out, uint32_t v);
void PutBytes(std::vector<uint8_t>& out, const std::vector<uint8_t>& bytes);

}  // namespace documenttest
