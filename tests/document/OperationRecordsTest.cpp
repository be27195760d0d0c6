/*
 * Checks the classes of editing records one by one, without a journal or a history. One table
 * lists how to make each record, its kind number, its keyword and whether it keeps a fragment, and
 * a single loop runs the common checks over it. Further tests cover the values of records made
 * without arguments, the way constructor arguments reach the getters, and what a record owns: it
 * takes over a fragment handed to it, but copies an object.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/flow/Layout.h"
#include "formula/glyphs/FontAttributeMask.h"
#include "formula/interface/ElementType.h"
#include "platform/LogFont.h"
#include "shell/operations/FormatOperations.h"
#include "shell/operations/FragmentOperations.h"
#include "shell/operations/InsertionOperations.h"
#include "shell/operations/MarkOperations.h"
#include "shell/operations/TypingOperations.h"
#include "support/DocumentPrinter.h"
#include "support/ProbeObject.h"

namespace {

using documenttest::BuildLayout;
using documenttest::ProbeObject;

// One row for a record class. make is a function, so the loop gets a new record with nothing set
// yet when it reaches the row.
struct KindCase {
    std::function<std::unique_ptr<EditorOperation>()> make;
    int kind;
    std::string keyword;
    bool keepsFragment;
};

// A new record class needs a row here. Number and keyword are given as literals so that a change
// to either fails the test; journals name their records by these keywords.
std::vector<KindCase> EveryRecordClass() {
    return {
        {[] { return std::make_unique<NoOperation>(); }, 0, "NO_OPERATION", false},
        {[] { return std::make_unique<TypeTextOperation>(); }, 1, "TYPE_TEXT", false},
        {[] { return std::make_unique<TypeDeleteOperation>(); }, 2, "TYPE_DELETE", true},
        {[] { return std::make_unique<TypeBackspaceOperation>(); }, 3, "TYPE_BACKSPACE", true},
        {[] { return std::make_unique<CreateObjectOperation>(); }, 4, "CREATE_OBJECT", false},
        {[] { return std::make_unique<ChangeFontOperation>(); }, 5, "CHANGE_FONT_OPERATION", true},
        {[] { return std::make_unique<PasteOperation>(); }, 6, "PASTE", true},
        {[] { return std::make_unique<CreateTableOperation>(); }, 7, "CREATE_TABLE", false},
        {[] { return std::make_unique<InsertMEObjectOperation>(); }, 8, "INSERT_MEOBJECT", false},
        {[] { return std::make_unique<ChangeFormulaObjectOperation>(); }, 9,
         "CHANGE_FORMULA_OBJECT", false},
        {[] { return std::make_unique<ChangeParDataOperation>(); }, 12, "CHANGE_PAR_DATA", true},
        {[] { return std::make_unique<DoOptionOperation>(); }, 13, "DO_OPTION", true},
        {[] { return std::make_unique<UndoOperation>(); }, 14, "UNDO_OPERATION", false},
        {[] { return std::make_unique<RedoOperation>(); }, 15, "REDO_OPERATION", false},
        {[] { return std::make_unique<ColumnWidthOperation>(); }, 16, "COLUMN_WIDTH", false},
        {[] { return std::make_unique<PageSetupOperation>(); }, 17, "PAGE_SETUP", false},
    };
}

TEST(OperationRecordsTest, EveryClassAnswersItsKindKeywordAndWhetherItKeepsAFragment) {
    for (const KindCase& c : EveryRecordClass()) {
        std::unique_ptr<EditorOperation> record = c.make();
        EXPECT_EQ(record->GetKind(), c.kind) << c.keyword;
        EXPECT_EQ(record->GetName(), c.keyword);
        // The keyword can be had from a record or from its kind number alone, and the two must
        // agree.
        EXPECT_EQ(OperationKeyword(c.kind), c.keyword);
        EXPECT_TRUE(record->CursorBefore().IsEmpty());
        EXPECT_TRUE(record->CursorAfter().IsEmpty());
        EXPECT_EQ(record->GetObject(), nullptr);
        // A record that keeps no fragment drops the one handed to it.
        auto fragment = BuildLayout(R"("ab")");
        // Taken before the move and just compared afterwards: a record that keeps no fragment has
        // freed the layout by then, so the pointer must not be followed.
        Editor::Layout* raw = fragment.get();
        record->SetFragment(std::move(fragment));
        EXPECT_EQ(record->GetFragment(), c.keepsFragment ? raw : nullptr) << c.keyword;
    }
    // 10 and 11 are gaps in the numbering, while 18 and -1 lie just outside it. All four give an
    // empty keyword rather than a failure.
    for (int unused : {10, 11, 18, -1}) EXPECT_EQ(OperationKeyword(unused), "") << unused;
}

TEST(OperationRecordsTest, NewRecordsHoldTheirDefaults) {
    EXPECT_EQ(CreateTableOperation().GetCols(), 3);
    EXPECT_EQ(CreateTableOperation().GetRows(), 3);
    EXPECT_EQ(DoOptionOperation().GetDoOption(), 6);
    const ChangeParDataOperation par;
    // For paragraph values -1 stands for no change, which leaves 0 free as a real offset.
    EXPECT_EQ(par.GetCoefInterval(), -1.0f);
    EXPECT_EQ(par.GetLeftOffset(), -1);
    EXPECT_EQ(par.GetRightOffset(), -1);
    const TypeTextOperation typed;
    EXPECT_EQ(typed.GetChar(), 0);
    EXPECT_EQ(typed.GetInv(), 0);
    EXPECT_EQ(typed.GetSpecChar(), 0);
    const CreateObjectParameter created = CreateObjectOperation().GetParameter();
    EXPECT_EQ(created.kind, 1);
    EXPECT_TRUE(created.path.empty() && created.folder.empty() && created.baseName.empty());
    EXPECT_EQ(created.numberSide + created.captionSide, 0);
    // Compared with a parameter made without arguments, so this test does not fix the number
    // itself.
    EXPECT_EQ(InsertMEObjectOperation().GetParameter().TypeCode, MEObjectParameter().TypeCode);
    // A font change made without values changes no attribute when it is applied.
    const ChangeFontOperation font;
    EXPECT_EQ(font.GetFontMask(), 0);
    EXPECT_EQ(font.GetFont()->lfHeight, 0);
    EXPECT_EQ(font.GetColor(), 0u);
    EXPECT_EQ(font.GetWithText() + font.GetWithFormula(), 0);
}

TEST(OperationRecordsTest, ValuesGivenAtConstructionComeBackThroughTheGetters) {
    const TypeTextOperation typed(u'\u2217', true, 6);
    EXPECT_EQ(typed.GetChar(), u'\u2217');
    // The flag goes in as a bool and comes out as a number, so true is 1 here.
    EXPECT_EQ(typed.GetInv(), 1);
    EXPECT_EQ(typed.GetSpecChar(), 6);

    // The last two arguments are different numbers, so that swapping them on the way in would
    // show.
    const CreateObjectOperation created(Editor::kImageObject, u"/p/a.png", u"tmp", u"7", 1, 2);
    const CreateObjectParameter p = created.GetCreateParameter();
    EXPECT_EQ(p.kind, Editor::kImageObject);
    EXPECT_EQ(p.path, u"/p/a.png");
    EXPECT_EQ(p.folder, u"tmp");
    EXPECT_EQ(p.baseName, u"7");
    EXPECT_EQ(p.numberSide, 1);
    EXPECT_EQ(p.captionSide, 2);

    const LOGFONTW face = MakeLogFont(u"Arial", -20, FW_BOLD, true);
    const int mask = FontAttributeMask::kWeight | FontAttributeMask::kItalic;
    const ChangeFontOperation font(face, RGB(1, 2, 3), true, false, mask);
    EXPECT_EQ(std::u16string(font.GetFont()->lfFaceName), u"Arial");
    EXPECT_EQ(font.GetFont()->lfWeight, FW_BOLD);
    EXPECT_EQ(font.GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(font.GetWithText(), 1);
    EXPECT_EQ(font.GetWithFormula(), 0);
    EXPECT_EQ(font.GetFontMask(), mask);

    // Columns come first: this is a table of 4 columns and 2 rows.
    const CreateTableOperation table(4, 2);
    EXPECT_EQ(table.GetCols(), 4);
    EXPECT_EQ(table.GetRows(), 2);

    MEObjectParameter element(ElementType::kFraction);
    element.FunctionName = u"f";
    const InsertMEObjectOperation inserted(element);
    // The getter that can be called on any EditorOperation and the class's own GetParameter must
    // both give the parameter passed in.
    EXPECT_EQ(inserted.GetElementParameter().TypeCode, ElementType::kFraction);
    EXPECT_EQ(inserted.GetParameter().FunctionName, u"f");

    const ChangeParDataOperation par(1.5f, 10, -1);
    EXPECT_EQ(par.GetCoefInterval(), 1.5f);
    EXPECT_EQ(par.GetLeftOffset(), 10);
    EXPECT_EQ(par.GetRightOffset(), -1);
    EXPECT_EQ(DoOptionOperation(2).GetDoOption(), 2);
}

// Under ASan these also show that what a record replaces or holds is freed exactly once.
TEST(OperationRecordsTest, ARecordOwnsItsFragmentAndObjectCopy) {
    auto backspace = std::make_unique<TypeBackspaceOperation>();
    backspace->SetFragment(BuildLayout(R"("old|")"));
    // The second fragment replaces the first, which the record has to free because it was its
    // owner.
    backspace->SetFragment(BuildLayout(R"("new|")"));
    EXPECT_EQ(documenttest::PrintLayout(*backspace->GetFragment()), R"("new|")");
    EXPECT_EQ(backspace->GetSavedObject(), nullptr);
    EXPECT_EQ(TypeDeleteOperation().GetSavedObject(), nullptr);
    EXPECT_EQ(ChangeFontOperation().GetSavedObject(), nullptr);

    // The two probes differ in type and width, so the checks below can tell that the copy held is
    // of the second. They are local variables, so a record that kept their pointers would end up
    // freeing what it does not own.
    ProbeObject first(Editor::kImageObject, 10);
    ProbeObject second(Editor::kGraphObject, 30);
    backspace->SetObject(&first, 0);
    backspace->SetObject(&second, 0);
    ASSERT_NE(backspace->GetObject(), nullptr);
    EXPECT_NE(backspace->GetObject(), &second);  // a copy
    EXPECT_EQ(backspace->GetObject()->GetType(), Editor::kGraphObject);
    EXPECT_EQ(backspace->GetObject()->GetWidth(), 30);
    // Null is accepted and removes the copy held so far.
    backspace->SetObject(nullptr, 0);
    EXPECT_EQ(backspace->GetObject(), nullptr);

    // Held through the base, the record frees what it owns.
    std::unique_ptr<EditorOperation> held = std::make_unique<DoOptionOperation>(4);
    // DO_OPTION is one of the kinds that keep a fragment, so this record has both a fragment and
    // an object copy to free.
    held->SetFragment(BuildLayout(R"("a" T2x1 "")"));
    held->SetObject(&first, 0);
    held.reset();
    backspace.reset();
}

}  // namespace
