/*
 * Runs one EditorOperation at a time against a Layout built from a short text form and compares
 * what the document holds around each step. A RoundTrip row supplies the starting document, a
 * setup, a factory for the record and the action; the parameterized test takes snapshots before
 * and after the action and compares them with the state after each undo and redo. The order
 * matters: make the record, capture the cursor, act, capture the cursor again, and run pending
 * work before comparing. The UndoMendsTest cases build their records by hand, for objects standing
 * side by side and for a record freed early.
 */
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
#include "formula/interface/ElementType.h"
#include "formula/row/MESequence.h"
#include "platform/LogFont.h"
#include "shell/operations/FormatOperations.h"
#include "shell/operations/FragmentOperations.h"
#include "shell/operations/InsertionOperations.h"
#include "shell/operations/TypingOperations.h"
#include "support/DocumentPrinter.h"
#include "support/ElementPrinter.h"
#include "support/KeyScript.h"
#include "support/LayoutRecordBytes.h"
#include "support/ProbeObject.h"
#include "support/TextKeyScript.h"

// Each kind of record done as the editing window does it, then undone, redone and undone again
// by the executor: the document must come back to what it was before and after the action.

namespace {

using documenttest::BuildLayout;
using documenttest::BuildStyledLayout;
using documenttest::CaretText;
using documenttest::PrintLayout;
using Editor::FormulaObject;
using Editor::FragmentInsertParams;
using Editor::Layout;
using Editor::Text;

// The rows of the formulas of a layout's paragraph blocks, without carets.
std::string FormulaRows(const Layout& layout) {
    std::string printed;
    for (int i = 0; i < layout.GetCount(); ++i) {
        // Blocks that are not Text are skipped together with whatever formulas they hold; a change
        // inside those shows in the saved bytes instead.
        const auto* text = dynamic_cast<const Text*>(layout.GetElement(i));
        if (!text) continue;
        for (auto* object = text->GetFirstObject(); object; object = object->GetNext()) {
            if (const auto* formula = dynamic_cast<const FormulaObject*>(object)) {
                // Each formula adds one space and its printed row, so an empty formula followed by
                // one holding x and y gives " S[] S[x,y]". The order is that of the objects in the
                // text.
                printed += " " + formulatest::PrintElement(*formula->GetRootRow());
            }
        }
    }
    // The row printer marks the caret too. An active formula and an inactive one with the same
    // content have to print alike, so the mark is taken out of the finished string.
    std::erase_if(printed, [](char c) { return c == '|'; });
    return printed;
}

// What a document holds, without caret and selection: blocks, style runs and paragraph records
// of its paragraph blocks, and the rows of its formulas.
std::string Content(const Layout& layout) {
    std::string printed = PrintLayout(layout);
    // Dropping both marks makes "a^bc|d" and "abcd" equal, so a caret that ends up elsewhere does
    // not count as a change of content. A literal | or ^ in the text would be dropped as well, so
    // test documents should not rely on one.
    std::erase_if(printed, [](char c) { return c == '|' || c == '^'; });
    for (int i = 0; i < layout.GetCount(); ++i) {
        const auto* text = dynamic_cast<const Text*>(layout.GetElement(i));
        if (!text) continue;
        printed += " runs[" + documenttest::PrintRuns(*text) + "] paragraphs[" +
                   documenttest::PrintParagraphs(*text) + "]";
    }
    // PrintLayout shows a formula only as a number in braces, such as {1}. Without the rows, a
    // letter typed into a formula would leave this string unchanged and the round trip would stop
    // at its check that the action did something.
    return printed + FormulaRows(layout);
}

// The editing window's next pending-work step: an insertion kept by undo is made.
void RunPendingWork(Layout& layout) {
    // Does nothing when no insertion is kept, so it can follow every undo and redo whatever the
    // kind of record. The null argument means that no record takes part in the insertion.
    if (layout.HasKeptFragment()) layout.InsertKeptFragment(nullptr);
}

// A formula inserted at the caret with the keys typed into it, left active.
FormulaObject* TypedFormula(Layout& layout, std::string_view keys) {
    // No record is passed, so the formula belongs to the starting state and not to the action
    // under test. The result is used at once without a check: the caret must stand where a formula
    // can be inserted.
    auto* formula = static_cast<FormulaObject*>(layout.InsertFormula(0, nullptr));
    formulatest::PlayKeys(*formula->GetRootRow(), keys, &layout.GetNotation());
    return formula;
}

// The negative height asks for a character height of 20 units rather than a cell height. The
// weight is what the records using this font select with kWeight.
LOGFONTW BoldFont() {
    return MakeLogFont(u"Arial", -20, FW_BOLD, false);
}

using Setup = std::function<void(Layout&)>;
// Carries the action out with the record, as the command does; the record is already made.
using Action = std::function<void(Layout&, EditorOperation&)>;

// Keys played into the document before the action.
Setup Keys(const char* keys) {
    // Only the pointer is captured, so the keys must outlive the setup; the table passes string
    // literals. A failed ASSERT here returns from the lambda alone, and the test body carries on.
    return [keys](Layout& l) { ASSERT_EQ(documenttest::PlayTextKeys(l, keys), ""); };
}

// The side is read from the record rather than repeated here, so the first insertion and a later
// redo work from the same value.
void CreateNumberedFormula(Layout& l, EditorOperation& op) {
    l.InsertScribedFormula(op.GetCreateParameter().numberSide, &op);
}

// The fragment must be in the record before this runs. DoOperation gets nothing but the record, so
// the action inserts the very content that redo will have to insert again.
void PasteFragment(Layout& l, EditorOperation& op) {
    FragmentInsertParams params;
    params.fragment = op.GetFragment();
    params.operation = &op;
    l.InsertFragment(params);
}

// Where the letter lands depends on what the setup left active: a formula's number or a picture's
// caption takes it here, with the same call that types into plain text.
void TypeLetter(Layout& l, EditorOperation& op) {
    l.TypeChar(op.GetChar(), 0, 0, 0, &l.GetNotation(), &op);
}

std::unique_ptr<EditorOperation> FormulaCreation() {
    return std::make_unique<CreateObjectOperation>(Editor::kFormulaObject, u"", u"", u"", 0, 0);
}

void CreateFormula(Layout& l, EditorOperation& op) {
    l.InsertFormula(0, &op);
}

// A picture creation that holds the picture, as the insert command records it.
std::unique_ptr<EditorOperation> PictureCreation() {
    auto op = std::make_unique<CreateObjectOperation>(Editor::kImageObject, u"", u"", u"", 0, 0);
    // This picture is destroyed when the function returns, while InsertPictureCopy reads the
    // object from the record later. The case therefore depends on the record keeping an object of
    // its own.
    const documenttest::ProbeObject picture(Editor::kImageObject, 40);
    op->SetObject(&picture, 0);
    return op;
}

void InsertPictureCopy(Layout& l, EditorOperation& op) {
    // The layout gets a clone and the record keeps its own object, which redo needs to make the
    // picture once more after undo has removed it.
    l.InsertObject(op.GetObject()->Clone(nullptr), &op);
}

// One row of the table: a document, what is done to it first, and the action whose undo and redo
// are tested. Whatever setup changes is part of the state that undo must restore, since the first
// snapshot is taken after it.
struct RoundTrip {
    const char* name;
    // In this form | is the caret and ^ the other end of a selection, so "a^bc|d" has "bc"
    // selected.
    const char* start;
    Setup setup;
    // A factory and not a finished record: rows are copied into the vector and into the test
    // parameters, which a unique_ptr member would prevent. It also gives each test a record of its
    // own.
    std::function<std::unique_ptr<EditorOperation>()> record;
    Action act;
};

// Each row becomes a separate test. Names must stay distinct once CaseName has converted them,
// because the test framework refuses duplicates, and an action must change the content apart from
// the caret or its test stops before the first undo.
std::vector<RoundTrip> EveryKind() {
    auto none = [](Layout&) {};
    return {
        {"typed letter", R"("ab|c")", none,
         [] { return std::make_unique<TypeTextOperation>(u'x', false, 0); },
         [](Layout& l, EditorOperation& op) {
             l.TypeChar(op.GetChar(), 0, 0, 0, &l.GetNotation(), &op);
         }},
        {"typed Enter", R"("ab|c")", none,
         [] { return std::make_unique<TypeTextOperation>(u'\r', false, 0); },
         [](Layout& l, EditorOperation& op) {
             int handled = 1;
             l.NewParagraph(&handled, 0, &op);
         }},
        {"typed into a formula", R"("a|b")", [](Layout& l) { TypedFormula(l, "x"); },
         [] { return std::make_unique<TypeTextOperation>(u'y', false, 0); },
         [](Layout& l, EditorOperation& op) {
             // The formula made by the setup is still active, so this ordinary typing call adds y
             // to its row after x instead of to the paragraph.
             l.TypeChar(op.GetChar(), 0, 0, 0, &l.GetNotation(), &op);
         }},
        {"Delete", R"("a|bc")", none, [] { return std::make_unique<TypeDeleteOperation>(); },
         [](Layout& l, EditorOperation& op) {
             // Delete puts what it removes into this fragment, and only then is it moved into the
             // record. Without it the record would have nothing from which undo could put the text
             // back.
             auto removed = l.MakeFragment();
             l.Delete(&op, removed.get());
             op.SetFragment(std::move(removed));
         }},
        {"Delete over blocks", R"("a^b" T2x1["x"/"y"] "c|d")",
         [](Layout& l) { l.JoinSelectionAcrossBlocks(); },
         [] { return std::make_unique<TypeDeleteOperation>(); },
         [](Layout& l, EditorOperation& op) {
             // The selection runs from the first paragraph over the table into the last one. The
             // setup has already joined it across the blocks, so this deletion takes all of it in
             // one step.
             auto removed = l.MakeFragment();
             l.Delete(&op, removed.get());
             op.SetFragment(std::move(removed));
         }},
        {"Backspace", R"("ab|c")", none, [] { return std::make_unique<TypeBackspaceOperation>(); },
         [](Layout& l, EditorOperation& op) {
             auto removed = l.MakeFragment();
             l.Backspace(&op, removed.get());
             op.SetFragment(std::move(removed));
         }},
        {"Backspace in a formula", R"("a|b")", [](Layout& l) { TypedFormula(l, "xy"); },
         [] { return std::make_unique<TypeBackspaceOperation>(); },
         [](Layout& l, EditorOperation& op) {
             auto removed = l.MakeFragment();
             l.Backspace(&op, removed.get());
             op.SetFragment(std::move(removed));
         }},
        {"formula created", R"("ab|c")", none, FormulaCreation, CreateFormula},
        {"formula created in an empty paragraph", R"("|")", none, FormulaCreation, CreateFormula},
        {"picture created from its copy", R"("ab|c")", none, PictureCreation, InsertPictureCopy},
        {"picture created in an empty paragraph", R"("|")", none, PictureCreation,
         InsertPictureCopy},
        {"font changed", R"("a^bc|d")", none,
         [] {
             return std::make_unique<ChangeFontOperation>(BoldFont(), RGB(200, 0, 0), true, false,
                                                          FontAttributeMask::kWeight | 0x8000);
         },
         [](Layout& l, EditorOperation& op) {
             // The copy has to be taken before SetCharFormat changes the selection, because undo
             // replaces the changed text with this saved content.
             auto saved = l.MakeFragment();
             l.CopySelection(saved.get(), 0);
             op.SetFragment(std::move(saved));
             // SetCharFormat takes the colour by pointer, so the value needs a variable to stand
             // in.
             const COLORREF color = op.GetColor();
             l.SetCharFormat(op.GetFont(), &color, op.GetFontMask(), op.GetWithText(),
                             op.GetWithFormula(), &op);
         }},
        {"pasted", R"("a|b")", none,
         [] {
             auto op = std::make_unique<PasteOperation>();
             // The pasted content has a paragraph end and a table, so the insertion splits the
             // paragraph at the caret and spreads over several blocks. Unlike the fragments of
             // deletions, it is set before the action.
             op->SetFragment(BuildLayout("\"x\u00b6y\" T1x1[\"z\"] \"w\""));
             return op;
         },
         PasteFragment},
        {"table created", R"("ab|cd")", none,
         [] { return std::make_unique<CreateTableOperation>(2, 1); },
         [](Layout& l, EditorOperation& op) {
             // The record itself is not passed on. What it knows at the first undo is its two
             // sizes and the cursors captured before and after.
             FragmentInsertParams params;
             params.deleteBlockSelection = 1;
             l.InsertTable(op.GetCols(), op.GetRows(), l.GetWidth(), 0, params);
         }},
        {"table created in a cell", R"("a" T1x1["b|c"] "d")", none,
         [] { return std::make_unique<CreateTableOperation>(1, 2); },
         [](Layout& l, EditorOperation& op) {
             FragmentInsertParams params;
             params.deleteBlockSelection = 1;
             l.InsertTable(op.GetCols(), op.GetRows(), l.GetWidth(), 0, params);
         }},
        // The commands that save what they change first do it as the executor does.
        {"paragraphs formatted", "\"a\u00b6b^c\u00b6d|e\u00b6f\"", none,
         [] { return std::make_unique<ChangeParDataOperation>(1.5f, 10, -1); },
         [](Layout& l, EditorOperation& op) { l.DoOperation(&op); }},
        {"paragraphs centred", "\"a\u00b6b^c\u00b6d|e\u00b6f\"", none,
         [] { return std::make_unique<DoOptionOperation>(7); },
         [](Layout& l, EditorOperation& op) { l.DoOperation(&op); }},
        // One paragraph, whose end lies outside what the command selects: first, inside and
        // last of its block.
        {"one paragraph formatted", "\"a|b\u00b6c\"", none,
         [] { return std::make_unique<ChangeParDataOperation>(2.0f, 0, 12); },
         [](Layout& l, EditorOperation& op) { l.DoOperation(&op); }},
        {"one paragraph centred", "\"a\u00b6b|c\u00b6d\"", none,
         [] { return std::make_unique<DoOptionOperation>(7); },
         [](Layout& l, EditorOperation& op) { l.DoOperation(&op); }},
        {"last paragraph right aligned", "\"a\u00b6bc|\" T1x1[\"x\"] \"d\"", none,
         [] { return std::make_unique<DoOptionOperation>(8); },
         [](Layout& l, EditorOperation& op) { l.DoOperation(&op); }},
        {"paragraphs around a table formatted", "\"a\u00b6b^c\" T1x1[\"x\"] \"d|e\u00b6f\"",
         [](Layout& l) { l.JoinSelectionAcrossBlocks(); },
         [] { return std::make_unique<ChangeParDataOperation>(1.5f, 8, 4); },
         [](Layout& l, EditorOperation& op) { l.DoOperation(&op); }},
        {"table column inserted", R"("a" T2x1["x"/"|y"] "b")",
         [](Layout& l) { l.SetWidth(6000, 1); },
         [] { return std::make_unique<DoOptionOperation>(2); },
         [](Layout& l, EditorOperation& op) { l.DoOperation(&op); }},
        {"table row removed", R"("a" T1x2["x"/"|y"] "b")", none,
         [] { return std::make_unique<DoOptionOperation>(5); },
         [](Layout& l, EditorOperation& op) { l.DoOperation(&op); }},
        {"element inserted", R"("a|b")", [](Layout& l) { TypedFormula(l, "x"); },
         [] { return std::make_unique<InsertMEObjectOperation>(MEObjectParameter(1)); },
         [](Layout& l, EditorOperation& op) { l.InsertMEObject(op.GetElementParameter(), &op); }},
        {"matrix row appended", R"("a|")", [](Layout& l) { TypedFormula(l, "<I:12:0:2:2>b"); },
         [] { return std::make_unique<DoOptionOperation>(1); },
         [](Layout& l, EditorOperation& op) { l.RunTableCommand(op.GetDoOption(), &op); }},
        {"numbered formula created", R"("a|b")", none,
         [] { return std::make_unique<CreateObjectOperation>(5, u"", u"", u"", 1, 0); },
         CreateNumberedFormula},
        {"captioned picture created", R"("a|b")", none,
         [] { return std::make_unique<CreateObjectOperation>(6, u"", u"", u"", 0, 1); },
         [](Layout& l, EditorOperation& op) {
             // As with the created tables, the layout gets a value from the record but not the
             // record, so the first undo starts from the constructor's values and the captured
             // cursors.
             l.InsertScribedImage(op.GetCreateParameter().captionSide, 0);
         }},
        {"numbered formula created in a number", R"("a|b")", Keys("<NF:0><R>"),
         [] { return std::make_unique<CreateObjectOperation>(5, u"", u"", u"", 0, 0); },
         CreateNumberedFormula},
        {"letter typed in a number", R"("a|b")", Keys("<NF:0><R>"),
         [] { return std::make_unique<TypeTextOperation>(u'z', false, 0); }, TypeLetter},
        {"letter typed in a caption", R"("a|b")", Keys("<CP:1>ab"),
         [] { return std::make_unique<TypeTextOperation>(u'z', false, 0); }, TypeLetter},
        {"pasted into a number", R"("a|b")", Keys("<NF:0><R><R>"),
         [] {
             auto op = std::make_unique<PasteOperation>();
             op->SetFragment(BuildStyledLayout(R"("xy")"));
             return op;
         },
         PasteFragment},
    };
}

class UndoRoundTripTest : public testing::TestWithParam<RoundTrip> {};

// The printed content, for reading a failure, and the native bytes, which say everything.
struct Snapshot {
    std::string content;
    std::vector<uint8_t> bytes;
    // Both members must match. Equal text with different bytes still fails, which catches changes
    // the printers do not show.
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(Layout& layout) {
    return {Content(layout), documenttest::SaveBytes(layout)};
}

// The test framework finds this by name when a comparison fails. It gives the size instead of the
// bytes, so a failure that prints the same content twice means that only the saved bytes differ.
void PrintTo(const Snapshot& s, std::ostream* out) {
    *out << s.content << " (" << s.bytes.size() << " bytes)";
}

TEST_P(UndoRoundTripTest, UndoAndRedoGiveBackTheBytesBeforeAndAfter) {
    const RoundTrip& c = GetParam();
    auto layout = BuildStyledLayout(c.start);
    c.setup(*layout);
    const Snapshot before = Take(*layout);
    // Two empty saves would compare equal and make the byte comparison worthless.
    ASSERT_FALSE(before.bytes.empty());

    std::unique_ptr<EditorOperation> op = c.record();
    // The action moves the caret, so this state can only be captured now. The matching capture
    // must follow the action directly, before undo uses the record.
    op->CaptureCursorBefore(layout.get());
    c.act(*layout, *op);
    op->CaptureCursorAfter(layout.get());
    const Snapshot after = Take(*layout);
    // An action that did nothing would pass every comparison below. Content leaves out the caret,
    // so merely moving it does not count as a change.
    ASSERT_NE(before.content, after.content);

    // The second round undoes a document that redo produced, using a record that has already been
    // undone and redone. It fails if the first round used up or altered something the record still
    // needs.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(layout->UndoOperation(op.get()), 1) << round;
        // Must come before the snapshot: undo of the font change leaves the selection deleted
        // until its kept content is inserted.
        RunPendingWork(*layout);
        EXPECT_EQ(Take(*layout), before) << "undo " << round;
        EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "") << "undo " << round;

