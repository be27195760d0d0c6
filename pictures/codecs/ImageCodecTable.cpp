// The codecs by format: a format joins the image layer by a row here.
#include <array>

#include "pictures/codecs/BmpImage.h"
#include "pictures/codecs/GifImage.h"
#include "pictures/codecs/IcoImage.h"
#include "pictures/codecs/ImageCodec.h"
#include "pictures/codecs/JpegImage.h"
#include "pictures/codecs/PcxImage.h"
#include "pictures/codecs/PngImage.h"
#include "pictures/codecs/TgaImage.h"
#include "pictures/codecs/TiffImage.h"

namespace {

// Pairs a format code with the function that makes its codec.
struct CodecRow {
    uint32_t format;
    std::unique_ptr<ImageCodec> (*create)();
};

// Gives each codec class a plain function of one common type, so that its address fits in a table
// row.
template <typename Codec>
std::unique_ptr<ImageCodec> Make() {
    return std::make_unique<Codec>();
}

// The array's size is written out, so a new row needs a larger count as well.
constexpr std::array<CodecRow, 8> kCodecs = {{
    {kImageBmp, &Make<BmpImage>},
    {kImageGif, &Make<GifImage>},
    {kImageJpeg, &Make<JpegImage>},
    {kImagePng, &Make<PngImage>},
    {kImageIco, &Make<IcoImage>},
    {kImageTiff, &Make<TiffImage>},
    {kImageTga, &Make<TgaImage>},
    {kImagePcx, &Make<PcxImage>},
}};

}  // namespace

// Each call makes a new codec, owned by the caller.
std::unique_ptr<ImageCodec> CreateImageCodec(uint32_t format) {
    for (const CodecRow& row : kCodecs) {
        if (row.format == format) return row.create();
    }
    return nullptr;
}
