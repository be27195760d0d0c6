#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/flow/EditorOperation.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "document/objects/FormulaObject.h"
#include "document/objects/ScribedFormulaObject.h"
#include "document/objects/ScribedImageObject.h"
#include "document/record/DocumentLimits.h"
#include "formula/row/MESequence.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/ScriptFakeEngine.h"
#include "support/DocumentPrinter.h"
#include "support/ElementPrinter.h"
#include "support/KeyScript.h"
#include "support/LayoutRecordBytes.h"
#include "support/ProbeObject.h"
#include "support/TextKeyScript.h"

// Numbered formulas and captioned pictures in paragraph blocks: insertion, the caret between
// the number and the formula, keys, the picture a captioned picture receives, find, copies and
// pastes, with no layout or drawing pass between the edits.

namespace {

using documenttest::BuildStyledLayout;
using documenttest::CaptionedAt;
using documenttest::CaretText;
using documenttest::PlayTextKeys;
using documenttest::PrintLayout;
using Editor::ExtObject;
using Editor::FormulaObject;
using Editor::Layout;
using Editor::ScribedExtObject;
using Editor::ScribedFormulaObject;
using Editor::Text;

// The formula part's row, without caret marks.
std::string FormulaRow(const ScribedFormulaObject& object) {
    std::string printed = formulatest::PrintElement(*object.GetFormula()->GetRootRow());
    std::erase_if(printed, [](char c) { return c == '|'; });
    return printed;
}

struct KeyCase {
    const char* name;
    const char* start;
    const char* keys;
    const char* expected;
};

class ScribedKeysTest : public testing::TestWithParam<KeyCase> {};

// Every key is followed by the invariant check, captions included; nothing lays the blocks out
// in between.
TEST_P(ScribedKeysTest, KeysGoToThePartThatHoldsTheCaret) {
    const KeyCase& c = GetParam();
    auto layout = BuildStyledLayout(c.start);
    ASSERT_EQ(PlayTextKeys(*layout, c.keys), "");
    EXPECT_EQ(PrintLayout(*layout), c.expected);
}

const KeyCase kKeyCases[] = {
    // A new numbered formula stands before the caret with the number "(1.1)" typed into it and
    // the caret in its (empty) formula.
    {"new numbered formula", R"*("a|b")*", "<NF:0>", R"*("a|{5:"(1.1)|"}b")*"},
    {"right from the formula enters the number at its start", R"*("a|b")*", "<NF:0><R>",
     R"*("a|{5:"|(1.1)"}b")*"},
    {"typing in the number", R"*("a|b")*", "<NF:0><R>12", R"*("a|{5:"12|(1.1)"}b")*"},
    // Five steps through the number, then out of the object.
    {"right at the number's end leaves the object", R"*("a|b")*", "<NF:0><R><R><R><R><R><R><R>",
     R"*("a{5:"(1.1)|"}|b")*"},
    {"left from the number goes back into the formula", R"*("a|b")*", "<NF:0><R><L>",
     R"*("a|{5:"|(1.1)"}b")*"},
    {"left at the formula's start leaves the object", R"*("a|b")*", "<NF:0><L>",
     R"*("a|{5:"(1.1)|"}b")*"},
    // Number on the left: the formula is the right part, the number is entered at its end.
    {"number on the left entered from the formula", R"*("a|b")*", "<NF:1><L>x",
     R"*("a|{5:"(1.1)x|"}b")*"},
    {"shift at the formula's edge stays in the formula", R"*("a|b")*", "<NF:0><S-R><S-R>",
     R"*("a|{5:"(1.1)|"}b")*"},
    {"backspace in an empty formula keeps the object", R"*("a|b")*", "<NF:0><BS><BS>",
     R"*("a|{5:"(1.1)|"}b")*"},
    {"backspace and delete in the number", R"*("a|b")*", "<NF:0><R><R><R><BS><DEL>",
     R"*("a|{5:"(|1)"}b")*"},
    // The number is no block of the layout: delete at its end must leave the blocks after the
    // paragraph alone.
    {"delete at the number's end keeps the next block", R"*("a|b" T1x1["x"] "c")*",
     "<NF:0><R><R><R><R><R><R><DEL>", R"*("a|{5:"(1.1)|"}b" T1x1["x"] "c")*"},
    {"enter in the number starts a caption paragraph", R"*("a|b")*", "<NF:0><R><R><NL>",
     "\"a|{5:\"(\u00b6|1.1)\"}b\""},
    {"a numbered formula inside a number", R"*("a|b")*", "<NF:0><R><NF:1>",
     R"*("a|{5:"|{5:"(1.1)|"}(1.1)"}b")*"},
    {"a selection is replaced", R"*("a^bc|d")*", "<NF:1>", R"*("a|{5:"(1.1)|"}d")*"},
    // A captioned picture takes its caption's keys; a picture inserted while it is active
    // becomes its own and nothing goes into the text.
    {"captioned picture typed into", R"*("a|b")*", "<CP:1>xy<BS>z", R"*("a|{6:"xz|"}b")*"},
    {"picture into a captioned picture", R"*("a|b")*", "<CP:0>x<O:2>", R"*("a|{6:"x|"}b")*"},
    {"captioned picture left by the caret", R"*("a|b")*", "<CP:1>x<R>", R"*("a{6:"x|"}|b")*"},
};

INSTANTIATE_TEST_SUITE_P(Keys, ScribedKeysTest, testing::ValuesIn(kKeyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                             return documenttest::CaseName(info.param.name);
                         });

TEST(ScribedObjectsTest, TheNumberAndTheFormulaTakeTheirOwnKeysAndFormats) {
    auto layout = BuildStyledLayout(R"*("a|b")*");
    ASSERT_EQ(PlayTextKeys(*layout, "<NF:0>x+1"), "");
    auto* numbered = static_cast<ScribedFormulaObject*>(CaptionedAt(*layout, 1));
    ASSERT_NE(numbered, nullptr);
    EXPECT_EQ(numbered->IsCaretInNumber(), 0);
    EXPECT_EQ(FormulaRow(*numbered), "S[x,+,1]");
    EXPECT_EQ(layout->GetActiveObject(), numbered->GetFormula());
    // A new numbered formula's formula font is the block's formula font, upright.
    LOGFONTW font;
    numbered->GetFormula()->GetFont(&font);
    EXPECT_EQ(font.lfItalic, 0);

    // In the number the active object is what the caption names: none, so the object itself.
    ASSERT_EQ(PlayTextKeys(*layout, "<R><R><R><R>"), "");
    EXPECT_EQ(numbered->IsCaretInNumber(), 1);
    EXPECT_EQ(layout->GetActiveObject(), numbered);
    EXPECT_EQ(FormulaRow(*numbered), "S[x,+,1]");
    EXPECT_TRUE(layout->IsActiveObjectScribed());
}

// The number moves without a device context and so has no line of its own to go to: up and
// down leave the object from it, as they do from the formula, instead of doing nothing.
TEST(ScribedObjectsTest, UpAndDownLeaveTheNumber) {
    RecordingDeviceContext dc;
    for (const bool down : {false, true}) {
        SCOPED_TRACE(down);
        auto layout = BuildStyledLayout(R"*("x" T1x1["t"] "a|b" T1x1["u"] "y")*");
        ASSERT_EQ(PlayTextKeys(*layout, "<NF:0><R><R>"), "");
        auto* numbered = static_cast<ScribedFormulaObject*>(CaptionedAt(*layout, 1));
        ASSERT_NE(numbered, nullptr);
        ASSERT_EQ(numbered->IsCaretInNumber(), 1);
        // Extending a selection stays inside.
        EXPECT_EQ(down ? numbered->MoveDown(1) : numbered->MoveUp(1), 0);
        EXPECT_EQ(down ? layout->MoveCaretDown(&dc, 0) : layout->MoveCaretUp(&dc, 0), 0);
        EXPECT_EQ(layout->GetCaretElement(), down ? 3 : 1);
        EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
    }
}

TEST(ScribedObjectsTest, TableCommandsAlignTheFormulaWhenTheFormulaDoesNotTakeThem) {
    auto layout = BuildStyledLayout(R"*("|")*");
    ASSERT_EQ(PlayTextKeys(*layout, "<NF:0>x"), "");
    auto* numbered = static_cast<ScribedFormulaObject*>(CaptionedAt(*layout, 0));
    EXPECT_EQ(numbered->GetFormulaAlignment(), 1);
    layout->RunTableCommand(Editor::kAlignLeftCommand, nullptr);
    EXPECT_EQ(numbered->GetFormulaAlignment(), 0);
    layout->RunTableCommand(Editor::kAlignRightCommand, nullptr);
    EXPECT_EQ(numbered->GetFormulaAlignment(), 2);
    // A structure command outside any table is carried out by no one.
    layout->RunTableCommand(Editor::kAppendRowCommand, nullptr);
    EXPECT_EQ(numbered->GetFormulaAlignment(), 2);
    EXPECT_EQ(PrintLayout(*layout), R"*("|{5:"(1.1)|"}")*");

    // In the number the caption aligns its own paragraph.
    ASSERT_EQ(PlayTextKeys(*layout, "<R><R>"), "");
    layout->RunTableCommand(Editor::kAlignLeftCommand, nullptr);
    EXPECT_EQ(numbered->GetCaption()->GetParagraph(0).alignment, 0);
    EXPECT_EQ(numbered->GetFormulaAlignment(), 2);
}

TEST(ScribedObjectsTest, ACaptionedPictureCaptionIsSmallAndCloseSet) {
    auto layout = BuildStyledLayout(R"*("|")*");
    ASSERT_EQ(PlayTextKeys(*layout, "<CP:1>"), "");
    ScribedExtObject* captioned = CaptionedAt(*layout, 0);
    ASSERT_NE(captioned, nullptr);
    LOGFONTW textFont, formulaFont;
    COLORREF textColor = 0, formulaColor = 0;
    captioned->GetCaption()->GetDefaultFonts(&textFont, &textColor, &formulaFont, &formulaColor);
    // -16 x 0.7 truncates to -11.
    EXPECT_EQ(textFont.lfHeight, -11);
    EXPECT_EQ(formulaFont.lfHeight, -11);
    EXPECT_EQ(captioned->GetCaption()->GetParagraph(0).lineSpacing, 0.0f);
    EXPECT_EQ(captioned->GetCaptionSide(), 1);
    EXPECT_EQ(captioned->GetInner(), nullptr);

    ASSERT_EQ(PlayTextKeys(*layout, "<O:2>"), "");
    ASSERT_NE(captioned->GetInner(), nullptr);
    EXPECT_EQ(captioned->GetInner()->GetType(), Editor::kImageObject);
    // A second picture replaces the first.
    ASSERT_EQ(PlayTextKeys(*layout, "<O:2>"), "");
    EXPECT_EQ(CaretText(*layout)->GetObjectCount(), 1);
}

TEST(ScribedObjectsTest, CaptionsNestNoDeeperThanRecordsAreRead) {
    auto layout = BuildStyledLayout(R"*("|")*");
    Text* text = CaretText(*layout);
    // Each numbered formula goes into the number of the one before.
    int made = 0;
    for (int i = 0; i < Editor::kMaxBlockNesting + 5; ++i) {
        if (!layout->InsertScribedFormula(0, nullptr)) break;
        ++made;
        // Into the newest number.
        Text* deepest = text;
        while (ScribedExtObject* inside = Editor::AsScribed(deepest->GetActiveObjectRaw())) {
            auto* numbered = static_cast<ScribedFormulaObject*>(inside);
            numbered->MoveCaretToNumber();
            deepest = inside->GetCaption();
        }
    }
    EXPECT_EQ(made, Editor::kMaxBlockNesting);
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
    // The deepest document edits can make reads back.
    const std::vector<uint8_t> bytes = documenttest::SaveBytes(*layout);
    Layout read(nullptr, nullptr, 0, 0);
    ASSERT_EQ(documenttest::LoadBytes(read, bytes).result, 1);
    EXPECT_EQ(Editor::CheckLayoutInvariants(read), "");
    EXPECT_EQ(documenttest::SaveBytes(read), bytes);
}

// --- Find.

// A pattern that is one formula holding the keys.
std::unique_ptr<Layout> FormulaPattern(std::string_view keys) {
    auto pattern = BuildStyledLayout(R"*("|")*");
    auto* formula = static_cast<FormulaObject*>(pattern->InsertFormula(0, nullptr));
    formulatest::PlayKeys(*formula->GetRootRow(), keys, &pattern->GetNotation());
    return pattern;
}

TEST(ScribedObjectsTest, FindLooksIntoTheNumberAndTheFormula) {
    auto layout = BuildStyledLayout(R"*("a|b")*");
    ASSERT_EQ(PlayTextKeys(*layout, "<NF:0>x+y"), "");
    Text* text = CaretText(*layout);
    auto* numbered = static_cast<ScribedFormulaObject*>(CaptionedAt(*layout, 1));

    // Text in the number, found from the start though the paragraph is shorter than the
    // pattern: the object becomes active with the hit selected in its number.
    auto words = BuildStyledLayout(R"*("1.1)|")*");
    const Text* pattern = CaretText(*words);
    ASSERT_TRUE(text->Find(pattern, 1, 1, 1, 0, "en"));
    EXPECT_EQ(PrintLayout(*layout), R"*("a|{5:"(^1.1)|"}b")*");
    EXPECT_EQ(numbered->IsCaretInNumber(), 1);
    EXPECT_EQ(text->GetActiveObjectRaw(), numbered);

