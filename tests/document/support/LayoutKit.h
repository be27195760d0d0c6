#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/ScriptFakeEngine.h"

namespace documenttest {

// A paragraph block for layout tests and benchmarks: owned by a layout of scale 1 (one unit of
// width is one pixel), one style of the given font, and the raw symbol edits that typing and
// deletion make (symbols, style length, paragraph records, dirty positions), without the
// editing slots.
class LayoutText : public Editor::Text {
public:
    // Symbols from UTF-8; "\u00b6" is a paragraph end, {N} an object of type N (a ProbeObject).
    // Capital letters, Hebrew and Arabic letters are typed right to left (level 1).
    LayoutText(Editor::Layout* owner, std::string_view spec, int width, const LOGFONTW& font);

    void InsertRaw(int pos, char16_t code, int level = 0);
    void DeleteRaw(int pos);
    // Sets every paragraph record.
    void SetAllParagraphs(const TParagraphInfo& info);
    // Gives symbols [start, end) a style of their own with this font.
    void RestyleRaw(int start, int end, const LOGFONTW& font);
    // Replaces every style: one per (length, font, colour), in order; the lengths must add up to
    // the symbol count.
    struct StyleSpan {
        int length;
        LOGFONTW font;
        COLORREF color = 0;
    };
    void RestyleAll(const std::vector<StyleSpan>& spans);
    void SetPendingFontRaw(const LOGFONTW& font) { pendingFont_ = font; }
    void SetCaretRaw(int caret) { caret_ = caret; }
    void ResetChainFlags(int rebuild, int resync) {
        rebuildObjectChain_ = rebuild;
        resyncParagraphs_ = resync;
    }
    std::vector<TParagraphInfo>& Paragraphs() { return paragraphs_; }

private:
    // Keeps the object chain on its placeholders when symbols come or go before them (a
    // placeholder itself is only inserted or deleted with the repair flag set).
    void ShiftObjects(int pos, int delta);
};

// An owner layout of scale 1 with the given page metrics (none when pageHeight is 0), reading
// right to left when rightToLeft is set.
std::unique_ptr<Editor::Layout> MakeOwner(int pageHeight = 0, int pageGap = 0, int topMargin = 0,
                                          int bottomMargin = 0, int rightToLeft = 0);

// The font the layout tests use: 16-pixel em, which the recording context gives ascent 16 and
// descent 4.
LOGFONTW TestFont(int emPixels = 16);

// The lines as their symbols, "/" between lines: "ab /cd\u00b6/ef".
std::string LineSplit(const Editor::Text& text);
// Every field of every line but the run pointers, one line each.
std::string LineRecords(const Editor::Text& text);

// A fixture that lays paragraph blocks out with the fake script engine (10 pixels per
// character) in a recording context, under an owner of scale 1.
class FakeLayoutTest : public ::testing::Test {
protected:
    ScriptFakeEngine engine;
    ScriptEngineScope scope{engine};
    RecordingDeviceContext dc;
    std::unique_ptr<Editor::Layout> owner = MakeOwner();

    std::unique_ptr<LayoutText> Make(std::string_view spec, int width) {
        return std::make_unique<LayoutText>(owner.get(), spec, width, TestFont());
    }
    // Recalc at the origin, then the invariant check; answers the y after the block.
    int Recalc(Editor::Text& text, int rtl = 0) {
        int x = 0, y = 0;
        text.Recalc(&dc, &x, &y, rtl, 0);
        EXPECT_EQ(Editor::CheckTextInvariants(text), "");
        return y;
    }
};

}  // namespace documenttest
