/*
 * Checks how a row is searched, compared, hashed and asked for its children. Rows are built by
 * playing key strings, so a string fixes both the content and the caret from which a search may
 * begin. Each search is judged by the element FindNext returns and by the printed row, where ^
 * marks the anchor, | the caret, and the selection lies between them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "formula/interface/ElementType.h"
#include "formula/row/MESequence.h"
#include "formula/row/MESymbol.h"
#include "support/ElementPrinter.h"
#include "support/KeyScript.h"

namespace {

using formulatest::PlayKeys;
using formulatest::PrintElement;

// The caret stays where the last key leaves it: "ab" ends as S[a,b|], while "ab<H>" has the same
// children with the caret at 0.
std::unique_ptr<MESequence> Row(std::string_view keys) {
    auto row = std::make_unique<MESequence>(nullptr);
    PlayKeys(*row, keys, nullptr);
    return row;
}

std::unique_ptr<MESymbol> Symbol(char16_t code, int style = 0) {
    auto symbol = std::make_unique<MESymbol>(nullptr);
    symbol->SetCode(code);
    symbol->SetStyle(style);
    return symbol;
}

TEST(MESequenceSearchTest, FindNextWithARowPattern) {
    struct Case {
        const char* name;
        const char* keys;  // the row and its caret
        const char* pattern;
        bool forward;
        bool matchCase;
        bool fromCaret;
        bool found;
        const char* after;
    };
    // The row abcab holds ab at 0 and at 3. After <H><R><R> the caret is at 2, so the forward
    // search passes over the first match and selects 3 to 5; after <L><L> it is at 3, so the
    // backward search takes 0 to 2. In the two cases that ignore the caret, it stands at the end
    // where starting from it would find nothing.
    const Case cases[] = {
        // Forward the caret ends after the match, backward before it.
        {"forward from the start", "abcab", "ab", true, true, false, true, "S[^a,b|c,a,b]"},
        {"forward from the caret", "abcab<H><R><R>", "ab", true, true, true, true, "S[a,b,c^a,b|]"},
        {"backward from the end", "abcab<H>", "ab", false, true, false, true, "S[a,b,c|a,b^]"},
        {"backward from the caret", "abcab<L><L>", "ab", false, true, true, true, "S[|a,b^c,a,b]"},
        {"ignoring case", "xAB", "ab", true, false, false, true, "S[x^A,B|]"},
        {"matching case", "xAB", "ab", true, true, false, false, "S[x,A,B|]"},
        {"longer than the row", "ab", "abc", true, true, false, false, "S[a,b|]"},
        {"not there", "abcab", "ba", false, true, false, false, "S[a,b,c,a,b|]"},
    };
    for (const Case& c : cases) {
        auto row = Row(c.keys);
        auto pattern = Row(c.pattern);
        // The fourth argument is select. A row pattern matches a run of the row's own children, so
        // the row itself is returned; a failed search returns null and leaves the caret where it
        // was.
        MEObject* found = row->FindNext(*pattern, c.forward, c.matchCase, true, c.fromCaret);
        EXPECT_EQ(found, c.found ? row.get() : nullptr) << c.name;
        EXPECT_EQ(PrintElement(*row), c.after) << c.name;
    }

    // Without select nothing moves.
    auto row = Row("abcab");
    // "ca" lies at 2 to 4, so the row is still returned, but the caret stays at 5.
    auto pattern = Row("ca");
    EXPECT_EQ(row->FindNext(*pattern, true, true, false, false), row.get());
    EXPECT_EQ(PrintElement(*row), "S[a,b,c,a,b|]");
}

TEST(MESequenceSearchTest, FindNextOfASymbol) {
    // A match inside a child selects that child when the pattern equals it.
    auto row = Row("abcab");
    auto c = Symbol(u'c');
    EXPECT_EQ(row->FindNext(*c, true, true, true, false), row->GetAt(2));
    EXPECT_EQ(PrintElement(*row), "S[a,b^c|a,b]");

    // Backward from the caret skips the symbol just after it, which stands at its start.
    auto twice = Row("cc<H><R>");
    // The caret is at 1, between the two symbols, so only the one at index 0 lies wholly before
    // it.
    EXPECT_EQ(twice->FindNext(*c, false, true, true, true), twice->GetAt(0));
    EXPECT_EQ(PrintElement(*twice), "S[|c^c]");
    // Forward from the caret finds it.
    auto again = Row("cc<H><R>");
    EXPECT_EQ(again->FindNext(*c, true, true, true, true), again->GetAt(1));
    EXPECT_EQ(PrintElement(*again), "S[c^c|]");
}

TEST(MESequenceSearchTest, CompareAndMatch) {
    auto ab = Row("ab");
    auto other = Row("ab<H>");
    other->SetColor(RGB(9, 9, 9));
    EXPECT_TRUE(ab->IsEqual(*other));  // carets and colours do not count
    EXPECT_FALSE(ab->IsDifferent(*other));
    EXPECT_FALSE(ab->IsEqual(*Row("a")));
    EXPECT_FALSE(ab->IsEqual(*Row("aB")));
    EXPECT_FALSE(ab->IsEqual(*Symbol(u'a')));
    EXPECT_TRUE(Row("")->IsEqual(*Row("")));

    EXPECT_TRUE(ab->Matches(*Row("AB"), false));
    EXPECT_FALSE(ab->Matches(*Row("AB"), true));
    // A row that is only a prefix does not match; the lengths must agree too.
    EXPECT_FALSE(ab->Matches(*Row("a"), false));
    EXPECT_FALSE(ab->Matches(*Symbol(u'a'), false));
}

TEST(MESequenceSearchTest, Hash) {
    EXPECT_EQ(Row("")->ComputeHash(), 0);
    // Weights 3, 7, 11 by index.
    EXPECT_EQ(Row("aaa")->ComputeHash(), 21 * 'a');
    // The weights repeat after three children, so d at index 3 gets 3 again.
    EXPECT_EQ(Row("abcd")->ComputeHash(), 3 * 'a' + 7 * 'b' + 11 * 'c' + 3 * 'd');
    // Equal rows hash alike.
    EXPECT_EQ(Row("xy<H>")->ComputeHash(), Row("xy")->ComputeHash());

    // The sum wraps at 32 bits.
    MESequence big(nullptr);
    // Unsigned, because the sum must wrap and signed overflow is undefined in C++.
    uint32_t expected = 0;
    for (int i = 0; i < 1000; ++i) {
        auto symbol = Symbol(0xFFFF, 0x7FFFFFFF);
        // The hash is taken before the symbol is moved into the row; 3 + 4 * (i % 3) yields 3, 7,
        // 11.
        expected += static_cast<uint32_t>(symbol->ComputeHash()) * (3u + 4u * (i % 3));
        big.Append(std::move(symbol));
    }
    EXPECT_EQ(big.ComputeHash(), static_cast<int>(expected));
}

TEST(MESequenceSearchTest, ChildrenByTypeAndPlace) {
    auto outer = Row("x");
    auto inner = Row("y");
    // Taken before the move empties inner; the row it points to lives on as a child of outer,
    // which becomes [[y], x].
    MESequence* innerRow = inner.get();
    outer->InsertAt(0, std::move(inner));
    // Depth first: the inner row's symbol comes before the outer x.
    EXPECT_EQ(outer->FindFirstOfType(ElementType::kSymbol), innerRow->GetAt(0));
    EXPECT_EQ(outer->FindFirstOfType(ElementType::kSequence), innerRow);
    EXPECT_EQ(outer->FindFirstOfType(ElementType::kFraction), nullptr);

    const MESequence::ChildPlace first = outer->FindChild(innerRow);
    EXPECT_EQ(first.index, 0);
    EXPECT_EQ(first.previous, nullptr);
    const MESequence::ChildPlace second = outer->FindChild(outer->GetAt(1));
    EXPECT_EQ(second.index, 1);
    EXPECT_EQ(second.previous, innerRow);
    // The y is a grandchild, and FindChild looks at direct children only. A miss gives the child
    // count, here 2, as index; a null previous alone would not tell it from the first child.
    const MESequence::ChildPlace none = outer->FindChild(innerRow->GetAt(0));
    EXPECT_EQ(none.index, 2);
    EXPECT_EQ(none.previous, nullptr);
}

}  // namespace
