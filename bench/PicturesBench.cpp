// Decode and encode throughput of the picture codecs on a 2,000 x 1,500 picture, beside the
// time the libraries' own command-line tools (djpeg, cjpeg, pngtopam; gif2rgb, giftopnm,
// pamtogif and ImageMagick's convert for GIF) take for the same file. The tools run as
// separate processes, so their times include starting one; a tool that is not installed is
// reported as skipped. GIF pictures have 8 bits with the standard palette, as the editor saves
// them; ImageMagick's GIF encoding includes choosing a palette for the picture's colours.
//
// The formats read and written through a library (PNG, JPEG, TIFF) also run on a 12-megapixel
// picture (4,000 x 3,000), beside the tools of those libraries (djpeg and cjpeg, netpbm's
// pngtopam and pnmtopng, tifftopnm and libtiff's ppm2tiff, JPEG-compressed as the editor
// saves TIFF), and the peak memory of a TIFF decode is set against the picture's size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "PeakMemory.h"
#include "SmokeRun.h"
#include "pictures/codecs/DibImage.h"
#include "pictures/codecs/ImageStream.h"

namespace {

const int kWidth = benchsize::Sized(2000, 200);
const int kHeight = benchsize::Sized(1500, 150);
const int kLargeWidth = benchsize::Sized(4000, 400);
const int kLargeHeight = benchsize::Sized(3000, 300);
// An icon holds at most 255 x 255 pixels.
constexpr int kIconSide = 255;

// A picture with smooth areas and edges, as photographs and rendered formulas have.
void Paint(DibImage& image) {
    for (int y = 0; y < image.GetHeight(); ++y) {
        uint8_t* row = image.GetRow(y);
        for (int x = 0; x < image.GetWidth(); ++x) {
            const double wave = std::sin(x * 0.01) * std::cos(y * 0.013);
            const bool ink = ((x / 40) + (y / 30)) % 7 == 0;
            if (image.GetBitCount() == 8) {
                row[x] = static_cast<uint8_t>(ink ? 0 : 128 + 120 * wave);
                continue;
            }
            row[3 * x] = static_cast<uint8_t>(ink ? 20 : 128 + 100 * wave);
            row[3 * x + 1] = static_cast<uint8_t>(ink ? 20 : (x * 255) / image.GetWidth());
            row[3 * x + 2] = static_cast<uint8_t>(ink ? 20 : (y * 255) / image.GetHeight());
        }
    }
}

std::vector<uint8_t> Encode(DibImage& image, uint32_t format) {
    ImageStream stream(ImageStream::kMemory);
    if (!image.EncodeStream(stream, format)) return {};
    return std::vector<uint8_t>(stream.Data(), stream.Data() + stream.Size());
}

// The pictures and their encoded files, made once.
struct Pictures {
    Pictures() {
        photo.Create(kWidth, kHeight, 24, kImageBmp);
        Paint(photo);
        icon.Create(kIconSide, kIconSide, 8, kImageBmp);
        icon.SetGreyPalette();
        Paint(icon);
        indexed.Create(kWidth, kHeight, 8, kImageBmp);
        indexed.SetStandardPalette();
        Paint(indexed);
        for (uint32_t format : {uint32_t{kImageBmp}, uint32_t{kImagePng}, uint32_t{kImageJpeg}}) {
            files[format] = Encode(photo, format);
        }
        files[kImageIco] = Encode(icon, kImageIco);
        files[kImageGif] = Encode(indexed, kImageGif);

        folder = std::filesystem::temp_directory_path() /
                 ("velmora-pictures-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        Write("picture.jpg", files[kImageJpeg]);
        Write("picture.png", files[kImagePng]);
        Write("picture.gif", files[kImageGif]);
        // The same pixels as PPM files for the encoders.
        Write("picture.ppm", Ppm(photo));
        Write("indexed.ppm", Ppm(indexed));
    }

    static std::vector<uint8_t> Ppm(const DibImage& image) {
        const std::string head = "P6\n" + std::to_string(image.GetWidth()) + " " +
                                 std::to_string(image.GetHeight()) + "\n255\n";
        std::vector<uint8_t> bytes(head.begin(), head.end());
        for (int y = image.GetHeight() - 1; y >= 0; --y) {
            for (int x = 0; x < image.GetWidth(); ++x) {
                const RGBQUAD c = image.GetPixelColor(x, y);
                bytes.insert(bytes.end(), {c.rgbRed, c.rgbGreen, c.rgbBlue});
            }
        }
        return bytes;
    }
    ~Pictures() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    std::string Path(const std::string& name) const { return (folder / name).string(); }

    DibImage photo{kImageBmp};
    DibImage icon{kImageBmp};
    DibImage indexed{kImageBmp};
    std::vector<uint8_t> files[kImageUnknown];
    std::filesystem::path folder;
};

Pictures& Shared() {
    static Pictures pictures;
    return pictures;
}

// The 12-megapixel picture and its PNG, JPEG and TIFF files, made when first asked for.
struct LargePicture {
    LargePicture() {
        photo.Create(kLargeWidth, kLargeHeight, 24, kImageBmp);
        Paint(photo);
        for (uint32_t format : {uint32_t{kImagePng}, uint32_t{kImageJpeg}, uint32_t{kImageTiff}}) {
            files[format] = Encode(photo, format);
        }
        const Pictures& shared = Shared();
        shared.Write("large.jpg", files[kImageJpeg]);
        shared.Write("large.png", files[kImagePng]);
        shared.Write("large.tif", files[kImageTiff]);
        shared.Write("large.ppm", Pictures::Ppm(photo));
    }

