/*
 * Runs libjpeg between an ImageStream and the rows of a picture, in both directions. DecodeImage
 * and EncodeImage each fill a job and pass it to RunDecode or RunEncode, which set the recovery
 * point, create the library object and call ReadPicture or WritePicture. The library moves
 * compressed bytes through callbacks that find the job's JpegStreamManager in client_data. A
 * failure inside jumps back to the Run function, which destroys the library object and returns
 * false; the caller then reports the message left in the job.
 */
#include "pictures/codecs/JpegImage.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

#include "pictures/codecs/ImageLimits.h"
#include "pictures/codecs/ImageStream.h"

// libjpeg ends a failed call with its error exit, which here jumps back to the recovery point
// with the library's message. All that lives between the two is plain data in a job owned by
// the caller; the functions in between hold no object with a destructor.

namespace {

constexpr char kOnlyRgbOrGrey[] = "JPEG can save only RGB or GreyScale images";
constexpr char kColourSpace[] = "JPEG colour space not supported";
constexpr char kTooManyScans[] = "Too many scans in JPEG file";

constexpr size_t kBufferSize = 4096;

// library must stay the first member: the library knows only a pointer to it, and the callbacks
// cast that pointer back to the whole ErrorManager.
struct ErrorManager {
    jpeg_error_mgr library;
    std::jmp_buf recovery;
    char* message;  // the job's message buffer
    char warning[JMSG_LENGTH_MAX];
};

static_assert(kLastErrorSize >= JMSG_LENGTH_MAX, "a library message fits the last-error text");

// The library's source and destination on the lent stream, one per decode or encode. The
// codec never closes or frees that stream: a memory stream's encoded bytes belong to whoever
// lent it. The buffer comes from the library's memory pool and goes with it.
struct JpegStreamManager {
    jpeg_destination_mgr destination;
    jpeg_source_mgr source;
    ImageStream* stream;
    JOCTET* buffer;
    // Tells an empty stream, which is an error, from one that ends early, which is only a warning.
    bool startOfFile;
};

// The job lives in the caller's frame, not in the one that calls setjmp, so the values changed
// after setjmp are still defined when longjmp comes back.
struct DecodeJob {
    JpegImage* image = nullptr;
    ImageStream* stream = nullptr;
    jpeg_decompress_struct cinfo{};
    ErrorManager error{};
    JpegStreamManager manager{};
    jpeg_progress_mgr progress{};
    char message[kLastErrorSize] = {};
};

struct EncodeJob {
    JpegImage* image = nullptr;
    ImageStream* stream = nullptr;
    jpeg_compress_struct cinfo{};
    ErrorManager error{};
    JpegStreamManager manager{};
    char message[kLastErrorSize] = {};
};

[[noreturn]] void AbortWith(j_common_ptr cinfo, const char* text) {
    auto* error = reinterpret_cast<ErrorManager*>(cinfo->err);
    // At most kLastErrorSize - 1 characters are copied into a buffer that the job zeroed, so the
    // last byte remains the terminator.
    std::strncpy(error->message, text, kLastErrorSize - 1);
    std::longjmp(error->recovery, 1);
}

// The library requires that its error exit does not return. The text is formatted before the jump,
// while the message code and its parameters are still at hand.
[[noreturn]] void OnErrorExit(j_common_ptr cinfo) {
    auto* error = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, error->message);
    std::longjmp(error->recovery, 1);
}

// Warnings are kept, not printed.
void OnOutputMessage(j_common_ptr cinfo) {
    auto* error = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, error->warning);
}

// jpeg_std_error fills in all the default methods, so the two replacements have to come after it.
void InstallErrorManager(ErrorManager& error, char* message) {
    jpeg_std_error(&error.library);
    error.library.error_exit = OnErrorExit;
    error.library.output_message = OnOutputMessage;
    error.message = message;
}

// A progressive file may ask for any number of scans; beyond a sane count it is refused.
void OnProgress(j_common_ptr cinfo) {
    if (!cinfo->is_decompressor) return;
    // The library calls this during its long passes, so the limit takes effect while the scans are
    // being read. A file with exactly the limit still passes.
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > ImageLimits::kMaxJpegScans) {
        AbortWith(cinfo, kTooManyScans);
    }
}

// The manager travels in the library's field for the caller's data.
JpegStreamManager& ManagerOf(j_decompress_ptr cinfo) {
    return *static_cast<JpegStreamManager*>(cinfo->client_data);
}

JpegStreamManager& ManagerOf(j_compress_ptr cinfo) {
    return *static_cast<JpegStreamManager*>(cinfo->client_data);
}

void InstallBuffer(j_common_ptr cinfo, JpegStreamManager& manager, ImageStream& stream) {
    manager.stream = &stream;
    // The permanent pool lasts until the library object is destroyed; the image pool would already
    // be emptied when a picture is finished. The allocator exists only after the create call, so
    // this cannot run earlier.
    manager.buffer =
        static_cast<JOCTET*>((*cinfo->mem->alloc_small)(cinfo, JPOOL_PERMANENT, kBufferSize));
    cinfo->client_data = &manager;
}

