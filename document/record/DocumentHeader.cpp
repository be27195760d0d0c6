/*
 * Writes and reads the page, banner and version record that opens a document. Both directions
 * follow one field order, and the version decides which fields exist, so a change to Write needs
 * its mirror in Read. Read collects everything in locals and hands banner and page out only after
 * the whole record has proved complete.
 */
#include "document/record/DocumentHeader.h"

#include "document/record/PageSetup.h"
#include "document/record/RecordLimits.h"
#include "document/record/RecordVersions.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace Editor {

namespace {

// The banner's length is stored in one byte.
constexpr size_t kBannerLengthModulus = 256;

}  // namespace

// Margins that use up the paper are refused: on paper 21000 wide, 10500 on each side sums to
// 21000, which is not below the width.
bool IsUsablePage(const PageSetup& page) {
    const auto fits = [](int size) { return size > 0 && size <= kMaxPaperSize; };
    if (!fits(page.paperWidth) || !fits(page.paperHeight)) return false;
    if (page.leftMargin < 0 || page.rightMargin < 0 || page.topMargin < 0 ||
        page.bottomMargin < 0) {
        return false;
    }
    // The sums are taken in 64 bits because margins have no upper bound of their own and two large
    // ones could overflow an int.
    return int64_t{page.leftMargin} + page.rightMargin < page.paperWidth &&
           int64_t{page.topMargin} + page.bottomMargin < page.paperHeight;
}

int DocumentHeader::Write(RecordWriter& writer, const std::u16string& banner, int version,
                          const PageSetup* pageBlock, int flag) {
    // Refused before the first byte, so the writer and version_ stay as they were.
    if (!RecordVersion::IsReadable(version)) return 0;
    version_ = version;
    writer.U8(kTag);
    writer.U32(static_cast<uint32_t>(version));
    if (version >= RecordVersion::kBanner) {
        // The length must fit its byte: a banner of 300 units is stored as its first 44 (300 mod
        // 256).
        const size_t length = banner.size() % kBannerLengthModulus;
        writer.U8(static_cast<uint8_t>(length));
        writer.String16(std::u16string_view(banner).substr(0, length));
    }
    if (version >= RecordVersion::kCacheFlag) writer.U8(flag ? 1 : 0);
    const PageSetup page = pageBlock ? *pageBlock : PageSetup();
    for (int v : {page.paperWidth, page.paperHeight, page.leftMargin, page.topMargin,
                  page.rightMargin, page.bottomMargin}) {
        writer.I32(v);
    }
    return writer.Ok() ? 1 : 0;
}

int DocumentHeader::Read(RecordReader& reader, std::u16string* banner, int* flag, int,
                         PageSetup* pageBlock) {
    fault_ = RecordFault::kNone;
    *flag = 0;
    const uint32_t stored = reader.U32();
    version_ = RecordVersion::IsReadable(static_cast<int>(stored)) ? static_cast<int>(stored) : 0;
    // A record that ends inside the version is not reported here; it falls through to the
    // short-record check below.
    if (reader.Ok() && version_ == 0) {
        fault_ = RecordFault::kUnknownVersion;
        return 0;
    }
    std::u16string text;
    if (version_ >= RecordVersion::kBanner) text = reader.String16(reader.U8());
    if (version_ >= RecordVersion::kCacheFlag) *flag = reader.U8() != 0 ? 1 : 0;
    // Paper width and height, then the left, top, right and bottom margins, in this order.
    int32_t sizes[6];
    for (int32_t& size : sizes) size = reader.I32();
    PageSetup page;
    page.SetPaperSize(sizes[0], sizes[1]);
    page.SetMargins(sizes[2], sizes[3], sizes[4], sizes[5]);
    if (!reader.Ok()) {
        *flag = 0;
        fault_ = RecordFault::kShortRecord;
        return 0;
    }
    if (banner) *banner = std::move(text);
    // The gap is not part of the record, so the caller's value is carried over before the block is
    // replaced.
    if (pageBlock && IsUsablePage(page)) {
        page.pageGap = pageBlock->pageGap;
        *pageBlock = page;
    }
    return 1;
}

}  // namespace Editor
