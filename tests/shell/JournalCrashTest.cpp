#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "document/layout/LayoutInvariants.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/ScriptFakeEngine.h"
#include "platform/Utf16.h"
#include "shell/config/AppEnvironment.h"
#include "shell/journal/JournalReplay.h"
#include "shell/journal/ProtocolFile.h"
#include "shell/journal/RestoreOffer.h"
#include "support/DocumentPrinter.h"
#include "support/RunningSession.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedSession.h"

// A session killed with SIGKILL in the middle of its edits: the next start finds its journal,
// and the replay gives back every edit that was on disk.

namespace {

using shelltest::ScratchFolder;
using shelltest::ScriptedSession;

constexpr int kEdits = 1000;

// The next start: its own session beside the crashed one's journal. Without a journal of its
// own it replays without writing the records again.
struct NextStart : EditObserver, ReplayPrompts, ReplayHost {
    explicit NextStart(const std::string& state, bool ownJournal = true)
        : environment(
              {"/opt/velmora/velmora", state, state + "tmp", FixedFileVersion::Of(0, 1, 0, 0)},
              std::make_unique<ProtocolFile>()),
          layout(documenttest::BuildStyledLayout(shelltest::kScriptStart)),
          undoRedo(*layout, history, *this),
          journalAgain(ownJournal) {
        environment.SetSessionName(u"_next");
        if (journalAgain) environment.RestartJournal(u"");
    }

    // Offers the crashed session's journal and replays it whole; the replayed document.
    std::string OfferAndReplay() {
        const std::u16string journal =
            FindJournalToOffer(environment.GetTempFolder(), environment.GetJournalPath());
        // A journal that holds no edit yet is deleted instead: the start stays as it is.
        if (journal.empty()) return documenttest::PrintLayout(*layout);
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
        if (journalAgain) environment.JournalOperation(operation);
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
        return !journalAgain || environment.RestartJournal(name) != 0;
    }
    void RefreshLayout() override {}

    AppEnvironment environment;
    std::unique_ptr<Editor::Layout> layout;
    OperationHistory history;
    UndoRedoSteps undoRedo;
    RecordingDeviceContext dc;
    bool succeeded = false;
    // The replayed records go to this start's own journal, as in the window.
    bool journalAgain;
};

// The documents of a scripted session after each of its edits (the first before any).
std::vector<std::string> DocumentsAfterEachEdit(uint32_t seed, int edits) {
    ScriptedSession session(seed, nullptr);
    std::vector<std::string> documents{session.Printed()};
    for (int i = 0; i < edits; ++i) {
        session.Edit();
        documents.push_back(session.Printed());
    }
    return documents;
}

// The document without its caret and anchor marks (the scripted session types letters only).
// Caret moves are no edits and have no records: after a crash the caret stands where the last
// record left it, whatever moves the session made after it.
std::string WithoutCaret(std::string printed) {
    std::erase_if(printed, [](char c) { return c == '|' || c == '^'; });
    return printed;
}

// The replayed document holds every edit reported done, and the one under way at the crash
// either whole or not at all.
void ExpectEditsDone(const std::string& replayed, const std::vector<std::string>& documents,
                     size_t done, const std::string& where) {
    ASSERT_LT(done, documents.size()) << where;
    const std::string content = WithoutCaret(replayed);
    if (content == WithoutCaret(documents[done])) return;
    ASSERT_LT(done + 1, documents.size()) << where << ": " << replayed;
    EXPECT_EQ(content, WithoutCaret(documents[done + 1])) << where << ", edits done " << done;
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
            shelltest::RunningSession crashed(state, kEdits, seed);
            ASSERT_TRUE(crashed.Started());
            done = crashed.KillAfter(killAfter);
            ASSERT_TRUE(WIFSIGNALED(crashed.ExitStatus())) << "seed " << seed;
        }
        ASSERT_GE(done, killAfter) << "seed " << seed;
        NextStart next(state);
        const std::string replayed = next.OfferAndReplay();
        EXPECT_TRUE(next.succeeded) << "seed " << seed;
        ExpectEditsDone(replayed, DocumentsAfterEachEdit(seed, kEdits), static_cast<size_t>(done),
                        "seed " + std::to_string(seed));
        // The replayed journal is gone; the next start's own stays while it runs.
        EXPECT_FALSE(
            shelltest::Exists(Utf16ToUtf8(next.environment.GetTempFolder()) + "_crashed.log"));
    }
}

// The session journal, noting the file's length whenever a call may have written to it: the
// states in which a crash can leave the file.
class MeasuredJournal : public ProtocolFile {
public:
    bool Create(const std::u16string& documentName) override {
        return Noted(ProtocolFile::Create(documentName));
    }
    bool AppendRecord(EditorOperation& operation, int formatVersion) override {
        return Noted(ProtocolFile::AppendRecord(operation, formatVersion));
    }
    bool EndBatch() override { return Noted(ProtocolFile::EndBatch()); }

