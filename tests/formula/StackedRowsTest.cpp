#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formula/elements/MELines.h"
#include "formula/elements/MESystem.h"
#include "formula/interface/ElementType.h"
#include "formula/row/MESequence.h"
#include "support/ElementPrinter.h"
#include "support/KeyScript.h"
#include "support/ProbeElement.h"
#include "support/SymbolFixture.h"
#include "support/TreeCases.h"

namespace {

using formulatest::Built;
using formulatest::CaretPath;
using formulatest::PlayKeys;
using formulatest::PrintElement;
using formulatest::ProbeElement;
using Calls = std::vector<std::string>;

void Check(const std::vector<formulatest::TreeCase>& cases) {
    formulatest::ExpectTrees("", cases);
}

// Enter splits a system's row at the caret and opens an empty line in a lines element; the
// caret goes to the start of the new row.
TEST(StackedRowsTest, Enter) {
    Check({
        {"new system", "<I:10>", "S[E0(S[|],S[])]", "0/1/0"},
        {"new bracket system", "<I:11>", "S[E1(S[|],S[])]", "0/1/0"},
        {"new lines", "<I:39>", "S[e(S[|])]", "0/1/0"},
        {"at the end of the second row", "<I:10>a<D>b<NL>", "S[E0(S[a],S[b],S[|])]", "0/3/0"},
        {"in the middle of a row", "<I:10>abc<L><L><NL>", "S[E0(S[a],S[|b,c],S[])]", "0/2/0"},
        {"at the start of a row", "<I:10>ab<H><NL>", "S[E0(S[],S[|a,b],S[])]", "0/2/0"},
        {"lines never move content", "<I:39>ab<L><NL>", "S[e(S[a,b],S[|])]", "0/2/0"},
        {"lines between lines", "<I:39>a<NL>b<U><NL>", "S[e(S[a],S[|],S[b])]", "0/2/0"},
        // Inside a nested element nothing is split; the move down goes on from there.
        {"inside a root", "<I:10><I:6>x<NL>", "S[E0(S[r(S[x])],S[|])]", "0/2/0"},
        // An element moved into the new row comes along as it is.
        {"before a fraction", "<I:10>a<I:1>b<D>c<R><L><L><L><NL>",
         "S[E0(S[a],S[|F(S[b],S[c])],S[])]", "0/2/0"},
        // Lines inside a system's row take Enter themselves, and the caret goes down only
        // inside them.
        {"inner lines", "<I:10><I:39>ab<L><NL>", "S[E0(S[e(S[a,b],S[|])],S[])]", "0/1/0/2/0"},
        {"inner system", "<I:10><I:10>ab<L><NL>", "S[E0(S[E0(S[a],S[|b],S[])],S[])]", "0/1/0/2/0"},
        // Before an inner stack the outer row splits there.
        {"before inner lines", "<I:10>x<I:39>a<H><H><NL>", "S[E0(S[x],S[|e(S[a])],S[])]",
         "0/2/0"},
        // A fraction hands Enter on to the line it stands in; the move down then goes on
        // inside the fraction, and the outer system stays.
        {"in a fraction in inner lines", "<I:10><I:39><I:1>a<NL>",
         "S[E0(S[e(S[F(S[a],S[|])],S[])],S[])]", "0/1/0/1/0/2/0"},
    });
    // The new row takes the element's colour.
    auto root = Built("<I:10>ab<L>");
    root->SetColor(RGB(1, 2, 3));
    PlayKeys(*root, "<NL>", nullptr);
    const auto& system = static_cast<const MESystem&>(*root->GetAt(0));
    EXPECT_EQ(system.GetAt(1)->GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(system.GetAt(1)->GetAt(0)->GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(system.GetAt(1)->GetParent(), &system);
    EXPECT_EQ(system.GetAt(1)->GetAt(0)->GetParent(), system.GetAt(1));
}

// Backspace at the start of a row and Delete at the end of one: a system joins the two rows,
// lines drop the line; the first row and the last row keep the element's edges.
TEST(StackedRowsTest, BackspaceAndDelete) {
    Check({
        {"backspace joins rows 1 and 2", "<I:10>a<D>b<H><BS>", "S[E0(S[a|b])]", "0/1/1"},
        {"the row above keeps its caret", "<I:10>ab<L><D>c<H><BS>", "S[E0(S[a|b,c])]", "0/1/1"},
        {"backspace drops a line", "<I:39>a<NL>b<H><BS>", "S[e(S[a|])]", "0/1/1"},
        {"backspace in the first row", "<I:10>a<H><BS>", "S[E0(S[|a],S[])]", "0/1/0"},
        {"backspace in the first line", "<I:39>a<H><BS>", "S[e(S[|a])]", "0/1/0"},
        {"delete joins the row below", "<I:10>a<D>b<U><DEL>", "S[E0(S[a|b])]", "0/1/1"},
        {"delete drops the line below", "<I:39>a<NL>b<U><DEL>", "S[e(S[a|])]", "0/1/1"},
        {"delete at the end of the last row", "<I:10>a<D>b<DEL>", "S[E0(S[a],S[b|])]", "0/2/1"},
        {"delete at the end of the last line", "<I:39>a<DEL>", "S[e(S[a|])]", "0/1/1"},
        // Inside a row Backspace and Delete delete children as anywhere.
        {"backspace inside a row", "<I:10>ab<D>c<U><BS>", "S[E0(S[a|],S[c])]", "0/1/1"},
        {"three rows", "<I:11>a<D>b<NL>c<H><BS><H><BS>", "S[E1(S[a|b,c])]", "0/1/1"},
    });
}

TEST(StackedRowsTest, CaretWalk) {
    Check({
        {"up lands at the end of the row above", "<I:10>ab<L><D>c<U>", "S[E0(S[a,b|],S[c])]",
         "0/1/2"},
        {"down lands at the start of the row below", "<I:10>a<D>bc<U><D>", "S[E0(S[a],S[|b,c])]",
         "0/2/0"},
        {"left from the last row stands before", "x<I:10>a<D>b<H><L>", "S[x|E0(S[a],S[b])]", "1"},
        // From an earlier row the enclosing row moves on.
        {"left from the first row", "x<I:10>a<H><L>", "S[|x,E0(S[a],S[])]", "0"},
        {"right from any row leaves", "x<I:10>a<R>", "S[x,E0(S[a],S[])|]", "2"},
        {"right enters the first row", "<I:10>a<D>b<H><L><R>", "S[E0(S[|a],S[b])]", "0/1/0"},
        {"shift+right before does nothing", "<I:10>a<D><L><S-R>", "S[|E0(S[a],S[])]", "0"},
        {"end goes to the last row", "<I:10>a<D>b<U><E>", "S[E0(S[a],S[b|])]", "0/2/1"},
        {"home stands before", "<I:39>a<H><H>", "S[|e(S[a])]", "0"},
    });
    // Up from the first row and Down from the last are the enclosing row's.
    auto root = Built("<I:10>a<D>b");
    EXPECT_TRUE(root->MoveDown(false));
    EXPECT_EQ(CaretPath(*root), "0/2/1");
    PlayKeys(*root, "<U>", nullptr);
    EXPECT_TRUE(root->MoveUp(false));
    EXPECT_EQ(CaretPath(*root), "0/1/1");
}

TEST(StackedRowsTest, RequestsBeforeTheElement) {
    // Before the element the insertions and Enter go to the enclosing row; the stacked rows
    // hand Backspace and Delete on and tell the caller it may be gone.
    ProbeElement parent;
    MESystem system(&parent);
    system.InsertCharHere(u'q', 0);
    int handled = 0;
    system.NewLineHere(handled);
    EXPECT_TRUE(system.BackspaceHere());
    EXPECT_TRUE(system.DeleteHere());
    system.InsertHere(MEObjectParameter(ElementType::kAbs));
    ElementList list;
    system.PasteHere(list);
    system.InsertObjectHere(std::make_unique<MESequence>(nullptr));
    EXPECT_EQ(parent.calls,
              (Calls{"InsertCharHere(q,0)", "NewLineHere(0)", "BackspaceHere", "DeleteHere",
                     "InsertHere(9)", "PasteHere(0)", "InsertObjectHere"}));
    // Inside a row the insertions stay with the row.
    parent.calls.clear();
    system.SetCaret(1);
    system.InsertCharHere(u'q', 0);
    system.InsertHere(MEObjectParameter(ElementType::kAbs));
    EXPECT_TRUE(parent.calls.empty());
    // Enter before the element.
    parent.calls.clear();
    system.SetCaret(0);
    system.NewLine(handled);
    EXPECT_EQ(parent.calls, Calls{"NewLineHere(0)"});
}

TEST(StackedRowsTest, EqualityHashAndSearch) {
    auto braces = Built("<I:10>a<D>b");
    auto brackets = Built("<I:11>a<D>b");
    EXPECT_FALSE(braces->GetAt(0)->IsEqual(*brackets->GetAt(0)));
    EXPECT_TRUE(braces->GetAt(0)->IsEqual(*braces->GetAt(0)->Clone()));
    EXPECT_EQ(braces->GetAt(0)->ComputeHash(), 3 * 'a' + 3 * 'b');
    auto lines = Built("<I:39>a<NL>b");
    auto same = Built("<I:39>a<NL>b<U>");
    EXPECT_TRUE(lines->GetAt(0)->IsEqual(*same->GetAt(0)));
    EXPECT_FALSE(lines->GetAt(0)->IsEqual(*Built("<I:39>a")->GetAt(0)));
    EXPECT_EQ(lines->GetAt(0)->GetType(), ElementType::kLines);

    auto& system = static_cast<MESystem&>(*braces->GetAt(0));
    EXPECT_EQ(system.GetCount(), 2);
    EXPECT_EQ(system.GetForm(), 0);
    EXPECT_EQ(system.GetAt(2), nullptr);
    MESequence b(nullptr);
    PlayKeys(b, "b", nullptr);
    system.CaretToStart();
    ASSERT_NE(system.FindNext(b, true, false, true, false), nullptr);
    EXPECT_EQ(system.GetCaret(), 2);
    EXPECT_EQ(system.FindFirstOfType(ElementType::kSequence), system.GetAt(0));
    // The rows take no table command.
    system.TableCommand(0, -1, -1);
    EXPECT_EQ(system.GetCount(), 2);
    EXPECT_FALSE(system.IsTableCommandAvailable(0));
}

TEST(StackedRowsTest, HitTest) {
    formulatest::SymbolFixture f;
    auto root = Built("x<I:10>ab<D>c<R>y");
    root->Measure(f.dc, f.fonts, nullptr);
    root->SetPosition(0, 0);
    auto& system = static_cast<MESystem&>(*root->GetAt(1));
    const MESequence& second = *system.GetAt(1);
    // The row has handed the point to the system.
    root->SetCaret(1);
    EXPECT_EQ(system.HitTest(second.GetX() + 1, second.GetY() + 1, false), 1);
    EXPECT_EQ(CaretPath(*root), "1/2/0");
    // A point left of the rows puts the caret before the element.
    EXPECT_EQ(system.HitTest(system.GetX() + 9, second.GetY(), false), 1);
    EXPECT_EQ(CaretPath(*root), "1");
    // In the last 5 pixels the caret leaves from the end of the last row.
    EXPECT_EQ(system.HitTest(system.GetX() + system.GetWidth() - 5, 0, false), 1);
    EXPECT_EQ(CaretPath(*root), "2");
    EXPECT_EQ(second.GetCaret(), 1);
    root->SetCaret(1);
    // Below the rows the caret goes into the last row.
    EXPECT_EQ(system.HitTest(second.GetX() + 1, system.GetY() + system.GetHeight() + 40, false), 1);
    EXPECT_EQ(system.GetCaret(), 2);
    // A drag from the first row does not reach into the second.
    system.SetCaret(1);
    system.GetAt(1)->SetCaretToStart();
    EXPECT_EQ(system.HitTest(second.GetX() + 10, second.GetY() + 1, true), 1);
    EXPECT_EQ(system.GetCaret(), 2);
    EXPECT_EQ(system.GetAt(1)->GetCaret(), 1);
}

}  // namespace
