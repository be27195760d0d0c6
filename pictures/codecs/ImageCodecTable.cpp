// The codecs by format: a format joins the image layer by a row here.
#include <array>

#include "pictures/codecs/BmpImage.h"
#include "pictures/codecs/IcoImage.h"
#include "pictures/codecs/ImageCodec.h"
#include "pictures/codecs/JpegImage.h"
#include "pictures/codecs/PngImage.h"

namespace {

struct CodecRow {
    uint32_t format;
    std::unique_ptr<ImageCodec> (*create)();
};

template <typename Codec>
std::unique_ptr<ImageCodec> Make() {
    return std::make_unique<Codec>();
}

constexpr std::array<CodecRow, 4> kCodecs = {{
    {kImageBmp, &Make<BmpImage>},
    {kImageJpeg, &Make<JpegImage>},
    {kImagePng, &Make<PngImage>},
    {kImageIco, &Make<IcoImage>},
}};

}  // namespace

std::unique_ptr<ImageCodec> CreateImageCodec(uint32_t format) {
    for (const CodecRow& row : kCodecs) {
        if (row.format == format) return row.create();
    }
    return nullptr;
}
