#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "document/objects/FormulaObject.h"
#include "shell/operations/FormatOperations.h"
#include "shell/operations/FragmentOperations.h"
#include "shell/operations/TypingOperations.h"
#include "support/DocumentPrinter.h"
#include "support/ElementPrinter.h"
#include "support/FormatMarks.h"
#include "support/KeyScript.h"
#include "support/LayoutKit.h"
#include "support/LayoutRecordBytes.h"

// Selections deleted across paragraphs, tables and objects, fragments copied out and pasted back
// at several places, split and join of paragraph blocks: the document's native bytes are those
// of the expected document, undo gives back the bytes before, and the lines and runs left for
// the relayout give the layout of a full one.

namespace {

using documenttest::BuildStyledLayout;
using documenttest::CaretText;
using documenttest::PrintLayout;
using documenttest::PrintParagraphs;
using documenttest::PrintRuns;
using documenttest::SaveBytes;
using Editor::FragmentInsertParams;
using Editor::Layout;
using Editor::Text;

// The printed form without caret and selection marks.
std::string Blocks(const Layout& layout) {
    std::string printed = PrintLayout(layout);
    std::erase_if(printed, [](char c) { return c == '|' || c == '^'; });
    return printed;
}

// The same with the runs and paragraph records of the top level's paragraph blocks, to tell
// why bytes differ.
std::string Described(const Layout& layout) {
    std::string printed = Blocks(layout);
    for (int i = 0; i < layout.GetCount(); ++i) {
        if (const auto* text = dynamic_cast<const Text*>(layout.GetElement(i))) {
            printed += " [" + PrintRuns(*text) + " / " + PrintParagraphs(*text) + "]";
        }
    }
    return printed;
}

std::vector<uint8_t> BytesOf(std::string_view spec) {
    return SaveBytes(*BuildStyledLayout(spec));
}

void RunPendingWork(Layout& layout) {
    if (layout.HasKeptFragment()) layout.InsertKeptFragment(nullptr);
}

// Deletes the selection as the Delete key does, recording it; answers the record.
std::unique_ptr<TypeDeleteOperation> DeleteRecorded(Layout& layout) {
    auto op = std::make_unique<TypeDeleteOperation>();
    op->CaptureCursorBefore(&layout);
    std::unique_ptr<Layout> removed = layout.MakeFragment();
    layout.Delete(op.get(), removed.get());
    op->SetFragment(std::move(removed));
    op->CaptureCursorAfter(&layout);
    return op;
}

// Pastes a copy of the fragment at the caret as the paste command does, recording it.
std::unique_ptr<PasteOperation> PasteRecorded(Layout& layout, const Layout& fragment) {
    auto op = std::make_unique<PasteOperation>();
    std::unique_ptr<Layout> copy = layout.MakeFragment();
    copy->CopyFrom(&fragment, 0);
    op->SetFragment(std::move(copy));
    op->CaptureCursorBefore(&layout);
    FragmentInsertParams params;
    params.fragment = op->GetFragment();
    params.operation = op.get();
    params.deleteBlockSelection = 1;
    if (!layout.InsertFragment(params)) {
        // The selection was deleted and the insertion kept, with the record, for the
        // pending-work step, which hands the record back.
        std::unique_ptr<EditorOperation> back;
        layout.InsertKeptFragment(&back);
        (void)back.release();
    }
    op->CaptureCursorAfter(&layout);
    return op;
}

// Undo gives back the bytes before, redo those after, twice over.
void ExpectUndoAndRedo(Layout& layout, EditorOperation& op, const std::vector<uint8_t>& before,
                       const std::vector<uint8_t>& after) {
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(layout.UndoOperation(&op), 1);
        RunPendingWork(layout);
        EXPECT_EQ(Editor::CheckLayoutInvariants(layout), "");
        EXPECT_TRUE(SaveBytes(layout) == before) << "undo " << round << ": " << Blocks(layout);
        ASSERT_EQ(layout.DoOperation(&op), 1);
        RunPendingWork(layout);
        EXPECT_EQ(Editor::CheckLayoutInvariants(layout), "");
        EXPECT_TRUE(SaveBytes(layout) == after) << "redo " << round << ": " << Blocks(layout);
    }
}

