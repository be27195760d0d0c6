/*
 * Copies or compares two fonts group by group, each group switched by its bit in the mask. Copying
 * takes exact values, while comparing reduces weight, italic and underline to yes or no, so fonts
 * that compare equal can still hold different values.
 */
#include "formula/glyphs/FontAttributeMask.h"

#include "platform/LogFont.h"

namespace {

// FW_NORMAL is 400, so 400 is not bold, and 500 and 700 compare as the same weight.
constexpr int32_t kBoldAbove = FW_NORMAL;

bool IsBold(const LOGFONTW& f) {
    return f.lfWeight > kBoldAbove;
}

bool OtherFieldsDiffer(const LOGFONTW& a, const LOGFONTW& b) {
    return a.lfWidth != b.lfWidth || a.lfEscapement != b.lfEscapement ||
           a.lfOrientation != b.lfOrientation || a.lfStrikeOut != b.lfStrikeOut ||
           a.lfCharSet != b.lfCharSet || a.lfOutPrecision != b.lfOutPrecision ||
           a.lfClipPrecision != b.lfClipPrecision || a.lfQuality != b.lfQuality ||
           a.lfPitchAndFamily != b.lfPitchAndFamily;
}

}  // namespace

void CopyFontAttributes(LOGFONTW& dst, const LOGFONTW& src, int mask) {
    using namespace FontAttributeMask;
    if (mask & kHeight) dst.lfHeight = src.lfHeight;
    if (mask & kWeight) dst.lfWeight = src.lfWeight;
    if (mask & kItalic) dst.lfItalic = src.lfItalic;
    if (mask & kUnderline) dst.lfUnderline = src.lfUnderline;
    if (mask & kStrikeOut) dst.lfStrikeOut = src.lfStrikeOut;
    if (mask & kOther) {
        dst.lfWidth = src.lfWidth;
        dst.lfEscapement = src.lfEscapement;
        dst.lfOrientation = src.lfOrientation;
        // Strikeout belongs to this group as well, so kOther alone overwrites it even when the
        // kStrikeOut bit is clear.
        dst.lfStrikeOut = src.lfStrikeOut;
        dst.lfCharSet = src.lfCharSet;
        dst.lfOutPrecision = src.lfOutPrecision;
        dst.lfClipPrecision = src.lfClipPrecision;
        dst.lfQuality = src.lfQuality;
        dst.lfPitchAndFamily = src.lfPitchAndFamily;
    }
    if (mask & kFaceName) SetFaceName(dst, FaceName(src));
}

int CompareFontAttributes(const LOGFONTW& a, const LOGFONTW& b, int mask) {
    using namespace FontAttributeMask;
    // Heights are compared with their sign, so -16 and 16 differ. Bits are only cleared: a mask of
    // 0x5 with unequal heights and equal italics returns 0x4.
    if (a.lfHeight != b.lfHeight) mask &= ~kHeight;
    if (IsBold(a) != IsBold(b)) mask &= ~kWeight;
    if ((a.lfItalic == 0) != (b.lfItalic == 0)) mask &= ~kItalic;
    if ((a.lfUnderline == 0) != (b.lfUnderline == 0)) mask &= ~kUnderline;
    if ((a.lfStrikeOut == 0) != (b.lfStrikeOut == 0)) mask &= ~kStrikeOut;
    if (OtherFieldsDiffer(a, b)) mask &= ~kOther;
    if (FaceName(a) != FaceName(b)) mask &= ~kFaceName;
    return mask;
}
