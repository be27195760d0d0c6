#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/MemoryStream.h"
#include "shell/config/RandomSource.h"

// XORs each byte with a value made from its position and the key byte; applying it twice with
// the same key byte gives the bytes back.
void ScrambleBytes(std::vector<uint8_t>& bytes, uint8_t keyByte);

// The install key's stream: a byte array kept scrambled in a record file of the user's, in
// place of two binary registry values. The record is "size" (32-bit little-endian: 1 + the
// number of scrambled bytes), the key byte, and the scrambled bytes.
class MemCVFile : public MemoryStream {
public:
    // Makes the record's folder (mode 0700) when it is missing and reads the record; a missing
    // record, or one whose size does not match what follows, leaves the array empty.
    MemCVFile(std::string path, bool writable, RandomSource& random);
    // Closes, writing back.
    ~MemCVFile() override;
    MemCVFile(const MemCVFile&) = delete;
    MemCVFile& operator=(const MemCVFile&) = delete;

    // The record's folder could be had, so the record can be written.
    bool IsOpen() const { return open_; }

    // When writable: scrambles the array with a freshly drawn key byte and saves the record
    // atomically. 0, or -1 when the record could not be written (the old one then stays).
    int Close() override;

    static std::vector<uint8_t> MakeRecord(std::vector<uint8_t> bytes, uint8_t keyByte);
    // The unscrambled bytes, or nothing when the record does not hold together.
    static std::optional<std::vector<uint8_t>> ReadRecord(const std::vector<uint8_t>& record);

private:
    std::string path_;
    RandomSource& random_;
    bool writable_;
    bool open_ = false;
};
