/*
 * Checks how character and paragraph formats are set, read back and taken up by typed text.
 * Layouts are built from short strings that also place the anchor and caret, and the outcome is
 * mostly compared as printed runs or paragraphs. With nothing selected, a chosen character format
 * waits for the next typing, so the order of format calls, caret moves and keys matters. Several
 * tests carry on from the state their earlier steps left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "formula/glyphs/FontAttributeMask.h"
#include "platform/LogFont.h"
#include "support/DocumentPrinter.h"
#include "support/FakeLines.h"
#include "support/TextKeyScript.h"

namespace {

using documenttest::BuildStyledLayout;
using documenttest::CaretText;
using documenttest::PlayTextKeys;
using documenttest::PrintParagraphs;
using documenttest::PrintRuns;
using Editor::Text;
namespace Mask = FontAttributeMask;

// The mask bit that lets SetCharFormat change the colour; without it a colour passed in is
// ignored. GetCharFormat clears it when the selection holds more than one colour.
constexpr int kColorBit = 0x8000;
constexpr COLORREF kRed = 0x0000FF;

// A font unlike the test text font in every attribute.
LOGFONTW OtherFont() {
    LOGFONTW font = MakeLogFont(u"Arial", -24, 700, true);
    font.lfUnderline = 1;
    return font;
}

// The mask picks the attributes to change, -1 meaning all of them; font and color say whether a
// pointer or null is passed; withText and withFormulas choose between ordinary symbols and
// objects.
struct FormatCase {
    const char* name;
    // Here ^ is the anchor, | the caret and {n} an object that takes one symbol.
    const char* start;
    int mask;
    bool font;
    bool color;
    int withText;
    int withFormulas;
    // Each item is a run's length, then its differences from the test font: "1 2b 1" is one plain
    // symbol, two bold ones and one plain, and a colour follows # in hexadecimal.
    const char* runs;
};

const FormatCase kFormatCases[] = {
    {"bold cuts the run at both ends", R"("a^bc|d")", Mask::kWeight, true, false, 1, 1, "1 2b 1"},
    {"only the masked attributes", R"("^ab|")", Mask::kItalic | Mask::kFaceName, true, false, 1, 1,
     "2i'Arial'"},
    {"every attribute", R"("^a|")", -1, true, true, 1, 1, "1biuh24'Arial'#ff"},
    {"a colour needs its bit", R"("^a|")", Mask::kHeight, false, true, 1, 1, "1"},
    {"a colour with its bit", R"("^a|")", kColorBit, false, true, 1, 1, "1#ff"},
    {"text only leaves the objects", R"("^a{2}b|")", Mask::kWeight, true, false, 1, 0, "1b 1 1b"},
    {"formulas only change the objects' runs", R"("^a{1}b|")", Mask::kWeight, true, false, 0, 1,
     "1 1b 1"},
    {"a selection starting at an object", R"("a^{2}bc|")", Mask::kWeight, true, false, 1, 0,
     "1 1 2b"},
    {"nothing selected changes no run", R"("ab|")", Mask::kWeight, true, true, 1, 1, "2"},
};

class CharacterFormats : public testing::TestWithParam<FormatCase> {};

TEST_P(CharacterFormats, ChangeTheMaskedAttributesOfTheSelectedRuns) {
    const FormatCase& c = GetParam();
    auto layout = BuildStyledLayout(c.start);
    const LOGFONTW font = OtherFont();
    const COLORREF color = kRed;
    // A mask bit does nothing without its value: the row that sets the height bit but passes a
    // null font expects the run unchanged.
    CaretText(*layout)->SetCharFormat(c.font ? &font : nullptr, c.color ? &color : nullptr, c.mask,
                                      c.withText, c.withFormulas, nullptr);
    EXPECT_EQ(PrintRuns(*CaretText(*layout)), c.runs);
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
}

INSTANTIATE_TEST_SUITE_P(TextEditingFormatTest, CharacterFormats, testing::ValuesIn(kFormatCases),
                         [](const testing::TestParamInfo<FormatCase>& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names and needs them to be unique, so the row's description goes
                             // through CaseName first.
                             return documenttest::CaseName(info.param.name);
                         });

TEST(TextEditingFormatTest, AFormatChosenWithNoSelectionGoesToTheNextTypedSymbols) {
    auto layout = BuildStyledLayout(R"("ab|cd")");
    Text* text = CaretText(*layout);
    const COLORREF color = kRed;
    text->SetCharFormat(nullptr, &color, kColorBit, 1, 1, nullptr);
    EXPECT_TRUE(text->HasPendingFormat());
    ASSERT_EQ(PlayTextKeys(*layout, "xy"), "");
    // The run is cut in three; the second symbol typed joins the first one's run.
    EXPECT_EQ(PrintRuns(*text), "2 2#ff 2");
    EXPECT_FALSE(text->HasPendingFormat());

    // A pending font alone keeps the colour the symbols inherit.
    LOGFONTW bold = text->GetStyle(0)->font;
    bold.lfWeight = 700;
    text->SetCharFormat(&bold, nullptr, Mask::kWeight, 1, 1, nullptr);
    // The z goes in after the red y: its weight comes from the pending font and its red from y,
    // which gives the extra run 1b#ff.
    ASSERT_EQ(PlayTextKeys(*layout, "z"), "");
    EXPECT_EQ(PrintRuns(*text), "2 2#ff 1b#ff 2");

    // Moving the caret drops a pending format.
    text->SetCharFormat(&bold, nullptr, Mask::kWeight, 1, 1, nullptr);
    ASSERT_EQ(PlayTextKeys(*layout, "<R>w"), "");
    // The w lands between c and d without the bold and joins their run, so 2 becomes 3.
    EXPECT_EQ(PrintRuns(*text), "2 2#ff 1b#ff 3");
}

TEST(TextEditingFormatTest, TypingIntoAnEmptyTextTakesThePendingFormat) {
    auto layout = BuildStyledLayout(R"("")");
    Text* text = CaretText(*layout);
    const LOGFONTW font = OtherFont();
    // An empty text has no symbol to inherit from, so the font of both typed letters comes from
    // the pending format; the null colour adds none to the printed run.
    text->SetCharFormat(&font, nullptr, -1, 1, 1, nullptr);
    ASSERT_EQ(PlayTextKeys(*layout, "ab"), "");
    EXPECT_EQ(PrintRuns(*text), "2biuh24'Arial'");
    EXPECT_FALSE(text->HasPendingFormat());
}

TEST(TextEditingFormatTest, FormatsWithTextOnlyDoNotSetAPendingFormatForFormulas) {
    auto layout = BuildStyledLayout(R"("ab|")");
    Text* text = CaretText(*layout);
    const LOGFONTW font = OtherFont();
    // Here withText is 0 and withFormulas 1: a format meant for objects alone does not wait for
    // typing, as typed symbols are text.
    text->SetCharFormat(&font, nullptr, -1, 0, 1, nullptr);
    EXPECT_FALSE(text->HasPendingFormat());
}

// Two runs that differ in colour only, then one in another font.
std::unique_ptr<Editor::Layout> MixedRuns() {
    auto layout = BuildStyledLayout(R"("abcdef")");
    Text* text = CaretText(*layout);
    const COLORREF color = kRed;
    text->SetAnchor(2);
    text->SetCaret(4);
    text->SetCharFormat(nullptr, &color, kColorBit, 1, 1, nullptr);
    LOGFONTW italic = text->GetStyle(0)->font;
    italic.lfItalic = 1;
    text->SetAnchor(4);
    text->SetCaret(6);
    text->SetCharFormat(&italic, nullptr, Mask::kItalic, 1, 1, nullptr);
    EXPECT_EQ(PrintRuns(*text), "2 2#ff 2i");
    return layout;
}

TEST(TextEditingFormatTest, TheCommonFormatOfASelection) {
    struct Case {
        int anchor, caret;
        bool withColor;
        // A bit stays set when the whole selection agrees on that attribute and is cleared when it
        // differs; font and colour come from the first run. From 2 to 6, cd is red and ef italic,
        // so both bits are cleared and the answer is red and upright.
        int mask;  // expected
        COLORREF color;
        bool italic;
    };
    const Case cases[] = {
        {0, 4, true, ~kColorBit, 0, false},                // colour differs: the first run answers
        {0, 4, false, 0x7FFFFFFF & ~kColorBit, 0, false},  // without a colour the top bit is off
        {2, 6, true, ~(kColorBit | Mask::kItalic), kRed, false},
        {4, 6, true, -1, 0, true},
        {3, 3, true, -1, kRed, false},  // no selection: the symbol before the caret
        {0, 1, true, -1, 0, false},
    };
    auto layout = MixedRuns();
    Text* text = CaretText(*layout);
    for (const Case& c : cases) {
        text->SetAnchor(c.anchor);
        text->SetCaret(c.caret);
        LOGFONTW font;
        COLORREF color = 12345;
        int mask = 0;
        text->GetCharFormat(&font, c.withColor ? &color : nullptr, &mask, 1, 0);
        EXPECT_EQ(mask, c.mask) << c.anchor << "-" << c.caret;
        if (c.withColor) {
            EXPECT_EQ(color, c.color) << c.anchor << "-" << c.caret;
        }
        EXPECT_EQ(font.lfItalic != 0, c.italic) << c.anchor << "-" << c.caret;
    }
}

TEST(TextEditingFormatTest, TheFormatAtTheStartAndOverObjects) {
    auto layout = BuildStyledLayout(R"("|a{1}b")");
    Text* text = CaretText(*layout);
    LOGFONTW textFont, formulaFont, font;
    COLORREF textColor = 0, formulaColor = 0, color = 0;
    text->GetDefaultFonts(&textFont, &textColor, &formulaFont, &formulaColor);
    int mask = 0;
    // At position 0 with nothing selected: the defaults of the kinds asked, formulas winning.
    text->GetCharFormat(&font, &color, &mask, 1, 0);
    EXPECT_TRUE(SameLogFont(font, textFont));
    text->GetCharFormat(&font, &color, &mask, 1, 1);
    EXPECT_TRUE(SameLogFont(font, formulaFont));
    EXPECT_EQ(color, formulaColor);
    EXPECT_EQ(mask, -1);

    // The object's run alone differs: text only skips it, formulas only see nothing else.
    text->SetAnchor(1);
    text->SetCaret(2);
    const LOGFONTW other = OtherFont();
    text->SetCharFormat(&other, nullptr, -1, 0, 1, nullptr);
    text->SetAnchor(0);
    text->SetCaret(3);
    text->GetCharFormat(&font, &color, &mask, 1, 0);
    EXPECT_EQ(mask, -1);
    EXPECT_TRUE(SameLogFont(font, textFont));
    text->GetCharFormat(&font, &color, &mask, 0, 1);
    EXPECT_EQ(mask, -1);
    EXPECT_TRUE(SameLogFont(font, other));
    // With both kinds every symbol counts.
    text->GetCharFormat(&font, &color, &mask, 1, 1);
    // The font comes from a, the first symbol, and the face bit is cleared because the object
    // between a and b is in Arial.
    EXPECT_TRUE(SameLogFont(font, textFont));
    EXPECT_EQ(mask & Mask::kFaceName, 0);
}

TEST(TextEditingFormatTest, AlignmentsReachTheSelectedParagraphsWithoutALayoutPass) {
    auto layout = BuildStyledLayout(
        "\"a\xC2\xB6"
        "b|c\xC2\xB6"
        "d\"");
    Text* text = CaretText(*layout);
    // Enter, then a new alignment at once: the paragraph just made takes it.
    ASSERT_EQ(PlayTextKeys(*layout, "<NL>"), "");
    // Enter split bc, so the paragraphs are a, b, c and d with the caret at the start of c.
    // Alignments 0, 1 and 2 print as L, C and R.
    text->SetSelectionAlignment(2);
    EXPECT_EQ(PrintParagraphs(*text), "L L R L");

    text->SetAnchor(0);
    // The selection ends at the start of c, and that paragraph is aligned too although none of its
    // symbols is selected.
    text->SetSelectionAlignment(1);
    EXPECT_EQ(PrintParagraphs(*text), "C C C L");

    // The alignment table commands in plain text align the selected paragraphs too.
    text->SetAnchor(text->GetSymbolCount());
    text->SetCaret(text->GetSymbolCount());
    layout->RunTableCommand(8, nullptr);
    EXPECT_EQ(PrintParagraphs(*text), "C C C R");

    text->SetDefaultAlignment(1);
    EXPECT_EQ(PrintParagraphs(*text), "C C C C");
    EXPECT_EQ(text->GetDefaultAlignment(), 1);
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
}

TEST(TextEditingFormatTest, ParagraphOffsetsStayWithinTheWidth) {
    auto layout = BuildStyledLayout(
        "\"a\xC2\xB6"
        "b|\"");
    // 5200 units at 26 units a pixel: 200 pixels, so both offsets together stay within 100.
    layout->SetWidth(5200, 1);
    Text* text = CaretText(*layout);
    struct Step {
        float spacing;
        int left, right;
        const char* paragraphs;
    };
    // Each step starts from the result of the one before. A negative value leaves its field as it
    // is, and so does a spacing that is NaN or infinite, while 0 is stored. In the second step
    // only the left offset is given: 150 is cut to 100 and the stored right offset of 40 stays. In
    // the fourth, 20 on the left leaves 80 of the 90 asked for on the right.
    const Step steps[] = {
        {1.5f, 30, 40, "L L*1.5<<30>>40"},
        {-1.0f, 150, -1, "L L*1.5<<100>>40"},
        // Only the right offset: the paragraph's own left offset bounds it.
        {-1.0f, -1, 90, "L L*1.5<<100"},
        {-1.0f, 20, 90, "L L*1.5<<20>>80"},
        {std::numeric_limits<float>::quiet_NaN(), -1, -1, "L L*1.5<<20>>80"},
        {std::numeric_limits<float>::infinity(), -1, -1, "L L*1.5<<20>>80"},
        {0.0f, 0, 0, "L L*0"},
    };
    for (const Step& step : steps) {
        text->SetParagraphFormat(step.spacing, step.left, step.right, nullptr);
        EXPECT_EQ(PrintParagraphs(*text), step.paragraphs) << step.left << " " << step.right;
    }
    int alignment = -1, left = -1, right = -1;
    float spacing = -1;
    text->GetParagraphFormat(&alignment, &spacing, &left, &right);
    EXPECT_EQ(spacing, 0.0f);
    // The text has only paragraphs 0 and 1; past the end the answer is left aligned with spacing
    // 1, not the 0 stored in the last paragraph.
    text->GetParagraphInfo(2, &alignment, &spacing, &left, &right);
    EXPECT_EQ(alignment, 0);
    EXPECT_EQ(spacing, 1.0f);
    text->GetParagraphInfo(0, &alignment, &spacing, &left, &right);
    EXPECT_EQ(spacing, 1.0f);
}

TEST(TextEditingFormatTest, TheParagraphFormatOfALine) {
    auto layout = BuildStyledLayout(
        "\"ab\xC2\xB6"
        "cd\"");
    Text* text = CaretText(*layout);
    text->SetDefaultAlignment(2);
    text->SetParagraph(1, {1, 2.0f, 5, 6});
    int alignment = -1, left = -1, right = -1;
    float spacing = -1;
    // Without lines the default answers.
    text->GetLineParagraphFormat(0, &alignment, &spacing, &left, &right);
    EXPECT_EQ(alignment, 2);
    documenttest::GiveFakeLines(*text, {1, 2, 5});
    text->GetLineParagraphFormat(2, &alignment, &spacing, &left, &right);
    EXPECT_EQ(alignment, 1);
    EXPECT_EQ(spacing, 2.0f);
    EXPECT_EQ(left, 5);
    EXPECT_EQ(right, 6);
    text->GetLineParagraphFormat(1, &alignment, &spacing, &left, &right);
    EXPECT_EQ(alignment, 2);
}

}  // namespace
