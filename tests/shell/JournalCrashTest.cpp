#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "document/LayoutInvariants.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/ScriptFakeEngine.h"
#include "platform/Utf16.h"
#include "shell/AppEnvironment.h"
#include "shell/JournalReplay.h"
#include "shell/ProtocolFile.h"
#include "shell/RestoreOffer.h"
#include "support/DocumentPrinter.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedSession.h"

extern char** environ;

// A session killed with SIGKILL in the middle of its edits: the next start finds its journal,
// and the replay gives back every edit that was on disk.

namespace {

using shelltest::ScratchFolder;
using shelltest::ScriptedSession;

constexpr int kEdits = 1000;

// A session that runs in a child process until it is killed.
class CrashedSession {
public:
    CrashedSession(const std::string& state, uint32_t seed) {
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        std::string program = JOURNAL_CRASH_WRITER;
        std::string folder = state;
        std::string seedText = std::to_string(seed);
        std::string editsText = std::to_string(kEdits);
        std::vector<char*> args = {program.data(), folder.data(), seedText.data(), editsText.data(),
                                   nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, args.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        progress_ = out[0];
    }
    ~CrashedSession() {
        Kill();
        if (progress_ >= 0) close(progress_);
    }

    bool Started() const { return pid_ > 0; }
    // Waits until the session has finished this many edits (or ended), then kills it; answers
    // the number of edits it reported finished, which all had their records on disk.
    int KillAfter(int edits) {
        while (done_ < edits && ReadProgress()) {
        }
        Kill();
        while (ReadProgress()) {
        }
        return done_;
    }
    int ExitStatus() const { return status_; }

private:
    bool ReadProgress() {
        int32_t done = 0;
        const ssize_t n = read(progress_, &done, sizeof done);
        if (n != sizeof done) return false;
        done_ = done;
        return true;
    }
    void Kill() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, &status_, 0);
        pid_ = -1;
    }

    pid_t pid_ = -1;
    int progress_ = -1;
    int done_ = 0;
    int status_ = 0;
};

// The next start: its own session beside the crashed one's journal.
struct NextStart : EditObserver, ReplayPrompts, ReplayHost {
    explicit NextStart(const std::string& state)
        : environment(
              {"/opt/velmora/velmora", state, state + "tmp", FixedFileVersion::Of(0, 1, 0, 0)},
              std::make_unique<ProtocolFile>()),
          layout(documenttest::BuildStyledLayout(shelltest::kScriptStart)),
          undoRedo(*layout, history, *this) {
        environment.SetSessionName(u"_next");
        environment.RestartJournal(u"");
    }

    // Offers the crashed session's journal and replays it whole; the replayed document.
    std::string OfferAndReplay() {
        const std::u16string journal =
            FindJournalToOffer(environment.GetTempFolder(), environment.GetJournalPath());
        EXPECT_EQ(journal, environment.GetTempFolder() + u"_crashed.log");
        JournalReplay replay(*layout, history, *this, undoRedo, *this, *this);
        std::u16string document;
        EXPECT_TRUE(replay.StartReplay(journal, true, false, &document));
        int restart = 0;
        while (replay.IsReplaying() || undoRedo.IsUndoPending() || undoRedo.IsRedoPending()) {
            undoRedo.RunPendingSteps();
            replay.RunStep(false, &restart);
        }
        EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
        return documenttest::PrintLayout(*layout);
    }

    void JournalOperation(EditorOperation& operation) override {
        environment.JournalOperation(operation);
    }
    void SetModified(bool) override {}
    void RequestScrollToCaret() override {}
    void Invalidate() override {}
    RestoreChoice AskRestore(int) override { return {Answer::kYes, 0, true}; }
    bool AskKeepJournalAfterShortReplay() override {
        ADD_FAILURE() << "the replay stopped early";
        return true;
    }
    void ShowRestoreSuccess() override { succeeded = true; }
    Answer AskFullerRestoration() override { return Answer::kNo; }
    bool OpenDocument(const std::u16string&) override { return false; }
    void StartEmptyDocument() override {}
    ReplayContext MakeReadContext(bool) override {
        ReplayContext context;
        context.dc = &dc;
        return context;
    }
    bool RestartJournal(const std::u16string& name) override {
        return environment.RestartJournal(name) != 0;
    }
    void RefreshLayout() override {}

    AppEnvironment environment;
    std::unique_ptr<Editor::Layout> layout;
    OperationHistory history;
    UndoRedoSteps undoRedo;
    RecordingDeviceContext dc;
    bool succeeded = false;
};

std::string DocumentAfter(uint32_t seed, int edits) {
    ScriptedSession session(seed, nullptr);
    for (int i = 0; i < edits; ++i) session.Edit();
    return session.Printed();
}

TEST(JournalCrashTest, ReplayAfterAKillGivesBackEveryEditThatWasOnDisk) {
    ScriptFakeEngine engine;
    ScriptEngineScope scope(engine);
    for (const uint32_t seed : {11u, 2024u, 90125u}) {
        ScratchFolder scratch;
        const std::string state = scratch / "state/";
        // The moment of the kill, drawn from the seed: after some edits, while the next runs.
        const int killAfter = static_cast<int>(std::mt19937(seed)() % kEdits) + 1;
        int done = 0;
        {
            CrashedSession crashed(state, seed);
            ASSERT_TRUE(crashed.Started());
            done = crashed.KillAfter(killAfter);
            ASSERT_TRUE(WIFSIGNALED(crashed.ExitStatus())) << "seed " << seed;
        }
        ASSERT_GE(done, killAfter) << "seed " << seed;
        NextStart next(state);
        const std::string replayed = next.OfferAndReplay();
        EXPECT_TRUE(next.succeeded) << "seed " << seed;
        // Every reported edit comes back; the one under way when the kill came may have reached
        // the disk too.
        if (replayed != DocumentAfter(seed, done)) {
            ASSERT_LT(done, kEdits) << "seed " << seed;
            EXPECT_EQ(replayed, DocumentAfter(seed, done + 1)) << "seed " << seed << ", " << done;
        }
        // The replayed journal is gone; the next start's own stays while it runs.
        EXPECT_FALSE(
            shelltest::Exists(Utf16ToUtf8(next.environment.GetTempFolder()) + "_crashed.log"));
    }
}

}  // namespace
