/*
 * Drives a whole MainWnd from both ends of the link inside one process. SolverWindow builds the
 * window over a scratch folder that it shares with a SolverPeer; Answer() makes a message body,
 * and Receive() sends it and runs the ticks that let the window act on it. For the other direction
 * a test calls Listen() before the command, then reads what arrived with NextRequest(). Results
 * are read back as the printed layout, the journal's bytes, the notices and the picture counter,
 * so a refused message can be shown to have changed nothing but the notices.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/flow/Layout.h"
#include "document/objects/FormulaObject.h"
#include "platform/MemoryStream.h"
#include "platform/RecordWriter.h"
#include "platform/Utf16.h"
#include "shell/app/MainWnd.h"
#include "shell/config/AppEnvironment.h"
#include "shell/dialogs/QuestionDialogs.h"
#include "shell/journal/ProtocolFile.h"
#include "shell/solver/SolverAnswers.h"
#include "shell/window/EditingSession.h"
#include "shell/window/EditorWnd.h"
#include "shell/window/NativeDocumentFile.h"
#include "support/DocumentPrinter.h"
#include "support/MemoryClipboard.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedNotices.h"
#include "support/SolverPeer.h"
#include "support/StartupFakes.h"

// The solver link in the main window: the commands that send a formula, and the messages that
// the timer's ticks take and act on, against a stand-in solver.

namespace {

using shelltest::SolverPeer;

constexpr char16_t kSession[] = u"_own";
constexpr int kConvertCommand = 40042;
constexpr int kPasteSolutionCommand = 40044;
constexpr int kInsertFormulaCommand = 40019;
constexpr int kUndoCommand = 40013;
constexpr int kSaveCommand = 40003;
const std::u16string kWrongFormat = SolverAnswers::kWrongFormat;

// Every question answered Yes, a restoration replaying the whole journal.
class YesQuestions : public QuestionDialogs {
public:
    int AskYesNo(const std::u16string&, const std::u16string&) override { return kDialogNo; }
    int AskYesNoLater(const std::u16string&, const std::u16string&) override { return kDialogYes; }
    RestoreAnswer AskRestore(uint32_t steps) override { return {kDialogYes, steps, true}; }
};

// A native document as the solver sends it: the kind byte, the record of the document in the
// printed form, and the picture counter when given.
std::vector<uint8_t> Answer(char kind, std::string_view document,
                            std::optional<uint32_t> counter = std::nullopt) {
    const auto layout = documenttest::BuildStyledLayout(document);
    MemoryStream stream;
    native_document::SaveHeader header;
    header.versionText = u"Trelvane";
    // A counter above 0x7FFFFFFF turns negative here: 0xFFFFFFFF is written as -1, which the test
    // of the counters relies on.
    header.pictureCounter = static_cast<int32_t>(counter.value_or(0));
    EXPECT_TRUE(native_document::Write(*layout, stream, header));
    std::vector<uint8_t> bytes = stream.TakeData();
    // The counter is the last four bytes of what Write() puts out, so cutting them leaves a
    // document that ends with its record.
    if (!counter) bytes.resize(bytes.size() - 4);
    // The kind goes in front once the document is complete: 'P' is pasted at the caret, 'N'
    // replaces the whole document.
    bytes.insert(bytes.begin(), static_cast<uint8_t>(kind));
    return bytes;
}

struct SolverWindow {
    explicit SolverWindow(std::u16string session = kSession) {
        // The name has to stand before the window is built, because the peer addresses the window
        // by it.
        environment.SetSessionName(std::move(session));
        strings.texts = {{u"OpenSolverBefore", u"Start the solver."},
                         {u"AboutDialogSite", u"example.org"},
                         {u"ZEMEditor", u"velmora"},
                         {u"JournalWriteFailed", u"no journal"},
                         {u"ZemFileFilter", u"Documents (*.zdm)|*.zdm|"},
                         {u"SaveFilePrompt", u"Save?"}};
        // The window works on this very environment, not on a copy: the tests see the picture
        // counter change in it.
        MainWndSetup setup{environment, strings, nullptr, EditorWndLanguage{}, ""};
        auto scripted = std::make_unique<shelltest::ScriptedFileDialogs>();
        // Taken before ownership moves into the setup. Tests script answers and read requests
        // through it, and must not do so once the window is gone.
        dialogs = scripted.get();
        setup.fileDialogs = std::move(scripted);
        setup.helpOpener = [](const std::string&) { return true; };
        setup.clipboard = std::make_unique<shelltest::MemoryClipboard>(&clipboard);
        setup.questions = std::make_unique<YesQuestions>();
        // The peer is given the same folder, and that is where the two find each other.
        setup.solver = {scratch.Path(), IsSameUser};
        window = std::make_unique<MainWnd>(std::move(setup));
        window->resize(1000, 700);
        window->show();
        window->LayOutDocument();
    }
    // The body runs before any member is destroyed, so the window still exists here and goes down
    // without unsaved changes to ask about.
    ~SolverWindow() { window->Editor().SetModified(0); }

    EditorWnd& Editor() { return window->Editor(); }
    // In the printed form '|' marks the caret, '^' the other end of a selection, and {1} stands in
    // the place of a formula.
    std::string Printed() { return documenttest::PrintLayout(Editor().GetLayout()); }
    // Ends with a separator, as callers append a file name to it directly.
    std::string Folder() const { return Utf16ToUtf8(environment.GetTempFolder()); }
    // Reads the file anew on each call, so a result kept in a variable is a snapshot to compare
    // with later.
    std::vector<uint8_t> Journal() const {
        return shelltest::ReadBytes(Utf16ToUtf8(environment.GetJournalPath()));
    }
    void Type(const QString& text) {
        for (const QChar c : text) {
            // The key code is 0, so the character travels in the event's text alone. sendEvent
            // delivers at once, and the text is in the document without a tick.
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&Editor(), &key);
        }
    }
    // Timer ticks, with the steps they post run in between.
    void Ticks(int count = 3) {
        // The default of three is enough for a message sent in one go to take effect. A test that
        // must do something between ticks passes 1 and loops itself.
        for (int i = 0; i < count; ++i) {
            window->RunPendingWork();
            QApplication::processEvents();
        }
    }
    // A message to this window from the solver, taken by the next ticks.
    void Receive(const std::vector<uint8_t>& body) {
        // A failed ASSERT leaves this function but not the test that called it; the ticks are then
        // skipped and the caller's own checks fail as well.
        ASSERT_TRUE(peer.Send(environment.GetSessionName(),
                              SolverPeer::Message(environment.GetSessionName(), body)));
        Ticks();
    }

    // The order of the members matters. The scratch folder comes first, since the environment and
    // the peer are built from its path, and the window comes last, so that it is destroyed while
    // the environment, the texts and the clipboard it uses are still alive.
    shelltest::ScratchFolder scratch;
    AppEnvironment environment{{"/opt/velmora/velmora", scratch / "state", scratch / "tmp",
                                FixedFileVersion::Of(0, 1, 0, 0)},
                               std::make_unique<ProtocolFile>()};
    shelltest::FakeLanguage strings;
    // Not handed to the window anywhere, yet it records the window's notices and questions, so it
    // has to be alive before the window is built.
    shelltest::RecordedNotices notices;
    ClipboardForms clipboard;
    SolverPeer peer{scratch.Path()};
    shelltest::ScriptedFileDialogs* dialogs = nullptr;
    std::unique_ptr<MainWnd> window;
};

// A formula typed at the caret, the caret left in it.
void TypeFormula(SolverWindow& w, const QString& text) {
    w.window->RunCommand(kInsertFormulaCommand);
    w.Type(text);
}

// The bytes a request should carry for this formula: its root row, saved the same way. A null
// pointer or an object of another type gives an empty result, which callers rule out before
// comparing or let the comparison expose.
std::vector<uint8_t> RowRecordOf(Editor::ExtObject* object) {
    auto* formula = dynamic_cast<Editor::FormulaObject*>(object);
    if (!formula) return {};
    MemoryStream stream;
    RecordWriter writer(stream);
    formula->GetRootRow()->Save(writer, 0, false);
    return stream.TakeData();
}

TEST(SolverWindowTest, ASolutionIsPastedAtTheCaretAsOneUndoableJournalledEdit) {
    SolverWindow w;
    w.Type("ab");
    const size_t journalBefore = w.Journal().size();
    w.Receive(Answer('P', R"("xy")", 40));
    EXPECT_EQ(w.Printed(), R"("abxy|")");
    EXPECT_TRUE(w.notices.notices.empty());
    EXPECT_EQ(w.environment.GetTempImageCount(), 40);
    EXPECT_GT(w.Journal().size(), journalBefore);
    // One undo takes out "xy" whole and leaves the typed "ab", so the paste counts as a single
    // step.
    w.window->RunCommand(kUndoCommand);
    w.Ticks();
    EXPECT_EQ(w.Printed(), R"("ab|")");
}

TEST(SolverWindowTest, ADocumentReplacesTheOldOneAndItsJournalReplaysToTheSameDocument) {
    SolverWindow w;
    w.Type("old text");
    w.Receive(Answer('N', R"("new" "second")", 7));
    // Asked as New and Open ask; the notices answer No.
    EXPECT_EQ(w.notices.notices, std::vector<std::u16string>{u"Save?"});
    EXPECT_EQ(w.Printed().find("old"), std::string::npos);
    EXPECT_NE(w.Printed().find("new"), std::string::npos);
    EXPECT_EQ(w.environment.GetTempImageCount(), 7);
    EXPECT_TRUE(w.Editor().IsModified());
    // Typed after the replacement, so that the replay has to bring back later edits as well as the
    // received document.
    w.Type("!");
    const std::string received = w.Printed();
    // The journal starts from an empty document: a replay of it by another session gives this one.
    const std::vector<uint8_t> journal = w.Journal();
    EXPECT_EQ(std::string(journal.begin(), journal.begin() + 22), "EDITTED FILENAME=EMPTY");
    SolverWindow other(u"_two");
    // Under the name of a session that is not running, the file stands for a journal left behind.
    // NewDocument() finds it, and YesQuestions agrees to replay all its steps.
    shelltest::WriteBytes(other.Folder() + "_gone.log", journal);
    other.window->NewDocument();
    EXPECT_TRUE(other.window->Session().IsReplaying());
    // The bound of 1000 ticks makes a replay that never ends show up as a failed comparison
    // instead of a hang.
    for (int tick = 0; tick < 1000 && other.window->Session().IsReplaying(); ++tick) other.Ticks(1);
    EXPECT_EQ(other.Printed(), received);
}

// The solver's document is a new one: whether it comes after a save or while an ended save waits
// for the tick that finishes it, it never takes over the file of the document it replaced.
TEST(SolverWindowTest, AReplacedDocumentIsNeverSavedOverTheFileOfTheOneBefore) {
    struct Case {
        const char* name;
        bool saveStillEnding;
    };
    for (const Case c : {Case{"after a save", false}, Case{"while a save ends", true}}) {
        SolverWindow w;
        w.Type("mine");
        const std::string paper = w.scratch / "paper.zdm";
        // The answer has no extension, yet the file read below is paper.zdm: the save adds it.
        w.dialogs->answers = {Utf8ToUtf16(w.scratch / "paper")};
        w.window->RunCommand(kSaveCommand);
        // Without these ticks the file is already written and the path known, but the step that
        // finishes the save still waits. It then runs among the ticks of Receive(), close to the
        // arrival of the new document.
        if (!c.saveStillEnding) w.Ticks();
        ASSERT_TRUE(w.window->IsPathKnown()) << c.name;
        const std::vector<uint8_t> saved = shelltest::ReadBytes(paper);
        ASSERT_FALSE(saved.empty()) << c.name;

        w.Receive(Answer('N', R"("theirs")", 7));
        EXPECT_NE(w.Printed().find("theirs"), std::string::npos) << c.name;
        EXPECT_FALSE(w.window->IsPathKnown()) << c.name;
        EXPECT_EQ(w.window->DocumentPath(), u"") << c.name;
        EXPECT_EQ(w.window->windowTitle().toStdString(), ".. -  - velmora") << c.name;
        EXPECT_TRUE(w.Editor().IsModified()) << c.name;

        // Save asks for a name as for a new document; cancelled, it writes nothing.
        w.window->RunCommand(kSaveCommand);
        w.Ticks();
        // The first request belongs to the first save. With a known path the second save would
        // need no dialog, so another request shows that the old path is forgotten. The one
        // scripted answer is used up by then, which leaves this dialog cancelled.
        ASSERT_EQ(w.dialogs->requests.size(), 2u) << c.name;
        EXPECT_EQ(w.dialogs->requests[1].defaultName, u"") << c.name;
        EXPECT_EQ(shelltest::ReadBytes(paper), saved) << c.name;
        EXPECT_TRUE(w.Editor().IsModified()) << c.name;
    }
}

// A document from the solver gives up unsaved changes only when the user says so: Cancel keeps
// the document, its history and its journal, and the request fails; Yes saves first, and the
// solver's document comes once the save has ended.
TEST(SolverWindowTest, ADocumentFromTheSolverAsksBeforeUnsavedChangesGo) {
    SolverWindow w;
    // Created after the fixture, it receives the questions in place of the fixture's own recorder,
    // and its answer can be changed while the test runs.
    shelltest::ScriptedNotices answers(NoticeService::Answer::Cancel);
    w.Type("mine");
    const std::string before = w.Printed();
    const std::vector<uint8_t> journal = w.Journal();
    w.Receive(Answer('N', R"("theirs")", 7));
    EXPECT_EQ(answers.questions, std::vector<std::u16string>{u"Save?"});
    EXPECT_TRUE(answers.notices.empty());
    EXPECT_EQ(w.Printed(), before);
    EXPECT_EQ(w.Journal(), journal);
    EXPECT_TRUE(w.Editor().CanUndo());
    // The refused document carried 7, so the counter is not touched before the user has agreed.
    EXPECT_EQ(w.environment.GetTempImageCount(), 0);

    answers.answer = NoticeService::Answer::Yes;
    const std::string paper = w.scratch / "paper.zdm";
    // The document has no file yet, so answering Yes leads to the dialog for a name.
    w.dialogs->answers = {Utf8ToUtf16(w.scratch / "paper")};
    w.Receive(Answer('N', R"("theirs")", 7));
    // The save has to end before the waiting document goes in, so this message is given more ticks
    // than the others.
    w.Ticks();
    EXPECT_EQ(answers.questions.size(), 2u);
    EXPECT_NE(w.Printed().find("theirs"), std::string::npos);
    EXPECT_EQ(w.Printed().find("mine"), std::string::npos);
    // The save wrote the unsaved changes first.
    native_document::ReadResult read;
    // Read() fills a layout that exists already, so an empty one is made to take the file.
    const auto saved = documenttest::BuildStyledLayout(R"("")");
    MemoryStream stream(shelltest::ReadBytes(paper));
    ASSERT_TRUE(native_document::Read(*saved, stream, u"", &read));
    EXPECT_NE(documenttest::PrintLayout(*saved).find("mine"), std::string::npos);
    EXPECT_FALSE(w.window->IsPathKnown());
}

TEST(SolverWindowTest, UnusableAnswersAreReportedAndLoseNothing) {
    struct Case {
        const char* name;
        std::vector<uint8_t> body;
    };
    // Losing just the last four bytes would give a document without a counter, which is accepted.
    // Halving the body cuts into the record itself.
    std::vector<uint8_t> cutDocument = Answer('N', R"("new")", 1);
    cutDocument.resize(cutDocument.size() / 2);
    std::vector<uint8_t> cutSolution = Answer('P', R"("new")", 1);
    cutSolution.resize(cutSolution.size() / 2);
    const std::vector<Case> cases = {
        {"empty body", {}},
        {"another kind", {'Q', 1, 2, 3}},
        {"a document that is none", {'N', 'x', 'y'}},
        {"a document cut short", cutDocument},
        {"a solution that is none", {'P'}},
        {"a solution cut short", cutSolution},
    };
    for (const Case& c : cases) {
        SolverWindow w;
        w.Type("keep");
        const std::string before = w.Printed();
        const std::vector<uint8_t> journal = w.Journal();
        w.Receive(c.body);
        // The list holds the one notice and no "Save?", although the document has unsaved changes:
        // the body is found unusable before the user is asked to give anything up.
        EXPECT_EQ(w.notices.notices, std::vector<std::u16string>{kWrongFormat}) << c.name;
        EXPECT_EQ(w.Printed(), before) << c.name;
        // The journal still rebuilds the unsaved document, and undo still reaches back.
        EXPECT_EQ(w.Journal(), journal) << c.name;
        EXPECT_TRUE(w.Editor().CanUndo()) << c.name;
        EXPECT_EQ(w.environment.GetTempImageCount(), 0) << c.name;
    }
}

TEST(SolverWindowTest, CountersFromTheSolverNeverTakeNumbersBackNorWidenTheCleanUp) {
    SolverWindow w;
    // Three numbers are handed out, which puts the counter at 3. The clean-up below shows them to
    // be 0, 1 and 2.
    for (int i = 0; i < 3; ++i) w.environment.NextTempImage();
    // A document without a counter is taken whole, without "Wrong format.".
    w.Receive(Answer('N', R"("a")"));
    EXPECT_TRUE(w.notices.notices.empty());
    EXPECT_NE(w.Printed().find('a'), std::string::npos);
    EXPECT_EQ(w.environment.GetTempImageCount(), 3);
    // The counter moves up only: 1 is below 3 and changes nothing, while 0x7FFFFFF0 is taken.
    // 0xFFFFFFFF arrives as -1 and is ignored like any lower number.
    w.Receive(Answer('P', R"("b")", 1));
    EXPECT_EQ(w.environment.GetTempImageCount(), 3);
    w.Receive(Answer('P', R"("c")", 0x7FFFFFF0));
    EXPECT_EQ(w.environment.GetTempImageCount(), 0x7FFFFFF0);
    w.Receive(Answer('P', R"("d")", 0xFFFFFFFF));
    EXPECT_EQ(w.environment.GetTempImageCount(), 0x7FFFFFF0);
    EXPECT_TRUE(w.notices.notices.empty());
    // Only the numbers this session handed out are cleaned up at its end.
    for (const char* name : {"_own~2.png", "_own~3.png", "_own~1000.png"}) {
        shelltest::WriteBytes(w.Folder() + name, {1});
    }
    w.environment.DeleteTempImages();
    EXPECT_FALSE(shelltest::Exists(w.Folder() + "_own~2.png"));
    EXPECT_TRUE(shelltest::Exists(w.Folder() + "_own~3.png"));
    EXPECT_TRUE(shelltest::Exists(w.Folder() + "_own~1000.png"));
}

TEST(SolverWindowTest, MessagesWaitWhileAWorkerOwnsTheDocumentAndForeignOnesAreDropped) {
    SolverWindow w;
    w.Type("ab");
    // Sent to this window's own address but naming another session in its header, so it is the
    // header check that drops it.
    ASSERT_TRUE(w.peer.Send(kSession, SolverPeer::Message(u"_two", Answer('P', R"("no")", 1))));
    w.Ticks();
    EXPECT_EQ(w.Printed(), R"("ab|")");
    // While the editor is busy the message must be neither acted on nor lost: the same ticks
    // change nothing now and paste it once the flag is cleared.
    w.Editor().SetBusy(true);
    ASSERT_TRUE(w.peer.Send(kSession, SolverPeer::Message(kSession, Answer('P', R"("xy")"))));
    w.Ticks();
    EXPECT_EQ(w.Printed(), R"("ab|")");
    w.Editor().SetBusy(false);
    w.Ticks();
    EXPECT_EQ(w.Printed(), R"("abxy|")");
    EXPECT_TRUE(w.notices.notices.empty());
}

TEST(SolverWindowTest, TypingGoesOnWhileHostilePeersAndSlowAnswersArrive) {
    SolverWindow w;
    const std::vector<uint8_t> answer = SolverPeer::Message(kSession, Answer('P', R"("xy")"));
    // Connected first and left open without a byte, so the hostile peers come while this
    // connection is still waiting and must not be held up by it or break it.
    const std::unique_ptr<LocalSocket> slow = w.peer.Connect(kSession);
    ASSERT_TRUE(slow);
    // A whole message for another session, a header for another session that announces a huge
    // body, and seven bytes that do not fill a header. Each has to go without a notice.
    const std::vector<std::vector<uint8_t>> hostile = {
        SolverPeer::Message(u"_other", Answer('N', R"("lost")")),
        SolverPeer::Header(0, 0xFFFFFFFF, u"_other"),
        {'g', 'a', 'r', 'b', 'a', 'g', 'e'},
    };
    for (const auto& bytes : hostile) ASSERT_TRUE(w.peer.Send(kSession, bytes));
    // The answer comes in a dozen pieces, a tick and a key between each two.
    QString typed;
    // Rounded up so that there are never more than twelve pieces: 100 bytes give pieces of 9, and
    // the twelfth carries the last byte.
    const size_t piece = answer.size() / 12 + 1;
    for (size_t at = 0; at < answer.size(); at += piece) {
        const QString key(QChar(u'a' + static_cast<char16_t>(typed.size() % 26)));
        w.Type(key);
        typed += key;
        ASSERT_TRUE(slow->WriteAll(&answer[at], std::min(piece, answer.size() - at), 1000));
        w.Ticks(1);
    }
    w.Ticks();
    // The last key is typed before the last piece is written, so all the keys stand in front of
    // "xy". A paste made from an incomplete answer would put some of them behind it.
    EXPECT_EQ(w.Printed(), "\"" + typed.toStdString() + "xy|\"");
    EXPECT_TRUE(w.notices.notices.empty());
}

TEST(SolverWindowTest, AFormulaIsSentWithOrWithoutTheSessionAndItsAnswerFollowsIt) {
    SolverWindow w;
    w.Type("ab");
    TypeFormula(w, "x+1");
    Editor::Layout& layout = w.Editor().GetLayout();
    // Taken while the caret is still in the formula, as the active object may be another once the
    // commands have run.
    const std::vector<uint8_t> row = RowRecordOf(layout.GetActiveObject());
    ASSERT_FALSE(row.empty());
    // Has to come before the command: with nobody listening, the window shows a notice instead of
    // sending.
    ASSERT_TRUE(w.peer.Listen());

    w.window->RunCommand(kConvertCommand);
    std::optional<SolverPeer::Request> request = w.peer.NextRequest();
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->wantAnswer);
    EXPECT_EQ(request->rowRecord, row);

    // With the caret in the formula, Paste Solution selects it before sending.
    w.window->RunCommand(kPasteSolutionCommand);
    request = w.peer.NextRequest();
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->wantAnswer);
    EXPECT_EQ(request->sessionBytes, "_own");
    EXPECT_EQ(request->rowRecord, row);
    EXPECT_NE(layout.GetSelectedFormulaObject(), nullptr);
    EXPECT_EQ(w.Printed(), R"("ab^{1}|")");

    // The formula is still selected when the answer comes, yet it is kept: the solution goes in
    // behind it, with the caret after the "=0".
    w.Receive(Answer('P', R"("=0")"));
    EXPECT_EQ(w.Printed(), R"("ab{1}=0|")");
    EXPECT_TRUE(w.notices.notices.empty());
}

TEST(SolverWindowTest, OnlyTheFirstFormulaOfASelectionIsSent) {
    SolverWindow w;
    TypeFormula(w, "a");
    const std::vector<uint8_t> first = RowRecordOf(w.Editor().GetLayout().GetActiveObject());
    // Takes the caret out of the first formula, so that the second becomes an object of its own
    // and not a part of the first.
    w.Editor().GetLayout().MoveCaretToEnd(0);
    TypeFormula(w, "b");
    w.Editor().GetLayout().SelectAll();
    ASSERT_TRUE(w.peer.Listen());
    w.window->RunCommand(kConvertCommand);
    const std::optional<SolverPeer::Request> request = w.peer.NextRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->rowRecord, first);
}

TEST(SolverWindowTest, WithoutASolverTheUserIsToldAndWithoutAFormulaNothingHappens) {
    SolverWindow w;
    w.Type("ab");
    // The caret is in plain text, so there is nothing to send, and the command ends before it
    // looks for a solver.
    w.window->RunCommand(kConvertCommand);
    EXPECT_TRUE(w.notices.notices.empty());
    TypeFormula(w, "x");
    w.window->RunCommand(kConvertCommand);
    // The two texts are joined by a line break: OpenSolverBefore, then AboutDialogSite.
    EXPECT_EQ(w.notices.notices, std::vector<std::u16string>{u"Start the solver.\nexample.org"});
    // The question never takes the solver's name.
    EXPECT_FALSE(shelltest::Exists(w.scratch.Path() + "mailslot.zem.Trelvane"));
}

}  // namespace