struct DeleteCase {
    const char* name;
    const char* start;
    const char* left;
    const char* removed;
};

const DeleteCase kDeleteCases[] = {
    {"paragraph to paragraph over a table", R"("a^b" T1x1["x"] "c|d")", R"("ad")",
     R"("b" T1x1["x"] "c")"},
    {"over two tables and the empty paragraph between", R"("a^b" T1x1["x"] "" T2x1["y"/"z"] "c|d")",
     R"("ad")", R"("b" T1x1["x"] "" T2x1["y"/"z"] "c")"},
    {"paragraphs holding objects", "\"a^b{2}\xC2\xB6{1}c\xC2\xB6{3}d|e\"", R"("ae")",
     "\"b{2}\xC2\xB6{1}c\xC2\xB6{3}d\""},
    {"objects on both sides of a table", R"("a{2}^{3}b" T1x1["x"] "c{2}|d{1}")", R"("a{2}d{1}")",
     R"("{3}b" T1x1["x"] "c{2}")"},
    {"whole document",
     "\"^ab\xC2\xB6"
     R"(c" T1x1["x"] "d|")",
     R"("")",
     "\"ab\xC2\xB6"
     R"(c" T1x1["x"] "d")"},
    {"backwards from the end of a paragraph",
     "\"a|b\" T1x1[\"x\"] \"cd^\xC2\xB6"
     R"(e")",
     "\"a\xC2\xB6"
     R"(e")",
     R"("b" T1x1["x"] "cd")"},
};

class DeleteAcrossBlocksTest : public testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteAcrossBlocksTest, LeavesAndRemovesTheExpectedBytesAndUndoGivesThemBack) {
    const DeleteCase& c = GetParam();
    auto layout = BuildStyledLayout(c.start);
    layout->JoinSelectionAcrossBlocks();
    const std::vector<uint8_t> before = SaveBytes(*layout);

    std::unique_ptr<TypeDeleteOperation> op = DeleteRecorded(*layout);
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
    EXPECT_EQ(Blocks(*layout), c.left);
    EXPECT_TRUE(SaveBytes(*layout) == BytesOf(c.left));
    Layout& removed = *op->GetFragment();
    EXPECT_EQ(Blocks(removed), c.removed);
    EXPECT_TRUE(SaveBytes(removed) == BytesOf(c.removed))
        << Described(removed) << " but " << Described(*BuildStyledLayout(c.removed));

    const std::vector<uint8_t> after = SaveBytes(*layout);
    ExpectUndoAndRedo(*layout, *op, before, after);
}

INSTANTIATE_TEST_SUITE_P(Selections, DeleteAcrossBlocksTest, testing::ValuesIn(kDeleteCases),
                         [](const testing::TestParamInfo<DeleteCase>& info) {
                             return documenttest::CaseName(info.param.name);
                         });

// The fragment every paste case carries: copied out of a document, across a table, with objects.
std::unique_ptr<Layout> CopiedFragment() {
    auto source = BuildStyledLayout(
        "\"p^q\xC2\xB6"
        R"(r{2}" T1x1["x"] "s{3}t|u")");
    source->JoinSelectionAcrossBlocks();
    std::unique_ptr<Layout> fragment = source->MakeFragment();
    source->CopySelection(fragment.get(), 0);
    EXPECT_EQ(Blocks(*fragment),
              "\"q\xC2\xB6"
              R"(r{2}" T1x1["x"] "s{3}t")");
    return fragment;
}

struct PasteCase {
    const char* name;
    const char* start;
    const char* pasted;
};

const PasteCase kPasteCases[] = {
    {"start of a paragraph", "\"ab\xC2\xB6|cd\"",
     "\"ab\xC2\xB6q\xC2\xB6"
     R"(r{2}" T1x1["x"] "s{3}tcd")"},
    {"middle of a paragraph",
     "\"a|b\xC2\xB6"
     R"(cd")",
     "\"aq\xC2\xB6"
     R"(r{2}" T1x1["x"] "s{3}tb)"
     "\xC2\xB6"
     R"(cd")"},
    {"end of a paragraph",
     "\"ab|\xC2\xB6"
     R"(cd")",
     "\"abq\xC2\xB6"
     R"(r{2}" T1x1["x"] "s{3}t)"
     "\xC2\xB6"
     R"(cd")"},
    {"end of the document before a table", R"("ab" T1x1["y"] "cd|")",
     "\"ab\" T1x1[\"y\"] \"cdq\xC2\xB6"
     R"(r{2}" T1x1["x"] "s{3}t")"},
    {"between objects", R"("a{2}|{1}b")",
     "\"a{2}q\xC2\xB6"
     R"(r{2}" T1x1["x"] "s{3}t{1}b")"},
};

