#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "document/flow/EditorOperation.h"
#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "document/objects/FormulaObject.h"
#include "document/objects/ScribedExtObject.h"
#include "formula/frame/MECompound.h"
#include "formula/row/MESequence.h"
#include "platform/LogFont.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/ScriptFakeEngine.h"
#include "support/DocumentPrinter.h"
#include "support/FormulaObjectFixture.h"
#include "support/ProbeObject.h"
#include "support/RememberedPasses.h"

// The passes a paint makes over the whole document remember what they found and visit only
// what changed since. Each is checked against the same pass made from scratch on a twin
// document that went through the same steps.

namespace {

// An object with a caret over three places, so that a caret left inside it shows.
class CaretProbe : public documenttest::EditableProbeObject {
public:
    int MoveLeft(int extend) override { return Step(-1, extend); }
    int MoveRight(int extend) override { return Step(1, extend); }
    void CaretToStart() override { caret_ = anchor_ = 0; }
    void CaretToEnd() override { caret_ = anchor_ = kEnd; }
    void SelectAll() override {
        SetSelected(1);
        caret_ = 0;
        anchor_ = kEnd;
    }
    void Deselect() override {
        SetSelected(0);
        anchor_ = caret_;
    }
    int HasSelection(int) const override { return caret_ != anchor_ ? 1 : 0; }
    std::unique_ptr<Editor::ExtObject> Clone(Editor::Layout*) const override {
        auto copy = std::make_unique<CaretProbe>();
        copy->SetSelected(IsSelected());
        copy->caret_ = caret_;
        copy->anchor_ = anchor_;
        return copy;
    }
    std::string State() const { return std::to_string(caret_) + ":" + std::to_string(anchor_); }

private:
    static constexpr int kEnd = 3;
    int Step(int delta, int extend) {
        const int next = caret_ + delta;
        if (next < 0 || next > kEnd) return 1;
        caret_ = next;
        if (!extend) anchor_ = caret_;
        return 0;
    }
    int caret_ = 0;
    int anchor_ = 0;
};

std::string DumpRow(const MEObject* element) {
    std::string out;
    if (const auto* row = dynamic_cast<const MESequence*>(element)) {
        out += "(" + std::to_string(row->GetCaret()) + "," + std::to_string(row->GetAnchor());
        for (int i = 0; i < row->GetCount(); ++i) out += DumpRow(row->GetAt(i));
        out += ")";
    } else if (const auto* compound = dynamic_cast<const MECompound*>(element)) {
        out += "[" + std::to_string(compound->GetCaret());
        for (int i = 0; i < compound->StoredPartCount(); ++i) {
            out += DumpRow(compound->StoredPart(i));
        }
        out += "]";
    }
    return out;
}

void DumpLayout(const Editor::Layout& layout, std::string* out);

// Every object's share of the selection, its caret and selection inside, in document order.
void DumpText(const Editor::Text& text, std::string* out) {
    for (const Editor::ExtObject* o = text.GetFirstObject(); o; o = o->GetNext()) {
        *out += "{" + std::to_string(o->IsSelected()) + std::to_string(o->HasSelection(1));
        if (const auto* probe = dynamic_cast<const CaretProbe*>(o)) *out += probe->State();
        if (const auto* formula = dynamic_cast<const Editor::FormulaObject*>(o)) {
            *out += DumpRow(formula->GetRootRow());
        }
        if (const auto* captioned = dynamic_cast<const Editor::ScribedExtObject*>(o)) {
            DumpText(*captioned->GetCaption(), out);
        }
        *out += "}";
    }
}

void DumpLayout(const Editor::Layout& layout, std::string* out) {
    for (int i = 0; i < layout.GetCount(); ++i) {
        const Editor::LayoutElement* block = layout.GetElement(i);
        if (const auto* text = dynamic_cast<const Editor::Text*>(block)) DumpText(*text, out);
        if (const auto* table = dynamic_cast<const Editor::Table*>(block)) {
            for (int c = 0; c < table->GetCellCount(); ++c) DumpLayout(*table->GetCellAt(c), out);
        }
        *out += "|";
    }
}

template <class Op>
void ForEachText(Editor::Layout& layout, Op op) {
    for (int i = 0; i < layout.GetCount(); ++i) {
        Editor::LayoutElement* block = layout.GetElement(i);
        if (auto* text = dynamic_cast<Editor::Text*>(block)) op(*text);
        if (auto* table = dynamic_cast<Editor::Table*>(block)) {
            for (int c = 0; c < table->GetCellCount(); ++c) ForEachText(*table->GetCellAt(c), op);
        }
    }
}

// Formulas and caret probes in turn on every placeholder.
void ChainMixedObjects(Editor::Text& text) {
    std::vector<std::unique_ptr<Editor::ExtObject>> objects;
    for (int i = 0; i < text.GetSymbolCount(); ++i) {
        if (text.GetSymbolCode(i) != Editor::kObjectPlaceholder) continue;
        if (objects.size() % 2 == 0) {
            objects.push_back(documenttest::TypedFormula("x+<I:1>1<D>2<R>"));
        } else {
            objects.push_back(std::make_unique<CaretProbe>());
        }
    }
    text.SetFirstObject(nullptr);
    documenttest::ChainObjects(text, std::move(objects));
}

std::unique_ptr<Editor::Layout> MixedDocument() {
    auto layout = documenttest::BuildLayout(
        R"("a{1}b{1}c{1}\u00b6d{1}{1}e" T2x2["x{1}y"/"{1}"/"p"/"{1}q{1}"] "f{1}gh{1}i{1}" )"
        R"(T1x2["{1}k"/"m"] "n{1}o" T1x1["{1}"] "r")");
    ForEachText(*layout, ChainMixedObjects);
    layout->SetWidth(16000, 1);
    return layout;
}

// The passes of a paint over the whole document, and the drawing of its first 600 pixels.
std::vector<std::string> Paint(Editor::Layout& layout) {
    RecordingDeviceContext dc;
    layout.RecalcAllWithObjects(&dc, 0, 0, 0);
    layout.Recalc(&dc, 0, 0, 0);
    layout.UpdateObjectSelection();
    layout.ResetCaretCache();
    Editor::Layout::DrawProgress progress;
    layout.Draw(&dc, 0, 0, layout.GetTotalHeight(0), 600, 1, 0, 0, &progress, 0, nullptr);
    layout.AutoFitTables(0);
    return dc.Log();
}

// Where every block and every cell's block stands, and the flows' total heights.
void DumpGeometry(const Editor::Layout& layout, std::string* out) {
    *out += "H" + std::to_string(layout.GetTotalHeight(0)) + "[";
    for (int i = 0; i < layout.GetCount(); ++i) {
        const Editor::LayoutElement* block = layout.GetElement(i);
        *out += std::to_string(block->GetX()) + "," + std::to_string(block->GetY()) + "," +
                std::to_string(block->GetHeight());
        if (const auto* table = dynamic_cast<const Editor::Table*>(block)) {
            for (int c = 0; c < table->GetCellCount(); ++c) DumpGeometry(*table->GetCellAt(c), out);
        }
        *out += " ";
    }
    *out += "]";
}

// Paragraphs and tables, over short pages when paged, so that an edit that adds or removes a
// line moves the blocks after it across page ends.
std::unique_ptr<Editor::Layout> ParagraphsAndTables(bool paged) {
    auto layout = documenttest::BuildLayout(
        R"("aaa bbb ccc\u00b6ddd" T2x2["x"/"y y y y"/"p"/"q"] "eee fff ggg hhh iii" )"
        R"(T1x3["k"/"m m m m m"/"n"] "o\u00b6p\u00b6q" T1x1["r"] "s t u v w x y z" T2x1["u"/"v"] "w")");
    layout->SetWidth(3000, 1);
    if (paged) layout->SetPageMetrics(90, 10, 6, 6);
    return layout;
}

std::unique_ptr<Editor::Layout> PagedDocument() {
    return ParagraphsAndTables(true);
}

// Plays the script (steps as PlayEditStep reads them, p a paint) on a document and on its twin;
// at every paint the document, whose passes remember what the last paint found, draws the same,
// stands block for block where its twin's passes over every block put it, and leaves its objects
// exactly as passes from scratch leave the twin's.
void ExpectPaintsMatchPassesFromScratch(const std::string& script,
                                        std::unique_ptr<Editor::Layout> (*makeDocument)()) {
    ScriptFakeEngine engine;
    ScriptEngineScope scope(engine);
    auto incremental = makeDocument();
    auto scratch = makeDocument();
    for (size_t i = 0; i < script.size(); ++i) {
        documenttest::PlayEditStep(*incremental, script[i]);
        // The twin's collapses visit every block as well.
        documenttest::ForgetRememberedPasses(*scratch);
        documenttest::PlayEditStep(*scratch, script[i]);
        ASSERT_EQ(Editor::CheckLayoutInvariants(*incremental), "") << script.substr(0, i + 1);
        if (script[i] != 'p') continue;
        const std::vector<std::string> drawn = Paint(*incremental);
        documenttest::ForgetRememberedPasses(*scratch);
        ASSERT_EQ(drawn, Paint(*scratch)) << script.substr(0, i + 1);
        std::string mine, theirs;
        DumpLayout(*incremental, &mine);
        DumpLayout(*scratch, &theirs);
        DumpGeometry(*incremental, &mine);
        DumpGeometry(*scratch, &theirs);
        ASSERT_EQ(mine, theirs) << script.substr(0, i + 1);
        ASSERT_EQ(documenttest::PrintLayout(*incremental), documenttest::PrintLayout(*scratch))
            << script.substr(0, i + 1);
        ASSERT_EQ(Editor::CheckLayoutInvariants(*incremental), "") << script.substr(0, i + 1);
    }
}

// The scripts, then scripts of length steps drawn at random from the given ones, one per seed.
void ExpectScriptsMatchPassesFromScratch(std::initializer_list<const char*> scripts, unsigned seeds,
                                         int length, std::string_view steps,
                                         std::unique_ptr<Editor::Layout> (*makeDocument)()) {
    for (const char* script : scripts) ExpectPaintsMatchPassesFromScratch(script, makeDocument);
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        std::minstd_rand random(seed);
        std::string script;
        for (int i = 0; i < length; ++i) script += steps[random() % steps.size()];
        ExpectPaintsMatchPassesFromScratch(script, makeDocument);
    }
}