void InitSource(j_decompress_ptr cinfo) {
    ManagerOf(cinfo).startOfFile = true;
}

boolean FillInputBuffer(j_decompress_ptr cinfo) {
    JpegStreamManager& manager = ManagerOf(cinfo);
    size_t got = manager.stream->Read(manager.buffer, 1, kBufferSize);
    if (got == 0) {
        if (manager.startOfFile) ERREXIT(cinfo, JERR_INPUT_EMPTY);
        // A file cut short ends as if its end-of-image marker had come; the library fills
        // the rest of the picture.
        WARNMS(cinfo, JWRN_JPEG_EOF);
        manager.buffer[0] = 0xFF;
        manager.buffer[1] = JPEG_EOI;
        got = 2;
    }
    // The buffer is overwritten from its start, so whatever the library had left in it is given
    // up.
    manager.source.next_input_byte = manager.buffer;
    manager.source.bytes_in_buffer = got;
    manager.startOfFile = false;
    // TRUE promises that data is there. The source never suspends, so the callers need not handle
    // a header or a scanline put off for lack of input.
    return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count) {
    if (count <= 0) return;
    jpeg_source_mgr& library = ManagerOf(cinfo).source;
    // With 1000 bytes buffered, a skip of 5000 drops them, loads 4096 and steps over 4000, leaving
    // 96. Past the end of the stream each refill still supplies the two marker bytes, so the loop
    // comes to an end.
    while (static_cast<size_t>(count) > library.bytes_in_buffer) {
        count -= static_cast<long>(library.bytes_in_buffer);
        FillInputBuffer(cinfo);
    }
    library.next_input_byte += count;
    library.bytes_in_buffer -= static_cast<size_t>(count);
}

void TermSource(j_decompress_ptr) {}

// Also called by EmptyOutputBuffer, to start the buffer afresh once it has been written.
void InitDestination(j_compress_ptr cinfo) {
    JpegStreamManager& manager = ManagerOf(cinfo);
    manager.destination.next_output_byte = manager.buffer;
    manager.destination.free_in_buffer = kBufferSize;
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo) {
    JpegStreamManager& manager = ManagerOf(cinfo);
    // The whole buffer is written, without looking at free_in_buffer: the library calls this when
    // the buffer is full and does not keep that field up to date for the call.
    if (manager.stream->Write(manager.buffer, 1, kBufferSize) != kBufferSize) {
        ERREXIT(cinfo, JERR_FILE_WRITE);
    }
    InitDestination(cinfo);
    return TRUE;
}

void TermDestination(j_compress_ptr cinfo) {
    JpegStreamManager& manager = ManagerOf(cinfo);
    // The last part is seldom a full buffer: 4000 bytes free of 4096 leave 96 to write.
    const size_t pending = kBufferSize - manager.destination.free_in_buffer;
    if (pending > 0 && manager.stream->Write(manager.buffer, 1, pending) != pending) {
        ERREXIT(cinfo, JERR_FILE_WRITE);
    }
    manager.stream->Flush();
    // Error gives -1 for a stream without a handle, so that case fails here as well as a recorded
    // write error.
    if (manager.stream->Error() != 0) ERREXIT(cinfo, JERR_FILE_WRITE);
}

