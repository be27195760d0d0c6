#pragma once

#include <string_view>

#include "platform/WinTypes.h"

class DeviceContext;

namespace Editor {

// A short text (a sign such as "+", "-" or "0") sized by its ink rather than by its text cell,
// whose ink fills only part of it: the text reads as large as a small box allows.
struct FittedText {
    LOGFONTW font;
    // Where the text cell's top-left corner goes, from the box's top-left corner, so that the
    // ink stands in the middle of the box.
    POINT cell;
};

// The largest font of the given face, no larger than the given font, whose ink of the text fits
// a box of the size, measured by drawing the text on a memory context compatible with dc. A box
// too small for any ink, or a context whose memory contexts keep no pixels, gets a font whose
// cell is as high as the box. Fonts are told by their em height in pixels (a negative lfHeight).
FittedText FitTextInk(DeviceContext& dc, const LOGFONTW& font, std::u16string_view text, SIZE box);

}  // namespace Editor
