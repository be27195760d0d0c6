// Every seed of an image fuzz target is a picture its decoder reads, so that fuzzing starts
// from inputs that reach the decoder's work rather than its first refusal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/ImageDecodeFuzz.h"

namespace {

// Pairs a seed folder with the format its files are decoded as. The folder name also becomes the
// suffix of the test name, so it must be unique and limited to letters, digits and underscores.
struct SeedFolder {
    const char* target;
    uint32_t format;
};

// GoogleTest finds this by argument lookup and prints the folder name instead of the raw bytes of
// the struct.
void PrintTo(const SeedFolder& c, std::ostream* os) {
    *os << c.target;
}

class FuzzSeedTest : public testing::TestWithParam<SeedFolder> {};

TEST_P(FuzzSeedTest, EverySeedDecodes) {
    const std::filesystem::path folder =
        std::filesystem::path(VELMORA_FUZZ_CORPUS) / GetParam().target;
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                         std::istreambuf_iterator<char>()};
        // EXPECT lets the loop go on, so one run names each seed that fails.
        EXPECT_TRUE(FuzzImageDecode(bytes.data(), bytes.size(), GetParam().format))
            << entry.path().filename();
        ++seeds;
    }
    // Without this count an empty folder would pass with nothing decoded.
    EXPECT_GT(seeds, 0) << folder;
}

INSTANTIATE_TEST_SUITE_P(
    Targets, FuzzSeedTest,
    testing::Values(SeedFolder{"bmp_image", kImageBmp}, SeedFolder{"gif_image", kImageGif},
                    SeedFolder{"ico_image", kImageIco}, SeedFolder{"jpeg_image", kImageJpeg},
                    SeedFolder{"pcx_image", kImagePcx}, SeedFolder{"png_image", kImagePng},
                    SeedFolder{"tga_image", kImageTga}, SeedFolder{"tiff_image", kImageTiff}),
    [](const testing::TestParamInfo<SeedFolder>& info) { return std::string(info.param.target); });

}  // namespace
