#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "document/objects/FormulaObject.h"
#include "formula/glyphs/FontAttributeMask.h"
#include "platform/LogFont.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/ScriptFakeEngine.h"
#include "shell/operations/FormatOperations.h"
#include "shell/operations/InsertionOperations.h"
#include "shell/operations/OperationHistory.h"
#include "shell/operations/RecordedEdits.h"
#include "shell/operations/UndoRedoSteps.h"
#include "support/DocumentPrinter.h"
#include "support/LayoutRecordBytes.h"
#include "support/ProbeObject.h"

// Edits made as the editing window makes them, then undone and redone as its pending-work steps
// do: each undo gives back the native bytes the document had before the edit.

namespace {

using documenttest::BuildStyledLayout;
using documenttest::PrintLayout;
using Editor::Layout;
using Bytes = std::vector<uint8_t>;

class Session : public EditObserver {
public:
    explicit Session(std::string_view document)
        : layout(BuildStyledLayout(document)),
          edits(*layout, history, *this),
          steps(*layout, history, *this) {}

    void JournalOperation(EditorOperation&) override {}
    void SetModified(bool) override {}
    void RequestScrollToCaret() override {}
    void Invalidate() override {}

    Bytes Saved() { return documenttest::SaveBytes(*layout); }

    void RunPending() {
        for (int tick = 0; tick < 200; ++tick) {
            edits.InsertKeptFragmentStep();
            if (!steps.IsUndoPending() && !steps.IsRedoPending()) break;
            steps.RunPendingSteps();
            ASSERT_EQ(Editor::CheckLayoutInvariants(*layout), "");
        }
    }
    void Undo() {
        steps.RequestUndo();
        RunPending();
    }
    void Redo() {
        steps.RequestRedo();
        RunPending();
    }
    // A command carried out as the executor carries it out, as its own undo step.
    void DoRecorded(std::unique_ptr<EditorOperation> record) {
        edits.PushUndoBoundary();
        record->CaptureCursorBefore(layout.get());
        ASSERT_EQ(layout->DoOperation(record.get()), 1);
        edits.Record(std::move(record));
        RunPending();
    }
    // F4, or a numbered formula in the line of the caret: a new object, as its own undo step.
    void InsertFormula() { InsertObject(Editor::kFormulaObject); }
    void InsertNumberedFormula() { InsertObject(Editor::kScribedFormulaObject); }
    void InsertObject(int kind) {
        edits.PushUndoBoundary();
        auto record = std::make_unique<CreateObjectOperation>(kind, u"", u"", u"", 0, 0);
        record->CaptureCursorBefore(layout.get());
        ASSERT_NE(kind == Editor::kFormulaObject ? layout->InsertFormula(0, record.get())
                                                 : layout->InsertScribedFormula(0, record.get()),
                  nullptr);
        edits.Record(std::move(record));
    }

    // A picture as the picture command inserts it, its record holding a copy.
    void InsertPicture() {
        edits.PushUndoBoundary();
        auto record =
            std::make_unique<CreateObjectOperation>(Editor::kImageObject, u"", u"", u"", 0, 0);
        const documenttest::ProbeObject picture(Editor::kImageObject, 40);
        record->SetObject(&picture, 0);
        record->CaptureCursorBefore(layout.get());
        layout->InsertObject(picture.Clone(nullptr), record.get());
        edits.Record(std::move(record));
    }

