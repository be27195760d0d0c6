#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QPaintEvent>
#include <memory>
#include <string>
#include <tuple>

#include "EditorWndFixture.h"
#include "shell/window/ClipboardService.h"
#include "shell/window/EditingSession.h"
#include "support/MemoryClipboard.h"

// A key repaints the rows it changed and the caret, not the whole window; the picture it leaves
// is the one a whole repaint draws, pixel for pixel, and every pixel that changed was shown.

namespace {

using editwndtest::ToImage;
using editwndtest::WindowFixture;

// The regions the view was painted in.
class PaintRecorder : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted |= static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        return false;
    }
    QRegion painted;
    int paints = 0;
};

struct ShownSession : WindowFixture {
    explicit ShownSession(std::string_view document) {
        Fill(document);
        LayOut();
        session = std::make_unique<EditingSession>(
            *window, nullptr, std::make_unique<shelltest::MemoryClipboard>(&clipboard));
        window->viewport()->installEventFilter(&recorder);
        window->show();
        WaitForPaint();
        Settle();
    }

    // Runs what the show posted until a pass paints nothing more; a paint that asks for another
    // (a table that widened its columns) gets it, as the timer gives it.
    void Settle() {
        for (int pass = 0; pass < 100; ++pass) {
            if (window->IsRepaintNeeded()) {
                window->viewport()->update();
                WaitForPaint();
            }
            const int before = recorder.paints;
            QApplication::sendPostedEvents();
            QApplication::processEvents();
            if (recorder.paints == before && !window->IsRepaintNeeded()) return;
        }
    }

    // The events run until a paint came, within a bound a busy machine keeps to.
    void WaitForPaint() {
        const int before = recorder.paints;
        QDeadlineTimer deadline(30000);
        while (recorder.paints == before && !deadline.hasExpired()) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        ASSERT_GT(recorder.paints, before) << "no paint came";
        QApplication::processEvents();
    }

    // Sends the key and answers the region its repaint covered.
    QRegion Press(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
        recorder.painted = QRegion();
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(window.get(), &event);
        WaitForPaint();
        const QRegion painted = recorder.painted;
        Settle();
        return painted;
    }

    QImage Buffer() const { return ToImage(*window->GetBackBuffer()); }

    ClipboardForms clipboard;
    std::unique_ptr<EditingSession> session;
    PaintRecorder recorder;
};

// Where a and b differ: in each row, from the first pixel that differs to the last.
QRegion Differences(const QImage& a, const QImage& b) {
    QRegion differ;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const uint32_t*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const uint32_t*>(b.constScanLine(y));
        int first = -1;
        int last = -1;
        for (int x = 0; x < a.width(); ++x) {
            if (rowA[x] == rowB[x]) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first >= 0) differ |= QRect(first, y, last - first + 1, 1);
    }
    return differ;
}

struct EditCase {
    const char* name;
    const char* document;
    int key;
    const char* text;
    // A selection across blocks is drawn over them all: the whole view is painted.
    bool wholeView = false;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    // The most rows the repaint may take, when it is one line's business; 0 for no bound.
    int rowsAtMost = 0;
};

class EditedRepaintTest : public testing::TestWithParam<EditCase> {};

TEST_P(EditedRepaintTest, PaintsWhatChangedAsAWholeRepaintWould) {
    const EditCase& c = GetParam();
    ShownSession s(c.document);
    const QImage before = s.Buffer();
    const QRect view = s.window->viewport()->rect();

    const QRegion repainted = s.Press(c.key, c.modifiers, QString::fromUtf8(c.text));
    const QImage afterKey = s.Buffer();
    const EditorWnd::CaretState caretAfterKey = s.window->GetCaretState();
    ASSERT_TRUE(s.window->ComposeFrame());
    const QImage whole = s.Buffer();
    const EditorWnd::CaretState& caret = s.window->GetCaretState();

    EXPECT_TRUE(afterKey == whole) << "the key's paint differs from a whole repaint";
    EXPECT_EQ(
        std::tie(caretAfterKey.x, caretAfterKey.y, caretAfterKey.height, caretAfterKey.visible),
        std::tie(caret.x, caret.y, caret.height, caret.visible));
    const QRegion missed = Differences(before, whole) - repainted;
    EXPECT_TRUE(missed.isEmpty()) << "changed pixels not shown, first at y "
                                  << missed.boundingRect().top();
    EXPECT_EQ((QRegion(view) - repainted).isEmpty(), c.wholeView)
        << "rows " << repainted.boundingRect().top() << " to " << repainted.boundingRect().bottom()
        << " painted";
    if (c.rowsAtMost > 0) {
        EXPECT_LE(repainted.boundingRect().height(), c.rowsAtMost);
    }
}

// The rows of one line of the default font, and a little.
constexpr int kOneLine = 24;

// A paragraph block of three paragraphs, a table and a paragraph block after it; "|" is the caret.
#define DOCUMENT(first, cell, last)                                                    \
    "\"First paragraph.\xC2\xB6" first "\xC2\xB6Third paragraph.\" T2x2[\"a\"/\"" cell \
    "\"/\"d\"/\"e\"] \"" last "\""

INSTANTIATE_TEST_SUITE_P(
    Keys, EditedRepaintTest,
    testing::Values(
        EditCase{"Typing", DOCUMENT("Some te|xt", "bc", "After."), Qt::Key_X, "x", false,
                 Qt::NoModifier, kOneLine},
        EditCase{"EnterMovesLaterLines", DOCUMENT("Some te|xt", "bc", "After."), Qt::Key_Return,
                 ""},
        EditCase{"BackspaceJoinsParagraphs", DOCUMENT("|Some text", "bc", "After."),
                 Qt::Key_Backspace, ""},
        EditCase{"KeyInATableCell", DOCUMENT("Some text", "b|c", "After."), Qt::Key_X, "x"},
        EditCase{"EnterInATableCell", DOCUMENT("Some text", "b|c", "After."), Qt::Key_Return, ""},
        EditCase{"CaretMove", DOCUMENT("Some te|xt", "bc", "After."), Qt::Key_Left, "", false,
                 Qt::NoModifier, kOneLine},
        EditCase{"EnterInALongParagraph",
                 DOCUMENT("Some text that runs over more than one line of the page, so that the "
                          "lines after the caret are laid out a|gain when it is split in two",
                          "bc", "After."),
                 Qt::Key_Return, ""},
        EditCase{"CaretToAnotherBlock", DOCUMENT("Some text", "bc", "|After."), Qt::Key_Up, ""},
        EditCase{"SelectionInABlock", DOCUMENT("Some te|xt", "bc", "After."), Qt::Key_Left, "",
                 false, Qt::ShiftModifier},
        EditCase{"SelectionAcrossBlocks", DOCUMENT("Some text", "bc", "Aft|er."), Qt::Key_Home, "",
                 true, Qt::ShiftModifier | Qt::ControlModifier}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

}  // namespace