// The scripts' random steps walk, select and edit through paragraphs and the table of formulas
// and objects with carets.
TEST(IncrementalPassesTest, ObjectSelectionMatchesAPassFromScratch) {
    ExpectScriptsMatchPassesFromScratch(
        {
            // A selection over an object, painted, dropped and made again over the same range.
            "rRpcpRRpLLcRRp",
            // Into an object and out of it again, painting inside.
            "rrprpllplpRRRRpllllp",
            // Several edits between two paints, deleting objects the last paint saw selected.
            "RRRRpbrrrRRRtdp",
            "apcprRpdbbbbtp",
            // Selections inside objects left behind by a jump to another block, then collapsed.
            "rrRpJcprRRjcpJrRRRRjp",
            // Through the table and out at its far end.
            "rrrrrrrrrrprrRRRpRRRRRRpcrrrrrrrrrrpbbbbbbbbbbp",
            // Edits with no paint between them, each moving the objects behind the caret, inside a
            // selection painted before and after it.
            "rrRRRpltttebbprrrRRRRlltep",
        },
        40, 400, "rrrRllLtbdacppjJe", MixedDocument);
}

// Tables whose cells hold nothing new to measure are passed over by the full relayout with
// objects, which still advances by the table's rows: a block after it that is laid out afresh
// stands where the relayout through the cells puts it.
TEST(IncrementalPassesTest, AMeasuredTableAdvancesAsItsCellsWould) {
    ScriptFakeEngine engine;
    ScriptEngineScope scope(engine);
    RecordingDeviceContext dc;
    auto layOut = [&](bool tableChanged) {
        auto layout = MixedDocument();
        layout->RecalcAllWithObjects(&dc, 0, 0, 0);
        auto* table = static_cast<Editor::Table*>(layout->GetElement(1));
        EXPECT_TRUE(table->AreObjectsMeasured());
        if (tableChanged) table->Invalidate(0);
        layout->GetElement(2)->SetRecalcEnabled(1);
        layout->RecalcAllWithObjects(&dc, 0, 0, 0);
        return layout->GetElement(2)->GetY();
    };
    EXPECT_EQ(layOut(false), layOut(true));
    // Measuring switched on again reaches the objects in the cells.
    auto layout = MixedDocument();
    layout->RecalcAllWithObjects(&dc, 0, 0, 0);
    layout->SetRecalcEnabled(1);
    auto* table = static_cast<Editor::Table*>(layout->GetElement(1));
    EXPECT_FALSE(table->AreObjectsMeasured());
    layout->RecalcAllWithObjects(&dc, 0, 0, 0);
    EXPECT_TRUE(table->AreObjectsMeasured());
}

