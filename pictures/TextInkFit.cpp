#include "pictures/TextInkFit.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/DeviceContext.h"

namespace Editor {

namespace {

constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);
// No sign is written larger, whatever font or box a record brings: the glyphs are drawn into a
// scratch bitmap to be measured.
constexpr int kLargestEm = 200;

struct Measured {
    SIZE cell{};
    // Relative to the cell's top-left corner; empty for a text without ink.
    RECT ink{};
};

// The text drawn alone on white: its cell and the rectangle its ink covers.
Measured Measure(DeviceContext& like, const LOGFONTW& font, std::u16string_view text) {
    Measured out;
    const std::unique_ptr<DeviceContext> dc = like.CreateCompatibleDC();
    if (!dc) return out;
    dc->SelectFont(font);
    out.cell = dc->GetTextExtentPoint32(text);
    if (out.cell.cx <= 0 || out.cell.cy <= 0) return out;
    // Room around the cell for glyphs that reach beyond it.
    const int pad = out.cell.cy / 2 + 1;
    const auto drawnOn =
        std::make_shared<Bitmap>(out.cell.cx + 2 * pad, out.cell.cy + 2 * pad, kPaper);
    dc->SelectBitmap(drawnOn);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(kInk);
    dc->TextOut(pad, pad, text);
    const Bitmap& drawn = *drawnOn;
    RECT ink{drawn.Width(), drawn.Height(), 0, 0};
    for (int y = 0; y < drawn.Height(); ++y) {
        const uint32_t* row = drawn.Row(y);
        for (int x = 0; x < drawn.Width(); ++x) {
            if (row[x] == Bitmap::ToWord(kPaper)) continue;
            ink.left = std::min<int>(ink.left, x);
            ink.top = std::min<int>(ink.top, y);
            ink.right = std::max<int>(ink.right, x + 1);
            ink.bottom = std::max<int>(ink.bottom, y + 1);
        }
    }
    if (ink.left < ink.right)
        out.ink = RECT{ink.left - pad, ink.top - pad, ink.right - pad, ink.bottom - pad};
    return out;
}

bool Fits(const RECT& ink, SIZE box) {
    return ink.left < ink.right && ink.Width() <= box.cx && ink.Height() <= box.cy;
}

}  // namespace

FittedText FitTextInk(DeviceContext& dc, const LOGFONTW& font, std::u16string_view text, SIZE box) {
    FittedText fitted{font, POINT{}};
    // The largest em whose ink fits, by halving: the ink grows with the em, give or take the
    // pixel that hinting moves. The given font's em (or cell) height is the upper bound.
    int smallest = 1;
    int largest = std::min(std::abs(font.lfHeight), kLargestEm);
    int best = 0;
    RECT ink{};
    while (smallest <= largest) {
        const int em = smallest + (largest - smallest) / 2;
        fitted.font.lfHeight = -em;
        const Measured measured = Measure(dc, fitted.font, text);
        if (Fits(measured.ink, box)) {
            best = em;
            ink = measured.ink;
            smallest = em + 1;
        } else {
            largest = em - 1;
        }
    }
    if (best > 0) {
        fitted.font.lfHeight = -best;
        fitted.cell =
            POINT{(box.cx - ink.Width()) / 2 - ink.left, (box.cy - ink.Height()) / 2 - ink.top};
        return fitted;
    }
    // No ink fits: a cell as high as the box, centred across it where it is narrower.
    fitted.font.lfHeight = std::clamp(static_cast<int>(box.cy), 1, kLargestEm);
    const Measured measured = Measure(dc, fitted.font, text);
    fitted.cell = POINT{std::max(0, static_cast<int>(box.cx - measured.cell.cx) / 2), 0};
    return fitted;
}

}  // namespace Editor
