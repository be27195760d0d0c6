#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "document/objects/FormulaObject.h"
#include "document/objects/FormulaObjectFold.h"
#include "document/record/DocumentLimits.h"
#include "platform/RasterDeviceContext.h"
#include "platform/RecordingDeviceContext.h"
#include "support/FormulaObjectFixture.h"
#include "support/ProbeElement.h"
#include "support/RasterPicture.h"

namespace {

using documenttest::kFormulaColor;
using documenttest::TypedFormula;
using Editor::FormulaObject;

// An element of a fixed size that notes where and how it is drawn.
class Block : public formulatest::ProbeElement {
public:
    struct Drawn {
        int x, y;
        bool active, hideSelection;
    };

    Block(int width, int ascent, int descent, std::vector<Drawn>* drawn)
        : w_(width), a_(ascent), d_(descent), drawn_(drawn) {}

    void Measure(DeviceContext&, FormulaFontSet&, const FormulaNotation*) override {
        width_ = hitWidth_ = w_;
        ascent_ = a_;
        descent_ = d_;
    }
    void Draw(DeviceContext&, FormulaFontSet&, bool active, bool hideSelection) override {
        if (drawn_) drawn_->push_back({x_, y_, active, hideSelection});
    }

private:
    int w_, a_, d_;
    std::vector<Drawn>* drawn_;
};

// A formula whose root row holds one block; fonts of the given height set the indent
// (|height| / 5).
std::unique_ptr<FormulaObject> BlockFormula(int width, int ascent, int descent, int fontHeight,
                                            std::vector<Block::Drawn>* drawn = nullptr) {
    auto formula = TypedFormula("", fontHeight);
    auto block = std::make_unique<Block>(width, ascent, descent, drawn);
    block->SetParent(formula->GetRootRow());
    formula->GetRootRow()->Append(std::move(block));
    return formula;
}

TEST(FormulaObjectLayoutTest, MeasureFoldsTheRootIntoLinesOfTheOfferedWidth) {
    const struct {
        const char* name;
        int rootWidth, lineHeight, fontHeight, available;
        int wrapWidth, indent, extraLines, width;
    } cases[] = {
        {"no limit: one line", 250, 40, -25, -1, 271, 5, 0, 270},
        {"250 offered 100: W 90, two more lines", 250, 40, -25, 100, 100, 5, 2, 270},
        {"exactly W wide: one more line", 90, 40, -25, 100, 100, 5, 1, 110},
        {"just below W: one line", 89, 40, -25, 100, 100, 5, 0, 109},
        {"-16 gives the indent 3", 250, 40, -16, 100, 100, 3, 2, 262},
        {"-24 gives the indent 4", 250, 40, -24, 100, 100, 4, 2, 266},
        {"offer below the narrowest line", 20, 40, -25, 3, 11, 5, 20, 40},
        // The indent grown by a large font leaves no line width (the narrowest line still
        // follows the indent of the last measure).
        {"W of 0", 250, 40, -50, 20, 20, 10, 0, 290},
        {"W below 0", 250, 40, -100, 30, 30, 20, 0, 330},
        {"capped number of lines", 5000, 40, -25, 11, 11, 5, Editor::kMaxFormulaExtraLines, 5020},
        {"capped by the folded height", 5000, 1 << 20, -25, 11, 11, 5, 255, 5020},
    };
    for (const auto& c : cases) {
        std::vector<Block::Drawn> drawn;
        auto formula = BlockFormula(c.rootWidth, c.lineHeight, 0, c.fontHeight, &drawn);
        RecordingDeviceContext dc;
        formula->Recalc(&dc, c.available, -1);
        formula->Draw(&dc, 0, 0, 0, 0, 0);
        EXPECT_EQ(drawn.size(), static_cast<size_t>(c.extraLines + 1)) << c.name;
        EXPECT_EQ(formula->GetRootRow()->GetWidth(), c.rootWidth) << c.name;
        EXPECT_EQ(formula->GetWrapWidth(), c.wrapWidth) << c.name;
        EXPECT_EQ(formula->GetWrapIndent(), c.indent) << c.name;
        EXPECT_EQ(formula->GetExtraLines(), c.extraLines) << c.name;
        EXPECT_EQ(formula->GetWidth(), std::min(c.width, c.wrapWidth)) << c.name;
        EXPECT_EQ(formula->GetAscent(), c.lineHeight) << c.name;
        EXPECT_EQ(formula->GetHeight(), c.lineHeight * (c.extraLines + 1)) << c.name;
    }
}

TEST(FormulaObjectLayoutTest, TheNarrowestLineFollowsTheIndentOfTheLastMeasure) {
    auto formula = BlockFormula(250, 30, 10, -100);
    RecordingDeviceContext dc;
    formula->Recalc(&dc, 30, -1);  // indent 5 before, 20 after
    EXPECT_EQ(formula->GetWrapWidth(), 30);
    formula->SetFontHeight(-25);
    formula->Recalc(&dc, 30, -1);  // at least 2 x 20 + 1, then indent 5: W 31
    EXPECT_EQ(formula->GetWrapWidth(), 41);
    EXPECT_EQ(formula->GetWrapIndent(), 5);
    EXPECT_EQ(formula->GetExtraLines(), 250 / 31);
}

TEST(FormulaObjectLayoutTest, AHeightLimitShrinksTheBoxNotTheTree) {
    const struct {
        int maxHeight, ascent, descent;
    } cases[] = {{30, 18, 12}, {40, 24, 16}, {41, 24, 16}, {-1, 24, 16}, {0, 0, 0}, {7, 4, 2}};
    for (const auto& c : cases) {
        auto formula = BlockFormula(40, 24, 16, -25);
        RecordingDeviceContext dc;
        formula->Recalc(&dc, -1, c.maxHeight);
        EXPECT_EQ(formula->GetAscent(), c.ascent) << c.maxHeight;
        EXPECT_EQ(formula->GetDescent(), c.descent) << c.maxHeight;
        EXPECT_EQ(formula->GetRootRow()->GetHeight(), 40) << c.maxHeight;
    }
}

TEST(FormulaObjectLayoutTest, MeasureLeavesTheFontAndSetsTheTextColour) {
    auto formula = TypedFormula("x+1");
    RecordingDeviceContext dc;
    const LOGFONTW before = dc.GetCurrentFont();
    formula->Recalc(&dc, -1, -1);
    EXPECT_TRUE(SameLogFont(dc.GetCurrentFont(), before));
    EXPECT_EQ(dc.GetTextColor(), kFormulaColor);
    EXPECT_GT(formula->GetRootRow()->GetWidth(), 0);
    EXPECT_EQ(formula->GetWidth(), formula->GetRootRow()->GetWidth() + 12);
    formula->Recalc(nullptr, 100, -1);  // no context: nothing changes
    EXPECT_EQ(formula->GetWrapWidth(), formula->GetRootRow()->GetWidth() + 13);
}

TEST(FormulaObjectLayoutTest, EachFoldedLineShowsTheNextStretchOfTheSameTree) {
    std::vector<Block::Drawn> drawn;
    auto formula = BlockFormula(250, 30, 10, -25, &drawn);
    RecordingDeviceContext dc;
    formula->Recalc(&dc, 100, -1);
    const LOGFONTW before = dc.GetCurrentFont();
    dc.ClearLog();
    formula->SetSelected(1);
    formula->Draw(&dc, 100, 50, 1, 7, 9);

    // Root at x + 2 x indent; line i is W = 90 further left and 40 lower: line 1 shows the
    // root from x offset 85 to 175, line 2 from 175 to 265.
    ASSERT_EQ(drawn.size(), 3u);
    const POINT expected[] = {{110, 50}, {20, 90}, {-70, 130}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(drawn[i].x, expected[i].x) << i;
        EXPECT_EQ(drawn[i].y, expected[i].y) << i;
        EXPECT_TRUE(drawn[i].active) << i;
        EXPECT_TRUE(drawn[i].hideSelection) << i;
    }
    EXPECT_EQ(formula->GetX(), 100);
    EXPECT_EQ(formula->GetY(), 50);
    EXPECT_EQ(formula->GetRootRow()->GetX(), 110);  // back on the first line
    EXPECT_EQ(formula->GetRootRow()->GetY(), 50);

    // Clipped to the lines' box from the indent to the width less the indent, 6 pixels over the
    // top and the bottom; the clip is removed and the font put back afterwards.
    const std::vector<std::string> clips = dc.Calls("SelectClipRgn");
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0], "SelectClipRgn(105,44,195,176)");
    EXPECT_EQ(clips[1], "SelectClipRgn(null)");
    EXPECT_FALSE(dc.GetClipRegion().has_value());
    EXPECT_TRUE(SameLogFont(dc.GetCurrentFont(), before));
    EXPECT_EQ(dc.GetTextColor(), kFormulaColor);

    drawn.clear();
    formula->SetSelected(0);
    formula->Draw(&dc, 0, 0, 0, 0, 0);
    EXPECT_FALSE(drawn[0].active);
    EXPECT_FALSE(drawn[0].hideSelection);
    formula->Draw(nullptr, 5, 5, 0, 0, 0);
    EXPECT_EQ(formula->GetX(), 0);
}

