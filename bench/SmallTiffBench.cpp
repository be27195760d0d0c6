// Decoding a small 16-bit TIFF picture (97 x 61 pixels, as scanned formulas and icons are), per
// call, beside what the TIFF library itself takes for the same file in the same process: opening
// it from memory and reading its pixels with the library's own reader (TIFFReadRGBAImage for
// colour, scanlines for grey). The difference is the image layer's own cost per picture.
#include <benchmark/benchmark.h>
#include <tiffio.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pictures/codecs/DibImage.h"
#include "pictures/codecs/ImageStream.h"

namespace {

constexpr uint32_t kWidth = 97;
constexpr uint32_t kHeight = 61;

// The tag values in which the test files differ, handed to the library as they are.
struct Layout {
    uint16_t samples;
    uint16_t photometric;
    uint16_t compression;
};

// The file of a smoothly shaded picture, 16 bits a sample, strips of 8 rows, written by the
// library to a scratch file.
std::vector<uint8_t> MakeTiff(const Layout& layout) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("velmora-small-tiff-" + std::to_string(getpid()) + ".tif"))
                                 .string();
    // If the scratch file cannot be created, the caller gets an empty vector.
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    if (!tif) return {};
    // TIFFSetField takes variable arguments and cannot convert them, so each value is given in the
    // width of its tag: 32 bits for the dimensions and rows per strip, 16 for the others.
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, kWidth);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, kHeight);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, layout.samples);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t{16});
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, layout.photometric);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, layout.compression);
    // The 61 rows make eight strips, seven of 8 rows and a last one of 5.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t{8});
    std::vector<uint16_t> row(size_t{kWidth} * layout.samples);
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            for (uint16_t s = 0; s < layout.samples; ++s) {
                // The cast keeps the low 16 bits, so the shading starts again from dark where the
                // sum passes 65,535: at x 96, y 60, s 2 it is 129,600, stored as 64,064.
                row[x * layout.samples + s] = static_cast<uint16_t>((x * 600 + y * 900 + s * 9000));
            }
        }
        // Rows are written from the top down, as compressed strips cannot be filled in random
        // order.
        TIFFWriteScanline(tif, row.data(), y, 0);
    }
    // Closing writes out the last strip and the directory, so it must come before the file is read
    // back.
    TIFFClose(tif);
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

// Each colour type comes packed and unpacked, so the cost of undoing PackBits can be told from the
// rest.
constexpr Layout kRgbPackBits{3, PHOTOMETRIC_RGB, COMPRESSION_PACKBITS};
constexpr Layout kRgbNone{3, PHOTOMETRIC_RGB, COMPRESSION_NONE};
constexpr Layout kGreyPackBits{1, PHOTOMETRIC_MINISBLACK, COMPRESSION_PACKBITS};
constexpr Layout kGreyNone{1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE};

void BM_SmallTiffDecode(benchmark::State& state, Layout layout) {
    const std::vector<uint8_t> file = MakeTiff(layout);
    // The file is made once, outside the timing, while the stream and image are new on each pass,
    // so setting them up and freeing them is part of the time.
    for (auto _ : state) {
        ImageStream stream(file.data(), file.size());
        DibImage image(kImageBmp);
        if (!image.DecodeStream(stream, kImageTiff)) {
            state.SkipWithError(image.GetLastError());
            // SkipWithError does not leave the loop by itself.
            break;
        }
        benchmark::DoNotOptimize(image.GetBits());
    }
    state.counters["file bytes"] = static_cast<double>(file.size());
}

// --- The library alone, on a plain memory buffer.

struct MemoryFile {
    const std::vector<uint8_t>* bytes;
    toff_t position = 0;
};

