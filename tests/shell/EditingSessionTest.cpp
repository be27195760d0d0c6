#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <memory>

#include "EditorWndFixture.h"
#include "document/LayoutInvariants.h"
#include "shell/ClipboardService.h"
#include "shell/EditingSession.h"
#include "support/DocumentPrinter.h"
#include "support/MemoryClipboard.h"

// Keys sent to the editing window reach the document as recorded edits; undo, redo and the
// clipboard act on it through the pending work.

namespace {

using documenttest::PrintLayout;
using shelltest::MemoryClipboard;

struct Session : editwndtest::WindowFixture {
    explicit Session(std::string_view document) {
        Fill(document);
        LayOut();
        session = std::make_unique<EditingSession>(*window, nullptr,
                                                   std::make_unique<MemoryClipboard>(&clipboard));
    }

    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               const QString& text = QString()) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(window.get(), &event);
        EXPECT_EQ(Editor::CheckLayoutInvariants(window->GetLayout()), "");
    }
    std::string Printed() { return PrintLayout(window->GetLayout()); }
    void RunTicks(int n) {
        for (int i = 0; i < n; ++i) session->RunPendingWork();
    }

    ClipboardForms clipboard;
    std::unique_ptr<EditingSession> session;
};

TEST(EditingSessionTest, KeysSentToTheWindowEditTheDocument) {
    Session s(R"("ab|")");
    s.Press(Qt::Key_X, Qt::NoModifier, "x");
    s.Press(Qt::Key_Left);
    s.Press(Qt::Key_Backspace);
    EXPECT_EQ(s.Printed(), R"("a|x")");
    s.Press(Qt::Key_Return);
    EXPECT_EQ(s.Printed(), "\"a\u00b6|x\"");
    s.Press(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(s.Printed(), "\"|a\u00b6^x\"");
    EXPECT_TRUE(s.window->IsModified());
}

TEST(EditingSessionTest, UndoAndRedoRunInTheTicksOfThePendingWork) {
    Session s(R"("ab|")");
    s.Press(Qt::Key_X, Qt::NoModifier, "x");
    s.Press(Qt::Key_Y, Qt::NoModifier, "y");
    s.session->GetUndoRedo().RequestUndo();
    s.RunTicks(2);
    EXPECT_EQ(s.Printed(), R"("abx|")");
    s.session->GetUndoRedo().RequestRedo();
    s.RunTicks(2);
    EXPECT_EQ(s.Printed(), R"("abxy|")");
}

TEST(EditingSessionTest, CopyAndPasteThroughTheClipboard) {
    Session s(R"("ab|")");
    s.Press(Qt::Key_Left, Qt::ShiftModifier);
    s.session->GetClipboard().Copy();
    s.Press(Qt::Key_End);
    s.session->GetClipboard().Paste();
    s.RunTicks(1);
    EXPECT_EQ(s.Printed(), R"("abb|")");
}

}  // namespace
