/*
 * Builds one formula from a markup string, measures it once with its own pair of fonts, and then
 * draws it wherever the caller asks.
 */
#include "support/SampleFormula.h"

#include "platform/LogFont.h"
#include "platform/RasterDeviceContext.h"
#include "support/KeyScript.h"

namespace platformtest {

namespace {

// 12 points at 96 dots per inch.
constexpr int kEmPixels = 16;

}  // namespace

SampleFormula::SampleFormula()
    : root(
          formulatest::Built("<I:33:8F>a<I:5>2<D>k<R><R>=<I:1>1<D>n<R>+<I:35:87>f<R>+<I:32>y<R>")) {
    // A negative height asks for the em size, not the cell height: 12 points at 96 dots per inch
    // are 12 * 96 / 72 = 16 pixels.
    fonts.SetPair(MakeLogFont(u"Times New Roman", -kEmPixels),
                  MakeLogFont(u"Times New Roman", -kEmPixels, FW_NORMAL, true));
    RasterDeviceContext measure;
    fonts.SelectInto(measure);
    root->Measure(measure, fonts, nullptr);
    fonts.Restore();
}

void SampleFormula::Draw(DeviceContext& dc, int x, int y) {
    root->SetPosition(x, y);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    fonts.SelectInto(dc);
    root->CaretToStart();
    root->Draw(dc, fonts, false, true);
    fonts.Restore();
}

}  // namespace platformtest
