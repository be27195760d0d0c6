#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EditorWndFixture.h"
#include "document/flow/Table.h"
#include "shell/window/EditingSession.h"
#include "support/DocumentTypist.h"
#include "support/MemoryClipboard.h"

// Clicks and the arrow keys in tables: the caret goes where the user points, and the view follows
// it row by row, as far as the table reaches beyond the view.

namespace {

constexpr int kColumns = 2;
constexpr int kRows = 30;

void Click(EditorWnd& window, int x, int y) {
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(x, y), QPointF(x, y), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(window.viewport(), &event);
    }
}

struct TableSession : editwndtest::WindowFixture {
    TableSession() {
        std::string paragraphs = "\"";
        for (int i = 0; i < 24; ++i) paragraphs += "Paragraph " + std::to_string(i) + "\xC2\xB6";
        Fill(paragraphs + "Before the table|\"");
        Editor::Layout& layout = window->GetLayout();
        shelltest::DocumentTypist(layout).Enter();
        layout.InsertTable(kColumns, kRows, layout.GetWidth(), 0, {});
        table = static_cast<Editor::Table*>(layout.GetElement(layout.GetCaretElement()));
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                // Two lines in every cell.
                shelltest::DocumentTypist(*table->GetCell(column, row))
                    .Type("Row " + std::to_string(row) +
                          " holds words enough to wrap around in its cell once at least");
            }
        }
        layout.MoveToStart(1);
        LayOut();
        session = std::make_unique<EditingSession>(
            *window, nullptr, std::make_unique<shelltest::MemoryClipboard>(&clipboard));
    }

    // A paint, and the one that a move of the view to the caret asks for.
    const EditorWnd::CaretState& Paint() {
        Shown();
        Shown();
        return window->GetCaretState();
    }
    void Press(int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &event);
    }

    Editor::Table* table = nullptr;
    ClipboardForms clipboard;
    std::unique_ptr<EditingSession> session;
};

TEST(ViewFollowsCaretTest, ClickAndArrowKeysInATableOfAScrolledView) {
    TableSession s;
    s.Paint();
    s.window->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    s.Paint();
    const int viewHeight = s.window->viewport()->height();

    // On the second line of the first cell whose top the view shows below its middle.
    Editor::Layout* clicked = nullptr;
    for (int row = 0; row < kRows && !clicked; ++row) {
        Editor::Layout* cell = s.table->GetCell(0, row);
        if (cell->GetY() > viewHeight / 2) clicked = cell;
    }
    ASSERT_NE(clicked, nullptr);
    const int scrolled = s.window->GetScrollY();
    const int x = clicked->GetX() + 5;
    const int y = clicked->GetY() + clicked->GetHeight() - 5;
    Click(*s.window, x, y);
    const EditorWnd::CaretState& caret = s.Paint();
    EXPECT_EQ(s.window->GetScrollY(), scrolled) << "the view should stay where it is";
    EXPECT_TRUE(caret.visible);
    EXPECT_LE(caret.y, y);
    EXPECT_GT(caret.y + caret.height, y) << "the caret should stand on the line clicked";

    // Down beyond the bottom of the view, to rows the view has not shown since it scrolled,
    // and back up beyond its top.
    for (const int key : {Qt::Key_Down, Qt::Key_Up}) {
        for (int step = 0; step < 16; ++step) {
            s.Press(key);
            const EditorWnd::CaretState& now = s.Paint();
            SCOPED_TRACE(testing::Message() << (key == Qt::Key_Down ? "down " : "up ") << step);
            EXPECT_TRUE(now.visible);
            EXPECT_GE(now.y, 0);
            EXPECT_LE(now.y + now.height, viewHeight);
        }
    }
}

// A cell of two lines beside a cell with a tall formula: its lines are drawn in the middle of the
// row, and the caret and a click find them there.
TEST(ViewFollowsCaretTest, CaretAndClicksInALowCellOfATallRow) {
    editwndtest::WindowFixture f;
    f.Fill(R"("Before|")");
    Editor::Layout& layout = f.window->GetLayout();
    shelltest::DocumentTypist(layout).Enter();
    layout.InsertTable(kColumns, 1, layout.GetWidth(), 0, {});
    auto* table = static_cast<Editor::Table*>(layout.GetElement(layout.GetCaretElement()));
    shelltest::DocumentTypist(*table->GetCell(0, 0))
        .Type("A first line of words that wrap around in the cell, and a second line");
    shelltest::DocumentTypist tall(*table->GetCell(1, 0));
    ASSERT_TRUE(tall.Formula("<I:1><I:1>1<D>2<R><D><I:1>3<D><I:1>4<D>5"));
    layout.MoveToStart(1);
    f.LayOut();
    ClipboardForms clipboard;
    EditingSession session(*f.window, nullptr,
                           std::make_unique<shelltest::MemoryClipboard>(&clipboard));
    const QImage shown = f.Shown();

    // The bands of rows in which the low cell shows ink: its two lines.
    const Editor::Layout* cell = table->GetCell(0, 0);
    std::vector<std::pair<int, int>> lines;
    for (int y = cell->GetY(); y < cell->GetY() + cell->GetHeight(); ++y) {
        bool ink = false;
        for (int x = cell->GetX(); x < table->GetX() + table->GetColumnPixelWidth(0, 0) && !ink;
             ++x) {
            ink = qGray(shown.pixel(x, y)) < 160;
        }
        if (!ink) continue;
        if (lines.empty() || lines.back().second < y - 1) lines.emplace_back(y, y);
        lines.back().second = y;
    }
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& [top, bottom] : lines) {
        const int y = (top + bottom) / 2;
        SCOPED_TRACE(y);
        Click(*f.window, cell->GetX() + 20, y);
        f.Shown();
        const EditorWnd::CaretState& caret = f.window->GetCaretState();
        EXPECT_LE(caret.y, top);
        EXPECT_GE(caret.y + caret.height, bottom);
    }
}

}  // namespace