        ASSERT_EQ(layout->DoOperation(op.get()), 1) << round;
        RunPendingWork(*layout);
        EXPECT_EQ(Take(*layout), after) << "redo " << round;
        EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "") << "redo " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, UndoRoundTripTest, testing::ValuesIn(EveryKind()),
                         [](const testing::TestParamInfo<RoundTrip>& info) {
                             // Row names contain spaces, which are not allowed in a test name, so
                             // they are converted first.
                             return documenttest::CaseName(info.param.name);
                         });

// Backspace or Delete on an empty active formula removes the formula. Undo puts it back at the
// caret; the formula that has moved up to the caret keeps its content.
TEST(UndoMendsTest, AnEmptyFormulaRemovedByAKeyComesBackBesideTheNextFormula) {
    struct Case {
        const char* key;
        std::function<std::unique_ptr<EditorOperation>()> record;
        // The last parameter receives what the key removes, to be moved into the record
        // afterwards.
        void (*press)(Layout&, EditorOperation&, Layout*);
    };
    const Case cases[] = {
        {"Backspace", [] { return std::make_unique<TypeBackspaceOperation>(); },
         [](Layout& l, EditorOperation& op, Layout* removed) { l.Backspace(&op, removed); }},
        {"Delete", [] { return std::make_unique<TypeDeleteOperation>(); },
         [](Layout& l, EditorOperation& op, Layout* removed) { l.Delete(&op, removed); }},
    };
    for (const Case& c : cases) {
        auto layout = BuildStyledLayout(R"("a|b")");
        TypedFormula(*layout, "xy");
        // With the first formula still active, the next insertion would be aimed at it. Clearing
        // it leaves the caret in the text before that formula, so the empty one lands in front.
        CaretText(*layout)->ClearActiveObject();
        layout->InsertFormula(0, nullptr);  // empty, active, before the other
        ASSERT_EQ(PrintLayout(*layout), R"("a|{1}{1}b")") << c.key;
        // Both formulas print as {1} in the layout, so only the rows tell the empty one from its
        // neighbour and show their order.
        ASSERT_EQ(FormulaRows(*layout), " S[] S[x,y]") << c.key;

        std::unique_ptr<EditorOperation> op = c.record();
        op->CaptureCursorBefore(layout.get());
        auto removed = layout->MakeFragment();
        c.press(*layout, *op, removed.get());
        op->SetFragment(std::move(removed));
        op->CaptureCursorAfter(layout.get());
        ASSERT_EQ(PrintLayout(*layout), R"("a|{1}b")") << c.key;

        ASSERT_EQ(layout->UndoOperation(op.get()), 1) << c.key;
        EXPECT_EQ(PrintLayout(*layout), R"("a|{1}{1}b")") << c.key;
        // The same order as at the start: the empty formula is back in front, and x and y were
        // neither lost nor moved into it.
        EXPECT_EQ(FormulaRows(*layout), " S[] S[x,y]") << c.key;
        EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "") << c.key;
    }
}

