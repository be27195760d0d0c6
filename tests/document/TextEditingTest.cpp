/*
 * Each test builds a small document from a printed form, edits it by played keys or by direct
 * calls on the caret's text block, and compares the printed result with the expected one. The text
 * buffer, the style runs, the paragraph records and the objects describe the same symbols, so a
 * test often prints more than one of them after an edit. The invariant checks return an empty
 * string when these agree. Deletions may also fill a second layout with what they removed, which
 * is then printed and checked in the same way.
 */
#include <gtest/gtest.h>

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "support/DocumentPrinter.h"
#include "support/ProbeObject.h"
#include "support/TextKeyScript.h"

namespace {

using documenttest::BuildStyledLayout;
using documenttest::CaretText;
using documenttest::PlayTextKeys;
using documenttest::PrintLayout;
using documenttest::PrintParagraphs;
using documenttest::PrintRuns;
using documenttest::PrintText;
using Editor::Text;

// Keys played into a one-block document, with the invariant check after each key.
struct EditCase {
    const char* name;
    // In the printed form | is the caret, ^ the other end of a selection, {2} an object, and the
    // bytes C2 B6, a pilcrow in UTF-8, a paragraph end.
    const char* start;
    const char* keys;
    const char* layout;
    // The lengths of the style runs. An object and a paragraph end count as one symbol each, so
    // "ab", a paragraph end and "cd" in one run give 5.
    const char* runs;
    // One record for each paragraph. The last paragraph has no end mark, so two paragraph ends
    // give three records.
    const char* paragraphs;
};

// Some literals are cut after \xB6 because a hex escape takes in every hex digit that follows:
// before "cd" it would run on into the letters. Before | or a quote no cut is needed.
const EditCase kEditCases[] = {
    {"typing into an empty text", R"("")", "abc", R"("abc|")", "3", "L"},
    {"typing inside a run extends it", R"("ab|cd")", "xy", R"("abxy|cd")", "6", "L"},
    {"a line feed inserts nothing", R"("ab|")", "<LF>", R"("ab|")", "2", "L"},
    {"typing after an object at the start takes the text font", R"("{1}|")", "a", R"("{1}a|")",
     "2", "L"},
    {"Enter splits the paragraph", R"("ab|cd")", "<NL>", "\"ab\xC2\xB6|cd\"", "5", "L L"},
    {"Enter at the start", R"("|ab")", "<NL><NL>", "\"\xC2\xB6\xC2\xB6|ab\"", "4", "L L L"},
    {"Backspace joins two paragraphs", "\"ab\xC2\xB6|cd\"", "<BS>", R"("ab|cd")", "4", "L"},
    {"Delete joins two paragraphs",
     "\"ab|\xC2\xB6"
     "cd\"",
     "<DEL>", R"("ab|cd")", "4", "L"},
    {"Delete before the end", R"("ab|")", "<L><DEL>", R"("a|")", "1", "L"},
    {"Backspace and Delete around the caret", R"("abc|")", "<L><L><BS><DEL>", R"("|c")", "1", "L"},
    {"emptying the text keeps one run", R"("ab|")", "<BS><BS>", R"("|")", "0", "L"},
    {"typing after emptying", R"("ab|")", "<BS><BS>xy", R"("xy|")", "2", "L"},
    {"an object takes the run it is typed into", R"("a|b")", "<O:2>", R"("a{2}|b")", "3", "L"},
    {"Backspace removes the object before the caret", R"("a{2}|b")", "<BS>", R"("a|b")", "2", "L"},
    {"Delete removes the object after the caret", R"("a|{2}b")", "<DEL>", R"("a|b")", "2", "L"},
    {"Enter and Backspace between objects", R"("{2}|{3}")", "<NL>x<BS><BS>", R"("{2}|{3}")", "2",
     "L"},
    {"paragraphs deleted with a selection",
     "\"ab\xC2\xB6"
     "cd\xC2\xB6"
     "e|f\"",
     "<S-L><S-L><S-L><S-L><S-L><S-L><DEL>", R"("a|f")", "2", "L"},
    {"typing, Enter and deleting across objects", R"("|")", "a<O:2>b<NL><O:3><BS><BS><L><DEL>x",
     R"("a{2}x|")", "3", "L"},
};

class EditSequences : public testing::TestWithParam<EditCase> {};

TEST_P(EditSequences, KeepRunsRecordsAndChainInStep) {
    const EditCase& c = GetParam();
    auto layout = BuildStyledLayout(c.start);
    // PlayTextKeys answers with an empty string when all went well. A failure stops the case here,
    // since the printed forms would then say little.
    ASSERT_EQ(PlayTextKeys(*layout, c.keys), "");
    EXPECT_EQ(PrintLayout(*layout), c.layout);
    EXPECT_EQ(PrintRuns(*CaretText(*layout)), c.runs);
    EXPECT_EQ(PrintParagraphs(*CaretText(*layout)), c.paragraphs);
}

INSTANTIATE_TEST_SUITE_P(TextEditingTest, EditSequences, testing::ValuesIn(kEditCases),
                         [](const testing::TestParamInfo<EditCase>& info) {
                             // GoogleTest takes only letters, digits and underscores in the name
                             // of a case, and the names in the table have spaces.
                             return documenttest::CaseName(info.param.name);
                         });

TEST(TextEditingTest, EnterInACentredParagraphGivesTwoCentredParagraphs) {
    auto layout = BuildStyledLayout(
        "\"ab\xC2\xB6"
        "cd|ef\"");
    Text* text = CaretText(*layout);
    // The four values print as C, *1.5, <<4 and >>2. Both halves of the split paragraph must show
    // all four, while the paragraph before them stays L.
    text->SetParagraph(1, {1, 1.5f, 4, 2});
    ASSERT_EQ(PlayTextKeys(*layout, "<NL>"), "");
    EXPECT_EQ(PrintParagraphs(*text), "L C*1.5<<4>>2 C*1.5<<4>>2");
}

TEST(TextEditingTest, DeletingTwoParagraphEndsRemovesTheRecordsAfterTheStartParagraph) {
    auto layout = BuildStyledLayout(
        "\"|a\xC2\xB6"
        "b\xC2\xB6"
        "c\xC2\xB6"
        "d\xC2\xB6"
        "e\"");
    Text* text = CaretText(*layout);
    // The third value is the paragraph's own number, so the printed records tell which of the five
    // are left.
    for (int i = 0; i < 5; ++i) text->SetParagraph(i, {i % 3, 1.0f, i, 0});
    // Symbols 3 to 6 are the end of the second paragraph, c, its paragraph end and d. The end
    // after d, at 7, stays and now closes the paragraph of b.
    text->DeleteSymbols(3, 4);
    EXPECT_EQ(PrintText(*text),
              "\"|a\xC2\xB6"
              "b\xC2\xB6"
              "e\"");
    // The paragraph of the range start keeps its record; the two after it go.
    EXPECT_EQ(PrintParagraphs(*text), "L C<<1 C<<4");
    EXPECT_EQ(Editor::CheckTextInvariants(*text), "");
}

TEST(TextEditingTest, DeleteSymbolsRefusesRangesOutsideTheText) {
    auto layout = BuildStyledLayout(R"("|abc")");
    Text* text = CaretText(*layout);
    // Cleared here so that the flag tells below whether a refused call marked the text as changed.
    text->SetModified(0);
    // The text has symbols 0 to 2, so the pairs start before it, at its end and past it, and then
    // ask for no symbols and for a negative number. The first pair is spelled out to give the list
    // its element type, which the bare braces cannot do.
    for (auto [pos, n] : {std::pair{-1, 1}, {3, 1}, {4, 1}, {1, 0}, {1, -2}}) {
        text->DeleteSymbols(pos, n);
        EXPECT_EQ(text->GetTextBuffer(), u"abc") << pos << " " << n;
    }
    EXPECT_FALSE(text->IsModified());
    // A range running past the end is cut to the text.
    text->DeleteSymbols(1, 10);
    // Only two of the ten symbols asked for exist, those at 1 and 2.
    EXPECT_EQ(text->GetTextBuffer(), u"a");
    EXPECT_EQ(Editor::CheckTextInvariants(*text), "");
}

TEST(TextEditingTest, InsertSymbolsCountsWhatItInsertedAndSkipsLineFeeds) {
    auto layout = BuildStyledLayout(R"("ab|")");
    Text* text = CaretText(*layout);
    const char16_t codes[] = {u'x', 10, 13, u'y'};
    int count = 4;
    // The count goes in as the number of codes and comes back as the number of symbols inserted.
    // Of the four codes the 10 is dropped, so 3 comes back and the text grows from 2 to 5 symbols.
    // The 13 is kept as a symbol and ends a paragraph.
    text->InsertSymbols(1, codes, nullptr, &count, 1, 0);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(text->GetTextBuffer(), u"ax\ryb");
    EXPECT_EQ(PrintRuns(*text), "5");
    EXPECT_EQ(text->GetParagraphCount(), 2);
    // Outside the text nothing goes in.
    count = 1;
    // Position 9 is past the five symbols. The count is set to 0, so a caller that moves on by it
    // stays where it was.
    text->InsertSymbols(9, codes, nullptr, &count, 1, 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Editor::CheckTextInvariants(*text), "");
}

TEST(TextEditingTest, TypingThePlaceholderCodeTypesNothing) {
    auto layout = BuildStyledLayout(R"("ab|c")");
    // In the buffer this code holds the place of an object from the object chain. Typed as a
    // character it would be a placeholder with no object behind it.
    layout->TypeChar(Editor::kObjectPlaceholder, 0, 0, 0, nullptr, nullptr);
    Text* text = CaretText(*layout);
    EXPECT_EQ(text->GetTextBuffer(), u"abc");
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
}

TEST(TextEditingTest, InsertSymbolsAtTheEndTakeTheLastRun) {
    auto layout = BuildStyledLayout(R"("ab|")");
    Text* text = CaretText(*layout);
    LOGFONTW bold = text->GetStyle(0)->font;
    bold.lfWeight = 700;
    // The caret stays at the end, so moving the anchor to 0 selects both letters and the bold font
    // goes to the whole text.
    text->SetAnchor(0);
    text->SetFont(&bold);
    const char16_t codes[] = {u'c', 13};
    int count = 2;
    text->InsertSymbols(2, codes, nullptr, &count, 1, 1);
    // One bold run of four symbols: the letter and the paragraph end joined the run before them
    // and started none of their own.
    EXPECT_EQ(PrintRuns(*text), "4b");
    EXPECT_EQ(text->GetParagraphCount(), 2);
    EXPECT_EQ(Editor::CheckTextInvariants(*text), "");
}

TEST(TextEditingTest, TypingGoesToAnActiveObjectThatTakesKeys) {
    auto layout = BuildStyledLayout(R"("a|")");
    Text* text = CaretText(*layout);
    std::string log;
    auto probe = std::make_unique<documenttest::EditableProbeObject>(Editor::kFormulaObject, &log);
    // The text takes over the probe below, so a plain pointer is kept to look into the object
    // while it is in the text.
    documenttest::EditableProbeObject* object = probe.get();
    text->InsertObjectPlain(std::move(probe));
    // The insertion leaves the caret behind the object. One step to the left brings it to the
    // object, which becomes active.
    ASSERT_EQ(PlayTextKeys(*layout, "<L>"), "");
    ASSERT_EQ(text->GetActiveObjectRaw(), object);

    ASSERT_EQ(PlayTextKeys(*layout, "xy<NL><BS><DEL>"), "");
    EXPECT_EQ(object->typed, u"xy");
    EXPECT_EQ(log, "T:x T:y NL BS DEL");
    EXPECT_EQ(PrintLayout(*layout), R"("a|{1}")");

    // Enter that the object does not take, and Backspace that removes it.
    object->handlesEnter = 0;
    // Starts at 1 so that the 0 checked next must have been written by the call. The symbol count
    // of 2 shows that the text did not split a paragraph in place of the object either.
    int handled = 1;
    text->NewParagraph(&handled, 0, nullptr);
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(text->GetSymbolCount(), 2);
    object->removeOnBackspace = 1;
    // From here on the object is out of the text and the plain pointer must not be used.
    ASSERT_EQ(PlayTextKeys(*layout, "<BS>"), "");
    EXPECT_EQ(PrintLayout(*layout), R"("a|")");
    EXPECT_EQ(text->GetActiveObjectRaw(), nullptr);
}

TEST(TextEditingTest, BackspaceAndDeleteRemoveAnActivePictureAndFillTheUndoFragment) {
    for (const char* key : {"<BS>", "<DEL>"}) {
        auto layout = BuildStyledLayout(R"("a|{2}b")");
        Text* text = CaretText(*layout);
        // The caret stays before the picture, where Backspace would otherwise take the a. With the
        // picture active both keys take the picture.
        text->SetActiveObject(text->GetExtObjAt(1));
        Editor::Layout removed(nullptr, nullptr, 0, 0);
        if (std::string(key) == "<BS>") {
            text->Backspace(0, nullptr, &removed);
        } else {
            text->Delete(0, nullptr, &removed, 1);
        }
        EXPECT_EQ(PrintLayout(*layout), R"("a|b")") << key;
        EXPECT_EQ(text->GetActiveObjectRaw(), nullptr);
        EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
        EXPECT_EQ(Editor::CheckLayoutInvariants(removed), "");
    }
}

TEST(TextEditingTest, DeletionCopiesExactlyWhatItRemovesIntoTheUndoFragment) {
    struct Case {
        const char* start;
        bool backspace;
        // What the fragment must hold, printed with the caret at its start.
        const char* removed;
    };
    // With a selection Delete takes the selected symbols and not the one after the caret:
    // a^bc{3}|d gives up bc{3} and keeps the d.
    const Case cases[] = {
        {R"("ab|c")", true, R"("|b")"},
        {R"("ab|c")", false, R"("|c")"},
        {R"("a{2}|c")", true, R"("|{2}")"},
        {R"("a^bc{3}|d")", false, R"("|bc{3}")"},
        {"\"a|\xC2\xB6"
         "c\"",
         false, "\"|\xC2\xB6\""},
    };
    for (const Case& c : cases) {
        auto layout = BuildStyledLayout(c.start);
        Text* text = CaretText(*layout);
        Editor::Layout removed(nullptr, nullptr, 0, 0);
        if (c.backspace) {
            text->Backspace(0, nullptr, &removed);
        } else {
            text->Delete(0, nullptr, &removed, 1);
        }
        // The caret is printed too, so it is brought to a fixed place before the comparison.
        removed.MoveToStart(1);
        EXPECT_EQ(PrintLayout(removed), c.removed) << c.start;
        EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "") << c.start;
        EXPECT_EQ(Editor::CheckLayoutInvariants(removed), "") << c.start;
    }
}

