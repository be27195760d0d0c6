#include "pictures/codecs/TiffImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "pictures/codecs/ImageLimits.h"
#include "pictures/codecs/ImageStream.h"
#include "pictures/codecs/TiffAdapter.h"

namespace {

constexpr char kOpenFailed[] = "Error encountered while opening TIFF file";
constexpr char kPageNotPresent[] = "Error: page not present in TIFF file";
constexpr char kNoRasterSpace[] = "No space for raster buffer";
constexpr char kCorrupted[] = "Corrupted TIFF file!";
constexpr char kNoPalette[] = "Unable to allocate TIFF palette";
constexpr char kInvalidStream[] = "invalid file pointer";
constexpr char kInitFailed[] = "initialization fail";

constexpr int32_t kDefaultDpi = 72;
// Rows the RGBA reader gives at a time, at least (whole strips or tiles are read).
constexpr uint32_t kBandRows = 64;

struct RasterFree {
    void operator()(uint32_t* p) const { _TIFFfree(p); }
};

// A resolution or position truncated to a whole number; false for a value that is none.
bool WholeNumber(float value, int32_t& whole) {
    constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
    if (!std::isfinite(value) || value < -kLimit || value > kLimit) return false;
    whole = static_cast<int32_t>(value);
    return true;
}

// The resolution: a missing or meaningless (not positive) y value takes the x value; a value
// missing otherwise keeps its default. The library reports both once either is in the file,
// the other as 0.
void ReadResolution(TIFF* tif, int32_t& xDpi, int32_t& yDpi) {
    float value = 0;
    int32_t x = 0;
    int32_t y = 0;
    const bool hasX =
        TIFFGetField(tif, TIFFTAG_XRESOLUTION, &value) == 1 && WholeNumber(value, x) && x > 0;
    const bool hasY =
        TIFFGetField(tif, TIFFTAG_YRESOLUTION, &value) == 1 && WholeNumber(value, y) && y > 0;
    if (hasX) xDpi = x;
    if (hasY) {
        yDpi = y;
    } else if (hasX) {
        yDpi = x;
    }
}

// The page's position; as for the resolution, the library gives 0 for a missing half.
void ReadPosition(TIFF* tif, int32_t& left, int32_t& top) {
    float value = 0;
    if (TIFFGetField(tif, TIFFTAG_XPOSITION, &value) == 1) WholeNumber(value, left);
    if (TIFFGetField(tif, TIFFTAG_YPOSITION, &value) == 1) WholeNumber(value, top);
}

// Layouts whose rows are copied as they are, from strips or tiles: one sample of 1 bit
// (bilevel), 4 or 8 bits (grey or palette) or 16 bits (grey, reduced to its high byte).
// Everything else goes through the library's RGBA reader, which knows every layout the library
// decodes.
bool IndexedLayout(int samples, int bits, int photometric) {
    if (samples != 1) return false;
    const bool grey =
        photometric == PHOTOMETRIC_MINISWHITE || photometric == PHOTOMETRIC_MINISBLACK;
    if (grey) return bits == 1 || bits == 4 || bits == 8 || bits == 16;
    return photometric == PHOTOMETRIC_PALETTE && (bits == 4 || bits == 8);
}

// How a page of each orientation is turned upright, in this order: flipped top to bottom, a
// quarter turn (-1 counter-clockwise, 1 clockwise), mirrored left to right. The top-left
// orientation (1) and values outside the table are left as stored.
struct Turn {
    int orientation;
    bool flip;
    int rotate;
    bool mirror;
};
constexpr Turn kTurns[] = {
    {ORIENTATION_TOPRIGHT, false, 0, true},  {ORIENTATION_BOTRIGHT, true, 0, true},
    {ORIENTATION_BOTLEFT, true, 0, false},   {ORIENTATION_LEFTTOP, false, 1, true},
    {ORIENTATION_RIGHTTOP, false, 1, false}, {ORIENTATION_RIGHTBOT, false, -1, true},
    {ORIENTATION_LEFTBOT, false, -1, false},
};

// Whether the page's first stored row is its bottom one.
bool BottomUp(int orientation) {
    return orientation == ORIENTATION_BOTLEFT || orientation == ORIENTATION_BOTRIGHT ||
           orientation == ORIENTATION_LEFTBOT || orientation == ORIENTATION_RIGHTBOT;
}

uint8_t Luminance(const RGBQUAD& c) {
    return static_cast<uint8_t>((30 * c.rgbRed + 59 * c.rgbGreen + 11 * c.rgbBlue) / 100);
}

}  // namespace

