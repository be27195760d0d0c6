#include "document/flow/Layout.h"

#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "document/record/DocumentHeader.h"
#include "document/record/RecordLimits.h"
#include "document/record/RecordNesting.h"
#include "document/record/RecordVersions.h"
#include "document/text/RecordFields.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

// The layout record: a count, the header of a root layout, the blocks' records, and the default
// formats.

namespace Editor {

namespace {

// A block of the layout for the tag that opens its record; null for an unknown tag.
std::unique_ptr<LayoutElement> MakeBlockForRecord(Layout& layout, uint8_t tag) {
    if (tag == kTextRecordTag) {
        auto text = std::make_unique<Text>(&layout, &layout.GetNotation(),
                                           layout.GetSwitchKeyboardForFormulas(), 0);
        text->SetWidth(layout.GetWidth());
        return text;
    }
    if (tag == kTableRecordTag) {
        return std::make_unique<Table>(&layout, &layout.GetNotation(), layout.IsRightToLeft(),
                                       layout.GetSwitchKeyboardForFormulas(), 1);
    }
    return nullptr;
}

}  // namespace

int Layout::Save(RecordWriter& writer, const std::u16string& banner, int version,
                 const PageSetup* pageBlock, int withLayoutCache) {
    // A record in a version no reader knows would never read back.
    if (!RecordVersion::IsReadable(version)) {
        writer.Fail();
        return 0;
    }
    const int withCache = RecordVersion::CarriesLayoutCache(version, withLayoutCache);
    const bool root = parent_ == nullptr;
    writer.U32(static_cast<uint32_t>(GetCount() + (root ? 1 : 0)));
    if (root && !DocumentHeader(version).Write(writer, banner, version, pageBlock, withCache)) {
        return 0;
    }
    for (const auto& block : elements_) {
        if (!block->Save(writer, version, pageBlock, withCache)) return 0;
    }
    if (version >= RecordVersion::kLayoutFormats) {
        WriteDefaultFormats(writer, {textFont_, textColor_, formulaFont_, formulaColor_});
    }
    return writer.Ok() ? 1 : 0;
}

int Layout::Load(RecordReader& reader, const std::u16string& pictureFolder, int* headerFlag,
                 int version, PageSetup* pageBlock) {
    RecordNesting nesting;
    int noFlag = 0;
    if (!headerFlag) headerFlag = &noFlag;
    if (!parent_) {
        *headerFlag = 0;
        loadFault_ = RecordFault::kNone;
    }
    Clear();
    const RecordFault fault = nesting.TooDeep()
                                  ? RecordFault::kTooDeep
                                  : ReadBlocks(reader, pictureFolder, headerFlag, version, pageBlock);
    // What was read stands in normal form, also after a failure, and a caret kept from the
    // content before stays inside the blocks.
    Normalize();
    ClampCaret();
    if (fault == RecordFault::kNone) return 1;
    NoteLoadFault(fault);
    return 0;
}

void Layout::NoteLoadFault(RecordFault fault) {
    Layout* root = GetRoot();
    if (root->loadFault_ == RecordFault::kNone) root->loadFault_ = fault;
}

RecordFault Layout::ReadBlocks(RecordReader& reader, const std::u16string& pictureFolder,
                               int* headerFlag, int version, PageSetup* pageBlock) {
    const uint32_t count = reader.U32();
    if (!reader.Ok()) return RecordFault::kShortRecord;
    if (count == 0) return RecordFault::kNoBlocks;
    // Every record takes its tag byte at least.
    if (count > static_cast<uint32_t>(kMaxBlocks) + 1 ||
        count > static_cast<uint64_t>(reader.Remaining())) {
        return RecordFault::kBadCount;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t tag = reader.U8();
        if (!reader.Ok()) return RecordFault::kShortRecord;
        if (tag == DocumentHeader::kTag) {
            if (parent_ || i != 0) return RecordFault::kMisplacedHeader;
            DocumentHeader header(version);
            if (!header.Read(reader, nullptr, headerFlag, version, pageBlock)) {
                return header.GetFault();
            }
            version = header.GetVersion();
            continue;
        }
        if (!RecordVersion::IsReadable(version)) return RecordFault::kUnknownVersion;
        std::unique_ptr<LayoutElement> block = MakeBlockForRecord(*this, tag);
        if (!block) return RecordFault::kUnknownBlock;
        LayoutElement* reading = block.get();
        PushElement(std::move(block));
        if (!reading->Load(reader, pictureFolder, headerFlag, version, pageBlock)) {
            // A block read in part may not hold its invariants: it goes.
            RemoveElement(GetCount() - 1);
            return RecordFault::kBadBlock;
        }
    }
    if (!RecordVersion::IsReadable(version)) return RecordFault::kUnknownVersion;
    if (version >= RecordVersion::kLayoutFormats) {
        DefaultFormats formats;
        const RecordFault fault = ReadDefaultFormats(reader, &formats);
        if (fault != RecordFault::kNone) return fault;
        textFont_ = formats.textFont;
        textColor_ = formats.textColor;
        formulaFont_ = formats.formulaFont;
        formulaColor_ = formats.formulaColor;
    }
    return RecordFault::kNone;
}

}  // namespace Editor
