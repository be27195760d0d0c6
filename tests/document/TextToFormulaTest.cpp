/*
 * Tests how a range of text is turned into a formula, character by character, with embedded
 * formulas merged in. Text is put into a loose paragraph block, converted into a fresh formula,
 * and the formula's root row is printed as a string to compare. Further tests change the font
 * face, mix in embedded objects or leave a placeholder without one. The last goes through the
 * paste command, which converts the source text into the active formula.
 */
#include <gtest/gtest.h>

#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "document/objects/FormulaObject.h"
#include "document/objects/TextToFormula.h"
#include "formula/row/MESymbol.h"
#include "platform/LogFont.h"
#include "platform/Utf16.h"
#include "support/DocumentPrinter.h"
#include "support/ElementPrinter.h"
#include "support/ProbeObject.h"

// Pasted text replayed into a formula as keys and element insertions.

namespace {

using documenttest::BuildStyledLayout;
using documenttest::CaretText;
using documenttest::PrintLayout;
using Editor::FormulaObject;
using Editor::Text;
using formulatest::PrintElement;

// A text in UTF-8, the literal flag and the printed root row expected. The flag switches the
// replacements off: a space is then kept, a Cyrillic letter stays itself and brackets remain
// single characters.
struct ConversionCase {
    const char* name;
    const char* text;
    int literal;
    const char* formula;
};

// A bare "|" in the printed form is the caret. For "|x||" the first two bars close around x, and
// the third opens a new pair that nothing closes, so the caret is left inside its empty row. In
// "f''(x)" both primes gather in one power instead of making two.
const ConversionCase kConversionCases[] = {
    {"superscript two", "a\xC2\xB2", 0, "S[a,P(S[2])|]"},
    {"bars", "|x|", 0, "S[A(S[x])|]"},
    {"three bars", "|x||", 0, "S[A(S[x]),A(S[|])]"},
    {"brackets", "(a+b)", 0, "S[B30(S[a,+,b])|]"},
    {"square bracket", "[a]", 0, "S[B30(S[a])|]"},
    {"space converted", "a b", 0, "S[a,b|]"},
    {"space literal", "a b", 1, "S[a, ,b|]"},
    {"primes", "f''(x)", 0, "S[f,P(S[{10},{10}]),B30(S[x])|]"},
    {"cyrillic a", "\xD0\xB0", 0, "S[a|]"},
    {"cyrillic a literal", "\xD0\xB0", 1, "S[\xD0\xB0|]"},
    {"cyrillic pe", "\xD0\xBF", 0, "S[{3}|]"},
    {"half", "\xC2\xBD", 0, "S[F(S[1],S[2])|]"},
    {"paragraph end skipped", "ab\r", 0, "S[a,b|]"},
    {"brackets literal", "(a)", 1, "S[({6},a,){6}|]"},
    {"a circumflex types the name of a power, which becomes one", "x^2", 0, "S[x,P(S[2|])]"},
    {"slash", "a/b", 0, "S[a,:,b|]"},
    {"dash",
     "a\xE2\x80\x93"
     "b",
     0, "S[a,\xE2\x88\x92,b|]"},
    {"arrow", "\xE2\x86\x92", 0, "S[\xE2\x86\x92{6}|]"},
};

// A paragraph block of the text in the default formats.
std::unique_ptr<Text> PlainText(Editor::Layout& layout, std::string_view utf8) {
    auto text = layout.MakeText(0);
    const std::u16string codes = Utf8ToUtf16(utf8);
    // The count is in UTF-16 units, not in the bytes of the UTF-8 text, which may be more.
    int count = static_cast<int>(codes.size());
    text->InsertSymbols(0, codes.data(), nullptr, &count, 1, 0);
    return text;
}

std::string Converted(const Text& text, int literal) {
    // The range from 0 to -1 reaches to the end of the text. A failure returns a word that no
    // printed row can equal, since those begin with "S[", so a test can expect either.
    FormulaObject target(&text.GetNotation());
    if (!Editor::ConvertRangeToFormula(text, &target, &text.GetNotation(), literal, 0, -1)) {
        return "failed";
    }
    return PrintElement(*target.GetRootRow());
}

class Conversions : public testing::TestWithParam<ConversionCase> {};

TEST_P(Conversions, BuildTheFormulaTheTextReadsAs) {
    const ConversionCase& c = GetParam();
    auto layout = BuildStyledLayout(R"("")");
    auto text = PlainText(*layout, c.text);
    EXPECT_EQ(Converted(*text, c.literal), c.formula);
}

INSTANTIATE_TEST_SUITE_P(TextToFormulaTest, Conversions, testing::ValuesIn(kConversionCases),
                         [](const testing::TestParamInfo<ConversionCase>& info) {
                             return documenttest::CaseName(info.param.name);
                         });

TEST(TextToFormulaTest, CharactersInASymbolFaceKeepTheirCode) {
    auto layout = BuildStyledLayout(R"("")");
    auto text = PlainText(*layout, "a\xCE\xB1(");
    // The last two symbols in a run of the "Symbol" face; "symbol" is another face.
    for (const char16_t* face : {u"Symbol", u"Formula", u"symbol"}) {
        // Selects the last two of the three symbols. The loop formats the same range again for
        // each face, while the run of "a" in front keeps its font and serves as the source of the
        // other font settings.
        text->SetAnchor(1);
        text->SetCaret(3);
        LOGFONTW font = text->GetStyle(0)->font;
        SetFaceName(font, face);
        text->SetCharFormat(&font, nullptr, -1, 1, 1, nullptr);
        // The comparison of names is exact, so "symbol" in small letters counts as an ordinary
        // face. The opening bracket becomes a bracket element in both cases.
        const bool symbolFace = std::u16string_view(face) != u"symbol";
        EXPECT_EQ(Converted(*text, 0),
                  symbolFace ? "S[a,\xCE\xB1{5},B30(S[|])]" : "S[a,\xCE\xB1,B30(S[|])]")
            << Utf16ToUtf8(face);
    }
}

// A paragraph block holding formulas made by the keys, and the characters between them.
TEST(TextToFormulaTest, EmbeddedFormulasMergeAndScriptMarkersOpenAndCloseScripts) {
    auto layout = BuildStyledLayout(R"("")");
    auto text = PlainText(*layout, "abc");
    auto merged = std::make_unique<FormulaObject>(&text->GetNotation());
    merged->TypeChar(u'y', 0, 0, nullptr, nullptr);
    merged->TypeChar(u'z', 0, 0, nullptr, nullptr);
    // A power marker that opens a script, and one that closes it.
    auto opens = std::make_unique<FormulaObject>(&text->GetNotation());
    opens->TypeChar(1, 0, MESymbol::kStylePowerMarker, nullptr, nullptr);
    auto closes = std::make_unique<FormulaObject>(&text->GetNotation());
    closes->TypeChar(2, 0, MESymbol::kStylePowerMarker, nullptr, nullptr);
    // Each position includes the placeholders already put in: after the first object b stands at
    // 2, so the opening marker goes to 3, and c moves to 4 with the closing marker behind it at 5.
    text->InsertObjectAt(1, std::move(merged), 1, 0);
    text->InsertObjectAt(3, std::move(opens), 1, 0);
    text->InsertObjectAt(5, std::move(closes), 1, 0);
    // A picture is skipped.
    text->InsertObjectAt(6, std::make_unique<documenttest::ProbeObject>(Editor::kImageObject), 1,
                         0);
    // Placeholders have the code 0, so the length 7 is given; without it the string would end at
    // the first one.
    ASSERT_EQ(text->GetTextBuffer(), std::u16string(u"a\0b\0c\0\0", 7));
    EXPECT_EQ(Converted(*text, 0), "S[a,y,z,b,P(S[c])|]");
    EXPECT_EQ(Editor::CheckTextInvariants(*text), "");
}

TEST(TextToFormulaTest, APlaceholderWithoutAnObjectFails) {
    auto layout = BuildStyledLayout(R"("")");
    auto text = PlainText(*layout, "ab");
    const char16_t placeholder = Editor::kObjectPlaceholder;
    int count = 1;
    // A placeholder put in without its object, as a damaged chain has.
    text->InsertSymbols(1, &placeholder, nullptr, &count, 1, 0);
    EXPECT_EQ(Converted(*text, 0), "failed");
    // Without a target formula the conversion reports 0 instead of reaching for one.
    EXPECT_EQ(Editor::ConvertRangeToFormula(*text, nullptr, nullptr, 0, 0, -1), 0);
}

TEST(TextToFormulaTest, TextPastedIntoAnActiveFormulaGoesInAsAFormula) {
    auto layout = BuildStyledLayout(R"("a|b")");
    Text* text = CaretText(*layout);
    auto* formula = static_cast<FormulaObject*>(layout->InsertFormula(0, nullptr));
    ASSERT_NE(formula, nullptr);
    auto source = PlainText(*layout, "x\xC2\xB2+\xC2\xBD");
    Editor::FragmentInsertParams params;
    // The parameters hold a plain pointer, so the source block has to live until the fragment has
    // been inserted.
    params.sourceText = source.get();
    params.conversionFlag = 0;
    EXPECT_EQ(text->InsertFragment(params), 1);
    // The pasted elements stand selected in the formula.
    EXPECT_EQ(PrintElement(*formula->GetRootRow()), "S[|x,P(S[2]),+,F(S[1],S[2])^]");
    // The paragraph itself gains no symbols from the paste; it still holds one formula between a
    // and b.
    EXPECT_EQ(PrintLayout(*layout), R"("a|{1}b")");
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
}

}  // namespace
