#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formula/elements/MEMatrix.h"
#include "formula/elements/MESeriesTable.h"
#include "formula/interface/ElementLimits.h"
#include "formula/interface/ElementType.h"
#include "formula/row/MESequence.h"
#include "formula/row/MESymbol.h"
#include "support/ElementPrinter.h"
#include "support/KeyScript.h"
#include "support/ProbeElement.h"
#include "support/SymbolFixture.h"
#include "support/TreeCases.h"

namespace {

using formulatest::Built;
using formulatest::CaretPath;
using formulatest::ExpectTrees;
using formulatest::PlayKeys;
using formulatest::PrintElement;
using formulatest::ProbeElement;
using formulatest::TreeCase;
using Calls = std::vector<std::string>;

// A 2 x 2 matrix of a, b, c, d with the caret after d.
constexpr const char* kMatrix = "<I:12:0:2:2>a<R>b<R>c<R>d";

// The trees, and every grid they leave holds its cells, each a child of the grid.
void Play(const char* start, const std::vector<TreeCase>& steps) {
    ExpectTrees(start, steps);
    for (const TreeCase& s : steps) {
        auto root = Built(start);
        PlayKeys(*root, s.keys, nullptr);
        auto* grid = dynamic_cast<MECellGrid*>(root->GetAt(0));
        if (!grid) continue;
        EXPECT_EQ(grid->GetCellCount(), grid->GetRowCount() * grid->GetColumnCount()) << s.name;
        for (int i = 0; i < grid->GetCellCount(); ++i) {
            EXPECT_EQ(grid->GetCellAt(i)->GetParent(), grid) << s.name;
        }
    }
}

// Each command with the caret in cell (1, 1), after d; the caret keeps to its cell and, where
// that cell goes, moves to the cell on its left or above, or out of the matrix.
TEST(CellGridTest, MatrixTableCommands) {
    Play(
        kMatrix,
        {
            {"start", "", "S[M(S[a],S[b];S[c],S[d|])]", "0/4/1"},
            {"append column", "<TC:0>", "S[M(S[a],S[b],S[];S[c],S[d|],S[])]", "0/5/1"},
            {"append row", "<TC:1>", "S[M(S[a],S[b];S[c],S[d|];S[],S[])]", "0/4/1"},
            {"insert column before the caret's", "<TC:2:-1>", "S[M(S[a],S[],S[b];S[c],S[],S[d|])]",
             "0/6/1"},
            {"insert column 0", "<TC:2:0>", "S[M(S[],S[a],S[b];S[],S[c],S[d|])]", "0/6/1"},
            {"insert column 2", "<TC:2:2>", "S[M(S[a],S[b],S[];S[c],S[d|],S[])]", "0/5/1"},
            {"insert row before the caret's", "<TC:3:-1:-1>", "S[M(S[a],S[b];S[],S[];S[c],S[d|])]",
             "0/6/1"},
            {"insert row 2", "<TC:3:-1:2>", "S[M(S[a],S[b];S[c],S[d|];S[],S[])]", "0/4/1"},
            {"remove the caret's column", "<TC:4:-1>", "S[M(S[a];S[c|])]", "0/2/1"},
            {"remove column 0", "<TC:4:0>", "S[M(S[b];S[d|])]", "0/2/1"},
            {"remove the caret's row", "<TC:5:-1:-1>", "S[M(S[a],S[b|])]", "0/2/1"},
            {"remove row 0", "<TC:5:-1:0>", "S[M(S[c],S[d|])]", "0/2/1"},
            // Removing the first row with the caret in it leaves the caret before the matrix.
            {"remove row 0 from inside it", "<U><TC:5:-1:-1>", "S[|M(S[c],S[d])]", "0"},
            {"remove column 0 from inside it", "<L><L><TC:4:-1>", "S[|M(S[b];S[d])]", "0"},
            // Indices that name no column or row of the matrix do nothing.
            {"insert column 3", "<TC:2:3>", "S[M(S[a],S[b];S[c],S[d|])]", "0/4/1"},
            {"remove row 2", "<TC:5:-1:2>", "S[M(S[a],S[b];S[c],S[d|])]", "0/4/1"},
            {"remove column -2", "<TC:4:-2>", "S[M(S[a],S[b];S[c],S[d|])]", "0/4/1"},
            // The last column and the last row stay.
            {"last column", "<TC:4:-1><TC:4:-1>", "S[M(S[a];S[c|])]", "0/2/1"},
            {"last row", "<TC:5:-1:-1><TC:5:-1:-1>", "S[M(S[a],S[b|])]", "0/2/1"},
            // Before the matrix (a row hands commands to the element at its caret) -1 names
            // nothing, an index or no index at all does.
            {"before: append", "<H><H><TC:0>", "S[|M(S[a],S[b],S[];S[c],S[d],S[])]", "0"},
            {"before: insert -1", "<H><H><TC:2:-1><TC:3:-1:-1>", "S[|M(S[a],S[b];S[c],S[d])]", "0"},
            {"before: remove row 1", "<H><H><TC:5:-1:1>", "S[|M(S[a],S[b])]", "0"},
            // Commands other than 0 to 8 go on to the cell, which has no table for them.
            {"unknown command", "<TC:9>", "S[M(S[a],S[b];S[c],S[d|])]", "0/4/1"},
        });
}

TEST(CellGridTest, AlignmentAndCommandAvailability) {
    auto root = Built(kMatrix);
    auto& matrix = static_cast<MEMatrix&>(*root->GetAt(0));
    EXPECT_EQ(matrix.GetAlignment(), 1);
    for (int command : {6, 8, 7, 6}) {
        root->TableCommand(command, -1, -1);
        EXPECT_EQ(matrix.GetAlignment(), command - 6);
    }
    for (int command = 0; command <= 8; ++command) {
        EXPECT_TRUE(root->IsTableCommandAvailable(command)) << command;
    }
    EXPECT_FALSE(root->IsTableCommandAvailable(9));
    EXPECT_TRUE(matrix.CanRemoveColumn());
    EXPECT_TRUE(matrix.CanRemoveRow());

    // Two matrices that differ only in alignment are equal; the cells do not enter the hash.
    auto other = Built("<I:12:0:2:2>a<R>b<R>c<R>e");
    auto copy = matrix.Clone();
    EXPECT_EQ(static_cast<MEMatrix&>(*copy).GetAlignment(), 0);
    root->TableCommand(8, -1, -1);
    EXPECT_TRUE(copy->IsEqual(matrix));
    EXPECT_FALSE(other->GetAt(0)->IsEqual(matrix));
    EXPECT_EQ(matrix.ComputeHash(), 0);
    EXPECT_EQ(other->GetAt(0)->ComputeHash(), 0);
    // Brackets and shape enter equality.
    auto bare = Built("<I:12:0:2:2>a<R>b<R>c<R>d");
    static_cast<MEObject&>(*bare->GetAt(0)).SetCaret(0);
    MEObjectParameter request(ElementType::kMatrix);
    request.Flag = 0;
    request.Rows = 2;
    request.Columns = 2;
    MESequence plain(nullptr);
    plain.Insert(request);
    PlayKeys(plain, "a<R>b<R>c<R>d", nullptr);
    EXPECT_FALSE(static_cast<MEMatrix&>(*plain.GetAt(0)).HasBrackets());
    EXPECT_FALSE(plain.GetAt(0)->IsEqual(matrix));
    auto wide = Built("<I:12:0:1:4>a<R>b<R>c<R>d");
    EXPECT_FALSE(wide->GetAt(0)->IsEqual(matrix));
}

// With the caret in a matrix inside a cell of another, the column and row commands act on the
// inner one and the alignment on the outer one.
TEST(CellGridTest, InnerAndOuterMatrix) {
    auto root = Built("<I:12:0:2:2><I:12:0:1:1>x");
    auto& outer = static_cast<MEMatrix&>(*root->GetAt(0));
    auto& inner = static_cast<MEMatrix&>(*outer.GetCellAt(0)->GetAt(0));
    PlayKeys(*root, "<TC:2:-1><TC:1><TC:8>", nullptr);
    EXPECT_EQ(inner.GetColumnCount(), 2);
    EXPECT_EQ(inner.GetRowCount(), 2);
    EXPECT_EQ(outer.GetColumnCount(), 2);
    EXPECT_EQ(outer.GetRowCount(), 2);
    EXPECT_EQ(outer.GetAlignment(), 2);
    EXPECT_EQ(inner.GetAlignment(), 1);
    // The caret's column goes, with x; a removal the inner matrix refuses (its last column)
    // still stays with it.
    PlayKeys(*root, "<TC:4:-1><TC:4:-1>", nullptr);
    EXPECT_EQ(inner.GetColumnCount(), 1);
    EXPECT_EQ(outer.GetColumnCount(), 2);
    // An index that names no column of the inner matrix goes on to the outer one.
    PlayKeys(*root, "<TC:2:2>", nullptr);
    EXPECT_EQ(inner.GetColumnCount(), 1);
    EXPECT_EQ(outer.GetColumnCount(), 3);
    EXPECT_EQ(PrintElement(*root), "S[M(S[M(S[|];S[])],S[],S[];S[],S[],S[])]");
}

TEST(CellGridTest, GridsStayWithinTheCellLimit) {
    MESequence root(nullptr);
    MEObjectParameter request(ElementType::kMatrix);
    // A bare request has no size: the matrix gets one cell.
    root.Insert(request);
    auto* matrix = static_cast<MEMatrix*>(root.GetAt(0));
    EXPECT_EQ(matrix->GetRowCount(), 1);
    EXPECT_EQ(matrix->GetColumnCount(), 1);
    matrix->SetSize(-5, 3);
    EXPECT_EQ(matrix->GetRowCount(), 1);
    EXPECT_EQ(matrix->GetColumnCount(), 3);
    matrix->SetSize(1 << 20, 1 << 20);
    EXPECT_EQ(matrix->GetRowCount(), ElementLimits::kMaxCells);
    EXPECT_EQ(matrix->GetColumnCount(), 1);
    // A large grid takes columns and rows in and out, every cell in its place.
    matrix->SetSize(ElementLimits::kMaxCells / 4, 2);
    PlayKeys(*matrix->GetCell(100, 1), "x", nullptr);
    matrix->SetCaret(100 * 2 + 2);
    matrix->InsertColumn(0);
    matrix->RemoveRow(0);
    EXPECT_EQ(matrix->GetColumnCount(), 3);
    EXPECT_EQ(matrix->GetRowCount(), ElementLimits::kMaxCells / 4 - 1);
    EXPECT_EQ(PrintElement(*matrix->GetCell(99, 2)), "S[x|]");
    EXPECT_EQ(matrix->GetCaret(), 99 * 3 + 3);
    for (int i = 0; i < matrix->GetCellCount(); ++i) {
        ASSERT_EQ(matrix->GetCellAt(i)->GetParent(), matrix);
    }
    // A full grid takes no more columns or rows.
    matrix->SetCaret(1);
    matrix->AppendColumn();
    matrix->AppendRow();
    EXPECT_EQ(matrix->GetCellCount(), ElementLimits::kMaxCells);
    EXPECT_EQ(matrix->GetCaret(), 1);
}

// Caret moves through a matrix between x and y, from the end of the row.
TEST(CellGridTest, MatrixCaretWalk) {
    Play(
        "x<I:12:0:2:2>a<R>b<R>c<R>d<R>y",
        {
            {"entering from the right lands in the last cell", "<L><L>",
             "S[x,M(S[a],S[b];S[c],S[d|]),y]", "1/4/1"},
            {"right from the last cell leaves", "<L><L><R>", "S[x,M(S[a],S[b];S[c],S[d])|y]", "2"},
            {"left walks back in row order", "<L><L><L><L>", "S[x,M(S[a],S[b];S[c|],S[d]),y]",
             "1/3/1"},
            {"left from the first cell stands before", "<H><R><R><L>",
             "S[x|M(S[a],S[b];S[c],S[d]),y]", "1"},
            {"up moves a row, to the cell's start", "<L><L><U>", "S[x,M(S[a],S[|b];S[c],S[d]),y]",
             "1/2/0"},
            {"down moves a row", "<L><L><L><L><L><U><D>", "S[x,M(S[a],S[b];S[|c],S[d]),y]",
             "1/3/0"},
            {"end goes to the last cell", "<L><L><U><E><E>", "S[x,M(S[a],S[b];S[c],S[d|]),y]",
             "1/4/1"},
            {"end from the last cell goes on", "<L><L><E>", "S[x,M(S[a],S[b];S[c],S[d]),y|]", "3"},
            {"home stands before the matrix", "<L><L><H><H>", "S[x|M(S[a],S[b];S[c],S[d]),y]", "1"},
            {"shift+right does not enter", "<H><R><S-R>", "S[x^M(S[a],S[b];S[c],S[d])|y]", "2"},
        });
    // Down from the last row and Up from the first row are the enclosing row's: in the root
    // row they leave the formula.
    auto root = Built("x<I:12:0:2:2>a<R>b<R>c<R>d");
    EXPECT_TRUE(root->MoveDown(false));
    EXPECT_EQ(CaretPath(*root), "1/4/1");
    PlayKeys(*root, "<U>", nullptr);
    EXPECT_TRUE(root->MoveUp(false));
    EXPECT_EQ(CaretPath(*root), "1/2/0");
}

TEST(CellGridTest, MatrixHitTest) {
    formulatest::SymbolFixture f;
    auto root = Built("<I:12:0:2:2>a<R>b<R>c<R>dd");
    root->Measure(f.dc, f.fonts, nullptr);
    root->SetPosition(0, 0);
    auto& m = static_cast<MEMatrix&>(*root->GetAt(0));
    const MESequence& d = *m.GetCellAt(3);
    const MESequence& b = *m.GetCellAt(1);
    // Inside cell b: the caret goes there.
    EXPECT_EQ(m.HitTest(b.GetX() + 1, b.GetY() + 1, false), 1);
    EXPECT_EQ(m.GetCaret(), 2);
    // A drag from b does not reach into d: nothing changes.
    EXPECT_EQ(m.HitTest(d.GetX() + 1, d.GetY() + 1, true), 1);
    EXPECT_EQ(m.GetCaret(), 2);
    EXPECT_EQ(m.HitTest(d.GetX() + d.GetWidth(), d.GetY() + 1, false), 1);
    EXPECT_EQ(m.GetCaret(), 4);
    EXPECT_EQ(d.GetCaret(), 2);
    // Below the last row, or right of the last column: nothing changes.
    EXPECT_EQ(m.HitTest(d.GetX(), m.GetY() + m.GetHeight() + 50, false), 1);
    EXPECT_EQ(m.HitTest(m.GetX() + m.GetWidth() + 50, b.GetY(), false), 1);
    EXPECT_EQ(m.GetCaret(), 4);
    // At the left edge the caret goes before the matrix.
    EXPECT_EQ(m.HitTest(m.GetX() + 1, d.GetY(), false), 1);
    EXPECT_EQ(m.GetCaret(), 0);
}

// A find walks the cells in order from the cell that holds the caret and selects the match
// there.
TEST(CellGridTest, SearchInCells) {
    auto root = Built("<I:12:0:2:2>a<R>x<R>x<R>x");
    auto& m = static_cast<MEMatrix&>(*root->GetAt(0));
    MESequence x(nullptr);
    PlayKeys(x, "x", nullptr);
    m.CaretToStart();
    ASSERT_NE(m.FindNext(x, true, false, true, false), nullptr);
    EXPECT_EQ(m.GetCaret(), 2);
    // From the caret: the cell that holds it is searched first, from its caret on.
    m.GetCellAt(1)->SetCaretToEnd();
    ASSERT_NE(m.FindNext(x, true, false, true, true), nullptr);
    EXPECT_EQ(m.GetCaret(), 3);
    // Backwards from the first cell's start there is nothing.
    m.SetCaret(1);
    m.GetCellAt(0)->SetCaretToStart();
    EXPECT_EQ(m.FindNext(x, false, false, true, true), nullptr);
    m.SetCaret(0);
    EXPECT_EQ(m.FindNext(x, false, false, true, false), nullptr);
    // The whole matrix as the pattern.
    EXPECT_EQ(m.FindNext(*m.Clone(), true, false, false, false), &m);
    // Rows asked for by type: the first cell.
    EXPECT_EQ(m.FindFirstOfType(ElementType::kSequence), m.GetCellAt(0));
    EXPECT_EQ(m.FindFirstOfType(ElementType::kSymbol), m.GetCellAt(0)->GetAt(0));
    EXPECT_EQ(m.GetActiveOfType(ElementType::kMatrix), &m);
}

TEST(CellGridTest, MatrixRequestsInsideAndBefore) {
    // Inside a cell every request stays with the cell; the matrix takes no Here request.
    ProbeElement parent;
    MEMatrix matrix(&parent, 1);
    matrix.SetSize(1, 2);
    matrix.SetCaret(0);
    int handled = 5;
    matrix.NewLine(handled);
    matrix.TypeChar(u'q', 0, nullptr);
    matrix.InsertCharHere(u'r', 0);
    EXPECT_FALSE(matrix.BackspaceHere());
    EXPECT_FALSE(matrix.DeleteHere());
    EXPECT_EQ(parent.calls, (Calls{"NewLineHere(0)", "InsertCharHere(q,0)"}));
    EXPECT_EQ(handled, 0);
    // Nothing is copied from before the matrix, even with one cell.
    matrix.SetSize(1, 1);
    std::unique_ptr<MESequence> out;
    EXPECT_EQ(matrix.CopySelection(out), 0);
    EXPECT_EQ(out, nullptr);
    // With Shift, Right from before the matrix goes to the parent.
    parent.calls.clear();
    matrix.MoveRight(true);
    EXPECT_EQ(parent.calls, Calls{"ChildExitRight(1)"});
    EXPECT_EQ(matrix.GetCaret(), 0);
}

// The series table: a numbered header over the values; column commands only.
TEST(CellGridTest, SeriesTableCommands) {
    Play("<I:13:0:0:3>x<R>y",
         {
             {"built", "", "S[t(S[1],S[2],S[3];S[x],S[y|],S[])]", "0/5/1"},
             {"insert before column 2", "<TC:2:1>", "S[t(S[1],S[2],S[3],S[4];S[x],S[],S[y|],S[])]",
              "0/7/1"},
             {"insert before the caret's", "<TC:2:-1>",
              "S[t(S[1],S[2],S[3],S[4];S[x],S[],S[y|],S[])]", "0/7/1"},
             {"append", "<TC:0>", "S[t(S[1],S[2],S[3],S[4];S[x],S[y|],S[],S[])]", "0/6/1"},
             {"remove the caret's", "<TC:4:-1>", "S[t(S[1],S[2];S[x|],S[])]", "0/3/1"},
             {"remove column 3", "<TC:4:2>", "S[t(S[1],S[2];S[x],S[y|])]", "0/4/1"},
             {"remove the first from inside it", "<L><L><TC:4:-1>", "S[|t(S[1],S[2];S[y],S[])]",
              "0"},
             // Row commands reach only the cell; the table keeps two rows.
             {"rows", "<TC:1><TC:3:-1:0><TC:5:-1:-1>", "S[t(S[1],S[2],S[3];S[x],S[y|],S[])]",
              "0/5/1"},
             // The caret's column goes with y, and the caret stands before the table; the
             // last column stays.
             {"last column", "<TC:4:0><TC:4:0><TC:4:0>", "S[|t(S[1];S[])]", "0"},
             // Enter in a value cell reaches that cell only.
             {"enter", "<NL>", "S[t(S[1],S[2],S[3];S[x],S[y|],S[])]", "0/5/1"},
             // A header cell can be edited, until the next renumbering.
             {"header typed", "<U>7", "S[t(S[1],S[7|2],S[3];S[x],S[y],S[])]", "0/2/1"},
             {"header renumbered", "<U>7<TC:0>", "S[t(S[1],S[|2],S[3],S[4];S[x],S[y],S[],S[])]",
              "0/2/0"},
         });
    auto root = Built("<I:13:0:0:3>");
    for (int command : {0, 2, 4, 6, 7, 8}) EXPECT_TRUE(root->IsTableCommandAvailable(command));
    for (int command : {1, 3, 5, 9}) EXPECT_FALSE(root->IsTableCommandAvailable(command));
    auto& table = static_cast<MESeriesTable&>(*root->GetAt(0));
    EXPECT_FALSE(table.CanAppendRow());
    EXPECT_TRUE(table.CanRemoveColumn());
    root->TableCommand(8, -1, -1);
    EXPECT_EQ(table.GetAlignment(), 2);
}

TEST(CellGridTest, SeriesTableHeaderAndWalk) {
    MESeriesTable table(nullptr);
    table.Build(12);
    EXPECT_EQ(table.GetCellCount(), 24);
    EXPECT_EQ(PrintElement(*table.GetCellAt(8)), "S[|9]");
    EXPECT_EQ(PrintElement(*table.GetCellAt(9)), "S[|1,0]");
    EXPECT_EQ(PrintElement(*table.GetCellAt(11)), "S[|1,2]");
    for (int i = 0; i < 12; ++i) {
        const MESequence& header = *table.GetCellAt(i);
        for (int k = 0; k < header.GetCount(); ++k)
            EXPECT_EQ(header.GetAt(k)->GetParent(), &header);
    }
    EXPECT_EQ(table.GetValueCell(0), table.GetCellAt(12));

    Play("x<I:13:0:0:2>a<R>b<R>y",
         {
             {"up enters the header cell at its start", "<L><L><U>",
              "S[x,t(S[1],S[|2];S[a],S[b]),y]", "1/2/0"},
             {"down from the header enters the value", "<L><L><U><D>",
              "S[x,t(S[1],S[2];S[a],S[|b]),y]", "1/4/0"},
             // Right from before the table enters it, also with Shift.
             {"shift+right enters", "<L><L><H><H><S-R>", "S[x,t(S[|1],S[2];S[a],S[b]),y]", "1/1/0"},
         });
    // Down from the value row is the enclosing row's.
    auto walk = Built("x<I:13:0:0:2>a<R>b");
    EXPECT_TRUE(walk->MoveDown(false));
    EXPECT_EQ(CaretPath(*walk), "1/4/1");
    // A copy keeps the header as it stands and the alignment.
    auto root = Built("<I:13:0:0:2><U>9<TC:8>");
    auto copy = root->GetAt(0)->Clone();
    EXPECT_EQ(PrintElement(*copy), "t(S[9|1],S[2];S[],S[])");
    EXPECT_TRUE(copy->IsEqual(*root->GetAt(0)));
    EXPECT_EQ(static_cast<MESeriesTable&>(*copy).GetAlignment(), 2);
    EXPECT_EQ(copy->GetParent(), root.get());
}

}  // namespace
