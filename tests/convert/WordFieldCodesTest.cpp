#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "convert/WordExport.h"
#include "convert/WordRecorder.h"
#include "document/objects/FormulaObject.h"
#include "platform/RasterDeviceContext.h"
#include "support/FormulaCases.h"
#include "support/FormulaObjectFixture.h"

// The EQ field codes of formulas: the code of every element kind, the calls around the field,
// the fonts typed around symbols, the list separator and the escaping of characters EQ reads as
// syntax, and codes that stay whole at any font size.

namespace {

struct Recorded {
    std::vector<std::string> all;
    // The calls between the field's insertion and its update.
    std::vector<std::string> field;
};

Recorded Record(std::string_view keys, std::u16string separator = u",", int fontHeight = -16,
                int32_t language = WordExport::kEnglishLanguage) {
    auto formula = documenttest::TypedFormula(keys, fontHeight);
    RasterDeviceContext dc;
    formula->Recalc(&dc, 600, -1);
    WordRecorder word;
    WordExport::Settings settings;
    settings.listSeparator = std::move(separator);
    settings.languageId = language;
    WordExport exporter(settings);
    exporter.ExportFormulaObject(word, word.Selection(), *formula);
    Recorded recorded;
    recorded.all = word.Log();
    bool inside = false;
    for (const std::string& line : recorded.all) {
        if (line == "Fields.Update") break;
        if (inside) recorded.field.push_back(line);
        if (line == "Fields.Add") inside = true;
    }
    return recorded;
}

// The field code as typed, the pieces joined, without the leading "EQ ".
std::string FieldCode(std::string_view keys, std::u16string separator = u",",
                      int fontHeight = -16) {
    std::string code;
    for (const std::string& call : Record(keys, std::move(separator), fontHeight).field) {
        if (call.rfind("TypeText(", 0) == 0) code += call.substr(9, call.size() - 10);
    }
    return code.rfind("EQ ", 0) == 0 ? code.substr(3) : "missing EQ: " + code;
}

// The code of every case of the formula corpus, by its name. Amounts come from the measured
// sizes of the elements at a formula size of 12 points.
const std::map<std::string, std::string>& ExpectedCodes() {
    static const std::map<std::string, std::string> codes = {
        {"power", R"(x\d\fo0()\s\up4(2))"},
        {"primes follow the base", R"(f\d\fo0()\s\up4(''))"},
        {"empty exponent", R"(x\d\fo0()\s\up4())"},
        {"fraction", R"(\f(a,b))"},
        {"index", R"(x\d\fo0()\s\do8(i))"},
        {"power with index", R"(x\d\fo0()\s\up4(2,j))"},
        {"square root", R"(\r(x))"},
        {"n-th root", R"(\r(3,t))"},
        {"round brackets", R"(\d\fo4()\b\lc\(\rc\)(a+b))"},
        {"left curly only", R"(\d\fo4()\b\lc\{(a))"},
        {"right bar only", R"(\d\fo4()\b\rc\|(a))"},
        {"angle brackets", R"(\d\fo4()\b\lc\<\rc\>(a))"},
        {"absolute value", R"(\d\fo4()\b\lc\|\rc\|(z))"},
        {"system", R"(\b\lc\{(\a\al\hs3\vs3(a,b)))"},
        {"square system", R"(\b\lc\[(\a\al\hs3\vs3(c,)))"},
        {"matrix", R"(\b(\a\ac\co2\hs5\vs5(a,b,c,d)))"},
        {"series table and nothing else", R"()"},
        {"logarithm", R"(log\d\fo0()\s\up2(n,2)\d\fo4()\b\lc\(\rc\)(x))"},
        {"common logarithm", R"(log\d\fo4()\b\lc\(\rc\)(y))"},
        {"natural logarithm", R"(ln\d\fo4()\b\lc\(\rc\)(z))"},
        {"sine squared", R"(sin\d\fo0()\s\up4(2)x)"},
        {"cosecant", R"(cosecx)"},
        {"arccotangent", R"(arccotx)"},
        {"user function without argument", R"(f\d\fo3()x)"},
        {"limit", R"(\a\ac\hs0( ,lim,x®¥)a)"},
        {"sum", R"(\i\su(k=1,n,a))"},
        {"union", R"(\d\fo0()\s\do12(k=1)\d\ba15()\d\fo5()\s\up18(n)\d\ba4()\d\fo-4()∪\d\fo0()A)"},
        {"coproduct", R"(∐\d\fo0()A)"},
        {"intersection", R"(∩\d\fo0()A)"},
        {"integral", R"(\i\in(,,f))"},
        {"triple integral", R"(∭\d\fo0()f)"},
        {"contour integral", R"(∮\d\fo0()f)"},
        {"double contour writes no sign", R"(∯\d\fo0()g)"},
        {"vector", R"(\s\up10(→)\d\ba6()v\d\fo0())"},
        {"double line below", R"(\s\do4(═)\d\ba6()v\d\fo0())"},
        {"dot", R"(\s\up10(·)\d\ba6()v\d\fo0())"},
        {"tilde below has no command", R"(\s\do4(∽)\d\ba6()v\d\fo0())"},
        {"arrow", R"(→\d\ba7()\s\up9(f)\d\fo4())"},
        {"arrow with two texts", R"(←\d\ba8()\s\up9(a)\d\ba4()\s\do6(b)\d\fo7())"},
        {"arrow with text below", R"(→\d\ba8()\s\do6(a)\d\fo3())"},
        {"vertical arrow", R"(x↑)"},
        {"vertical arrow, far side", R"(↓x)"},
        {"rows above and below", R"(\d\fo0()\s\up14(n)\d\ba4()\s\do14(k)\d\ba4()x\d\fo4())"},
        {"lines", R"(\a\hs3\vs3(p,q))"},
    };
    return codes;
}

TEST(WordFieldCodesTest, EveryElementKindTypesItsCode) {
    for (const converttest::FormulaCase& c : converttest::FormulaCases()) {
        const auto expected = ExpectedCodes().find(c.name);
        ASSERT_NE(expected, ExpectedCodes().end()) << c.name;
        EXPECT_EQ(FieldCode(c.keys), expected->second) << c.name;
    }
}

TEST(WordFieldCodesTest, TheFieldIsTypedInEnglishAndTheXThatCarriedItsFormatIsTakenAway) {
    const Recorded recorded = Record("<I:1>a<D>b<R>", u";", -16, 1049);
    const std::vector<std::string> expected = {
        "Application.Keyboard(1033)", "Font.Name=Times New Roman", "Font.Size=12", "Font.Bold=0",
        "Font.Italic=0", "Font.Underline=0", "Font.Color=804020", "TypeText( x)", "Fields.Add",
        "TypeText(EQ )", "TypeText(\\f()",
        // The letters in italic, and the face set back after each.
        "Font.Name=Times New Roman", "ItalicRun", "TypeText(a)", "ItalicRun",
        "Font.Name=Times New Roman", "TypeText(;)", "Font.Name=Times New Roman", "ItalicRun",
        "TypeText(b)", "ItalicRun", "Font.Name=Times New Roman", "TypeText())", "Fields.Update",
        "MoveRight", "MoveLeft", "TypeBackspace", "MoveRight", "Application.Keyboard(1049)",
        "Selection.LanguageID=1049", "TypeText( )"};
    EXPECT_EQ(recorded.all, expected);
}

TEST(WordFieldCodesTest, SymbolsAreTypedInTheFaceWordShowsThemIn) {
    struct Case {
        const char* keys;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"2", {"Font.Name=Times New Roman", "TypeText(2)", "Font.Name=Times New Roman"}},
        // Relations Word has only in the Symbol face, by their code there.
        {"\u2264", {"Font.Name=Symbol", "TypeText(\u00a3)", "Font.Name=Times New Roman"}},
        {"\u2260", {"Font.Name=Symbol", "TypeText(\u00b9)", "Font.Name=Times New Roman"}},
        {"-", {"Font.Name=Times New Roman", "TypeText(-)", "Font.Name=Times New Roman"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> calls = Record(c.keys).field;
        ASSERT_FALSE(calls.empty()) << c.keys;
        calls.erase(calls.begin());
        EXPECT_EQ(calls, c.calls) << c.keys;
    }
}

TEST(WordFieldCodesTest, TheListSeparatorSeparatesArgumentsAndIsEscapedInText) {
    EXPECT_EQ(FieldCode("<I:1>a<D>b<R>", u";"), R"(\f(a;b))");
    EXPECT_EQ(FieldCode("<I:12:0:2:2>a<R>b<R>c<R>d<R>", u";"), R"(\b(\a\ac\co2\hs5\vs5(a;b;c;d)))");
    // A comma of the formula is text where it separates arguments.
    EXPECT_EQ(FieldCode("<I:1>a,b<D>c<R>", u","), R"(\f(a\,b,c))");
    EXPECT_EQ(FieldCode("<I:1>a,b<D>c<R>", u";"), R"(\f(a,b;c))");
}

TEST(WordFieldCodesTest, TextThatEqReadsAsSyntaxIsEscaped) {
    struct Case {
        std::u16string text;
        std::u16string separator;
        std::u16string escaped;
    };
    const Case cases[] = {
        {u"ab", u",", u"ab"},
        {u"a,b", u",", u"a\\,b"},
        {u"a,b", u";", u"a,b"},
        {u"a;b", u";", u"a\\;b"},
        {u"\\", u",", u"\\\\"},
        {u"f(x)", u",", u"f\\(x\\)"},
        // A separator of more than one character is escaped where it begins.
        {u"1::2", u"::", u"1\\::2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeFieldText(c.text, c.separator), c.escaped);
    }
}

// Parentheses that are not escaped, counted open minus closed; -1 as soon as one closes more
// than were open.
int OpenParentheses(const std::string& code) {
    int open = 0;
    for (size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '\\') {
            ++i;
        } else if (code[i] == '(') {
            ++open;
        } else if (code[i] == ')' && --open < 0) {
            return -1;
        }
    }
    return open;
}

// At every formula size, the smallest below one point included, every code closes what it
// opens, and every builder sets the size back to the formula's.
TEST(WordFieldCodesTest, CodesStayWholeAtAnyFontSize) {
    for (const int height : {-16, -1, 0, -400}) {
        for (const converttest::FormulaCase& c : converttest::FormulaCases()) {
            const Recorded recorded = Record(c.keys, u",", height);
            std::string code, lastSize, size;
            for (const std::string& call : recorded.field) {
                if (call.rfind("TypeText(", 0) == 0) code += call.substr(9, call.size() - 10);
            }
            for (const std::string& call : recorded.all) {
                if (call.rfind("Font.Size=", 0) == 0) {
                    if (size.empty()) size = call;
                    lastSize = call;
                }
            }
            EXPECT_EQ(OpenParentheses(code), 0) << c.name << " at " << height << ": " << code;
            EXPECT_EQ(code.find("nan"), std::string::npos) << c.name << " at " << height;
            EXPECT_EQ(lastSize, size) << c.name << " at " << height;
        }
    }
}

}  // namespace
