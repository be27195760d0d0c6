#include <gtest/gtest.h>

#include "document/flow/EditorOperation.h"
#include "document/flow/ExtObjectFactory.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "document/objects/FormulaObject.h"
#include "formula/glyphs/FontAttributeMask.h"
#include "formula/interface/ElementType.h"
#include "platform/LogFont.h"
#include "support/DocumentPrinter.h"
#include "support/ElementPrinter.h"
#include "support/KeyScript.h"
#include "support/ProbeObject.h"
#include "support/ProbeOperation.h"
#include "support/TextKeyScript.h"

// Formulas in paragraph blocks: insertion and the format they take, keys, formats, element
// insertion, table commands, copies and undo reaching into them.

namespace {

using documenttest::BuildStyledLayout;
using documenttest::CaretText;
using documenttest::PlayTextKeys;
using documenttest::PrintLayout;
using documenttest::PrintRuns;
using documenttest::PrintText;
using Editor::ExtObject;
using Editor::FormulaObject;
using Editor::Text;
using formulatest::PrintElement;

FormulaObject* FormulaAt(Text& text, int pos) {
    return dynamic_cast<FormulaObject*>(text.GetExtObjAt(pos));
}

std::string Printed(const FormulaObject* formula) {
    return formula ? PrintElement(*formula->GetRootRow()) : "none";
}

// A formula inserted at the caret with the keys typed into it, left active.
FormulaObject* TypedFormula(Editor::Layout& layout, std::string_view keys) {
    Text* text = CaretText(layout);
    auto* formula = static_cast<FormulaObject*>(layout.InsertFormula(0, nullptr));
    formulatest::PlayKeys(*formula->GetRootRow(), keys, &text->GetNotation());
    return formula;
}

// Leaves the active formula forwards, as the right arrow at its end does.
void LeaveFormula(Text& text) {
    text.ClearActiveObject();
    text.SetCaret(text.GetCaret() + 1);
    text.CollapseSelection();
}

TEST(TextObjectsFormulaTest, ANewFormulaTakesTheFormatOfTheFormulaBeforeIt) {
    auto layout = BuildStyledLayout(R"("ab|")");
    Text* text = CaretText(*layout);
    ExtObject* first = layout->InsertFormula(0, nullptr);
    ASSERT_NE(first, nullptr);
    // The first formula takes the formula format; it is active with the caret before it.
    EXPECT_EQ(PrintLayout(*layout), R"("ab|{1}")");
    EXPECT_EQ(text->GetActiveObjectRaw(), first);
    EXPECT_EQ(PrintRuns(*text), "2 1'Cambria Math'#800000");
    LOGFONTW font;
    static_cast<FormulaObject*>(first)->GetFont(&font);
    EXPECT_EQ(FaceName(font), u"Cambria Math");

    // Right after it in the same run, the next one lengthens that run.
    LeaveFormula(*text);
    layout->InsertFormula(0, nullptr);
    EXPECT_EQ(PrintRuns(*text), "2 2'Cambria Math'#800000");
    // After text typed behind them, a new formula still takes their format, in a run of its own.
    LeaveFormula(*text);
    ASSERT_EQ(PlayTextKeys(*layout, "c"), "");
    layout->InsertFormula(0, nullptr);
    EXPECT_EQ(PrintRuns(*text), "2 2'Cambria Math'#800000 1 1'Cambria Math'#800000");
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
}

TEST(TextObjectsFormulaTest, KeysGoIntoTheActiveFormulaAndAnEmptyOneGoesWithBackspace) {
    auto layout = BuildStyledLayout(R"("a|")");
    Text* text = CaretText(*layout);
    FormulaObject* formula = TypedFormula(*layout, "");
    ASSERT_EQ(PlayTextKeys(*layout, "xy"), "");
    EXPECT_EQ(Printed(formula), "S[x,y|]");
    EXPECT_EQ(text->GetSymbolCount(), 2);
    ASSERT_EQ(PlayTextKeys(*layout, "<BS><BS>"), "");
    EXPECT_EQ(Printed(formula), "S[|]");
    ASSERT_EQ(PlayTextKeys(*layout, "<BS>"), "");
    EXPECT_EQ(PrintLayout(*layout), R"("a|")");
    EXPECT_EQ(text->GetActiveObjectRaw(), nullptr);
}

TEST(TextObjectsFormulaTest, ACharacterFormatChangesOnlyTheMaskedAttributesOfFormulas) {
    auto layout = BuildStyledLayout(R"("a|")");
    Text* text = CaretText(*layout);
    FormulaObject* formula = TypedFormula(*layout, "x");
    LeaveFormula(*text);
    text->SetAnchor(0);
    LOGFONTW bold = MakeLogFont(u"Arial", -40, 700);
    text->SetCharFormat(&bold, nullptr, FontAttributeMask::kWeight, 1, 1, nullptr);
    LOGFONTW first, second;
    formula->GetFont(&first);
    formula->GetSecondFont(&second);
    EXPECT_EQ(first.lfWeight, 700);
    EXPECT_EQ(second.lfWeight, 700);
    // Face and height stay the formula's own.
    EXPECT_EQ(FaceName(first), u"Cambria Math");
    EXPECT_EQ(first.lfHeight, -16);

    // Text only leaves the formula alone; a colour needs its bit.
    const COLORREF red = 0xFF;
    LOGFONTW italic = bold;
    italic.lfItalic = 1;
    text->SetCharFormat(&italic, &red, -1, 1, 0, nullptr);
    formula->GetFont(&first);
    EXPECT_EQ(first.lfItalic, 0);
    text->SetCharFormat(nullptr, &red, 0x8000, 0, 1, nullptr);
    COLORREF color = 0;
    formula->GetColor(&color);
    EXPECT_EQ(color, red);
}

TEST(TextObjectsFormulaTest, AFormatChosenInAnActiveFormulaGoesToItAndItsRun) {
    auto layout = BuildStyledLayout(R"("a|")");
    Text* text = CaretText(*layout);
    FormulaObject* formula = TypedFormula(*layout, "x");
    LOGFONTW italic = MakeLogFont(u"Arial", -40, 400, true);
    text->SetCharFormat(&italic, nullptr, FontAttributeMask::kItalic, 1, 1, nullptr);
    LOGFONTW first;
    formula->GetFont(&first);
    EXPECT_EQ(first.lfItalic, 1);
    EXPECT_EQ(PrintRuns(*text), "1 1i'Cambria Math'#800000");
    EXPECT_FALSE(text->HasPendingFormat());
}

TEST(TextObjectsFormulaTest, TypingWithAColourIntoAnActiveFormula) {
    auto layout = BuildStyledLayout(R"("a|")");
    Text* text = CaretText(*layout);
    FormulaObject* formula = TypedFormula(*layout, "");
    const COLORREF red = 0xFF;
    layout->TypeCharWithColor(u'x', 0, 0, red, nullptr, nullptr);
    COLORREF color = 0;
    formula->GetColor(&color);
    EXPECT_EQ(color, red);
    EXPECT_EQ(PrintRuns(*text), "1 1'Cambria Math'#ff");
    // The run's former colour waits for the text typed after the formula.
    EXPECT_TRUE(text->HasPendingFormat());
    EXPECT_EQ(Printed(formula), "S[x|]");
}

TEST(TextObjectsFormulaTest, ElementsGoIntoTheActiveFormulaOnly) {
    auto layout = BuildStyledLayout(R"("a|")");
    Text* text = CaretText(*layout);
    layout->InsertMEObject(MEObjectParameter(ElementType::kFraction), nullptr);
    EXPECT_EQ(PrintLayout(*layout), R"("a|")");
    FormulaObject* formula = TypedFormula(*layout, "");
    documenttest::ProbeOperation op(kInsertMEObjectOperation);
    layout->InsertMEObject(MEObjectParameter(ElementType::kFraction), &op);
    EXPECT_NE(Printed(formula), "S[|]");
    // The operation keeps the formula as it was.
    ASSERT_NE(op.GetObject(), nullptr);
    EXPECT_EQ(Printed(static_cast<FormulaObject*>(op.GetObject())), "S[|]");
    EXPECT_EQ(Editor::CheckTextInvariants(*text), "");
}

TEST(TextObjectsFormulaTest, TableCommandsReachAMatrixInTheActiveFormula) {
    auto layout = BuildStyledLayout(R"("a|")");
    Text* text = CaretText(*layout);
    FormulaObject* formula = TypedFormula(*layout, "<I:12:0:2:2>b");
    EXPECT_TRUE(text->CanAppendRow());
    EXPECT_TRUE(text->CanRemoveColumn());
    EXPECT_TRUE(text->CanRunFormulaTableCommand(1));
    EXPECT_TRUE(text->IsTableCommandEnabled(1));
    documenttest::ProbeOperation op(kDoOptionOperation);
    text->RunTableCommand(1, layout->MakeCellDefaults(), &op);
    EXPECT_EQ(Printed(formula), "S[M(S[b|],S[];S[],S[];S[],S[])]");
    ASSERT_NE(op.GetObject(), nullptr);
    EXPECT_EQ(Printed(static_cast<FormulaObject*>(op.GetObject())), "S[M(S[b|],S[];S[],S[])]");
    // Outside the matrix the alignment commands fall to the text.
    formula->CaretToEnd();
    EXPECT_FALSE(text->CanAppendRow());
    text->RunTableCommand(7, layout->MakeCellDefaults(), nullptr);
    EXPECT_EQ(text->GetParagraph(0).alignment, 1);
}

TEST(TextObjectsFormulaTest, CopiesTakeThePartOfAFormulaSelectedInIt) {
    auto layout = BuildStyledLayout(R"("a|")");
    Text* text = CaretText(*layout);
    FormulaObject* formula = TypedFormula(*layout, "xyz<S-L><S-L>");
    // Nothing selected in the text: the copy is the formula's selection.
    auto copy = layout->MakeText(0);
    ASSERT_EQ(text->CopyRangeTo(copy.get(), 0), 1);
    EXPECT_EQ(PrintText(*copy), R"("|{1}")");
    EXPECT_EQ(Printed(dynamic_cast<FormulaObject*>(copy->GetFirstObject())), "S[|y,z]");
    EXPECT_EQ(Editor::CheckTextInvariants(*copy), "");

    // A text selection ending at the formula takes the selected part along, unless asked not to.
    text->SetAnchor(0);
    auto withPart = layout->MakeText(0);
    ASSERT_EQ(text->CopyRangeTo(withPart.get(), 0), 1);
    EXPECT_EQ(PrintText(*withPart), R"("|a{1}")");
    auto withoutPart = layout->MakeText(0);
    ASSERT_EQ(text->CopyRangeTo(withoutPart.get(), 1), 1);
    EXPECT_EQ(PrintText(*withoutPart), R"("|a")");

    // Nothing selected in the formula: nothing is copied.
    formula->Deselect();
    text->SetAnchor(1);
    auto empty = layout->MakeText(0);
    ASSERT_EQ(text->CopyRangeTo(empty.get(), 0), 1);
    EXPECT_EQ(empty->GetSymbolCount(), 0);
}

TEST(TextObjectsFormulaTest, UndoPutsASavedFormulaBack) {
    auto layout = BuildStyledLayout(R"("a|")");
    Text* text = CaretText(*layout);
    FormulaObject* formula = TypedFormula(*layout, "x");
    documenttest::ProbeOperation op(kChangeFormulaObjectOperation);
    op.SetObject(formula, 1);
    ASSERT_EQ(PlayTextKeys(*layout, "yz"), "");
    text->ClearActiveObject();
    // The formula at the caret takes the saved content back and becomes active.
    text->UndoOperation(&op);
    EXPECT_EQ(Printed(FormulaAt(*text, 1)), "S[x|]");
    EXPECT_EQ(text->GetActiveObjectRaw(), formula);

    // Without a formula at the caret, a copy of the saved one goes in there.
    text->DeleteSymbols(1, 1);
    text->UndoOperation(&op);
    EXPECT_EQ(PrintText(*text), R"("a|{1}")");
    EXPECT_NE(FormulaAt(*text, 1), op.GetObject());
    EXPECT_EQ(Printed(FormulaAt(*text, 1)), "S[x|]");
    EXPECT_EQ(Editor::CheckTextInvariants(*text), "");
}

// A picture loader for the tests: "ok.png" loads, anything else fails.
std::unique_ptr<Editor::ExtObject> LoadProbePicture(const Editor::ExtObjectContext&,
                                                    const std::u16string&,
                                                    const std::u16string& path, int) {
    if (path != u"ok.png") return nullptr;
    return std::make_unique<documenttest::ProbeObject>(Editor::kImageObject);
}

TEST(TextObjectsFormulaTest, PicturesComeThroughTheFactory) {
    Editor::ExtObjectFactory::Instance().RegisterPictureLoader(&LoadProbePicture);
    auto layout = BuildStyledLayout(R"("a^bc|d")");
    const std::u16string bad = u"missing.png";
    layout->InsertImage(&bad, u"/tmp", u"pic", 0, 0);
    EXPECT_EQ(PrintLayout(*layout), R"("a^bc|d")");
    const std::u16string good = u"ok.png";
    layout->InsertImage(&good, u"/tmp", u"pic", 0, 0);
    EXPECT_EQ(PrintLayout(*layout), R"("a{2}|d")");
    layout->InsertImage(nullptr, u"/tmp", u"pic", 0, 0);
    EXPECT_EQ(PrintLayout(*layout), R"("a{2}|d")");
    Editor::ExtObjectFactory::Instance().RegisterPictureLoader(nullptr);
    layout->InsertImage(&good, u"/tmp", u"pic", 0, 0);
    EXPECT_EQ(PrintLayout(*layout), R"("a{2}|d")");
}

}  // namespace