    // The lengths the file has had, each once, in order.
    std::vector<size_t> lengths;

private:
    bool Noted(bool result) {
        struct stat st {};
        if (stat(Utf16ToUtf8(GetFileName()).c_str(), &st) == 0) {
            const auto length = static_cast<size_t>(st.st_size);
            if (lengths.empty() || lengths.back() != length) lengths.push_back(length);
        }
        return result;
    }
};

// Makes a session's edits with its journal measured, then replays the file in every state a crash
// can leave it in: at each moment at which it stands still between two writes, and in the middle
// of each write. Each state must give the edits done by then, and the one under way either whole
// or not at all (typing or pasting over a selection journals a removal and an insertion).
void ExpectEveryKillReplaysToWholeEdits(int edits,
                                        const std::function<void(ScriptedSession&)>& nextEdit,
                                        uint32_t seed, const std::string& name) {
    ScratchFolder scratch;
    auto owned = std::make_unique<MeasuredJournal>();
    MeasuredJournal& journal = *owned;
    AppEnvironment writer({"/opt/velmora/velmora", scratch / "writer/", scratch / "wtmp",
                           FixedFileVersion::Of(0, 1, 0, 0)},
                          std::move(owned));
    writer.SetSessionName(u"_crashed");
    ASSERT_TRUE(writer.RestartJournal(u"")) << name;
    ScriptedSession session(seed, &writer);
    std::vector<std::string> documents{session.Printed()};
    // The journal's length once each edit was done.
    std::vector<size_t> lengthAfter;
    for (int i = 0; i < edits; ++i) {
        nextEdit(session);
        ASSERT_FALSE(session.JournalFailed()) << name;
        documents.push_back(session.Printed());
        lengthAfter.push_back(journal.lengths.back());
    }
    const std::vector<uint8_t> bytes = shelltest::ReadBytes(Utf16ToUtf8(writer.GetJournalPath()));
    const std::string state = scratch / "state/";
    // Replays the file as the crash left it, with the edits whose records end by doneBy.
    const auto replayCrashed = [&](const std::vector<uint8_t>& file, size_t doneBy,
                                   const std::string& where) {
        size_t done = 0;
        while (done < lengthAfter.size() && lengthAfter[done] <= doneBy) ++done;
        NextStart next(state, false);
        shelltest::WriteBytes(Utf16ToUtf8(next.environment.GetTempFolder()) + "_crashed.log", file);
        ExpectEditsDone(next.OfferAndReplay(), documents, done, name + ", " + where);
    };
    size_t previous = 0;
    for (const size_t length : journal.lengths) {
        std::vector<uint8_t> file(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(length));
        replayCrashed(file, length, "cut at " + std::to_string(length));
        // Killed in the middle of the write: all of it there but its first byte, which goes
        // last.
        if (previous > 0) {
            file[previous] = 0;
            replayCrashed(file, previous, "torn after " + std::to_string(previous));
        }
        if (::testing::Test::HasFailure()) return;
        previous = length;
    }
}

TEST(JournalCrashTest, AJournalLeftByAKillAtAnyMomentReplaysToWholeEdits) {
    ScriptFakeEngine engine;
    ScriptEngineScope scope(engine);
    for (const uint32_t seed : {3u, 2024u}) {
        ExpectEveryKillReplaysToWholeEdits(
            120, [](ScriptedSession& session) { session.Edit(); }, seed,
            "seed " + std::to_string(seed));
    }
}

// Caret moves make no record, so a replay reaches the next record with the caret where the last
// one left it, a formula perhaps still taking keys; the record's own caret must decide.
TEST(JournalCrashTest, AnEditAfterCaretMovesReplaysAsItWasMade) {
    using enum shelltest::ScriptedEdit;
    struct Script {
        const char* name;
        std::vector<shelltest::ScriptedEdit> edits;
    };
    // A new formula takes the caret and a letter; the caret leaves it and selects it from
    // outside.
    const Script kScripts[] = {
        {"a formula typed over", {kInsertFormula, kType, kRight, kSelectLeft, kType}},
        {"a formula deleted", {kInsertFormula, kType, kRight, kSelectLeft, kDelete}},
        {"a formula pasted over", {kInsertFormula, kType, kRight, kSelectLeft, kPaste}},
    };
    ScriptFakeEngine engine;
    ScriptEngineScope scope(engine);
    for (const Script& script : kScripts) {
        size_t next = 0;
        ExpectEveryKillReplaysToWholeEdits(
            static_cast<int>(script.edits.size()),
            [&](ScriptedSession& session) { session.Make(script.edits[next++]); }, 0, script.name);
    }
}

}  // namespace
