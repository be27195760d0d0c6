/*
 * Builds small formulas from key scripts, sends keys to the root row and counts the rows that
 * still hold a selection. Two of the tests first plant a selection in each row directly, and check
 * the planted count before the key, since a final zero would prove nothing if no selection had
 * been there. Planting and counting share one recursive walk, which follows the element structure
 * itself and not the selection marks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formula/frame/MECompound.h"
#include "formula/interface/SelectionMarks.h"
#include "formula/record/ElementRecord.h"
#include "formula/row/MESequence.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "support/ElementPrinter.h"
#include "support/KeyScript.h"
#include "support/ProbeElement.h"

// A key clears the selections of every row of the formula, also inside the elements that came
// into a row in any of the ways a row takes or gives up elements, and touches nothing that
// left it.

namespace {

using formulatest::Built;
using formulatest::PrintElement;
using formulatest::ProbeElement;

// Saving and reading back use the same number, so both sides of the round trip agree on the
// format.
constexpr int kVersion = 14;

// Visits a row before its elements, so for S[a,F(S[b],S[c])] the order is root, b, c. Elements
// that are neither row nor compound end the recursion.
void ForEachRow(MEObject& element, const std::function<void(MESequence&)>& visit) {
    if (auto* row = dynamic_cast<MESequence*>(&element)) {
        visit(*row);
        for (int i = 0; i < row->GetCount(); ++i) ForEachRow(*row->GetAt(i), visit);
    } else if (auto* compound = dynamic_cast<MECompound*>(&element)) {
        for (int i = 0; i < compound->StoredPartCount(); ++i) {
            // A compound may have a stored part that is null, which is skipped.
            if (MEObject* part = compound->StoredPart(i)) ForEachRow(*part, visit);
        }
    }
}

// Counts the root as well as nested rows, so a formula with one two-part F gives at most 3.
int SelectedRows(MESequence& root) {
    int selected = 0;
    ForEachRow(root, [&](MESequence& row) { selected += row.HasSelection() ? 1 : 0; });
    return selected;
}

std::unique_ptr<MESequence> Loaded(const MESequence& saved) {
    MemoryStream stream;
    RecordWriter writer(stream);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(saved.Save(writer, kVersion, false));
    MemoryStream bytes(stream.TakeData());
    RecordReader reader(bytes);
    auto row = std::make_unique<MESequence>(nullptr);
    EXPECT_TRUE(ElementRecord::ReadRow(reader, *row, kVersion, false));
    return row;
}

// One way for a row to get its elements. The tree is the expected structure without caret or
// anchor marks, and it is the same for each case, so the checks after the key can be shared.
struct Case {
    const char* name;
    std::function<std::unique_ptr<MESequence>()> build;
    const char* tree;
};

TEST(SelectionClearingTest, AKeyClearsTheSelectionsInsideElementsHoweverTheyCame) {
    const Case cases[] = {
        {"typed", [] { return Built("a<I:1>b<D>c"); }, "S[a,F(S[b],S[c])]"},
        {"pasted",
         [] {
             auto root = Built("a");
             ElementList list;
             // The clone is needed because the row it comes from is a temporary that dies at the
             // end of this statement.
             list.push_back(Built("<I:1>b<D>c")->GetAt(0)->Clone());
             root->Paste(list);
             return root;
         },
         "S[a,F(S[b],S[c])]"},
        {"loaded", [] { return Loaded(*Built("a<I:1>b<D>c")); }, "S[a,F(S[b],S[c])]"},
        {"copied",
         [] {
             const auto source = Built("a<I:1>b<D>c");
             return std::make_unique<MESequence>(*source, nullptr);
         },
         "S[a,F(S[b],S[c])]"},
        {"copied over",
         [] {
             auto root = Built("<I:1>x<D>y");
             root->CopyFrom(*Built("a<I:1>b<D>c"));
             return root;
         },
         "S[a,F(S[b],S[c])]"},
        {"split off", [] { return Built("<I:1>x<D>y<E>a<I:1>b<D>c")->SplitAt(1); },
         "S[a,F(S[b],S[c])]"},
        {"moved in from a row",
         [] {
             auto root = Built("a");
             root->InsertObjectHere(Built("<I:1>b<D>c"));
             return root;
         },
         "S[a,F(S[b],S[c])]"},
        {"left by a deletion",
         [] {
             auto root = Built("<I:1>x<D>y<E>a<I:1>b<D>c");
             root->DeleteAt(0);
             return root;
         },
         "S[a,F(S[b],S[c])]"},
        {"left by a deleted selection",
         [] {
             auto root = Built("<I:1>x<D>y<E>z<I:1>w<D>v<E>a<I:1>b<D>c");
             root->SetCaretToStart();
             // The elements are F(x,y), z, F(w,v), a, F(b,c). With the caret at 0 and the anchor
             // at 3, the first three go and the last two stay.
             root->SetAnchor(3);
             root->Delete();
             return root;
         },
         "S[a,F(S[b],S[c])]"},
        {"out of brackets",
         [] {
             auto root = Built("(a<I:1>b<D>c");
             root->UnwrapSoleBrackets();
             return root;
         },
         "S[a,F(S[b],S[c])]"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<MESequence> root = c.build();
        ForEachRow(*root, [](MESequence& row) { row.SelectAllToEnd(); });
        std::string tree = PrintElement(*root);
        // Selecting puts marks into the printed text, so they are removed before comparing
        // structure alone.
        std::erase_if(tree, [](char ch) { return ch == '|' || ch == '^'; });
        ASSERT_EQ(tree, c.tree) << c.name;
        ASSERT_EQ(SelectedRows(*root), 3) << c.name;

        // A key typed at the end of the root row.
        root->SetCaretToEnd();
        // Collapses the root's own selection at its end, so z is added after F and replaces
        // nothing. The selections in b and c remain for the key to clear.
        root->SetAnchorToEnd();
        root->TypeChar(u'z', 0, nullptr);
        EXPECT_EQ(SelectedRows(*root), 0) << c.name;
        EXPECT_EQ(PrintElement(*root), "S[a,F(S[b],S[c]),z|]") << c.name;
    }
}

// Clearing the selections after a key walks only what may hold one, so a key costs the same
// however many elements the formula holds.
TEST(SelectionClearingTest, KeysLeaveElementsWithoutASelectionUnvisited) {
    auto root = Built("a<I:1>b<D>c<E>");
    auto probe = std::make_unique<ProbeElement>();
    // Taken before the move, since the pointer is null afterwards. It stays valid as long as root
    // keeps the element.
    ProbeElement& element = *probe;
    root->InsertAt(0, std::move(probe));
    root->SetCaretToEnd();
    root->SetAnchorToEnd();
    for (int i = 0; i < 20; ++i) root->TypeChar(u'x', 0, nullptr);
    root->MoveLeft(false);
    root->MoveLeft(true);
    root->MoveRight(false);
    EXPECT_EQ(element.clears, 0);
    // The probe at 0 shifts a to 1 and F to 2, and the typed characters come after F, so index 2
    // is still F.
    EXPECT_FALSE(root->GetAt(2)->IsSelectionMarked());
    EXPECT_EQ(SelectedRows(*root), 0);
}

// The cells of a matrix that hold a selection off the caret's path are cleared by a key too.
TEST(SelectionClearingTest, AKeyClearsTheSelectionsInEveryCellOfAMatrix) {
    auto root = Built("<I:12:0:3:3>a<R>b<R>c<R>d<R>e");
    ForEachRow(*root, [](MESequence& row) { row.SelectAllToStart(); });
    // The root and the five cells with a character make 6. The cells left without one add nothing
    // to the count.
    ASSERT_EQ(SelectedRows(*root), 6);
    root->TypeChar(u'z', 0, nullptr);
    EXPECT_EQ(SelectedRows(*root), 0);
    EXPECT_EQ(SelectionMarks::Check(*root), "");
}

}  // namespace
