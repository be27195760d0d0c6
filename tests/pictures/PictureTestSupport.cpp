/*
 * Makes input bytes for the picture tests, runs the codecs in memory and measures how far a
 * decoded image is from a reference. ReadReference turns a netpbm fixture into RGBA rows from the
 * top, while a DibImage counts rows from the bottom, so the comparisons flip y. Trouble is told
 * through the result: an empty vector, false, or -1 when sizes differ. A caller that allows a
 * tolerance has to rule out -1 first, since it is below any limit.
 */
#include "PictureTestSupport.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "pictures/codecs/ImageStream.h"

namespace picturetest {

std::string FixturePath(const std::string& name) {
    return std::string(VELMORA_PICTURE_FIXTURES) + "/" + name;
}

std::vector<uint8_t> ReadFixture(const std::string& name) {
    std::ifstream in(FixturePath(name), std::ios::binary);
    // The stream-buffer iterator takes raw bytes; a formatted one would skip those that look like
    // white space.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

namespace {

// Reads one whitespace-separated token of a netpbm header, skipping comments.
std::string Token(const std::vector<uint8_t>& data, size_t& at) {
    // A comment is skipped up to its newline, which the next pass then takes as white space, so
    // several comments in a row work too.
    while (at < data.size()) {
        if (data[at] == '#') {
            while (at < data.size() && data[at] != '\n') ++at;
        } else if (std::isspace(data[at])) {
            ++at;
        } else {
            break;
        }
    }
    std::string token;
    while (at < data.size() && !std::isspace(data[at])) token += static_cast<char>(data[at++]);
    // Leaves the position on the white space behind the token, not past it; ReadReference counts
    // on that when it steps to the samples. At the end of the data the token is empty.
    return token;
}

}  // namespace

bool ReadReference(const std::string& name, Reference& reference) {
    const std::vector<uint8_t> data = ReadFixture(name);
    size_t at = 0;
    const std::string magic = Token(data, at);
    int depth = 0;
    int maxval = 0;
    if (magic == "P5" || magic == "P6") {
        reference.width = std::atoi(Token(data, at).c_str());
        reference.height = std::atoi(Token(data, at).c_str());
        maxval = std::atoi(Token(data, at).c_str());
        depth = magic == "P5" ? 1 : 3;
    } else if (magic == "P7") {
        // An empty key means that the data ran out. Without that test a header lacking ENDHDR
        // would loop forever, as Token keeps giving empty strings there.
        for (std::string key = Token(data, at); key != "ENDHDR" && !key.empty();
             key = Token(data, at)) {
            const std::string value = key == "TUPLTYPE" ? Token(data, at) : Token(data, at);
            if (key == "WIDTH") reference.width = std::atoi(value.c_str());
            if (key == "HEIGHT") reference.height = std::atoi(value.c_str());
            if (key == "DEPTH") depth = std::atoi(value.c_str());
            if (key == "MAXVAL") maxval = std::atoi(value.c_str());
        }
    } else {
        return false;
    }
    ++at;  // the single white-space character before the samples
    // Netpbm stores two-byte samples with the high byte first, so reading the first byte of each
    // sample gives its upper 8 bits.
    const int sampleBytes = maxval > 255 ? 2 : 1;
    const size_t samples = static_cast<size_t>(reference.width) * reference.height * depth;
    // Has to come before the loop: it bounds the reads from data, and a depth of at most 4 keeps
    // the writes inside v.
    if (depth < 1 || depth > 4 || data.size() < at + samples * sampleBytes) return false;
    reference.hasAlpha = depth == 2 || depth == 4;
    // Alpha starts at 255, so a picture with no alpha channel comes out opaque.
    reference.rgba.assign(static_cast<size_t>(reference.width) * reference.height * 4, 255);
    for (size_t p = 0; p < static_cast<size_t>(reference.width) * reference.height; ++p) {
        uint8_t v[4];
        // With 3 channels of 16 bits, pixel 1 and channel 2 give (1 * 3 + 2) * 2 = 10, the high
        // byte of sample 5.
        for (int c = 0; c < depth; ++c) v[c] = data[at + (p * depth + c) * sampleBytes];
        uint8_t* to = &reference.rgba[p * 4];
        const bool grey = depth <= 2;
        to[0] = v[0];
        to[1] = grey ? v[0] : v[1];
        to[2] = grey ? v[0] : v[2];
        // Alpha is the last channel in both layouts: v[1] after grey and v[3] after RGB.
        if (reference.hasAlpha) to[3] = v[depth - 1];
    }
    return true;
}

bool DecodeBytes(const std::vector<uint8_t>& bytes, uint32_t format, DibImage& image) {
    ImageStream stream(bytes.data(), bytes.size());
    return image.DecodeStream(stream, format);
}

std::vector<uint8_t> EncodeBytes(DibImage& image, uint32_t format) {
    ImageStream stream(ImageStream::kMemory);
    if (!image.EncodeStream(stream, format)) return {};
    // Copied out, because the stream that holds the bytes ends with this function.
    return std::vector<uint8_t>(stream.Data(), stream.Data() + stream.Size());
}

namespace {

// The largest difference of a colour channel after both sides went through `shown`, or -1
// when the sizes differ.
template <typename Shown>
int WorstDifference(const DibImage& image, const Reference& reference, Shown shown) {
    if (image.GetWidth() != reference.width || image.GetHeight() != reference.height) return -1;
    int worst = 0;
    for (int y = 0; y < reference.height; ++y) {
        for (int x = 0; x < reference.width; ++x) {
            // With 3 rows, the reference's top row 0 is compared with the image's row 2.
            const RGBQUAD c = image.GetPixelColor(x, reference.height - 1 - y);
            const uint8_t* r = reference.At(x, y);
            // Both sides are weighted by the reference's alpha; an error in the image's own alpha
            // does not show here and is left to AlphaDifference.
            const int a = r[3];
            worst = std::max({worst, std::abs(shown(c.rgbRed, a) - shown(r[0], a)),
                              std::abs(shown(c.rgbGreen, a) - shown(r[1], a)),
                              std::abs(shown(c.rgbBlue, a) - shown(r[2], a))});
        }
    }
    return worst;
}

}  // namespace

int ColourDifference(const DibImage& image, const Reference& reference) {
    return WorstDifference(image, reference, [](int v, int) { return v; });
}

int BlendedDifference(const DibImage& image, const Reference& reference) {
    // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100. At alpha 0 both
    // sides become 0, so colours hidden by full transparency don't count.
    return WorstDifference(image, reference, [](int v, int a) { return (v * a + 127) / 255; });
}

int AlphaDifference(const DibImage& image, const Reference& reference) {
    if (image.GetWidth() != reference.width || image.GetHeight() != reference.height) return -1;
    int worst = 0;
    for (int y = 0; y < reference.height; ++y) {
        for (int x = 0; x < reference.width; ++x) {
            const int row = reference.height - 1 - y;
            const int alpha = image.HasAlphaPlane() ? image.GetAlpha(x, row) : 255;
            worst = std::max(worst, std::abs(alpha - reference.At(x, y)[3]));
        }
    }
    return worst;
}

int64_t FullDisk::Write(const void* buffer, int64_t count) {
    // A write that doesn't fit is refused whole and uses no room: with 10 bytes left, a write of 8
    // leaves 2 and a following write of 4 returns -1.
    if (count > room_) return -1;
    room_ -= count;
    return MemoryStream::Write(buffer, count);
}

void FillPattern(DibImage& image) {
    const int entries = static_cast<int>(image.GetPaletteEntries());
    for (int i = 0; i < entries; ++i) {
        // The casts wrap past 255, which spreads the colours: for entry 7, red is 259 - 256 = 3.
        image.SetPaletteColor(i, static_cast<uint8_t>(i * 37), static_cast<uint8_t>(i * 91),
                              static_cast<uint8_t>(255 - i * 13));
    }
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (entries > 0) {
                // The remainder keeps the index inside the palette: with 16 entries, x = 5 and y =
                // 2 give 41 % 16 = 9.
                image.SetPixelIndex(x, y, static_cast<uint8_t>((x * 7 + y * 3) % entries));
            } else {
                image.SetPixelColor(x, y,
                                    MakeRgbQuad(static_cast<uint8_t>(x * 19 + y),
                                                static_cast<uint8_t>(y * 29 + x * 3),
                                                static_cast<uint8_t>(x * y + 40)));
            }
        }
    }
}

