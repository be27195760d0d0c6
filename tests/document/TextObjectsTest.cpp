/*
 * Checks that the chain of embedded objects in a paragraph block stays in step with the
 * placeholders that stand for them in the text. A layout is usually built from a string such as
 * "a{2}|b", the block holding the caret is edited by direct calls or played keys, and the printed
 * text and chain are compared with the expected ones. Objects are reached by distances from the
 * head, and cursors pair an object with a position, so one edit has several places to correct. The
 * last tests turn to the active object, the insertion commands and the table commands.
 */
#include <gtest/gtest.h>

#include <vector>

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "support/DocumentPrinter.h"
#include "support/ProbeBlocks.h"
#include "support/ProbeObject.h"
#include "support/TextKeyScript.h"

namespace {

using documenttest::BuildStyledLayout;
using documenttest::CaretText;
using documenttest::PlayTextKeys;
using documenttest::PrintLayout;
using documenttest::PrintRuns;
using documenttest::PrintText;
using documenttest::ProbeObject;
using Editor::ExtObject;
using Editor::Text;

// The chain as positions and types: "2@2 3@4".
std::string PrintChain(const Text& text) {
    std::string out;
    // Only the head has a position of its own here; the others follow by adding up distances. For
    // "a{2}b{3}" the head is at 1 and its distance is 2, which prints "2@1 3@3". A wrong distance
    // therefore shows in the objects behind it, not in the one that holds it.
    int position = text.GetFirstObjectPos();
    for (const ExtObject* o = text.GetFirstObject(); o; o = o->GetNext()) {
        if (!out.empty()) out += ' ';
        out += std::to_string(o->GetType()) + "@" + std::to_string(position);
        position += o->GetDistanceToNext();
    }
    return out;
}

// One edit on a start text, with the text and the chain expected afterwards. The caret mark stays
// at 0 throughout, so the rows differ only in what happens to symbols and objects.
struct ChainCase {
    const char* name;
    const char* start;
    int pos;
    int n;  // > 0 deletes n symbols at pos, < 0 inserts -n symbols there
    const char* text;
    const char* chain;
};

// Positions count placeholders as one symbol. In the first row the objects stand at 2, 4 and 7;
// deleting five symbols from 0 takes the first two along and moves the third to 7 - 5 = 2. An
// insertion at a placeholder's own position goes in front of it, so two symbols at 1 move the head
// from 1 to 3 and the second object from 3 to 5.
const ChainCase kChainCases[] = {
    {"a range from before the head over two objects", R"("|ab{2}c{3}de{4}f")", 0, 5, R"("|de{4}f")",
     "4@2"},
    {"only the symbols between two objects", R"("|{2}abc{3}")", 1, 2, R"("|{2}c{3}")", "2@0 3@2"},
    {"symbols before the head", R"("|ab{2}")", 0, 1, R"("|b{2}")", "2@1"},
    {"the last object and the rest", R"("|a{2}bc")", 1, 3, R"("|a")", ""},
    {"every object", R"("|{2}{3}{4}")", 0, 3, R"("|")", ""},
    {"the middle object", R"("|{2}a{3}b{4}")", 2, 1, R"("|{2}ab{4}")", "2@0 4@3"},
    {"inserting at the head's placeholder", R"("|a{2}b{3}")", 1, -2, R"("|axx{2}b{3}")", "2@3 3@5"},
    {"inserting just before the second object", R"("|a{2}b{3}")", 3, -1, R"("|a{2}bx{3}")",
     "2@1 3@4"},
    {"inserting after the last object", R"("|a{2}b")", 3, -2, R"("|a{2}bxx")", "2@1"},
};

class ChainUpkeep : public testing::TestWithParam<ChainCase> {};

TEST_P(ChainUpkeep, FollowsInsertionsAndDeletions) {
    const ChainCase& c = GetParam();
    auto layout = BuildStyledLayout(c.start);
    Text* text = CaretText(*layout);
    if (c.n > 0) {
        text->DeleteSymbols(c.pos, c.n);
    } else {
        // The count is handed over by pointer, so it needs a variable of its own beside the codes.
        const std::u16string codes(static_cast<size_t>(-c.n), u'x');
        int count = -c.n;
        text->InsertSymbols(c.pos, codes.data(), nullptr, &count, 1, 0);
    }
    // The text alone could be right while the distances have drifted, so symbols, chain and the
    // block's own invariants are compared separately.
    EXPECT_EQ(PrintText(*text), c.text);
    EXPECT_EQ(PrintChain(*text), c.chain);
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
}

INSTANTIATE_TEST_SUITE_P(TextObjectsTest, ChainUpkeep, testing::ValuesIn(kChainCases),
                         [](const testing::TestParamInfo<ChainCase>& info) {
                             // Test names in gtest may hold only letters, digits and underscores,
                             // so the descriptive row names with their spaces go through CaseName
                             // first.
                             return documenttest::CaseName(info.param.name);
                         });

TEST(TextObjectsTest, InsertObjectAtLinksTheObjectWhereItsPlaceholderStands) {
    struct Case {
        const char* start;
        int pos;
        int atEnd;
        const char* chain;
    };
    // The new object takes the given position and whatever stood there moves back by one. In
    // "a{2}b{3}" an object put in at 3 gets between the two: the first stays at 1, the new one is
    // at 3 and the old second moves to 4.
    const Case cases[] = {
        {R"("|ab")", 1, 0, "5@1"},
        {R"("|a{2}b")", 0, 0, "5@0 2@2"},
        {R"("|a{2}b")", 1, 0, "5@1 2@2"},
        {R"("|a{2}b{3}")", 3, 0, "2@1 5@3 3@4"},
        {R"("|a{2}b")", 3, 0, "2@1 5@3"},
        {R"("|a{2}b")", 3, 1, "2@1 5@3"},
        // The end shortcut holds only at the end.
        {R"("|a{2}b")", 1, 1, "5@1 2@2"},
    };
    for (const Case& c : cases) {
        auto layout = BuildStyledLayout(c.start);
        Text* text = CaretText(*layout);
        ASSERT_NE(text->InsertObjectAt(c.pos, std::make_unique<ProbeObject>(5), 1, c.atEnd),
                  nullptr);
        EXPECT_EQ(PrintChain(*text), c.chain) << c.start << " " << c.pos;
        EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "") << c.start << " " << c.pos;
    }
}

