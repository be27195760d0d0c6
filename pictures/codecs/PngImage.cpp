#include "pictures/codecs/PngImage.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "pictures/codecs/ImageLimits.h"
#include "pictures/codecs/ImageStream.h"
#include "pictures/codecs/PixelIndex.h"
#include "pictures/codecs/SavedAlpha.h"

// libpng reports errors by a long jump back to the point set with setjmp. Everything that
// lives from there to the jump is plain data in a PngJob owned by the caller, and the work
// between them runs in functions with no object that has a destructor.

namespace {

constexpr char kCreateFailed[] = "Failed to create PNG structure";
constexpr char kInfoFailed[] = "Failed to initialize PNG info structure";
constexpr char kReadFailed[] = "Error reading PNG file";
constexpr char kSaveFailed[] = "Error saving PNG file";

constexpr uint8_t kLightGrey = 192;
constexpr int kMaxPaletteEntries = 256;

struct PngJob {
    PngImage* image = nullptr;
    ImageStream* stream = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    uint8_t* row = nullptr;  // freed when the job ends, whichever way
    // Our own failure, raised through the library so that one path cleans up.
    const char* failure = nullptr;
    // The library's last error and warning, kept rather than printed.
    char error[kLastErrorSize] = {};
    char warning[kLastErrorSize] = {};
    // The file's palette and transparency as read with the header, before any transformation
    // could touch them.
    png_color palette[kMaxPaletteEntries] = {};
    int paletteEntries = 0;
    uint8_t alpha[kMaxPaletteEntries] = {};
    int alphaEntries = 0;
    // A palette picture's alpha plane as the alpha of palette entries; null without one.
    const PaletteAlpha* paletteAlpha = nullptr;
};

void KeepMessage(char* to, png_const_charp message) {
    std::strncpy(to, message ? message : "", kLastErrorSize - 1);
    to[kLastErrorSize - 1] = '\0';
}

PngJob& JobOf(png_structp png, bool io) {
    return *static_cast<PngJob*>(io ? png_get_io_ptr(png) : png_get_error_ptr(png));
}

void OnError(png_structp png, png_const_charp message) {
    KeepMessage(JobOf(png, false).error, message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp png, png_const_charp message) {
    KeepMessage(JobOf(png, false).warning, message);
}

void ReadData(png_structp png, png_bytep data, size_t length) {
    if (JobOf(png, true).stream->Read(data, 1, length) != length) png_error(png, "Read Error");
}

void WriteData(png_structp png, png_bytep data, size_t length) {
    if (JobOf(png, true).stream->Write(data, 1, length) != length) png_error(png, "Write Error");
}

void FlushData(png_structp png) {
    if (JobOf(png, true).stream->Flush() != 0) png_error(png, "Flush Error");
}

[[noreturn]] void Abort(PngJob& job, const char* failure) {
    job.failure = failure;
    png_error(job.png, failure);
}

// How the library's rows, after the transformations asked for, lay out.
struct RowLayout {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int passes = 1;
    int depth = 0;  // bits of a sample
    int colorType = 0;
    bool withAlpha = false;  // red, green, blue and alpha
    bool rgb = false;        // red, green, blue
    bool indexed = false;    // palette indices or grey levels of up to 8 bits
};

// The header, the palette and transparency as stored, and the transformations that bring
// every file to palette indices, RGB or RGBA of 8 bits.
RowLayout ReadHeader(PngJob& job) {
    png_structp png = job.png;
    png_infop info = job.info;
    png_read_info(png, info);
    RowLayout layout;
    int bitDepth = 0;
    int colorType = 0;
    int interlace = 0;
    png_get_IHDR(png, info, &layout.width, &layout.height, &bitDepth, &colorType, &interlace,
                 nullptr, nullptr);
    if (!ImageLimits::FitsImage(layout.width, layout.height)) Abort(job, kTextImageTooLarge);
    const int pixelDepth = bitDepth * png_get_channels(png, info);

    png_colorp palette = nullptr;
    if (png_get_PLTE(png, info, &palette, &job.paletteEntries) != 0) {
        job.paletteEntries = std::clamp(job.paletteEntries, 0, kMaxPaletteEntries);
        std::copy_n(palette, job.paletteEntries, job.palette);
    }
    // Only a palette file's transparency chunk holds alpha values; a grey or RGB file's holds
    // one colour.
    png_bytep alpha = nullptr;
    if (colorType == PNG_COLOR_TYPE_PALETTE &&
        png_get_tRNS(png, info, &alpha, &job.alphaEntries, nullptr) != 0 && alpha) {
        job.alphaEntries = std::clamp(job.alphaEntries, 0, kMaxPaletteEntries);
        std::copy_n(alpha, job.alphaEntries, job.alpha);
    } else {
        job.alphaEntries = 0;
    }

    png_color_16p background = nullptr;
    const bool hasBackground = png_get_bKGD(png, info, &background) != 0 && background;
    if (pixelDepth != 32) {
        if (hasBackground) {
            png_set_background(png, background, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
        } else {
            png_color_16 grey{0, kLightGrey, kLightGrey, kLightGrey, kLightGrey};
            png_set_background(png, &grey, PNG_BACKGROUND_GAMMA_SCREEN, 0, 1.0);
        }
    } else if (hasBackground) {
        job.image->SetTransparentColor(MakeRgbQuad(static_cast<uint8_t>(background->red),
                                                   static_cast<uint8_t>(background->green),
                                                   static_cast<uint8_t>(background->blue)));
    }
    if (bitDepth == 16) png_set_strip_16(png);
    if (pixelDepth == 32 && colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
        png_set_expand(png);
    }
    if (pixelDepth == 32) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    if (interlace != PNG_INTERLACE_NONE) layout.passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    // The rows as the transformations deliver them decide the picture's layout.
    const int channels = png_get_channels(png, info);
    layout.depth = png_get_bit_depth(png, info);
    layout.colorType = png_get_color_type(png, info);
    layout.withAlpha = channels == 4 && layout.depth == 8;
    layout.rgb = channels == 3 && layout.depth == 8;
    layout.indexed = channels == 1 && layout.depth <= 8;
    if (!layout.withAlpha && !layout.rgb && !layout.indexed) Abort(job, kReadFailed);
    return layout;
}

// The file's palette with its alpha values, or the grey levels of a grey file.
void SetPicturePalette(PngJob& job, const RowLayout& layout) {
    PngImage& image = *job.image;
    if (layout.indexed) {
        if (layout.colorType == PNG_COLOR_TYPE_PALETTE) {
            uint8_t triples[3 * kMaxPaletteEntries];
            for (int i = 0; i < job.paletteEntries; ++i) {
                triples[3 * i] = job.palette[i].red;
                triples[3 * i + 1] = job.palette[i].green;
                triples[3 * i + 2] = job.palette[i].blue;
            }
            image.SetPaletteTriples(triples, static_cast<uint32_t>(job.paletteEntries));
        } else if (layout.depth == 2) {
            for (uint8_t i = 0; i < 4; ++i) {
                image.SetPaletteColor(i, 85 * i, 85 * i, 85 * i);
            }
        } else {
            image.SetGreyPalette();
        }
    }
    if (layout.colorType != PNG_COLOR_TYPE_PALETTE || job.alphaEntries == 0) return;
    const auto entries = static_cast<int>(image.GetPaletteEntries());
    RGBQUAD* entry = image.GetPalette();
    for (int i = 0; i < std::min(entries, job.alphaEntries); ++i) {
        entry[i].rgbReserved = job.alpha[i];
    }
    if (job.alphaEntries == 1 && job.alpha[0] == 0) {
        image.SetTransparentIndex(0);
    } else {
        image.SetAlphaInPalette(true);
        for (int i = job.alphaEntries; i < entries; ++i) entry[i].rgbReserved = 255;
    }
}

// Every pass's rows into the picture. A later pass of an interlaced file adds its pixels to
// those of the earlier passes, so each row goes back into the buffer before it is read.
void ReadRows(PngJob& job, const RowLayout& layout) {
    PngImage& image = *job.image;
    const png_uint_32 width = layout.width;
    const size_t stride = image.GetRowStride();
    job.row = static_cast<uint8_t*>(
        std::calloc(std::max({png_get_rowbytes(job.png, job.info), stride,
                              layout.withAlpha ? static_cast<size_t>(width) * 4 : 0}),
                    1));
    if (!job.row) Abort(job, kTextCantAllocate);
    uint8_t* buffer = job.row;
    uint8_t* alphaPlane = image.GetAlphaPlane();
    for (int pass = 0; pass < layout.passes; ++pass) {
        const bool last = pass == layout.passes - 1;
        for (png_uint_32 r = 0; r < layout.height; ++r) {
            const auto y = static_cast<int32_t>(layout.height - 1 - r);
            uint8_t* dib = image.GetRow(y);
            if (layout.withAlpha) {
                uint8_t* rowAlpha = alphaPlane + static_cast<size_t>(y) * width;
                if (pass > 0) {
                    for (png_uint_32 x = 0; x < width; ++x) {
                        buffer[4 * x] = dib[3 * x + 2];
                        buffer[4 * x + 1] = dib[3 * x + 1];
                        buffer[4 * x + 2] = dib[3 * x];
                        buffer[4 * x + 3] = rowAlpha[x];
                    }
                }
                png_read_row(job.png, buffer, nullptr);
                for (png_uint_32 x = 0; x < width; ++x) {
                    dib[3 * x] = buffer[4 * x + 2];
                    dib[3 * x + 1] = buffer[4 * x + 1];
                    dib[3 * x + 2] = buffer[4 * x];
                    rowAlpha[x] = buffer[4 * x + 3];
                }
                continue;
            }
            if (pass > 0) std::memcpy(buffer, dib, stride);
            png_read_row(job.png, buffer, nullptr);
            if (last) {
                if (layout.rgb) image.SwapRedBlue(buffer, static_cast<int64_t>(stride));
                if (layout.indexed && layout.depth == 2) image.ExpandTwoBitRow(buffer);
            }
            std::memcpy(dib, buffer, stride);
        }
    }
}

void ReadPicture(PngJob& job) {
    png_set_read_fn(job.png, &job, ReadData);
    const RowLayout layout = ReadHeader(job);
    PngImage& image = *job.image;
    if (const char* failure =
            image.TryCreateImage(layout.width, layout.height, layout.indexed ? layout.depth : 24)) {
        Abort(job, failure);
    }
    SetPicturePalette(job, layout);
    if (layout.withAlpha && !image.CreateAlphaPlane()) Abort(job, kTextCantAllocate);
    ReadRows(job, layout);
    png_read_end(job.png, nullptr);
}

// How the picture's rows go into the file.
enum class RowForm {
    kAsStored,     // palette indices, or RGB with red and blue exchanged
    kRgba,         // a 24-bit picture with its alpha plane or transparent colour
    kRenumbered,   // a palette picture's indices mapped to entries that carry alpha
    kPaletteRgba,  // a palette picture whose alpha needs more entries than a palette holds
};

// A palette picture: its palette and the transparency chunk (the entries' alpha values, or one
// clear entry for the transparent index, which becomes the first).
RowForm WritePaletteHeader(PngJob& job, png_uint_32 width, png_uint_32 height) {
    png_structp png = job.png;
    png_infop info = job.info;
    PngImage& image = *job.image;
    const PaletteAlpha* plan = job.paletteAlpha;
    if (plan && !plan->fits) {
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        return RowForm::kPaletteRgba;
    }
    const RGBQUAD* palette = plan ? plan->entries.data() : image.GetPalette();
    const auto entries = static_cast<int>(plan ? plan->entries.size() : image.GetPaletteEntries());
    const int depth = plan && plan->renumbered ? 8 : image.GetBitCount();
    png_set_IHDR(png, info, width, height, depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (plan || image.GetAlphaInPalette()) {
        for (int i = 0; i < entries; ++i) job.alpha[i] = palette[i].rgbReserved;
        png_set_tRNS(png, info, job.alpha, entries, nullptr);
    } else if (image.GetTransparentIndex() >= 0 && image.GetTransparentIndex() < entries) {
        // PNG readers take a one-entry transparency chunk as the first entry's, so the
        // transparent entry becomes the first.
        image.SwapIndex(0, static_cast<uint8_t>(image.GetTransparentIndex()));
        image.SetTransparentIndex(0);
        job.alpha[0] = 0;
        png_set_tRNS(png, info, job.alpha, 1, nullptr);
    }
    for (int i = 0; i < entries; ++i) {
        job.palette[i] = png_color{palette[i].rgbRed, palette[i].rgbGreen, palette[i].rgbBlue};
    }
    png_set_PLTE(png, info, job.palette, entries);
    return plan && plan->renumbered ? RowForm::kRenumbered : RowForm::kAsStored;
}

// One row of the picture, DIB row y, in the file's form.
void FillRow(PngJob& job, RowForm form, int32_t y, uint8_t* buffer) {
    PngImage& image = *job.image;
    const int64_t width = image.GetWidth();
    const uint8_t* dib = image.GetRow(y);
    const uint8_t* plane = image.GetAlphaPlane();
    const uint8_t* rowAlpha = plane ? plane + static_cast<size_t>(y) * width : nullptr;
    const int bitCount = image.GetBitCount();
    switch (form) {
        case RowForm::kAsStored:
            std::memcpy(buffer, dib, image.GetRowStride());
            if (bitCount == 24) image.SwapRedBlue(buffer, image.GetRowStride());
            return;
        case RowForm::kRgba: {
            const bool keyed = image.GetTransparentIndex() >= 0;
            const RGBQUAD transparent = image.GetTransparentColor();
            for (int64_t x = 0; x < width; ++x) {
                const uint8_t* p = dib + 3 * x;
                const bool clear = keyed && p[0] == transparent.rgbBlue &&
                                   p[1] == transparent.rgbGreen && p[2] == transparent.rgbRed;
                buffer[4 * x] = p[2];
                buffer[4 * x + 1] = p[1];
                buffer[4 * x + 2] = p[0];
                buffer[4 * x + 3] =
                    clear ? 0 : ScaledAlpha(rowAlpha ? rowAlpha[x] : 255, image.GetAlphaMax());
            }
            return;
        }
        case RowForm::kRenumbered:
            for (int64_t x = 0; x < width; ++x) {
                const uint8_t index = PixelIndex::Get(dib, x, bitCount);
                buffer[x] =
                    job.paletteAlpha->NewIndex(index, PalettePixelAlpha(image, index, rowAlpha, x));
            }
            return;
        case RowForm::kPaletteRgba:
            for (int64_t x = 0; x < width; ++x) {
                const uint8_t index = PixelIndex::Get(dib, x, bitCount);
                const RGBQUAD c = image.GetPaletteColor(index);
                buffer[4 * x] = c.rgbRed;
                buffer[4 * x + 1] = c.rgbGreen;
                buffer[4 * x + 2] = c.rgbBlue;
                buffer[4 * x + 3] = PalettePixelAlpha(image, index, rowAlpha, x);
            }
            return;
    }
}

void WritePicture(PngJob& job) {
    png_structp png = job.png;
    png_infop info = job.info;
    PngImage& image = *job.image;
    png_set_write_fn(png, &job, WriteData, FlushData);
    const auto width = static_cast<png_uint_32>(image.GetWidth());
    const auto height = static_cast<png_uint_32>(image.GetHeight());

    RowForm form = RowForm::kAsStored;
    if (image.GetBitCount() <= 8 && image.GetPalette() != nullptr) {
        form = WritePaletteHeader(job, width, height);
    } else {
        // A 24-bit picture with a transparent colour is saved with that colour's pixels clear.
        const bool withAlpha = image.HasAlphaPlane() || image.GetTransparentIndex() >= 0;
        png_set_IHDR(png, info, width, height, 8,
                     withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (withAlpha) form = RowForm::kRgba;
    }
    png_write_info(png, info);

    job.row = static_cast<uint8_t*>(
        std::calloc(std::max<size_t>(image.GetRowStride(), width * size_t{4}), 1));
    if (!job.row) Abort(job, kTextCantAllocate);
    for (png_uint_32 r = 0; r < height; ++r) {
        FillRow(job, form, static_cast<int32_t>(height - 1 - r), job.row);
        png_write_row(png, job.row);
    }
    png_write_end(png, info);
}

// Each returns null on success, or the failure text.
const char* RunDecode(PngJob& job) {
    job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, OnError, OnWarning);
    if (!job.png) return kCreateFailed;
    job.info = png_create_info_struct(job.png);
    if (!job.info) {
        png_destroy_read_struct(&job.png, nullptr, nullptr);
        return kInfoFailed;
    }
    // Text and metadata chunks are read whole into memory, after the library has only warned
    // about a claimed size of up to 2 GiB; none of them is used, so they are skipped unread.
    static const png_byte kUnused[] = "sPLT\0tEXt\0zTXt\0iTXt\0pCAL\0sCAL\0eXIf";
    png_set_keep_unknown_chunks(job.png, PNG_HANDLE_CHUNK_NEVER, kUnused, sizeof kUnused / 5);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // A mutated file's checksums are wrong; what is fuzzed is the data behind them.
    png_set_crc_action(job.png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_set_option(job.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    if (setjmp(png_jmpbuf(job.png))) {
        std::free(job.row);
        job.row = nullptr;
        png_destroy_read_struct(&job.png, &job.info, nullptr);
        return job.failure ? job.failure : kReadFailed;
    }
    ReadPicture(job);
    std::free(job.row);
    job.row = nullptr;
    png_destroy_read_struct(&job.png, &job.info, nullptr);
    return nullptr;
}

const char* RunEncode(PngJob& job) {
    job.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, OnError, OnWarning);
    if (!job.png) return kCreateFailed;
    job.info = png_create_info_struct(job.png);
    if (!job.info) {
        png_destroy_write_struct(&job.png, nullptr);
        return kInfoFailed;
    }
    if (setjmp(png_jmpbuf(job.png))) {
        std::free(job.row);
        job.row = nullptr;
        png_destroy_write_struct(&job.png, &job.info);
        return job.failure ? job.failure : kSaveFailed;
    }
    WritePicture(job);
    std::free(job.row);
    job.row = nullptr;
    png_destroy_write_struct(&job.png, &job.info);
    return nullptr;
}

}  // namespace

void PngImage::ExpandTwoBitRow(uint8_t* row) const {
    // From the right, so that no 2-bit pixel is overwritten before it is read.
    for (int64_t x = int64_t{GetWidth()} - 1; x >= 0; --x) {
        const auto value = static_cast<uint8_t>((row[x >> 2] >> (6 - 2 * (x & 3))) & 0x03);
        uint8_t& b = row[x >> 1];
        b = (x & 1) ? static_cast<uint8_t>((b & 0xF0) | value)
                    : static_cast<uint8_t>((value << 4) | (b & 0x0F));
    }
}

void PngImage::DecodeImage(ImageStream& stream) {
    PngJob job;
    job.image = this;
    job.stream = &stream;
    if (const char* failure = RunDecode(job)) Fail(failure);
}

void PngImage::EncodeImage(ImageStream& stream) {
    PngJob job;
    job.image = this;
    job.stream = &stream;
    // Worked out before the library's part begins, since it holds memory of its own.
    PaletteAlpha paletteAlpha;
    if (GetBitCount() <= 8 && GetPalette() && HasAlphaPlane()) {
        paletteAlpha = PlanPaletteAlpha(*this);
        if (!paletteAlpha.Opaque()) job.paletteAlpha = &paletteAlpha;
    }
    if (const char* failure = RunEncode(job)) Fail(failure);
}
