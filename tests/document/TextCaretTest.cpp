#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/flow/ExtObject.h"
#include "document/layout/LayoutInvariants.h"
#include "platform/KeyboardService.h"
#include "support/CaretKeys.h"
#include "support/LayoutKit.h"
#include "support/ProbeBlocks.h"
#include "support/ProbeObject.h"

// Caret moves of a paragraph block by character, line, Home and End, in both directions of
// document and keyboard, and the caret's rectangle. The fake script engine gives every
// character 10 pixels; capitals are right to left; lines of 16-pixel text are 20 pixels high
// on a 30-pixel pitch.

namespace {

using documenttest::AdoptOnly;
using documenttest::LayoutText;
using documenttest::RunKeys;
using documenttest::TestFont;
using Editor::Text;

using TextCaretTest = documenttest::CaretTest;

struct KeyCase {
    const char* name;
    const char* text;
    int width;
    int rtl;
    int keyboardRtl;
    const char* keys;
    const char* expected;
};

// "abc def ghi" at 45 pixels: lines "abc " (0..4), "def " (4..8), "ghi" (8..11).
constexpr const char* kThreeLines = "abc def ghi";

const KeyCase kKeyCases[] = {
    {"right", kThreeLines, 45, 0, 0, "Right", "c1"},
    {"left at the start stays", kThreeLines, 45, 0, 0, "Left", "c0"},
    {"right at the end stays", "ab", 100, 0, 0, "Right Right Right", "c2"},
    {"end of a wrapped line shows there", kThreeLines, 45, 0, 0, "End", "c4 end"},
    {"home after end", kThreeLines, 45, 0, 0, "End Home", "c0"},
    {"end of the last line", kThreeLines, 45, 0, 0, "Down Down End", "c11"},
    {"end then right leaves the line end", kThreeLines, 45, 0, 0, "End Right", "c5"},
    {"down keeps the column", kThreeLines, 45, 0, 0, "Right Down", "c5"},
    {"right then down before a paint", kThreeLines, 45, 0, 0, "Right Right Down", "c6"},
    {"down twice", kThreeLines, 45, 0, 0, "Right Down Down", "c9"},
    {"down from the last line stays", kThreeLines, 45, 0, 0, "Down Down Down", "c8"},
    {"up from the first line stays", kThreeLines, 45, 0, 0, "Right Up", "c1"},
    {"down and up", kThreeLines, 45, 0, 0, "Right Down Up", "c1"},
    {"down from a line end", kThreeLines, 45, 0, 0, "End Down", "c8 end"},
    {"up from the last line's end", kThreeLines, 45, 0, 0, "Down Down End Up", "c7"},
    {"shift extends", kThreeLines, 45, 0, 0, "S-Right S-Right", "c2 a0"},
    {"shift end", kThreeLines, 45, 0, 0, "Right S-End", "c4 a1 end"},
    {"shift down", kThreeLines, 45, 0, 0, "Right S-Down", "c5 a1"},
    {"a move collapses", kThreeLines, 45, 0, 0, "S-Right S-Right Right", "c3"},
    {"down to a shorter line", "abcdef gh", 65, 0, 0, "End Left Down", "c9"},
    {"down through an empty paragraph",
     "abc\xC2\xB6\xC2\xB6"
     "def",
     100, 0, 0, "Right Right Down Down", "c5"},
    {"end of a paragraph stops before its mark",
     "abc\xC2\xB6"
     "def",
     100, 0, 0, "End", "c3"},
    {"logical home and end", "ab CD", 100, 0, 1, "LEnd", "c5"},
    // Visual Home and End: only when the keyboard reads against the document.
    {"end in a left-to-right line with a right-to-left keyboard", "ab CD", 100, 0, 1, "End",
     "c3 end"},
    {"home on a line whose first run reads right to left", "CD ab", 100, 0, 1, "End Home", "c2"},
    {"home with a keyboard of the document's direction", "CD ab", 100, 0, 0, "End Home", "c0"},
    {"right-to-left document, left-to-right keyboard: end", "CDab", 100, 1, 0, "End", "c2 end"},
    {"right-to-left document, left-to-right keyboard: home", "CDab", 100, 1, 0, "LEnd Home", "c0"},
    {"right-to-left document, right-to-left keyboard: end", "CDab", 100, 1, 1, "End", "c4"},
    {"left moves forward in a right-to-left document", "CDab", 100, 1, 1, "Left Left", "c2"},
    {"right at the start of a right-to-left document", "CDab", 100, 1, 1, "Right", "c0"},
    // Objects: entered by stepping onto them, jumped over with Shift.
    {"right up to a formula", "a{1}b", 100, 0, 0, "Right", "c1"},
    {"right enters a formula", "a{1}b", 100, 0, 0, "Right Right", "c1 obj"},
    {"right leaves an object that cannot move", "a{1}b", 100, 0, 0, "Right Right Right", "c2"},
    {"left onto a formula from behind", "a{1}b", 100, 0, 0, "LEnd Left Left", "c1 obj"},
    {"shift jumps over the object", "a{1}b", 100, 0, 0, "Right S-Right", "c2 a1"},
    {"end leaves an active object", "a{1}b", 100, 0, 0, "Right Right End", "c3"},
    {"down from an active object", "a{1}b cd", 45, 0, 0, "Right Right Down", "c5"},
    // Clicks, and moves after them.
    {"click then down", kThreeLines, 45, 0, 0, "Click:21,5 Down", "c6"},
    {"click at a line end then up", kThreeLines, 45, 0, 0, "Click:44,65 Up", "c7"},
    {"typed character then down", kThreeLines, 45, 0, 0, "Right Type:x Down", "c7"},
    {"new paragraph then up", kThreeLines, 45, 0, 0, "Right Right Enter Up", "c0"},
    {"backspace joins lines, then down", kThreeLines, 45, 0, 0, "Down BS Down", "c8"},
    {"delete at a line end, then up", kThreeLines, 45, 0, 0, "Down End Del Up", "c4"},
};

TEST_F(TextCaretTest, KeySequences) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        SetKeyboardRtl(c.keyboardRtl);
        Text* text = Place(c.text, c.width, c.rtl);
        EXPECT_EQ(RunKeys(*owner, dc, c.keys), c.expected);
        EXPECT_EQ(Editor::CheckTextInvariants(*text), "");
    }
}