// A row of digits folded into lines W = 90 wide: every caret position is shown on the line that
// shows it, and a click just right of where the caret is shown puts the caret there again.
TEST(FormulaObjectLayoutTest, CaretOffsetAndHitTestAgreeOnEveryFoldedLine) {
    auto formula = TypedFormula("123456789012345678901234567890", -25);
    RecordingDeviceContext dc;
    formula->Recalc(&dc, 100, -1);
    ASSERT_EQ(formula->GetWrapIndent(), 5);
    const int rootWidth = formula->GetRootRow()->GetWidth();
    ASSERT_EQ(formula->GetExtraLines(), rootWidth / 90);
    ASSERT_GE(formula->GetExtraLines(), 3);
    formula->Draw(&dc, 40, 30, 1, 0, 0);
    const int lineHeight = formula->GetAscent() + formula->GetDescent();

    int linesSeen = 0;
    for (int k = 0; k <= 30; ++k) {
        formula->GetRootRow()->SetCaret(k);
        formula->GetRootRow()->SetAnchor(k);
        int cx = 0, cy = 0, h = 0;
        formula->GetCaretRect(&cx, &cy, &h);
        int dx = 0, dy = 0, height = 0;
        formula->GetCaretOffset(&dc, &dx, &dy, &height, 0);
        EXPECT_EQ(height, h) << k;
        EXPECT_LE(dx, 95) << k;  // within the line's clip
        EXPECT_EQ(dy % lineHeight, 0) << k;
        const int line = dy / lineHeight;
        EXPECT_EQ(dx, cx - 40 - line * 90) << k;
        EXPECT_EQ(line, cx - 40 > 95 ? (cx - 40 - 95 + 89) / 90 : 0) << k;
        linesSeen = std::max(linesSeen, line);

        formula->CaretToStart();
        formula->HitTest(&dc, 40 + dx + 1, 30 + dy + lineHeight / 2, 0, 0);
        EXPECT_EQ(formula->GetRootRow()->GetCaret(), k) << k;
    }
    EXPECT_EQ(linesSeen, formula->GetExtraLines());
}

