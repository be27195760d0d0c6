#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>
#include <string_view>

#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/layout/LayoutInvariants.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/ScriptFakeEngine.h"
#include "support/LayoutKit.h"

namespace {

using documenttest::LayoutText;
using documenttest::TestFont;
using Editor::Layout;
using Editor::Table;

// At the default scale of 26 units a pixel the cell insets are -6 and 7 pixels: a cell's content
// starts 1 pixel right of its column edge and 7 below its row top, and a column is 2 pixels wider
// than its cells.
constexpr int kInsetB = 7;
constexpr int kContentOffset = 1;
constexpr int kColumnExtra = 2;
constexpr int kBand = 6;

class TableLayoutTest : public ::testing::Test {
protected:
    ScriptFakeEngine engine;
    ScriptEngineScope scope{engine};
    RecordingDeviceContext dc;
    std::unique_ptr<Layout> root;
    Table* table = nullptr;

    // A document of an empty paragraph, a table of columns x rows with cells of the width, and
    // an empty paragraph.
    void Build(int columns, int rows, int cellWidth) {
        root = std::make_unique<Layout>(nullptr, nullptr, 0, 0);
        const LOGFONTW font = TestFont();
        root->Reset(&font, 0, &font, 0);
        root->SetWidth(20000, 1);
        auto made = std::make_unique<Table>(root.get(), nullptr, 0, 0, 0);
        made->BuildGrid(columns, rows);
        for (int i = 0; i < made->GetCellCount(); ++i) {
            Layout* cell = made->GetCellAt(i);
            cell->Reset(&font, 0, &font, 0);
            cell->SetWidth(cellWidth, 1);
        }
        table = made.get();
        root->InsertElement(1, std::move(made));
        ASSERT_EQ(root->GetElement(1), table);
    }

    void Fill(int column, int row, std::string_view spec) {
        Layout* cell = table->GetCell(column, row);
        const int width = cell->GetWidth();
        cell->Clear();
        cell->PushElement(std::make_unique<LayoutText>(cell, spec, width, TestFont()));
        cell->SetWidth(width, 1);
        table->Invalidate(0);
    }

    void LayOut() {
        root->Recalc(&dc, 0, 0, 0);
        EXPECT_EQ(Editor::CheckLayoutInvariants(*root), "");
    }

