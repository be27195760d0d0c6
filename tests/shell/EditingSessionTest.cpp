/*
 * Sends synthetic key events to an editing window and compares the printed document, in which "|"
 * is the caret and "^" the other end of a selection. The fixture fills and lays out the document
 * before it attaches the session. Keys have taken effect when Press returns, while undo, redo and
 * paste are requested first and read after RunTicks. The last test gives the session an
 * environment whose journal writes to a string, which shows the records that share one write.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>

#include "EditorWndFixture.h"
#include "document/flow/EditorOperation.h"
#include "document/layout/LayoutInvariants.h"
#include "shell/config/AppEnvironment.h"
#include "shell/journal/SessionJournal.h"
#include "shell/window/ClipboardService.h"
#include "shell/window/EditingSession.h"
#include "support/DocumentPrinter.h"
#include "support/MemoryClipboard.h"

// Keys sent to the editing window reach the document as recorded edits; undo, redo and the
// clipboard act on it through the pending work.

namespace {

using documenttest::PrintLayout;
using shelltest::MemoryClipboard;

struct Session : editwndtest::WindowFixture {
    explicit Session(std::string_view document, AppEnvironment* environment = nullptr) {
        Fill(document);
        LayOut();
        session = std::make_unique<EditingSession>(*window, environment,
                                                   std::make_unique<MemoryClipboard>(&clipboard));
    }

    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               const QString& text = QString()) {
        // sendEvent delivers the event directly, so the key has been handled before the layout is
        // checked. The check runs after each key, so a broken layout is reported at the key that
        // broke it.
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(window.get(), &event);
        EXPECT_EQ(Editor::CheckLayoutInvariants(window->GetLayout()), "");
    }
    std::string Printed() { return PrintLayout(window->GetLayout()); }
    // Calls the pending work by hand, so a test decides how many ticks pass and needs no timer.
    void RunTicks(int n) {
        for (int i = 0; i < n; ++i) session->RunPendingWork();
    }

    // Declared before session and so destroyed after it, because the session's MemoryClipboard was
    // given this address.
    ClipboardForms clipboard;
    std::unique_ptr<EditingSession> session;
};

TEST(EditingSessionTest, KeysSentToTheWindowEditTheDocument) {
    Session s(R"("ab|")");
    s.Press(Qt::Key_X, Qt::NoModifier, "x");
    s.Press(Qt::Key_Left);
    // "abx|" became "ab|x" with Left, so Backspace takes the "b" and not the "x".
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
    // Each key is undone by itself: one undo of "abxy" takes back the "y" alone.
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
    // End drops the selection of "b". Were it kept, the paste would replace it and the result
    // would be "ab|".
    s.Press(Qt::Key_End);
    s.session->GetClipboard().Paste();
    s.RunTicks(1);
    EXPECT_EQ(s.Printed(), R"("abb|")");
}

// The journal's calls as text: the kind of each record, and brackets around each batch that
// reaches the file as one write.
class LoggedJournal : public SessionJournal {
public:
    explicit LoggedJournal(std::string* log) : log_(*log) {}
    void SetFileName(const std::u16string&) override {}
    bool Create(const std::u16string&) override { return true; }
    void Close() override {}
    bool Delete() override { return false; }
    // The space goes between records but not after an opening bracket. Records 0 and 2 in a batch
    // followed by a lone 1 would read "[0 2] 1".
    bool AppendRecord(EditorOperation& operation, int) override {
        if (!log_.empty() && log_.back() != '[') log_ += ' ';
        log_ += std::to_string(operation.GetKind());
        return true;
    }
    // Batches nest, and the depth lets only the outermost pair print brackets, so an inner batch
    // doesn't look like a write of its own.
    void BeginBatch() override {
        if (depth_++ == 0) log_ += '[';
    }
    bool EndBatch() override {
        if (--depth_ == 0) log_ += ']';
        return true;
    }

private:
    std::string& log_;
    int depth_ = 0;
};

TEST(EditingSessionTest, AllThatOneKeyOrPasteRecordsReachesTheJournalInOneWrite) {
    // Each replaces the selection "b": a removal record (2) and what takes its place, after the
    // group mark (0).
    struct Case {
        const char* name;
        std::function<void(Session&)> act;
        const char* journalled;
    };
    const Case cases[] = {
        {"typing", [](Session& s) { s.Press(Qt::Key_X, Qt::NoModifier, "x"); }, "[0 2 1]"},
        {"Enter", [](Session& s) { s.Press(Qt::Key_Return); }, "[0 2 1]"},
        {"Backspace", [](Session& s) { s.Press(Qt::Key_Backspace); }, "[0 2]"},
        // The insertion waits for the next tick, and the removal's write with it.
        {"paste",
         [](Session& s) {
             s.session->GetClipboard().Paste();
             s.RunTicks(1);
         },
         "[0 2 6]"},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string base = folder.path().toStdString() + "/";
    for (const Case& c : cases) {
        // Must outlive the environment, whose journal keeps a reference to it.
        std::string log;
        AppEnvironment environment(
            {base + "velmora", base, base + "tmp", FixedFileVersion::Of(0, 1, 0, 0)},
            std::make_unique<LoggedJournal>(&log));
        environment.SetSessionName(u"_keys");
        ASSERT_TRUE(environment.RestartJournal(u""));
        Session s(R"("ab|c")", &environment);
        s.Press(Qt::Key_Left, Qt::ShiftModifier);
        s.session->GetClipboard().Copy();
        // Drops whatever the preparation journalled, so the comparison starts at the act itself.
        log.clear();
        c.act(s);
        // Two separate writes would show as "[0 2][6]" for the paste, so the brackets matter as
        // much as the kinds.
        EXPECT_EQ(log, c.journalled) << c.name;
    }
}

}  // namespace
