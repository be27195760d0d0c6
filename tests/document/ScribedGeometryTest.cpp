#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "document/objects/FormulaObject.h"
#include "document/objects/ScribedFormulaObject.h"
#include "document/objects/ScribedImageObject.h"
#include "support/LayoutKit.h"
#include "support/ProbeObject.h"

// How numbered formulas and captioned pictures measure themselves, where their parts stand,
// where a click goes, and what their copies keep.

namespace {

using documenttest::TestFont;
using Editor::ScribedFormulaObject;
using Editor::ScribedImageObject;

class ScribedGeometryTest : public documenttest::FakeLayoutTest {
protected:
    std::unique_ptr<ScribedFormulaObject> Numbered(int numberOnLeft, Editor::Layout* layout) {
        const LOGFONTW font = TestFont();
        return std::make_unique<ScribedFormulaObject>(layout, nullptr, 0, 0, numberOnLeft, &font, 0,
                                                      &font, 0);
    }
    std::unique_ptr<ScribedImageObject> Captioned(int captionBelow) {
        const LOGFONTW font = TestFont();
        return std::make_unique<ScribedImageObject>(owner.get(), nullptr, captionBelow, 0, 0, &font,
                                                    0, &font, 0);
    }
    // The first and last x offset whose click goes to the formula (-1, -1: none).
    std::pair<int, int> FormulaZone(ScribedFormulaObject& object) {
        std::pair<int, int> zone{-1, -1};
        for (int x = -1; x <= object.GetWidth() + 1; ++x) {
            object.HitTest(&dc, x, 5, 0, 0);
            if (object.IsCaretInNumber()) continue;
            if (zone.first < 0) zone.first = x;
            zone.second = x;
        }
        return zone;
    }
};

TEST_F(ScribedGeometryTest, AClickGoesToTheFormulaOnlyInsideItsZone) {
    // Without a layout the object is 100 pixels wide; the number's column is 10.
    auto right = Numbered(0, nullptr);
    right->Recalc(&dc, -1, -1);
    ASSERT_EQ(right->GetWidth(), 100);
    EXPECT_EQ(FormulaZone(*right), std::make_pair(1, 88));
    auto left = Numbered(1, nullptr);
    left->Recalc(&dc, -1, -1);
    EXPECT_EQ(FormulaZone(*left), std::make_pair(11, 99));
}

TEST_F(ScribedGeometryTest, TheFormulaZoneIsCutWithTheFactorOfA32BitFloat) {
    // (1 - 0.1) as 32-bit floats is a little below 0.9: W = 100 gives 89, not 90.
    const struct {
        int width;
        int lastFormulaX;
    } cases[] = {{10, 7}, {100, 88}, {250, 223}, {1000, 898}};
    for (const auto& c : cases) {
        owner->SetWidth(c.width, 0);
        auto object = Numbered(0, owner.get());
        object->Recalc(&dc, -1, -1);
        ASSERT_EQ(object->GetWidth(), c.width);
        EXPECT_EQ(FormulaZone(*object).second, c.lastFormulaX) << c.width;
    }
}

TEST_F(ScribedGeometryTest, TheNumberStandsInATenthOfTheLayoutAtItsEdge) {
    owner->SetWidth(600, 0);
    const struct {
        int numberOnLeft;
        int captionX;
        // The line of "(1.1)" (50 pixels) in the number's column of 60.
        int lineStartX;
        int formulaXLeft;
        int formulaXRight;
    } cases[] = {{0, 535, 10, 0, 535}, {1, 5, 0, 65, 600}};
    for (const auto& c : cases) {
        auto object = Numbered(c.numberOnLeft, owner.get());
        object->Recalc(&dc, -1, -1);
        const int iw = object->GetFormula()->GetWidth();
        EXPECT_EQ(object->GetWidth(), 600);
        EXPECT_EQ(object->NumberWidth(), 60);
        EXPECT_EQ(object->CaptionOffsetX(), c.captionX);
        EXPECT_EQ(object->GetCaption()->GetLine(0).startX, c.lineStartX);
        EXPECT_EQ(object->FormulaOffsetX(), (600 - iw) / 2);
        // Table command 6 and 8 move the formula to the left and the right of its column.
        Editor::CellDefaults defaults;
        ASSERT_EQ(object->RunTableCommand(Editor::kAlignLeftCommand, defaults, nullptr), 1);
        EXPECT_EQ(object->FormulaOffsetX(), c.formulaXLeft);
        ASSERT_EQ(object->RunTableCommand(Editor::kAlignRightCommand, defaults, nullptr), 1);
        EXPECT_EQ(object->FormulaOffsetX(), c.formulaXRight - iw);
        EXPECT_EQ(Editor::CheckTextInvariants(*object->GetCaption()), "");
    }
}

// A number of two lines keeps its height wherever the document's top stands against the page
// ends: it sits on its formula's line, which a page break never splits.
TEST_F(ScribedGeometryTest, TheNumberIsNotBrokenByPages) {
    owner->SetWidth(600, 0);
    owner->SetPageMetrics(200, 30, 20, 20);
    auto object = Numbered(0, owner.get());
    object->MoveCaretToNumber();
    int handled = 1;
    object->NewLine(&handled);
    object->TypeChar(u'x', 0, 0, nullptr, nullptr);
    object->Recalc(&dc, -1, -1);
    const int height = object->GetHeight();
    for (int top = 0; top > -240; --top) {
        owner->SetOrigin(&dc, 0, top, 0);
        object->Recalc(&dc, -1, -1);
        ASSERT_EQ(object->GetHeight(), height) << "the document's top at " << top;
    }
}

TEST_F(ScribedGeometryTest, TheNumberAndTheFormulaShareOneBaseLine) {
    owner->SetWidth(600, 0);
    auto object = Numbered(0, owner.get());
    const Editor::FormulaObject* formula = object->GetFormula();
    // One line: the number's base line is its line's ascent.
    object->Recalc(&dc, -1, -1);
    const Editor::Text* caption = object->GetCaption();
    ASSERT_EQ(caption->GetLineCount(), 1);
    const int a1 = caption->GetLineAscent(0);
    EXPECT_EQ(object->GetAscent(), std::max(a1, formula->GetAscent()));
    EXPECT_EQ(object->CaptionOffsetY() + a1, object->FormulaOffsetY() + formula->GetAscent());

    // Two lines: at half the caption's height.
    object->MoveCaretToNumber();
    int handled = 1;
    object->NewLine(&handled);
    object->TypeChar(u'x', 0, 0, nullptr, nullptr);
    object->Recalc(&dc, -1, -1);
    ASSERT_EQ(caption->GetLineCount(), 2);
    const int h = caption->GetHeight();
    EXPECT_EQ(object->GetAscent(), std::max(h / 2, formula->GetAscent()));
    EXPECT_EQ(object->GetDescent(), std::max(formula->GetDescent(), h - h / 2));
    EXPECT_EQ(object->CaptionOffsetY() + h / 2, object->FormulaOffsetY() + formula->GetAscent());

    // Drawn anywhere, the caret in the number stands at the end of "x" in the number's column,
    // and a click on the number's first character puts the caret before it.
    object->Draw(&dc, 20, 30, 1, 0, 1000);
    int dx = 0, dy = 0, height = 0;
    object->GetCaretOffset(&dc, &dx, &dy, &height, 1);
    EXPECT_EQ(dx, object->CaptionOffsetX() + caption->GetLine(1).endX);
    EXPECT_EQ(dy, object->CaptionOffsetY() + caption->GetLineTop(1) - caption->GetY());
    object->HitTest(&dc, 20 + object->CaptionOffsetX() + caption->GetLine(0).startX + 2,
                    30 + object->CaptionOffsetY() + 2, 0, 0);
    EXPECT_EQ(object->IsCaretInNumber(), 1);
    EXPECT_EQ(caption->GetCaret(), 0);
}

TEST_F(ScribedGeometryTest, ACaptionedPictureStandsOnItsPictureAndNeverPassesThePage) {
    auto object = Captioned(1);
    // Without a picture nothing is measured.
    object->Recalc(&dc, 500, -1);
    EXPECT_EQ(object->GetWidth(), 0);

    object->SetInner(std::make_unique<documenttest::ProbeObject>(Editor::kImageObject, 40, 30, 6));
    object->TypeChar(u'c', 0, 0, nullptr, nullptr);
    object->Recalc(&dc, 500, -1);
    const int h = object->GetCaption()->GetHeight();
    ASSERT_GT(h, 0);
    EXPECT_EQ(object->GetWidth(), 50);
    EXPECT_EQ(object->GetAscent(), 30);
    EXPECT_EQ(object->GetDescent(), 6 + h);
    // The caption is as wide as the picture.
    EXPECT_EQ(object->GetCaption()->GetWidth(), 40);
    // A page's body limits the height; a body lower than the ascent leaves no descent.
    object->Recalc(&dc, 500, 40);
    EXPECT_EQ(object->GetDescent(), 10);
    object->Recalc(&dc, 500, 20);
    EXPECT_EQ(object->GetDescent(), 0);

    // Caption below: the picture at the top; above: the caption first.
    object->Recalc(&dc, 500, -1);
    object->Draw(&dc, 10, 100, 0, 0, 1000);
    EXPECT_EQ(object->GetInner()->GetY(), 100);
    // A click right of the caption's "c" puts the caret after it.
    object->GetCaption()->MoveToStart(0);
    object->HitTest(&dc, 10 + 5 + 9, 100 + 36 + 2, 0, 0);
    EXPECT_EQ(object->GetCaption()->GetCaret(), 1);
    auto above = Captioned(0);
    above->SetInner(std::make_unique<documenttest::ProbeObject>(Editor::kImageObject, 40, 30, 6));
    above->TypeChar(u'c', 0, 0, nullptr, nullptr);
    above->Recalc(&dc, 500, -1);
    above->Draw(&dc, 10, 100, 0, 0, 1000);
    EXPECT_EQ(above->GetInner()->GetY(), 100 + above->GetCaption()->GetHeight());
}

TEST_F(ScribedGeometryTest, CopiesKeepWhatTheirKindKeeps) {
    owner->SetWidth(600, 0);
    auto numbered = Numbered(1, owner.get());
    Editor::CellDefaults defaults;
    numbered->RunTableCommand(Editor::kAlignRightCommand, defaults, nullptr);
    numbered->MoveCaretToNumber();
    numbered->TypeChar(u'x', 0, 0, nullptr, nullptr);
    auto copy = numbered->Clone(nullptr);
    auto* numberedCopy = static_cast<ScribedFormulaObject*>(copy.get());
    // A copy is centred, its caret in the formula, its caption in the same layout.
    EXPECT_EQ(numberedCopy->GetFormulaAlignment(), 1);
    EXPECT_EQ(numberedCopy->IsCaretInNumber(), 0);
    EXPECT_EQ(numberedCopy->GetCaption()->GetTextBuffer(), u"(1.1)x");
    EXPECT_EQ(numberedCopy->GetCaption()->GetOwner(), owner.get());
    EXPECT_EQ(numberedCopy->GetCaptionSide(), 1);

    auto picture = Captioned(1);
    picture->SetInner(std::make_unique<documenttest::ProbeObject>(Editor::kImageObject, 40, 30, 6));
    picture->TypeChar(u'c', 0, 0, nullptr, nullptr);
    picture->Recalc(&dc, 500, -1);
    auto undoCopy = picture->CloneForUndo();
    auto* captionOnly = static_cast<ScribedImageObject*>(undoCopy.get());
    EXPECT_EQ(captionOnly->GetInner(), nullptr);
    EXPECT_EQ(captionOnly->GetCaption()->GetTextBuffer(), u"c");
    EXPECT_EQ(captionOnly->GetCaption()->GetCaret(), 1);
    EXPECT_EQ(captionOnly->GetWidth(), 50);
    EXPECT_EQ(captionOnly->GetHeight(), picture->GetHeight());
    auto full = picture->Clone(nullptr);
    ASSERT_NE(static_cast<ScribedImageObject*>(full.get())->GetInner(), nullptr);
}

}  // namespace
