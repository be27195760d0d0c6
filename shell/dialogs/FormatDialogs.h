#pragma once

#include <string>

#include "platform/WinTypes.h"

// A font with the attributes that a font dialog shows and returns: mask names those that are
// given (FontAttributeMask bits, 0x8000 for the colour).
struct FontChoice {
    LOGFONTW font;
    COLORREF color = 0;
    int mask = 0;
};

// Paper size and margins in 1/100 mm.
struct PageSetupValues {
    int paperWidth = 0;
    int paperHeight = 0;
    RECT margins{};
};

// The modal dialogs of the format, page and help commands, behind one interface so that tests
// answer them without a window. Each answers true when the user confirmed, with the values
// changed in place.
class FormatDialogs {
public:
    virtual ~FormatDialogs() = default;

    virtual bool ChooseFont(FontChoice& choice, const std::u16string& title) = 0;
    virtual bool ChooseParagraphOffsets(int* left, int* right) = 0;
    virtual bool SetUpPage(PageSetupValues& values) = 0;
    virtual void ShowAbout() = 0;
};