// A key in a cell lays out the cell's row, not the table: a cell of another row that went out
// of date behind the table's back is left as it is, until a row that grows moves the rows below
// it and the table is laid out whole.
TEST(IncrementalPassesTest, AKeyInACellLaysOutItsRowAlone) {
    ScriptFakeEngine engine;
    ScriptEngineScope scope(engine);
    RecordingDeviceContext dc;
    auto layout = documenttest::BuildLayout(R"("a" T2x40 "b")");
    layout->SetWidth(16000, 1);
    layout->Recalc(&dc, 0, 0, 0);
    auto* table = static_cast<Editor::Table*>(layout->GetElement(1));
    layout->SetCaretElement(1);
    layout->SetAnchor(1);
    table->MoveToEnd(0);
    Editor::LayoutElement* far = table->GetCellAt(0)->GetElement(0);
    Editor::LayoutElement* typedIn = table->GetCellAt(table->GetCellCount() - 1)->GetElement(0);
    far->Invalidate(0);
    layout->TypeChar(u'z', 0, 0, 0, nullptr, nullptr);
    layout->Recalc(&dc, 0, 0, 0);
    EXPECT_TRUE(typedIn->IsUpToDate());
    EXPECT_FALSE(far->IsUpToDate());
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
    int handled = 0;
    layout->NewParagraph(&handled, 0, nullptr);
    layout->Recalc(&dc, 0, 0, 0);
    EXPECT_TRUE(far->IsUpToDate());
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
}

