/*
 * Texts are searched with Find and compared with IsEqualTo. A pattern is itself a text in a layout
 * of its own, so it can hold formulas as well as letters, and a formula matches by its content.
 * Find reports whether there was a match and, when asked to, selects it, which the tests read from
 * the printed caret and anchor.
 */
#include <gtest/gtest.h>

#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/objects/FormulaObject.h"
#include "support/DocumentPrinter.h"
#include "support/FormulaObjectFixture.h"

namespace {

using documenttest::BuildLayout;
using documenttest::PrintLayout;
using Editor::Text;

// The first element must be a text block, as the cast does not check it. The layout still owns the
// block, so it has to outlive the pointer.
Text* FirstText(Editor::Layout& layout) {
    return static_cast<Text*>(layout.GetElement(0));
}

// A paragraph of the printed form whose placeholders {1} are replaced by formulas typed from
// the keys given, in order.
std::unique_ptr<Editor::Layout> WithFormulas(const char* form,
                                             std::vector<std::string_view> formulas) {
    auto layout = BuildLayout(form);
    Text* text = FirstText(*layout);
    // Takes the objects that came with the printed form out of the text, while their placeholder
    // symbols stay in the buffer. The old chain is held until the function returns.
    std::unique_ptr<Editor::ExtObject> chain = text->SetFirstObject(nullptr);
    Editor::ExtObject* tail = nullptr;
    int tailPos = 0;
    size_t next = 0;
    for (int i = 0; i < text->GetSymbolCount(); ++i) {
        if (text->GetSymbolCode(i) != Editor::kObjectPlaceholder) continue;
        // The form needs a formula for each placeholder: with too few, at() throws.
        std::unique_ptr<Editor::ExtObject> formula =
            documenttest::TypedFormula(formulas.at(next++));
        // Needed after the move below, when the chain owns the formula and the local pointer is
        // empty.
        Editor::ExtObject* raw = formula.get();
        if (!tail) {
            text->SetFirstObject(std::move(formula));
            text->SetFirstObjectPos(i);
        } else {
            // Only the first object has a position in the text; each later one is placed by its
            // distance from the one before. In "a {1} b {1}" the placeholders are at 2 and 6, so
            // the first position is 2 and the distance 4.
            tail->SetDistanceToNext(i - tailPos);
            tail->SetNext(std::move(formula));
        }
        tail = raw;
        tailPos = i;
    }
    return layout;
}

struct FindCase {
    const char* name;
    const char* text;  // the caret where the search starts from the caret
    const char* pattern;
    // With fromCaret 0 the caret does not matter: a forward search begins at the start of the text
    // and a backward one at its end.
    int forward, matchCase, fromCaret;
    const char* after;  // the text with the found selection, or as it was
    bool found;
};

// A match is selected with the caret on the side the search was heading for: ^hello| going
// forward, |hello^ going backward.
const FindCase kFindCases[] = {
    {"forward ignoring case", R"("He|llo world hello")", "hello", 1, 0, 0,
     R"("^Hello| world hello")", true},
    {"forward with case", R"("He|llo world hello")", "hello", 1, 1, 0, R"("Hello world ^hello|")",
     true},
    {"forward from the caret", R"("Hel|lo world hello")", "hello", 1, 0, 1,
     R"("Hello world ^hello|")", true},
    {"backward from the end finds the last first", R"("hello wor|ld hello")", "hello", 0, 0, 0,
     R"("hello world |hello^")", true},
    {"backward from the caret", R"("hello wor|ld hello")", "hello", 0, 0, 1,
     R"("|hello^ world hello")", true},
    {"a pattern longer than the text", R"("ab|")", "abc", 1, 0, 0, R"("ab|")", false},
    {"nothing there", R"("ab|")", "x", 1, 0, 0, R"("ab|")", false},
    {"a match ending at the last symbol", R"("|xyz")", "yz", 0, 1, 0, R"("x|yz^")", true},
};

class FindTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindTest, FindsAndSelects) {
    const FindCase& c = GetParam();
    auto layout = BuildLayout(c.text);
    // The quotes turn the bare pattern into the printed form of a single block.
    auto pattern = BuildLayout(std::string("\"") + c.pattern + "\"");
    EXPECT_EQ(
        FirstText(*layout)->Find(FirstText(*pattern), c.forward, c.matchCase, 1, c.fromCaret, "en"),
        c.found);
    EXPECT_EQ(PrintLayout(*layout), c.after);
}

INSTANTIATE_TEST_SUITE_P(Text, FindTest, testing::ValuesIn(kFindCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        // GoogleTest refuses spaces in a case name. The cast is needed because isalnum is
        // undefined for a negative char.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
});

TEST(FindTest, WithoutSelectNothingMoves) {
    auto layout = BuildLayout(R"("ab|c abc")");
    auto pattern = BuildLayout(R"("bc")");
    // The fourth argument, 0 here, turns the selecting off; the match is still reported.
    EXPECT_TRUE(FirstText(*layout)->Find(FirstText(*pattern), 1, 1, 0, 0, "en"));
    EXPECT_EQ(PrintLayout(*layout), R"("ab|c abc")");
}

