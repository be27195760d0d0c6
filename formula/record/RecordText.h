#pragma once

#include <string>
#include <string_view>

class RecordReader;
class RecordWriter;

// The short texts of element records (a big operator's sign, a function's name): a u8 count
// and the text after it, either as UTF-16 code units or as the low byte of each unit. A count
// holds at most 255, so a longer text is written cut to its first 255 units; a count that asks
// for more bytes than remain fails the reader.
namespace RecordText {

constexpr size_t kMaxUnits = 255;

// How a stored byte becomes a code unit again.
enum class Widen {
    kSigned,    // 0x80 to 0xFF become U+FF80 to U+FFFF
    kUnsigned,  // U+0000 to U+00FF
};

bool WriteUtf16(RecordWriter& writer, std::u16string_view text);
// Empty, with the reader failed, on a short record.
std::u16string ReadUtf16(RecordReader& reader);

bool WriteLowBytes(RecordWriter& writer, std::u16string_view text);
std::u16string ReadLowBytes(RecordReader& reader, Widen widen);

}  // namespace RecordText
