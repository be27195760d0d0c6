/*
 * Builds small documents from printed forms, runs find and replace on them, and compares the
 * printed result, the messages shown and the layout's invariants. A Window joins one layout with
 * its history, recorded edits, undo steps and search, all working on that same layout. A call may
 * leave work pending, and Tick then carries it on a piece at a time. JournalledRun adds a journal
 * on disk, which is closed before Replayed reads it and carries it out on a second Window of the
 * same start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/ScriptFakeEngine.h"
#include "platform/Utf16.h"
#include "shell/journal/JournalReplay.h"
#include "shell/journal/ProtocolFile.h"
#include "shell/operations/OperationHistory.h"
#include "shell/operations/RecordedEdits.h"
#include "shell/operations/UndoRedoSteps.h"
#include "shell/search/FindReplace.h"
#include "shell/search/FindReplaceLocale.h"
#include "support/DocumentPrinter.h"
#include "support/FormulaObjectFixture.h"
#include "support/ProbeObject.h"
#include "support/ScratchFolder.h"

// Find, replace and replace-all on a document, driven as the dialog's buttons and the window's
// timer drive them; every replacement undone by Undo and given back by a replay of the journal.

namespace {

using documenttest::PrintLayout;
using shelltest::ScratchFolder;

// A layout of the printed form whose placeholders, in every paragraph and cell in order, hold
// formulas typed from the keys given.
std::unique_ptr<Editor::Layout> Document(const std::string& form,
                                         const std::vector<std::string>& formulas = {}) {
    // The printed form marks only where the objects stand, so the formulas are built here and
    // attached afterwards.
    auto layout = documenttest::BuildStyledLayout(form);
    size_t next = 0;
    // The lambda receives itself as a parameter because its type is still being deduced inside its
    // own initialiser. A table's cells are layouts too, so the same call reaches their paragraphs
    // and nested tables, and next runs on through all of them in reading order.
    auto chain = [&](Editor::Layout& owner, auto& self) -> void {
        for (int i = 0; i < owner.GetCount(); ++i) {
            if (auto* table = dynamic_cast<Editor::Table*>(owner.GetElement(i))) {
                for (int c = 0; c < table->GetCellCount(); ++c) self(*table->GetCellAt(c), self);
                continue;
            }
            auto* text = static_cast<Editor::Text*>(owner.GetElement(i));
            std::vector<std::unique_ptr<Editor::ExtObject>> objects;
            for (int k = 0; k < text->GetSymbolCount(); ++k) {
                if (text->GetSymbolCode(k) != Editor::kObjectPlaceholder) continue;
                // at() throws when the form has more placeholders than formulas were given, so a
                // mismatched case stops here. Surplus formulas are not noticed.
                objects.push_back(documenttest::TypedFormula(formulas.at(next++)));
            }
            if (objects.empty()) continue;
            // The object list is emptied before the typed formulas are chained on. They must stand
            // in the order of their placeholders, which the scan from symbol 0 upwards gives.
            text->SetFirstObject(nullptr);
            documenttest::ChainObjects(*text, std::move(objects));
        }
    };
    chain(*layout, chain);
    return layout;
}

// The window's side: the journal (written in batches as the window writes it) and what was
// shown.
class WindowSide : public EditObserver, public FindReplaceHost {
public:
    // The journal may be null, as it is for the window that a replay runs on; the edits are then
    // recorded nowhere.
    explicit WindowSide(ProtocolFile* journal) : journal_(journal) {}

    void JournalOperation(EditorOperation& operation) override {
        // The open check lets a window go on working after its journal is closed, as the tests do
        // when they undo after the replay check.
        if (journal_ && journal_->IsOpen()) {
            EXPECT_TRUE(journal_->AppendRecord(operation, 14));
        }
    }
    void SetModified(bool) override {}
    void RequestScrollToCaret() override {}
    void Invalidate() override {}

    void ShowMessage(std::u16string_view key) override {
        messages.push_back(Utf16ToUtf8(std::u16string(key)));
    }
    void BeginJournalBatch() override {
        if (journal_) journal_->BeginBatch();
    }
    void EndJournalBatch() override {
        if (journal_) {
            EXPECT_TRUE(journal_->EndBatch());
        }
    }

    // The keys of the messages in the order shown, not their translated texts. Tests compare the
    // whole list, so a surplus message fails as surely as a wrong one.
    std::vector<std::string> messages;

private:
    // Not owned, so it has to outlive the window; null when there is no journal.
    ProtocolFile* journal_;
};

// One editing window with its find and replace texts.
struct Window {
    // Members are built in the order of their declaration, whatever this list says. The layout
    // comes first because the others take references to it or to its notation, and the search
    // comes last because it takes the edits, the side and both texts.
    Window(const std::string& form, const std::vector<std::string>& formulas,
           ProtocolFile* journal = nullptr)
        : layout(Document(form, formulas)),
          side(journal),
          edits(*layout, history, side),
          undoRedo(*layout, history, side),
          findText(nullptr, &layout->GetNotation(), 0, 0),
          replaceText(nullptr, &layout->GetNotation(), 0, 0),
          search(*layout, edits, side, findText, replaceText) {}

    // Puts the form in quotes so that it parses as a one-paragraph document, then copies that
    // paragraph; a find text can thus hold formulas just as a document does. The temporary layout
    // lives until the end of the statement, so its element is valid during the copy.
    static void Set(Editor::Text& text, const std::string& form,
                    const std::vector<std::string>& formulas) {
        text.CopyFrom(Document('"' + form + '"', formulas)->GetElement(0), 0);
    }
    void Find(const std::string& form, const std::vector<std::string>& formulas = {}) {
        Set(findText, form, formulas);
    }
    void Replace(const std::string& form, const std::vector<std::string>& formulas = {}) {
        Set(replaceText, form, formulas);
    }

    // One tick of the timer: the window's own pending work, then the search's.
    void Tick() {
        if (layout->HasKeptFragment()) edits.InsertKeptFragmentStep();
        undoRedo.RunPendingSteps();
        search.RunPendingWork();
        // Checked on every tick, so a step that leaves the layout inconsistent in the middle of a
        // long run is caught there and not hidden by later steps.
        EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
    }
    // Ticks until the search, the layout and the undo have nothing left to do. The limit keeps
    // work that never finishes from hanging the test; reaching it is no failure here, so the
    // caller has to check the outcome.
    void TickWhilePending(int limit = 200) {
        for (int i = 0; i < limit && (search.IsReplaceAllPending() || search.IsFindPending() ||
                                      layout->HasKeptFragment() || undoRedo.IsUndoPending());
             ++i) {
            Tick();
        }
    }
    // The request only leaves the undo pending; it is carried out by RunPendingSteps in the ticks
    // that follow, and may need several of them.
    void UndoOnce() {
        undoRedo.RequestUndo();
        TickWhilePending();
    }
    std::string Printed() const { return PrintLayout(*layout); }

    std::unique_ptr<Editor::Layout> layout;
    OperationHistory history;
    WindowSide side;
    RecordedEdits edits;
    UndoRedoSteps undoRedo;
    Editor::Text findText;
    Editor::Text replaceText;
    FindReplace search;
};

// Answers the replay's questions: replay everything.
class ReplayAll : public ReplayPrompts, public ReplayHost {
public:
    RestoreChoice AskRestore(int) override { return {Answer::kYes, 1, true}; }
    bool AskKeepJournalAfterShortReplay() override { return false; }
    void ShowRestoreSuccess() override {}
    Answer AskFullerRestoration() override { return Answer::kNo; }
    bool OpenDocument(const std::u16string&) override { return false; }
    void StartEmptyDocument() override {}
    ReplayContext MakeReadContext(bool) override {
        ReplayContext context;
        context.pageWidth = 3000;
        context.pageHeight = 800;
        context.dc = &dc;
        return context;
    }
    bool RestartJournal(const std::u16string&) override { return true; }
    void RefreshLayout() override {}

    // Handed out by address in MakeReadContext, so it has to live as long as the context is used.
    // Replayed declares the answers before the replay, which destroys them after it.
    RecordingDeviceContext dc;
};

// The print marks the caret with | and the other end of a selection with ^. Both are dropped where
// only the content counts, and so is either character in the text itself, so test documents
// compared this way should not contain them.
std::string WithoutCaretMarks(std::string printed) {
    std::erase_if(printed, [](char c) { return c == '|' || c == '^'; });
    return printed;
}

// The journal at path replayed onto a new window of the same start.
std::unique_ptr<Window> Replayed(const std::string& path, const std::string& form,
                                 const std::vector<std::string>& formulas) {
    // No journal is passed, so the replayed operations are not recorded a second time.
    auto window = std::make_unique<Window>(form, formulas);
    ReplayAll answers;
    // The one answers object is passed twice because it serves as both the prompts and the host.
    JournalReplay replay(*window->layout, window->history, window->side, window->undoRedo, answers,
                         answers);
    std::u16string document;
    EXPECT_TRUE(replay.StartReplay(Utf8ToUtf16(path), true, false, &document));
    int restart = 0;
    // Each round finishes steps still pending from earlier records before the replay goes on. The
    // bound of 5000 rounds stops a replay that never ends, and the check after the loop reports
    // it.
    for (int tick = 0; tick < 5000 && replay.IsReplaying(); ++tick) {
        window->undoRedo.RunPendingSteps();
        replay.RunStep(false, &restart);
    }
    EXPECT_FALSE(replay.IsReplaying());
    return window;
}

// A window that journals to a scratch file, the run of a test on it, and the checks that the
// replayed journal gives the same document and that one Undo gives back the start.
struct JournalledRun {
    // The declaration order matters here: the path needs the scratch folder and the journal needs
    // the path. The window is made last, once the journal has been created, so that its edits have
    // somewhere to go, and it is destroyed first, before the journal it points to.
    JournalledRun(const std::string& form, const std::vector<std::string>& formulas)
        : form(form),
          formulas(formulas),
          path(scratch / "session.log"),
          journal(Utf8ToUtf16(path)) {
        EXPECT_TRUE(journal.Create(u""));
        window = std::make_unique<Window>(form, formulas, &journal);
    }

    // Closes the journal so that the file can be read back, which means later edits on the window
    // are not journalled. The content is compared through IsEqualTo and again as print, which is
    // readable when it fails; where the caret stands is left out.
    void ExpectReplayGivesTheSameDocument(const std::string& name) {
        journal.Close();
        const auto replayed = Replayed(path, form, formulas);
        EXPECT_TRUE(replayed->layout->IsEqualTo(window->layout.get(), 1)) << name;
        EXPECT_EQ(WithoutCaretMarks(replayed->Printed()), WithoutCaretMarks(window->Printed()))
            << name;
    }
    // Requests a single undo, so it passes only when everything done since the start forms one
    // group. The start is built anew from its form and formulas.
    void ExpectUndoGivesBackTheStart(const std::string& name) {
        window->UndoOnce();
        EXPECT_TRUE(window->layout->IsEqualTo(Document(form, formulas).get(), 1))
            << name << " " << window->Printed();
    }

    std::string form;
    std::vector<std::string> formulas;
    ScratchFolder scratch;
    std::string path;
    ProtocolFile journal;
    std::unique_ptr<Window> window;
};

struct FindCase {
    const char* name;
    const char* document;
    const char* pattern;
    // 1 searches down from the caret, 0 searches up.
    int direction;
    int matchCase;
    const char* locale;
    const char* after;  // the printed document; the match is selected
    // When false, the document is expected unchanged, caret included, together with the message
    // EditNotFound.
    bool found;
};

// A match found downwards leaves the caret behind it, as in "^Hello|", and one found upwards
// leaves it in front, as in "|hello^", so the next search in the same direction starts past the
// match. Searches do not wrap: "key |ab" searched down for "key" finds nothing.
TEST(FindReplaceTest, FindNextSelectsTheNextMatchFromTheCaret) {
    ScriptFakeEngine engine;
    ScriptEngineScope scope(engine);
    const FindCase cases[] = {
        {"down ignoring case", R"("|Hello hello")", "hello", 1, 0, "en", R"("^Hello| hello")",
         true},
        {"down with case", R"("|Hello hello")", "hello", 1, 1, "en", R"("Hello ^hello|")", true},
        {"up ignoring case", R"("Hello hello|")", "HELLO", 0, 0, "en", R"("Hello |hello^")", true},
        {"up with case", R"("Hello hello|")", "HELLO", 0, 1, "en", R"("Hello hello|")", false},
        {"down stops at the end", R"("key |ab")", "key", 1, 0, "en", R"("key |ab")", false},
        {"up stops at the start", R"("ab| key")", "key", 0, 0, "en", R"("ab| key")", false},
        {"into the next paragraph block", "\"ab|\" T2x1[\"x\"/\"a key\"] \"key\"", "key", 1, 0,
         "en", "\"ab\" T2x1[\"x\"/\"a ^key|\"] \"key\"", true},
        {"over a table up", "\"a key\" T1x1[\"b\"] \"c|\"", "KEY", 0, 0, "en",
         "\"a |key^\" T1x1[\"b\"] \"c\"", true},
        {"the Turkish capital I is a dotless i", R"("|ISPARTA")", "\xC4\xB1sparta", 1, 0, "tr",
         R"("^ISPARTA|")", true},
        {"in English it is not", R"("|ISPARTA")", "\xC4\xB1sparta", 1, 0, "en", R"("|ISPARTA")",
         false},
        {"the dotted capital is a Turkish i", "\"|\xC4\xB0stanbul\"", "istanbul", 1, 0, "tr",
         "\"^\xC4\xB0stanbul|\"", true},
    };
    for (const FindCase& c : cases) {
        Window window(c.document, {});
        window.Find(c.pattern);
        window.search.SetLocale(c.locale);
        window.search.FindNext(c.direction, c.matchCase);
        EXPECT_EQ(window.Printed(), c.after) << c.name;
        EXPECT_EQ(window.side.messages,
                  c.found ? std::vector<std::string>{} : std::vector<std::string>{"EditNotFound"})
            << c.name;
        EXPECT_EQ(Editor::CheckLayoutInvariants(*window.layout), "") << c.name;
    }
}

// The three formulas print alike as {1}, so only the place of the selection tells which was
// matched. With case, x+2 passes over x+1 and X+2 and selects the third; without case, X+2 already
// counts as equal and the second is selected.
TEST(FindReplaceTest, APatternWithAFormulaMatchesOnlyAnEqualFormula) {
    ScriptFakeEngine engine;
    ScriptEngineScope scope(engine);
    struct Case {
        const char* name;
        std::vector<std::string> pattern;  // the pattern's formula
        int matchCase;
        const char* after;
    };
    // "a{x+1} a{X+2} a{x+2}"
    const Case cases[] = {
        {"the equal formula", {"x+2"}, 1, "\"a{1} a{1} ^a{1}|\""},
        {"letters without case", {"x+2"}, 0, "\"a{1} ^a{1}| a{1}\""},
        {"no formula is equal", {"x+3"}, 0, "\"|a{1} a{1} a{1}\""},
    };
    for (const Case& c : cases) {
        Window window("\"|a{1} a{1} a{1}\"", {"x+1", "X+2", "x+2"});
        window.Find("a{1}", c.pattern);
        window.search.FindNext(1, c.matchCase);
        EXPECT_EQ(window.Printed(), c.after) << c.name;
    }
}

TEST(FindReplaceTest, ReplaceReplacesAMatchingSelectionAndSelectsTheNextMatch) {
    ScriptFakeEngine engine;
    ScriptEngineScope scope(engine);
    JournalledRun run("\"|one two\u00b6one\"", {});
    Window& window = *run.window;
    window.Find("ONE");
    window.Replace("three");
    // A selection that is no match only finds the next match.
    EXPECT_TRUE(window.search.ReplaceOne(1, 0, true));
    EXPECT_EQ(window.Printed(), "\"^one| two\u00b6one\"");
    // Replacing the match keeps the insertion back to the next tick, which also finds on.
    EXPECT_TRUE(window.search.ReplaceOne(1, 0, true));
    window.TickWhilePending();
    EXPECT_EQ(window.Printed(), "\"three two\u00b6^one|\"");
    EXPECT_TRUE(window.search.ReplaceOne(1, 0, true));
    window.TickWhilePending();
    EXPECT_EQ(window.Printed(), "\"three two\u00b6three|\"");
    // The first two calls each found a next match. The third replaced the last one and found
    // nothing after it, which gives the only message.
    EXPECT_EQ(window.side.messages, std::vector<std::string>{"EditNotFound"});
    // Each replacement is an undo group of its own.
    run.ExpectReplayGivesTheSameDocument("replace");
    // Two replacements were made, and one undo takes back only the later: the second paragraph is
    // "one" again while the first keeps "three". This follows the replay check, which compares the
    // journal with the window as edited.
    window.UndoOnce();
    EXPECT_TRUE(window.layout->IsEqualTo(Document("\"three two\u00b6one\"").get(), 1));
}

// With no find text ReplaceOne returns false and shows nothing, while a replace-all ends within
// one tick and still reports EditReplaced, so the list holds exactly one entry.
TEST(FindReplaceTest, AnEmptyFindTextReplacesNothing) {
    ScriptFakeEngine engine;
    ScriptEngineScope scope(engine);
    Window window("\"|ab\"", {});
    window.Replace("x");
    EXPECT_FALSE(window.search.ReplaceOne(1, 0, true));
    window.search.StartReplaceAll(1, 0);
    window.Tick();
    EXPECT_FALSE(window.search.IsReplaceAllPending());
    EXPECT_EQ(window.Printed(), "\"|ab\"");
    EXPECT_EQ(window.side.messages, std::vector<std::string>{"EditReplaced"});
}

struct ReplaceAllCase {
    const char* name;
    const char* document;
    std::vector<std::string> formulas;
    const char* find;
    std::vector<std::string> findFormulas;
    const char* replace;
    std::vector<std::string> replaceFormulas;
    int direction;
    const char* after;  // printed, without the caret
    // The formulas expected in the placeholders of after, in order. The print shows each as {1},
    // so these tell which formulas were kept.
    std::vector<std::string> afterFormulas;
};

TEST(FindReplaceTest, ReplaceAllReplacesEveryMatchAndOneUndoRevertsIt) {
    ScriptFakeEngine engine;
    ScriptEngineScope scope(engine);
    // In the row "aa" each a becomes aa, giving aaaa; a run that searched its own insertions again
    // would never end. In the row with formulas in the pattern only the first a{1} holds x+1: the
    // second has another formula and the third another letter, so x+2 and x+1 remain.
    const ReplaceAllCase cases[] = {
        {"paragraphs down",
         "\"|a cat\u00b6cat\u00b6the CAT\"",
         {},
         "cat",
         {},
         "dog",
         {},
         1,
         "\"a dog\u00b6dog\u00b6the dog\"",
         {}},
        {"up from the end", "\"cat cat|\"", {}, "cat", {}, "cats", {}, 0, "\"cats cats\"", {}},
        {"a replacement that holds the pattern",
         "\"|aa\"",
         {},
         "a",
         {},
         "aa",
         {},
         1,
         "\"aaaa\"",
         {}},
        {"tables",
         "\"|x\" T2x1[\"x\"/\"y x\"] \"x\"",
         {},
         "x",
         {},
         "z",
         {},
         1,
         "\"z\" T2x1[\"z\"/\"y z\"] \"z\"",
         {}},
        {"formulas in the pattern",
         "\"|a{1} a{1} b{1}\"",
         {"x+1", "x+2", "x+1"},
         "a{1}",
         {"x+1"},
         "b",
         {},
         1,
         "\"b a{1} b{1}\"",
         {"x+2", "x+1"}},
        {"formulas in the replacement",
         "\"|k k\"",
         {},
         "k",
         {},
         "{1}!",
         {"y"},
         1,
         "\"{1}! {1}!\"",
         {"y", "y"}},
        {"the empty replacement", "\"|a-b-c\"", {}, "-", {}, "", {}, 1, "\"abc\"", {}},
        {"the Turkish dotless i",
         "\"|I \xC4\xB1 i\"",
         {},
         "\xC4\xB1",
         {},
         "o",
         {},
         1,
         "\"o o i\"",
         {}},
    };
    for (const ReplaceAllCase& c : cases) {
        JournalledRun run(c.document, c.formulas);
        Window& window = *run.window;
        window.search.SetLocale("tr");
        window.Find(c.find, c.findFormulas);
        window.Replace(c.replace, c.replaceFormulas);
        window.search.StartReplaceAll(c.direction, 0);
        window.TickWhilePending();
        EXPECT_FALSE(window.search.IsReplaceAllPending()) << c.name;
        EXPECT_EQ(WithoutCaretMarks(window.Printed()), c.after) << c.name;
        EXPECT_TRUE(window.layout->IsEqualTo(Document(c.after, c.afterFormulas).get(), 1))
            << c.name;
        EXPECT_EQ(window.side.messages, std::vector<std::string>{"EditReplaced"}) << c.name;
        // The replay check has to come before the undo, because it compares the journal with the
        // window in its edited state.
        run.ExpectReplayGivesTheSameDocument(c.name);
        run.ExpectUndoGivesBackTheStart(c.name);
    }
}

TEST(FindReplaceTest, ATickReplacesWhatFitsInItsBudgetAndAStopEndsTheRun) {
    ScriptFakeEngine engine;
    ScriptEngineScope scope(engine);
    const std::string start = "\"|x x x x x x x x x x x x x x x x x x x x\"";
    JournalledRun run(start, {});
    Window& window = *run.window;
    // Every reading of the clock is a millisecond later.
    auto now = std::chrono::steady_clock::time_point();
    // Time passes only when the search reads the clock, so the speed of the machine has no
    // influence. How many replacements fit into the 6 ms depends on how often the clock is read,
    // which is why the checks below give ranges and not exact counts.
    window.search.SetClock([&now] { return now += std::chrono::milliseconds(1); });
    window.search.SetTickBudget(std::chrono::milliseconds(6));
    window.Find("x");
    window.Replace("y");
    window.search.StartReplaceAll(1, 0);
    window.Tick();
    const std::string afterOne = WithoutCaretMarks(window.Printed());
    const auto replaced = [](const std::string& printed) {
        return std::ranges::count(printed, 'y');
    };
    EXPECT_GT(replaced(afterOne), 1);
    window.Tick();
    const std::string afterTwo = WithoutCaretMarks(window.Printed());
    EXPECT_GT(replaced(afterTwo), replaced(afterOne));
    EXPECT_LT(replaced(afterTwo), 20);
    window.search.StopReplaceAll();
    EXPECT_FALSE(window.search.IsReplaceAllPending());
    // A fragment still kept back would mean that an x had been removed and its y not yet inserted;
    // stopping must not leave the document in that state.
    EXPECT_FALSE(window.layout->HasKeptFragment());
    const std::string stopped = WithoutCaretMarks(window.Printed());
    // With nothing pending TickWhilePending does not tick at all, so one plain Tick follows to
    // show that a stopped run does not resume.
    window.TickWhilePending();
    window.Tick();
    EXPECT_EQ(WithoutCaretMarks(window.Printed()), stopped);
    EXPECT_TRUE(window.side.messages.empty());
    // A stopped run must still be a complete journal and a single undo group, though only some of
    // the matches were replaced.
    run.ExpectReplayGivesTheSameDocument("stopped");
    run.ExpectUndoGivesBackTheStart("stopped");
}

// In a Windows language identifier the low ten bits name the language and the rest the region, so
// 0x0809 carries the language 0x09, English. Zero names no language and gives an empty locale.
TEST(FindReplaceTest, TheLanguageIdentifierNamesTheLocaleOfTheCaseRules) {
    EXPECT_EQ(SearchLocaleOf(0x041F), "tr");
    EXPECT_EQ(SearchLocaleOf(0x042C), "az");
    EXPECT_EQ(SearchLocaleOf(0x0809), "en");
    EXPECT_EQ(SearchLocaleOf(0), "");
}

}  // namespace