tmsize_t ReadMemory(thandle_t handle, void* buffer, tmsize_t size) {
    auto& file = *static_cast<MemoryFile*>(handle);
    // A seek may leave the position past the end; the inner minimum then gives 0 bytes left, where
    // a plain unsigned subtraction would wrap. With 100 bytes, position 90 and a request for 20,
    // 10 are copied and the position becomes 100.
    const toff_t left = file.bytes->size() - std::min<toff_t>(file.position, file.bytes->size());
    const auto n = static_cast<size_t>(std::min<toff_t>(left, static_cast<toff_t>(size)));
    std::memcpy(buffer, file.bytes->data() + file.position, n);
    file.position += n;
    return static_cast<tmsize_t>(n);
}

tmsize_t WriteNothing(thandle_t, void*, tmsize_t) {
    return 0;
}

// SEEK_SET uses the offset as it comes. From position 100, an offset of 8 with SEEK_CUR gives 108.
toff_t SeekMemory(thandle_t handle, toff_t offset, int origin) {
    auto& file = *static_cast<MemoryFile*>(handle);
    if (origin == SEEK_CUR) offset += file.position;
    if (origin == SEEK_END) offset += file.bytes->size();
    file.position = offset;
    return offset;
}

int CloseNothing(thandle_t) {
    return 0;
}

toff_t SizeOfMemory(thandle_t handle) {
    return static_cast<MemoryFile*>(handle)->bytes->size();
}

// Answering 0 tells the library that the file cannot be mapped, so it reads through ReadMemory
// instead.
int MapNothing(thandle_t, void**, toff_t*) {
    return 0;
}

void UnmapNothing(thandle_t, void*, toff_t) {}

void BM_SmallTiffLibrary(benchmark::State& state, Layout layout) {
    const std::vector<uint8_t> file = MakeTiff(layout);
    std::vector<uint32_t> raster(size_t{kWidth} * kHeight);
    for (auto _ : state) {
        // A new MemoryFile on each pass starts reading at position 0 again.
        MemoryFile memory{&file};
        TIFF* tif = TIFFClientOpen("small", "r", &memory, ReadMemory, WriteNothing, SeekMemory,
                                   CloseNothing, SizeOfMemory, MapNothing, UnmapNothing);
        if (!tif) {
            state.SkipWithError("the library did not open the file");
            break;
        }
        bool ok = true;
        // Grey rows are read as stored, 97 samples of 2 bytes or 194 bytes a line; colour goes
        // through the library's conversion to one 32-bit RGBA value a pixel.
        if (layout.samples == 1) {
            std::vector<uint8_t> line(static_cast<size_t>(TIFFScanlineSize(tif)));
            for (uint32_t y = 0; y < kHeight && ok; ++y) {
                ok = TIFFReadScanline(tif, line.data(), y, 0) >= 0;
            }
            benchmark::DoNotOptimize(line.data());
        } else {
            ok = TIFFReadRGBAImage(tif, kWidth, kHeight, raster.data(), 0) == 1;
            benchmark::DoNotOptimize(raster.data());
        }
        // Closed before the result is looked at, so that the handle is freed on failure too.
        TIFFClose(tif);
        if (!ok) {
            state.SkipWithError("the library did not read the file");
            break;
        }
    }
}

}  // namespace

// The captured layout is passed as the second argument, and its label ends the benchmark's name.
// Decoder and library stand in pairs for the same layout, so neighbouring results can be compared
// directly.
BENCHMARK_CAPTURE(BM_SmallTiffDecode, rgb16_packbits, kRgbPackBits)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SmallTiffLibrary, rgb16_packbits, kRgbPackBits)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SmallTiffDecode, rgb16_none, kRgbNone)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SmallTiffLibrary, rgb16_none, kRgbNone)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SmallTiffDecode, grey16_packbits, kGreyPackBits)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SmallTiffLibrary, grey16_packbits, kGreyPackBits)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SmallTiffDecode, grey16_none, kGreyNone)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SmallTiffLibrary, grey16_none, kGreyNone)->Unit(benchmark::kMicrosecond);
