/*
 * Checks how Normalize reshapes a sequence of blocks and where the caret and anchor end up. The
 * table-driven cases go through a text notation: BuildLayout parses the sequence, Normalize runs,
 * and PrintLayout must give the expected string, in which | marks the caret. The join rule is
 * tried separately with positions set on the blocks. Further tests show that construction,
 * AppendElement, InsertElement and Reset leave a valid layout without a call to Normalize, while
 * Clear leaves no block until Normalize runs.
 */
#include <gtest/gtest.h>

#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "support/DocumentPrinter.h"

namespace {

using documenttest::BuildLayout;
using documenttest::PrintLayout;

struct NormalFormCase {
    const char* name;
    const char* before;
    const char* after;
};

// Blocks as read, and the normal form: a text at both ends, texts and tables alternating,
// neighbouring texts joined with the caret and anchor carried over.
const NormalFormCase kNormalFormCases[] = {
    {"single text", R"("a|b")", R"("a|b")"},
    {"lone table", "T1x1", R"("" T1x1["|"] "")"},
    {"two texts join", R"("a|b" "cd")", R"("a|bcd")"},
    // The joined block keeps the first block's caret unless a selection runs through the
    // junction.
    {"the first block's caret is kept", R"("ab" "c|d")", R"("|abcd")"},
    {"three texts join", R"("a" "b" "c|")", R"("|abc")"},
    {"two tables get a text between", "T1x1 T2x1", R"("" T1x1["|"] "" T2x1[""/""] "")"},
    {"table between texts stays", R"("a|" T1x1 "b")", R"("a|" T1x1[""] "b")"},
    {"caret block index follows a join", R"("a" "b" T1x1 "c|")", R"("ab" T1x1[""] "c|")"},
    {"caret block index follows an inserted text", R"(T1x1 T1x1 "c|")",
     R"("" T1x1[""] "" T1x1[""] "c|")"},
    {"paragraph records join",
     "\"a\xC2\xB6"
     "b|\" \"c\"",
     "\"a\xC2\xB6"
     "b|c\""},
};

class NormalFormTest : public testing::TestWithParam<NormalFormCase> {};

TEST_P(NormalFormTest, NormalizeGivesTheNormalForm) {
    auto layout = BuildLayout(GetParam().before);
    layout->Normalize();
    // One comparison covers blocks, contents and caret. A lone T1x1 must print with its caret
    // still in the cell, although the text put before it moves the table from index 0 to 1.
    EXPECT_EQ(PrintLayout(*layout), GetParam().after);
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
}

INSTANTIATE_TEST_SUITE_P(Sequences, NormalFormTest, testing::ValuesIn(kNormalFormCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

// The inputs count from the start of their own block, the two results from the start of the joined
// block, so position 2 in the second block becomes 2 + 2 = 4.
struct JoinCase {
    int caretA, anchorA, caretB, anchorB;
    int caret, anchor;
};

// The join rule for two blocks of two symbols each.
TEST(NormalFormTest, JoinRuleForCaretAndAnchor) {
    // In the first row the blocks select 1 to 2 and 0 to 2, which meet at the junction. The joined
    // caret comes from the first block's anchor, 1, and the joined anchor from the second's, 2 + 2
    // = 4.
    const JoinCase cases[] = {
        {2, 1, 0, 2, 1, 4},  // selection through the junction becomes one
        {0, 0, 1, 1, 0, 0},  // second block's caret not at its start: first block's kept
        {1, 1, 0, 0, 1, 1},  // first block's caret not at its end
        {2, 2, 0, 0, 2, 2},  // touching carets
    };
    for (const JoinCase& c : cases) {
        auto layout = BuildLayout(R"("ab" "cd")");
        layout->GetElement(0)->SetCaret(c.caretA);
        layout->GetElement(0)->SetAnchor(c.anchorA);
        layout->GetElement(1)->SetCaret(c.caretB);
        layout->GetElement(1)->SetAnchor(c.anchorB);
        layout->Normalize();
        // Fatal, because the checks below are meaningful only if element 0 is the joined block.
        ASSERT_EQ(layout->GetCount(), 1);
        EXPECT_EQ(layout->GetElement(0)->GetSymbolCount(), 4);
        EXPECT_EQ(layout->GetElement(0)->GetCaret(), c.caret)
            << c.caretA << c.anchorA << c.caretB << c.anchorB;
        EXPECT_EQ(layout->GetElement(0)->GetAnchor(), c.anchor)
            << c.caretA << c.anchorA << c.caretB << c.anchorB;
    }
}

TEST(NormalFormTest, NewLayoutHoldsOneEmptyText) {
    Editor::Layout layout(nullptr, nullptr, 0, 0);
    ASSERT_EQ(layout.GetCount(), 1);
    EXPECT_EQ(layout.GetElement(0)->GetType(), Editor::kTextBlock);
    EXPECT_TRUE(layout.IsEmpty());
    EXPECT_EQ(Editor::CheckLayoutInvariants(layout), "");

    // Clear goes below the one-text minimum, and IsEmpty must hold for no blocks as well as for
    // one empty text.
    layout.Clear();
    EXPECT_EQ(layout.GetCount(), 0);
    EXPECT_TRUE(layout.IsEmpty());
    layout.Normalize();
    EXPECT_EQ(layout.GetCount(), 1);
    EXPECT_TRUE(layout.IsEmpty());
    EXPECT_EQ(Editor::CheckLayoutInvariants(layout), "");

    // A right-to-left layout's first paragraph is right-aligned.
    Editor::Layout rtl(nullptr, nullptr, 1, 0);
    EXPECT_EQ(static_cast<Editor::Text*>(rtl.GetElement(0))->GetParagraph(0).alignment, 2);
}

TEST(NormalFormTest, InsertingBlocksKeepsTheNormalForm) {
    auto layout = BuildLayout(R"("ab|")");
    auto table = std::make_unique<Editor::Table>(layout.get(), nullptr, 0, 0, 1);
    table->BuildGrid(2, 2);
    layout->AppendElement(std::move(table));
    // The empty text after the table was not inserted here; appending added it so that the layout
    // ends in a text.
    EXPECT_EQ(PrintLayout(*layout), R"("ab|" T2x2[""/""/""/""] "")");
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");

    // The new text joins the one behind it. As the first block, it passes on its caret at 0,
    // because the old caret at 2 is not at the junction.
    layout->InsertElement(0, layout->MakeText(0));
    EXPECT_EQ(PrintLayout(*layout), R"("|ab" T2x2[""/""/""/""] "")");
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
}

TEST(NormalFormTest, ResetLeavesOneTextInTheDefaultFont) {
    auto layout = BuildLayout(R"("ab" T1x1 "c|")");
    LOGFONTW font;
    font.lfHeight = -13;
    layout->Reset(&font, 0x00112233, &font, 0x00445566);
    ASSERT_EQ(layout->GetCount(), 1);
    auto* text = static_cast<Editor::Text*>(layout->GetElement(0));
    ASSERT_EQ(text->GetStyleCount(), 1);
    EXPECT_EQ(text->GetStyle(0)->font.lfHeight, -13);
    EXPECT_EQ(text->GetStyle(0)->color, 0x00112233u);
    // The one style stays although it covers no symbols, since a text without a style breaks an
    // invariant.
    EXPECT_EQ(text->GetStyle(0)->length, 0);
    EXPECT_EQ(text->GetParagraphCount(), 1);
    // The caret was in block 2 before, an index that a single block no longer has.
    EXPECT_EQ(layout->GetCaretElement(), 0);
    EXPECT_FALSE(layout->IsUpToDate());
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
}

}  // namespace
