#pragma once

#include <cstdint>

// Abstract byte stream in place of MFC's CFile family; every record, configuration document
// and journal is read and written through one of these.
class CVFile {
public:
    virtual ~CVFile() = default;

    // 0, or -1 when nothing is open.
    virtual int Close() = 0;
    // Non-zero at the end of the data.
    virtual int IsEof() = 0;
    virtual int64_t Tell() = 0;
    // Both give 0, or -1 when the position would leave [0, length] (the position is kept).
    virtual int SeekBy(int64_t offset) = 0;
    virtual int SeekTo(int64_t position) = 0;
    // Bytes read (fewer at the end of the data), or -1.
    virtual int64_t Read(void* buffer, int64_t count) = 0;
    // Bytes written, or -1.
    virtual int64_t Write(const void* buffer, int64_t count) = 0;
    // Cuts the data at the current position; 0 or -1.
    virtual int TruncateHere() = 0;
    // Length of the data in bytes, or -1; lets readers bound counts by what remains.
    virtual int64_t Length() = 0;
};
