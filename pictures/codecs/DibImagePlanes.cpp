// The alpha and selection planes of DibImage: width x height bytes each, in DIB row order.
#include <algorithm>
#include <cstring>

#include "pictures/codecs/DibImage.h"

namespace {

// Both sides are widened before multiplying: 50000 x 50000 is 2,500,000,000, more than an int32_t
// holds.
size_t PlaneSize(const DibImage& image) {
    return static_cast<size_t>(image.GetWidth()) * static_cast<size_t>(image.GetHeight());
}

}  // namespace

// The old plane is dropped first, so a failed allocation leaves the picture with none. Only 24-bit
// pictures record the plane in their colour type.
bool DibImage::CreateAlphaPlane() {
    alpha_.Reset();
    if (IsEmpty() || !alpha_.Allocate(PlaneSize(*this))) return false;
    if (GetBitCount() == 24) info_.colorType = kColorTypeRgbAlpha;
    return true;
}

void DibImage::DeleteAlphaPlane() {
    alpha_.Reset();
    if (GetBitCount() == 24) info_.colorType = kColorTypeRgb;
}

void DibImage::FillAlpha(uint8_t value) {
    if (alpha_.Data()) std::memset(alpha_.Data(), value, PlaneSize(*this));
}

// Plane rows have no padding, unlike pixel rows: at width 10, (3, 2) is byte 23. Without a plane,
// or outside the picture, nothing is written.
void DibImage::SetAlpha(int64_t x, int64_t y, uint8_t value) {
    if (alpha_.Data() && IsInside(x, y)) alpha_.Data()[GetWidth() * y + x] = value;
}

// A result of 0 can also mean that there is no plane or no such pixel; HasAlphaPlane tells the
// first case apart.
uint8_t DibImage::GetAlpha(int64_t x, int64_t y) const {
    if (!alpha_.Data() || !IsInside(x, y)) return 0;
    return alpha_.Data()[GetWidth() * y + x];
}

// The source must hold width x height bytes of this picture, as no length is passed to check
// against.
bool DibImage::ReplaceAlphaPlane(const uint8_t* source) {
    // A borrowed plane belongs to another image: this one gets its own.
    if (!alpha_.Data() || alpha_.IsBorrowed()) {
        if (!CreateAlphaPlane()) return false;
    }
    std::memcpy(alpha_.Data(), source, PlaneSize(*this));
    // Needed when an existing plane was reused, since CreateAlphaPlane didn't run then.
    if (GetBitCount() == 24) info_.colorType = kColorTypeRgbAlpha;
    return true;
}

bool DibImage::CopyAlphaFrom(const DibImage& source) {
    // Equal byte counts aren't enough: 8 x 4 and 4 x 8 both take 32 bytes, but their rows would
    // not line up.
    if (!source.alpha_.Data() || IsEmpty() || source.GetWidth() != GetWidth() ||
        source.GetHeight() != GetHeight() || &source == this) {
        return false;
    }
    if (!ReplaceAlphaPlane(source.alpha_.Data())) return false;
    info_.alphaMax = source.info_.alphaMax;
    return true;
}

bool DibImage::FlipAlpha() {
    if (!alpha_.Data()) return false;
    const size_t width = static_cast<size_t>(GetWidth());
    const int32_t height = GetHeight();
    ImageBuffer flipped;
    if (!flipped.Allocate(PlaneSize(*this))) return false;
    for (int32_t y = 0; y < height; ++y) {
        std::memcpy(flipped.Data() + width * static_cast<size_t>(height - 1 - y),
                    alpha_.Data() + width * static_cast<size_t>(y), width);
    }
    // Swapped in only once complete, so a failed allocation above leaves the plane as it was.
    alpha_.Swap(flipped);
    return true;
}

bool DibImage::MirrorAlpha() {
    if (!alpha_.Data()) return false;
    const size_t width = static_cast<size_t>(GetWidth());
    const size_t height = static_cast<size_t>(GetHeight());
    ImageBuffer mirrored;
    if (!mirrored.Allocate(PlaneSize(*this))) return false;
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* from = alpha_.Data() + width * y;
        // One byte per pixel at every bit depth, so no case for packed pixels is needed as in
        // Mirror.
        std::reverse_copy(from, from + width, mirrored.Data() + width * y);
    }
    alpha_.Swap(mirrored);
    return true;
}

// One nonzero reserved byte in the palette is enough; a palette with all of them zero counts as
// having no alpha.
bool DibImage::HasPaletteAlpha() const {
    const RGBQUAD* palette = GetPalette();
    if (!palette) return false;
    for (uint32_t i = 0; i < GetPaletteEntries(); ++i) {
        if (palette[i].rgbReserved != 0) return true;
    }
    return false;
}

void DibImage::DeleteSelection() {
    selection_.Reset();
    // The box is left inside out, with its left edge at the width and its right edge at 0, so it
    // encloses no pixel.
    info_.selectionBox = RECT{GetWidth(), 0, 0, GetHeight()};
}

bool DibImage::CopySelectionFrom(const DibImage& source) {
    if (!source.selection_.Data() || IsEmpty() || source.GetWidth() != GetWidth() ||
        source.GetHeight() != GetHeight() || &source == this) {
        return false;
    }
    // Writing into a borrowed plane would change the selection of another image, so a new one is
    // allocated. If that fails, the box keeps its old value.
    if (!selection_.Data() || selection_.IsBorrowed()) {
        if (!selection_.Allocate(PlaneSize(*this))) return false;
    }
    std::memcpy(selection_.Data(), source.selection_.Data(), PlaneSize(*this));
    info_.selectionBox = source.info_.selectionBox;
    return true;
}
