#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/layout/LayoutInvariants.h"
#include "platform/RecordingDeviceContext.h"
#include "support/DocumentPrinter.h"
#include "support/ProbeBlocks.h"

// The cell selections of a table: a collapse clears every one of them, however the cells got
// theirs, and reaches only the cells that may hold one.

namespace {

using documenttest::BuildStyledLayout;
using documenttest::CallLog;
using documenttest::ProbeText;
using Editor::Layout;
using Editor::Table;

Table* TableOf(Layout& layout) {
    return static_cast<Table*>(layout.GetElement(1));
}

int SelectedCells(const Table& table) {
    int selected = 0;
    for (int i = 0; i < table.GetCellCount(); ++i) {
        selected += table.GetCellAt(i)->HasSelection(1) ? 1 : 0;
    }
    return selected;
}

// The table made a grid of cells that each hold a probe paragraph, which counts its collapses.
std::vector<ProbeText*> FillWithProbes(Table& table, int columns, int rows, CallLog* log) {
    table.BuildGrid(columns, rows);
    std::vector<ProbeText*> probes;
    for (int i = 0; i < columns * rows; ++i) {
        auto cell = std::make_unique<Layout>(&table, nullptr, 0, 0);
        cell->Clear();
        auto probe = std::make_unique<ProbeText>(cell.get(), "c" + std::to_string(i), log);
        probes.push_back(probe.get());
        cell->PushElement(std::move(probe));
        table.SetCellAt(i, std::move(cell));
    }
    return probes;
}

struct SelectionCase {
    const char* name;
    std::function<void(Table&)> select;
    int selected;
};

TEST(TableSelectionTest, ACollapseClearsTheSelectionOfEveryCellHoweverItCame) {
    const SelectionCase cases[] = {
        {"cells handed out",
         [](Table& t) {
             t.GetCellAt(5)->SelectAll();
             t.GetCellAt(0)->SelectAll();
         },
         2},
        {"the whole table", [](Table& t) { t.SelectAll(); }, 6},
        {"a block extended over cells",
         [](Table& t) {
             t.SetCaret(0);
             t.SetAnchor(0);
             t.MoveToNextCell(1, 0);
             t.MoveToNextCell(1, 0);
         },
         2},
        {"a row put in above",
         [](Table& t) {
             t.GetCellAt(4)->SelectAll();
             t.EditStructure(Editor::kInsertRowCommand, Editor::CellDefaults{});
         },
         1},
    };
    for (const SelectionCase& c : cases) {
        auto layout = BuildStyledLayout(R"("" T2x3["a|"/"b"/"c"/"d"/"e"/"f"] "")");
        Table& table = *TableOf(*layout);
        table.CollapseSelection();
        c.select(table);
        ASSERT_EQ(SelectedCells(table), c.selected) << c.name;
        table.CollapseSelection();
        EXPECT_EQ(SelectedCells(table), 0) << c.name;
        EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "") << c.name;
    }
}

// A table filled cell by cell, as the readers fill one, collapses at every step: only the
// cells the caret leaves and enters are visited, not the whole table.
TEST(TableSelectionTest, StepsThroughTheCellsCollapseOnlyTheCellsTheyReach) {
    auto layout = BuildStyledLayout(R"("|" T1x1[""] "")");
    Table& table = *TableOf(*layout);
    constexpr int kCells = 40;
    CallLog log;
    const std::vector<ProbeText*> probes = FillWithProbes(table, 4, kCells / 4, &log);
    table.SetCaretToStart();
    table.CollapseSelection();
    for (ProbeText* probe : probes) probe->collapses = 0;
    for (int step = 1; step < kCells; ++step) table.MoveToNextCell(0, 0);
    int collapses = 0;
    for (ProbeText* probe : probes) collapses += probe->collapses;
    // The cell left and the cell entered at each step.
    EXPECT_LE(collapses, 2 * (kCells - 1));
    EXPECT_EQ(table.GetCaret(), kCells - 1);
}