    int RowTop(int row) const { return table->GetCell(0, row)->GetY() - kInsetB; }
    int ContentHeight(int column, int row) const {
        return table->GetCell(column, row)->GetTotalHeight(0);
    }
};

TEST_F(TableLayoutTest, RowsTakeTheirTallestCellAndTheParagraphAfterFollows) {
    Build(2, 2, 2600);
    Fill(0, 0, "ab");
    Fill(1, 0, "ab\xC2\xB6" "cd");
    Fill(0, 1, "x");
    LayOut();
    const int top = root->GetElement(0)->GetHeight();
    const int line = ContentHeight(0, 0);
    const int tallest = ContentHeight(1, 0);
    ASSERT_GT(tallest, line);

    EXPECT_EQ(table->GetY(), top);
    EXPECT_EQ(RowTop(0), top + kBand);
    EXPECT_EQ(table->GetCell(0, 0)->GetX(), kContentOffset);
    EXPECT_EQ(table->GetCell(1, 0)->GetX(), kContentOffset + 100 + kColumnExtra);
    EXPECT_EQ(table->GetCell(0, 0)->GetHeight(), tallest) << "every cell of a row is as tall";
    EXPECT_EQ(table->GetRowHeights()[0], tallest);
    EXPECT_EQ(RowTop(1), RowTop(0) + tallest + 2 * kInsetB);
    EXPECT_EQ(table->GetHeight(), kBand + tallest + 2 * kInsetB + line + 2 * kInsetB);
    EXPECT_EQ(table->GetWidth(), 2 * (2600 + 40));
    EXPECT_EQ(root->GetElement(2)->GetY(), top + table->GetHeight());

    // Laid out again without a change, the table is only placed: the same positions.
    const int height = table->GetHeight();
    LayOut();
    EXPECT_EQ(table->GetHeight(), height);
    EXPECT_EQ(RowTop(1), RowTop(0) + tallest + 2 * kInsetB);

    // The relayout without pages stacks the same rows.
    int x = 0, y = 0;
    table->RecalcAll(&dc, &x, &y, 0);
    EXPECT_EQ(y, height);
}

TEST_F(TableLayoutTest, ARowThatPassesThePageEndStartsOnTheNextPage) {
    // Pages of 200 pixels, 10 between them, margins of 20: the bodies end at 160, 370, 580 ...
    // and a row moved to the next page starts 10 + 20 + 20 + 6 = 56 below the end before.
    Build(2, 12, 2600);
    ASSERT_TRUE(root->SetPageMetrics(200, 10, 20, 20));
    for (int row = 0; row < 12; ++row) Fill(row % 2, row, "ab");
    LayOut();
    const int rowHeight = ContentHeight(0, 0) + 2 * kInsetB;
    int pageEnd = 160;
    int breaks = 0;
    for (int row = 1; row < 12; ++row) {
        if (RowTop(row) == RowTop(row - 1) + rowHeight) {
            EXPECT_LE(RowTop(row) + rowHeight, pageEnd) << "row " << row << " passes the page end";
            continue;
        }
        ++breaks;
        EXPECT_GT(RowTop(row - 1) + 2 * rowHeight, pageEnd) << "row " << row << " would have fit";
        EXPECT_EQ(RowTop(row), pageEnd + 56) << "row " << row;
        pageEnd += 210;
    }
    EXPECT_GE(breaks, 2);
    EXPECT_EQ(table->GetHeight(), RowTop(11) + rowHeight - table->GetY());
    EXPECT_EQ(root->GetTotalHeight(0), root->GetElement(0)->GetHeight() + table->GetHeight() +
                                           root->GetElement(2)->GetHeight());
}

TEST_F(TableLayoutTest, ColumnWidths) {
    Build(2, 1, 2000);
    LayOut();
    EXPECT_EQ(table->GetColumnWidth(0), 2040);
    EXPECT_EQ(table->GetColumnPixelWidth(0, 0), 2000 / 26 + kColumnExtra);
    EXPECT_EQ(table->GetPixelWidth(&dc), 2 * (2000 / 26 + kColumnExtra));

    // A dragged column edge: too narrow is refused, the same width changes nothing.
    EXPECT_EQ(table->SetColumnWidth(0, 9), 0);
    EXPECT_EQ(table->GetColumnWidths()[0], 0);
    EXPECT_EQ(table->SetColumnWidth(0, 120), 1);
    EXPECT_EQ(table->SetColumnWidth(0, 120), 0);
    LayOut();
    EXPECT_EQ(table->GetColumnPixelWidth(0, 0), 120);
    EXPECT_EQ(table->GetCell(0, 0)->GetWidth(), (120 - kColumnExtra) * 26);
    EXPECT_EQ(table->GetCell(1, 0)->GetWidth(), 2000);
}

TEST_F(TableLayoutTest, AFixedWidthThatMatchesTheCellsKeepsTheirWidths) {
    // A loaded table has fixed widths made from its cells' widths; turning them back into units
    // would truncate, and the table would narrow on every load and save.
    Build(1, 1, 2000);
    LayOut();
    ASSERT_EQ(table->SetColumnWidth(0, table->GetColumnPixelWidth(0, 0)), 1);
    for (int pass = 0; pass < 3; ++pass) LayOut();
    EXPECT_EQ(table->GetCell(0, 0)->GetWidth(), 2000);
}

TEST_F(TableLayoutTest, SettingTheTableWidthScalesTheCells) {
    // A column is its cell and the 40 units of the cell's insets: twice as wide a table has
    // columns twice as wide, which still add up to the table's width.
    Build(2, 2, 2600);
    LayOut();
    table->SetWidth(2 * table->GetWidth());
    for (int i = 0; i < table->GetCellCount(); ++i) {
        EXPECT_EQ(table->GetCellAt(i)->GetWidth(), 2 * (2600 + 40) - 40);
    }
    EXPECT_EQ(table->GetColumnWidth(0) + table->GetColumnWidth(1), table->GetWidth());

    // From a width of 0 there is nothing to scale from: the columns share the new width.
    Build(2, 1, 2600);
    ASSERT_EQ(table->GetWidth(), 0);
    table->SetWidth(6000);
    EXPECT_EQ(table->GetWidth(), 6000);
    EXPECT_EQ(table->GetCell(0, 0)->GetWidth(), 3000 - 40);
    EXPECT_EQ(table->GetCell(1, 0)->GetWidth(), 3000 - 40);
}

struct DrawnPass {
    int answer = 0;
    std::vector<std::string> lines;
    int y = 0;
};

TEST_F(TableLayoutTest, DrawsTheGridRowByRowAndResumesWhereItStopped) {
    Build(2, 3, 2600);
    Fill(0, 0, "ab\xC2\xB6" "cd");
    Fill(1, 1, "x");
    LayOut();
    const int width = table->GetPixelWidth(&dc);
    auto draw = [&](Editor::ElementDrawState* state, int budget) {
        RecordingDeviceContext log;
        DrawnPass pass;
        int x = 0;
        pass.y = table->GetY();
        pass.answer = table->Draw(&log, &x, &pass.y, budget, 1 << 20, 0, 0, Editor::kSelectionNone,
                                  state, 0, 0, nullptr);
        pass.lines = log.Calls("LineTo");
        return pass;
    };
    auto whole = table->CreateDrawState();
    const DrawnPass full = draw(whole.get(), 1 << 20);
    ASSERT_EQ(full.answer, 1);
    EXPECT_EQ(full.y, table->GetY() + table->GetHeight());
    // Per row: its bottom line, its left edge and a right edge per column.
    ASSERT_EQ(full.lines.size(), 3u * (2 + 2));
    for (int row = 0; row < 3; ++row) {
        const int bottom = row < 2 ? RowTop(row + 1) : table->GetY() + table->GetHeight();
        EXPECT_EQ(full.lines[static_cast<size_t>(row * 4)],
                  "LineTo(" + std::to_string(width) + "," + std::to_string(bottom) + ")");
    }

    // A budget that ends inside the second row: the first row is drawn, the pass stops, and the
    // next pass draws the rest without drawing a row twice.
    auto state = table->CreateDrawState();
    const DrawnPass first = draw(state.get(), RowTop(1) - table->GetY() + 2);
    EXPECT_EQ(first.answer, 0);
    const DrawnPass rest = draw(state.get(), 1 << 20);
    EXPECT_EQ(rest.answer, 1);
    std::vector<std::string> both = first.lines;
    both.insert(both.end(), rest.lines.begin(), rest.lines.end());
    EXPECT_EQ(both, full.lines);
}

TEST_F(TableLayoutTest, ClicksChooseTheCellUnderThem) {
    Build(3, 2, 2600);
    for (int i = 0; i < 6; ++i) Fill(i % 3, i / 3, "ab");
    LayOut();
    struct Click {
        const char* name;
        int x;
        int y;
        int cell;
    };
    const int column = 100 + kColumnExtra;
    const Click clicks[] = {
        {"first cell", 5, RowTop(0) + 10, 0},
        {"second row, middle column", column + 5, RowTop(1) + 10, 4},
        {"right of the last cell's left edge", 3 * column + 500, RowTop(0) + 10, 2},
        {"below every row", 5, table->GetY() + table->GetHeight() + 100, 3},
        {"left of the table", -20, RowTop(1) + 10, 3},
    };
    for (const Click& click : clicks) {
        int handled = 0;
        table->HitTest(&dc, click.x, click.y, 0, 0, 0, &handled);
        EXPECT_EQ(table->GetCaret(), click.cell) << click.name;
        EXPECT_EQ(table->GetAnchor(), click.cell) << click.name;
    }
    // A click with Shift makes a block of cells, each selected whole.
    table->HitTest(&dc, 2 * column + 5, RowTop(1) + 10, 1, 0, 0, nullptr);
    EXPECT_EQ(table->GetCaret(), 5);
    EXPECT_EQ(table->GetAnchor(), 3);
    EXPECT_TRUE(table->GetCell(1, 1)->HasSelection(0));
    EXPECT_EQ(Editor::CheckLayoutInvariants(*root), "");
}

}  // namespace