TEST(TextObjectsTest, AppendingObjectsLinksAfterTheRealTail) {
    auto layout = BuildStyledLayout(R"("{2}a{3}b|")");
    Text* text = CaretText(*layout);
    // The edit cursor names the head, not the tail.
    text->SetCaret(1);
    text->ResetEditCursor();
    ASSERT_EQ(text->GetEditCursor().object, text->GetFirstObject());
    text->InsertObjectAt(4, std::make_unique<ProbeObject>(4), 1, 1);
    text->InsertObjectAt(5, std::make_unique<ProbeObject>(6), 1, 1);
    EXPECT_EQ(PrintChain(*text), "2@0 3@2 4@4 6@5");
    // The edit cursor has moved along to the object appended last, which stands at 5.
    EXPECT_EQ(text->GetEditCursor().position, 5);
    EXPECT_EQ(Editor::CheckTextInvariants(*text), "");
}

TEST(TextObjectsTest, LookupsFindObjectsThroughEveryCursor) {
    auto layout = BuildStyledLayout(R"("a{2}b{3}c{4}|")");
    Text* text = CaretText(*layout);
    text->ResetEditCursor();
    // The two cursors are put on different objects: the caret at 6 gives the edit cursor the
    // object at 5, and the anchor at 4 gives the format cursor the one at 3. The loop then asks
    // for positions before, at and behind both.
    text->SetAnchor(4);
    text->ResetObjectCursor();
    ASSERT_EQ(text->GetEditCursor().position, 5);
    ASSERT_EQ(text->GetFormatCursor().position, 3);
    // The end position is asked too, although no symbol stands there. GetExtObjAt serves as the
    // reference, and the three lookups must agree with it on objects as well as on plain symbols.
    for (int pos = 0; pos <= text->GetSymbolCount(); ++pos) {
        const ExtObject* expected = text->GetExtObjAt(pos);
        EXPECT_EQ(text->GetExtObj(pos), expected) << pos;
        // A cursor past the position asked starts again from the head.
        EXPECT_EQ(text->GetExtObjForEdit(pos), expected) << pos;
        EXPECT_EQ(text->GetExtObjForFormat(pos), expected) << pos;
        if (expected) {
            EXPECT_EQ(text->GetObjectPosition(expected), pos);
        }
    }
    EXPECT_EQ(text->GetObjectPosition(nullptr), -1);
}