// What every paint asks of a table (its width, from its columns' cells) hands out no cell: a key
// in the last row of a long table then collapses the cells of that row, not those above it.
TEST(TableSelectionTest, APaintsReadingOfTheWidthsLeavesTheCollapseToTheCaretsCells) {
    auto layout = BuildStyledLayout(R"("|" T1x1[""] "")");
    Table& table = *TableOf(*layout);
    constexpr int kColumns = 4;
    constexpr int kCells = 40;
    CallLog log;
    const std::vector<ProbeText*> probes = FillWithProbes(table, kColumns, kCells / kColumns, &log);
    table.SetCaret(kCells - 1);
    table.SetAnchor(kCells - 1);
    table.CollapseSelection();
    for (ProbeText* probe : probes) probe->collapses = 0;
    EXPECT_GE(table.GetPixelWidth(nullptr), 0);
    table.CollapseSelection();
    int collapses = 0;
    for (ProbeText* probe : probes) collapses += probe->collapses;
    EXPECT_LE(collapses, kColumns);
    EXPECT_EQ(probes.back()->collapses, 1);
}

// The paint's pass that settles the objects' selection visits the cells that may have changed
// since it last ran: the caret's, those handed out, and all after a change that reaches every cell.
TEST(TableSelectionTest, TheSettlePassVisitsTheCellsReachedSinceItLastRan) {
    constexpr int kCells = 40;
    const struct {
        const char* name;
        std::function<void(Table&)> change;
        int settled;
    } cases[] = {
        {"nothing", [](Table&) {}, 1},
        {"a width read", [](Table& t) { EXPECT_GE(t.GetPixelWidth(nullptr), 0); }, 1},
        {"a cell handed out", [](Table& t) { t.GetCellAt(30); }, kCells - 30},
        {"the objects resized", [](Table& t) { t.SetObjectResizing(1); }, kCells},
        {"the table out of date", [](Table& t) { t.Invalidate(0); }, kCells},
        {"the whole table selected", [](Table& t) { t.SelectAll(); }, kCells},
    };
    for (const auto& c : cases) {
        auto layout = BuildStyledLayout(R"("|" T1x1[""] "")");
        Table& table = *TableOf(*layout);
        CallLog log;
        const std::vector<ProbeText*> probes = FillWithProbes(table, 4, kCells / 4, &log);
        table.SetCaret(kCells - 1);
        table.SetAnchor(kCells - 1);
        table.UpdateObjectSelection();
        for (ProbeText* probe : probes) probe->settles = 0;
        c.change(table);
        table.UpdateObjectSelection();
        int settled = 0;
        for (ProbeText* probe : probes) settled += probe->settles;
        EXPECT_EQ(settled, c.settled) << c.name;
        EXPECT_EQ(probes.back()->settles, 1) << c.name;
    }
}

// A paint draws the rows in view of a long table, found without handing out the rows it passes
// over: the next settle pass visits the rows drawn and the caret's, not those above them.
TEST(TableSelectionTest, DrawingTheRowsInViewLeavesTheRowsAboveThemAlone) {
    auto layout = BuildStyledLayout(R"("|" T1x1[""] "")");
    Table& table = *TableOf(*layout);
    constexpr int kColumns = 4;
    constexpr int kRows = 16;
    CallLog log;
    const std::vector<ProbeText*> probes = FillWithProbes(table, kColumns, kRows, &log);
    RecordingDeviceContext dc;
    int x = 0;
    int y = 0;
    table.Recalc(&dc, &x, &y, 0, 0);
    table.SetCaret(kColumns * kRows - 1);
    table.SetAnchor(kColumns * kRows - 1);
    table.UpdateObjectSelection();
    for (ProbeText* probe : probes) probe->settles = 0;
    // The view shows the last two rows' worth of the table.
    const int shown = 2 * probes.back()->laidOutHeight;
    int drawX = 0;
    int drawY = shown - table.GetHeight();
    const std::unique_ptr<Editor::ElementDrawState> state = table.CreateDrawState();
    table.Draw(&dc, &drawX, &drawY, 1 << 20, shown, 0, 0, Editor::kSelectionNone, state.get(), 0, 0,
               nullptr);
    table.UpdateObjectSelection();
    for (int row = 0; row < kRows - 4; ++row) {
        EXPECT_EQ(probes[static_cast<size_t>(row * kColumns)]->settles, 0) << row;
    }
    EXPECT_EQ(probes.back()->settles, 1);
}

}  // namespace