    DibImage photo{kImageBmp};
    std::vector<uint8_t> files[kImageUnknown];
};

LargePicture& Large() {
    static LargePicture picture;
    return picture;
}

DibImage& Source(uint32_t format) {
    if (format == kImageIco) return Shared().icon;
    return format == kImageGif ? Shared().indexed : Shared().photo;
}

void SetThroughput(benchmark::State& state, const DibImage& image) {
    state.SetItemsProcessed(state.iterations() * int64_t{image.GetWidth()} * image.GetHeight());
    state.SetBytesProcessed(state.iterations() * int64_t{image.GetWidth()} * image.GetHeight() *
                            (image.GetBitCount() / 8));
    state.counters["pixels"] = static_cast<double>(image.GetWidth()) * image.GetHeight();
}

// Decodes the file in each iteration; the throughput counts the picture's pixels.
void RunDecode(benchmark::State& state, const std::vector<uint8_t>& file, uint32_t format,
               const DibImage& picture) {
    for (auto _ : state) {
        ImageStream stream(file.data(), file.size());
        DibImage image(kImageBmp);
        if (!image.DecodeStream(stream, format)) {
            state.SkipWithError(image.GetLastError());
            break;
        }
        benchmark::DoNotOptimize(image.GetBits());
    }
    SetThroughput(state, picture);
    state.counters["file bytes"] = static_cast<double>(file.size());
}

void RunEncode(benchmark::State& state, DibImage& image, uint32_t format) {
    for (auto _ : state) {
        ImageStream stream(ImageStream::kMemory);
        if (!image.EncodeStream(stream, format)) {
            state.SkipWithError(image.GetLastError());
            break;
        }
        benchmark::DoNotOptimize(stream.Data());
    }
    SetThroughput(state, image);
}

void BM_Decode(benchmark::State& state, uint32_t format) {
    RunDecode(state, Shared().files[format], format, Source(format));
}

void BM_Encode(benchmark::State& state, uint32_t format) {
    RunEncode(state, Source(format), format);
}

BENCHMARK_CAPTURE(BM_Decode, bmp, kImageBmp)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, png, kImagePng)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, jpeg, kImageJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, ico_255, kImageIco)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, gif, kImageGif)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Encode, bmp, kImageBmp)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Encode, png, kImagePng)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Encode, jpeg, kImageJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Encode, ico_255, kImageIco)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Encode, gif, kImageGif)->Unit(benchmark::kMillisecond);