    std::unique_ptr<Layout> layout;
    OperationHistory history;
    RecordedEdits edits;
    UndoRedoSteps steps;
};

// The printed form with the runs and paragraph records of the top-level paragraph blocks.
std::string Described(const Layout& layout) {
    std::string described = PrintLayout(layout);
    for (int i = 0; i < layout.GetCount(); ++i) {
        if (const auto* text = dynamic_cast<const Editor::Text*>(layout.GetElement(i))) {
            described += " {" + documenttest::PrintRuns(*text) + " / " +
                         documenttest::PrintParagraphs(*text) + "}";
        }
    }
    return described;
}

LOGFONTW Bold() {
    return MakeLogFont(u"Arial", -16, FW_BOLD, false);
}

using Key = void (*)(RecordedEdits&);

// The edit as its own undo step: its undo gives back the bytes before it, its redo those after
// it. Between the steps runs what the window runs after each event (nothing, or a layout pass).
void ExpectUndoneAndRedone(
    Session& s, const std::function<void()>& edit,
    const std::function<void()>& afterEvent = [] {}) {
    const Bytes before = s.Saved();
    const std::string describedBefore = Described(*s.layout);
    edit();
    afterEvent();
    const Bytes after = s.Saved();
    const std::string describedAfter = Described(*s.layout);
    s.Undo();
    afterEvent();
    EXPECT_TRUE(s.Saved() == before)
        << "undone: " << Described(*s.layout) << "\nbefore: " << describedBefore;
    s.Redo();
    afterEvent();
    EXPECT_TRUE(s.Saved() == after)
        << "redone: " << Described(*s.layout) << "\nafter: " << describedAfter;
}

void ExpectKeyUndoneAndRedone(Session& s, Key key, const std::function<void()>& afterEvent) {
    ExpectUndoneAndRedone(
        s, [&] { key(s.edits); }, afterEvent);
}

// Formats over a selection that runs from a paragraph into a table cell: the undo puts back the
// table with its cells' text.
TEST(UndoGivesBackTest, FormatsOverASelectionIntoATable) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<EditorOperation>()> record;
    };
    const Case cases[] = {
        {"bold",
         [] {
             return std::make_unique<ChangeFontOperation>(Bold(), 0, true, false,
                                                          FontAttributeMask::kWeight);
         }},
        {"line interval", [] { return std::make_unique<ChangeParDataOperation>(2.0f, -1, -1); }},
        {"centred", [] { return std::make_unique<DoOptionOperation>(7); }},
    };
    const char* documents[] = {
        R"("a^b" T2x2["|x"/"y"/"z"/"w"] "c")",
        R"("ab" T2x2["x"/"y"/"z"/"w|"] "c^d")",
        R"("a|b" T2x2["x"/"y"/"z"/"w"] "c^d")",
    };
    for (const char* document : documents) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " over " + document);
            Session s(document);
            ExpectUndoneAndRedone(s, [&] { s.DoRecorded(c.record()); });
        }
    }
}

struct ParagraphFormatCase {
    const char* name;
    std::function<std::unique_ptr<EditorOperation>()> record;
};

const ParagraphFormatCase kParagraphFormats[] = {
    {"line interval", [] { return std::make_unique<ChangeParDataOperation>(2.0f, -1, -1); }},
    {"offsets", [] { return std::make_unique<ChangeParDataOperation>(-1.0f, 40, 80); }},
    {"centred", [] { return std::make_unique<DoOptionOperation>(7); }},
    {"right aligned", [] { return std::make_unique<DoOptionOperation>(8); }},
};

// Paragraph formats in an empty paragraph (of the document, after a table, in a table cell), as
// it was made or after a format of its own: the undo gives the old format back.
TEST(UndoGivesBackTest, ParagraphFormatsInAnEmptyParagraph) {
    const char* documents[] = {R"("|")", R"("a" T1x1["x"] "|")", R"("a\u00b6|")",
                               R"("" T2x2["|"/""/""/""] "")"};
    for (const char* document : documents) {
        for (const bool formatted : {false, true}) {
            for (const ParagraphFormatCase& c : kParagraphFormats) {
                SCOPED_TRACE(std::string(c.name) + " in " + document +
                             (formatted ? " formatted before" : ""));
                Session s(document);
                if (formatted) {
                    s.DoRecorded(std::make_unique<DoOptionOperation>(7));
                    s.DoRecorded(std::make_unique<ChangeParDataOperation>(1.5f, 20, 60));
                }
                ExpectUndoneAndRedone(s, [&] { s.DoRecorded(c.record()); });
            }
        }
    }
}