TEST(TextObjectsTest, EditsWithoutALayoutPassNeverLeaveACursorOnAFreedObject) {
    auto layout = BuildStyledLayout(R"("a{2}b{3}c{4}d|")");
    Text* text = CaretText(*layout);
    // The keys move the caret and change the chain, so the cursors are put on a live object again
    // before each script.
    const auto seatCursors = [&] {
        text->ResetEditCursor();
        text->ResetObjectCursor();
    };
    seatCursors();
    ASSERT_NE(text->GetEditCursor().object, nullptr);
    // Delete the object the cursors name, then type at once: the check finds every cursor in
    // the chain at its object's position.
    const char* keys[] = {"<L><BS>x", "<L><L><L><DEL>yz", "<L><BS><BS>", "<O:5><L><L><DEL>w",
                          "<NL><BS><BS>"};
    for (const char* k : keys) {
        seatCursors();
        ASSERT_EQ(PlayTextKeys(*layout, k), "") << k;
        EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "") << k;
    }
    // Inserting before the objects moves the cursors with them.
    text->SetCaret(text->GetSymbolCount());
    seatCursors();
    ASSERT_NE(text->GetEditCursor().object, nullptr);
    const int before = text->GetEditCursor().position;
    // Setting the caret does not seat the cursor again. Both letters go in at 0, before the
    // cursor's object, so its position has to grow by two while it still names the same object.
    text->SetCaret(0);
    ASSERT_EQ(PlayTextKeys(*layout, "qq"), "");
    EXPECT_EQ(text->GetEditCursor().position, before + 2);
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
}

// Text typed behind many objects collapses the selection at every key: once the objects are
// known to hold none, a key deselects none of them again.
TEST(TextObjectsTest, KeysBehindObjectsDeselectThemOnlyOnce) {
    auto layout = BuildStyledLayout(R"("a{2}b{3}c{4}d{2}|")");
    Text* text = CaretText(*layout);
    // The pointers are gathered before typing and stay valid because the keys below insert letters
    // and move the caret but delete no object.
    std::vector<ProbeObject*> objects;
    for (ExtObject* o = text->GetFirstObject(); o; o = o->GetNext()) {
        objects.push_back(static_cast<ProbeObject*>(o));
    }
    ASSERT_EQ(objects.size(), 4u);
    ASSERT_EQ(PlayTextKeys(*layout, "xyzxyzxyz"), "");
    for (const ProbeObject* o : objects) EXPECT_LE(o->deselects, 1);
    // An object the caret steps over is deselected again, the others stay alone.
    const int before = objects[0]->deselects;
    // Caret and anchor both go to 1, which leaves an empty selection just before the first object.
    // The first step right then passes over that object, and the last one at 7 is never reached.
    text->SetCaret(1);
    text->SetAnchor(1);
    ASSERT_EQ(PlayTextKeys(*layout, "<R><R>q"), "");
    EXPECT_GT(objects[0]->deselects, before);
    EXPECT_LE(objects[3]->deselects, 1);
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
}

TEST(TextObjectsTest, DeletingTheActiveObjectClearsIt) {
    auto layout = BuildStyledLayout(R"("a|{2}b")");
    Text* text = CaretText(*layout);
    text->SetActiveObject(text->GetExtObjAt(1));
    // The range covers the whole text "a{2}b", so the active object is freed with its placeholder
    // and a pointer left to it would dangle.
    text->DeleteSymbols(0, 3);
    EXPECT_EQ(text->GetActiveObjectRaw(), nullptr);
    EXPECT_EQ(text->GetFirstObject(), nullptr);
}