// Undo of an object creation removes the object created, never another that stands at the
// caret; when nothing of the record's kind stands there, nothing is removed.
TEST(UndoMendsTest, UndoOfAnObjectCreationRemovesOnlyThatObject) {
    auto layout = BuildStyledLayout(R"("a|b")");
    TypedFormula(*layout, "xy");
    CaretText(*layout)->ClearActiveObject();
    const std::string before = Content(*layout);

    CreateObjectOperation created(Editor::kImageObject, u"", u"", u"", 0, 0);
    const documenttest::ProbeObject picture(Editor::kImageObject, 40);
    created.SetObject(&picture, 0);
    created.CaptureCursorBefore(layout.get());
    layout->InsertObject(created.GetObject()->Clone(nullptr), &created);
    created.CaptureCursorAfter(layout.get());
    // The caret stands after the picture, before the formula.
    ASSERT_EQ(PrintLayout(*layout), R"("a{2}|{1}b")");
    ASSERT_EQ(layout->UndoOperation(&created), 1);
    // The picture stood left of the caret and the formula right of it. The content includes the
    // formula's row, so this also shows that x and y survived.
    EXPECT_EQ(Content(*layout), before);

    // A formula creation whose formula is gone (the caret before a letter) removes nothing.
    auto plain = BuildStyledLayout(R"("ab|c")");
    CreateObjectOperation formula(Editor::kFormulaObject, u"", u"", u"", 0, 0);
    // The record claims a formula was made at this caret, where only letters stand. Undo still
    // answers 1 although it removes nothing.
    formula.CaptureCursorAfter(plain.get());
    ASSERT_EQ(plain->UndoOperation(&formula), 1);
    EXPECT_EQ(PrintLayout(*plain), R"("ab|c")");
}