class PasteFragmentTest : public testing::TestWithParam<PasteCase> {};

TEST_P(PasteFragmentTest, GivesTheExpectedBytesSelectedAndUndoGivesBackTheDocument) {
    const PasteCase& c = GetParam();
    std::unique_ptr<Layout> fragment = CopiedFragment();
    auto layout = BuildStyledLayout(c.start);
    layout->JoinSelectionAcrossBlocks();
    const std::vector<uint8_t> before = SaveBytes(*layout);

    std::unique_ptr<PasteOperation> op = PasteRecorded(*layout, *fragment);
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
    EXPECT_EQ(Blocks(*layout), c.pasted);
    EXPECT_TRUE(SaveBytes(*layout) == BytesOf(c.pasted));
    // The pasted content is selected, so that undo deletes exactly it.
    const std::vector<uint8_t> after = SaveBytes(*layout);
    std::unique_ptr<Layout> selected = layout->MakeFragment();
    layout->CopySelection(selected.get(), 0);
    EXPECT_TRUE(SaveBytes(*selected) == SaveBytes(*fragment))
        << Described(*selected) << " but " << Described(*fragment);

    ExpectUndoAndRedo(*layout, *op, before, after);
}

INSTANTIATE_TEST_SUITE_P(Places, PasteFragmentTest, testing::ValuesIn(kPasteCases),
                         [](const testing::TestParamInfo<PasteCase>& info) {
                             return documenttest::CaseName(info.param.name);
                         });

// Pasting over a selection deletes it at once, under a record of its own, and pastes on the
// editing window's next pending-work step. Undoing the paste and then the deletion gives the
// document back; redoing both gives the pasted document again.
TEST(PasteFragmentTest, OverASelectionDeletesAtOnceAndPastesOnThePendingWorkStep) {
    std::unique_ptr<Layout> fragment = CopiedFragment();
    auto layout = BuildStyledLayout(R"("a^b" T1x1["y"] "c|d")");
    layout->JoinSelectionAcrossBlocks();
    const std::vector<uint8_t> before = SaveBytes(*layout);

    TypeDeleteOperation deletion;
    deletion.CaptureCursorBefore(layout.get());
    std::unique_ptr<Layout> removed = layout->MakeFragment();
    auto paste = std::make_unique<PasteOperation>();
    paste->SetFragment(layout->MakeFragment());
    paste->GetFragment()->CopyFrom(fragment.get(), 0);
    FragmentInsertParams params;
    params.fragment = paste->GetFragment();
    params.operation = paste.get();
    params.deleteOperation = &deletion;
    params.removedOut = removed.get();
    params.deleteBlockSelection = 1;
    ASSERT_EQ(layout->InsertFragment(params), 0);
    EXPECT_EQ(PrintLayout(*layout), R"("a|d")");
    EXPECT_EQ(Blocks(*removed), R"("b" T1x1["y"] "c")");
    deletion.SetFragment(std::move(removed));
    deletion.CaptureCursorAfter(layout.get());
    const std::vector<uint8_t> deleted = SaveBytes(*layout);
    paste->CaptureCursorBefore(layout.get());

    std::unique_ptr<EditorOperation> handedBack;
    layout->InsertKeptFragment(&handedBack);
    ASSERT_EQ(handedBack.get(), paste.get());
    (void)handedBack.release();
    paste->CaptureCursorAfter(layout.get());
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
    const char* pasted =
        "\"aq\xC2\xB6"
        R"(r{2}" T1x1["x"] "s{3}td")";
    EXPECT_EQ(Blocks(*layout), pasted);
    EXPECT_TRUE(SaveBytes(*layout) == BytesOf(pasted));
    const std::vector<uint8_t> after = SaveBytes(*layout);

    ASSERT_EQ(layout->UndoOperation(paste.get()), 1);
    EXPECT_TRUE(SaveBytes(*layout) == deleted) << Blocks(*layout);
    ASSERT_EQ(layout->UndoOperation(&deletion), 1);
    RunPendingWork(*layout);
    EXPECT_TRUE(SaveBytes(*layout) == before) << Blocks(*layout);
    ASSERT_EQ(layout->DoOperation(&deletion), 1);
    EXPECT_TRUE(SaveBytes(*layout) == deleted) << Blocks(*layout);
    ASSERT_EQ(layout->DoOperation(paste.get()), 1);
    EXPECT_TRUE(SaveBytes(*layout) == after) << Blocks(*layout);
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
}

