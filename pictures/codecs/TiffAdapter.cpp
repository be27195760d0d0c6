#include "pictures/codecs/TiffAdapter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "pictures/codecs/ImageLimits.h"
#include "pictures/codecs/ImageStream.h"

namespace {

constexpr char kHandleName[] = "TIFF IMAGE";
constexpr toff_t kSeekFailed = static_cast<toff_t>(-1);
// A writer seeks past the end: a directory starts at an even offset, and its tag data is
// written before its entries. Such a gap is a directory's entries at most.
constexpr int64_t kLargestGap = 64 * 1024;
constexpr size_t kZeroBlock = 4096;

TiffSession& SessionOf(thandle_t handle) {
    return *static_cast<TiffSession*>(handle);
}

// The stream is read and written directly; the library maps nothing.
int NoMap(thandle_t, void**, toff_t*) {
    return 0;
}

void NoUnmap(thandle_t, void*, toff_t) {}

}  // namespace

tmsize_t TiffReadProc(thandle_t session, void* buffer, tmsize_t size) {
    if (size <= 0) return 0;
    ImageStream& stream = *SessionOf(session).stream;
    return static_cast<tmsize_t>(stream.Read(buffer, 1, static_cast<size_t>(size)));
}

tmsize_t TiffWriteProc(thandle_t session, void* buffer, tmsize_t size) {
    if (size <= 0) return 0;
    ImageStream& stream = *SessionOf(session).stream;
    return static_cast<tmsize_t>(stream.Write(buffer, 1, static_cast<size_t>(size)));
}

toff_t TiffSeekProc(thandle_t session, toff_t offset, int origin) {
    TiffSession& s = SessionOf(session);
    ImageStream& stream = *s.stream;
    // Relative offsets arrive as two's complement in the unsigned type.
    const auto signedOffset = static_cast<int64_t>(offset);
    if (origin == SEEK_SET && signedOffset < 0) return kSeekFailed;
    // A file stream cannot stand beyond its end as a FILE can: a writer's gap is written.
    const int64_t size = stream.Size();
    if (s.writing && origin == SEEK_SET && size >= 0 && signedOffset > size &&
        stream.GetKind() == ImageStream::kFile) {
        if (signedOffset - size > kLargestGap || stream.Seek(size, SEEK_SET) != 0) {
            return kSeekFailed;
        }
        static const uint8_t zeros[kZeroBlock] = {};
        for (int64_t gap = signedOffset - size; gap > 0;) {
            const size_t n = std::min<size_t>(kZeroBlock, static_cast<size_t>(gap));
            if (stream.Write(zeros, 1, n) != n) return kSeekFailed;
            gap -= static_cast<int64_t>(n);
        }
    }
    if (stream.Seek(signedOffset, origin) != 0) return kSeekFailed;
    const int64_t position = stream.Tell();
    return position < 0 ? kSeekFailed : static_cast<toff_t>(position);
}

int TiffCloseProc(thandle_t) {
    // The stream belongs to whoever made it (a memory stream would lose what was written).
    return 0;
}

toff_t TiffSizeProc(thandle_t session) {
    const int64_t size = SessionOf(session).stream->Size();
    return size < 0 ? 0 : static_cast<toff_t>(size);
}

int TiffErrorHandler(TIFF*, void* session, const char*, const char* format, va_list arguments) {
    char* error = static_cast<TiffSession*>(session)->error;
    if (error[0] == '\0') std::vsnprintf(error, kLastErrorSize, format, arguments);
    return 1;  // handled here, not by the library's global handler
}

int TiffWarningHandler(TIFF*, void*, const char*, const char*, va_list) {
    return 1;  // warnings are of no use to the user
}

TIFF* OpenTiffOnStream(ImageStream& stream, const char* name, const char* mode,
                       TiffSession& session) {
    session.stream = &stream;
    session.writing = std::strchr(mode, 'w') != nullptr;
    session.error[0] = '\0';
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options) return nullptr;
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, ImageLimits::kMaxTiffAllocation);
    TIFFOpenOptionsSetErrorHandlerExtR(options, TiffErrorHandler, &session);
    TIFFOpenOptionsSetWarningHandlerExtR(options, TiffWarningHandler, &session);
    TIFF* handle =
        TIFFClientOpenExt(name, mode, &session, TiffReadProc, TiffWriteProc, TiffSeekProc,
                          TiffCloseProc, TiffSizeProc, NoMap, NoUnmap, options);
    TIFFOpenOptionsFree(options);
    return handle;
}

TIFF* OpenTiffImage(ImageStream& stream, const char* mode, TiffSession& session) {
    return OpenTiffOnStream(stream, kHandleName, mode, session);
}
