/*
 * Each test builds a layout from a short text notation, sends edits through RecordedEdits, and
 * compares the printed layout with the expected text. The same edits pass through an
 * OperationHistory and an observer that notes what it is told, so one edit can be checked in the
 * document, the done list and the journal together. Pastes get closer attention: which fragments
 * are accepted, when an insertion waits for a later step, and what undo and redo of the paste
 * record restore. Reading the done list empties it, so that check comes after the ones on the
 * document and the journal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/flow/Layout.h"
#include "document/layout/LayoutInvariants.h"
#include "document/objects/FormulaObject.h"
#include "formula/row/MESequence.h"
#include "shell/operations/OperationHistory.h"
#include "shell/operations/RecordedEdits.h"
#include "support/DocumentPrinter.h"
#include "support/KeyScript.h"

// The window's edit protocol: what each edit leaves in the document, in the undo history and in
// the journal.

namespace {

using documenttest::BuildLayout;
using documenttest::BuildStyledLayout;
using documenttest::PrintLayout;
using Editor::FragmentInsertParams;
using Editor::Layout;

class JournalLog : public EditObserver {
public:
    void JournalOperation(EditorOperation& operation) override {
        // Only the kind is kept, so the log never depends on how long the operation itself lives.
        journal.push_back(operation.GetKind());
    }
    void SetModified(bool modified) override {
        // Calls that clear the modified flag are not counted, so zero here means that no edit
        // reported a change.
        if (modified) ++edits;
    }
    void RequestScrollToCaret() override {}
    void Invalidate() override { ++repaints; }

    std::vector<int> journal;
    int edits = 0;
    int repaints = 0;
};

// The kinds in the done list, oldest first; the list is emptied on the way.
std::vector<int> DoneKinds(OperationHistory& history) {
    std::vector<int> kinds;
    // The loop ends when the history returns null, which is also how an empty history yields an
    // empty list.
    while (EditorOperation* record = history.MoveLastToUndone()) {
        // The newest record comes out first, so each goes to the front: a deletion followed by
        // typed text is read as text, then deletion, and ends up as deletion, text.
        kinds.insert(kinds.begin(), record->GetKind());
    }
    return kinds;
}

struct Editing {
    explicit Editing(std::string_view document)
        : layout(BuildStyledLayout(document)), edits(*layout, history, log) {}

    // Members are initialised in the order they are declared, whatever the constructor's list
    // says. The edits object is given the layout, the history and the log, so it must stay the
    // last of the four; it is then also destroyed first.
    std::unique_ptr<Layout> layout;
    OperationHistory history;
    JournalLog log;
    RecordedEdits edits;
};

// Goes to the layout directly and not through RecordedEdits, so preparing a formula leaves the
// history and the log empty for the edit under test.
void TypeFormula(Layout& layout, std::string_view keys) {
    auto* formula = static_cast<Editor::FormulaObject*>(layout.InsertFormula(0, nullptr));
    formulatest::PlayKeys(*formula->GetRootRow(), keys, &layout.GetNotation());
}

TEST(RecordedEditsTest, EachEditLeavesItsRecordsInHistoryAndJournalInOneOrder) {
    struct Case {
        const char* name;
        const char* document;
        void (*edit)(RecordedEdits&);
        const char* after;
        // One list serves for both the journal and the done list, which must agree in content and
        // order.
        std::vector<int> kinds;
    };
    // In the notation a bar is the caret and a caret sign the other end of the selection. Typing x
    // into "a^bc|d" removes bc under a delete record, then adds x under a text record, giving
    // "ax|d". Passing true to TypeChar or TypeBackspace puts a kNoOperation record in front, and
    // DeleteSelection does so without a flag.
    const Case cases[] = {
        {"typed",
         R"("ab|c")",
         [](RecordedEdits& e) { e.TypeChar(u'x', 0, 0, false); },
         R"("abx|c")",
         {kTypeTextOperation}},
        {"typed over a selection",
         R"("a^bc|d")",
         [](RecordedEdits& e) { e.TypeChar(u'x', 0, 0, false); },
         R"("ax|d")",
         {kTypeDeleteOperation, kTypeTextOperation}},
        {"typed over a selection after a boundary",
         R"("a^bc|d")",
         [](RecordedEdits& e) { e.TypeChar(u'x', 0, 0, true); },
         R"("ax|d")",
         {kNoOperation, kTypeDeleteOperation, kTypeTextOperation}},
        {"Enter",
         R"("ab|c")",
         [](RecordedEdits& e) { e.TypeEnter(false); },
         "\"ab\u00b6|c\"",
         {kTypeTextOperation}},
        {"Backspace",
         R"("ab|c")",
         [](RecordedEdits& e) { e.TypeBackspace(true); },
         R"("a|c")",
         {kNoOperation, kTypeBackspaceOperation}},
        {"Backspace over a selection",
         R"("a^bc|d")",
         [](RecordedEdits& e) { e.TypeBackspace(true); },
         R"("a|d")",
         {kNoOperation, kTypeDeleteOperation}},
        {"Delete command",
         R"("a|bc")",
         [](RecordedEdits& e) { e.DeleteSelection(); },
         R"("a|c")",
         {kNoOperation, kTypeDeleteOperation}},
        {"Delete across blocks",
         R"("a^b" T1x1["x"] "c|d")",
         [](RecordedEdits& e) { e.DeleteRange(false); },
         R"("a|d")",
         {kTypeDeleteOperation}},
    };
    for (const Case& c : cases) {
        Editing e(c.document);
        // Only the last document contains a capital T, so this picks out the case whose selection
        // runs from one block into another. A new case with that letter in its text would be
        // joined as well.
        if (std::string(c.document).find('T') != std::string::npos) {
            e.layout->JoinSelectionAcrossBlocks();
        }
        c.edit(e.edits);
        EXPECT_EQ(PrintLayout(*e.layout), c.after) << c.name;
        EXPECT_EQ(Editor::CheckLayoutInvariants(*e.layout), "") << c.name;
        EXPECT_EQ(e.log.journal, c.kinds) << c.name;
        // This must follow any other check on the done list, because DoneKinds leaves that list
        // empty.
        EXPECT_EQ(DoneKinds(e.history), c.kinds) << c.name;
        EXPECT_GT(e.log.edits, 0) << c.name;
    }
}

TEST(RecordedEditsTest, EnterThatAFormulaRefusesRecordsNothing) {
    Editing e(R"("a|b")");
    TypeFormula(*e.layout, "xy");
    e.layout->MoveCaretLeft(0, 0);
    // Taken after the formula is in place, so the comparison below covers Enter alone.
    const std::string before = PrintLayout(*e.layout);

    EXPECT_FALSE(e.edits.TypeEnter(false));
    EXPECT_EQ(PrintLayout(*e.layout), before);
    EXPECT_TRUE(e.log.journal.empty());
    EXPECT_FALSE(e.history.CanUndo());
    EXPECT_EQ(e.log.edits, 0);
}

TEST(RecordedEditsTest, WhatAFormulaTakesIsOneParagraphOfSymbolsAndFormulas) {
    struct Case {
        const char* fragment;
        bool formulaActive;
        bool accepted;
    };
    // A paragraph mark inside one block does not keep a fragment out of a formula, but a table
    // does even when it stands alone, and so does an empty paragraph.
    const Case cases[] = {
        {"\"x\u00b6y\"", true, true},
        {R"("x" T1x1["y"] "z")", false, true},
        {R"("x" T1x1["y"] "z")", true, false},
        {R"(T1x1["x"])", false, true},
        {R"(T1x1["x"])", true, false},
        {R"("x{1}")", true, true},
        {R"("x{2}")", true, false},
        {R"("")", true, false},
    };
    for (const Case& c : cases) {
        Editing e(R"("a|b")");
        if (c.formulaActive) TypeFormula(*e.layout, "z");
        auto fragment = BuildLayout(c.fragment);
        EXPECT_EQ(e.edits.CanInsertFragment(*fragment, false), c.accepted)
            << c.fragment << (c.formulaActive ? " into a formula" : "");
    }
    // With the second argument true, the table fragment is refused although no formula is active;
    // the loop above accepts the same fragment in the same document with false.
    Editing e(R"("a|b")");
    EXPECT_FALSE(e.edits.CanInsertFragment(*BuildLayout(R"("x" T1x1["y"] "z")"), true));
    EXPECT_TRUE(e.edits.CanInsertFragment(*BuildLayout(R"("x")"), true));
}

TEST(RecordedEditsTest, APasteIsRecordedWithTheCaretAtTheEndOfWhatItInserted) {
    Editing e(R"("a|b")");
    auto fragment = BuildStyledLayout(R"("xy")");
    FragmentInsertParams params;
    params.fragment = fragment.get();
    e.edits.InsertFragment(params, true);

    EXPECT_EQ(PrintLayout(*e.layout), R"("axy|b")");
    EXPECT_EQ(e.log.journal, (std::vector<int>{kNoOperation, kPasteOperation}));
    // With no selection to remove first, the insertion is done at once and nothing waits for a
    // later step.
    EXPECT_FALSE(e.layout->HasKeptFragment());
}

// Over a selection the removal shows at once and is recorded alone; the insertion follows at
// the next pending-work step with its own record, so undo sees two steps.
TEST(RecordedEditsTest, APasteOverASelectionIsKeptForThePendingStep) {
    Editing e(R"("a^bc|d")");
    auto fragment = BuildStyledLayout(R"("xy")");
    FragmentInsertParams params;
    params.fragment = fragment.get();
    e.edits.InsertFragment(params, false);

    EXPECT_EQ(PrintLayout(*e.layout), R"("a|d")");
    EXPECT_TRUE(e.layout->HasKeptFragment());
    EXPECT_EQ(e.log.journal, (std::vector<int>{kTypeDeleteOperation}));
    fragment.reset();  // the caller's fragment may go before the step

    e.edits.InsertKeptFragmentStep();
    EXPECT_EQ(PrintLayout(*e.layout), R"("axy|d")");
    EXPECT_EQ(Editor::CheckLayoutInvariants(*e.layout), "");
    EXPECT_EQ(DoneKinds(e.history), (std::vector<int>{kTypeDeleteOperation, kPasteOperation}));
}

// A fragment handed over is held once: its table goes into the document itself, and the paste
// record keeps the fragment's record, from which undo and redo give the paste back, at once and
// after a kept-back insertion alike.
TEST(RecordedEditsTest, AHandedOverFragmentsTableGoesIntoTheDocumentItself) {
    struct Case {
        const char* document;
        const char* pasted;
        const char* undone;
        const char* redone;
    };
    const Case cases[] = {
        {R"("a|b")", R"("ax" T1x1["y"] "z|b")", R"("a|b")", R"("a|x" T1x1["y"] "z^b")"},
        {R"("a^bc|d")", R"("ax" T1x1["y"] "z|d")", R"("a|d")", R"("a|x" T1x1["y"] "z^d")"},
    };
    for (const Case& c : cases) {
        Editing e(c.document);
        auto fragment = BuildStyledLayout(R"("x" T1x1["y"] "z")");
        // The address is noted before the fragment is moved away. Element 1 is the table, between
        // the paragraphs "x" and "z".
        const Editor::LayoutElement* table = fragment->GetElement(1);
        RecordedEdits::FragmentRecordForm form;
        form.formatVersion = 14;
        form.context.notation = e.layout->GetNotation();
        e.edits.InsertFragment(std::move(fragment), form, FragmentInsertParams{}, false);
        // Carries out the insertion held back in the case with a selection; in the other case the
        // paste is already in the document.
        e.edits.FinishPendingWork();
        ASSERT_EQ(Editor::CheckLayoutInvariants(*e.layout), "") << c.document;
        EXPECT_EQ(PrintLayout(*e.layout), c.pasted);
        // An equal address shows that the table was moved in and not cloned.
        EXPECT_EQ(e.layout->GetElement(1), table) << c.document;

        // Only the newest record is taken. In the second case the earlier deletion stays done, so
        // undoing the paste gives "a|d" and does not bring bc back.
        EditorOperation* paste = e.history.MoveLastToUndone();
        ASSERT_NE(paste, nullptr);
        ASSERT_EQ(paste->GetKind(), kPasteOperation) << c.document;
        ASSERT_EQ(e.layout->UndoOperation(paste), 1) << c.document;
        EXPECT_EQ(PrintLayout(*e.layout), c.undone);
        // Redo leaves the pasted content selected with the caret at its start, unlike the first
        // paste, which leaves the caret at the end with no selection.
        ASSERT_EQ(e.layout->DoOperation(paste), 1) << c.document;
        EXPECT_EQ(PrintLayout(*e.layout), c.redone);
        EXPECT_EQ(Editor::CheckLayoutInvariants(*e.layout), "") << c.document;
    }
}

TEST(RecordedEditsTest, CopyTakesTheDocumentFormatsIntoTheTarget) {
    Editing e(R"("a^bc|d")");
    auto target = BuildLayout(R"("old")");
    e.edits.CopySelectionTo(*target);
    EXPECT_EQ(PrintLayout(*target), R"("|bc")");
    LOGFONTW font{}, formulaFont{};
    // The colours start at 1 here and at 2 for the expected values, so the formula colours cannot
    // match merely because neither call wrote them.
    COLORREF color = 1, formulaColor = 1;
    target->GetDefaultFonts(&font, &color, &formulaFont, &formulaColor);
    LOGFONTW expected{}, expectedFormula{};
    COLORREF expectedColor = 2, expectedFormulaColor = 2;
    e.layout->GetDefaultFonts(&expected, &expectedColor, &expectedFormula, &expectedFormulaColor);
    EXPECT_EQ(std::u16string(font.lfFaceName), std::u16string(expected.lfFaceName));
    EXPECT_EQ(formulaColor, expectedFormulaColor);
    // Copying changes only the target, so the journal gets no record.
    EXPECT_TRUE(e.log.journal.empty());
}

}  // namespace
