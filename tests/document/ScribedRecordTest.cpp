#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/flow/CursorTree.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "document/objects/FormulaObject.h"
#include "document/objects/ScribedFormulaObject.h"
#include "document/objects/ScribedImageObject.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/ScriptFakeEngine.h"
#include "shell/operations/TypingOperations.h"
#include "support/DocumentPrinter.h"
#include "support/ElementPrinter.h"
#include "support/LayoutRecordBytes.h"
#include "support/ProbeObject.h"
#include "support/TextKeyScript.h"

// Captioned objects in the whole-model paths: records at every version gate, caret snapshots,
// and undo and redo of the edits made in them.

namespace {

using documenttest::BuildStyledLayout;
using documenttest::CaptionedAt;
using documenttest::CaretText;
using documenttest::LoadBytes;
using documenttest::PlayTextKeys;
using documenttest::PrintLayout;
using documenttest::SaveBytes;
using Editor::Layout;
using Editor::ScribedExtObject;
using Editor::ScribedFormulaObject;
using Editor::Text;

std::string Unmarked(std::string printed) {
    std::erase_if(printed, [](char c) { return c == '|' || c == '^'; });
    return printed;
}

// What the document holds without carets.
std::string Content(const Layout& layout) {
    return Unmarked(PrintLayout(layout));
}

// "ab", a numbered formula with the number on the left holding "x" and aligned right, a
// captioned picture with its caption above and a picture, "c", and (from version 12, which can
// say so) a captioned picture without a picture.
std::unique_ptr<Layout> Document(bool withEmptyPicture) {
    auto layout = BuildStyledLayout(R"*("ab|")*");
    const std::string keys =
        std::string("<NF:1>x<R><CP:0>cap<O:2><R>c") + (withEmptyPicture ? "<CP:1>e" : "");
    EXPECT_EQ(PlayTextKeys(*layout, keys), "");
    layout->SetCaretElement(0);
    CaretText(*layout)->SetCaret(2);
    CaretText(*layout)->SetAnchor(2);
    CaretText(*layout)->ClearActiveObject();
    auto* numbered = static_cast<ScribedFormulaObject*>(CaptionedAt(*layout, 2));
    numbered->RunTableCommand(Editor::kAlignRightCommand, Editor::CellDefaults(), nullptr);
    return layout;
}

TEST(ScribedRecordTest, EveryVersionGateReadsBackWhatItHolds) {
    documenttest::RegisterProbeObjectClasses();
    for (int version : {8, 9, 10, 11, 12, 14}) {
        SCOPED_TRACE("version " + std::to_string(version));
        auto layout = Document(version >= 12);
        ASSERT_EQ(Content(*layout), version >= 12 ? R"*("ab{5:"(1.1)"}{6:"cap"}c{6:"e"}")*"
                                                  : R"*("ab{5:"(1.1)"}{6:"cap"}c")*");
        const std::vector<uint8_t> bytes = SaveBytes(*layout, version);
        ASSERT_FALSE(bytes.empty());
        Layout read(nullptr, nullptr, 0, 0);
        const documenttest::LoadOutcome outcome = LoadBytes(read, bytes);
        ASSERT_EQ(outcome.result, 1);
        EXPECT_EQ(outcome.left, 0);
        EXPECT_EQ(Editor::CheckLayoutInvariants(read), "");
        EXPECT_EQ(Content(read), Content(*layout));

        auto* numbered = static_cast<ScribedFormulaObject*>(CaptionedAt(read, 2));
        EXPECT_EQ(numbered->GetCaptionSide(), 1);
        EXPECT_EQ(numbered->GetFormulaAlignment(), 2);
        EXPECT_EQ(Unmarked(formulatest::PrintElement(*numbered->GetFormula()->GetRootRow())),
                  "S[x]");
        // Before version 10 a captioned picture's caption stands below its picture.
        ScribedExtObject* picture = CaptionedAt(read, 3);
        EXPECT_EQ(picture->GetCaptionSide(), version >= 10 ? 0 : 1);
        ASSERT_NE(picture->GetInner(), nullptr);
        if (version >= 12) {
            EXPECT_EQ(CaptionedAt(read, 5)->GetInner(), nullptr);
        }
        // What was read writes the same bytes.
        EXPECT_EQ(SaveBytes(read, version), bytes);
    }
}

TEST(ScribedRecordTest, ACaptionedPictureWithoutPictureIsNotWrittenWhereReadersExpectOne) {
    documenttest::RegisterProbeObjectClasses();
    auto layout = Document(true);
    EXPECT_TRUE(SaveBytes(*layout, 11).empty());
    EXPECT_FALSE(SaveBytes(*layout, 12).empty());
}

TEST(ScribedRecordTest, DamagedCaptionedRecordsFailTheBlock) {
    documenttest::RegisterProbeObjectClasses();
    auto layout = Document(true);
    const std::vector<uint8_t> bytes = SaveBytes(*layout, 14);
    // Every cut of the record fails cleanly, and no cut reads as a complete document.
    for (size_t cut = 0; cut + 1 < bytes.size(); cut += 7) {
        Layout read(nullptr, nullptr, 0, 0);
        const std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        EXPECT_EQ(LoadBytes(read, part).result, 0) << cut;
        EXPECT_EQ(Editor::CheckLayoutInvariants(read), "") << cut;
    }
}

TEST(ScribedRecordTest, ReadWithTheLayoutCacheTheSizesComeFromTheParts) {
    documenttest::RegisterProbeObjectClasses();
    ScriptFakeEngine engine;
    ScriptEngineScope scope{engine};
    RecordingDeviceContext dc;
    auto layout = Document(true);
    // A page tall enough for the picture, a number's column narrow enough to break "(1.1)".
    layout->SetPageMetrics(2000, 0, 0, 0);
    layout->SetWidth(500, 1);
    layout->Recalc(&dc, 0, 0, 0);
    ASSERT_GT(CaptionedAt(*layout, 2)->GetCaption()->GetLineCount(), 1);
    const std::vector<uint8_t> bytes = SaveBytes(*layout, 14, 1);
    Layout read(nullptr, nullptr, 0, 0);
    read.SetPageMetrics(2000, 0, 0, 0);
    read.SetWidth(500, 1);
    ASSERT_EQ(LoadBytes(read, bytes).result, 1);
    for (int pos : {2, 3}) {
        SCOPED_TRACE(pos);
        EXPECT_EQ(CaptionedAt(read, pos)->GetWidth(), CaptionedAt(*layout, pos)->GetWidth());
        EXPECT_EQ(CaptionedAt(read, pos)->GetAscent(), CaptionedAt(*layout, pos)->GetAscent());
        EXPECT_EQ(CaptionedAt(read, pos)->GetDescent(), CaptionedAt(*layout, pos)->GetDescent());
    }
}

// --- Caret snapshots.

TEST(ScribedRecordTest, SnapshotsPutTheCaretBackIntoTheNumberOrTheFormula) {
    auto layout = BuildStyledLayout(R"*("a|b")*");
    ASSERT_EQ(PlayTextKeys(*layout, "<NF:0>x+y<L><CP:1>pq<L>"), "");
    const struct {
        const char* keys;
    } cases[] = {{""}, {"<R><R><R>"}, {"<R><R><R><R><R><R><R><R><R>"}};
    for (const auto& c : cases) {
        ASSERT_EQ(PlayTextKeys(*layout, c.keys), "");
        const std::string printed = PrintLayout(*layout);
        Editor::CursorTree tree;
        tree.CaptureLayout(layout.get());
        auto* numbered = static_cast<ScribedFormulaObject*>(CaptionedAt(*layout, 2));
        const int inNumber = numbered->IsCaretInNumber();
        const std::string row = formulatest::PrintElement(*numbered->GetFormula()->GetRootRow());
        // The captured part's caret elsewhere, the other part taking the caret, then back.
        Text* text = CaretText(*layout);
        ScribedExtObject* active = Editor::AsScribed(text->GetActiveObjectRaw());
        ASSERT_NE(active, nullptr) << c.keys;
        if (active != numbered || inNumber) {
            active->GetCaption()->MoveToStart(0);
        } else {
            numbered->GetFormula()->CaretToEnd();
        }
        if (active == numbered && inNumber) {
            numbered->MoveCaretToFormula();
        } else if (active == numbered) {
            numbered->MoveCaretToNumber();
        }
        text->ClearActiveObject();
        text->SetCaret(0);
        text->SetAnchor(0);
        ASSERT_TRUE(tree.RestoreLayout(layout.get())) << c.keys;
        EXPECT_EQ(PrintLayout(*layout), printed) << c.keys;
        EXPECT_EQ(numbered->IsCaretInNumber(), inNumber) << c.keys;
        EXPECT_EQ(formulatest::PrintElement(*numbered->GetFormula()->GetRootRow()), row);
    }
}

// --- Undo records.

// The copy an operation record keeps belongs to no layout: the record outlives any.
TEST(ScribedRecordTest, TheCopyInAnOperationRecordBelongsToNoLayout) {
    auto layout = BuildStyledLayout(R"*("a|b")*");
    ASSERT_EQ(PlayTextKeys(*layout, "<NF:0><R>"), "");
    TypeTextOperation op(u'z', false, 0);
    layout->TypeChar(op.GetChar(), 0, 0, 0, &layout->GetNotation(), &op);
    const ScribedExtObject* saved = Editor::AsScribed(op.GetObject());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetCaption()->GetOwner(), nullptr);
    EXPECT_EQ(saved->GetCaption()->GetTextBuffer(), u"(1.1)");
    layout.reset();
    // Undone into another document, the object's caption joins that document's layout.
    auto other = BuildStyledLayout(R"*("|")*");
    CaretText(*other)->UndoOperation(&op);
    ASSERT_NE(CaptionedAt(*other, 0), nullptr);
    EXPECT_EQ(CaptionedAt(*other, 0)->GetCaption()->GetOwner(), other.get());
    EXPECT_EQ(Editor::CheckLayoutInvariants(*other), "");
}

}  // namespace