// Paragraph formats while a captioned picture is active go to its caption: the undo gives the
// caption's old format back, and the redo the new one.
TEST(UndoGivesBackTest, ParagraphFormatsInACaption) {
    for (const ParagraphFormatCase& c : kParagraphFormats) {
        SCOPED_TRACE(c.name);
        Session s(R"("a|b")");
        s.edits.PushUndoBoundary();
        auto captioned = std::make_unique<CreateObjectOperation>(Editor::kScribedImageObject, u"",
                                                                 u"", u"", 0, 1);
        captioned->CaptureCursorBefore(s.layout.get());
        s.layout->InsertScribedImage(1, 0);
        s.edits.Record(std::move(captioned));
        s.edits.TypeChar(u'x', 0, 0, true);
        ASSERT_TRUE(s.layout->IsActiveObjectScribed());
        ExpectUndoneAndRedone(s, [&] { s.DoRecorded(c.record()); });
    }
}

// Formats at the caret or over a selection in a table cell (of a one-cell table, whose caret
// cell is its whole cell block, of a larger table, of a table in a cell): the undo gives the cell
// its content and its default fonts back.
TEST(UndoGivesBackTest, FormatsInATableCell) {
    const ParagraphFormatCase formats[] = {
        {"bold",
         [] {
             return std::make_unique<ChangeFontOperation>(Bold(), 0, true, false,
                                                          FontAttributeMask::kWeight);
         }},
        {"a font without attributes",
         [] { return std::make_unique<ChangeFontOperation>(Bold(), 0x123, false, true, 0); }},
        {"line interval", [] { return std::make_unique<ChangeParDataOperation>(2.0f, -1, -1); }},
        {"centred", [] { return std::make_unique<DoOptionOperation>(7); }},
    };
    const char* documents[] = {
        R"("" T1x1["|"] "")",
        "\"a\" T1x1[\"x\xC2\xB6|\"] \"b\"",
        R"("" T1x1["x^yz|w"] "")",
        R"("a" T2x2["x"/"y^z|"/""/"w"] "b")",
        R"("" T1x2["x"/"" T2x1["u"/"|"] "v"] "")",
    };
    for (const char* document : documents) {
        for (const ParagraphFormatCase& c : formats) {
            SCOPED_TRACE(std::string(c.name) + " in " + document);
            Session s(document);
            ExpectUndoneAndRedone(s, [&] { s.DoRecorded(c.record()); });
        }
    }
}

