#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/CVFile.h"

// A growable byte array as a stream, in place of CMemFile: records in memory, the
// clipboard, operation records and the solver link.
class MemoryStream : public CVFile {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<uint8_t> data) : data_(std::move(data)) {}
    MemoryStream(const void* data, size_t size);

    int Close() override;
    int IsEof() override;
    int64_t Tell() override { return position_; }
    int SeekBy(int64_t offset) override;
    int SeekTo(int64_t position) override;
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int TruncateHere() override;
    int64_t Length() override { return static_cast<int64_t>(data_.size()); }

    const std::vector<uint8_t>& Data() const { return data_; }
    std::vector<uint8_t> TakeData();

private:
    std::vector<uint8_t> data_;
    int64_t position_ = 0;
};