TEST(TextObjectsTest, InsertionCommandsReplaceTheSelectionAndStepPastTheObject) {
    struct Case {
        const char* start;
        int command;  // 0 InsertObject, 1 InsertObjectPlain, 2 InsertObjectPlain2
        const char* layout;
    };
    // The anchor is written "^" and the caret "|". In "a^bc|d" the two selected symbols go, the
    // object takes position 1 and the caret ends behind it at 2. The third row has another object
    // inside the selection, which must leave the chain as well.
    const Case cases[] = {
        {R"("a|b")", 0, R"("a{2}|b")"},
        {R"("a^bc|d")", 0, R"("a{2}|d")"},
        {R"("a^b{3}c|d")", 1, R"("a{2}|d")"},
        {R"("|")", 2, R"("{2}|")"},
    };
    for (const Case& c : cases) {
        auto layout = BuildStyledLayout(c.start);
        Text* text = CaretText(*layout);
        auto object = std::make_unique<ProbeObject>(2);
        if (c.command == 0) {
            text->InsertObject(std::move(object), nullptr);
        } else if (c.command == 1) {
            text->InsertObjectPlain(std::move(object));
        } else {
            text->InsertObjectPlain2(std::move(object));
        }
        EXPECT_EQ(PrintLayout(*layout), c.layout) << c.start;
        EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "") << c.start;
    }
}

TEST(TextObjectsTest, TableCommandsOutsideAndInsideATable) {
    // The log is declared before the layout because the probe table is given its address; locals
    // are destroyed in reverse order, so the log outlives the table.
    documenttest::CallLog log;
    Editor::Layout layout(nullptr, nullptr, 0, 0);
    documenttest::ProbeTable* table =
        documenttest::FillAroundProbeTable(layout, R"("a|")", R"("b")", &log, 2, 2);
    Text* outside = CaretText(layout);
    // Outside a table only the alignment commands do anything.
    EXPECT_FALSE(outside->CanAppendRow());
    EXPECT_FALSE(outside->CanRemoveColumn());
    EXPECT_FALSE(outside->IsTableCommandEnabled(3));
    EXPECT_TRUE(outside->IsTableCommandEnabled(7));
    EXPECT_FALSE(outside->CanRunFormulaTableCommand(3));
    outside->RunTableCommand(3, layout.MakeCellDefaults(), nullptr);
    EXPECT_TRUE(log.empty());
    outside->RunTableCommand(7, layout.MakeCellDefaults(), nullptr);
    EXPECT_EQ(outside->GetParagraph(0).alignment, 1);

    // A paragraph in a cell passes the structure commands to its table.
    Editor::Layout* cell = table->GetCellAt(0);
    Text* inside = static_cast<Text*>(cell->GetElement(0));
    EXPECT_TRUE(inside->CanAppendRow());
    EXPECT_TRUE(inside->CanInsertColumn());
    EXPECT_TRUE(inside->IsTableCommandEnabled(3));
    inside->RunTableCommand(3, layout.MakeCellDefaults(), nullptr);
    // The log was still empty after the commands run outside the table, so this single entry comes
    // from the command given inside the cell.
    EXPECT_EQ(log, documenttest::CallLog({"EditStructure3@T"}));
    EXPECT_FALSE(inside->IsActiveObjectScribed());
}

TEST(TextObjectsTest, AnActiveObjectThatCannotRunATableCommandLeavesItToTheText) {
    auto layout = BuildStyledLayout(R"("a|")");
    Text* text = CaretText(*layout);
    text->InsertObjectPlain(std::make_unique<documenttest::EditableProbeObject>(3));
    text->SetCaret(1);
    text->SetActiveObject(text->GetExtObjAt(1));
    // Command 8 is an alignment command like 7 above. The active object does not take it, so it
    // has to reach the paragraph, whose alignment becomes 2.
    text->RunTableCommand(8, layout->MakeCellDefaults(), nullptr);
    EXPECT_EQ(text->GetParagraph(0).alignment, 2);
}

TEST(TextObjectsTest, TablesAreInsertedByTheOwnerOnly) {
    // The first argument is the owner. Without one there is nothing to take a table, and both
    // calls must leave the block empty instead of adding a placeholder.
    Text alone(nullptr, nullptr, 0, 0);
    alone.InsertTable(2, 2, 1000, 1, Editor::FragmentInsertParams());
    alone.InsertTableObject(nullptr, 1, nullptr);
    EXPECT_EQ(alone.GetSymbolCount(), 0);
}

}  // namespace
