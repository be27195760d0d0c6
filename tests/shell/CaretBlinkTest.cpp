/*
 * Checks the blinking caret from two sides at once: the state the window reports, and the pixels a
 * repaint puts on the viewport. The fixture sets a short flash time for the whole application
 * before it shows and focuses its window, and sets it to 1000 when it goes. The tests then wait
 * for a shown or hidden phase and compare the two answers.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QStyleHints>

#include "EditorWndFixture.h"
#include "support/EventWait.h"

// The caret of the editing window blinks at the desktop's cursor flash time.

namespace {

using shelltest::WaitUntil;

struct BlinkingWindow : editwndtest::WindowFixture {
    BlinkingWindow() {
        QGuiApplication::styleHints()->setCursorFlashTime(100);
        Fill(R"("ab|cd")");
        LayOut();
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        window->setFocus();
        EXPECT_TRUE(WaitUntil([&] { return window->hasFocus(); }));
        EXPECT_TRUE(window->ComposeFrame());
    }
    ~BlinkingWindow() { QGuiApplication::styleHints()->setCursorFlashTime(1000); }

    // Whether the caret's few pixels show, in a repaint of the caret alone.
    bool CaretDrawn() {
        const EditorWnd::CaretState& caret = window->GetCaretState();
        const QRect place(caret.x, caret.y, 2, caret.height);
        QImage painted(window->viewport()->size(), QImage::Format_RGB32);
        painted.fill(Qt::white);
        // The region's corner goes to the offset given.
        window->viewport()->render(&painted, place.topLeft(), QRegion(place));
        // The back buffer serves as the page without a caret, so one differing pixel inside the
        // caret's rectangle is enough to say that it was drawn.
        const QImage page = editwndtest::ToImage(*window->GetBackBuffer());
        for (int y = place.top(); y <= place.bottom(); ++y) {
            for (int x = place.left(); x <= place.right(); ++x) {
                if (painted.pixel(x, y) != page.pixel(x, y)) return true;
            }
        }
        return false;
    }
};

TEST(CaretBlinkTest, TheCaretShowsAndHidesInTurn) {
    BlinkingWindow w;
    ASSERT_GT(w.window->GetCaretState().height, 0);
    for (int turn = 0; turn < 2; ++turn) {
        ASSERT_TRUE(WaitUntil([&] { return !w.window->IsCaretShown(); }));
        EXPECT_FALSE(w.CaretDrawn());
        ASSERT_TRUE(WaitUntil([&] { return w.window->IsCaretShown(); }));
        EXPECT_TRUE(w.CaretDrawn());
    }
}

TEST(CaretBlinkTest, AMovedCaretShowsAtOnce) {
    BlinkingWindow w;
    ASSERT_TRUE(WaitUntil([&] { return !w.window->IsCaretShown(); }));
    w.window->GetLayout().MoveCaretRight(0, 0, 0);
    // The move's own repaint.
    w.Shown();
    EXPECT_TRUE(w.window->IsCaretShown());
    EXPECT_TRUE(w.CaretDrawn());
}

TEST(CaretBlinkTest, AFlashTimeOfNoneKeepsTheCaretShown) {
    BlinkingWindow w;
    // Starting from the hidden phase makes the change visible. No wait follows the new flash time,
    // so the caret has to come back within that call.
    ASSERT_TRUE(WaitUntil([&] { return !w.window->IsCaretShown(); }));
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    EXPECT_TRUE(w.window->IsCaretShown());
    EXPECT_TRUE(w.CaretDrawn());
}

}  // namespace