void ReadPicture(DecodeJob& job) {
    jpeg_decompress_struct& cinfo = job.cinfo;
    JpegImage& image = *job.image;
    cinfo.mem->max_memory_to_use = ImageLimits::kMaxJpegMemory;
    job.progress.progress_monitor = OnProgress;
    cinfo.progress = &job.progress;

    JpegStreamManager& manager = job.manager;
    InstallBuffer(reinterpret_cast<j_common_ptr>(&cinfo), manager, *job.stream);
    manager.source.init_source = InitSource;
    manager.source.fill_input_buffer = FillInputBuffer;
    manager.source.skip_input_data = SkipInputData;
    manager.source.resync_to_restart = jpeg_resync_to_restart;
    manager.source.term_source = TermSource;
    // An empty buffer makes the library call FillInputBuffer for its very first byte.
    manager.source.bytes_in_buffer = 0;
    manager.source.next_input_byte = nullptr;
    cinfo.src = &manager.source;

    // TRUE makes a file that holds only tables, and no image, an error.
    jpeg_read_header(&cinfo, TRUE);
    // Tested before jpeg_start_decompress, which allocates working memory according to the
    // picture's size.
    if (!ImageLimits::FitsImage(cinfo.image_width, cinfo.image_height)) {
        AbortWith(reinterpret_cast<j_common_ptr>(&cinfo), kTextImageTooLarge);
    }
    // Blue, green, red is the order of the picture's rows.
    if (cinfo.out_color_space == JCS_RGB) cinfo.out_color_space = JCS_EXT_BGR;
    // This call fixes the output size and the component count from the colour space, so the choice
    // above has to come before it and the fields below are valid only after it.
    jpeg_start_decompress(&cinfo);

    const int components = cinfo.output_components;
    if (components != 1 && components != 3 && components != 4) {
        AbortWith(reinterpret_cast<j_common_ptr>(&cinfo), kColourSpace);
    }
    // The failure comes back as a text and leaves by the same jump as the library's own errors, so
    // the library object is destroyed here too.
    if (const char* failure =
            image.TryCreateImage(cinfo.output_width, cinfo.output_height, components * 8)) {
        AbortWith(reinterpret_cast<j_common_ptr>(&cinfo), failure);
    }
    if (components == 1) image.SetGreyPalette();

    const int32_t height = image.GetHeight();
    const JDIMENSION width = cinfo.output_width;
    JSAMPARRAY cmyk = nullptr;
    // One scratch row from the library's image pool. A vector would not do, since a jump out of
    // the loop would pass over its destructor.
    if (components == 4) {
        cmyk = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                          width * 4, 1);
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        // The file runs from the top and the picture's rows from the bottom: at height 100,
        // scanline 0 goes to row 99. The row is found before the read, because reading moves
        // output_scanline on.
        uint8_t* row = image.GetRow(height - 1 - static_cast<int32_t>(cinfo.output_scanline));
        if (components != 4) {
            JSAMPROW rows[1] = {row};
            jpeg_read_scanlines(&cinfo, rows, 1);
            continue;
        }
        // Each of the first three samples scaled by the black sample.
        jpeg_read_scanlines(&cinfo, cmyk, 1);
        const JSAMPLE* s = cmyk[0];
        // The samples stand for light, not ink: 200 stays 200 when black is 255, and becomes 25600
        // / 255, cut to 100, when black is 128. The first and third samples change places to give
        // blue first.
        for (JDIMENSION x = 0; x < width; ++x, s += 4) {
            row[3 * x] = static_cast<uint8_t>(s[2] * s[3] / 255);
            row[3 * x + 1] = static_cast<uint8_t>(s[1] * s[3] / 255);
            row[3 * x + 2] = static_cast<uint8_t>(s[0] * s[3] / 255);
        }
    }
    // This reads on to the end-of-image marker, so it can still fail and jump. It also gives up
    // the image pool with the scratch row.
    jpeg_finish_decompress(&cinfo);
}

void WritePicture(EncodeJob& job) {
    jpeg_compress_struct& cinfo = job.cinfo;
    JpegImage& image = *job.image;
    JpegStreamManager& manager = job.manager;
    InstallBuffer(reinterpret_cast<j_common_ptr>(&cinfo), manager, *job.stream);
    manager.destination.init_destination = InitDestination;
    manager.destination.empty_output_buffer = EmptyOutputBuffer;
    manager.destination.term_destination = TermDestination;
    cinfo.dest = &manager.destination;

    // The 8-bit indices can go out as grey samples because EncodeImage has already refused
    // palettes that are not grey.
    const bool grey = image.GetBitCount() == 8;
    cinfo.image_width = static_cast<JDIMENSION>(image.GetWidth());
    cinfo.image_height = static_cast<JDIMENSION>(image.GetHeight());
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
    // The defaults depend on the input colour space, so the fields above come first; they also set
    // a quality, so the image's own has to follow.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, image.GetJpegQuality(), TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const int32_t height = image.GetHeight();
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW rows[1] = {image.GetRow(height - 1 - static_cast<int32_t>(cinfo.next_scanline))};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    // The last bytes are written in here, through TermDestination, so a full disk may show only
    // now.
    jpeg_finish_compress(&cinfo);
}

bool RunDecode(DecodeJob& job) {
    // Set before the library object is created, because creation can already report an error.
    job.cinfo.err = &job.error.library;
    InstallErrorManager(job.error, job.message);
    // setjmp has to be called in this function, whose frame stays alive for as long as the library
    // runs. It returns 0 at first and 1 after a failure, also when creating the object failed.
    if (setjmp(job.error.recovery)) {
        jpeg_destroy_decompress(&job.cinfo);
        return false;
    }
    jpeg_create_decompress(&job.cinfo);
    ReadPicture(job);
    jpeg_destroy_decompress(&job.cinfo);
    return true;
}

bool RunEncode(EncodeJob& job) {
    job.cinfo.err = &job.error.library;
    InstallErrorManager(job.error, job.message);
    if (setjmp(job.error.recovery)) {
        jpeg_destroy_compress(&job.cinfo);
        return false;
    }
    jpeg_create_compress(&job.cinfo);
    WritePicture(job);
    jpeg_destroy_compress(&job.cinfo);
    return true;
}

}  // namespace

void JpegImage::DecodeImage(ImageStream& stream) {
    DecodeJob job;
    job.image = this;
    job.stream = &stream;
    if (!RunDecode(job)) {
        SetLastError(job.message);
        Fail(nullptr);
    }
}

void JpegImage::EncodeImage(ImageStream& stream) {
    // An image without a palette passes. One with a palette must be both 8-bit and grey, so a
    // 4-bit grey ramp is refused too.
    if (GetPalette() && !(GetBitCount() == 8 && IsGrayScale())) Fail(kOnlyRgbOrGrey);
    EncodeJob job;
    job.image = this;
    job.stream = &stream;
    if (!RunEncode(job)) {
        SetLastError(job.message);
        Fail(nullptr);
    }
}