void TiffImage::DecodeImage(ImageStream& stream) {
    TiffSession session;
    TiffHandle tif(OpenTiffImage(stream, "rb", session));
    if (!tif) Fail(kOpenFailed);
    TIFF* t = tif.get();

    // The open has read the first page's directory. A file of one page (most are) is read from
    // it as it stands: each directory read costs the library as much as the rest of a small
    // picture. Other files are counted in one walk along the chain of directories.
    if (TIFFCurrentDirectory(t) == 0 && TIFFLastDirectory(t)) {
        info_.frameCount = 1;
        if (info_.frameWanted != 0) Fail(kPageNotPresent);
    } else {
        int32_t count = 0;
        if (TIFFSetDirectory(t, 0)) {
            do {
                ++count;
            } while (count < ImageLimits::kMaxTiffPages && TIFFReadDirectory(t));
        }
        info_.frameCount = count;
        if (info_.frameWanted < 0 || info_.frameWanted >= count ||
            !TIFFSetDirectory(t, static_cast<tdir_t>(info_.frameWanted))) {
            Fail(kPageNotPresent);
        }
    }

    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t samples = 1;
    uint16_t bits = 1;
    uint16_t photometric = PHOTOMETRIC_MINISWHITE;
    uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(t, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetField(t, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(t, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetField(t, TIFFTAG_ORIENTATION, &orientation);
    int32_t xDpi = kDefaultDpi;
    int32_t yDpi = kDefaultDpi;
    ReadResolution(t, xDpi, yDpi);
    int32_t frameX = 0;
    int32_t frameY = 0;
    ReadPosition(t, frameX, frameY);

    const bool indexed = IndexedLayout(samples, bits, photometric);
    int bitCount = 24;
    if (indexed) bitCount = bits == 1 ? 1 : bits == 4 ? 4 : 8;
    CreateImage(width, height, bitCount);
    SetXDpi(xDpi);
    SetYDpi(yDpi);
    info_.frameX = frameX;
    info_.frameY = frameY;
    const bool alpha = samples == 4;
    if (alpha && !CreateAlphaPlane()) Fail(kTextCantAllocate);

    if (indexed) {
        SetIndexedPalette(t, bits, photometric);
        if (TIFFIsTiled(t)) {
            ReadTiles(t, bits);
        } else {
            ReadScanlines(t, bits);
        }
        ApplyOrientation(orientation);
    } else {
        // The RGBA reader turns the picture the right way up itself.
        ReadRgba(t, alpha, orientation);
    }
}

void TiffImage::ReadRgba(TIFF* tif, bool alpha, int orientation) {
    char message[1024] = {};
    TIFFRGBAImage reader{};
    if (!TIFFRGBAImageOK(tif, message) || !TIFFRGBAImageBegin(&reader, tif, 1, message)) {
        Fail(kCorrupted);
    }
    // Rows come in the file's order, a band at a time: as many whole strips or tiles as make
    // some rows, so that no strip is decoded twice and the raster stays small.
    const bool bottomUp = BottomUp(orientation);
    reader.req_orientation = bottomUp ? ORIENTATION_BOTLEFT : ORIENTATION_TOPLEFT;
    const auto width = static_cast<uint32_t>(GetWidth());
    const auto height = static_cast<uint32_t>(GetHeight());
    uint32_t chunk = height;
    if (TIFFIsTiled(tif)) {
        TIFFGetField(tif, TIFFTAG_TILELENGTH, &chunk);
    } else {
        TIFFGetField(tif, TIFFTAG_ROWSPERSTRIP, &chunk);
    }
    chunk = std::clamp<uint32_t>(chunk, 1, height);
    const uint32_t band = std::min(height, (kBandRows + chunk - 1) / chunk * chunk);
    std::unique_ptr<uint32_t, RasterFree> raster(static_cast<uint32_t*>(
        _TIFFmalloc(static_cast<tmsize_t>(size_t{width} * band * sizeof(uint32_t)))));
    if (!raster) {
        TIFFRGBAImageEnd(&reader);
        Fail(kNoRasterSpace);
    }
    for (uint32_t first = 0; first < height; first += band) {
        const uint32_t rows = std::min(band, height - first);
        reader.row_offset = static_cast<int>(first);
        if (!TIFFRGBAImageGet(&reader, raster.get(), width, rows)) {
            TIFFRGBAImageEnd(&reader);
            Fail(kCorrupted);
        }
        for (uint32_t i = 0; i < rows; ++i) {
            const uint32_t fileRow = first + i;
            const auto y = static_cast<int32_t>(bottomUp ? fileRow : height - 1 - fileRow);
            StoreRgbaRow(raster.get() + size_t{i} * width, y, alpha);
        }
    }
    TIFFRGBAImageEnd(&reader);
}

void TiffImage::StoreRgbaRow(const uint32_t* from, int32_t y, bool alpha) {
    uint8_t* row = GetRow(y);
    uint8_t* rowAlpha = alpha ? GetAlphaPlane() + static_cast<size_t>(y) * GetWidth() : nullptr;
    const int32_t width = GetWidth();
    for (int32_t x = 0; x < width; ++x) {
        const uint32_t p = from[x];
        uint8_t* to = row + 3 * static_cast<size_t>(x);
        to[0] = static_cast<uint8_t>(TIFFGetB(p));
        to[1] = static_cast<uint8_t>(TIFFGetG(p));
        to[2] = static_cast<uint8_t>(TIFFGetR(p));
        if (!rowAlpha) continue;
        const auto a = static_cast<uint8_t>(TIFFGetA(p));
        rowAlpha[x] = a;
        // The RGBA reader gives colours multiplied by their alpha; the picture keeps them as
        // they are, since drawing multiplies them.
        if (a != 0 && a != 255) {
            for (int c = 0; c < 3; ++c) {
                to[c] = static_cast<uint8_t>(std::min(255, (to[c] * 255 + a / 2) / a));
            }
        }
    }
}

void TiffImage::SetIndexedPalette(TIFF* tif, int bits, int photometric) {
    std::vector<RGBQUAD> palette(256);
    const uint32_t entries = GetPaletteEntries();
    if (bits == 1 &&
        (photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE)) {
        palette[photometric == PHOTOMETRIC_MINISBLACK ? 1 : 0] = MakeRgbQuad(255, 255, 255);
    } else if (photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE) {
        const auto step = static_cast<uint8_t>(255 / (entries - 1));
        for (uint32_t i = 0; i < entries; ++i) {
            auto level = static_cast<uint8_t>(step * i);
            if (photometric == PHOTOMETRIC_MINISWHITE) level = static_cast<uint8_t>(255 - level);
            palette[i] = MakeRgbQuad(level, level, level);
        }
    } else if (photometric == PHOTOMETRIC_PALETTE) {
        uint16_t* red = nullptr;
        uint16_t* green = nullptr;
        uint16_t* blue = nullptr;
        if (TIFFGetField(tif, TIFFTAG_COLORMAP, &red, &green, &blue) != 1 || !red || !green ||
            !blue) {
            Fail(kNoPalette);
        }
        const uint32_t n = std::min(uint32_t{1} << bits, uint32_t{256});
        // Maps written with 8-bit values instead of 16-bit ones are taken as they stand.
        bool wide = false;
        for (uint32_t i = 0; i < n; ++i)
            wide = wide || red[i] > 255 || green[i] > 255 || blue[i] > 255;
        const auto scale = [wide](uint16_t v) {
            return static_cast<uint8_t>(wide ? v * 255u / 65535u : v & 0xFF);
        };
        for (uint32_t i = 0; i < n; ++i) {
            palette[i] = MakeRgbQuad(scale(red[i]), scale(green[i]), scale(blue[i]));
        }
    }
    SetPalette(palette.data(), entries);
}

void TiffImage::StoreIndexedRow(const uint8_t* from, int64_t bytes, int64_t x, int32_t y,
                                int bits) {
    // x is where a strip or tile begins: a whole byte for every bit count here (16-bit samples
    // are stored as one byte each).
    const int64_t at = x * std::min(bits, 8) / 8;
    const int64_t room = int64_t{GetRowStride()} - at;
    if (room <= 0) return;
    uint8_t* to = GetRow(y) + at;
    if (bits == 16) {
        // Each sample's high byte, in the host's order that the library gives.
        const int64_t n = std::min(bytes / 2, room);
        for (int64_t c = 0; c < n; ++c) {
            uint16_t sample = 0;
            std::memcpy(&sample, from + 2 * c, sizeof sample);
            to[c] = static_cast<uint8_t>(sample >> 8);
        }
        return;
    }
    std::memcpy(to, from, static_cast<size_t>(std::min(bytes, room)));
}

void TiffImage::ReadScanlines(TIFF* tif, int bits) {
    const int64_t height = GetHeight();
    const tmsize_t lineSize = TIFFScanlineSize(tif);
    if (lineSize <= 0) Fail(kCorrupted);
    // Rows that fit the picture's row are decoded straight into it.
    const bool direct = bits != 16 && lineSize <= static_cast<tmsize_t>(GetRowStride());
    std::vector<uint8_t> line(direct ? 0 : static_cast<size_t>(lineSize));
    for (int64_t r = 0; r < height; ++r) {
        const auto y = static_cast<int32_t>(height - 1 - r);
        uint8_t* to = direct ? GetRow(y) : line.data();
        if (TIFFReadScanline(tif, to, static_cast<uint32_t>(r), 0) < 0) Fail(kCorrupted);
        if (!direct) StoreIndexedRow(line.data(), lineSize, 0, y, bits);
    }
}

void TiffImage::ReadTiles(TIFF* tif, int bits) {
    uint32_t tileWidth = 0;
    uint32_t tileLength = 0;
    TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tileWidth);
    TIFFGetField(tif, TIFFTAG_TILELENGTH, &tileLength);
    const tmsize_t tileSize = TIFFTileSize(tif);
    const tmsize_t tileRowBytes = TIFFTileRowSize(tif);
    if (tileWidth == 0 || tileLength == 0 || tileSize <= 0 || tileRowBytes <= 0) Fail(kCorrupted);
    std::vector<uint8_t> tile(static_cast<size_t>(tileSize));
    const int64_t width = GetWidth();
    const int64_t height = GetHeight();
    for (int64_t top = 0; top < height; top += tileLength) {
        for (int64_t left = 0; left < width; left += tileWidth) {
            const tmsize_t got = TIFFReadEncodedTile(
                tif,
                TIFFComputeTile(tif, static_cast<uint32_t>(left), static_cast<uint32_t>(top), 0, 0),
                tile.data(), tileSize);
            if (got < 0) Fail(kCorrupted);
            const int64_t rows = std::min<int64_t>(tileLength, height - top);
            const int64_t bytes = (std::min<int64_t>(tileWidth, width - left) * bits + 7) / 8;
            for (int64_t s = 0; s < rows && (s + 1) * tileRowBytes <= got; ++s) {
                StoreIndexedRow(tile.data() + s * tileRowBytes, bytes, left,
                                static_cast<int32_t>(height - 1 - (top + s)), bits);
            }
        }
    }
}

void TiffImage::ApplyOrientation(int orientation) {
    for (const Turn& turn : kTurns) {
        if (turn.orientation != orientation) continue;
        const bool ok = (!turn.flip || Flip()) && (turn.rotate >= 0 || RotateLeft()) &&
                        (turn.rotate <= 0 || RotateRight()) && (!turn.mirror || Mirror());
        if (!ok) Fail(kTextCantAllocate);
    }
}

void TiffImage::EncodeImage(ImageStream& stream) {
    if (stream.GetKind() == ImageStream::kFile && !stream.HasHandle()) Fail(kInvalidStream);
    TiffSession session;
    TiffHandle tif(OpenTiffImage(stream, "wb", session));
    if (!tif) Fail(kInitFailed);
    // Fields, rows, and the directory written when the page is flushed: a refusal of any of
    // them is the library's error text.
    const bool ok = EncodePage(tif.get()) && TIFFFlush(tif.get()) == 1;
    tif.reset();
    if (!ok) {
        // The text lives in this frame, so it is kept before the failure leaves it.
        SetLastError(session.error[0] != '\0' ? session.error : kTextWriteError);
        Fail(nullptr);
    }
    if (stream.Flush() != 0 || stream.Error() != 0) Fail(kTextWriteError);
}

bool TiffImage::EncodePage(TIFF* tif) {
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    int bitCount = GetBitCount();
    uint16_t samples = bitCount == 24 ? 3 : 1;
    if (bitCount == 24 && HasAlphaPlane()) {
        samples = 4;
        bitCount = 32;
    }
    uint16_t photometric = PHOTOMETRIC_RGB;
    if (bitCount == 1) {
        photometric = Luminance(GetPaletteColor(0)) < Luminance(GetPaletteColor(1))
                          ? PHOTOMETRIC_MINISBLACK
                          : PHOTOMETRIC_MINISWHITE;
    } else if (bitCount <= 8) {
        photometric = IsGrayScale() ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_PALETTE;
    }
    uint16_t compression = COMPRESSION_NONE;
    if (bitCount == 1) compression = COMPRESSION_CCITTFAX3;
    if (bitCount == 8) compression = COMPRESSION_PACKBITS;
    // Colour is saved with JPEG's losses; alpha is not, since a clear pixel must stay clear.
    if (bitCount == 24) compression = COMPRESSION_JPEG;
    if (bitCount == 32) compression = COMPRESSION_LZW;
    const bool jpeg = compression == COMPRESSION_JPEG;

    bool ok = TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width)) &&
              TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height)) &&
              TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples) &&
              TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(bitCount / samples)) &&
              TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, photometric) &&
              TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
              TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) &&
              TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH) &&
              TIFFSetField(tif, TIFFTAG_XRESOLUTION, static_cast<float>(info_.xDpi)) &&
              TIFFSetField(tif, TIFFTAG_YRESOLUTION, static_cast<float>(info_.yDpi)) &&
              TIFFSetField(tif, TIFFTAG_SUBFILETYPE, 0) &&
              TIFFSetField(tif, TIFFTAG_COMPRESSION, compression) &&
              TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, bitCount >= 24 ? 8 : 1);
    if (ok && samples == 4) {
        // Other programs take a fourth sample without this for colour already multiplied by
        // it; the alpha plane is kept unmultiplied.
        const uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
        ok = TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    if (ok && photometric == PHOTOMETRIC_PALETTE) {
        std::vector<uint16_t> red(256);
        std::vector<uint16_t> green(256);
        std::vector<uint16_t> blue(256);
        for (uint32_t i = 0; i < GetPaletteEntries(); ++i) {
            const RGBQUAD c = GetPaletteColor(i);
            red[i] = static_cast<uint16_t>(c.rgbRed * 65535 / 255);
            green[i] = static_cast<uint16_t>(c.rgbGreen * 65535 / 255);
            blue[i] = static_cast<uint16_t>(c.rgbBlue * 65535 / 255);
        }
        ok = TIFFSetField(tif, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    }
    if (ok && jpeg) ok = TIFFSetField(tif, TIFFTAG_JPEGQUALITY, int{info_.jpegQuality});
    if (!ok) return false;

    // Rows from the top; the library may work in the buffer it is given, so it gets a copy.
    const size_t stride = GetRowStride();
    std::vector<uint8_t> buffer(std::max(stride, size_t{4} * static_cast<size_t>(width)));
    for (int32_t r = 0; r < height; ++r) {
        const int32_t y = height - 1 - r;
        const uint8_t* row = GetRow(y);
        if (bitCount == 32) {
            for (int32_t x = 0; x < width; ++x) {
                buffer[4 * x] = row[3 * x + 2];
                buffer[4 * x + 1] = row[3 * x + 1];
                buffer[4 * x + 2] = row[3 * x];
                buffer[4 * x + 3] = GetAlpha(x, y);
            }
        } else {
            std::memcpy(buffer.data(), row, stride);
            if (bitCount == 24) SwapRedBlue(buffer.data(), static_cast<int64_t>(stride));
        }
        if (TIFFWriteScanline(tif, buffer.data(), static_cast<uint32_t>(r), 0) != 1) return false;
    }
    return true;
}
