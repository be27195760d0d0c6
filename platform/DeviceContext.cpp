/*
 * Holds the drawing state that concrete contexts share and works out where text goes, while
 * measuring and painting are left to virtual calls. Most selections swap one member and hand back
 * the old value, so a caller restores the state by selecting that value again. DrawText measures
 * with the selected font, so the font has to be selected before it runs.
 */
#include "platform/DeviceContext.h"

#include <utility>

#include "platform/LogFont.h"

LOGFONTW DefaultDeviceFont() { return MakeLogFont(u"Arial", -16, FW_NORMAL); }

DeviceContext::DeviceContext() : font_(DefaultDeviceFont()) {}

DeviceContext::~DeviceContext() = default;

LOGFONTW DeviceContext::SelectFont(const LOGFONTW& font) {
    LOGFONTW previous = font_;
    // Selecting the font that is already selected is common, and changes nothing.
    if (SameNormalizedLogFont(font, font_)) return previous;
    font_ = NormalizedLogFont(font);
    // Compared again because a font differing only in what normalizing drops ends up equal to the
    // previous one; FontChanged is then not called.
    if (!SameNormalizedLogFont(previous, font_)) FontChanged();
    return previous;
}

bool DeviceContext::SelectTextStyle(const LOGFONTW& font, COLORREF color) {
    // A format's font may carry bytes after its face name's end that the selected one lost.
    const bool sameFont = SameNormalizedLogFont(font, font_) || SameLogFont(font, font_);
    if (sameFont && color == textColor_) return false;
    // Both changes go through the virtual setters, so an override sees them here too.
    if (!sameFont) SelectFont(font);
    if (color != textColor_) SetTextColor(color);
    return true;
}

Pen DeviceContext::SelectPen(const Pen& pen) { return std::exchange(pen_, pen); }

Brush DeviceContext::SelectBrush(const Brush& brush) { return std::exchange(brush_, brush); }

COLORREF DeviceContext::SetTextColor(COLORREF color) { return std::exchange(textColor_, color); }

COLORREF DeviceContext::SetBkColor(COLORREF color) { return std::exchange(bkColor_, color); }

int DeviceContext::SetBkMode(int mode) {
    // An unknown mode answers 0 and leaves the current one in place.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return std::exchange(bkMode_, mode);
}

POINT DeviceContext::MoveTo(int x, int y) { return std::exchange(position_, POINT{x, y}); }

int DeviceContext::SelectClipRgn(const Region* region) {
    if (!region) {
        clip_.reset();
        return SIMPLEREGION;
    }
    clip_ = *region;
    // An empty region stays selected as the clip, unlike null, which removes clipping.
    if (region->BoundingBox().IsEmpty()) return NULLREGION;
    return region->GetKind() == Region::Kind::Rect ? SIMPLEREGION : COMPLEXREGION;
}

BitmapPtr DeviceContext::SelectBitmap(BitmapPtr bitmap) {
    // Null keeps the bitmap already held.
    if (!bitmap) return nullptr;
    return std::exchange(bitmap_, std::move(bitmap));
}

int DeviceContext::GetDeviceCaps(int index) const {
    switch (index) {
        case TECHNOLOGY:
            return DT_RASDISPLAY;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return 96;
        case HORZRES:
        case PHYSICALWIDTH:
            return bitmap_ ? bitmap_->Width() : 0;
        case VERTRES:
        case PHYSICALHEIGHT:
            return bitmap_ ? bitmap_->Height() : 0;
        case HORZSIZE:
            // Millimetres at 96 pixels and 25.4 mm to the inch: 1920 pixels give 1920 * 254 / 960
            // = 508.
            return bitmap_ ? bitmap_->Width() * 254 / 960 : 0;
        case VERTSIZE:
            return bitmap_ ? bitmap_->Height() * 254 / 960 : 0;
        case BITSPIXEL:
            return 32;
        case PLANES:
            return 1;
        default:
            return 0;
    }
}

RECT DeviceContext::PlaceText(const RECT& rect, SIZE extent, unsigned flags) {
    RECT cell{rect.left, rect.top, rect.left + extent.cx, rect.top + extent.cy};
    if (flags & DT_CENTER) {
        // Text wider than the rectangle sticks out on both sides: width 100 and extent 130 start
        // it 15 pixels left of the edge. DT_CENTER wins when DT_RIGHT is also set.
        cell.left = rect.left + (rect.Width() - extent.cx) / 2;
    } else if (flags & DT_RIGHT) {
        cell.left = rect.right - extent.cx;
    }
    // Without DT_SINGLELINE the vertical flags are ignored and the text stays at the top.
    if (flags & DT_SINGLELINE) {
        if (flags & DT_VCENTER) {
            cell.top = rect.top + (rect.Height() - extent.cy) / 2;
        } else if (flags & DT_BOTTOM) {
            cell.top = rect.bottom - extent.cy;
        }
    }
    cell.right = cell.left + extent.cx;
    cell.bottom = cell.top + extent.cy;
    return cell;
}

int DeviceContext::DrawText(std::u16string_view text, RECT& rect, unsigned flags) {
    const SIZE extent = GetTextExtentPoint32(text);
    if (flags & DT_CALCRECT) {
        // Left and top stay put, and nothing is drawn.
        rect.right = rect.left + extent.cx;
        rect.bottom = rect.top + extent.cy;
        return extent.cy;
    }
    const RECT cell = PlaceText(rect, extent, flags);
    TextOutClipped(cell.left, cell.top, text, (flags & DT_NOCLIP) ? nullptr : &rect);
    return extent.cy;
}

void DeviceContext::FillSolidRect(const RECT& rect, COLORREF color) {
    SetBkColor(color);
    FillRect(rect, Brush::Solid(color));
}