// The first symbol or object put into a cell of a table the insert command made: its undo
// gives the cell back as the command made it, and its redo puts it in again.
TEST(UndoGivesBackTest, EditsInANewTableCell) {
    struct Case {
        const char* name;
        void (*edit)(Session&);
    };
    const Case cases[] = {
        {"a letter", [](Session& s) { s.edits.TypeChar(u'a', 0, 0, true); }},
        {"Enter", [](Session& s) { s.edits.TypeEnter(true); }},
        {"a formula", [](Session& s) { s.InsertFormula(); }},
        {"a numbered formula", [](Session& s) { s.InsertNumberedFormula(); }},
        {"a picture", [](Session& s) { s.InsertPicture(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s(R"("a|")");
        s.DoRecorded(std::make_unique<CreateTableOperation>(2, 2));
        ASSERT_EQ(PrintLayout(*s.layout), R"("a" T2x2["|"/""/""/""] "")");
        ExpectUndoneAndRedone(s, [&] { c.edit(s); });
    }
}

// Delete and Backspace that remove nothing (at the end and the start of a document and of a
// cell), and a letter typed over selected cells, which empties them first: the undo gives back
// the paragraphs' formats, also of an empty centred paragraph.
TEST(UndoGivesBackTest, DeletionsInCentredParagraphs) {
    struct Case {
        const char* name;
        const char* document;
        bool selectTwoCells;
        void (*key)(RecordedEdits&);
    };
    const auto deleteKey = [](RecordedEdits& e) { e.DeleteRange(true); };
    const auto backspace = [](RecordedEdits& e) { e.TypeBackspace(true); };
    const auto letter = [](RecordedEdits& e) { e.TypeChar(u'x', 0, 0, true); };
    const Case cases[] = {
        {"Delete at the document's end", R"("|")", false, deleteKey},
        {"Backspace at the document's start", R"("|")", false, backspace},
        {"Delete at a cell's end", R"("" T2x2["|"/""/""/""] "")", false, deleteKey},
        {"Backspace at a cell's start", R"("" T2x2["|"/""/""/""] "")", false, backspace},
        {"a letter over two empty cells", R"("" T2x2["|"/""/""/""] "")", true, letter},
        {"a letter over two cells", R"("" T2x2["ab|"/"c"/""/""] "")", true, letter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s(c.document);
        s.DoRecorded(std::make_unique<DoOptionOperation>(7));
        if (c.selectTwoCells) s.layout->MoveCaretRight(1, 0, 0);
        ExpectUndoneAndRedone(s, [&] {
            c.key(s.edits);
            s.RunPending();
        });
    }
}

// A table inserted into a paragraph with a format of its own (empty, at its start, in its
// middle): the paragraph keeps the format on both sides of the table, and the undo gives it
// back as it was.
TEST(UndoGivesBackTest, ATableInAFormattedParagraph) {
    const char* documents[] = {"\"a\xC2\xB6|\"", R"("|ab")", R"("a|b")", R"("ab|")"};
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        Session s(document);
        // The formats select the paragraph; the caret then goes back where it stood.
        NoOperation caret;
        caret.CaptureCursorBefore(s.layout.get());
        s.DoRecorded(std::make_unique<DoOptionOperation>(8));
        s.DoRecorded(std::make_unique<ChangeParDataOperation>(2.0f, 40, 80));
        ASSERT_TRUE(caret.RestoreCursorBefore(s.layout.get()));
        ExpectUndoneAndRedone(s,
                              [&] { s.DoRecorded(std::make_unique<CreateTableOperation>(2, 1)); });
    }
}

// Two cells selected, emptied by a letter typed over them, which goes into the caret cell while
// the two stay selected: a copy of the cells holds the letter, a cut and a paste give the
// document back, and the undo of a line interval there too.
TEST(UndoGivesBackTest, CellsSelectedAfterALetterTypedOverThem) {
    const auto select = [] {
        auto s = std::make_unique<Session>(R"("" T2x2["a|"/"b"/"c"/"d"] "")");
        s->layout->MoveCaretRight(1, 0, 0);
        s->edits.TypeChar(u'x', 0, 0, true);
        s->RunPending();
        return s;
    };
    {
        SCOPED_TRACE("cut and paste");
        auto s = select();
        const Bytes before = s->Saved();
        auto copied = s->layout->MakeFragment();
        s->edits.CopySelectionTo(*copied);
        std::string copy = PrintLayout(*copied);
        std::erase_if(copy, [](char c) { return c == '|' || c == '^'; });
        EXPECT_EQ(copy, R"("" T2x1[""/"x"] "")");
        s->edits.DeleteSelection();
        Editor::FragmentInsertParams paste;
        paste.fragment = copied.get();
        s->edits.InsertFragment(paste, true);
        s->RunPending();
        EXPECT_TRUE(s->Saved() == before) << Described(*s->layout);
    }
    {
        SCOPED_TRACE("line interval");
        auto s = select();
        const Bytes before = s->Saved();
        s->DoRecorded(std::make_unique<ChangeParDataOperation>(2.0f, -1, -1));
        s->Undo();
        EXPECT_TRUE(s->Saved() == before) << Described(*s->layout);
    }
}

// Ctrl+Home, then Ctrl+Shift+End: the copy holds the whole document, and a cut followed by a
// paste gives it back.
TEST(UndoGivesBackTest, AKeyboardSelectionAcrossBlocksCopiesWhatItShows) {
    Session s(R"("a|b" T2x2["x"/"y"/"z"/"w"] "c")");
    const Bytes before = s.Saved();
    s.layout->MoveToStart(0);
    s.layout->SetCaretToEnd();
    auto copied = s.layout->MakeFragment();
    s.edits.CopySelectionTo(*copied);
    std::string copy = PrintLayout(*copied);
    std::erase_if(copy, [](char c) { return c == '|' || c == '^'; });
    EXPECT_EQ(copy, R"("ab" T2x2["x"/"y"/"z"/"w"] "c")");
    s.edits.DeleteSelection();
    EXPECT_EQ(PrintLayout(*s.layout), R"("|")");
    Editor::FragmentInsertParams paste;
    paste.fragment = copied.get();
    s.edits.InsertFragment(paste, true);
    s.RunPending();
    EXPECT_TRUE(s.Saved() == before) << Described(*s.layout);
}

// A picture inserted in front of an active formula or numbered formula, as the insert command
// does: its undo removes the picture, and its redo puts back that one picture.
TEST(UndoGivesBackTest, APictureBeforeAnActiveFormula) {
    struct Case {
        const char* name;
        void (*insert)(Session&);
        const char* inserted;
    };
    const Case cases[] = {
        {"formula", [](Session& s) { s.InsertFormula(); }, R"("a{2}|{1}b")"},
        {"numbered formula", [](Session& s) { s.InsertNumberedFormula(); },
         R"("a{2}|{5:"(1.1)|"}b")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s(R"("a|b")");
        c.insert(s);
        const Bytes before = s.Saved();

        s.InsertPicture();
        const Bytes after = s.Saved();
        ASSERT_EQ(PrintLayout(*s.layout), c.inserted);

        s.Undo();
        EXPECT_TRUE(s.Saved() == before) << Described(*s.layout);
        s.Redo();
        EXPECT_TRUE(s.Saved() == after) << Described(*s.layout);
    }
}

// Keys at the start of a run: what they put there joins the run when it has the run's format,
// so that the undo of a later key, which joins runs of one format, gives the document back.
TEST(UndoGivesBackTest, KeysAtTheStartOfARun) {
    struct Case {
        const char* name;
        const char* document;
        void (*key)(RecordedEdits&);
        const char* runs;
    };
    const Case cases[] = {
        {"Enter at a paragraph's start", R"("|ab")", [](RecordedEdits& e) { e.TypeEnter(true); },
         "3"},
        {"a letter over a selection at the start", R"("|a^b")",
         [](RecordedEdits& e) { e.TypeChar(u'x', 0, 0, true); }, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s(c.document);
        c.key(s.edits);
        const auto& text = static_cast<const Editor::Text&>(*s.layout->GetElement(0));
        EXPECT_EQ(documenttest::PrintRuns(text), c.runs);
        const Bytes before = s.Saved();
        s.edits.TypeChar(u'y', 0, 0, true);
        s.Undo();
        EXPECT_TRUE(s.Saved() == before) << Described(*s.layout);
    }
}

// Keys after a character format: the undo gives back the characters with their format and
// leaves the block's formats as they were; the redo types with the format again.
TEST(UndoGivesBackTest, KeysAfterACharacterFormat) {
    struct Case {
        const char* name;
        // The format goes to the selection, or waits for the next symbol without one.
        const char* document;
        Key key;
    };
    const Case cases[] = {
        {"Backspace over a bold letter", R"("a^bc|d")",
         [](RecordedEdits& e) { e.TypeBackspace(true); }},
        {"Enter", R"("ab|c")", [](RecordedEdits& e) { e.TypeEnter(true); }},
        {"a letter", R"("ab|c")", [](RecordedEdits& e) { e.TypeChar(u'x', 0, 0, true); }},
        {"Enter in an empty paragraph", R"("|")", [](RecordedEdits& e) { e.TypeEnter(true); }},
        {"a letter in an empty paragraph", R"("|")",
         [](RecordedEdits& e) { e.TypeChar(u'x', 0, 0, true); }},
        // Objects other than a formula take the format waiting for the next symbol too.
        {"a captioned picture", R"("ab|c")",
         [](RecordedEdits& e) {
             e.PushUndoBoundary();
             e.DoAndRecord(std::make_unique<CreateObjectOperation>(Editor::kScribedImageObject, u"",
                                                                   u"", u"", 0, 1));
         }},
        {"a numbered formula", R"("ab|c")",
         [](RecordedEdits& e) {
             e.PushUndoBoundary();
             e.DoAndRecord(std::make_unique<CreateObjectOperation>(Editor::kScribedFormulaObject,
                                                                   u"", u"", u"", 1, 0));
         }},
        {"a formula", R"("ab|c")",
         [](RecordedEdits& e) {
             e.PushUndoBoundary();
             e.DoAndRecord(std::make_unique<CreateObjectOperation>(Editor::kFormulaObject, u"", u"",
                                                                   u"", 0, 0));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s(c.document);
        s.DoRecorded(std::make_unique<ChangeFontOperation>(
            MakeLogFont(u"Courier New", -20, FW_BOLD, true), 0, true, false, -1));
        s.layout->MoveCaretToSelectionEnd();
        s.layout->CollapseSelection();
        ExpectKeyUndoneAndRedone(s, c.key, [] {});
    }
}

// A letter or Enter typed in a new format at the start of a paragraph or into an empty one, with
// the window's layout passes in between: each pass makes the block's default format that of its
// first symbol, the typed one, until the undo. The undo gives back the default format and the
// empty run's format the block had, and the redo types the symbol in its format again.
TEST(UndoGivesBackTest, KeysAfterACharacterFormatWithLayoutPasses) {
    struct Case {
        const char* name;
        const char* document;
        Key key;
    };
    const Case cases[] = {
        {"a letter at the start", R"("|ab")",
         [](RecordedEdits& e) { e.TypeChar(u'x', 0, 0, true); }},
        {"Enter at the start", R"("|ab")", [](RecordedEdits& e) { e.TypeEnter(true); }},
        {"a letter in an empty paragraph", R"("|")",
         [](RecordedEdits& e) { e.TypeChar(u'x', 0, 0, true); }},
        {"Enter in an empty paragraph", R"("|")", [](RecordedEdits& e) { e.TypeEnter(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptFakeEngine engine;
        const ScriptEngineScope scope(engine);
        RecordingDeviceContext dc;
        Session s(c.document);
        s.layout->SetWidth(16000, 1);
        const auto layOut = [&] { s.layout->Recalc(&dc, 0, 0, 0); };
        layOut();
        s.DoRecorded(std::make_unique<ChangeFontOperation>(
            MakeLogFont(u"Courier New", -20, FW_BOLD, true), 0, true, false, -1));
        layOut();
        ExpectKeyUndoneAndRedone(s, c.key, layOut);
    }
}

// A new empty formula taken away again by Backspace or Delete, after a letter or alone: the undo
// gives the formula back in the format it had, not in the letter's or the block's default.
TEST(UndoGivesBackTest, KeysThatTakeAwayAnEmptyFormula) {
    struct Case {
        const char* name;
        const char* document;
        Key key;
    };
    const Case cases[] = {
        {"Backspace after a letter", R"("b|")", [](RecordedEdits& e) { e.TypeBackspace(true); }},
        {"Delete after a letter", R"("b|")", [](RecordedEdits& e) { e.DeleteRange(true); }},
        {"Backspace alone", R"("|")", [](RecordedEdits& e) { e.TypeBackspace(true); }},
        {"Delete alone", R"("|")", [](RecordedEdits& e) { e.DeleteRange(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s(c.document);
        s.InsertFormula();
        ExpectKeyUndoneAndRedone(s, c.key, [] {});
    }
}

// A character format chosen with no selection while a formula is active formats the formula
// whole: its undo gives back the formula's fonts and its symbol's format, and its redo formats
// it again.
TEST(UndoGivesBackTest, ACharacterFormatOfTheActiveFormula) {
    const std::pair<const char*, void (*)(Session&)> formulas[] = {
        {"an empty formula", [](Session&) {}},
        {"a formula with a letter", [](Session& s) { s.edits.TypeChar(u'x', 0, 0, true); }},
    };
    for (const auto& [name, fill] : formulas) {
        SCOPED_TRACE(name);
        Session s(R"("a|b")");
        s.InsertFormula();
        fill(s);
        ExpectKeyUndoneAndRedone(
            s,
            [](RecordedEdits& e) {
                e.PushUndoBoundary();
                e.DoAndRecord(std::make_unique<ChangeFontOperation>(
                    MakeLogFont(u"Courier New", -20, FW_BOLD, true), 0xFF, true, true, -1));
            },
            [] {});
    }
}

// File New, "ab ", F4, "sinx", each key followed by the window's layout pass, which turns "sin"
// into a function: Undo after Undo takes every key back, to the empty document, and then there
// is nothing left to undo; Redo after Redo types it all again.
TEST(UndoGivesBackTest, TypingAFunctionNameInAFormula) {
    ScriptFakeEngine engine;
    const ScriptEngineScope scope(engine);
    RecordingDeviceContext dc;
    Session s(R"("|")");
    s.layout->SetWidth(16000, 1);
    const auto layOut = [&] { s.layout->Recalc(&dc, 0, 0, 0); };
    layOut();
    const Bytes empty = s.Saved();
    for (char16_t c : std::u16string(u"ab ")) {
        s.edits.TypeChar(c, 0, 0, true);
        layOut();
    }
    s.InsertFormula();
    layOut();
    for (char16_t c : std::u16string(u"sinx")) {
        s.edits.TypeChar(c, 0, 0, true);
        layOut();
    }
    const Bytes typed = s.Saved();
    const std::string describedTyped = Described(*s.layout);

    for (int press = 0; press < 20 && s.history.CanUndo(); ++press) {
        s.Undo();
        layOut();
    }
    EXPECT_FALSE(s.history.CanUndo());
    EXPECT_TRUE(s.Saved() == empty) << "undone: " << Described(*s.layout);
    for (int press = 0; press < 20 && s.history.CanRedo(); ++press) {
        s.Redo();
        layOut();
    }
    EXPECT_TRUE(s.Saved() == typed)
        << "redone: " << Described(*s.layout) << "\ntyped: " << describedTyped;
}

// A drag from the text into the formula after it: the formula at the caret is active and the
// text before it is selected. Cut copies the selected text and deletes that text, not the
// formula; its undo gives the text back.
TEST(UndoGivesBackTest, CutWithAnActiveFormulaAtTheCaret) {
    Session s(R"("ab|")");
    s.InsertFormula();
    s.edits.TypeChar(u's', 0, 0, true);
    documenttest::CaretText(*s.layout)->SetAnchor(1);
    ASSERT_EQ(PrintLayout(*s.layout), R"("a^b|{1}")");
    ASSERT_NE(s.layout->GetActiveObject(), nullptr);
    const Bytes before = s.Saved();

    auto copied = s.layout->MakeFragment();
    s.edits.CopySelectionTo(*copied);
    std::string copy = PrintLayout(*copied);
    std::erase_if(copy, [](char c) { return c == '|' || c == '^'; });
    EXPECT_EQ(copy, R"("b")");
    s.edits.DeleteSelection();
    EXPECT_EQ(PrintLayout(*s.layout), R"("a|{1}")");
    EXPECT_NE(s.layout->GetFirstFormulaObject(), nullptr);
    const Bytes cut = s.Saved();
    s.Undo();
    EXPECT_TRUE(s.Saved() == before) << Described(*s.layout);
    s.Redo();
    EXPECT_TRUE(s.Saved() == cut) << Described(*s.layout);
}

}  // namespace
