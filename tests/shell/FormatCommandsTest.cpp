/*
 * Runs font, paragraph and table commands on small documents and compares the whole document as
 * one string, the result of Content, before and after. Commands is both the fixture and the
 * observer of its own edits, so each recorded operation comes back to it and is appended to a
 * journal file. ExpectOneUndoStep then takes the edited document back and forward again, while
 * Replayed carries the journal out on a fresh document of the same start. The string to compare
 * with must be taken before the command runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "formula/glyphs/FontAttributeMask.h"
#include "formula/interface/ElementType.h"
#include "platform/LogFont.h"
#include "platform/Utf16.h"
#include "shell/commands/FormatCommands.h"
#include "shell/commands/TableCommand.h"
#include "shell/journal/ProtocolFile.h"
#include "shell/operations/OperationHistory.h"
#include "shell/operations/OperationOfKeyword.h"
#include "shell/operations/RecordedEdits.h"
#include "shell/operations/ReplayContext.h"
#include "shell/operations/UndoRedoSteps.h"
#include "support/DocumentPrinter.h"
#include "support/FormulaObjectFixture.h"
#include "support/ScratchFolder.h"

// The recorded format and table commands: what they change, that each is one undo step which
// undo reverts and redo repeats, and that the journal replays them to the same document.

namespace {

using documenttest::BuildStyledLayout;
using documenttest::PrintLayout;

// Used for writing and for reading the records, which have to agree on it.
constexpr int kJournalVersion = 14;
// Wide enough for paragraph offsets, which never take more than half the width.
constexpr int kLayoutWidth = 16000;

// What a document holds, wherever its caret stands: each paragraph block's symbols, style runs
// and paragraph records, and each table's cells in turn.
std::string Content(const Editor::Layout& layout) {
    std::string out;
    for (int i = 0; i < layout.GetCount(); ++i) {
        const Editor::LayoutElement* block = layout.GetElement(i);
        if (const auto* text = dynamic_cast<const Editor::Text*>(block)) {
            std::string symbols = documenttest::PrintText(*text);
            // Without the marks, two documents that differ only in caret or selection give the
            // same string.
            std::erase_if(symbols, [](char ch) { return ch == '|' || ch == '^'; });
            out += symbols + " (" + documenttest::PrintRuns(*text) + " / " +
                   documenttest::PrintParagraphs(*text) + ")";
            // Embedded objects by their records.
            for (const Editor::ExtObject* object = text->GetFirstObject(); object;
                 object = object->GetNext()) {
                // The print shows a formula only as a placeholder, so its saved bytes are added to
                // make a change inside it visible. They are hashed to keep the output short; the
                // values are compared only within one run of the program.
                const std::vector<uint8_t> record = documenttest::SavedObject(*object, 0);
                out += " {" +
                       std::to_string(
                           std::hash<std::string>{}(std::string(record.begin(), record.end()))) +
                       "}";
            }
            out += " ";
        } else if (const auto* table = dynamic_cast<const Editor::Table*>(block)) {
            out += "T[";
            // Each cell is a layout of its own, so the call recurses and covers nested tables too.
            for (int cell = 0; cell < table->GetColumnCount() * table->GetRowCount(); ++cell) {
                out += Content(*table->GetCellAt(cell)) + "/";
            }
            out += "] ";
        }
    }
    return out;
}

struct Commands : EditObserver {
    // Members are built in declaration order: the layout and the history before the edits and
    // steps that refer to them, and the scratch folder before the journal placed in it.
    explicit Commands(std::string_view document)
        : spec(document),
          layout(BuildStyledLayout(document)),
          edits(*layout, history, *this),
          steps(*layout, history, *this),
          journal(Utf8ToUtf16(scratch / "journal")) {
        // Replayed sets the same width on its document, because the width limits paragraph offsets
        // and a different one could change the result.
        layout->SetWidth(kLayoutWidth, 1);
        EXPECT_TRUE(journal.Create(u""));
    }

    void JournalOperation(EditorOperation& operation) override {
        EXPECT_TRUE(journal.AppendRecord(operation, kJournalVersion));
    }
    void SetModified(bool flag) override { modified = flag; }
    void RequestScrollToCaret() override {}
    void Invalidate() override {}

    FormatCommands Format() { return FormatCommands(*layout, edits); }
    // The window's pending work: a fragment that the layout kept back goes in first.
    void RunPendingWork() {
        if (layout->HasKeptFragment()) edits.InsertKeptFragmentStep();
        steps.RunPendingSteps();
    }
    void Undo() {
        steps.RequestUndo();
        // A fragment kept back counts as unfinished work even when the undo itself is no longer
        // pending. The bound of 100 rounds keeps a step that never finishes from hanging the test.
        for (int i = 0; i < 100 && (steps.IsUndoPending() || layout->HasKeptFragment()); ++i) {
            RunPendingWork();
        }
    }
    void Redo() {
        steps.RequestRedo();
        for (int i = 0; i < 100 && (steps.IsRedoPending() || layout->HasKeptFragment()); ++i) {
            RunPendingWork();
        }
    }
    // The cast is unchecked, so the block must be a paragraph block and not a table.
    std::string Runs(int block = 0) {
        return documenttest::PrintRuns(*static_cast<Editor::Text*>(layout->GetElement(block)));
    }
    std::string Paragraphs(int block = 0) {
        return documenttest::PrintParagraphs(
            *static_cast<Editor::Text*>(layout->GetElement(block)));
    }
    // The journal written so far, replayed record by record onto the document as it started.
    std::string Replayed() {
        // Closing ends the writing to this journal, so this belongs at the end of a test.
        journal.Close();
        ProtocolFile file(journal.GetFileName());
        EXPECT_TRUE(file.OpenForReading());
        std::u16string name;
        // The file has to be read in this order: the header, its end, then pairs of a keyword and
        // its record.
        EXPECT_TRUE(file.ReadHeader(&name));
        EXPECT_TRUE(file.SkipHeaderEnd());
        auto replayed = BuildStyledLayout(spec);
        replayed->SetWidth(kLayoutWidth, 1);
        ReplayContext context;
        std::string keyword;
        while (file.ReadKeyword(&keyword)) {
            // The keyword tells which kind of operation follows, so the object is made first and
            // then filled from the file. After an unknown keyword or a failed read the position in
            // the file can't be relied on, so the loop ends.
            auto record = MakeOperationOfKeyword(keyword);
            if (!record || !file.ReadRecord(*record, kJournalVersion, context)) {
                ADD_FAILURE() << keyword;
                break;
            }
            // Applied straight to the layout, so neither a history nor a journal takes part in the
            // replay.
            EXPECT_EQ(replayed->DoOperation(record.get()), 1) << keyword;
        }
        return Content(*replayed);
    }

    std::string spec;
    shelltest::ScratchFolder scratch;
    std::unique_ptr<Editor::Layout> layout;
    OperationHistory history;
    RecordedEdits edits;
    UndoRedoSteps steps;
    ProtocolFile journal;
    bool modified = false;
};

// Undo gives back the document as it was, redo the document as the command left it.
void ExpectOneUndoStep(Commands& c, const std::string& before, const char* name) {
    const std::string after = Content(*c.layout);
    // A command that did nothing would pass the undo and redo checks unnoticed, so it is ruled out
    // first.
    EXPECT_NE(after, before) << name;
    EXPECT_TRUE(c.modified) << name;
    c.Undo();
    EXPECT_EQ(Content(*c.layout), before) << name;
    // After one undo nothing may be left, which proves a single step. This needs a history that
    // was empty before the command.
    EXPECT_FALSE(c.history.CanUndo()) << name;
    c.Redo();
    EXPECT_EQ(Content(*c.layout), after) << name;
    EXPECT_EQ(Editor::CheckLayoutInvariants(*c.layout), "") << name;
}

TEST(FormatCommandsTest, FormulaFontOnlyLeavesTheTextFont) {
    Commands c(R"("ab|")");
    Editor::Layout& layout = *c.layout;
    // Inserted through the layout and not through the edits, so the history stays empty and the
    // font change is the only step counted at the end.
    layout.InsertFormula(0, nullptr);
    layout.SelectAll();
    // The paragraph's own symbols make the first run; the formula's position the second.
    const std::string textRun = c.Runs().substr(0, c.Runs().find(' '));
    const std::string before = Content(layout);

    // Only the height is chosen: the face and the slant of the formula stay.
    const LOGFONTW chosen = MakeLogFont(u"Arial", -40, FW_BOLD);
    // The chosen font also differs in face and weight, but the mask names the height alone. If the
    // mask were ignored, the checks below would find Arial or bold in the formula.
    c.Format().ChangeFont(chosen, 0xFF, FontAttributeMask::kHeight, false, true, true);
    EXPECT_EQ(c.Runs().substr(0, c.Runs().find(' ')), textRun);
    LOGFONTW formulaFont;
    COLORREF color = 0;
    int mask = 0;
    layout.GetCharFormat(&formulaFont, &color, &mask, 0, 1);
    EXPECT_EQ(formulaFont.lfHeight, -40);
    EXPECT_NE(formulaFont.lfWeight, FW_BOLD);
    EXPECT_EQ(FaceName(formulaFont), u"Cambria Math");
    ExpectOneUndoStep(c, before, "formula font");
}

// The selection covers only "bc" of the first paragraph, yet that paragraph's whole record changes
// while the second keeps its plain L.
TEST(FormatCommandsTest, ParagraphCommandsChangeWholeParagraphsAndKeepTheSelection) {
    struct Case {
        const char* name;
        void (*command)(FormatCommands&);
        const char* paragraphs;
    };
    const Case cases[] = {
        {"line interval", [](FormatCommands& f) { f.SetLineInterval(2.0F); }, "L*2 L"},
        {"offsets", [](FormatCommands& f) { f.SetParagraphOffsets(10, 20); }, "L<<10>>20 L"},
    };
    for (const Case& k : cases) {
        Commands c("\"a^bc|d\u00b6ef\"");
        // This print keeps the caret marks, so comparing it after the command covers the text and
        // the selection together.
        const std::string selection = PrintLayout(*c.layout);
        const std::string before = Content(*c.layout);
        FormatCommands format = c.Format();
        k.command(format);
        EXPECT_EQ(c.Paragraphs(), k.paragraphs) << k.name;
        EXPECT_EQ(PrintLayout(*c.layout), selection) << k.name;
        ExpectOneUndoStep(c, before, k.name);
    }
}

TEST(TableCommandTest, TableAndAlignmentCommandsAreOneUndoStepEach) {
    struct Case {
        const char* name;
        const char* document;
        int code;
        const char* after;
    };
    // The size is printed as columns by rows: adding a row turns T2x1 into T2x2, inserting a
    // column turns it into T3x1. Aligning a cell leaves the print as it was; only the paragraph
    // records in Content show that change.
    const Case cases[] = {
        {"add a row", R"("a" T2x1["x|"/"y"] "b")", 1, R"("a" T2x2["x|"/"y"/""/""] "b")"},
        {"insert a column", R"("a" T2x1["x|"/"y"] "b")", 2, R"("a" T3x1[""/"x|"/"y"] "b")"},
        {"remove a row", R"("a" T1x2["x"/"|y"] "b")", 5, R"("a" T1x1["|x"] "b")"},
        {"align a cell", R"("a" T2x1["x|"/"y"] "b")", 7, R"("a" T2x1["x|"/"y"] "b")"},
    };
    for (const Case& k : cases) {
        Commands c(k.document);
        const std::string before = Content(*c.layout);
        RunTableCommand(*c.layout, c.edits, k.code);
        EXPECT_EQ(PrintLayout(*c.layout), k.after) << k.name;
        ExpectOneUndoStep(c, before, k.name);
    }
}

TEST(TableCommandTest, AMatrixInAFormulaTakesTheCommandItself) {
    Commands c(R"("a|")");
    c.layout->InsertFormula(0, nullptr);
    MEObjectParameter matrix(ElementType::kMatrix);
    matrix.Rows = 2;
    matrix.Columns = 2;
    c.layout->InsertMEObject(matrix, nullptr);
    const std::string before = Content(*c.layout);

    RunTableCommand(*c.layout, c.edits, 1);
    // Moves the record across only to look at it, without undoing anything in the document. It is
    // moved back below, so that the undo check starts from a history that matches the document.
    const EditorOperation* record = c.history.MoveLastToUndone();
    ASSERT_NE(record, nullptr);
    // The record carries the changed object alone and no fragment of the document.
    EXPECT_EQ(record->GetFragment(), nullptr);
    EXPECT_NE(record->GetObject(), nullptr);
    c.history.MoveLastToDone();
    ExpectOneUndoStep(c, before, "matrix row");
}

// The caret stands in plain text, with neither a table nor a matrix around it, so the commands
// must leave the text, the selection, the history and the modified flag untouched.
TEST(TableCommandTest, ACommandThatDoesNotApplyRecordsNothing) {
    Commands c(R"("a^b|c")");
    for (int code = 0; code <= table_command::kLastStructureCode; ++code) {
        RunTableCommand(*c.layout, c.edits, code);
    }
    RunTableCommand(*c.layout, c.edits, 9);
    EXPECT_EQ(PrintLayout(*c.layout), R"("a^b|c")");
    EXPECT_FALSE(c.history.CanUndo());
    EXPECT_FALSE(c.modified);
}

TEST(TableCommandTest, CommandIdsAndCodesMatch) {
    // The index is the code, so the order counts and is not that of the ids: 40029 is code 4 and
    // 40028 is code 5.
    const int ids[] = {40030, 40025, 40026, 40027, 40029, 40028, 41400, 41401, 41402};
    for (int code = 0; code <= table_command::kLastCode; ++code) {
        EXPECT_EQ(table_command::CodeOfCommand(ids[code]), code);
        EXPECT_EQ(table_command::CommandOfCode(code), ids[code]);
    }
    EXPECT_EQ(table_command::CodeOfCommand(40011), table_command::kNone);
}

// The commands run one after another inside a table cell, each on the result of the one before, so
// a record that replays wrongly also shows in what follows it.
TEST(FormatCommandsTest, TheJournalReplaysEveryKindToTheSameDocument) {
    Commands c("\"g\" T2x1[\"a^bc|d\u00b6e\"/\"y\"] \"h\"");
    FormatCommands format = c.Format();
    format.ChangeFont(MakeLogFont(u"Arial", -20, FW_BOLD), 0xFF,
                      FontAttributeMask::kWeight | FormatCommands::kColorBit, true, false, true);
    format.SetLineInterval(1.5F);
    format.SetParagraphOffsets(5, -1);
    RunTableCommand(*c.layout, c.edits, 8);
    RunTableCommand(*c.layout, c.edits, 1);
    const std::string edited = Content(*c.layout);
    EXPECT_EQ(c.Replayed(), edited);
}

}  // namespace
