#pragma once

#include <tiffio.h>

#include <memory>

#include "pictures/codecs/DibImage.h"

class ImageStream;

// What the TIFF library needs of the image layer. Each handle reads and writes an image stream
// through client procedures of 64-bit offsets, and has error and warning handlers of its own:
// no library message reaches a global handler, a window or the terminal, and nothing global is
// switched, so pictures may be read on several threads at once.
//
// A session is what the procedures and handlers of one handle work on; it must outlive the
// handle. The library's first error is kept for the codec's last-error text.
struct TiffSession {
    ImageStream* stream = nullptr;
    bool writing = false;
    char error[kLastErrorSize] = {};
};

struct TiffCloser {
    void operator()(TIFF* handle) const { TIFFClose(handle); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

// TIFFClientOpenExt on the stream with the image layer's procedures, handlers and memory cap;
// null when the library refuses the stream. The stream stays the caller's: closing the handle
// leaves it open.
TIFF* OpenTiffOnStream(ImageStream& stream, const char* name, const char* mode,
                       TiffSession& session);
// The library's modes: "r" to read, "w" to write ("b": big-endian).
TIFF* OpenTiffImage(ImageStream& stream, const char* mode, TiffSession& session);

tmsize_t TiffReadProc(thandle_t session, void* buffer, tmsize_t size);
tmsize_t TiffWriteProc(thandle_t session, void* buffer, tmsize_t size);
// The new position, or (toff_t)-1 when the stream cannot go there.
toff_t TiffSeekProc(thandle_t session, toff_t offset, int origin);
int TiffCloseProc(thandle_t session);
toff_t TiffSizeProc(thandle_t session);
int TiffErrorHandler(TIFF* handle, void* session, const char* module, const char* format,
                     va_list arguments);
int TiffWarningHandler(TIFF* handle, void* session, const char* module, const char* format,
                       va_list arguments);
