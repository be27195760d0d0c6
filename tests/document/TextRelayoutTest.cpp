/*
 * Checks that laying out only the changed lines of a block gives the same result as laying out all
 * of them. Edits leave dirty ranges of lines with the number of symbols they added or removed, and
 * a recalculation works those ranges off. The tests record lines and height after the incremental
 * pass, then run a full relayout on the same block and compare. Others count shaped characters to
 * see how much work was done, or damage the paragraph records and object chain and expect the next
 * pass to repair them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "document/flow/ExtObject.h"
#include "document/layout/LayoutInvariants.h"
#include "document/objects/FormulaObject.h"
#include "platform/LogFont.h"
#include "support/LayoutKit.h"
#include "support/ProbeObject.h"

namespace {

using documenttest::LineRecords;
using documenttest::LineSplit;
using documenttest::MakeOwner;
using documenttest::TestFont;
using Editor::Text;

class TextRelayoutTest : public documenttest::FakeLayoutTest {
protected:
    TextRelayoutTest() { owner = MakeOwner(400, 20, 30, 30); }

    // The lines a full relayout gives the same text, for comparison.
    std::string FullRelayout(Text& text) {
        int x = 0, y = 0;
        text.RecalcAll(&dc, &x, &y, 0);
        EXPECT_EQ(Editor::CheckTextInvariants(text), "");
        return LineRecords(text) + "height " + std::to_string(text.GetHeight());
    }
};

// Ranges already present, the one added, and the list expected afterwards. The ranges in "before"
// are themselves put in through AddDirtyRange, so they are listed in order and with gaps that keep
// them from merging early.
struct MergeCase {
    const char* name;
    std::vector<Text::TRecalcedInfo> before;
    Text::TRecalcedInfo added;
    std::vector<Text::TRecalcedInfo> after;
};

TEST_F(TextRelayoutTest, MergesDirtyRanges) {
    const MergeCase cases[] = {
        {"into an empty array", {}, {3, 4, 1}, {{3, 4, 1}}},
        {"a range ending right before merges", {{7, 9, 2}}, {10, 12, 3}, {{7, 12, 5}}},
        {"a range starting right after stays", {{7, 9, 2}}, {5, 6, 1}, {{5, 6, 1}, {7, 9, 2}}},
        {"overlapping", {{7, 9, 2}}, {8, 15, -1}, {{7, 15, 1}}},
        {"spanning several", {{1, 2, 1}, {5, 6, 1}, {9, 9, 1}}, {2, 7, 1}, {{1, 7, 3}, {9, 9, 1}}},
        {"ending inside the next", {{1, 1, 0}, {5, 8, 4}}, {3, 6, 1}, {{1, 1, 0}, {3, 8, 5}}},
        {"behind every range", {{1, 1, 0}}, {4, 5, 2}, {{1, 1, 0}, {4, 5, 2}}},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto text = Make("a", 100);
        for (const auto& r : c.before) text->AddDirtyRange(r.firstLine, r.lastLine, r.symbolDelta);
        text->AddDirtyRange(c.added.firstLine, c.added.lastLine, c.added.symbolDelta);
        EXPECT_EQ(text->GetDirtyRanges(), c.after);
    }
}

TEST_F(TextRelayoutTest, TypingRelaysOutOnlyTheEditedParagraph) {
    // Three paragraphs of five lines each ("aaaa " per line at width 50).
    std::string spec;
    for (int p = 0; p < 3; ++p) {
        for (int l = 0; l < 5; ++l) spec += "aaaa ";
        spec += "\xC2\xB6";
    }
    auto text = Make(spec, 50);
    Recalc(*text);
    // Three paragraphs of five lines make fifteen, and the last paragraph end is followed by one
    // empty line.
    ASSERT_EQ(text->GetLineCount(), 16);
    const int lastEnd = text->GetLine(15).endPos;

    // Typing in line 7 (the middle of the second paragraph) marks lines 6 to 10: the line
    // before, the rest of the paragraph and the first line of the next one.
    text->InsertRaw(text->GetLine(6).endPos + 2, u'b');
    ASSERT_EQ(text->GetDirtyRanges().size(), 1u);
    EXPECT_EQ(text->GetDirtyRanges()[0], (Text::TRecalcedInfo{6, 10, 1}));
    // The first layout shaped the whole text, so the count has to start again here to measure the
    // edit alone.
    engine.ResetCounts();
    Recalc(*text);
    // Five lines of about five symbols were shaped again, not the sixteen lines.
    EXPECT_LE(engine.ShapedCharacters(), 5 * 6 + 5);
    // The last line was not laid out again, yet its end must move by the one symbol inserted
    // before it.
    EXPECT_EQ(text->GetLine(text->GetLineCount() - 1).endPos, lastEnd + 1);
    const std::string incremental =
        LineRecords(*text) + "height " + std::to_string(text->GetHeight());
    EXPECT_EQ(incremental, FullRelayout(*text));
}

// One edit of a sequence: inserts (code) or deletes (code 0) at a position.
struct Edit {
    int pos;
    char16_t code;
};

// Edits applied one after the other. With relayoutBetween each gets its own pass; without it the
// dirty ranges gather and one pass has to settle them together.
struct SequenceCase {
    const char* name;
    const char* text;
    int width;
    std::vector<Edit> edits;
    bool relayoutBetween;
};

TEST_F(TextRelayoutTest, EditsGiveTheLinesOfAFullRelayout) {
    const char16_t P = Editor::kParagraphEnd;
    // Each position counts in the text as the edits before it left it. In "joining paragraphs" the
    // first deletion takes the paragraph end at 2, which moves the second one from 5 to 4, where
    // the next edit finds it. In "around an object" the x goes in at 3 and pushes the object to 4,
    // so the y at 5 lands directly behind it.
    const SequenceCase cases[] = {
        {"typing at the start",
         "aa bb cc\xC2\xB6"
         "dd ee",
         50,
         {{0, 'x'}, {1, 'y'}, {2, ' '}},
         false},
        {"typing at the end",
         "aa bb\xC2\xB6"
         "cc",
         40,
         {{8, 'x'}, {9, ' '}, {10, 'y'}},
         true},
        {"a new paragraph", "aa bb cc dd", 50, {{3, P}}, false},
        {"joining paragraphs",
         "aa\xC2\xB6"
         "bb\xC2\xB6"
         "cc",
         50,
         {{2, 0}, {4, 0}},
         false},
        {"an empty paragraph", "aa bb", 50, {{2, P}, {3, P}}, true},
        {"deleting the last paragraph end", "aa\xC2\xB6", 50, {{2, 0}}, false},
        {"typing after the last paragraph end", "aa\xC2\xB6", 50, {{3, 'b'}, {4, 'c'}}, true},
        {"edits in two places",
         "aa bb\xC2\xB6"
         "cc dd\xC2\xB6"
         "ee ff",
         40,
         {{1, 'x'}, {14, 'y'}},
         false},
        {"deleting everything", "ab", 50, {{1, 0}, {0, 0}}, false},
        {"deleting a whole last line", "aa bb", 30, {{4, 0}, {3, 0}}, true},
        {"deleting what follows the last paragraph end",
         "aa\xC2\xB6"
         "b",
         50,
         {{3, 0}},
         true},
        {"typing into an empty block", "", 50, {{0, 'a'}, {1, P}, {2, 'b'}}, true},
        {"around an object", "aa {2} bb", 60, {{3, 'x'}, {5, 'y'}}, false},
        {"right to left words", "ab CD EF", 50, {{4, 'X'}, {0, 'z'}}, false},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto text = Make(c.text, c.width);
        Recalc(*text);
        for (const Edit& edit : c.edits) {
            if (edit.code) {
                // Capital letters stand for right to left characters in these texts, so the flag
                // is set for them and a typed X joins the run of "CD".
                text->InsertRaw(edit.pos, edit.code, edit.code >= 'A' && edit.code <= 'Z');
            } else {
                text->DeleteRaw(edit.pos);
            }
            if (c.relayoutBetween) Recalc(*text);
        }
        Recalc(*text);
        // The string is built before FullRelayout, which replaces the lines it describes.
        const std::string incremental =
            LineRecords(*text) + "height " + std::to_string(text->GetHeight());
        EXPECT_EQ(incremental, FullRelayout(*text)) << LineSplit(*text);
    }
}

TEST_F(TextRelayoutTest, ParagraphFormatsFollowTheirParagraphs) {
    auto text = Make(
        "aa bb\xC2\xB6"
        "cc dd\xC2\xB6"
        "ee ff",
        50);
    text->Paragraphs()[1] = {1, 1.0f, 10, 0};
    text->Paragraphs()[2] = {0, 2.0f, 20, 0};
    Recalc(*text);
    // Edits before a paragraph with its own format keep each line with its paragraph.
    text->InsertRaw(0, Editor::kParagraphEnd);
    // The paragraph end put in at 0 makes four paragraphs out of three. The records are written
    // again one place further down, so the format with offset 10 moves from 1 to 2 and the one
    // with offset 20 from 2 to 3.
    text->Paragraphs()[1] = {0, 1.0f, 0, 0};
    text->Paragraphs()[2] = {1, 1.0f, 10, 0};
    text->Paragraphs()[3] = {0, 2.0f, 20, 0};
    Recalc(*text);
    const std::string incremental = LineRecords(*text);
    EXPECT_EQ(text->GetLineParagraphFormat(text->GetLineCount() - 1).leftOffset, 20);
    EXPECT_EQ(incremental + "height " + std::to_string(text->GetHeight()), FullRelayout(*text));
}

TEST_F(TextRelayoutTest, ARangeWithAnImpossibleDeltaRelaysOutSafely) {
    auto text = Make(
        "aa bb cc\xC2\xB6"
        "dd",
        40);
    Recalc(*text);
    // A delta that would put the range's end before its start.
    text->AddDirtyRange(1, 1, -1000);
    text->Invalidate(0);
    int x = 0, y = 0;
    text->Recalc(&dc, &x, &y, 0, 0);
    EXPECT_EQ(Editor::CheckTextInvariants(*text), "");
}

TEST_F(TextRelayoutTest, ClearedRangesRelayEveryLine) {
    auto text = Make("aa bb cc dd", 40);
    Recalc(*text);
    const std::string before = LineRecords(*text);
    engine.ResetCounts();
    // The returned lines are not needed here; the call is made for the number of characters a full
    // relayout shapes.
    FullRelayout(*text);
    const long whole = engine.ShapedCharacters();
    text->ClearDirtyRanges();
    engine.ResetCounts();
    Recalc(*text);
    EXPECT_EQ(LineRecords(*text), before);
    // An equal count shows that clearing the ranges means laying out the whole block, not that
    // nothing is left to do.
    EXPECT_EQ(engine.ShapedCharacters(), whole);
}

TEST_F(TextRelayoutTest, BlocksWithoutLinesAreLaidOutWhole) {
    // A copy or a pasted block has symbols and no lines, and may claim to be up to date.
    Text fresh(owner.get(), nullptr, 0, 0);
    fresh.SetWidth(40);
    for (char16_t c : std::u16string(u"aa bb cc")) fresh.AppendSymbol(c, 0);
    // AppendSymbol leaves the style run as it is, so its length is set by hand to cover the
    // symbols.
    fresh.GetStyle(0)->length = fresh.GetSymbolCount();
    // The block calls itself up to date while it has no lines, so that claim alone must not decide
    // whether a layout is needed.
    ASSERT_TRUE(fresh.IsUpToDate());
    ASSERT_EQ(fresh.GetLineCount(), 0);
    Recalc(fresh);
    EXPECT_EQ(LineSplit(fresh), "aa /bb /cc");

    auto copy = Make("aa bb cc", 40);
    Recalc(*copy);
    EXPECT_EQ(LineSplit(*copy), "aa /bb /cc");
    // Symbols appended behind the laid-out lines are laid out too.
    copy->AppendSymbol('d', 0);
    copy->GetStyle(0)->length += 1;
    Recalc(*copy);
    EXPECT_EQ(LineSplit(*copy), "aa /bb /ccd");
}

TEST_F(TextRelayoutTest, PendingFormatRaisesTheCaretLine) {
    auto text = Make(
        "aa\xC2\xB6"
        "bb",
        100);
    Recalc(*text);
    text->SetPendingFontRaw(TestFont(40));
    text->SetCaretRaw(4);
    text->AddDirtyPosition(4, 0);
    Recalc(*text);
    // 40-pixel em: ascent 40, descent 10 in the recording context.
    EXPECT_EQ(text->GetLine(1).ascent, 40);
    EXPECT_EQ(text->GetLineHeight(1), 50);
    EXPECT_EQ(text->GetLineHeight(0), 20);
}

TEST_F(TextRelayoutTest, HeightIsThePagedBottomOfTheLastLine) {
    std::string spec;
    for (int i = 0; i < 40; ++i) spec += "a ";
    auto text = Make(spec, 20);
    const int y = Recalc(*text);
    EXPECT_EQ(text->GetHeight(), text->GetLineBottom(text->GetLineCount() - 1));
    EXPECT_EQ(y, text->GetHeight());
    // The bottom kept in the line record leaves out what paging adds. Forty lines are enough to
    // make the two values differ, so a height taken from the record would be caught.
    EXPECT_GT(text->GetHeight(), text->GetLine(text->GetLineCount() - 1).bottom);
}

// --- Repairs.

TEST_F(TextRelayoutTest, RepairsBringParagraphsAndObjectsInStep) {
    struct ParagraphCase {
        int records;
    } paragraphs[] = {{1}, {2}, {3}, {7}};
    // The text has two paragraph ends and so three paragraphs. The record counts are too small,
    // right and too large, and the pass must arrive at three from each.
    for (const ParagraphCase& c : paragraphs) {
        auto text = Make(
            "a\xC2\xB6"
            "b\xC2\xB6"
            "c",
            100);
        text->Paragraphs().resize(static_cast<size_t>(c.records), {0, 1.0f, 0, 0});
        // The second flag asks for the paragraph records to be checked, the first one, used
        // further down, for the object chain. The next Recalc does the repair.
        text->ResetChainFlags(0, 1);
        Recalc(*text);
        EXPECT_EQ(text->GetParagraphCount(), 3);
        EXPECT_FALSE(text->NeedsParagraphResync());
    }

    // Three placeholders, one object: the repair makes formulas in the block's formula format.
    auto text = Make("a{2}b", 100);
    // InsertRaw puts in the symbol without an object. The placeholders then stand at 0, 2 and 4;
    // the one existing object falls to the first, and formulas are made for 2 and 4.
    text->InsertRaw(0, Editor::kObjectPlaceholder);
    text->InsertRaw(4, Editor::kObjectPlaceholder);
    const LOGFONTW formulaFont = MakeLogFont(u"Times New Roman", -21);
    text->SetFormulaFont(&formulaFont, 0x123456);
    text->ResetChainFlags(1, 0);
    Recalc(*text);
    EXPECT_EQ(text->GetObjectCount(), 3);
    for (int pos : {2, 4}) {
        ASSERT_EQ(text->GetExtObjAt(pos)->GetType(), Editor::kFormulaObject);
        const auto* formula = static_cast<const Editor::FormulaObject*>(text->GetExtObjAt(pos));
        LOGFONTW font;
        formula->GetFont(&font);
        EXPECT_TRUE(SameLogFont(font, formulaFont));
        formula->GetSecondFont(&font);
        EXPECT_TRUE(SameLogFont(font, formulaFont));
        COLORREF color = 0;
        formula->GetColor(&color);
        EXPECT_EQ(color, 0x123456u);
    }

    // Objects behind the last placeholder go; the active object and cursors are let go first.
    Editor::ExtObject* last = text->GetExtObjAt(4);
    text->SetActiveObject(last);
    // The caret goes behind the object so that the reset seats the edit cursor on it. It returns
    // to 4 before the deletion, because the text will have only four symbols left.
    text->SetCaretRaw(5);
    text->ResetEditCursor();
    ASSERT_EQ(text->GetEditCursor().object, last);
    text->SetCaretRaw(4);
    // DeleteRaw takes the placeholder and leaves its object in the chain, which makes three
    // objects for two placeholders.
    text->DeleteRaw(4);
    text->ResetChainFlags(1, 0);
    Recalc(*text);
    EXPECT_EQ(text->GetObjectCount(), 2);
    EXPECT_EQ(text->GetActiveObjectRaw(), nullptr);
    EXPECT_EQ(text->GetEditCursor().object, nullptr);
}

TEST_F(TextRelayoutTest, AFailedRelayoutIsTriedAgain) {
    // A character that cannot be shaped, typed into laid-out text: the range's relayout stops,
    // the block stays consistent and out of date, and lays out once the character is gone.
    auto text = Make(
        "aa bb\xC2\xB6"
        "cc dd",
        40);
    Recalc(*text);
    text->InsertRaw(4, ScriptFakeEngine::kFailing);
    int x = 0, y = 0;
    text->Recalc(&dc, &x, &y, 0, 0);
    EXPECT_FALSE(text->IsUpToDate());
    EXPECT_EQ(Editor::CheckTextInvariants(*text), "");
    // The second pass must fail in the same way; a failure that marked the block as done would
    // leave it with unfinished lines.
    text->Recalc(&dc, &x, &y, 0, 0);
    EXPECT_FALSE(text->IsUpToDate());
    text->DeleteRaw(4);
    Recalc(*text);
    EXPECT_TRUE(text->IsUpToDate());
    EXPECT_EQ(LineSplit(*text), "aa /bb\xC2\xB6/cc /dd");
}

}  // namespace