TEST(TextEditingTest, DeletingAtTheEdgesOfABlock) {
    struct Case {
        const char* start;
        const char* keys;
        const char* layout;
    };
    const Case cases[] = {
        // At the start of the first block and at the end of the last there is nothing to take.
        {R"("|ab")", "<BS>", R"("|ab")"},
        {R"("ab|")", "<DEL>", R"("ab|")"},
        // Next to a table the table goes, and the two paragraphs join.
        {R"("a" T2x1 "|b")", "<BS>", R"("a|b")"},
        {R"("a|" T2x1 "b")", "<DEL>", R"("a|b")"},
    };
    for (const Case& c : cases) {
        auto layout = BuildStyledLayout(c.start);
        ASSERT_EQ(PlayTextKeys(*layout, c.keys), "") << c.start;
        EXPECT_EQ(PrintLayout(*layout), c.layout) << c.start;
        // The whole layout is checked because the table cases change the row of blocks as well as
        // the text: three elements become one.
        EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "") << c.start;
    }
}

TEST(TextEditingTest, InsertingIntoABlockWithoutAnyRunGivesItOne) {
    for (int keepStyles : {1, 0}) {
        auto layout = BuildStyledLayout(R"("|")");
        Text* text = CaretText(*layout);
        // Clear leaves no run at all, unlike deleting every symbol, which keeps an empty one.
        text->Clear();
        ASSERT_EQ(text->GetStyleCount(), 0);
        const char16_t codes[] = {u'a', u'b'};
        int count = 2;
        text->InsertSymbols(0, codes, nullptr, &count, keepStyles, 0);
        EXPECT_EQ(count, 2);
        // Without kept styles the caller owes the run; nothing it did not have is taken away.
        EXPECT_EQ(PrintRuns(*text), keepStyles ? "2" : "") << keepStyles;
        // The inserted symbols have no run yet in this case, so the checks below are only for the
        // text that got one.
        if (!keepStyles) continue;
        EXPECT_EQ(Editor::CheckTextInvariants(*text), "");
        // Deleting everything again keeps the one run.
        text->DeleteSymbols(0, 2);
        EXPECT_EQ(PrintRuns(*text), "0");
        EXPECT_EQ(Editor::CheckTextInvariants(*text), "");
    }
}

}  // namespace