// A line height of 0 (a height limit of 0) or a line width of 0 or less (a grown indent with a
// narrow offer, or a stored record) once made the caret and hit walks spin; every point now
// gives an answer at once.
TEST(FormulaObjectLayoutTest, DegenerateLinesNeverStopTheCaretOrTheHitTest) {
    const struct {
        const char* name;
        int fontHeight, available, maxHeight;
    } shapes[] = {
        {"line height 0", -25, 100, 0},
        {"line width 0", -50, 20, -1},
        {"line width below 0", -100, 30, -1},
        {"line width 1", -25, 3, -1},
    };
    const POINT points[] = {{0, 0},
                            {5, 100000},
                            {INT_MAX, INT_MAX},
                            {INT_MIN, INT_MIN},
                            {INT_MIN, INT_MAX},
                            {INT_MAX, INT_MIN},
                            {-7, 35}};
    for (const auto& s : shapes) {
        auto formula = TypedFormula("1234567890+abc", s.fontHeight);
        RecordingDeviceContext dc;
        formula->Recalc(&dc, s.available, s.maxHeight);
        formula->Draw(&dc, 10, 20, 1, 0, 0);
        for (const POINT& p : points) {
            formula->HitTest(&dc, p.x, p.y, 0, 0);
            const int caret = formula->GetRootRow()->GetCaret();
            EXPECT_GE(caret, 0) << s.name;
            EXPECT_LE(caret, formula->GetRootRow()->GetCount()) << s.name;
            int dx = 0, dy = 0, h = 0;
            formula->GetCaretOffset(&dc, &dx, &dy, &h, 0);
        }
        formula->CaretToEnd();
        int dx = 0, dy = 0, h = 0;
        formula->GetCaretOffset(&dc, &dx, &dy, &h, 0);
        if (formula->GetWrapWidth() - 2 * formula->GetWrapIndent() <= 0) {
            EXPECT_EQ(dy, 0) << s.name;  // nothing folds
        }
    }
}