    // A formula is found in the formula part; searching on from the number goes nowhere.
    auto y = FormulaPattern("y");
    const Text* formulaPattern = CaretText(*y);
    EXPECT_FALSE(text->Find(formulaPattern, 1, 1, 1, 1, "en"));
    ASSERT_TRUE(text->Find(formulaPattern, 1, 1, 1, 0, "en"));
    EXPECT_EQ(numbered->IsCaretInNumber(), 0);
    EXPECT_TRUE(numbered->GetFormula()->HasSelection(0));
    // Backwards from the paragraph's end the number (the right part) comes first.
    ASSERT_TRUE(text->Find(pattern, 0, 1, 1, 0, "en"));
    EXPECT_EQ(numbered->IsCaretInNumber(), 1);
    // A formula that is not there, and text that is not there.
    auto z = FormulaPattern("z");
    EXPECT_FALSE(text->Find(CaretText(*z), 1, 1, 1, 0, "en"));
    auto missing = BuildStyledLayout(R"*("(2.|")*");
    EXPECT_FALSE(text->Find(CaretText(*missing), 1, 1, 1, 0, "en"));
    // Without select nothing moves.
    text->SetCaret(3);
    text->SetAnchor(3);
    text->ClearActiveObject();
    EXPECT_TRUE(text->Find(pattern, 1, 1, 0, 0, "en"));
    EXPECT_EQ(text->GetCaret(), 3);
    EXPECT_EQ(text->GetActiveObjectRaw(), nullptr);
}

TEST(ScribedObjectsTest, FindReadsTheTwoPartsInTheSearchsOrder) {
    // Number on the left, formula "1" and number "(1.1)": forward from the start the number
    // comes first; with a text pattern the formula part is never searched.
    auto layout = BuildStyledLayout(R"*("|")*");
    ASSERT_EQ(PlayTextKeys(*layout, "<NF:1>1"), "");
    Text* text = CaretText(*layout);
    auto* numbered = static_cast<ScribedFormulaObject*>(CaptionedAt(*layout, 0));
    auto one = BuildStyledLayout(R"*("1|")*");
    ASSERT_TRUE(text->Find(CaretText(*one), 1, 1, 1, 0, "en"));
    EXPECT_EQ(numbered->IsCaretInNumber(), 1);
    EXPECT_EQ(PrintLayout(*layout), R"*("|{5:"(^1|.1)"}")*");
    // Find next goes on in the number from the hit.
    ASSERT_TRUE(text->Find(CaretText(*one), 1, 1, 1, 1, "en"));
    EXPECT_EQ(PrintLayout(*layout), R"*("|{5:"(1.^1|)"}")*");
    EXPECT_FALSE(text->Find(CaretText(*one), 1, 1, 1, 1, "en"));
    // The formula "1" equals the pattern formula: it is selected whole, the caret in it.
    auto formulaOne = FormulaPattern("1");
    ASSERT_TRUE(text->Find(CaretText(*formulaOne), 1, 1, 1, 0, "en"));
    EXPECT_EQ(numbered->IsCaretInNumber(), 0);
    EXPECT_TRUE(numbered->GetFormula()->HasSelection(0));
}

// --- Copies and pastes.

TEST(ScribedObjectsTest, CopyingWithAnEmptySelectionCopiesThePartThatHoldsTheCaret) {
    auto layout = BuildStyledLayout(R"*("a|b")*");
    ASSERT_EQ(PlayTextKeys(*layout, "<NF:0>x+y<S-L>"), "");
    Text* text = CaretText(*layout);
    auto fragment = layout->MakeFragment();
    text->CopySelection(fragment.get(), 0);
    // The formula's selection, as a formula of its own.
    ASSERT_EQ(fragment->GetCount(), 1);
    EXPECT_EQ(PrintLayout(*fragment), R"*("|{1}")*");
    auto* copied = dynamic_cast<FormulaObject*>(CaretText(*fragment)->GetExtObjAt(0));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(formulatest::PrintElement(*copied->GetRootRow()), "S[|y]");
    EXPECT_EQ(Editor::CheckLayoutInvariants(*fragment), "");
    // Without the formula part nothing is copied.
    auto none = layout->MakeFragment();
    text->CopySelection(none.get(), 1);
    EXPECT_EQ(PrintLayout(*none), R"*("|")*");

    // In the number, the caption's selection.
    ASSERT_EQ(PlayTextKeys(*layout, "<R><R><R><S-R><S-R>"), "");
    auto number = layout->MakeFragment();
    text->CopySelection(number.get(), 0);
    EXPECT_EQ(PrintLayout(*number), R"*("|1.")*");
    EXPECT_EQ(Editor::CheckLayoutInvariants(*number), "");
}

TEST(ScribedObjectsTest, APastedCaptionBelongsToTheLayoutItWasPastedInto) {
    ScriptFakeEngine engine;
    ScriptEngineScope scope{engine};
    RecordingDeviceContext dc;
    auto layout = BuildStyledLayout(R"*("a|b")*");
    layout->SetWidth(400, 1);
    {
        auto source = BuildStyledLayout(R"*("|")*");
        ASSERT_EQ(PlayTextKeys(*source, "<NF:0>x<CP:1>c<O:2>"), "");
        Text* sourceText = CaretText(*source);
        sourceText->SetCaret(0);
        sourceText->SetAnchor(2);
        sourceText->ClearActiveObject();
        auto clipboard = source->MakeFragment();
        source->CopySelection(clipboard.get(), 0);
        Editor::FragmentInsertParams params;
        params.fragment = clipboard.get();
        layout->InsertFragment(params);
        // The clipboard and the source go away before anything is measured.
    }
    std::string printed = PrintLayout(*layout);
    std::erase_if(printed, [](char c) { return c == '|' || c == '^'; });
    EXPECT_EQ(printed, R"*("a{6:"c"}{5:"(1.1)"}b")*");
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
    layout->Recalc(&dc, 0, 0, 0);
    // The numbered formula spans the layout it now stands in.
    EXPECT_EQ(CaptionedAt(*layout, 2)->GetWidth(), layout->UnitsToPixels(400));
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
}

TEST(ScribedObjectsTest, AClipboardPastedIntoTheNumberGoesIntoTheCaption) {
    auto layout = BuildStyledLayout(R"*("|")*");
    ASSERT_EQ(PlayTextKeys(*layout, "<NF:0><R>"), "");
    auto clipboard = BuildStyledLayout(R"*("ab|")*");
    Editor::FragmentInsertParams params;
    params.fragment = clipboard.get();
    layout->InsertFragment(params);
    EXPECT_EQ(PrintLayout(*layout), R"*("|{5:"^ab|(1.1)"}")*");
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
}

}  // namespace
