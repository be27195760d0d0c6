/*
 * Records a short editing session into a journal file, replays that file into a second window, and
 * checks the rebuilt document, the questions asked on the way and whether the journal is still
 * there afterwards. WriteSession drives a Window whose WindowLog appends the operations to the
 * file. Replay drives another Window without a journal and ticks JournalReplay until it stops,
 * while Answers plays both the user and the application and lists the questions in order. Both
 * windows start from kStart, because the recorded edits fit only the document they were made on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/flow/Layout.h"
#include "document/layout/LayoutInvariants.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/ScriptFakeEngine.h"
#include "platform/Utf16.h"
#include "shell/journal/JournalReplay.h"
#include "shell/journal/ProtocolFile.h"
#include "shell/operations/OperationHistory.h"
#include "shell/operations/RecordedEdits.h"
#include "shell/operations/UndoRedoSteps.h"
#include "support/DocumentPrinter.h"
#include "support/ScratchFolder.h"

// Replaying the journal of a session that did not end, step by step as the window's timer
// drives it, with the questions answered by the test.

namespace {

using documenttest::BuildStyledLayout;
using documenttest::PrintLayout;
using shelltest::Bytes;
using shelltest::ReadBytes;
using shelltest::ScratchFolder;
using shelltest::WriteBytes;

constexpr const char* kStart = R"("ab|c" T2x1["x"/"y"] "d")";

// The window's side of the edits: the journal, and a log of the requests.
class WindowLog : public EditObserver {
public:
    // A null journal turns recording off. Replay builds its window this way, so operations it
    // plays back are not appended to a file again.
    explicit WindowLog(ProtocolFile* journal = nullptr) : journal_(journal) {}
    void JournalOperation(EditorOperation& operation) override {
        kinds.push_back(operation.GetKind());
        if (journal_) {
            EXPECT_TRUE(journal_->AppendRecord(operation, 14));
        }
    }
    void SetModified(bool on) override { modified = on; }
    void RequestScrollToCaret() override {}
    void Invalidate() override {}

    std::vector<int> kinds;
    bool modified = false;

private:
    ProtocolFile* journal_;
};

// One editing window: the document, its history, its edits and undo steps.
struct Window {
    // Members are built in the order they are declared below, whatever the order here. edits and
    // undoRedo take the layout, the history and the log, so those three must stay declared ahead
    // of them.
    explicit Window(ProtocolFile* journal = nullptr)
        : layout(BuildStyledLayout(kStart)),
          log(journal),
          edits(*layout, history, log),
          undoRedo(*layout, history, log) {}

    void RunUndoRedo() {
        // The limit of 100 rounds keeps an undo that never finishes from hanging the test.
        for (int i = 0; i < 100 && (undoRedo.IsUndoPending() || undoRedo.IsRedoPending()); ++i) {
            undoRedo.RunPendingSteps();
        }
    }

    std::unique_ptr<Editor::Layout> layout;
    OperationHistory history;
    WindowLog log;
    RecordedEdits edits;
    UndoRedoSteps undoRedo;
};

// One object serves both interfaces so that questions and host calls land in a single list, in the
// order they came. Entries carry their argument: a question about four steps is noted as "restore
// 4".
class Answers : public ReplayPrompts, public ReplayHost {
public:
    RestoreChoice AskRestore(int steps) override {
        asked.push_back("restore " + std::to_string(steps));
        return choice;
    }
    bool AskKeepJournalAfterShortReplay() override {
        asked.push_back("short");
        return keepAfterShort;
    }
    void ShowRestoreSuccess() override { asked.push_back("success"); }
    Answer AskFullerRestoration() override {
        asked.push_back("fuller");
        return fuller;
    }

    // Refusing the document makes StartReplay fail for a journal that names one, which the last
    // test relies on.
    bool OpenDocument(const std::u16string& path) override {
        asked.push_back("open " + Utf16ToUtf8(path));
        return false;
    }
    // Only notes the call and leaves the layout alone, so the replay works on the kStart document
    // that Window built.
    void StartEmptyDocument() override { asked.push_back("empty"); }
    ReplayContext MakeReadContext(bool) override {
        ReplayContext context;
        context.pageWidth = 3000;
        context.pageHeight = 800;
        // The context points at a member of this object, so it must not be used after the object
        // is gone.
        context.dc = &dc;
        return context;
    }
    bool RestartJournal(const std::u16string& name) override {
        asked.push_back("journal " + Utf16ToUtf8(name));
        return true;
    }
    void RefreshLayout() override {}

    RestoreChoice choice;
    bool keepAfterShort = true;
    Answer fuller = Answer::kNo;
    std::vector<std::string> asked;
    RecordingDeviceContext dc;
};

// A session's journal: four groups, an undo of the last, and one more group. The documents
// after each group are noted.
struct Session {
    std::string path;
    std::vector<std::string> after;
};

// Types x, y and Enter, undoes the Enter, then presses Backspace. Three documents are noted, as
// the one after Enter is taken back at once: index 0 is after x, 1 after y, 2 after Backspace.
// These four edits are what the replay announces as "restore 4"; the undo does not add to that
// number.
Session WriteSession(const ScratchFolder& scratch) {
    Session session{scratch / "old.log", {}};
    ProtocolFile journal(Utf8ToUtf16(session.path));
    // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that returns
    // void.
    EXPECT_TRUE(journal.Create(u""));
    Window window(&journal);
    window.edits.TypeChar(u'x', 0, 0, true);
    session.after.push_back(PrintLayout(*window.layout));
    window.edits.TypeChar(u'y', 0, 0, true);
    session.after.push_back(PrintLayout(*window.layout));
    window.edits.TypeEnter(true);
    window.undoRedo.RequestUndo();
    // The undo is requested first and carried out by the pending steps. It has to finish before
    // Backspace, which would otherwise act on the document with the Enter still in it.
    window.RunUndoRedo();
    window.edits.TypeBackspace(true);
    session.after.push_back(PrintLayout(*window.layout));
    journal.Close();
    return session;
}

struct Replayed {
    std::string document;
    std::vector<std::string> asked;
    bool journalKept = false;
    int restart = 0;
};

Replayed Replay(const std::string& path, Answers& answers) {
    Replayed result;
    Window window;
    // The same object is passed twice, once for the prompts and once for the host.
    JournalReplay replay(*window.layout, window.history, window.log, window.undoRedo, answers,
                         answers);
    std::u16string document;
    EXPECT_TRUE(replay.StartReplay(Utf8ToUtf16(path), true, false, &document));
    // At most 200 ticks, so a replay that never ends fails the IsReplaying check after the loop
    // instead of hanging.
    for (int tick = 0; tick < 200 && replay.IsReplaying(); ++tick) {
        // Pending undo steps get their turn ahead of the next replay step, so a replayed undo can
        // act before later records are applied on top of it.
        window.undoRedo.RunPendingSteps();
        replay.RunStep(false, &result.restart);
        // Checked on each tick, so a record that damages the layout is caught at the step that
        // applied it.
        EXPECT_EQ(Editor::CheckLayoutInvariants(*window.layout), "");
    }
    // An undo may still be pending when the replay stops, for example when the record after it is
    // torn. It is finished here, before the document is printed.
    window.RunUndoRedo();
    EXPECT_FALSE(replay.IsReplaying());
    result.document = PrintLayout(*window.layout);
    result.asked = answers.asked;
    result.journalKept = shelltest::Exists(path);
    return result;
}

// With true as its third part the choice covers the whole journal, and the count of 1 beside it
// sets no limit. The expected list also fixes an order: the new journal is started before the user
// is asked.
TEST(JournalReplayTest, AWholeReplayGivesBackEveryEditAndRemovesTheJournal) {
    ScriptFakeEngine engine;
    ScriptEngineScope scope(engine);
    ScratchFolder scratch;
    const Session session = WriteSession(scratch);
    Answers answers;
    answers.choice = {ReplayPrompts::Answer::kYes, 1, true};
    const Replayed replayed = Replay(session.path, answers);
    EXPECT_EQ(replayed.document, session.after.back());
    EXPECT_EQ(replayed.asked,
              (std::vector<std::string>{"empty", "journal ", "restore 4", "success"}));
    EXPECT_FALSE(replayed.journalKept);
}

TEST(JournalReplayTest, TheAnswersDecideHowFarTheReplayGoesAndWhetherTheJournalStays) {
    ScriptFakeEngine engine;
    ScriptEngineScope scope(engine);
    using Answer = ReplayPrompts::Answer;
    struct Case {
        const char* name;
        ReplayPrompts::RestoreChoice choice;
        Answer fuller;
        bool keepAfterShort;
        // Bytes cut from the journal's end.
        size_t cut;
        int documentAfter;  // index into the session's documents; -1 the starting one
        const char* lastQuestion;
        bool kept;
        int restart;
    };
    // For example, {kYes, 2, false} replays x and y and stops at document 1; wanting a fuller
    // restoration then sets restart to 1 and keeps the journal. Asking for 9 steps when 4 are
    // written replays them all, ends at document 2 and brings the "short" question, whose answer
    // decides whether the file stays.
    const Case cases[] = {
        {"one step, no fuller",
         {Answer::kYes, 1, false},
         Answer::kNo,
         true,
         0,
         0,
         "fuller",
         false,
         0},
        {"two steps, fuller",
         {Answer::kYes, 2, false},
         Answer::kYes,
         true,
         0,
         1,
         "fuller",
         true,
         1},
        // The question closed unanswered: no restart, and the journal stays.
        {"fuller closed", {Answer::kYes, 1, false}, Answer::kClosed, true, 0, 0, "fuller", true, 0},
        {"declined", {Answer::kNo, 0, false}, Answer::kNo, true, 0, -1, "restore 4", true, 0},
        {"closed", {Answer::kClosed, 0, false}, Answer::kNo, true, 0, -1, "restore 4", true, 0},
        {"more steps than written, keep",
         {Answer::kYes, 9, false},
         Answer::kNo,
         true,
         0,
         2,
         "short",
         true,
         0},
        {"more steps than written, drop",
         {Answer::kYes, 9, false},
         Answer::kNo,
         false,
         0,
         2,
         "short",
         false,
         0},
        // A torn last record: everything before it comes back.
        {"torn end", {Answer::kYes, 1, true}, Answer::kNo, true, 7, 1, "success", false, 0},
    };
    for (const Case& c : cases) {
        // Each case writes its own session, because some replays remove the journal and one case
        // cuts it.
        ScratchFolder scratch;
        const Session session = WriteSession(scratch);
        std::vector<uint8_t> bytes = ReadBytes(session.path);
        // A cut of 0 leaves the file as written. The cut of 7 damages only the last record, the
        // Backspace, so the replay ends at document 1, with the Enter already undone.
        bytes.resize(bytes.size() - c.cut);
        WriteBytes(session.path, bytes);
        Answers answers;
        answers.choice = c.choice;
        answers.fuller = c.fuller;
        answers.keepAfterShort = c.keepAfterShort;
        const Replayed replayed = Replay(session.path, answers);
        const std::string expected = c.documentAfter < 0
                                         ? PrintLayout(*BuildStyledLayout(kStart))
                                         : session.after[static_cast<size_t>(c.documentAfter)];
        EXPECT_EQ(replayed.document, expected) << c.name;
        EXPECT_EQ(replayed.asked.back(), c.lastQuestion) << c.name;
        EXPECT_EQ(replayed.journalKept, c.kept) << c.name;
        EXPECT_EQ(replayed.restart, c.restart) << c.name;
    }
}

// One JournalReplay goes through three failed starts in a row, so a failure must leave it fit for
// the next start as well as leave the file in place.
TEST(JournalReplayTest, AJournalThatCannotBeReplayedIsKept) {
    ScratchFolder scratch;
    Window window;
    Answers answers;
    JournalReplay replay(*window.layout, window.history, window.log, window.undoRedo, answers,
                         answers);
    std::u16string document;
    // A document that cannot be opened.
    ProtocolFile named(Utf8ToUtf16(scratch / "named.log"));
    ASSERT_TRUE(named.Create(u"/nowhere/a.zdm"));
    named.Close();
    EXPECT_FALSE(replay.StartReplay(named.GetFileName(), true, false, &document));
    EXPECT_EQ(answers.asked, (std::vector<std::string>{"open /nowhere/a.zdm"}));
    EXPECT_TRUE(shelltest::Exists(scratch / "named.log"));
    // A header that does not read, and no journal at all.
    WriteBytes(scratch / "bad.log", Bytes("EDITTED FILENAME"));
    EXPECT_FALSE(replay.StartReplay(Utf8ToUtf16(scratch / "bad.log"), true, false, &document));
    EXPECT_TRUE(shelltest::Exists(scratch / "bad.log"));
    EXPECT_FALSE(replay.StartReplay(Utf8ToUtf16(scratch / "none.log"), true, false, &document));
    // Asked once after the three failures, since none of them may leave the replay running.
    EXPECT_FALSE(replay.IsReplaying());
}

}  // namespace