TEST(FormulaObjectLayoutTest, FoldArithmetic) {
    using namespace Editor::FormulaFold;
    EXPECT_EQ(StepsDown(95, 95, 90), 0);
    EXPECT_EQ(StepsDown(96, 95, 90), 1);
    EXPECT_EQ(StepsDown(185, 95, 90), 1);
    EXPECT_EQ(StepsDown(186, 95, 90), 2);
    EXPECT_EQ(StepsDown(INT_MAX, INT_MIN, 1), int64_t{INT_MAX} - INT_MIN);
    EXPECT_EQ(StepsDown(500, 0, 0), 0);
    EXPECT_EQ(StepsDown(500, 0, -3), 0);
    EXPECT_EQ(ExtraLines(250, 90, 40), 2);
    EXPECT_EQ(ExtraLines(250, 0, 40), 0);
    EXPECT_EQ(ExtraLines(-5, 10, 40), 0);
    EXPECT_EQ(ExtraLines(INT_MAX, 1, 0), Editor::kMaxFormulaExtraLines);
    EXPECT_EQ(ExtraLines(INT_MAX, 1, MEObject::kMaxCoordinate), 0);
    EXPECT_EQ(ClampCoordinate(int64_t{INT_MAX} * 3), MEObject::kMaxCoordinate * 4);
    EXPECT_EQ(ClampCoordinate(-int64_t{INT_MAX} * 3), -MEObject::kMaxCoordinate * 4);
    EXPECT_EQ(ClampCoordinate(-17), -17);
}

// The picture a person looks at: a formula folded into three lines of a narrow column, drawn
// with the raster backend, with its caret where the paragraph would show it.
TEST(FormulaObjectLayoutTest, FoldedFormulaDrawnWithTheRasterBackend) {
    auto formula = TypedFormula("a+b+<I:1>x+1<D>y<R>+c+d+e=f+g+h+<I:6>2<R>+k", -20);
    formula->CaretToEnd();
    formula->MoveLeft(0);
    RasterDeviceContext dc;
    formula->Recalc(&dc, 120, -1);
    ASSERT_GE(formula->GetExtraLines(), 2);
    const int x = 20, y = 10;
    const int pictureHeight = y + formula->GetHeight() + 10;
    auto bitmap = std::make_shared<Bitmap>(160, pictureHeight);
    dc.SelectBitmap(bitmap);
    dc.SetBkMode(TRANSPARENT);
    formula->Draw(&dc, x, y, 1, 0, 0);

    const int lineHeight = formula->GetAscent() + formula->GetDescent();
    const int left = x + formula->GetWrapIndent();
    const int right = x + formula->GetWrapWidth() - formula->GetWrapIndent();
    for (int line = 0; line <= formula->GetExtraLines(); ++line) {
        const RECT band{left, y + line * lineHeight, right, y + (line + 1) * lineHeight};
        EXPECT_LT(formulatest::Count(*bitmap, band, RGB(255, 255, 255)),
                  band.Width() * band.Height())
            << "line " << line << " is blank";
    }
    // Nothing reaches past the clip at either side.
    const COLORREF white = RGB(255, 255, 255);
    EXPECT_EQ(formulatest::Count(*bitmap, RECT{0, 0, left, pictureHeight}, white),
              left * pictureHeight);
    EXPECT_EQ(formulatest::Count(*bitmap, RECT{right, 0, 160, pictureHeight}, white),
              (160 - right) * pictureHeight);

    int dx = 0, dy = 0, h = 0;
    formula->GetCaretOffset(&dc, &dx, &dy, &h, 0);
    dc.InvertRect(RECT{x + dx, y + dy, x + dx + 1, y + dy + h});
    formulatest::SavePicture(*bitmap, "formula-object-folded.png");
    EXPECT_GT(dy, 0);  // the caret before k stands on a folded line
}

}  // namespace
