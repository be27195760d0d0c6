#pragma once

#include <cstdint>

#include "platform/MemoryStream.h"

namespace formulatest {

// A memory stream that takes only the first `capacity` bytes written to it and fails the write
// that goes beyond, as a full disk would.
class LimitedStream : public MemoryStream {
public:
    explicit LimitedStream(int64_t capacity) : capacity_(capacity) {}

    int64_t Write(const void* buffer, int64_t count) override {
        if (Tell() + count > capacity_) return -1;
        return MemoryStream::Write(buffer, count);
    }

private:
    int64_t capacity_;
};

}  // namespace formulatest
