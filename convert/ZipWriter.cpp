/*
 * Builds a zip archive by appending a local header and data for each added entry, then writing the
 * directory that points back to them. Add keeps an Entry with the sizes, checksum and offset that
 * Finish needs, and Finish moves the bytes out, so it belongs after the last Add. A failed Add
 * sets failed_, after which further Adds are refused and Finish returns nothing.
 */
#include "convert/ZipWriter.h"

#include <zlib.h>

#include <limits>

namespace {

constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;
// Version 2.0 of the format, the one that brought in deflate.
constexpr uint16_t kVersion = 20;
// 1 January 1980, midnight, in the DOS form.
constexpr uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;
constexpr uint16_t kDosTime = 0;
// Limits are tested with >= because zip64 reserves the all-ones value as a marker.
constexpr uint64_t kLargest = std::numeric_limits<uint32_t>::max();
constexpr size_t kMostEntries = 0xFFFF;

// Low byte first, as zip requires: through Put32, 0x04034b50 comes out as 50 4B 03 04.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

void PutBytes(std::vector<uint8_t>& out, std::string_view bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// Raw deflate of the whole input; false when zlib fails.
bool Deflate(std::string_view input, std::string* output) {
    z_stream stream{};
    // Negative window bits leave out the zlib header and trailer, which a zip entry must not have.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        return false;
    }
    // deflateBound gives the worst-case size, which lets a single deflate call with Z_FINISH do
    // the whole job.
    output->resize(deflateBound(&stream, static_cast<uLong>(input.size())));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = reinterpret_cast<Bytef*>(output->data());
    stream.avail_out = static_cast<uInt>(output->size());
    const int result = deflate(&stream, Z_FINISH);
    output->resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END;
}

// The fields the local header and the central directory share, from the flags to the length
// of the extra field (none).
template <class Entry>
void PutEntryFields(std::vector<uint8_t>& out, const Entry& entry) {
    // Zero flags promise that the checksum and sizes are in the header itself, so they must be
    // known before it is written.
    Put16(out, 0);
    Put16(out, entry.method);
    Put16(out, kDosTime);
    Put16(out, kDosDate);
    Put32(out, entry.crc);
    Put32(out, entry.compressedSize);
    Put32(out, entry.size);
    Put16(out, static_cast<uint16_t>(entry.name.size()));
    Put16(out, 0);
}

}  // namespace

bool ZipWriter::Add(std::string_view name, std::string_view bytes) {
    if (failed_) return false;
    // Checked before the casts below, which would otherwise cut the sizes to 32 bits.
    if (bytes.size() >= kLargest || name.size() > 0xFFFF || entries_.size() >= kMostEntries) {
        failed_ = true;
        return false;
    }
    Entry entry;
    entry.name = name;
    entry.size = static_cast<uint32_t>(bytes.size());
    entry.crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
    std::string deflated;
    if (!Deflate(bytes, &deflated)) {
        failed_ = true;
        return false;
    }
    // A tie is stored. Empty input is stored as well, since even an empty deflate stream takes
    // some bytes.
    const bool store = deflated.size() >= bytes.size();
    const std::string_view payload = store ? bytes : std::string_view(deflated);
    entry.method = store ? kStored : kDeflated;
    entry.compressedSize = static_cast<uint32_t>(payload.size());
    // 30 is the fixed part of the local header. Testing before anything is appended keeps a
    // refused entry out of bytes_.
    if (bytes_.size() + 30 + name.size() + payload.size() >= kLargest) {
        failed_ = true;
        return false;
    }
    // Taken before the header is appended, as the directory must point at its first byte.
    entry.offset = static_cast<uint32_t>(bytes_.size());
    Put32(bytes_, 0x04034b50);
    Put16(bytes_, kVersion);
    PutEntryFields(bytes_, entry);
    PutBytes(bytes_, name);
    PutBytes(bytes_, payload);
    entries_.push_back(std::move(entry));
    return true;
}

std::vector<uint8_t> ZipWriter::Finish() {
    if (failed_) return {};
    std::vector<uint8_t> out = std::move(bytes_);
    const uint64_t directoryStart = out.size();
    for (const Entry& entry : entries_) {
        Put32(out, 0x02014b50);
        Put16(out, kVersion);
        Put16(out, kVersion);
        PutEntryFields(out, entry);
        // Comment length, disk number and internal attributes, then the external attributes, all
        // unused.
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, 0);
        Put32(out, 0);
        Put32(out, entry.offset);
        PutBytes(out, entry.name);
    }
    const uint64_t directorySize = out.size() - directoryStart;
    // 22 is the size of the end record. One entry with a 5-byte name and 10 bytes of data takes 45
    // bytes, its directory record 46 + 5 = 51, and the whole archive 118.
    if (out.size() + 22 >= kLargest) return {};
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    // The count is written twice, for this disk and for the whole archive, which are the same
    // here.
    Put16(out, static_cast<uint16_t>(entries_.size()));
    Put16(out, static_cast<uint16_t>(entries_.size()));
    Put32(out, static_cast<uint32_t>(directorySize));
    Put32(out, static_cast<uint32_t>(directoryStart));
    Put16(out, 0);
    entries_.clear();
    return out;
}