void BM_Decode12MP(benchmark::State& state, uint32_t format) {
    RunDecode(state, Large().files[format], format, Large().photo);
}

void BM_Encode12MP(benchmark::State& state, uint32_t format) {
    RunEncode(state, Large().photo, format);
}

BENCHMARK_CAPTURE(BM_Decode12MP, png, kImagePng)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Decode12MP, jpeg, kImageJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Decode12MP, tiff, kImageTiff)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Encode12MP, png, kImagePng)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Encode12MP, jpeg, kImageJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Encode12MP, tiff, kImageTiff)->Unit(benchmark::kMillisecond)->UseRealTime();

// The resident memory a TIFF decode adds at its peak: the kernel's high-water mark is reset to
// the resident size before each decode.
void BM_TiffDecodePeakMemory(benchmark::State& state) {
    const std::vector<uint8_t>& file = Large().files[kImageTiff];
    int64_t peak = 0;
    for (auto _ : state) {
        ImageStream stream(file.data(), file.size());
        const benchdoc::PeakMemory memory;
        DibImage image(kImageBmp);
        if (!image.DecodeStream(stream, kImageTiff)) {
            state.SkipWithError(image.GetLastError());
            break;
        }
        peak = std::max(peak, memory.AddedBytes());
    }
    const double picture = static_cast<double>(Large().photo.GetDibSize());
    state.counters["picture MB"] = picture / 1e6;
    state.counters["peak MB"] = static_cast<double>(peak) / 1e6;
    state.counters["peak/picture"] = static_cast<double>(peak) / picture;
}

BENCHMARK(BM_TiffDecodePeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

bool HaveTool(const std::string& tool) {
    return std::system(("command -v " + tool + " > /dev/null 2>&1").c_str()) == 0;
}

// One run of a library's own tool on the same picture, output thrown away.
// A tool that names the file it writes after the one it reads is given `output`, a file in the
// benchmark's folder.
void BM_Tool(benchmark::State& state, const char* tool, const char* arguments, const char* file,
             const char* after = "", const char* output = nullptr) {
    const DibImage& picture =
        std::string(file).rfind("large", 0) == 0 ? Large().photo : Shared().photo;
    if (!HaveTool(tool)) {
        state.SkipWithError((std::string(tool) + " is not installed").c_str());
        return;
    }
    const std::string command = std::string(tool) + " " + arguments + " " + Shared().Path(file) +
                                (output ? " " + Shared().Path(output) : "") + " " + after +
                                " > /dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            break;
        }
    }
    SetThroughput(state, picture);
}

BENCHMARK_CAPTURE(BM_Tool, djpeg, "djpeg", "-pnm", "picture.jpg")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Tool, cjpeg, "cjpeg", "-quality 75", "picture.ppm")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Tool, pngtopam, "pngtopam", "", "picture.png")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// gif2rgb names the file it writes with -o.
BENCHMARK_CAPTURE(BM_Tool, gif2rgb, "gif2rgb", "-1 -o /dev/null", "picture.gif")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Tool, giftopnm, "giftopnm", "", "picture.gif")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Tool, convert_gif_decode, "/usr/bin/convert", "", "picture.gif", "ppm:-")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Tool, pamtogif, "pamtogif", "", "indexed.ppm")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Tool, convert_gif_encode, "/usr/bin/convert", "", "indexed.ppm", "gif:-")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_CAPTURE(BM_Tool, djpeg_12MP, "djpeg", "-pnm", "large.jpg")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Tool, cjpeg_12MP, "cjpeg", "-quality 75", "large.ppm")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Tool, pngtopam_12MP, "pngtopam", "", "large.png")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Tool, pnmtopng_12MP, "pnmtopng", "", "large.ppm")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Tool, tifftopnm_12MP, "tifftopnm", "", "large.tif")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// ppm2tiff names the file it writes last; RGB kept as RGB, 8 rows a strip, as the editor saves.
BENCHMARK_CAPTURE(BM_Tool, ppm2tiff_12MP, "ppm2tiff", "-c jpeg:r:75 -r 8", "large.ppm", "",
                  "written.tif")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
