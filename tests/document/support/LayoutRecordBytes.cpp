/*
 * Carries a layout to a byte vector and back through an in-memory stream. SaveBytes writes the
 * record, LoadBytes reads one into a layout and gathers how the load went, and the Put helpers
 * append hand-made pieces to a vector that LoadBytes can then be given.
 */
#include "LayoutRecordBytes.h"

#include "document/flow/Layout.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace documenttest {

std::vector<uint8_t> SaveBytes(Editor::Layout& layout, int version, int withCache,
                               const std::u16string& banner, const Editor::PageSetup* page) {
    MemoryStream stream;
    RecordWriter writer(stream);
    if (!layout.Save(writer, banner, version, page, withCache)) return {};
    return stream.TakeData();
}

LoadOutcome LoadBytes(Editor::Layout& layout, const std::vector<uint8_t>& bytes,
                      Editor::PageSetup* page, int version) {
    MemoryStream stream(bytes);
    RecordReader reader(stream);
    LoadOutcome outcome;
    outcome.result = layout.Load(reader, u"", &outcome.headerFlag, version, page);
    // Asked after Load, because the fault is kept on the root element and is not part of the
    // return value.
    outcome.fault = layout.GetRoot()->GetLoadFault();
    outcome.left = stream.Length() - stream.Tell();
    return outcome;
}

void PutU8(std::vector<uint8_t>& out, uint8_t v) {
    out.push_back(v);
}

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// Low half first: 0x12345678 is appended as 78 56 34 12.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    PutU16(out, static_cast<uint16_t>(v));
    PutU16(out, static_cast<uint16_t>(v >> 16));
}

void PutBytes(std::vector<uint8_t>& out, const std::vector<uint8_t>& bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

}  // namespace documenttest
