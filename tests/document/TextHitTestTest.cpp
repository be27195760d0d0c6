#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/flow/ExtObject.h"
#include "document/layout/LayoutInvariants.h"
#include "platform/KeyboardService.h"
#include "support/CaretKeys.h"
#include "support/LayoutKit.h"
#include "support/ProbeObject.h"

// Hit testing a paragraph block with the fake script engine (10 pixels a character, capitals
// right to left, 16-pixel text: lines 20 pixels high, 30 apart). Objects are 20 wide with
// ascent 15 and descent 5, so a line holding one is 21 high and the object's top lies at 1.

namespace {

using documenttest::AdoptOnly;
using documenttest::LayoutText;
using documenttest::ProbeObject;
using documenttest::RunKeys;
using documenttest::TestFont;
using Editor::Text;

using TextHitTestTest = documenttest::CaretTest;

struct HitCase {
    const char* name;
    const char* text;
    int rtl;
    int keyboardRtl;
    int x, y;
    const char* expected;
};

TEST_F(TextHitTestTest, Clicks) {
    // "abCD": ab at 0..20, then CD shown as DC at 20..40 (D 20..30, C 30..40).
    // "CDab" right to left: CD from the right edge 40 to 20, ab at 0..20.
    // "a{1}b": a at 0..10, the formula at 10..30 (wrap indent 5), b at 30..40; "a{2}b" the same
    // with a picture (margin 3). "abc def ghi" at 45 wraps into three lines, 30 apart.
    const HitCase cases[] = {
        {"first half of a character", "abCD", 0, 0, 4, 5, "c0"},
        {"its middle counts after", "abCD", 0, 0, 5, 5, "c1"},
        {"second half", "abCD", 0, 0, 14, 5, "c1"},
        {"left of the line's start edge", "abCD", 0, 0, -30, 5, "c0"},
        {"right of the end edge", "abCD", 0, 0, 300, 5, "c4"},
        {"just inside a right-to-left run after ab", "abCD", 0, 0, 21, 5, "c2"},
        {"the same with a right-to-left keyboard", "abCD", 0, 1, 21, 5, "c4"},
        {"right half of C: its logical start, then the line end", "abCD", 0, 0, 39, 5, "c4"},
        {"right half of C, right-to-left keyboard", "abCD", 0, 1, 39, 5, "c2"},
        {"between D and C", "abCD", 0, 1, 31, 5, "c3"},
        {"below the block: the last line", "abc def ghi", 0, 0, 15, 500, "c10"},
        {"second line", "abc def ghi", 0, 0, 15, 35, "c6"},
        {"in the gap above a line: the line above", "abc def ghi", 0, 0, 15, 25, "c2"},
        {"end of a wrapped line", "abc def ghi", 0, 0, 44, 5, "c4 end"},
        {"right to left: inside C", "CDab", 1, 1, 35, 5, "c1"},
        {"right to left: right of the start edge", "CDab", 1, 1, 45, 5, "c0"},
        {"right to left: inside ab", "CDab", 1, 1, 5, 5, "c3"},
        {"right to left: left of the end edge", "CDab", 1, 1, -5, 5, "c4"},
        {"2 pixels inside a formula's left edge", "a{1}b", 0, 0, 12, 5, "c1"},
        {"the middle of a formula enters it", "a{1}b", 0, 0, 20, 5, "c1 obj"},
        {"2 pixels inside a formula's right edge", "a{1}b", 0, 0, 28, 5, "c2"},
        {"2 pixels inside a picture's left edge", "a{2}b", 0, 0, 12, 5, "c1"},
        {"4 pixels inside a picture's left edge", "a{2}b", 0, 0, 14, 5, "c1 obj"},
        {"beside a formula before a right-to-left run", "a{1}CD", 0, 0, 28, 5, "c2"},
        {"beside a formula, right-to-left keyboard", "a{1}CD", 0, 1, 12, 5, "c4"},
        {"beside a formula at the line start, right-to-left keyboard", "{1}ab", 0, 1, 18, 5, "c1"},
        {"empty paragraph",
         "ab\xC2\xB6\xC2\xB6"
         "cd",
         0, 0, 50, 35, "c3"},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetKeyboardRtl(c.keyboardRtl);
        Text* text = Place(
            c.text, c.text[0] == 'a' && c.text[1] == 'b' && c.text[2] == 'c' ? 45 : 100, c.rtl);
        EXPECT_EQ(RunKeys(*owner, dc, "Click:" + std::to_string(c.x) + "," + std::to_string(c.y)),
                  c.expected);
        EXPECT_EQ(text->GetAnchor(), text->GetCaret());
        EXPECT_EQ(Editor::CheckTextInvariants(*text), "");
    }
}

TEST_F(TextHitTestTest, ExtendingKeepsTheAnchorAndSelectsBesideObjects) {
    LayoutText* text = Place("a{2}b", 100);
    Editor::ExtObject* picture = text->GetFirstObject();
    picture->SetSelected(1);
    // A click beside an object deselects it; an extending one keeps it selected.
    EXPECT_EQ(RunKeys(*owner, dc, "Click:1,5 S-Click:28,5"), "c2 a0");
    EXPECT_TRUE(picture->IsSelected());
    EXPECT_EQ(RunKeys(*owner, dc, "Click:28,5"), "c2");
    EXPECT_FALSE(picture->IsSelected());
}

struct HandleCase {
    const char* name;
    int x, y;
    int mode;
};

TEST_F(TextHitTestTest, ResizeHandles) {
    // The picture's hit rectangle is (10, -5) to (30, 27), its frame that rectangle kept to
    // the line, (10, 0) to (30, 21), where the handles are drawn. They answer in 10-pixel
    // squares ending at the frame's bottom-right corner, the middle of its right edge (y 11)
    // and the middle of its bottom edge (x 20).
    const HandleCase cases[] = {
        {"corner", 25, 20, 1},
        {"the corner handle as drawn, above the hit rectangle's corner", 25, 13, 1},
        {"right edge", 25, 5, 2},
        {"bottom edge", 15, 20, 3},
        {"middle", 15, 5, 0},
        {"below the frame", 25, 24, 0},
    };
    for (const HandleCase& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutText* text = Place("a{2}b", 100);
        RunKeys(*owner, dc, "Click:" + std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(text->GetActiveObjectRaw(), text->GetFirstObject());
        EXPECT_EQ(text->GetFirstObject()->GetResizeMode(), c.mode);
        EXPECT_EQ(owner->IsObjectResizing(), c.mode);
    }
}

TEST_F(TextHitTestTest, DraggingAHandleResizesWithoutMovingTheCaret) {
    LayoutText* text = Place("a{2}b", 100);
    RunKeys(*owner, dc, "Click:25,20");
    ASSERT_EQ(owner->IsObjectResizing(), 1);
    int handled = 0;
    owner->HitTest(&dc, 60, 40, 1, 0, &handled);
    EXPECT_EQ(handled, 1);
    auto* picture = static_cast<ProbeObject*>(text->GetFirstObject());
    EXPECT_EQ(picture->resizes, 1);
    EXPECT_EQ(picture->resizedTo, (POINT{60, 40}));
    EXPECT_EQ(documenttest::CaretState(*owner), "c1 obj");
    // The line is laid out again.
    EXPECT_FALSE(text->IsUpToDate());
    // Without extend it is an ordinary click.
    owner->HitTest(&dc, 1, 5, 0, 0, &handled);
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(documenttest::CaretState(*owner), "c0");
}

TEST_F(TextHitTestTest, AnObjectAtTheCaretAsksTheKeyboardServiceForTheDirection) {
    // The caller's keyboard flag says left to right, but with an object at the caret the
    // service's own layout decides: Hebrew here, so the click inside CD stays at its logical
    // end.
    LayoutText* text = Place("{1}abCD", 200);
    keyboard.SetPrimaryLanguage(KeyboardService::kHebrew);
    text->SetCaret(0);
    int handled = 0;
    text->HitTest(&dc, 41, 5, 0, 0, 0, &handled);
    EXPECT_EQ(text->GetCaret(), 5);
    text->SetCaret(1);
    text->HitTest(&dc, 41, 5, 0, 0, 0, &handled);
    EXPECT_EQ(text->GetCaret(), 3);
}

TEST_F(TextHitTestTest, EmptyTextAndTextWithoutLines) {
    owner = documenttest::MakeOwner();
    LayoutText empty(owner.get(), "", 100, TestFont());
    int handled = 0;
    empty.HitTest(&dc, 5, 5, 0, 0, 0, &handled);
    EXPECT_EQ(empty.GetCaret(), 0);
    // Not laid out: only the anchor follows the caret and the pending format goes.
    LayoutText unlaid(owner.get(), "abc", 100, TestFont());
    unlaid.SetCaret(2);
    unlaid.SetAnchor(0);
    unlaid.SetPendingFontRaw(TestFont(30));
    unlaid.HitTest(&dc, 5, 5, 0, 0, 0, &handled);
    EXPECT_EQ(unlaid.GetCaret(), 2);
    EXPECT_EQ(unlaid.GetAnchor(), 2);
    EXPECT_FALSE(unlaid.HasPendingFormat());
    // Above the block's first line: the first line.
    Text* text = Place("abCD", 100);
    text->HitTest(&dc, 5, -40, 0, 0, 0, &handled);
    EXPECT_EQ(text->GetCaret(), 1);
}

}  // namespace
