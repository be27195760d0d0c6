#pragma once

#include <string>

#include "formula/interface/FormulaNotation.h"

class DeviceContext;

// What a journal reader hands to the records it reads back, so that fragments and embedded
// objects can be rebuilt: the layout width, the page metrics as Layout::SetPageMetrics takes
// them, a drawing context for relayout, the temporary-file prefix for pictures and the
// formula notation of the open document.
struct ReplayContext {
    int pageWidth = 0;
    int pageHeight = 0;
    int pageGap = 0;
    int topMargin = 0;
    int bottomMargin = 0;
    DeviceContext* dc = nullptr;
    std::u16string tempPrefix;
    FormulaNotation notation;
};