// A new document or a load while an insertion is held back drops the insertion: the fragment
// the layout holds is freed with the record it was handed, and nothing is pasted into what
// comes next. Under ASan, nothing leaks and nothing is freed twice.
TEST(PasteFragmentTest, ANewDocumentOrALoadDropsAHeldBackInsertion) {
    const std::vector<uint8_t> loaded = BytesOf(
        "\"xy\xC2\xB6"
        "z\"");
    struct Hold {
        const char* name;
        void (*hold)(Layout&);
    };
    const Hold holds[] = {
        {"a paste with its record",
         [](Layout& l) {
             FragmentInsertParams params;
             std::unique_ptr<Layout> clipboard = CopiedFragment();
             params.fragment = clipboard.get();
             // The layout takes the record while it holds the insertion back.
             params.operation = new PasteOperation();
             params.deleteBlockSelection = 1;
             EXPECT_EQ(l.InsertFragment(params), 0);
         }},
        {"a table, whose fragment the insertion owns",
         [](Layout& l) {
             FragmentInsertParams params;
             params.deleteBlockSelection = 1;
             EXPECT_EQ(l.SplitAndInsertTable(2, 2, l.GetWidth(), 0, params), 0);
         }},
    };
    const std::pair<const char*, void (*)(Layout&, const std::vector<uint8_t>&)> steps[] = {
        {"New",
         [](Layout& l, const std::vector<uint8_t>&) {
             l.Clear();
             l.Normalize();
         }},
        {"load",
         [](Layout& l, const std::vector<uint8_t>& bytes) {
             EXPECT_EQ(documenttest::LoadBytes(l, bytes).result, 1);
         }},
    };
    for (const Hold& h : holds) {
        for (const auto& [name, step] : steps) {
            SCOPED_TRACE(std::string(h.name) + ", " + name);
            auto layout = BuildStyledLayout(R"("a^b" T1x1["y"] "c|d")");
            layout->JoinSelectionAcrossBlocks();
            h.hold(*layout);
            ASSERT_TRUE(layout->HasKeptFragment());
            step(*layout, loaded);
            EXPECT_FALSE(layout->HasKeptFragment());
            const std::vector<uint8_t> now = SaveBytes(*layout);
            EXPECT_EQ(layout->InsertKeptFragment(nullptr), 1);
            EXPECT_TRUE(SaveBytes(*layout) == now) << Blocks(*layout);
            EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
        }
    }
}

// A cell pastes over its selection at once: only the document's layout is asked for held-back
// insertions, so a cell that kept one would lose the paste and own the record twice.
TEST(PasteFragmentTest, ACellPastesOverItsSelectionAtOnce) {
    auto layout = BuildStyledLayout(R"("" T1x1["a^b|c"] "")");
    auto* table = dynamic_cast<Editor::Table*>(layout->GetElement(1));
    ASSERT_NE(table, nullptr);
    Layout* cell = table->GetCellAt(0);
    std::unique_ptr<Layout> clipboard = BuildStyledLayout(R"("q")");
    PasteOperation record;
    FragmentInsertParams params;
    params.fragment = clipboard.get();
    params.operation = &record;
    params.deleteBlockSelection = 1;
    EXPECT_EQ(cell->InsertFragment(params), 1);
    EXPECT_FALSE(cell->HasKeptFragment());
    EXPECT_EQ(Blocks(*layout), R"("" T1x1["aqc"] "")");
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
}