TEST(FindTest, CaseFollowsTheLocale) {
    // Turkish lowers the capital I to a dotless i and the dotted capital to a plain i.
    struct Case {
        const char* text;
        const char* pattern;
        const char* locale;
        bool found;
    };
    const Case cases[] = {
        {"\"|\xC4\xB0stanbul\"", "\"istanbul\"", "tr", true},
        {"\"|\xC4\xB0stanbul\"", "\"istanbul\"", "en", false},
        {"\"|ISPARTA\"", "\"\xC4\xB1sparta\"", "tr", true},
        {"\"|ISPARTA\"", "\"\xC4\xB1sparta\"", "en", false},
        {"\"|ISPARTA\"", "\"isparta\"", "en", true},
    };
    for (const Case& c : cases) {
        auto layout = BuildLayout(c.text);
        auto pattern = BuildLayout(c.pattern);
        EXPECT_EQ(FirstText(*layout)->Find(FirstText(*pattern), 1, 0, 1, 0, c.locale), c.found)
            << c.text << " " << c.pattern << " " << c.locale;
    }
}

TEST(FindTest, AFormulaPatternMatchesAFormula) {
    auto layout = WithFormulas(R"("|a {1} b {1}")", {"x+1", "y"});
    auto pattern = WithFormulas(R"("{1}")", {"y"});
    Text* text = FirstText(*layout);
    EXPECT_TRUE(text->Find(FirstText(*pattern), 1, 1, 1, 0, "en"));
    // The whole second formula equals the pattern: it is selected as one symbol.
    EXPECT_EQ(text->GetAnchor(), 6);
    // The first formula, at 2, is x+1 and does not equal y, so the search goes on to the
    // placeholder at 6.
    EXPECT_EQ(text->GetCaret(), 7);

    // Text around a formula must match too.
    auto around = WithFormulas(R"("a {1}")", {"x+1"});
    // The selection left by the search before has no effect, as this one starts at the beginning
    // of the text again.
    EXPECT_TRUE(text->Find(FirstText(*around), 1, 1, 1, 0, "en"));
    auto wrong = WithFormulas(R"("b {1}")", {"x+1"});
    // The text has both a b and an x+1, but the formula after the b is y, so the pattern fits
    // nowhere.
    EXPECT_FALSE(text->Find(FirstText(*wrong), 1, 1, 1, 0, "en"));

    // A picture in the text never matches a formula of the pattern.
    auto pictures = BuildLayout(R"("|a {2}")");
    EXPECT_FALSE(FirstText(*pictures)->Find(FirstText(*around), 1, 1, 1, 0, "en"));
}

TEST(FindTest, ABackwardSearchFromAnObjectFindsMatchesBeforeIt) {
    auto layout = WithFormulas(R"("ab ab {1}|")", {"z"});
    Text* text = FirstText(*layout);
    // Position 6 is just before the formula, the last symbol of the text.
    text->SetCaret(6);
    text->SetAnchor(6);
    auto pattern = BuildLayout(R"("ab")");
    EXPECT_TRUE(text->Find(FirstText(*pattern), 0, 1, 1, 0, "en"));
    // The words start at 0 and 3. Going backward the later one is found first, and the caret lands
    // at its start.
    EXPECT_EQ(text->GetCaret(), 3);
}

TEST(CompareTest, TextsCompareBySymbolsAndFormulas) {
    struct Case {
        const char* a;
        const char* b;
        int matchCase;
        bool equal;
    };
    const Case cases[] = {
        {R"("abc")", R"("abc")", 1, true},    {R"("abc")", R"("aBc")", 1, false},
        {R"("abc")", R"("aBc")", 0, true},    {R"("abc")", R"("abcd")", 0, false},
        {R"("a{2}")", R"("a{2}")", 1, false},  // pictures never compare equal
    };
    for (const Case& c : cases) {
        auto a = BuildLayout(c.a);
        auto b = BuildLayout(c.b);
        EXPECT_EQ(FirstText(*a)->IsEqualTo(FirstText(*b), c.matchCase), c.equal)
            << c.a << " " << c.b;
    }
    auto f1 = WithFormulas(R"("a{1}")", {"x^2"});
    auto f2 = WithFormulas(R"("a{1}")", {"x^2"});
    // The symbols are the same as in the other two, an a and a placeholder, so only the content of
    // the formula can tell them apart.
    auto f3 = WithFormulas(R"("a{1}")", {"x^3"});
    EXPECT_TRUE(FirstText(*f1)->IsEqualTo(FirstText(*f2), 1));
    EXPECT_FALSE(FirstText(*f1)->IsEqualTo(FirstText(*f3), 1));
    // Whole layouts compare by content too, although each has formula objects of its own.
    EXPECT_TRUE(f1->IsEqualTo(f2.get(), 1));
}

}  // namespace
