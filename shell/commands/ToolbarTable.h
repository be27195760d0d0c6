#pragma once

#include <span>

// Where a toolbar's button images come from: one of the modules' three bitmaps (the main
// toolbar falls back on the program's copy of its images) or the program's own palette art.
enum class ToolbarImages { kModuleMain, kModuleFunction, kModuleTrig, kOwn };

// One of the sixteen toolbars: its resource number, the size of a button image, its buttons
// in order (0 for a separator) and where its images come from. A drop-down palette also names
// its anchor (a toolbar and an item of it, counted from 0 with separators), whether it floats
// lower than the anchor and in how many rows it is laid out.
struct ToolbarSpec {
    int resource;
    int imageWidth;
    int imageHeight;
    std::span<const int> buttons;
    ToolbarImages images;
    int anchorToolbar = 0;
    int anchorItem = 0;
    bool lower = false;
    int rows = 1;

    bool IsPalette() const { return anchorToolbar != 0; }
};

inline constexpr int kMainToolbar = 110;
inline constexpr int kFunctionToolbar = 127;

// The main toolbar, the big formula toolbar and the fourteen palettes, in creation order.
std::span<const ToolbarSpec> Toolbars();
// The toolbar with the resource number, or null.
const ToolbarSpec* FindToolbar(int resource);
