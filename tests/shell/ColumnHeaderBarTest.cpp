#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>
#include <cstdlib>
#include <vector>

#include "EditorWndFixture.h"
#include "document/flow/Table.h"
#include "shell/window/ColumnHeaderBar.h"

// The header bar over a table: where it stands, where its dividers fall, and what dragging a
// divider does to the table.

namespace {

struct Drag {
    int id = 0;
    int item = -1;
};

struct BarFixture : editwndtest::WindowFixture {
    explicit BarFixture(bool rightToLeft = false) {
        Fill(R"("above" T3x2["a"/"b"/"c"/"d"/"e"/"f"] "below|")");
        LayOut();
        // A paint puts the document where the view shows it.
        EXPECT_TRUE(window->ComposeFrame());
        table = window->GetLayout().GetTables().at(0);
        bar = std::make_unique<ColumnHeaderBar>(table, 0, window->viewport(), rightToLeft,
                                                [this](int id, int item) {
                                                    drag = Drag{id, item};
                                                });
        bar->Create(2);
    }
    RECT Client() const { return RECT{0, 0, 1000, 800}; }
    int ColumnWidth(int column) const { return table->GetColumnPixelWidth(0, column); }

    Editor::Table* table = nullptr;
    std::unique_ptr<ColumnHeaderBar> bar;
    Drag drag;
};

TEST(ColumnHeaderBarTest, DividersStandOnTheColumnBoundaries) {
    BarFixture f;
    f.bar->Place(f.window->GetMemoryDC(), f.Client());
    const int left = f.table->GetX() + 1;
    const int top = f.table->GetPageBodyTop(0);
    const int total = f.ColumnWidth(0) + f.ColumnWidth(1) + f.ColumnWidth(2);
    const RECT& r = f.bar->GetRect();
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.right, left + total - 1);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.bottom, top + ColumnHeaderBar::kHeight);
    EXPECT_EQ(f.bar->Control()->geometry(), QRect(left, top, total - 1, ColumnHeaderBar::kHeight));
    EXPECT_EQ(f.bar->Control()->sectionPosition(1), f.ColumnWidth(0));
    EXPECT_EQ(f.bar->Control()->sectionPosition(2), f.ColumnWidth(0) + f.ColumnWidth(1));
    // The items carry no text: their numbers, squeezed into the thin bar, would show as specks.
    for (int item = 0; item < f.bar->Control()->count(); ++item) {
        EXPECT_EQ(f.bar->Control()->model()->headerData(item, Qt::Horizontal).toString(), "");
    }
    // Placing the bar is not a drag.
    EXPECT_EQ(f.drag.item, -1);
    EXPECT_EQ(f.bar->Control()->objectName(), "column-header-102");
}

TEST(ColumnHeaderBarTest, ATableOutOfViewHidesItsBarUntilItComesBack) {
    BarFixture f;
    const int top = f.table->GetPageBodyTop(0);
    f.bar->Place(f.window->GetMemoryDC(), f.Client());
    const RECT shown = f.bar->GetRect();
    f.bar->Place(f.window->GetMemoryDC(), RECT{0, top + 100, 1000, top + 900});
    EXPECT_EQ(f.bar->Control()->size(), QSize(0, 0));
    EXPECT_EQ(f.bar->GetRect().right, 0);
    f.bar->Place(f.window->GetMemoryDC(), f.Client());
    EXPECT_EQ(f.bar->GetRect().left, shown.left);
    EXPECT_EQ(f.bar->GetRect().right, shown.right);
}

TEST(ColumnHeaderBarTest, DraggingADividerSetsTheColumnWidth) {
    BarFixture f;
    f.bar->Place(f.window->GetMemoryDC(), f.Client());
    f.bar->Control()->resizeSection(0, 75);
    EXPECT_EQ(f.drag.id, 102);
    EXPECT_EQ(f.drag.item, 0);
    EXPECT_EQ(f.bar->OnItemChanged(f.window->GetMemoryDC(), 0), 1);
    ASSERT_TRUE(f.window->ComposeFrame());
    EXPECT_LE(std::abs(f.ColumnWidth(0) - 75), 1);
    // The bar reads the widths again at its next placing.
    f.bar->Place(f.window->GetMemoryDC(), f.Client());
    EXPECT_EQ(f.bar->GetItemWidth(0), f.ColumnWidth(0));
}

