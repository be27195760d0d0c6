/*
 * Checks the text block model by calling it directly: its symbols, style runs, paragraphs,
 * embedded objects, lines and the ranges of lines waiting for a new layout. Most tests build a
 * layout from a quoted notation, take a text block out of it and compare the block's answers with
 * positions counted by hand. Built blocks have no lines, so AddLines puts in a fixed set of three
 * where a test needs them. The join tests change the blocks first and then call Normalize, which
 * merges neighbouring text blocks into one. Dirty ranges gather in the block until they are
 * cleared, and IsUpToDate turns false while they are there.
 */
#include <gtest/gtest.h>

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "support/DocumentPrinter.h"
#include "support/ProbeObject.h"

namespace {

using documenttest::BuildLayout;
using documenttest::PrintLayout;
using Editor::Text;

// The cast is unchecked, so element 0 must be a text block. The pointer is valid only as long as
// the layout keeps that block.
Text* FirstText(Editor::Layout& layout) {
    return static_cast<Text*>(layout.GetElement(0));
}

TEST(TextModelTest, ConstructionAndReset) {
    Editor::Layout owner(nullptr, nullptr, 0, 0);
    Text text(&owner, nullptr, 0, 1);
    // A block without symbols still has one style run, of length 0, and one paragraph.
    EXPECT_EQ(text.GetSymbolCount(), 0);
    ASSERT_EQ(text.GetStyleCount(), 1);
    EXPECT_EQ(text.GetStyle(0)->length, 0);
    ASSERT_EQ(text.GetParagraphCount(), 1);
    EXPECT_EQ(text.GetParagraph(0), (Text::TParagraphInfo{1, 1.0f, 0, 0}));
    EXPECT_TRUE(text.IsUpToDate());

    LOGFONTW font;
    font.lfHeight = -20;
    text.Reset(&font, 0x0000FF, nullptr, 0);
    ASSERT_EQ(text.GetStyleCount(), 1);
    EXPECT_EQ(text.GetStyle(0)->font.lfHeight, -20);
    EXPECT_EQ(text.GetStyle(0)->color, 0x0000FFu);
    EXPECT_EQ(text.GetParagraphCount(), 1);
    EXPECT_EQ(Editor::CheckTextInvariants(text), "");
}

TEST(TextModelTest, ClearDeletesObjectsAndForgetsEveryPointerToThem) {
    // An object takes one symbol position, so the three objects stand at 1, 3 and 5 and the caret
    // at 6.
    auto layout = BuildLayout(R"("a{2}b{3}c{2}|")");
    Text* text = FirstText(*layout);
    ASSERT_EQ(text->GetObjectCount(), 3);
    // The active object and the cursors are set first, so that the null checks after Clear show
    // pointers being dropped and not ones that were null from the start.
    text->SetActiveObject(text->GetExtObjAt(3));
    text->ResetEditCursor();
    text->ResetObjectCursor();
    ASSERT_NE(text->GetEditCursor().object, nullptr);

    text->Clear();
    EXPECT_EQ(text->GetFirstObject(), nullptr);
    EXPECT_EQ(text->GetFirstObjectPos(), 0);
    EXPECT_EQ(text->GetActiveObjectRaw(), nullptr);
    EXPECT_EQ(text->GetEditCursor().object, nullptr);
    EXPECT_EQ(text->GetFormatCursor().object, nullptr);
    EXPECT_EQ(text->GetLineCount(), 0);
    EXPECT_EQ(text->GetRunList(), nullptr);
    EXPECT_EQ(text->GetParagraphCount(), 1);
}

TEST(TextModelTest, TextBufferAndSeparators) {
    auto layout = BuildLayout(R"("ab")");
    EXPECT_EQ(FirstText(*layout)->GetTextBuffer(), u"ab");
    EXPECT_FALSE(FirstText(*layout)->ContainsSeparator());
    // The temporary layout lives until the end of the full expression, so the block pointer is
    // still good for this one call.
    EXPECT_TRUE(FirstText(*BuildLayout(R"("a b")"))->ContainsSeparator());
    // The literal is split because b is a hex digit: written together, the escape before it would
    // take it in. The paragraph end followed by "ef" is split for the same reason.
    EXPECT_TRUE(FirstText(*BuildLayout("\"a\xE2\x80\x93"
                                       "b\""))
                    ->ContainsSeparator());  // en dash
    EXPECT_FALSE(FirstText(*BuildLayout(R"("")"))->ContainsSeparator());
}

// Lines of "ab cd\u00b6ef" broken after "ab " and at the paragraph end, with one run per line.
void AddLines(Text& text) {
    auto runs = std::make_unique<Text::TRunInfo>();
    runs->length = 3;
    runs->next = std::make_unique<Text::TRunInfo>();
    runs->next->length = 3;
    runs->next->next = std::make_unique<Text::TRunInfo>();
    runs->next->next->length = 2;
    // Taken before the move, which leaves runs null. The nodes stay where they are on the heap, so
    // the lines can point into the chain.
    Text::TRunInfo* first = runs.get();
    text.SetRunList(std::move(runs));
    Text::TLineInfo line;
    line.firstRun = first;
    line.endPos = 3;
    line.bottom = 30;
    line.ascent = 24;
    text.AppendLine(line);
    // A line that ends a paragraph has the position of the paragraph end symbol as its endPos.
    // That symbol is at 5, so the next line starts at 6, while the run of this line has length 3
    // because it counts the symbol.
    line.endPos = 5;
    line.firstRun = first->next.get();
    line.endsParagraph = 1;
    line.top = 30;
    line.bottom = 60;
    line.ascent = 22;
    text.AppendLine(line);
    // The variable is reused, so the third line keeps endsParagraph 1 and ascent 22 from the
    // second.
    line.endPos = 8;
    line.firstRun = first->next->next.get();
    line.top = 60;
    line.bottom = 90;
    text.AppendLine(line);
}

TEST(TextModelTest, IndexQueries) {
    auto layout = BuildLayout(
        "\"ab cd\xC2\xB6"
        "ef\"");
    Text* text = FirstText(*layout);
    AddLines(*text);

    struct Case {
        int pos;
        int line;
        int lineAtEnd;  // with the caret shown at the end of a wrapped line
    };
    const Case cases[] = {
        {0, 0, 0},   {2, 0, 0}, {3, 1, 0},  // the start of a wrapped line
        {5, 1, 1},                          // the paragraph end symbol
        {6, 2, 2},   {8, 2, 2},             // the symbol count
        {9, -1, -1},
    };
    for (const Case& c : cases) {
        // The flag is state of the block and changes what LineOfPosition answers, so it is set
        // before each query.
        text->SetCaretAtLineEnd(0);
        EXPECT_EQ(text->LineOfPosition(c.pos), c.line) << c.pos;
        text->SetCaretAtLineEnd(1);
        EXPECT_EQ(text->LineOfPosition(c.pos), c.lineAtEnd) << c.pos;
    }
    text->SetCaretAtLineEnd(0);

    EXPECT_EQ(text->ParagraphOfLine(0), 0);
    EXPECT_EQ(text->ParagraphOfLine(2), 1);
    EXPECT_EQ(text->ParagraphOfLine(3), -1);
    // The paragraph end symbol at 5 belongs to the paragraph it closes; the next one starts at 6.
    EXPECT_EQ(text->ParagraphOfPosition(5), 0);
    EXPECT_EQ(text->ParagraphOfPosition(6), 1);
    EXPECT_EQ(text->ParagraphOfPosition(8), -1);  // the end position has none
    EXPECT_EQ(text->ParagraphOfPosition(-1), -1);
    EXPECT_EQ(text->GetLineAscent(1), 22);
    EXPECT_EQ(text->GetLineAscent(-1), -1);
    EXPECT_EQ(text->GetLineAscent(3), -1);

    Text::TRunInfo* run = nullptr;
    int runs = 0, start = 0, length = 0;
    text->GetLineSpan(4, &run, &runs, &start, &length);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(length, 2);
    text->GetLineSpan(7, &run, &runs, &start, &length);
    EXPECT_EQ(start, 6);  // after the paragraph end
    EXPECT_EQ(length, 3);

    // Without lines even position 0 has no line, though it is a valid caret position.
    EXPECT_EQ(FirstText(*BuildLayout(R"("")"))->LineOfPosition(0), -1);
}

TEST(TextModelTest, StyleLookups) {
    auto layout = BuildLayout(R"("abcdefghi")");
    Text* text = FirstText(*layout);
    // The single run covers all nine symbols at first. It is cut to 2 before runs of 3 and 4 are
    // added, so the lengths still sum to 9.
    text->GetStyle(0)->length = 2;
    Editor::TextStyle style;
    style.length = 3;
    text->AppendStyle(style);
    style.length = 4;
    text->AppendStyle(style);
    // Runs [0,2) [2,5) [5,9); a boundary belongs to the run that starts there.
    const int expected[] = {0, 0, 1, 1, 1, 2, 2, 2, 2, 2};
    // The loop goes on to 9, the end position, which belongs to the last run.
    for (int pos = 0; pos <= 9; ++pos) {
        EXPECT_EQ(text->StyleOfPositionFromStart(pos), expected[pos]) << pos;
        EXPECT_EQ(text->StyleOfPositionCached(pos), expected[pos]) << pos;
    }
    EXPECT_EQ(text->StyleOfPositionCached(1), 0);  // back before the cached run
    // The arguments 1 and 2 fit the run with index 1, which starts at 2. Position 6 lies past its
    // end at 5, so the answer is the run after it.
    EXPECT_EQ(text->StyleOfPosition(6, 1, 2), 2);

    int index = -1, start = -1;
    text->StyleBeforePosition(2, &index, &start);
    EXPECT_EQ(index, 0);  // the symbol before position 2 is in the first run
    EXPECT_EQ(start, 0);
    text->StyleBeforePosition(3, &index, &start);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(start, 2);
    // Nothing stands before position 0, and the first run is the answer instead of a failure.
    text->StyleBeforePosition(0, &index, &start);
    EXPECT_EQ(index, 0);
}

TEST(TextModelTest, JoinCarriesSymbolsStylesObjectsAndParagraphs) {
    auto layout = BuildLayout("\"a{2}\" \"b\xC2\xB6{3}c\"");
    layout->Normalize();
    ASSERT_EQ(PrintLayout(*layout), "\"|a{2}b\xC2\xB6{3}c\"");
    // Fetched after Normalize, because joining turns two elements into one.
    Text* text = FirstText(*layout);
    EXPECT_EQ(text->GetObjectCount(), 2);
    // The object was at 2 in the second block and moves up by the two symbols of the first: 2 + 2
    // = 4.
    EXPECT_EQ(text->GetObjectPosition(text->GetExtObjAt(4)), 4);
    EXPECT_EQ(Editor::CheckTextInvariants(*text), "");
}

TEST(TextModelTest, JoinParagraphFormats) {
    struct Case {
        const char* name;
        const char* second;
        int junctionAlignment;
    };
    // The first block is one paragraph aligned 0; the second block's paragraphs are aligned 1,
    // 2, ...
    const Case cases[] = {
        {"second of two paragraphs gives its format",
         "\"b\xC2\xB6"
         "c\"",
         1},
        {"second of one paragraph keeps the first's", R"("b")", 0},
        {"second starting with a paragraph end keeps the first's",
         "\"\xC2\xB6"
         "c\"",
         0},
    };
    for (const Case& c : cases) {
        auto layout = BuildLayout(std::string("\"a\" ") + c.second);
        auto* second = static_cast<Text*>(layout->GetElement(1));
        // The formats must be set before Normalize joins the blocks. Numbering from 1 keeps them
        // apart from the first block's 0, so the result shows which side won.
        for (int i = 0; i < second->GetParagraphCount(); ++i) {
            second->SetParagraph(i, {i + 1, 1.0f, 0, 0});
        }
        layout->Normalize();
        Text* text = FirstText(*layout);
        EXPECT_EQ(text->GetParagraph(0).alignment, c.junctionAlignment) << c.name;
        EXPECT_EQ(Editor::CheckTextInvariants(*text), "") << c.name;
    }
}

TEST(TextModelTest, JoiningAnEmptyBlockKeepsOnlyTheOthersStyles) {
    auto layout = BuildLayout(R"("" "ab")");
    auto* second = static_cast<Text*>(layout->GetElement(1));
    second->GetStyle(0)->color = 0x123456;
    // The empty block has a style run of length 0. Simply chaining the runs of both blocks would
    // leave two.
    layout->Normalize();
    Text* text = FirstText(*layout);
    ASSERT_EQ(text->GetStyleCount(), 1);
    EXPECT_EQ(text->GetStyle(0)->color, 0x123456u);

    // Two empty blocks keep the first one's style.
    auto empty = BuildLayout(R"("" "")");
    FirstText(*empty)->GetStyle(0)->color = 0x654321;
    empty->Normalize();
    ASSERT_EQ(FirstText(*empty)->GetStyleCount(), 1);
    EXPECT_EQ(FirstText(*empty)->GetStyle(0)->color, 0x654321u);
}

TEST(TextModelTest, JoinKeepsLaidOutLinesBelowTheFirstBlocksAndMarksTheJunction) {
    auto layout = BuildLayout(
        "\"ab cd\xC2\xB6"
        "ef\" \"ab cd\xC2\xB6"
        "ef\"");
    AddLines(*FirstText(*layout));
    AddLines(*static_cast<Text*>(layout->GetElement(1)));
    layout->Normalize();
    Text* text = FirstText(*layout);
    ASSERT_EQ(text->GetLineCount(), 6);
    // Positions move by the first block's 8 symbols and tops by its height of 90: 3 + 8 = 11, 0 +
    // 90 = 90, and 8 + 8 = 16 for the last line.
    EXPECT_EQ(text->GetLine(3).endPos, 11);
    EXPECT_EQ(text->GetLine(3).top, 90);
    EXPECT_EQ(text->GetLine(5).endPos, 16);
    // The junction: the line before, the first block's last line, and the second block's first
    // paragraph.
    ASSERT_EQ(text->GetDirtyRanges().size(), 1u);
    EXPECT_EQ(text->GetDirtyRanges()[0], (Text::TRecalcedInfo{1, 5, 0}));
    EXPECT_FALSE(text->IsUpToDate());
}

TEST(TextModelTest, JoiningABlockNeverLaidOutDropsTheLines) {
    auto layout = BuildLayout(
        "\"ab cd\xC2\xB6"
        "ef\" \"gh\"");
    AddLines(*FirstText(*layout));
    layout->Normalize();
    // The first block's three lines would cover only part of the joined text, so they go as well.
    EXPECT_EQ(FirstText(*layout)->GetLineCount(), 0);
    EXPECT_FALSE(FirstText(*layout)->IsUpToDate());
}

TEST(DirtyRangeTest, MergesRangesThatTouchBelowAndKeepsThoseAbove) {
    struct Case {
        const char* name;
        std::vector<Text::TRecalcedInfo> before;
        Text::TRecalcedInfo added;
        std::vector<Text::TRecalcedInfo> after;
    };
    // Merging adds up the symbol deltas. Adding 3 to 6 reaches both 2 to 3 and 6 to 7, which gives
    // 2 to 7 with 1 + 1 + 1 = 3. The rule is one-sided: 10 to 12 joins 7 to 9, but 5 to 6 stays
    // apart from 7 to 9.
    const Case cases[] = {
        {"empty", {}, {3, 4, 1}, {{3, 4, 1}}},
        {"before, apart", {{7, 9, 1}}, {5, 6, 2}, {{5, 6, 2}, {7, 9, 1}}},
        {"right after merges", {{7, 9, 1}}, {10, 12, 2}, {{7, 12, 3}}},
        {"overlapping", {{7, 9, 1}}, {8, 8, -1}, {{7, 9, 0}}},
        {"covering two", {{2, 3, 1}, {6, 7, 1}, {20, 21, 5}}, {3, 6, 1}, {{2, 7, 3}, {20, 21, 5}}},
        {"far after", {{2, 3, 1}}, {9, 9, 1}, {{2, 3, 1}, {9, 9, 1}}},
    };
    for (const Case& c : cases) {
        Editor::Layout owner(nullptr, nullptr, 0, 0);
        Text text(&owner, nullptr, 0, 0);
        // The block has no lines here; ranges are kept by number alone. The starting ranges lie
        // apart, so adding them does not merge them.
        for (const auto& r : c.before) text.AddDirtyRange(r.firstLine, r.lastLine, r.symbolDelta);
        text.AddDirtyRange(c.added.firstLine, c.added.lastLine, c.added.symbolDelta);
        EXPECT_EQ(text.GetDirtyRanges(), c.after) << c.name;
    }
}

TEST(DirtyRangeTest, DirtyLinesSpanTheRestOfTheParagraph) {
    auto layout = BuildLayout(
        "\"ab cd\xC2\xB6"
        "ef\"");
    Text* text = FirstText(*layout);
    AddLines(*text);
    text->AddDirtyLines(0, 1);  // line 0 up to the paragraph's end line 1, plus the next
    ASSERT_EQ(text->GetDirtyRanges().size(), 1u);
    EXPECT_EQ(text->GetDirtyRanges()[0], (Text::TRecalcedInfo{0, 2, 1}));
    EXPECT_FALSE(text->IsUpToDate());

    // Without this the next range, 1 to 2, would merge into 0 to 2.
    text->ClearDirtyRanges();
    text->AddDirtyPosition(8, 0);  // the end lies on the last line
    EXPECT_EQ(text->GetDirtyRanges()[0], (Text::TRecalcedInfo{1, 2, 0}));
    text->ClearDirtyRanges();
    // LineOfPosition answers -1 where there is no line; passed on here, it adds no range.
    text->AddDirtyLines(-1, 0);
    EXPECT_TRUE(text->GetDirtyRanges().empty());
}

}  // namespace
