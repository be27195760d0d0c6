#include "pictures/codecs/StandardPalettes.h"

#include <cstdint>

namespace {

struct Rgb {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

constexpr Rgb k16Colors[16] = {
    {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128}, {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

// The 256-colour palette: ten system colours, 18 hues of six tints and six shades, 20 greys
// and ten more system colours.
constexpr Rgb kFirstColors[10] = {
    {0, 0, 0},     {128, 0, 0},   {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128}, {0, 128, 128}, {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
};
constexpr Rgb kLastColors[10] = {
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},   {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255}, {255, 255, 255},
};
constexpr int kHues = 18;
constexpr Rgb kHueLevels[kHues] = {
    {255, 170, 0}, {255, 85, 0}, {255, 0, 0}, {255, 0, 85}, {255, 0, 170}, {255, 0, 255},
    {170, 0, 255}, {85, 0, 255}, {0, 0, 255}, {0, 85, 255}, {0, 170, 255}, {0, 255, 255},
    {0, 255, 170}, {0, 255, 85}, {0, 255, 0}, {85, 255, 0}, {170, 255, 0}, {255, 255, 0},
};
constexpr int kSteps = 12;  // six tints toward white, then six shades toward black
constexpr int kFirstShade = 6;
// A channel's value in each step, by its level in the hue (255, 170, 85 or 0).
constexpr uint8_t kStepValues[4][kSteps] = {
    {255, 255, 255, 255, 255, 255, 255, 220, 185, 150, 115, 80},
    {240, 226, 212, 198, 184, 170, 170, 146, 122, 98, 74, 50},
    {227, 199, 171, 143, 115, 87, 85, 73, 61, 49, 37, 25},
    {212, 177, 142, 107, 72, 37, 0, 0, 0, 0, 0, 0},
};
constexpr int kGreys = 20;
constexpr int kLightestGrey = 242;
constexpr int kGreyStep = 12;

uint8_t StepValue(uint8_t level, int step, bool pureHue) {
    const int row = level == 255 ? 0 : level == 170 ? 1 : level == 85 ? 2 : 3;
    // The first shade of a hue made only of 0 and 255 is 254, so that the pure colour itself
    // is left to the system colours at the end.
    if (pureHue && level == 255 && step == kFirstShade) return 254;
    return kStepValues[row][step];
}

RGBQUAD Quad(const Rgb& c) {
    return MakeRgbQuad(c.red, c.green, c.blue);
}

std::array<RGBQUAD, 256> Make256() {
    std::array<RGBQUAD, 256> palette{};
    int i = 0;
    for (const Rgb& c : kFirstColors) palette[i++] = Quad(c);
    for (const Rgb& hue : kHueLevels) {
        const auto isPure = [](uint8_t v) { return v == 0 || v == 255; };
        const bool pure = isPure(hue.red) && isPure(hue.green) && isPure(hue.blue);
        for (int step = 0; step < kSteps; ++step) {
            palette[i++] =
                MakeRgbQuad(StepValue(hue.red, step, pure), StepValue(hue.green, step, pure),
                            StepValue(hue.blue, step, pure));
        }
    }
    for (int g = 0; g < kGreys; ++g) {
        const auto level = static_cast<uint8_t>(kLightestGrey - kGreyStep * g);
        palette[i++] = MakeRgbQuad(level, level, level);
    }
    for (const Rgb& c : kLastColors) palette[i++] = Quad(c);
    return palette;
}

std::array<RGBQUAD, 16> Make16() {
    std::array<RGBQUAD, 16> palette{};
    for (int i = 0; i < 16; ++i) palette[i] = Quad(k16Colors[i]);
    return palette;
}

}  // namespace

const std::array<RGBQUAD, 16>& StandardPalette16() {
    static const std::array<RGBQUAD, 16> palette = Make16();
    return palette;
}

const std::array<RGBQUAD, 256>& StandardPalette256() {
    static const std::array<RGBQUAD, 256> palette = Make256();
    return palette;
}