TEST(ColumnHeaderBarTest, RightToLeftDividersMoveTheNearEdgeOfTheNextColumn) {
    BarFixture f(true);
    f.bar->Place(f.window->GetMemoryDC(), f.Client());
    QHeaderView& control = *f.bar->Control();
    ASSERT_EQ(control.count(), 4);
    EXPECT_EQ(f.bar->GetItemWidth(0), 1);
    const std::vector<int> before = {f.ColumnWidth(0), f.ColumnWidth(1), f.ColumnWidth(2)};

    // The last item springs back to the width of the column before it.
    control.resizeSection(3, 5);
    EXPECT_EQ(f.bar->OnItemChanged(nullptr, 3), 0);
    EXPECT_EQ(f.bar->GetItemWidth(3), before[2]);

    // Item 1 dragged 10 pixels narrower: it keeps the width of column 0, and column 1 grows.
    control.resizeSection(1, before[0] - 10);
    EXPECT_EQ(f.bar->OnItemChanged(nullptr, 1), 1);
    EXPECT_EQ(f.bar->GetItemWidth(1), before[0]);
    EXPECT_EQ(f.bar->GetItemWidth(2), before[1] + 10);

    // Dragged past the far edge of the next column: nothing gets a width of 0 or less.
    f.bar->Place(f.window->GetMemoryDC(), f.Client());
    control.resizeSection(1, before[0] + before[1] + 50);
    EXPECT_EQ(f.bar->OnItemChanged(nullptr, 1), 0);
    for (int item = 0; item < control.count(); ++item) EXPECT_GT(f.bar->GetItemWidth(item), 0);
}

TEST(ColumnHeaderBarTest, TheEditingWindowMakesBarsThatDragItsTables) {
    editwndtest::WindowFixture f;
    f.Fill(R"("above" T2x1["a"/"b"] "below|")");
    f.LayOut();
    f.window->UseColumnHeaderBars();
    ASSERT_TRUE(f.window->ComposeFrame());
    ASSERT_EQ(f.window->GetTableHeaders().Count(), 1);
    auto* bar = dynamic_cast<ColumnHeaderBar*>(f.window->GetTableHeaders().At(0));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Control()->parentWidget(), f.window->viewport());
    bar->Control()->resizeSection(0, 90);
    EXPECT_TRUE(f.window->IsModified());
}

// Dragging a divider over one part of a table moves the same divider of the table's other
// parts: the bar of a part that scrolls into view later shows the new width.
TEST(ColumnHeaderBarTest, APartThatComesIntoViewShowsTheWidthDraggedInAnother) {
    editwndtest::WindowFixture f;
    f.Fill(R"("above" T2x30 "below|")");
    f.LayOut();
    f.window->UseColumnHeaderBars();
    ASSERT_TRUE(f.window->ComposeFrame());
    ASSERT_EQ(f.window->GetTableHeaders().Count(), 1);
    auto* first = dynamic_cast<ColumnHeaderBar*>(f.window->GetTableHeaders().At(0));
    ASSERT_NE(first, nullptr);
    const Editor::Table* table = first->GetTable();
    first->Control()->resizeSection(0, 90);
    ASSERT_TRUE(f.window->ComposeFrame());
    EXPECT_LE(std::abs(table->GetColumnPixelWidth(0, 0) - 90), 1);
    // Paged down until the bar over the table's part on its second page is there.
    ColumnHeaderBar* later = nullptr;
    for (int step = 0; step < 20 && !later; ++step) {
        f.window->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        ASSERT_TRUE(f.window->ComposeFrame());
        for (int i = 0; i < f.window->GetTableHeaders().Count(); ++i) {
            auto* bar = dynamic_cast<ColumnHeaderBar*>(f.window->GetTableHeaders().At(i));
            if (bar && bar->GetRect().top == table->GetPageBodyTop(1)) later = bar;
        }
    }
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->GetItemWidth(0), table->GetColumnPixelWidth(0, 0));
}

}  // namespace
