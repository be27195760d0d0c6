#pragma once

namespace Editor {

// The page an editing window lays its document out on: paper size and margins in 1/100 mm, and
// the gap between two pages on the screen in pixels. Saved in the header of every document
// record.
struct PageSetup {
    struct PaperSize {
        int width = 0;
        int height = 0;
    };
    struct Margins {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    int paperWidth = 0;
    int paperHeight = 0;
    int leftMargin = 0;
    int topMargin = 0;
    int rightMargin = 0;
    int bottomMargin = 0;
    int pageGap = 10;

    void SetPaperSize(int width, int height) {
        paperWidth = width;
        paperHeight = height;
    }
    PaperSize GetPaperSize() const { return {paperWidth, paperHeight}; }
    void SetMargins(int left, int top, int right, int bottom) {
        leftMargin = left;
        topMargin = top;
        rightMargin = right;
        bottomMargin = bottom;
    }
    Margins GetMargins() const { return {leftMargin, topMargin, rightMargin, bottomMargin}; }
    int GetPageGap() const { return pageGap; }
};

}  // namespace Editor