// Text pasted into an active formula becomes formula content at the formula's caret.
TEST(PasteFragmentTest, IntoAnActiveFormulaGoesIntoTheFormula) {
    auto typed = [](std::string_view keys) {
        auto layout = BuildStyledLayout(R"("a|b")");
        auto* formula = static_cast<Editor::FormulaObject*>(layout->InsertFormula(0, nullptr));
        formulatest::PlayKeys(*formula->GetRootRow(), keys, &layout->GetNotation());
        return layout;
    };
    auto layout = typed("z");
    std::unique_ptr<Layout> fragment = BuildStyledLayout(R"("xy")");
    const std::vector<uint8_t> before = SaveBytes(*layout);

    std::unique_ptr<PasteOperation> op = PasteRecorded(*layout, *fragment);
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
    EXPECT_EQ(Blocks(*layout), R"("a{1}b")");
    EXPECT_TRUE(SaveBytes(*layout) == SaveBytes(*typed("zxy")));
    ExpectUndoAndRedo(*layout, *op, before, SaveBytes(*layout));
}

// The paragraph records marked and a bold stretch, so that both show in the bytes.
void MarkFormats(Text& text, int base, int boldFrom, int boldTo) {
    documenttest::MarkRecords(text, base);
    documenttest::MakeBold(text, boldFrom, boldTo);
}

// Splitting anywhere and joining the halves again gives back the block: symbols, runs, objects
// and paragraph records, down to the bytes.
TEST(SplitAndJoinTest, JoiningTheHalvesOfASplitGivesBackTheBlock) {
    const std::string spec =
        "\"ab{2}cd\xC2\xB6"
        "ef{1}\xC2\xB6\xC2\xB6"
        "gh\"";
    auto layout = BuildStyledLayout(spec);
    Text* text = CaretText(*layout);
    MarkFormats(*text, 10, 1, 5);
    ASSERT_EQ(PrintRuns(*text), "1 4b 8");
    const std::vector<uint8_t> whole = SaveBytes(*layout);
    const std::string runs = PrintRuns(*text);
    const std::string records = PrintParagraphs(*text);

    for (int pos = 0; pos <= text->GetSymbolCount(); ++pos) {
        SCOPED_TRACE(pos);
        auto copy = BuildStyledLayout(spec);
        Text* head = CaretText(*copy);
        MarkFormats(*head, 10, 1, 5);
        std::unique_ptr<Text> rest = head->SplitAt(pos);
        EXPECT_EQ(Editor::CheckTextInvariants(*head), "");
        EXPECT_EQ(Editor::CheckTextInvariants(*rest), "");
        EXPECT_EQ(head->GetSymbolCount(), pos);
        // The split paragraph keeps its format on both sides.
        const std::string headRecords = PrintParagraphs(*head);
        const std::string restRecords = PrintParagraphs(*rest);
        EXPECT_EQ(headRecords.substr(headRecords.rfind(' ') + 1),
                  restRecords.substr(0, restRecords.find(' ')));
        head->AppendText(std::move(rest));
        EXPECT_EQ(Editor::CheckTextInvariants(*head), "");
        EXPECT_EQ(PrintRuns(*head), runs);
        EXPECT_EQ(PrintParagraphs(*head), records);
        EXPECT_TRUE(SaveBytes(*copy) == whole);
    }
}

