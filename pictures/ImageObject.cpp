#include "pictures/ImageObject.h"

#include <algorithm>
#include <cmath>

#include "document/record/DocumentLimits.h"
#include "pictures/ImageObjectGeometry.h"
#include "pictures/PictureBitmaps.h"
#include "pictures/PictureFileFormat.h"
#include "pictures/codecs/ImageFormat.h"
#include "platform/DeviceContext.h"
#include "platform/NoticeService.h"
#include "platform/RasterDeviceContext.h"

namespace Editor {

using namespace ImageGeometry;

namespace {

constexpr int kWrapIndent = 3;
constexpr int kHitInsetY = 3;
constexpr int kHitMarginY = 2;

// Resize modes of the object interface.
constexpr int kResizeCorner = 1;
constexpr int kResizeHorizontal = 2;
constexpr int kResizeVertical = 3;

// A displayed extent, truncated toward zero.
int Shown(double extent) {
    return static_cast<int>(std::clamp(extent, 0.0, static_cast<double>(kMaxShownExtent)));
}

// Scales a record may hold. A measure keeps its fits within them, so that what it leaves
// reads back as it was: a fit of extreme stored scales could otherwise reach 0.
constexpr double kMinScale = 1e-9;
constexpr double kMaxScale = 1e9;

bool IsUsableScale(double scale) {
    return std::isfinite(scale) && scale >= kMinScale && scale <= kMaxScale;
}

double UsableScale(double scale) {
    return std::isfinite(scale) ? std::clamp(scale, kMinScale, kMaxScale) : 1.0;
}

}  // namespace

ImageObject::ImageObject(std::u16string folder, std::u16string baseName)
    : folder_(std::move(folder)), baseName_(std::move(baseName)), format_(kImagePng) {}

ImageObject::~ImageObject() = default;

int ImageObject::GetType() const {
    return kImageObject;
}
int ImageObject::IsResizable() const {
    return 1;
}
int ImageObject::GetWrapIndent() const {
    return kWrapIndent;
}
int ImageObject::GetHitInsetY() const {
    return kHitInsetY;
}
int ImageObject::GetHitMarginY() const {
    return kHitMarginY;
}

void ImageObject::Recalc(DeviceContext*, int availableWidth, int maxHeight) {
    if (availableWidth == lastAvailableWidth_ && !needsMeasuring_) return;
    lastAvailableWidth_ = availableWidth;
    needsMeasuring_ = 0;
    const int w = picture_ ? picture_->Width() : 0;
    const int h = picture_ ? picture_->Height() : 0;
    // No room at all, or nothing to show: the margins alone, the scales kept for a wider
    // column. A negative room is no limit.
    const auto noRoom = [](int room) { return room >= 0 && room <= kMargins; };
    if (w <= 0 || h <= 0 || noRoom(availableWidth) || noRoom(maxHeight)) {
        width_ = kMargins;
        ascent_ = kMargin;
        descent_ = kMargin;
        return;
    }
    // The user's scales stay as given: the picture is shown fitted to the room of this measure,
    // and a wider room shows it at its size again. Both fits keep the ratio of the two scales.
    double x = xScale_;
    double y = yScale_;
    if (availableWidth > kMargins) {
        const double fit = static_cast<double>(availableWidth - kMargins) / w;
        if (fit < x) {
            y = UsableScale(fit * y / x);
            x = UsableScale(fit);
        }
    }
    if (maxHeight > kMargins) {
        const double fit = static_cast<double>(maxHeight - kMargins) / h;
        if (fit < y) {
            x = UsableScale(fit * x / y);
            y = UsableScale(fit);
        }
    }
    shownXScale_ = x;
    shownYScale_ = y;
    width_ = Shown(w * x) + kMargins;
    ascent_ = Shown(h * y * 0.5) + kMargin;
    descent_ = ascent_;
}

void ImageObject::Draw(DeviceContext* dc, int x, int y, int, int, int) {
    x_ = x;
    y_ = y;
    const int shownWidth = GetWidth() - kMargins;
    const int shownHeight = GetHeight() - kMargins;
    if (!dc || !picture_ || shownWidth <= 0 || shownHeight <= 0) return;
    // The margin around the picture is left to the paragraph.
    std::unique_ptr<DeviceContext> memory = dc->CreateCompatibleDC();
    memory->SelectBitmap(picture_);
    dc->StretchBlt(x + kMargin, y + kMargin, shownWidth, shownHeight, memory.get(), 0, 0,
                   picture_->Width(), picture_->Height(), SRCCOPY);
}

void ImageObject::ResizeTo(DeviceContext*, int x, int y) {
    const double width = GetWidth();
    const double height = GetHeight();
    double factor = 0.0;
    switch (GetResizeMode()) {
        case kResizeCorner:
            if (width <= 0 || height <= 0) return;
            factor = std::min((x - x_) / width, (y - y_) / height);
            break;
        case kResizeHorizontal:
            if (width <= 0) return;
            factor = (x - x_) / width;
            break;
        case kResizeVertical:
            if (height <= 0) return;
            factor = (y - y_) / height;
            break;
        default:
            return;
    }
    // The drag starts from the size shown; one factor for both axes keeps the aspect ratio in
    // every mode.
    xScale_ = shownXScale_;
    yScale_ = shownYScale_;
    ZoomX(factor);
    ZoomY(factor);
}

void ImageObject::ZoomX(double factor) {
    const double product = xScale_ * factor;
    if (!IsUsableScale(product) || product <= kSmallestScale) return;
    xScale_ = product;
    needsMeasuring_ = 1;
}

void ImageObject::ZoomY(double factor) {
    const double product = yScale_ * factor;
    if (!IsUsableScale(product) || product <= kSmallestScale) return;
    yScale_ = product;
    needsMeasuring_ = 1;
}

void ImageObject::SetScales(double xScale, double yScale, const std::array<uint8_t, 8>& reserved) {
    if (IsUsableScale(xScale)) xScale_ = xScale;
    if (IsUsableScale(yScale)) yScale_ = yScale;
    shownXScale_ = xScale_;
    shownYScale_ = yScale_;
    reserved_ = reserved;
}

std::unique_ptr<ExtObject> ImageObject::Clone(Layout*) const {
    auto copy = std::make_unique<ImageObject>(folder_, baseName_);
    copy->CopyBaseFrom(*this);
    // Its own bitmap; the file's bytes are never changed, so the copy shares them and writes
    // nothing.
    if (picture_) copy->picture_ = std::make_shared<Bitmap>(*picture_);
    copy->bytes_ = bytes_;
    copy->bytesFormat_ = bytesFormat_;
    copy->format_ = format_;
    copy->recordName_ = recordName_;
    copy->xScale_ = xScale_;
    copy->yScale_ = yScale_;
    copy->shownXScale_ = shownXScale_;
    copy->shownYScale_ = shownYScale_;
    copy->reserved_ = reserved_;
    return copy;
}

int ImageObject::RenderToPicture(const std::u16string& path, int, int, int format, double) {
    if (SaveScaledPicture(path, format)) return 1;
    Notices().Notice(u"Couldn't save image");
    return 0;
}

bool ImageObject::SaveScaledPicture(const std::u16string& path, int format) const {
    const int width = GetWidth() - kMargins;
    const int height = GetHeight() - kMargins;
    if (!picture_ || width <= 0 || height <= 0 || int64_t{width} * height > kMaxRenderedPixels) {
        return false;
    }
    auto shown = std::make_shared<Bitmap>(width, height);
    {
        RasterDeviceContext target(shown);
        std::unique_ptr<DeviceContext> memory = target.CreateCompatibleDC();
        memory->SelectBitmap(picture_);
        target.StretchBlt(0, 0, width, height, memory.get(), 0, 0, picture_->Width(),
                          picture_->Height(), SRCCOPY);
    }
    return ::SaveBitmapAsPicture(path, format, *shown);
}

std::u16string ImageObject::GetBackingPath() const {
    return folder_ + baseName_ + PictureExtension(format_);
}

}  // namespace Editor