// Painting between the keys changes nothing the moves depend on: the same sequences end in the
// same place with a paint after every key as without any.
TEST_F(TextCaretTest, KeySequencesGiveTheSameResultWithAndWithoutPainting) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        SetKeyboardRtl(c.keyboardRtl);
        Place(c.text, c.width, c.rtl);
        const std::string painted = RunKeys(*owner, dc, c.keys, /*paint=*/true);
        Place(c.text, c.width, c.rtl);
        EXPECT_EQ(RunKeys(*owner, dc, c.keys, /*paint=*/false), painted);
        EXPECT_EQ(painted, c.expected);
    }
}

TEST_F(TextCaretTest, NoLinesNoDeviceContext) {
    // A block that was never laid out has no line to move to.
    auto lone = documenttest::MakeOwner();
    auto fresh = std::make_unique<LayoutText>(lone.get(), "abc", 100, TestFont());
    EXPECT_EQ(fresh->MoveCaretUp(&dc, 0, 0), 1);
    EXPECT_EQ(fresh->MoveCaretDown(&dc, 0, 0), 1);
    // Without a device context nothing moves, and the answer is 0.
    Text* text = Place(kThreeLines, 45);
    text->SetCaret(5);
    EXPECT_EQ(text->MoveCaretDown(nullptr, 0, 0), 0);
    EXPECT_EQ(text->GetCaret(), 5);
    // A block that is not the caret block goes to its ends and answers 1.
    EXPECT_EQ(fresh->MoveCaretEnd(0, 0, 0, 0), 1);
    EXPECT_EQ(fresh->GetCaret(), 3);
    EXPECT_EQ(fresh->MoveCaretHome(0, 0, 0, 0), 1);
    EXPECT_EQ(fresh->GetCaret(), 0);
}

TEST_F(TextCaretTest, MovesDropThePendingFormat) {
    LayoutText* text = Place(kThreeLines, 45);
    for (const char* keys : {"Right", "Down", "End", "Click:5,5"}) {
        SCOPED_TRACE(keys);
        text->SetPendingFontRaw(TestFont(30));
        RunKeys(*owner, dc, keys);
        EXPECT_FALSE(text->HasPendingFormat());
    }
    // Up from the first line keeps it.
    text->SetCaret(0);
    text->SetPendingFontRaw(TestFont(30));
    EXPECT_EQ(text->MoveCaretUp(&dc, 0, 0), 1);
    EXPECT_TRUE(text->HasPendingFormat());
}

TEST_F(TextCaretTest, CompareCaret) {
    owner = documenttest::MakeOwner();
    LayoutText a(owner.get(), "abc", 100, TestFont());
    LayoutText b(owner.get(), "abc", 100, TestFont());
    a.SetCaret(2);
    b.SetCaret(1);
    EXPECT_EQ(a.CompareCaret(&b), 1);
    EXPECT_EQ(b.CompareCaret(&a), -1);
    b.SetCaret(2);
    EXPECT_EQ(a.CompareCaret(&b), 0);
    documenttest::CallLog log;
    documenttest::ProbeTable table(owner.get(), "t", &log);
    EXPECT_EQ(a.CompareCaret(&table), -1);
}

