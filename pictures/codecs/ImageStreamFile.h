#pragma once

#include "pictures/codecs/ImageStream.h"
#include "platform/CVFile.h"

// An image stream seen as a CVFile, so that the codecs read and write their headers through
// the checked record reader and writer. It never closes the image stream.
class ImageStreamFile : public CVFile {
public:
    explicit ImageStreamFile(ImageStream& stream) : stream_(stream) {}

    int Close() override { return 0; }
    int IsEof() override { return stream_.Eof() > 0 ? 1 : 0; }
    int64_t Tell() override { return stream_.Tell(); }
    int SeekBy(int64_t offset) override;
    int SeekTo(int64_t position) override;
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int TruncateHere() override { return -1; }
    int64_t Length() override { return stream_.Size(); }

private:
    ImageStream& stream_;
};
