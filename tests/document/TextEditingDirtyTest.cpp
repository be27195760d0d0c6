/*
 * Checks which laid-out lines an edit marks for relayout. Each table row pairs an edit with the
 * marks it must leave; the parameterised test builds a fresh layout, gives it made-up line ends,
 * runs the edit and compares the printed marks. The line ends must be set before the edit, because
 * the marks are numbers of those lines. A separate test covers a change that replaces the marks by
 * a full relayout.
 */
#include <gtest/gtest.h>

#include <functional>

#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "support/DocumentPrinter.h"
#include "support/FakeLines.h"
#include "support/ProbeObject.h"

// Edits mark the laid-out lines they touch, with the change in the number of symbols, for the
// incremental relayout.

namespace {

using documenttest::BuildStyledLayout;
using documenttest::PrintDirtyRanges;
using Editor::Text;

// Three paragraphs of two lines each: lines end at 3, 6 (a paragraph end), 10, 13 (a
// paragraph end), 17 and 20 (the symbol count).
constexpr const char* kThreeParagraphs =
    "\"|aaabbb\xC2\xB6"
    "cccddd\xC2\xB6"
    "eeefff\"";

struct DirtyCase {
    const char* name;
    std::function<void(Text&)> edit;
    // Two line numbers, counted from 0, then the change in symbols: deleting 10 symbols ends in
    // -10, and a colour change, which adds none, ends in 0.
    const char* ranges;
};

void Select(Text& text, int anchor, int caret) {
    text.SetAnchor(anchor);
    text.SetCaret(caret);
}

const DirtyCase kDirtyCases[] = {
    {"typing",
     [](Text& t) {
         Select(t, 8, 8);
         t.TypeChar(u'x', 0, 0, 0, nullptr, nullptr);
     },
     "1-4:1"},
    {"typing twice merges",
     [](Text& t) {
         Select(t, 8, 8);
         t.TypeChar(u'x', 0, 0, 0, nullptr, nullptr);
         // The second insertion adds its 1 to the mark already there, so one range with 2 is
         // expected, not two ranges.
         t.TypeChar(u'y', 0, 0, 0, nullptr, nullptr);
     },
     "1-4:2"},
    {"Enter",
     [](Text& t) {
         Select(t, 8, 8);
         int handled = 0;
         t.NewParagraph(&handled, 0, nullptr);
     },
     "2-3:1"},
    {"deleting one symbol", [](Text& t) { t.DeleteSymbols(8, 1); }, "1-4:-1"},
    {"deleting across paragraphs", [](Text& t) { t.DeleteSymbols(1, 10); }, "0-4:-10"},
    {"deleting in the last paragraph", [](Text& t) { t.DeleteSymbols(18, 2); }, "4-5:-2"},
    {"a character format",
     [](Text& t) {
         Select(t, 15, 18);
         const COLORREF red = 0xFF;
         t.SetColor(red);
     },
     "3-5:0"},
    {"an alignment",
     [](Text& t) {
         Select(t, 8, 12);
         t.SetSelectionAlignment(1);
     },
     "2-3:0"},
    {"an object",
     [](Text& t) {
         Select(t, 8, 8);
         t.InsertObjectPlain(std::make_unique<documenttest::ProbeObject>(2));
     },
     "1-4:1"},
};

class DirtyLines : public testing::TestWithParam<DirtyCase> {};

TEST_P(DirtyLines, CoverWhatTheEditTouched) {
    auto layout = BuildStyledLayout(kThreeParagraphs);
    Text* text = static_cast<Text*>(layout->GetElement(0));
    documenttest::GiveFakeLines(*text, {3, 6, 10, 13, 17, 20});
    // A block already out of date would let the later checks pass without the edit, so a bad start
    // ends the test here.
    ASSERT_EQ(Editor::CheckTextInvariants(*text), "");
    ASSERT_TRUE(text->IsUpToDate());
    GetParam().edit(*text);
    EXPECT_EQ(PrintDirtyRanges(*text), GetParam().ranges);
    EXPECT_FALSE(text->IsUpToDate());
    EXPECT_EQ(Editor::CheckTextInvariants(*text), "");
}

INSTANTIATE_TEST_SUITE_P(TextEditingDirtyTest, DirtyLines, testing::ValuesIn(kDirtyCases),
                         [](const testing::TestParamInfo<DirtyCase>& info) {
                             return documenttest::CaseName(info.param.name);
                         });

TEST(TextEditingDirtyTest, ADefaultAlignmentLaysTheWholeBlockOutAgain) {
    auto layout = BuildStyledLayout(kThreeParagraphs);
    Text* text = static_cast<Text*>(layout->GetElement(0));
    documenttest::GiveFakeLines(*text, {3, 6, 10, 13, 17, 20});
    // Leaves a mark first, so that the empty list below shows it being dropped and not merely
    // never made.
    text->DeleteSymbols(1, 1);
    text->SetDefaultAlignment(2);
    EXPECT_EQ(PrintDirtyRanges(*text), "");
    EXPECT_FALSE(text->IsUpToDate());
}

}  // namespace