TEST_F(TextCaretTest, SelectObjectAtCaretAndResizing) {
    LayoutText* text = Place("a{2}b", 100);
    text->SetCaret(1);
    text->SelectObjectAtCaret();
    EXPECT_EQ(text->GetAnchor(), 2);
    EXPECT_TRUE(text->GetFirstObject()->IsSelected());

    text->GetFirstObject()->SetResizeMode(2);
    text->SetObjectResizing(1);
    EXPECT_EQ(owner->IsObjectResizing(), 1);
    EXPECT_EQ(text->GetFirstObject()->GetResizeMode(), 2);
    text->SetObjectResizing(0);
    EXPECT_EQ(owner->IsObjectResizing(), 0);
    EXPECT_EQ(text->GetFirstObject()->GetResizeMode(), 0);
}

struct RectCase {
    const char* name;
    const char* text;
    int rtl;
    int keyboardRtl;
    int caret;
    int x, y, height;
};

TEST_F(TextCaretTest, CaretRectangle) {
    const RectCase cases[] = {
        {"inside a run", "abCD", 0, 0, 1, 10, 0, 20},
        {"at a right-to-left run's logical start", "abCD", 0, 0, 2, 40, 0, 20},
        {"line end, keyboard of the document", "abCD", 0, 0, 4, 40, 0, 20},
        {"line end, keyboard against the document", "abCD", 0, 1, 4, 20, 0, 20},
        {"line start, keyboard against the document", "CDab", 0, 1, 0, 20, 0, 20},
        {"right-to-left document: between the runs", "CDab", 1, 1, 2, 20, 0, 20},
        {"right-to-left document: at the start edge", "CDab", 1, 1, 0, 40, 0, 20},
        {"right-to-left document: end, left-to-right keyboard", "CDab", 1, 0, 4, 20, 0, 20},
        {"second line", kThreeLines, 0, 0, 6, 20, 30, 20},
        {"empty closing line", "ab\xC2\xB6", 0, 0, 3, 0, 30, 20},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetKeyboardRtl(c.keyboardRtl);
        Text* text = Place(c.text, c.text == kThreeLines ? 45 : 100, c.rtl);
        text->SetCaret(c.caret);
        int x = -1, y = -1, height = -1, visible = 0;
        owner->GetCaretRect(&dc, &x, &y, &height, &visible);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(height, c.height);
        // The record the window reads is the rectangle just computed.
        int rx = 0, ry = 0, rh = 0, changed = 0, ok = 0;
        text->GetCaretPosition(&rx, &ry, &rh, &changed, &ok, 1);
        EXPECT_EQ(rx, c.x);
        EXPECT_EQ(ry, c.y);
        EXPECT_EQ(rh, c.height);
    }
}

TEST_F(TextCaretTest, CaretRectangleOfPendingFormatWrappedLineEndAndActiveObject) {
    LayoutText* text = Place(kThreeLines, 45);
    int x = 0, y = 0, height = 0, visible = 0;
    // A pending 32-pixel font (ascent 32, descent 8) stands on the line's base line.
    text->SetCaret(1);
    text->SetPendingFontRaw(TestFont(32));
    text->GetCaretRect(&dc, &x, &y, &height, &visible, 0);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 16 - 32);
    EXPECT_EQ(height, 40);

    // The end of a wrapped line shows at that line's end, not at the next line's start.
    text = Place(kThreeLines, 45);
    RunKeys(*owner, dc, "End");
    text->GetCaretRect(&dc, &x, &y, &height, &visible, 0);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 0);
    RunKeys(*owner, dc, "Right Left");
    text->GetCaretRect(&dc, &x, &y, &height, &visible, 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 30);

    // At an active object the object's own caret offset places it (an inert object: its
    // top-left corner and height).
    text = Place("a{1}b", 100);
    RunKeys(*owner, dc, "Right Right");
    text->GetCaretRect(&dc, &x, &y, &height, &visible, 0);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 16 - 15);
    EXPECT_EQ(height, 20);
}

TEST_F(TextCaretTest, CaretLineBox) {
    Text* text = Place(kThreeLines, 45);
    int left = -1, top = -1, right = -1, bottom = -1;
    text->SetCaret(5);
    text->GetCaretLineInfo(&left, &top, &right, &bottom);
    EXPECT_EQ((std::vector<int>{left, top, right, bottom}), (std::vector<int>{0, 30, 40, 50}));
    // The end position of a wrapped line belongs to the next line here.
    text->SetCaret(4);
    text->GetCaretLineInfo(&left, &top, &right, &bottom);
    EXPECT_EQ(top, 30);
    text->SetCaret(11);
    text->GetCaretLineInfo(&left, &top, &right, &bottom);
    EXPECT_EQ(top, 60);
    // Right to left: the start x is the right edge.
    text = Place("CDab", 100, 1);
    text->GetCaretLineInfo(&left, &top, &right, &bottom);
    EXPECT_EQ((std::vector<int>{left, right}), (std::vector<int>{40, 0}));
}

}  // namespace
