/*
 * Drives the editor window through its file commands and checks what reaches the disk, the
 * dialogs, the notices and the document. A test queues the paths or answers the user would give,
 * runs a command, and then reads back the recorded requests and notices, the bytes of the file and
 * the editor's modified flag, path and title. Steps within a test share one window, so each starts
 * from the state the step before it left. The converter and the picture numbering are registered
 * outside the fixture, so a test that changes them puts them back. Near the end, the progress
 * dialog and the file name rules are tried directly, without a window.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "convert/HTMLConverter2.h"
#include "document/flow/Layout.h"
#include "pictures/PictureObjects.h"
#include "platform/AtomicSave.h"
#include "platform/CVFile.h"
#include "platform/Utf16.h"
#include "shell/app/MainWnd.h"
#include "shell/config/AppEnvironment.h"
#include "shell/dialogs/ProgressDialog.h"
#include "shell/dialogs/QtFileDialogService.h"
#include "shell/window/DocumentFileNames.h"
#include "shell/window/DocumentWorker.h"
#include "shell/window/EditorWnd.h"
#include "support/DocumentPrinter.h"
#include "support/FilesFixture.h"
#include "support/MemoryClipboard.h"
#include "support/RunningSession.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedNotices.h"
#include "support/StartupFakes.h"
#include "support/WatchedFifo.h"

namespace {

using Answer = NoticeService::Answer;
using shelltest::ReadBytes;
using shelltest::WriteBytes;

// Commands are run by number alone, so these must stay equal to the ids the window answers to.
constexpr int kNew = 40001;
constexpr int kOpen = 40002;
constexpr int kSave = 40003;
constexpr int kSaveAs = 40004;
constexpr int kSaveAsTeX = 41422;
constexpr int kSaveAsHTML = 41405;

// One text covers a missing converter, a folder as the target and a full disk, and it is compared
// whole with the notice shown.
const std::u16string kSaveFailed = u"Time out or wrong saving. Try again.";

using shelltest::FilesFixture;

TEST(DocumentFilesTest, SaveAndOpenRoundTripThroughTheCommands) {
    FilesFixture f;
    f.Type("ab");
    const std::string typed = f.Printed();
    EXPECT_EQ(f.Editor().IsModified(), 1);

    // A document without a file asks for one; the extension is added.
    f.dialogs->answers = {Utf8ToUtf16(f.Path("paper"))};
    f.Run(kSave);
    ASSERT_EQ(f.dialogs->requests.size(), 1u);
    EXPECT_TRUE(f.dialogs->requests[0].forSaving);
    EXPECT_EQ(f.dialogs->requests[0].filter, u"Documents (*.zdm)|*.zdm||");
    // An untitled document proposes no name. Compare the export below, where a document with a
    // file proposes one made from it.
    EXPECT_EQ(f.dialogs->requests[0].defaultName, u"");
    const std::vector<uint8_t> saved = ReadBytes(f.Path("paper.zdm"));
    EXPECT_FALSE(saved.empty());
    EXPECT_EQ(f.notices.notices, std::vector<std::u16string>{u"OK"});
    EXPECT_EQ(f.Editor().IsModified(), 0);
    EXPECT_EQ(f.Title(), "paper - velmora");
    EXPECT_TRUE(f.window->IsPathKnown());
    EXPECT_EQ(f.window->DocumentPath(), Utf8ToUtf16(f.Path("paper.zdm")));

    // Save on a document with its file writes without asking.
    f.Type("c");
    f.Run(kSave);
    // The count stays at the one request of the first save, which proves that no second dialog
    // opened.
    EXPECT_EQ(f.dialogs->requests.size(), 1u);
    EXPECT_NE(ReadBytes(f.Path("paper.zdm")), saved);
    EXPECT_EQ(f.Editor().IsModified(), 0);
    const std::string withC = f.Printed();

    f.Run(kNew);
    EXPECT_EQ(f.Printed(), R"("|")");
    EXPECT_FALSE(f.window->IsPathKnown());
    EXPECT_EQ(f.Title(), ".. -  - velmora");

    // Open reads the document back, names the window after it and starts a fresh history.
    f.dialogs->answers = {Utf8ToUtf16(f.Path("paper.zdm"))};
    f.Run(kOpen);
    EXPECT_EQ(f.dialogs->requests.back().filter, u"Documents (*.zdm)|*.zdm|LaTeX (*.tex)|*.tex||");
    // The bar in the printed text is the caret. Typing leaves it behind the last letter and
    // loading puts it at the start, so the same text prints differently before and after the round
    // trip.
    EXPECT_EQ(withC, R"("abc|")");
    EXPECT_EQ(f.Printed(), R"("|abc")");
    EXPECT_EQ(f.Title(), "paper - velmora");
    EXPECT_TRUE(f.window->IsPathKnown());
    EXPECT_EQ(f.Editor().IsModified(), 0);
    EXPECT_FALSE(f.Editor().CanUndo());
    EXPECT_TRUE(f.Editor().IsDocumentInitialized());
    // Guards the comparisons above: if printing did not reflect an edit, they would hold for the
    // wrong reason.
    EXPECT_NE(typed, withC);

    // An edit made before the tick that finishes a save is still unsaved.
    f.window->RunCommand(kSave);
    // RunCommand is called directly here, not through the fixture's Run, so that the save is
    // started but not yet finished when "d" is typed. Settle then lets it finish, and finishing
    // must not clear the flag for an edit the file does not hold.
    f.Type("d");
    f.Settle();
    EXPECT_EQ(f.Editor().IsModified(), 1);
}

TEST(DocumentFilesTest, ADocumentNamedOtherwiseIsReadButNotSavedOverWithoutAsking) {
    FilesFixture f;
    f.Type("ab");
    f.dialogs->answers = {Utf8ToUtf16(f.Path("paper.zdm"))};
    f.Run(kSave);
    const std::vector<uint8_t> bytes = ReadBytes(f.Path("paper.zdm"));
    // The content is a good native document and just the name is foreign, so what happens next
    // depends on the name alone.
    WriteBytes(f.Path("paper.html"), bytes);
    f.Run(kNew);

    // As from the command line: read as a native document whatever the name.
    const std::u16string path = Utf8ToUtf16(f.Path("paper.html"));
    ASSERT_EQ(f.window->OpenFile(path, path, false), 1);
    f.Settle();
    EXPECT_EQ(f.Printed(), R"("|ab")");
    // The path counts as unknown although the file was read from it. That is what makes the next
    // Save ask instead of writing native bytes over a file named .html.
    EXPECT_FALSE(f.window->IsPathKnown());
    f.Type("c");
    f.Run(kSave);
    // The first request came from saving paper.zdm, the second from Save on the document read from
    // paper.html.
    EXPECT_EQ(f.dialogs->requests.size(), 2u);
    EXPECT_EQ(ReadBytes(f.Path("paper.html")), bytes);
}

TEST(DocumentFilesTest, ExportToLaTeXLeavesTheDocumentItsNameFileAndFlag) {
    HTMLConverter2 converter(HTMLConverter2::FunctionNames{}, false, u"english");
    // The converter is installed by address and lives on this test's stack. It is declared before
    // the fixture, so it outlasts the window, and the later call with nullptr takes it out again.
    InstallConverter(&converter);
    FilesFixture f;
    f.Type("ab");
    f.dialogs->answers = {Utf8ToUtf16(f.Path("paper.zdm"))};
    f.Run(kSave);
    f.Type("c");
    // The file holds "ab" while the window already shows "abc", so the native Save further down
    // has to change these bytes.
    const std::vector<uint8_t> native = ReadBytes(f.Path("paper.zdm"));

    f.notices.notices.clear();
    f.dialogs->answers = {Utf8ToUtf16(f.Path("export"))};
    f.Run(kSaveAsTeX);
    ASSERT_EQ(f.dialogs->dialectRequests.size(), 1u);
    EXPECT_EQ(f.dialogs->dialectRequests[0].title, u"LaTeX");
    EXPECT_EQ(f.dialogs->dialectRequests[0].dialects,
              std::vector<std::u16string>{u"LaTeX (+amsmath)"});
    EXPECT_EQ(f.dialogs->requests.back().filter, u"LaTeX (*.tex)|*.tex||");
    // The proposed name is the document's own with its extension replaced: paper.zdm gives
    // paper.tex.
    EXPECT_EQ(f.dialogs->requests.back().defaultName, u"paper.tex");
    const std::vector<uint8_t> tex = ReadBytes(f.Path("export.tex"));
    const std::string text(tex.begin(), tex.end());
    EXPECT_NE(text.find("\\documentclass"), std::string::npos) << text;
    EXPECT_NE(text.find("abc"), std::string::npos) << text;
    EXPECT_EQ(f.notices.notices, std::vector<std::u16string>{u"OK"});
    // An export is not a save: the "c" is still missing from paper.zdm, so the flag must stay set.
    EXPECT_EQ(f.Editor().IsModified(), 1);
    EXPECT_EQ(f.Title(), "paper - velmora");

    // Save still writes the native file, without asking.
    const size_t asked = f.dialogs->requests.size();
    f.Run(kSave);
    EXPECT_EQ(f.dialogs->requests.size(), asked);
    EXPECT_NE(ReadBytes(f.Path("paper.zdm")), native);
    EXPECT_EQ(f.Editor().IsModified(), 0);

    // A cancelled dialect dialog saves nothing; without a writer the export fails and says so.
    f.dialogs->dialect.reset();
    // An empty dialect means the dialog was cancelled. The unchanged request count shows that the
    // dialect is asked for before the file name, and that cancelling ends the export there.
    f.Run(kSaveAsTeX);
    EXPECT_EQ(f.dialogs->requests.size(), asked);
    InstallConverter(nullptr);
    // Picks the first dialect in the list again, so that this export gets as far as the missing
    // converter.
    f.dialogs->dialect = 0;
    f.dialogs->answers = {Utf8ToUtf16(f.Path("again.tex"))};
    f.notices.notices.clear();
    f.Run(kSaveAsTeX);
    EXPECT_EQ(f.notices.notices, std::vector<std::u16string>{kSaveFailed});
    EXPECT_FALSE(shelltest::Exists(f.Path("again.tex")));
}

TEST(DocumentFilesTest, ExportToHTMLWritesTheFileAndKeepsTheDocumentsOwn) {
    HTMLConverter2 converter(HTMLConverter2::FunctionNames{}, false, u"english");
    InstallConverter(&converter);
    FilesFixture f;
    f.Type("a<b");
    f.dialogs->answers = {Utf8ToUtf16(f.Path("page"))};
    f.Run(kSaveAsHTML);
    EXPECT_EQ(f.dialogs->requests.back().filter, u"HTML (*.html)|*.html||");
    const std::vector<uint8_t> html = ReadBytes(f.Path("page.html"));
    const std::string text(html.begin(), html.end());
    // The "<" typed as text must come out escaped, or a browser would read it as the start of a
    // tag.
    EXPECT_NE(text.find("a&lt;b"), std::string::npos) << text;
    EXPECT_EQ(f.notices.notices, std::vector<std::u16string>{u"OK"});
    EXPECT_EQ(f.Editor().IsModified(), 1);

    // A target that takes no bytes is a failure, and the old file stays.
    f.notices.notices.clear();
    // Aims at the page just written, so that there is an old file the failed export could damage.
    f.dialogs->answers = {Utf8ToUtf16(f.Path("page.html"))};
    const std::vector<uint8_t> before = ReadBytes(f.Path("page.html"));
    InstallConverter(nullptr);
    f.Run(kSaveAsHTML);
    EXPECT_EQ(f.notices.notices, std::vector<std::u16string>{kSaveFailed});
    EXPECT_EQ(ReadBytes(f.Path("page.html")), before);
}

TEST(DocumentFilesTest, SavePromptOfNewDecidesWhatHappensToTheChanges) {
    struct Case {
        const char* name;
        Answer answer;
        bool saved;
        bool emptied;
    };
    const std::vector<Case> cases = {
        {"yes saves, then starts anew", Answer::Yes, true, true},
        {"no discards", Answer::No, false, true},
        {"cancel keeps", Answer::Cancel, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FilesFixture f;
        f.notices.answer = c.answer;
        f.Type("ab");
        const std::string typed = f.Printed();
        // The path is queued in each case, but with No and Cancel the file must not appear, which
        // shows that those answers start no save.
        f.dialogs->answers = {Utf8ToUtf16(f.Path("kept.zdm"))};
        f.Run(kNew);
        // The prompt comes once: a "New" resumed after the save finds nothing to save.
        EXPECT_EQ(f.notices.questions, std::vector<std::u16string>{u"Save?"});
        EXPECT_EQ(shelltest::Exists(f.Path("kept.zdm")), c.saved);
        EXPECT_EQ(f.Printed(), c.emptied ? R"("|")" : typed);
        EXPECT_EQ(f.Editor().IsModified(), c.emptied ? 0 : 1);
        // A "New" waits here while the save it depends on runs. Nothing may be left waiting at the
        // end, or a later save could empty a document the user meant to keep.
        EXPECT_EQ(f.window->PendingResume(), ResumeAction::kNone);
    }
}

TEST(DocumentFilesTest, FilesThatDoNotLoadLeaveTheDocumentAsItWas) {
    FilesFixture f;
    f.dialogs->answers = {Utf8ToUtf16(f.Path("good.zdm"))};
    f.Type("ab");
    f.Run(kSave);
    const std::vector<uint8_t> good = ReadBytes(f.Path("good.zdm"));
    // The unsaved "c" makes damage visible: if a failed load replaced the document, the text, the
    // modified flag or the undo history would change.
    f.Type("c");
    const std::string before = f.Printed();
    const std::string title = f.Title();

    // Files that are no regular files are refused before they are opened: a FIFO would hold
    // the window until some program wrote to it.
    testsupport::WatchedFifo fifo(f.Path("pipe.zdm"));
    testsupport::WatchedFifo texFifo(f.Path("pipe.tex"));
    ASSERT_TRUE(fifo.Made() && texFifo.Made());
    std::filesystem::create_directory(f.Path("folder.zdm"));

    // Set made for a path that exists before the loop. Such a FIFO or folder must not be written
    // to, as its kind is what the case is about.
    struct Case {
        const char* name;
        std::string file;
        std::vector<uint8_t> bytes;
        std::u16string message;
        bool made = false;
    };
    // The broken records are cut from a good file: one loses its last 4 bytes, the other keeps
    // just its first 40. The .txt case holds the whole good file, so its name alone brings the
    // refusal.
    const std::vector<Case> cases = {
        {"not a document", "notes.zdm", shelltest::Bytes("just some text\n"), u"Loading error"},
        {"record without the counter after it", "short.zdm",
         std::vector<uint8_t>(good.begin(), good.end() - 4), u"Loading error"},
        {"record cut short", "cut.zdm", std::vector<uint8_t>(good.begin(), good.begin() + 40),
         u"Loading error"},
        {"empty file", "empty.zdm", {}, u"Loading error"},
        {"gone before it opens", "gone.zdm", {}, u"Loading error"},
        {"another type", "notes.txt", good, u"Wrong type"},
        {"a FIFO", "pipe.zdm", {}, u"Loading error", true},
        {"a FIFO named as LaTeX", "pipe.tex", {}, u"Loading error", true},
        {"a folder", "folder.zdm", {}, u"Loading error", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file gone.zdm is skipped so that the dialog returns a name with nothing behind it,
        // as when a file is deleted between choosing and opening.
        if (c.file != "gone.zdm" && !c.made) WriteBytes(f.Path(c.file), c.bytes);
        f.notices.notices.clear();
        // The document has changes, so Open may ask about them first. No lets it go on to the
        // file, and even then a failed load must not cost the user those changes.
        f.notices.answer = Answer::No;
        f.dialogs->answers = {Utf8ToUtf16(f.Path(c.file))};
        f.Run(kOpen);
        EXPECT_EQ(f.notices.notices, std::vector<std::u16string>{c.message});
        EXPECT_EQ(f.Printed(), before);
        EXPECT_EQ(f.Title(), title);
        EXPECT_EQ(f.window->DocumentPath(), Utf8ToUtf16(f.Path("good.zdm")));
        EXPECT_EQ(f.Editor().IsModified(), 1);
        EXPECT_TRUE(f.Editor().CanUndo());
    }
    // No reader may have waited on either FIFO, which shows that the refusal came before the open
    // and not after a timeout.
    EXPECT_FALSE(fifo.ReaderWaited());
    EXPECT_FALSE(texFifo.ReaderWaited());
}

// A save killed between its write and its rename leaves a hidden copy of the document beside
// it; opening the document removes it (a save that still runs holds its copy and keeps it).
TEST(DocumentFilesTest, OpeningADocumentRemovesWhatKilledSavesLeftBesideIt) {
    FilesFixture f;
    f.dialogs->answers = {Utf8ToUtf16(f.Path("paper.zdm"))};
    f.Type("ab");
    f.Run(kSave);
    const std::vector<uint8_t> saved = ReadBytes(f.Path("paper.zdm"));
    WriteBytes(f.Path(".paper.zdm.saving-4711"), saved);
    // The same bytes under a name that ends in a letter instead of a number. It does not count as
    // a leftover of a save, so the cleanup must leave it alone.
    WriteBytes(f.Path(".paper.zdm.saving-x"), saved);
    f.dialogs->answers = {Utf8ToUtf16(f.Path("paper.zdm"))};
    f.Run(kOpen);
    EXPECT_EQ(f.Printed(), R"("|ab")");
    EXPECT_FALSE(std::filesystem::exists(f.Path(".paper.zdm.saving-4711")));
    EXPECT_TRUE(std::filesystem::exists(f.Path(".paper.zdm.saving-x")));
}

// Two editors with one file. Another running editor (a process of its own) has the file open:
// opening it here says so. The other saves it: a save here asks before it replaces what the
// other saved, and No leaves the other's file; a file this window wrote or read itself is saved
// without a question.
TEST(DocumentFilesTest, TwoEditorsOfOneFileDoNotDropEachOthersEdits) {
    FilesFixture f;
    // Gives the two messages known texts, so that the checks below can tell which of them was
    // shown.
    f.strings.texts[u"FileOpenElsewhere"] = u"open elsewhere";
    f.strings.texts[u"FileChangedOnDisk"] = u"changed on disk";
    const std::string path = f.Path("paper.zdm");
    f.dialogs->answers = {Utf8ToUtf16(path)};
    f.Type("ab");
    f.Run(kSave);
    f.Type("c");
    f.Run(kSave);
    // The second save replaced a file that was already there, but this window had written it, so
    // no question was due.
    EXPECT_TRUE(f.notices.questions.empty());

    shelltest::RunningSession other(f.scratch / "state", 0, 1, "other", path);
    ASSERT_TRUE(other.Started());
    f.notices.notices.clear();
    f.dialogs->answers = {Utf8ToUtf16(path)};
    f.Run(kOpen);
    EXPECT_EQ(f.notices.notices, std::vector<std::u16string>{u"open elsewhere"});
    // The notice informs and does not refuse: the document is open all the same.
    EXPECT_EQ(f.Printed(), R"("|abc")");

    // The other editor saves its version of the file.
    const std::vector<uint8_t> others = ReadBytes(path);
    // The save runs in a child process, so nothing in this one can take it for its own. The child
    // writes back the very bytes it read, so the question expected below cannot come from
    // comparing contents.
    const pid_t saver = fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
        const bool saved =
            SaveAtomically(path, [&](CVFile& file) {
                return file.Write(others.data(), static_cast<int64_t>(others.size())) ==
                       static_cast<int64_t>(others.size());
            }) == SaveOutcome::kSaved;
        // Leaves the child at once. A normal exit would run the test program's own cleanup a
        // second time there.
        _exit(saved ? 0 : 1);
    }
    int status = 0;
    // Waiting here makes sure the file has been replaced before this window saves. Otherwise the
    // two saves would race and the question might not come.
    ASSERT_EQ(waitpid(saver, &status, 0), saver);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    f.Type("d");
    f.notices.answer = Answer::No;
    f.Run(kSave);
    EXPECT_EQ(f.notices.questions, std::vector<std::u16string>{u"changed on disk"});
    EXPECT_EQ(ReadBytes(path), others);
    // Answering No counts as not saved, so the edit stays marked as unsaved.
    EXPECT_EQ(f.Editor().IsModified(), 1);

    f.notices.answer = Answer::Yes;
    f.Run(kSave);
    // One question came from the save answered No and one from this save. The count must stay at
    // two after the next edit, because the file on disk is now this window's own.
    EXPECT_EQ(f.notices.questions.size(), 2u);
    EXPECT_NE(ReadBytes(path), others);
    EXPECT_EQ(f.Editor().IsModified(), 0);
    // What this window wrote itself it replaces without a question.
    f.Type("e");
    f.Run(kSave);
    EXPECT_EQ(f.notices.questions.size(), 2u);
}

// A document opened and saved without an edit is written as it was read, however often:
// a table's column widths do not narrow, a picture keeps the name its record gave it, and the
// picture counter after the record stays.
TEST(DocumentFilesTest, AnUneditedDocumentIsSavedAsItWasRead) {
    FilesFixture f;
    // Pictures take the session's numbers, as in the program: each open moves the counter on.
    struct SessionNumbers {
        explicit SessionNumbers(AppEnvironment& environment) {
            RegisterPictureObjects([&environment] { return environment.NextTempImage(); });
        }
        // The registered function refers to the fixture's environment. This object is declared
        // after the fixture and so is destroyed first, which replaces the function before the
        // environment is gone.
        ~SessionNumbers() {
            RegisterPictureObjects([] { return 1; });
        }
    } numbers(f.environment);
    f.Type("ab");
    Editor::Layout& layout = f.Editor().GetLayout();
    const std::u16string picture =
        Utf8ToUtf16(std::string(VELMORA_SOURCE_DIR) + "/tests/pictures/fixtures/png-rgb-8.png");
    layout.InsertImage(&picture, f.environment.MakeTempFilePrefix(true), u"5", 0, 0);
    Editor::FragmentInsertParams params;
    params.deleteBlockSelection = 1;
    layout.InsertTable(3, 1, layout.GetWidth(), 0, params);
    f.Type("x");
    f.window->LayOutDocument();
    f.Settle();
    const std::string path = f.Path("paper.zdm");
    f.dialogs->answers = {Utf8ToUtf16(path)};
    f.Run(kSaveAs);
    const std::vector<uint8_t> first = ReadBytes(path);
    ASSERT_FALSE(first.empty());
    // Each cycle is compared with the first save, not with the one before it, so a small drift
    // that adds up over several saves is caught too.
    for (int cycle = 1; cycle <= 3; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        f.dialogs->answers = {Utf8ToUtf16(path)};
        f.Run(kOpen);
        EXPECT_EQ(f.Editor().IsModified(), 0);
        f.Run(kSave);
        const std::vector<uint8_t> again = ReadBytes(path);
        // The sizes must match before the bytes are compared: mismatch walks the length of the
        // first range and would read past the end of a shorter second one.
        ASSERT_EQ(again.size(), first.size());
        const auto differs = std::mismatch(first.begin(), first.end(), again.begin());
        EXPECT_TRUE(differs.first == first.end())
            << "first difference at byte " << (differs.first - first.begin());
    }
}

TEST(DocumentFilesTest, FailedSaveKeepsTheOldFileTheFlagAndThePath) {
    struct Case {
        const char* name;
        bool diskFull;
    };
    for (const Case& c : {Case{"target is a folder", false}, Case{"disk full", true}}) {
        SCOPED_TRACE(c.name);
        FilesFixture f;
        f.Type("ab");
        f.dialogs->answers = {Utf8ToUtf16(f.Path("old.zdm"))};
        f.Run(kSave);
        const std::vector<uint8_t> old = ReadBytes(f.Path("old.zdm"));
        // Makes the new document far larger than the 64 bytes allowed below, so that its write is
        // sure to be cut off.
        f.Type(QString(300, u'x'));
        f.notices.notices.clear();

        if (c.diskFull) {
            // Stands in for a full disk. The limit is held by a local object, so it ends with this
            // block and does not touch the checks that follow.
            const shelltest::FileSizeLimit limit(64);
            f.Run(kSave);
        } else {
            ASSERT_EQ(mkdir(f.Path("folder.zdm").c_str(), 0700), 0);
            f.dialogs->answers = {Utf8ToUtf16(f.Path("folder.zdm"))};
            f.Run(kSaveAs);
        }
        EXPECT_EQ(f.notices.notices, std::vector<std::u16string>{kSaveFailed});
        EXPECT_EQ(f.Editor().IsModified(), 1);
        EXPECT_EQ(ReadBytes(f.Path("old.zdm")), old);
        // A failed Save As must not take over the new name, or the next Save would go to the
        // folder instead of old.zdm.
        EXPECT_EQ(f.window->DocumentPath(), Utf8ToUtf16(f.Path("old.zdm")));
        EXPECT_EQ(f.Title(), "old - velmora");
        // Nothing of the new file is left beside the old one.
        for (const std::string& name : shelltest::Listing(f.scratch.Path())) {
            // Looks for names like .paper.zdm.saving-4711, the hidden copy a save writes before it
            // renames it into place.
            EXPECT_EQ(name.find(".saving"), std::string::npos) << name;
        }
    }
}

TEST(DocumentFilesTest, FailedSaveOfADocumentWithoutFileAsksAgainNextTime) {
    FilesFixture f;
    f.Type("ab");
    ASSERT_EQ(mkdir(f.Path("folder.zdm").c_str(), 0700), 0);
    f.dialogs->answers = {Utf8ToUtf16(f.Path("folder.zdm"))};
    f.Run(kSave);
    // The chosen path is not adopted when the write fails, so the next Save opens the dialog again
    // and does not retry the folder.
    EXPECT_FALSE(f.window->IsPathKnown());
    f.Run(kSave);
    EXPECT_EQ(f.dialogs->requests.size(), 2u);
}

// Watches the progress dialogs that appear: their texts, their bar's positions, and what the
// window does while one is up.
class ProgressWatch : public QObject {
public:
    // The filter sits on the whole application because the dialogs are created inside the
    // commands, where a test has no pointer to them.
    explicit ProgressWatch(FilesFixture& f) : f_(f) { qApp->installEventFilter(this); }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }

    // The flags start at the opposite of what the test expects, so a value that was never recorded
    // fails instead of passing unnoticed.
    struct Seen {
        QString title;
        bool enabled = true;
        bool cancelShown = true;
        bool busy = false;
        std::string documentWhileBusy;
        std::vector<int> positions;
    };
    std::vector<Seen> seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = dynamic_cast<ProgressDialog*>(watched);
        // Returning false passes the event on, so watching does not change how the dialog behaves.
        if (!dialog || event->type() != QEvent::Show) return false;
        Seen s;
        s.title = dialog->windowTitle();
        s.enabled = dialog->isEnabled();
        s.cancelShown = !dialog->CancelButton().isHidden();
        // Read at the moment the dialog is shown, while the command is still running. By the time
        // Run returns, the editor is no longer busy.
        s.busy = f_.Editor().IsBusy();
        // Keys and ticks reach a window whose document a worker owns: nothing may touch it.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, "z");
        QApplication::sendEvent(&f_.Editor(), &key);
        f_.window->RunPendingWork();
        seen.push_back(s);
        // The slot keeps an index and not a reference, because a later dialog can make the vector
        // grow and move its elements.
        const size_t index = seen.size() - 1;
        connect(&dialog->Bar(), &QProgressBar::valueChanged, this,
                [this, index](int value) { seen[index].positions.push_back(value); });
        return false;
    }

private:
    FilesFixture& f_;
};

TEST(DocumentFilesTest, WorkersOwnTheDocumentUnderTheirProgressDialog) {
    FilesFixture f;
    f.Type("ab");
    ProgressWatch watch(f);
    f.dialogs->answers = {Utf8ToUtf16(f.Path("p.zdm"))};
    f.Run(kSave);
    f.Run(kNew);
    f.dialogs->answers = {Utf8ToUtf16(f.Path("p.zdm"))};
    f.Run(kOpen);

    // Saves and loads fill the bar before they work; no dialog takes input.
    const std::vector<int> filled = {1, 12, 23, 34, 45, 56, 67, 78, 89, 100};
    std::vector<QString> titles;
    for (const ProgressWatch::Seen& s : watch.seen) {
        SCOPED_TRACE(s.title.toStdString());
        titles.push_back(s.title);
        EXPECT_FALSE(s.enabled);
        EXPECT_FALSE(s.cancelShown);
        EXPECT_TRUE(s.busy);
        // New Document is left out of the position check, but it must still be disabled, show no
        // Cancel and find the editor busy.
        if (s.title != "New Document") {
            EXPECT_EQ(s.positions, filled);
        }
    }
    // The loop above would pass with no dialogs recorded at all. This makes sure that each of the
    // three kinds did appear.
    for (const QString title : {"Saving", "Loading", "New Document"}) {
        EXPECT_TRUE(std::ranges::count(titles, title) > 0) << title.toStdString();
    }
    EXPECT_FALSE(f.Editor().IsBusy());
    // The key pressed while the workers ran typed nothing.
    EXPECT_NE(f.Printed().find("ab"), std::string::npos);
    // The watch sends a "z" to the editor each time a dialog is shown, and "ab" holds none, so a
    // single "z" here means a key got through.
    EXPECT_EQ(f.Printed().find('z'), std::string::npos);
}

TEST(ProgressDialogTest, CancelEndsACancellableDialogAndTheWorkerSeesIt) {
    ProgressDialog dialog({"Sending", "Building...", "Abbrechen"}, true, true);
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_EQ(dialog.CancelButton().text(), "Abbrechen");
    // A timer of 0 ms fires once an event loop runs, so the click arrives while RunWithProgress is
    // showing the dialog and not before.
    QTimer::singleShot(0, &dialog, [&] { dialog.CancelButton().click(); });
    // The worker loops until it sees the cancel, so a cancel that did not reach it would hang the
    // test. The 7 shows that the worker's own result is handed back even after a cancel.
    const int result = RunWithProgress(dialog, [](WorkerProgress& progress) {
        progress.FillBeforeWork();
        while (!progress.IsCancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return 7;
    });
    EXPECT_EQ(result, 7);
    EXPECT_TRUE(dialog.IsCancelled());

    // Without Cancel, Escape does not end the dialog; the worker's end does.
    ProgressDialog fixed({"Saving", "Saving...", ""}, true, false);
    // Set by the timer on the dialog's thread and read by the worker, hence atomic.
    std::atomic<bool> escaped{false};
    QTimer::singleShot(0, &fixed, [&] {
        // Escape in a QDialog ends in reject(), so calling it directly has the same effect as the
        // key.
        fixed.reject();
        escaped = true;
    });
    // Taken inside the worker, after the reject and before the worker returns, because the end of
    // the work closes the dialog anyway.
    std::atomic<bool> stillRunning{false};
    RunWithProgress(fixed, [&](WorkerProgress&) {
        while (!escaped) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        stillRunning = fixed.isVisible();
        return 0;
    });
    EXPECT_TRUE(stillRunning);
    EXPECT_FALSE(fixed.IsCancelled());
}

TEST(DocumentFileNamesTest, ExtensionsAndProposedNames) {
    using document_files::OpenKind;
    struct Named {
        std::u16string name;
        OpenKind kind;
    };
    // The case of the extension does not matter when opening. A bare "zdm" has no dot and so no
    // extension, and the dot in "/d.zdm/file" belongs to the folder, not to the file.
    for (const Named& n : std::vector<Named>{{u"a.zdm", OpenKind::kNative},
                                             {u"A.ZDM", OpenKind::kNative},
                                             {u"thesis.TeX", OpenKind::kTeX},
                                             {u"x.html", OpenKind::kWrongType},
                                             {u"zdm", OpenKind::kWrongType},
                                             {u"/d.zdm/file", OpenKind::kWrongType}}) {
        EXPECT_EQ(document_files::OpenKindOf(n.name), n.kind) << Utf16ToUtf8(n.name);
    }

    struct Extended {
        std::u16string chosen;
        int format;
        std::u16string path;
    };
    // A missing or foreign extension gets the format's own added behind it, never in its place:
    // report.zdm as HTML becomes report.zdm.html. The comparison minds case here, unlike when
    // opening, so report.ZDM becomes report.ZDM.zdm, while .htm is accepted for HTML as it stands.
    for (const Extended& e : std::vector<Extended>{{u"/d/report", 0, u"/d/report.zdm"},
                                                   {u"/d/report.zdm", 0, u"/d/report.zdm"},
                                                   {u"/d/report.ZDM", 0, u"/d/report.ZDM.zdm"},
                                                   {u"/d/report.htm", 1, u"/d/report.htm"},
                                                   {u"/d/report.zdm", 1, u"/d/report.zdm.html"},
                                                   {u"/d.tex/report", 3, u"/d.tex/report.tex"}}) {
        EXPECT_EQ(document_files::WithFormatExtension(e.chosen, e.format), e.path)
            << Utf16ToUtf8(e.chosen);
    }

    // With false as the first argument nothing is proposed, whatever the name. With true the
    // extension is replaced (thesis.zdm becomes thesis.html) or added if there is none (thesis
    // becomes thesis.tex).
    EXPECT_EQ(document_files::ProposedName(false, u"thesis.zdm", 0), u"");
    EXPECT_EQ(document_files::ProposedName(true, u"thesis.zdm", 0), u"thesis.zdm");
    EXPECT_EQ(document_files::ProposedName(true, u"thesis.zdm", 1), u"thesis.html");
    EXPECT_EQ(document_files::ProposedName(true, u"thesis", 2), u"thesis.tex");

    // The input alternates labels and patterns between bars, and Qt wants "label (patterns)"
    // joined by ";;". A label that already names its pattern is kept as it is, while "LaTeX" gets
    // its patterns added, with the semicolon between them turned into a space.
    EXPECT_EQ(ToQtFileFilter(u"Documents (*.zdm)|*.zdm|LaTeX|*.tex;*.ltx||"),
              "Documents (*.zdm);;LaTeX (*.tex *.ltx)");
}

}  // namespace
