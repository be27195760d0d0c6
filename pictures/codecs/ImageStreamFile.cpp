/*
 * Passes CVFile calls on to an ImageStream, adding the bounds that the stream leaves open: a seek
 * must land between 0 and the stream's size, and a negative count returns -1.
 */
#include "pictures/codecs/ImageStreamFile.h"

int ImageStreamFile::SeekBy(int64_t offset) {
    const int64_t position = stream_.Tell();
    const int64_t length = stream_.Size();
    if (position < 0 || length < position) return -1;
    // The offset is compared with the distance to either end before anything is added, so an
    // extreme value cannot overflow.
    if (offset < -position || offset > length - position) return -1;
    return SeekTo(position + offset);
}

int ImageStreamFile::SeekTo(int64_t position) {
    const int64_t length = stream_.Size();
    if (position < 0 || length < 0 || position > length) return -1;
    return stream_.Seek(position, 0) == 0 ? 0 : -1;
}

int64_t ImageStreamFile::Read(void* buffer, int64_t count) {
    if (count < 0) return -1;
    return static_cast<int64_t>(stream_.Read(buffer, 1, static_cast<size_t>(count)));
}

int64_t ImageStreamFile::Write(const void* buffer, int64_t count) {
    if (count < 0) return -1;
    return static_cast<int64_t>(stream_.Write(buffer, 1, static_cast<size_t>(count)));
}