// Undo of a font change deletes the changed selection and keeps the saved content for the next
// pending-work step. Whatever comes first (a keystroke that frees the undone record, a new
// document, or another undo), the kept insertion owns what it inserts.
TEST(UndoMendsTest, AKeptInsertionOutlivesTheRecordItCameFrom) {
    const std::string unchanged = Content(*BuildStyledLayout(R"("abcd")"));
    // Steps that run between the undo and the pending insertion, each on a fresh layout.
    const std::vector<std::pair<const char*, void (*)(Layout&)>> between = {
        {"nothing", [](Layout&) {}},
        {"typing", [](Layout& l) { l.TypeChar(u'z', 0, 0, 0, &l.GetNotation(), nullptr); }},
        {"New",
         [](Layout& l) {
             l.Clear();
             l.Normalize();
         }},
        {"another undo",
         [](Layout& l) {
             // This record and its fragment are gone when the lambda returns, so nothing the
             // layout still holds may refer to them. Only the cursor after is captured, which ties
             // the undo to the caret's present place.
             TypeDeleteOperation earlier;
             earlier.SetFragment(BuildLayout(R"("x")"));
             earlier.CaptureCursorAfter(&l);
             l.UndoOperation(&earlier);
         }},
    };
    for (const auto& [name, step] : between) {
        auto layout = BuildStyledLayout(R"("a^bc|d")");
        auto op = std::make_unique<ChangeFontOperation>(BoldFont(), 0, true, false,
                                                        FontAttributeMask::kWeight);
        op->CaptureCursorBefore(layout.get());
        auto saved = layout->MakeFragment();
        layout->CopySelection(saved.get(), 0);
        op->SetFragment(std::move(saved));
        // No colour is passed, and the 1 and 0 mean with text and without formulas, so only the
        // weight of "bc" changes.
        layout->SetCharFormat(op->GetFont(), nullptr, op->GetFontMask(), 1, 0, op.get());
        op->CaptureCursorAfter(layout.get());

        ASSERT_EQ(layout->UndoOperation(op.get()), 1) << name;
        // The undo has already answered 1, yet the text is not back until pending work runs. This
        // makes sure the steps really fall into that gap.
        ASSERT_TRUE(layout->HasKeptFragment()) << name;
        op.reset();  // the redo list cleared by the next action
        step(*layout);
        RunPendingWork(*layout);
        EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "") << name;
        // The other steps change the document themselves, so only the invariants can be checked
        // for them. The name is made a string because comparing two char pointers would compare
        // addresses.
        if (std::string(name) == "nothing") {
            EXPECT_EQ(Content(*layout), unchanged);
        }
    }
}

}  // namespace