// A paragraph that only a join or a paste fills takes the format of what fills it; one with
// content of its own keeps its format when a single paragraph continues it.
TEST(SplitAndJoinTest, TheJunctionParagraphTakesTheFormatOfItsContent) {
    struct Case {
        const char* name;
        const char* a;
        const char* b;
        const char* joined;
    };
    const Case cases[] = {
        {"content of its own, one paragraph appended", R"("ab")", R"("cd")", "L<<10"},
        {"empty, one paragraph appended", R"("")", R"("cd")", "L<<50"},
        {"ended, one paragraph appended", "\"ab\xC2\xB6\"", R"("cd")", "L<<10 L<<50"},
        {"content of its own, two paragraphs appended", R"("ab")",
         "\"cd\xC2\xB6"
         "e\"",
         "L<<50 C<<60"},
        {"empty, an empty paragraph appended", R"("")",
         "\"\xC2\xB6"
         "e\"",
         "L<<10 C<<60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto owner = BuildStyledLayout(c.a);
        Text* a = CaretText(*owner);
        documenttest::MarkRecords(*a, 10);
        auto other = BuildStyledLayout(c.b);
        Text* b = CaretText(*other);
        documenttest::MarkRecords(*b, 50);
        std::unique_ptr<Text> taken = other->MakeText(0);
        taken->CopyFrom(b, 0);
        a->AppendText(std::move(taken));
        EXPECT_EQ(Editor::CheckTextInvariants(*a), "");
        EXPECT_EQ(PrintParagraphs(*a), c.joined);
    }
}

// The lines and runs left by a paste, a deletion across blocks and their undo give, after the
// incremental relayout, the layout cache that a full relayout gives.
class RelayoutAfterFragmentsTest : public documenttest::FakeLayoutTest {
protected:
    static constexpr int kWidth = 60;

    std::unique_ptr<Layout> LaidOut(std::string_view spec) {
        auto layout = BuildStyledLayout(spec);
        layout->SetScale(1.0);
        layout->SetWidth(kWidth, 1);
        layout->Recalc(&dc, 0, 0, 0);
        EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
        return layout;
    }

    // The bytes with the layout cache after an incremental relayout, and after a full one.
    void ExpectRelayoutEqualsAFullOne(Layout& layout, const std::string& step) {
        layout.Recalc(&dc, 0, 0, 0);
        EXPECT_EQ(Editor::CheckLayoutInvariants(layout), "") << step;
        for (int i = 0; i < layout.GetCount(); ++i) {
            if (auto* text = dynamic_cast<Text*>(layout.GetElement(i))) {
                ASSERT_TRUE(text->HasCurrentLines()) << step << " block " << i;
            }
        }
        const std::vector<uint8_t> incremental = SaveBytes(layout, 14, 1);
        layout.RecalcAll(&dc, 0, 0);
        EXPECT_TRUE(SaveBytes(layout, 14, 1) == incremental) << step << ": " << Blocks(layout);
    }
};

TEST_F(RelayoutAfterFragmentsTest, PastesDeletionsAndTheirUndoLeaveTheLinesOfAFullRelayout) {
    struct Case {
        const char* name;
        const char* start;
        // Lay the fragment out before copying it, so that it carries lines and runs.
        bool laidOutFragment;
    };
    const Case cases[] = {
        {"mid-line in a wrapped paragraph, a laid-out fragment",
         "\"aa bb c|c dd\xC2\xB6"
         "ee ff\"",
         true},
        {"mid-line, a fragment never laid out",
         "\"aa bb c|c dd\xC2\xB6"
         "ee ff\"",
         false},
        {"at a wrap point",
         "\"aa bb |cc dd\xC2\xB6"
         "ee ff\"",
         true},
        {"at the end of a block before a table", R"("aa bb cc|" T1x1["x"] "dd")", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = LaidOut(
            "\"gg h^h\xC2\xB6"
            R"(ii jj" T1x1["y"] "kk l|l mm")");
        if (!c.laidOutFragment)
            source = BuildStyledLayout(
                "\"gg h^h\xC2\xB6"
                R"(ii jj" T1x1["y"] "kk l|l mm")");
        source->JoinSelectionAcrossBlocks();
        std::unique_ptr<Layout> fragment = source->MakeFragment();
        source->CopySelection(fragment.get(), 0);

        auto layout = LaidOut(c.start);
        std::unique_ptr<PasteOperation> paste = PasteRecorded(*layout, *fragment);
        ExpectRelayoutEqualsAFullOne(*layout, "paste");

        // Delete what was pasted (it is selected) and the paragraph end after it when there is one.
        layout->JoinSelectionAcrossBlocks();
        std::unique_ptr<TypeDeleteOperation> removal = DeleteRecorded(*layout);
        ExpectRelayoutEqualsAFullOne(*layout, "delete");

        ASSERT_EQ(layout->UndoOperation(removal.get()), 1);
        RunPendingWork(*layout);
        ExpectRelayoutEqualsAFullOne(*layout, "undo of the deletion");
        ASSERT_EQ(layout->UndoOperation(paste.get()), 1);
        RunPendingWork(*layout);
        ExpectRelayoutEqualsAFullOne(*layout, "undo of the paste");
    }
}

}  // namespace
