/*
 * Moves text between UTF-16 and the byte streams of the converter, and cuts ranges out of a
 * stream. UTF-16 is stored low byte first, whatever the byte order of the machine. The two UTF-8
 * directions handle broken input differently: a lone surrogate or a malformed sequence becomes
 * U+FFFD, while bytes of a sequence cut off at the end of a block are widened one by one.
 */
#include <vector>

#include "convert/HTMLConverter2.h"
#include "platform/CVFile.h"

namespace {

// What a unit that stands for no character becomes.
constexpr char32_t kReplacement = 0xFFFD;

void WriteUnit(CVFile& stream, char16_t unit) {
    const uint8_t bytes[2] = {static_cast<uint8_t>(unit & 0xFF), static_cast<uint8_t>(unit >> 8)};
    stream.Write(bytes, 2);
}

bool IsContinuation(uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// The code point of a well-formed sequence of the given length, or -1.
int32_t DecodeSequence(const uint8_t* bytes, int length) {
    // Reads length - 1 bytes past the lead, so the caller must have checked that they lie inside
    // the block.
    for (int i = 1; i < length; ++i) {
        if (!IsContinuation(bytes[i])) return -1;
    }
    int32_t codePoint = 0;
    int32_t least = 0;
    switch (length) {
        case 2:
            codePoint = bytes[0] & 0x1F;
            least = 0x80;
            break;
        case 3:
            codePoint = bytes[0] & 0x0F;
            least = 0x800;
            break;
        default:
            codePoint = bytes[0] & 0x07;
            least = 0x10000;
            break;
    }
    // A continuation byte standing as a lead, or a lead above F4, decodes to nothing.
    if (bytes[0] < 0xC0 || bytes[0] > 0xF4) return -1;
    for (int i = 1; i < length; ++i) codePoint = (codePoint << 6) | (bytes[i] & 0x3F);
    // The least value rejects overlong forms: C0 80 would decode to 0, below the 0x80 that two
    // bytes must reach.
    if (codePoint < least || codePoint > 0x10FFFF) return -1;
    // Surrogates are not characters: ED A0 80 would give D800, half of a pair.
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return -1;
    return codePoint;
}

}  // namespace

// Without a stream the text is silently dropped.
void HTMLConverter2::WriteString(std::u16string_view text) {
    if (stream_) WriteWideString(*stream_, text);
}

void HTMLConverter2::WriteWideString(CVFile& stream, std::u16string_view text) {
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t unit : text) {
        bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    if (!bytes.empty()) stream.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
}

// Keeps only the low byte of each unit, so text above U+00FF is not preserved: U+03C0 is written
// as C0.
void HTMLConverter2::WriteNarrowString(CVFile& stream, std::u16string_view text) {
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size());
    for (char16_t unit : text) bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    if (!bytes.empty()) stream.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
}

void HTMLConverter2::WriteInlineMath(std::u16string_view text) {
    WriteString(u"$");
    WriteString(text);
    WriteString(u"$");
}

// Reads the source from its start as UTF-16 and appends it to the buffer as UTF-8; what the buffer
// already holds stays. If the seek fails, nothing is appended. A high surrogate is held back in
// pendingHigh until the next unit shows whether it has a partner.
void HTMLConverter2::WriteUTF8(CVFile& source, std::string& buffer) {
    if (source.SeekTo(0) != 0) return;
    uint8_t pair[2];
    char16_t pendingHigh = 0;
    auto putCodePoint = [&buffer](uint32_t c) {
        if (c < 0x80) {
            buffer.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            buffer.push_back(static_cast<char>(0xC0 | (c >> 6)));
            buffer.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            buffer.push_back(static_cast<char>(0xE0 | (c >> 12)));
            buffer.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            buffer.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            buffer.push_back(static_cast<char>(0xF0 | (c >> 18)));
            buffer.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            buffer.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            buffer.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    };
    // An odd byte at the end makes the read come up short and is ignored.
    while (source.Read(pair, 2) == 2) {
        const char16_t unit = static_cast<char16_t>(pair[0] | (pair[1] << 8));
        if (pendingHigh) {
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                putCodePoint(0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00));
                pendingHigh = 0;
                continue;
            }
            // The held surrogate had no partner. The current unit is still handled below, since it
            // may be a plain character or a new high surrogate.
            putCodePoint(kReplacement);
            pendingHigh = 0;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            pendingHigh = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            // A surrogate without its partner is no character: UTF-8 has no form for it.
            putCodePoint(kReplacement);
        } else {
            putCodePoint(unit);
        }
    }
    if (pendingHigh) putCodePoint(kReplacement);
}

void HTMLConverter2::DecodeUTF8(const uint8_t* bytes, int64_t count, CVFile& target) {
    int64_t at = 0;
    while (at < count) {
        const uint8_t lead = bytes[at];
        // The last byte of the block has no room for a continuation, so it is written as it is,
        // even when it is a lead.
        if (lead < 0x80 || at == count - 1) {
            WriteUnit(target, lead);
            ++at;
            continue;
        }
        // A stray continuation byte also gets length 2 here; DecodeSequence then rejects it by its
        // lead.
        const int length = lead < 0xE0 ? 2 : (lead < 0xF0 ? 3 : 4);
        if (at + length > count) {
            // A sequence cut off by the end of the block: each byte stands for itself.
            for (; at < count; ++at) WriteUnit(target, bytes[at]);
            break;
        }
        const int32_t codePoint = DecodeSequence(bytes + at, length);
        if (codePoint < 0) {
            // Malformed: a replacement character, and the next byte is looked at afresh so that
            // a plain character after a broken lead is not swallowed.
            WriteUnit(target, static_cast<char16_t>(kReplacement));
            ++at;
            continue;
        }
        if (codePoint >= 0x10000) {
            // The reverse of the joining in WriteUTF8: 0x1F600 leaves v = 0xF600, which splits
            // into D83D and DE00.
            const int32_t v = codePoint - 0x10000;
            WriteUnit(target, static_cast<char16_t>(0xD800 + (v >> 10)));
            WriteUnit(target, static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            WriteUnit(target, static_cast<char16_t>(codePoint));
        }
        at += length;
    }
}

// Removes count bytes at position by reading the tail into memory, truncating there and writing
// back what follows the range. With length 100, position 40 and count 10, 60 bytes are read, the
// stream is cut to 40 and the last 50 are written, giving 90. A position of 0 or a tail above
// kLargestTail leaves the stream unchanged.
void HTMLConverter2::RemoveFileRange(CVFile& stream, int64_t position, int64_t count) {
    constexpr int64_t kLargestTail = 1000000;
    const int64_t length = stream.Length();
    if (position <= 0 || length < 0 || position >= length) return;
    const int64_t tail = length - position;
    if (tail > kLargestTail || count <= 0) return;
    if (count > tail) count = tail;
    std::vector<uint8_t> rest(static_cast<size_t>(tail));
    // The tail must be read whole before the truncation, which would destroy it; a short read
    // returns with the contents intact.
    if (stream.SeekTo(position) != 0 || stream.Read(rest.data(), tail) != tail) return;
    if (stream.SeekTo(position) != 0 || stream.TruncateHere() != 0) return;
    if (tail > count) stream.Write(rest.data() + count, tail - count);
    // Leaves the stream at the point of the cut, not at its end, so a following write would
    // overwrite the tail.
    stream.SeekTo(position);
}