std::vector<uint8_t> BmpFile::Bytes() const {
    std::vector<uint8_t> out;
    auto put16 = [&out](uint32_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto put32 = [&](uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    const uint32_t headerBytes = headerSize + static_cast<uint32_t>(masks.size() * 4);
    // The pixel data starts behind the 14-byte file header, the info header, the masks and the
    // palette. A 40-byte header with three masks and no palette gives 14 + 52 = 66.
    const uint32_t offset = 14 + headerBytes + static_cast<uint32_t>(palette.size());
    if (fileHeader) {
        out.push_back('B');
        out.push_back('M');
        put32(offset + static_cast<uint32_t>(data.size()));
        put32(0);
        put32(offset);
    }
    put32(headerSize);
    // The 12-byte header has 16-bit sizes and ends after the bit count, so compression, imageSize
    // and colorsUsed are not written for it.
    if (headerSize == 12) {
        put16(static_cast<uint32_t>(width));
        put16(static_cast<uint32_t>(height));
        put16(1);
        put16(bitCount);
    } else {
        put32(static_cast<uint32_t>(width));
        // A negative height is written in two's complement, which in a BMP marks rows stored from
        // the top.
        put32(static_cast<uint32_t>(height));
        put16(1);
        put16(bitCount);
        put32(compression);
        put32(imageSize != 0 ? imageSize : static_cast<uint32_t>(data.size()));
        put32(2835);
        put32(2835);
        put32(colorsUsed);
        put32(0);
        // Longer headers are filled up with zeros, so the masks follow the whole header: a
        // headerSize of 108 gets 68 zero bytes first.
        for (uint32_t i = 40; i < headerSize; ++i) out.push_back(0);
    }
    for (uint32_t mask : masks) put32(mask);
    out.insert(out.end(), palette.begin(), palette.end());
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

}  // namespace picturetest