TEST(IncrementalPassesTest, LayoutWalksMatchWalksOverEveryBlock) {
    ExpectScriptsMatchPassesFromScratch(
        {
            // Typing that keeps the line, then lines added and removed before the tables.
            "pttpeptpbpbp",
            // Into the first table's cells and out again, a row growing and shrinking.
            "rrrrrrrrrrrrrrrptptepbpbbp",
            // A table removed with the paragraph around it joined, then the document's end.
            "rrrrrrrrrrrrRRRRRRRRRRRRRRRRRRRpdpJteeeptp",
            // Everything selected and deleted, then typed again.
            "padptepbp",
        },
        30, 300, "rrrRllLtttbdeecpppjJ", PagedDocument);
}

// A key lays out the block it changed, and the blocks after it only as far as they move: a
// block further down that was moved behind the layout's back stays where it was put, until an
// edit that adds lines moves every block after it (no page ends here to take them up).
TEST(IncrementalPassesTest, AKeyLaysOutTheBlocksItMovesAlone) {
    ScriptFakeEngine engine;
    ScriptEngineScope scope(engine);
    RecordingDeviceContext dc;
    auto layout = ParagraphsAndTables(false);
    layout->Recalc(&dc, 0, 0, 0);
    Editor::LayoutElement* far = layout->GetElement(layout->GetCount() - 1);
    const int laidOutY = far->GetY();
    const auto state = far->CreateDrawState();
    int x = 0;
    int y = laidOutY + 5;
    far->Draw(&dc, &x, &y, 1000, 1000, 0, 0, Editor::kSelectionNone, state.get(), 0, 0, nullptr);
    ASSERT_EQ(far->GetY(), laidOutY + 5);
    layout->SetCaretElement(0);
    layout->SetAnchor(0);
    layout->GetElement(0)->SetCaretToStart();
    layout->TypeChar(u'z', 0, 0, 0, nullptr, nullptr);
    layout->Recalc(&dc, 0, 0, 0);
    EXPECT_EQ(far->GetY(), laidOutY + 5);
    int handled = 0;
    layout->NewParagraph(&handled, 0, nullptr);
    layout->NewParagraph(&handled, 0, nullptr);
    layout->Recalc(&dc, 0, 0, 0);
    EXPECT_GT(far->GetY(), laidOutY);
    EXPECT_NE(far->GetY(), laidOutY + 5);
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
}

// An undo that gives a block back an object it saved puts the object in and marks no dirty
// range: the block's lines fall short of its symbols, and the next walk must lay that block out
// again, though nothing else in the document changed.
TEST(IncrementalPassesTest, AnObjectAnUndoGivesBackIsLaidOut) {
    ScriptFakeEngine engine;
    ScriptEngineScope scope(engine);
    RecordingDeviceContext dc;
    auto layout = ParagraphsAndTables(false);
    layout->Recalc(&dc, 0, 0, 0);
    auto* text = static_cast<Editor::Text*>(layout->GetElement(0));
    text->SetCaretToStart();
    const int symbols = text->GetSymbolCount();
    const documenttest::ProbeObject saved;
    NoOperation op;
    op.SetObject(&saved, 0);
    text->UndoOperation(&op);
    ASSERT_EQ(text->GetSymbolCount(), symbols + 1);
    layout->Recalc(&dc, 0, 0, 0);
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
}

}  // namespace
