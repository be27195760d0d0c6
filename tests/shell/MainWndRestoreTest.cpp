/*
 * Leaves a crashed session's journal in a scratch folder, then opens a MainWnd over the same
 * folder and watches what the restore offer does with it. Crash writes _crash.log and returns the
 * printed document, which later serves as the expected result; Make builds a window that journals
 * to _own.log. Answers have to be queued after Make and before NewDocument or OfferRestore asks
 * for them. A replay advances through RunPendingWork, so the tests drive it with RunReplay before
 * they compare documents, notices and remaining files. The last two tests turn to a journal that
 * cannot be written.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QKeyEvent>
#include <QStatusBar>
#include <QTimer>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/MemoryStream.h"
#include "platform/Utf16.h"
#include "shell/app/EditorApp.h"
#include "shell/app/MainWnd.h"
#include "shell/app/QtNoticeService.h"
#include "shell/config/AppEnvironment.h"
#include "shell/dialogs/QuestionDialogs.h"
#include "shell/journal/ProtocolFile.h"
#include "shell/journal/SessionJournal.h"
#include "shell/window/EditingSession.h"
#include "shell/window/EditorWnd.h"
#include "shell/window/NativeDocumentFile.h"
#include "support/DocumentPrinter.h"
#include "support/MemoryClipboard.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedSession.h"
#include "support/StartupFakes.h"

// The start of a session after one that crashed: the offer of its journal, the replay in the
// window through the timer's ticks, and what becomes of the journal.

namespace {

using shelltest::FakeLanguage;
using shelltest::RecordedNotices;
using shelltest::ScratchFolder;

constexpr int kUndoCommand = 40013;

// Questions answered from a script; every question asked is noted.
class ScriptedQuestions : public QuestionDialogs {
public:
    int AskYesNo(const std::u16string&, const std::u16string& message) override {
        asked.push_back("yes/no " + Utf16ToUtf8(message));
        return Next();
    }
    int AskYesNoLater(const std::u16string&, const std::u16string& message) override {
        asked.push_back("yes/no/later " + Utf16ToUtf8(message));
        return Next();
    }
    // The result comes from the same queue as the other questions and overwrites the one set in
    // restore; the remaining fields pass through as the test set them.
    RestoreAnswer AskRestore(uint32_t steps) override {
        asked.push_back("restore " + std::to_string(steps));
        RestoreAnswer answer = restore;
        answer.result = Next();
        return answer;
    }

    // Taken from the front, one for each question of whatever kind, so the order has to follow the
    // order in which the window asks.
    std::deque<int> answers;
    RestoreAnswer restore;
    std::vector<std::string> asked;

private:
    // A question beyond the script gets kDialogCancel, so an unexpected one declines instead of
    // blocking the test, and still shows up in asked.
    int Next() {
        if (answers.empty()) return kDialogCancel;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

struct RestoreFixture {
    RestoreFixture() {
        // Keeps this session's journal apart from the crashed one: both lie in the same temp
        // folder and differ by session name.
        environment.SetSessionName(u"_own");
        strings.texts = {{u"ZEMEditor", u"velmora"},
                         {u"RestoreDialogQuestion", u"restore?"},
                         {u"RestoreWrongMessage", u"keep?"},
                         {u"RestoreSuccess", u"restored"},
                         {u"JournalWriteFailed", u"no journal"}};
    }

    // The window owns the questions object, so the questions pointer is valid just as long as the
    // window lives. The window also refers to the fixture's environment, strings and clipboard,
    // which is why tests declare the fixture first and let the window go before it.
    std::unique_ptr<MainWnd> Make() {
        auto owned = std::make_unique<ScriptedQuestions>();
        questions = owned.get();
        MainWndSetup setup{environment, strings, nullptr, EditorWndLanguage{}, ""};
        setup.helpOpener = [](const std::string&) { return true; };
        setup.clipboard = std::make_unique<shelltest::MemoryClipboard>(&clipboard);
        setup.questions = std::move(owned);
        return std::make_unique<MainWnd>(std::move(setup));
    }

    // Callers append names such as "_crash.log" directly, without adding a separator.
    std::string Folder() const { return Utf16ToUtf8(environment.GetTempFolder()); }

    // A session that made its edits and ended without cleaning up; the document it left.
    std::string Crash(uint32_t seed, int edits, const std::string& document = "") {
        // A second environment over the same scratch folders, so that the journal it writes lies
        // where the fixture's window looks for one.
        AppEnvironment crashed(Setup(), std::make_unique<ProtocolFile>());
        crashed.SetSessionName(u"_crash");
        // A non-empty path ties the journal to a saved file, which the replay then has to load
        // first; an empty one stands for a document that was never saved.
        EXPECT_TRUE(crashed.RestartJournal(Utf8ToUtf16(document)));
        shelltest::ScriptedSession session(seed, &crashed);
        for (int i = 0; i < edits; ++i) session.Edit();
        // Without its writer the environment leaves the journal behind, as a crash does.
        crashed.SetJournal(nullptr);
        return session.Printed();
    }

    // Timer ticks until the replay and the undo steps it asked for have ended; the steps the
    // ticks post (a load, a layout) run in between.
    static void RunReplay(MainWnd& window) {
        // The tick limit makes a replay that never ends fail in the test's own checks instead of
        // hanging the run.
        for (int tick = 0; tick < 10000 && window.Session().IsReplaying(); ++tick) {
            window.RunPendingWork();
            QCoreApplication::processEvents();
        }
        // Undo and redo also work through ticks and may still be pending when the last record has
        // been read; a document printed before they finish would show a half-undone state.
        for (int tick = 0; tick < 10000 && (window.Session().GetUndoRedo().IsUndoPending() ||
                                            window.Session().GetUndoRedo().IsRedoPending());
             ++tick) {
            window.RunPendingWork();
        }
    }

    EnvironmentSetup Setup() const {
        return {"/opt/velmora/velmora", scratch / "state", scratch / "tmp",
                FixedFileVersion::Of(0, 1, 0, 0)};
    }

    ScratchFolder scratch;
    // Setup() reads scratch, and members are initialised in the order of declaration, so scratch
    // has to stay above this line.
    AppEnvironment environment{Setup(), std::make_unique<ProtocolFile>()};
    FakeLanguage strings;
    RecordedNotices notices;
    ClipboardForms clipboard;
    // Null until Make has run.
    ScriptedQuestions* questions = nullptr;
};

TEST(MainWndRestoreTest, LaterKeepsTheJournalAndNoDeletesIt) {
    RestoreFixture fixture;
    fixture.Crash(7, 20);
    const auto window = fixture.Make();
    // The first offer is answered with cancel, which counts as "later", and the second with no.
    // The third NewDocument has no answer queued; if it did ask, the question would appear as a
    // third entry in asked.
    fixture.questions->answers = {kDialogCancel, kDialogNo};
    window->NewDocument();
    EXPECT_FALSE(window->Session().IsReplaying());
    EXPECT_TRUE(shelltest::Exists(fixture.Folder() + "_crash.log"));
    window->NewDocument();
    EXPECT_FALSE(shelltest::Exists(fixture.Folder() + "_crash.log"));
    // Nothing left to offer: no question, and the session's own journal stays.
    window->NewDocument();
    EXPECT_EQ(fixture.questions->asked,
              (std::vector<std::string>{"yes/no/later restore?", "yes/no/later restore?"}));
    EXPECT_TRUE(shelltest::Exists(fixture.Folder() + "_own.log"));
}

TEST(MainWndRestoreTest, YesReplaysTheJournalInTheTicksAndNothingElseReachesTheDocument) {
    RestoreFixture fixture;
    const std::string crashed = fixture.Crash(7, 60);
    const auto window = fixture.Make();
    window->resize(800, 600);
    window->show();
    QApplication::processEvents();
    // Measured before the replay starts, so that growth afterwards can come from the replayed
    // edits.
    const auto ownJournalSize = shelltest::ReadBytes(fixture.Folder() + "_own.log").size();
    // One yes for the offer itself and one for the restore dialog that follows it.
    fixture.questions->answers = {kDialogYes, kDialogYes};
    window->OfferRestore();
    ASSERT_TRUE(window->Session().IsReplaying());

    // A few records in: the user's keys and commands are held off.
    for (int tick = 0; tick < 5; ++tick) window->RunPendingWork();
    const std::string midway = documenttest::PrintLayout(window->Editor().GetLayout());
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, "q");
    QApplication::sendEvent(&window->Editor(), &key);
    window->RunCommand(kUndoCommand);
    // The undo command must be dropped, not queued: left pending, it would take back an edit once
    // the replay is over.
    EXPECT_FALSE(window->Session().GetUndoRedo().IsUndoPending());
    EXPECT_EQ(documenttest::PrintLayout(window->Editor().GetLayout()), midway);

    RestoreFixture::RunReplay(*window);
    EXPECT_EQ(documenttest::PrintLayout(window->Editor().GetLayout()), crashed);
    EXPECT_EQ(fixture.questions->asked.size(), 2u);
    // rfind with position 0 matches at the start alone, which tests the prefix without fixing the
    // number of steps.
    EXPECT_EQ(fixture.questions->asked[1].rfind("restore ", 0), 0u);
    EXPECT_EQ(fixture.notices.notices, std::vector<std::u16string>{u"restored"});
    EXPECT_FALSE(shelltest::Exists(fixture.Folder() + "_crash.log"));
    // The replayed edits are journalled anew, as if made in this session.
    EXPECT_GT(shelltest::ReadBytes(fixture.Folder() + "_own.log").size(), ownJournalSize);
    EXPECT_TRUE(window->Editor().IsModified());
    window->Editor().SetModified(0);
}

TEST(MainWndRestoreTest, AJournalOfASavedDocumentReplaysOnTheLoadedFileOrStaysWhenItDoesNotLoad) {
    struct Case {
        const char* name;
        bool written;
        bool document;  // a document record, or bytes that are none
        bool restored;
    };
    // Both failing cases name a path in the journal: in one nothing lies there, in the other a
    // plain text file does.
    const Case cases[] = {
        {"loads", true, true, true},
        {"gone", false, false, false},
        {"not a document", true, false, false},
    };
    for (const Case& c : cases) {
        RestoreFixture fixture;
        const std::string file = fixture.scratch / "paper.zdm";
        MemoryStream bytes;
        // The replay works on what this file holds, so it has to be the layout the recorded edits
        // began with for the final prints to agree.
        const auto empty = documenttest::BuildStyledLayout(shelltest::kScriptStart);
        ASSERT_TRUE(native_document::Write(*empty, bytes, {}));
        if (c.written) {
            shelltest::WriteBytes(file, c.document ? bytes.Data() : shelltest::Bytes("text\n"));
        }
        const std::string crashed = fixture.Crash(5, 30, file);
        const auto window = fixture.Make();
        window->show();
        fixture.questions->answers = {kDialogYes, kDialogYes};
        window->NewDocument();
        RestoreFixture::RunReplay(*window);
        EXPECT_FALSE(window->Session().IsReplaying()) << c.name;
        // The journal goes after a successful restore and stays after a failed load, when it is
        // still the sole record of the edits.
        EXPECT_EQ(shelltest::Exists(fixture.Folder() + "_crash.log"), !c.restored) << c.name;
        if (c.restored) {
            EXPECT_EQ(documenttest::PrintLayout(window->Editor().GetLayout()), crashed) << c.name;
            EXPECT_EQ(window->DocumentPath(), Utf8ToUtf16(file)) << c.name;
            EXPECT_EQ(fixture.notices.notices, std::vector<std::u16string>{u"restored"}) << c.name;
        } else {
            EXPECT_EQ(fixture.notices.notices, std::vector<std::u16string>{u"Loading error"})
                << c.name;
        }
        window->Editor().SetModified(0);
    }
}

TEST(MainWndRestoreTest, AskingForAFullerRestorationRestartsTheProgramAndKeepsTheJournal) {
    RestoreFixture fixture;
    fixture.Crash(3, 40);
    const auto window = fixture.Make();
    window->show();
    // Three answers: the offer, the restore dialog, and the yes/no question that comes after the
    // replay.
    fixture.questions->answers = {kDialogYes, kDialogYes, kDialogYes};
    fixture.questions->restore = {kDialogYes, 1, false};
    window->OfferRestore();
    RestoreFixture::RunReplay(*window);
    // The space after "yes/no" matters: without it the prefix would match "yes/no/later" questions
    // too.
    EXPECT_EQ(fixture.questions->asked.back().rfind("yes/no ", 0), 0u);
    EXPECT_TRUE(IsRestartRequested());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(shelltest::Exists(fixture.Folder() + "_crash.log"));
    // The request is kept outside the window and fixture, so it would otherwise be seen by tests
    // that run later in the same process.
    ClearRestartRequest();
}

TEST(MainWndRestoreTest, AJournalThatCannotBeWrittenIsReportedOnce) {
    RestoreFixture fixture;
    // The journal's name is taken by a folder.
    ASSERT_EQ(mkdir((fixture.Folder() + "_own.log").c_str(), 0700), 0);
    const auto window = fixture.Make();
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("no journal"));
    window->statusBar()->clearMessage();
    // Clearing the message first makes a second report visible. The edit itself must still go
    // through, as the modified mark shows.
    window->Session().GetEdits().TypeChar(u'x', 0, 0, true);
    EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty());
    EXPECT_TRUE(fixture.notices.notices.empty());
    EXPECT_TRUE(window->Editor().IsModified());
    window->Editor().SetModified(0);
}

// A journal that takes nothing after its start, as on a disk that has just filled up.
class FailingJournal : public SessionJournal {
public:
    void SetFileName(const std::u16string&) override {}
    // Succeeds so that the window starts without a complaint; the failure then first shows when an
    // edit is recorded, in the middle of typing.
    bool Create(const std::u16string&) override { return true; }
    void Close() override {}
    bool Delete() override { return false; }
    bool AppendRecord(EditorOperation&, int) override { return false; }
    bool EndBatch() override { return false; }
};

// The notice that the journal fails comes at a key the user types; the keys typed after it
// still reach the document, and the notice stands in the window's notice line. A user types on:
// the typist sends each key to whatever has the focus, also to a box that took it.
TEST(MainWndRestoreTest, TheJournalFailureNoticeTakesNoKeys) {
    RestoreFixture fixture;
    // Set before Make, so that the window's session starts on this journal.
    fixture.environment.SetJournal(std::make_unique<FailingJournal>());
    const auto window = fixture.Make();
    window->show();
    window->LayOutDocument();
    window->activateWindow();
    window->Editor().setFocus();
    // Boxes as the program shows them.
    QtNoticeService boxes(QStringLiteral("velmora"));
    // Replaces the fixture's recorder, which would take a notice silently and never show a box
    // that could steal the focus.
    SetNoticeService(&boxes);

    const QString keys = QStringLiteral("abcdefgh ");
    int typed = 0;
    // Keys sent from a timer keep coming even inside the nested event loop of a modal box; a plain
    // loop of sendEvent calls would stop there until the box closed.
    QTimer typist;
    typist.setInterval(1);
    QObject::connect(&typist, &QTimer::timeout, [&] {
        if (typed >= keys.size()) return;
        QWidget* target = QApplication::focusWidget();
        if (!target) target = window->Editor().viewport();
        const QChar c = keys[typed++];
        // Qt's letter keys run in alphabetical order, so 'c' becomes Qt::Key_A + 2, which is
        // Qt::Key_C.
        const int key = c == u' ' ? Qt::Key_Space : Qt::Key_A + (c.unicode() - u'a');
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        // A Qt button is clicked when Space is released, so with the release sent too, the space
        // at the end of keys would dismiss a box that had the focus.
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    });
    typist.start();
    // Each pass sleeps until an event arrives, at the latest the typist's next timeout. The limit
    // on passes ends the test if the keys stop being sent.
    for (int spins = 0; spins < 100000 && typed < keys.size(); ++spins) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    typist.stop();
    QCoreApplication::processEvents();

    // Nine keys and the caret behind the space: a key lost to a box would leave a gap in this
    // text.
    EXPECT_EQ(documenttest::PrintLayout(window->Editor().GetLayout()), R"("abcdefgh |")");
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("no journal"));
    // boxes is a local object, so the global service must stop pointing to it before the test
    // returns.
    SetNoticeService(&fixture.notices);
    window->Editor().SetModified(0);
}

}  // namespace
