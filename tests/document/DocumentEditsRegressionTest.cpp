#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "document/flow/EditorOperation.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "platform/LogFont.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/ScriptFakeEngine.h"
#include "shell/operations/FormatOperations.h"
#include "support/DocumentPrinter.h"
#include "support/LayoutKit.h"
#include "support/LayoutRecordBytes.h"

// Edit scripts that the document_edits fuzz target found faults with, replayed through the root
// layout as the target plays them: edits, layout passes with the fake script engine, and the
// invariant check after every step.

namespace {

using documenttest::LineSplit;

class DocumentEditsRegressionTest : public testing::Test {
protected:
    void SetUp() override { NewDocument(); }

    void NewDocument() {
        const LOGFONTW text = MakeLogFont(u"Arial", -16);
        const LOGFONTW formula = MakeLogFont(u"Times New Roman", -16, FW_NORMAL, true);
        root_.Reset(&text, 0, &formula, 0x800000);
        root_.SetWidth(16000, 1);
    }

    void Type(std::u16string_view symbols) {
        for (char16_t c : symbols) {
            if (c == Editor::kParagraphEnd) {
                int handled = 0;
                root_.NewParagraph(&handled, 0, nullptr);
            } else {
                root_.TypeChar(c, 0, 0, 0, nullptr, nullptr);
            }
            ASSERT_EQ(Editor::CheckLayoutInvariants(root_), "");
        }
    }

    void LayOut(int keepBreaks) {
        root_.Recalc(&dc_, 0, 0, keepBreaks);
        ASSERT_EQ(Editor::CheckLayoutInvariants(root_), "");
    }

    // The document saves, reads back, and the copy saves to the same bytes.
    void ExpectSavesAndReadsBack(const char* name) {
        const std::vector<uint8_t> saved = documenttest::SaveBytes(root_);
        ASSERT_FALSE(saved.empty()) << name;
        Editor::Layout again(nullptr, nullptr, 0, 0);
        ASSERT_EQ(documenttest::LoadBytes(again, saved).result, 1) << name;
        EXPECT_EQ(documenttest::SaveBytes(again), saved) << name;
    }

    const Editor::Text& Paragraphs() const {
        return static_cast<const Editor::Text&>(*root_.GetElement(0));
    }

    ScriptFakeEngine engine_;
    ScriptEngineScope scope_{engine_};
    RecordingDeviceContext dc_;
    Editor::Layout root_{nullptr, nullptr, 0, 0};
};

// The empty line after a final paragraph end is laid out again on its own once a format change
// marks it dirty; its range starts behind the last symbol.
TEST_F(DocumentEditsRegressionTest, TheClosingLineAloneIsLaidOutAgain) {
    Type(u"\r");
    LayOut(0);
    root_.SetSelectionAlignment(0);
    LayOut(0);
    EXPECT_EQ(LineSplit(Paragraphs()), "\u00b6/");
}

// Shaping fails on the last paragraph: the lines before it stay, and the next pass, which must
// not take them for the whole block, tries the whole block again.
TEST_F(DocumentEditsRegressionTest, LinesLeftByAFailedShapingAreNotTakenForComplete) {
    Type(u"a\r\r");
    Type(std::u16string(1, ScriptFakeEngine::kFailing));
    for (int keepBreaks : {1, 0, 0}) LayOut(keepBreaks);
    EXPECT_FALSE(Paragraphs().IsUpToDate());
    EXPECT_EQ(LineSplit(Paragraphs()), "a\u00b6/\u00b6");
}

// States that edits reach must stay storable: a record could not hold a line spacing beyond
// its limit or a negative cell width, and the last object's distance, which the reader sets to
// 0, must be written so.
TEST_F(DocumentEditsRegressionTest, EditedDocumentsSaveAndReadBackToTheSameBytes) {
    struct Case {
        const char* name;
        std::function<void(Editor::Layout&)> edit;
    };
    const Case cases[] = {
        {"a line spacing beyond the limit",
         [](Editor::Layout& l) { l.SetParagraphFormat(1e30f, -1, -1, nullptr); }},
        {"columns narrower than their insets",
         [](Editor::Layout& l) {
             l.InsertTable(4, 1, 100, 0, {});
             l.RunTableCommand(2, nullptr);
         }},
        {"the object after another deleted",
         [](Editor::Layout& l) {
             l.InsertFormula(0, nullptr);
             l.MoveCaretRight(0, 0, 0);
             l.TypeChar(u'b', 0, 0, 0, nullptr, nullptr);
             l.InsertFormula(0, nullptr);
             l.MoveCaretRight(0, 0, 0);
             l.Backspace(nullptr, nullptr);
             l.Backspace(nullptr, nullptr);
         }},
    };
    for (const Case& c : cases) {
        NewDocument();
        Type(u"a");
        c.edit(root_);
        ASSERT_EQ(Editor::CheckLayoutInvariants(root_), "") << c.name;
        ExpectSavesAndReadsBack(c.name);
    }
}

// A paragraph format applied while a formula is active selects the whole paragraph for undo,
// which leaves the caret behind the formula: deleting the active object still takes the
// formula, not the table after the paragraph, and leaves no two paragraph blocks side by side.
TEST(DeleteActiveObjectTest, TakesTheActiveObjectWhereverTheCaretStands) {
    auto root = documenttest::BuildStyledLayout(R"("|" T1x1[""] "")");
    root->InsertFormula(0, nullptr);
    ChangeParDataOperation format(2.0f, -360, 840);
    format.CaptureCursorBefore(root.get());
    ASSERT_EQ(root->DoOperation(&format), 1);
    ASSERT_EQ(documenttest::PrintLayout(*root), R"("^{1}|" T1x1[""] "")");
    auto removed = root->MakeFragment();
    EXPECT_EQ(root->DeleteActiveObject(nullptr, removed.get()), 1);
    EXPECT_EQ(documenttest::PrintLayout(*root), R"("|" T1x1[""] "")");
    EXPECT_EQ(documenttest::PrintLayout(*removed), R"("|{1}")");
    EXPECT_EQ(Editor::CheckLayoutInvariants(*root), "");
}

}  // namespace
