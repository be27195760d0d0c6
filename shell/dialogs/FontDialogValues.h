#pragma once

#include <span>
#include <string>

#include "platform/WinTypes.h"
#include "shell/commands/FormatCommands.h"

// What the six attribute boxes of the font dialog show: the size and face texts, and for bold,
// italic, underline and strike-out the entry chosen (kNotGiven, kYes or kNo).
struct FontDialogControls {
    static constexpr int kNotGiven = 0;
    static constexpr int kYes = 1;
    static constexpr int kNo = 2;

    std::u16string size;
    int bold = kNotGiven;
    int italic = kNotGiven;
    int underline = kNotGiven;
    int strikeOut = kNotGiven;
    std::u16string face;
};

// The working values of the font dialog: a font that holds only the attributes given, the
// colour, and the mask of what is given (FontAttributeMask bits, kColorBit for the colour).
// Attributes that a selection mixes are not given; the caller changes only those given on OK.
class FontDialogValues {
public:
    static constexpr int kColorBit = FormatCommands::kColorBit;
    // The sizes the size box accepts, in points.
    static constexpr int kMinPoints = 1;
    static constexpr int kMaxPoints = 1638;

    // The working font starts cleared, the height included, and takes the attributes of font
    // that mask names.
    FontDialogValues(const LOGFONTW& font, COLORREF color, int mask);

    // The entries of the size box after its empty one, in points.
    static std::span<const int> SizeEntries();

    // What the boxes show for the working values.
    FontDialogControls Controls() const;
    // Takes what the boxes show. False when the size is no number from kMinPoints to kMaxPoints:
    // the height and its bit then stay as they were, and the other boxes are taken all the same.
    bool Read(const FontDialogControls& controls);
    void SetColor(COLORREF color);

    const LOGFONTW& Font() const { return font_; }
    COLORREF Color() const { return color_; }
    int Mask() const { return mask_; }

private:
    bool ReadSize(const std::u16string& text);

    LOGFONTW font_;
    COLORREF color_;
    int mask_;
};
