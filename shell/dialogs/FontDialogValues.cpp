/*
 * Keeps a font, a colour and a mask of given attributes, and translates them to and from the texts
 * and entries of the dialog's boxes. Controls() reads the working font out, showing an attribute
 * only where its mask bit is set; Read() takes the boxes back in, setting or clearing each bit
 * along with its value. The colour has no box and enters through the constructor or SetColor().
 */
#include "shell/dialogs/FontDialogValues.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "formula/glyphs/FontAttributeMask.h"
#include "platform/LogFont.h"
#include "shell/dialogs/DialogNumbers.h"

namespace {

using namespace FontAttributeMask;

constexpr std::array kSizeEntries = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
constexpr uint8_t kSwissFamily = 0x20;
constexpr int32_t kBoldWeight = 700;
constexpr int32_t kNormalWeight = 400;

// Points and pixel heights at the dialog's fixed 96 dots per inch: 3 points are 4 pixels.
int64_t PointsOfHeight(int32_t height) {
    // Widened first, so that the lowest 32-bit height has an absolute value too. The division
    // drops the fraction: a height of -16 shows 12 points, -14 shows 10.
    return std::llabs(int64_t{height}) * 3 / 4;
}

int YesNo(bool given, bool holds) {
    if (!given) return FontDialogControls::kNotGiven;
    return holds ? FontDialogControls::kYes : FontDialogControls::kNo;
}

// A yes or no entry sets the flag and gives the attribute; any other leaves it not given.
void ReadFlag(int entry, uint8_t& flag, int bit, int& mask) {
    // The flag keeps its old value when the entry is not given, so it means something only while
    // its bit is set.
    if (entry != FontDialogControls::kYes && entry != FontDialogControls::kNo) {
        mask &= ~bit;
        return;
    }
    flag = entry == FontDialogControls::kYes ? 1 : 0;
    mask |= bit;
}

std::u16string Decimal(int64_t n) {
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

FontDialogValues::FontDialogValues(const LOGFONTW& font, COLORREF color, int mask)
    : color_(color), mask_(mask) {
    font_.lfPitchAndFamily = kSwissFamily;
    CopyFontAttributes(font_, font, mask);
}

std::span<const int> FontDialogValues::SizeEntries() {
    return kSizeEntries;
}

FontDialogControls FontDialogValues::Controls() const {
    FontDialogControls c;
    if (mask_ & kHeight) c.size = Decimal(PointsOfHeight(font_.lfHeight));
    // A weight above 400 shows as bold, so 600 shows yes and comes back from Read() as 700.
    c.bold = YesNo(mask_ & kWeight, font_.lfWeight > kNormalWeight);
    c.italic = YesNo(mask_ & kItalic, font_.lfItalic != 0);
    c.underline = YesNo(mask_ & kUnderline, font_.lfUnderline != 0);
    c.strikeOut = YesNo(mask_ & kStrikeOut, font_.lfStrikeOut != 0);
    if (mask_ & kFaceName) c.face = FaceName(font_);
    return c;
}

bool FontDialogValues::Read(const FontDialogControls& c) {
    const bool sizeRead = ReadSize(c.size);
    if (c.bold == FontDialogControls::kYes || c.bold == FontDialogControls::kNo) {
        font_.lfWeight = c.bold == FontDialogControls::kYes ? kBoldWeight : kNormalWeight;
        mask_ |= kWeight;
    } else {
        mask_ &= ~kWeight;
    }
    ReadFlag(c.italic, font_.lfItalic, kItalic, mask_);
    ReadFlag(c.underline, font_.lfUnderline, kUnderline, mask_);
    ReadFlag(c.strikeOut, font_.lfStrikeOut, kStrikeOut, mask_);
    SetFaceName(font_, c.face);
    if (c.face.empty()) {
        mask_ &= ~kFaceName;
    } else {
        mask_ |= kFaceName;
    }
    return sizeRead;
}

bool FontDialogValues::ReadSize(const std::u16string& text) {
    if (text.empty()) {
        font_.lfHeight = 0;
        mask_ &= ~kHeight;
        return true;
    }
    int64_t points = 0;
    if (!ReadLeadingNumber(text, &points) || points < kMinPoints || points > kMaxPoints) {
        return false;
    }
    // The sign of the height says em or cell height: it is kept.
    const int64_t sign = font_.lfHeight < 0 ? -1 : 1;
    // Four pixels make three points, and the floor rounds down: with a negative height, 10 points
    // give -13.33, stored as -14, which PointsOfHeight() shows as 10 again.
    font_.lfHeight = static_cast<int32_t>(std::floor(static_cast<double>(sign * points * 4) / 3.0));
    mask_ |= kHeight;
    return true;
}

void FontDialogValues::SetColor(COLORREF color) {
    color_ = color;
    mask_ |= kColorBit;
}
