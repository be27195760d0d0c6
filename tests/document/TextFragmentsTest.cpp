/*
 * Checks how a paragraph block is copied, pasted into and split, comparing the results as printed
 * strings. A spec string builds each block: ^ is the anchor, | the caret, {n} an object and the
 * pilcrow a paragraph end, and each object or paragraph end takes one symbol position. Tests then
 * mark the paragraph records and set bold ranges, so that a printout shows which record or run
 * ended up where. Style runs print as lengths with b for bold ("1 2b 2"), while the runs reached
 * through GetRunList belong to the laid-out lines. Most operations are followed by an invariant
 * check, which returns an empty string when the block is consistent.
 */
#include <gtest/gtest.h>

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "support/DocumentPrinter.h"
#include "support/FakeLines.h"
#include "support/FormatMarks.h"
#include "support/ProbeObject.h"

namespace {

using documenttest::BuildStyledLayout;
using documenttest::CaretText;
using documenttest::MakeBold;
using documenttest::MarkRecords;
using documenttest::PrintDirtyRanges;
using documenttest::PrintLayout;
using documenttest::PrintParagraphs;
using documenttest::PrintRuns;
using documenttest::PrintText;
using Editor::ExtObject;
using Editor::Text;

// The caller owns the block, which still refers to the layout as its owner. The tests declare the
// layout first, so the block is destroyed before it.
std::unique_ptr<Text> NewText(Editor::Layout& owner) {
    return owner.MakeText(0);
}

TEST(TextFragmentsTest, CopyingASelectionCarriesRunsRecordsAndObjectClones) {
    auto layout = BuildStyledLayout(
        "\"a^b{2}c\xC2\xB6"
        "d|e\xC2\xB6"
        "f\"");
    Text* text = CaretText(*layout);
    // Records are numbered in steps of 10 and print with their alignment, so the three paragraphs
    // here are L<<10, C<<20 and R<<30. The copy reaches only the first two.
    MarkRecords(*text, 10);
    // The selection covers positions 1 to 6 and bold covers 2 to 4. Counted from the copy's start,
    // bold runs from 1 to 3, which gives the runs 1, 2 bold and 2.
    MakeBold(*text, 2, 4);
    auto copy = NewText(*layout);
    ASSERT_EQ(text->CopyRangeTo(copy.get(), 0), 1);
    EXPECT_EQ(PrintText(*copy),
              "\"|b{2}c\xC2\xB6"
              "d\"");
    EXPECT_EQ(PrintRuns(*copy), "1 2b 2");
    EXPECT_EQ(PrintParagraphs(*copy), "L<<10 C<<20");
    ASSERT_NE(copy->GetFirstObject(), nullptr);
    // The object stands at 2 in the source. A different pointer in the copy shows that it was
    // cloned, so both blocks own their objects.
    EXPECT_NE(copy->GetFirstObject(), text->GetExtObjAt(2));
    EXPECT_EQ(Editor::CheckTextInvariants(*copy), "");

    // Into a fragment layout, as the clipboard and undo make them.
    Editor::Layout fragment(nullptr, nullptr, 0, 0);
    text->CopySelection(&fragment, 0);
    fragment.MoveToStart(1);
    EXPECT_EQ(PrintLayout(fragment),
              "\"|b{2}c\xC2\xB6"
              "d\"");
    EXPECT_EQ(Editor::CheckLayoutInvariants(fragment), "");
}

// A return of 0 means nothing usable was copied. The refused targets are a null pointer, the
// source itself and a block that already has content.
TEST(TextFragmentsTest, CopyRangeToAnswersWhenItCannotCopy) {
    auto layout = BuildStyledLayout(R"("a^bc|")");
    Text* text = CaretText(*layout);
    EXPECT_EQ(text->CopyRangeTo(nullptr, 0), 0);
    EXPECT_EQ(text->CopyRangeTo(text, 0), 0);
    auto full = NewText(*layout);
    full->InsertObjectPlain(std::make_unique<documenttest::ProbeObject>(2));
    EXPECT_EQ(text->CopyRangeTo(full.get(), 0), 0);

    // A placeholder whose object is missing: the copy fails and asks for a chain rebuild.
    const char16_t placeholder = Editor::kObjectPlaceholder;
    // Inserts a bare placeholder symbol at 2 without adding an object to the chain, so symbols and
    // objects no longer match.
    int count = 1;
    text->InsertSymbols(2, &placeholder, nullptr, &count, 1, 0);
    // The block now has four symbols. With the caret at its end, the range to copy includes the
    // placeholder at 2.
    text->SetCaret(4);
    auto copy = NewText(*layout);
    EXPECT_EQ(text->CopyRangeTo(copy.get(), 0), 0);
    EXPECT_TRUE(text->NeedsObjectChainRebuild());
    EXPECT_EQ(Editor::CheckTextInvariants(*copy), "");
}

TEST(TextFragmentsTest, CopyingNothing) {
    // No selection and no object at the caret: an empty copy with the format there.
    auto layout = BuildStyledLayout(R"("ab|c")");
    Text* text = CaretText(*layout);
    MakeBold(*text, 0, 3);
    auto copy = NewText(*layout);
    ASSERT_EQ(text->CopyRangeTo(copy.get(), 0), 1);
    EXPECT_EQ(copy->GetSymbolCount(), 0);
    // A block without symbols still has one run, of length zero, to hold a format. Here it takes
    // the bold of the text around the caret.
    EXPECT_EQ(PrintRuns(*copy), "0b");
    EXPECT_EQ(Editor::CheckTextInvariants(*copy), "");

    // An empty source gives its first run and record.
    auto empty = BuildStyledLayout(R"("|")");
    // Alignment 2 prints as R. It differs from the L of an unaligned paragraph, so the copied
    // record can be recognised.
    CaretText(*empty)->SetParagraph(0, {2, 1.0f, 0, 0});
    auto emptyCopy = NewText(*layout);
    ASSERT_EQ(CaretText(*empty)->CopyRangeTo(emptyCopy.get(), 0), 1);
    EXPECT_EQ(PrintParagraphs(*emptyCopy), "R");
    EXPECT_EQ(Editor::CheckTextInvariants(*emptyCopy), "");
}

TEST(TextFragmentsTest, ACopyOfTheMiddleLineStartsAtTheTopAndEndsAtItsEnd) {
    auto layout = BuildStyledLayout(R"("aaabbbccc")");
    Text* text = CaretText(*layout);
    // Gives the block three lines ending at 3, 6 and 9, each 30 high with a run of its own. The
    // selection from 3 to 5 lies within the second line.
    documenttest::GiveFakeLines(*text, {3, 6, 9});
    text->SetAnchor(3);
    text->SetCaret(5);
    auto copy = NewText(*layout);
    ASSERT_EQ(text->CopyRangeTo(copy.get(), 0), 1);
    ASSERT_EQ(copy->GetLineCount(), 1);
    EXPECT_EQ(copy->GetLine(0).top, 0);
    EXPECT_EQ(copy->GetLine(0).bottom, 30);
    // The line's end is cut to the two copied symbols, and its top moves from 30 to 0.
    EXPECT_EQ(copy->GetLine(0).endPos, 2);
    ASSERT_NE(copy->GetLine(0).firstRun, nullptr);
    EXPECT_EQ(copy->GetLine(0).firstRun, copy->GetRunList());
    EXPECT_NE(copy->GetRunList(), text->GetLine(1).firstRun);
    // The layout run is cloned whole, so it keeps the source length of 3 although the copy holds
    // two symbols.
    EXPECT_EQ(copy->GetRunList()->length, 3);
}

TEST(TextFragmentsTest, CopyLayoutFromRebasesLinesAndRuns) {
    auto layout = BuildStyledLayout(
        "\"ab\xC2\xB6"
        "cd\xC2\xB6"
        "ef\"");
    Text* text = CaretText(*layout);
    documenttest::GiveParagraphLines(*text);
    auto copy = NewText(*layout);
    copy->CopyFrom(text, 0);
    // The full copy has the lines of all three paragraphs, ending at 2, 5 and 8; a line's end
    // leaves out the paragraph mark. The next call replaces these lines with the last two.
    ASSERT_EQ(copy->GetLineCount(), 3);
    copy->CopyLayoutFrom(text, 1, 7, 3);
    ASSERT_EQ(copy->GetLineCount(), 2);
    EXPECT_EQ(copy->GetLine(0).top, 0);
    // The second paragraph's line ended at 5 in the source, and less the base of 3 that is 2.
    EXPECT_EQ(copy->GetLine(0).endPos, 2);
    // The last line closes at the block's own symbol count. The copy still holds the whole text,
    // so this is 8 and not 8 - 3 = 5.
    EXPECT_EQ(copy->GetLine(1).endPos, copy->GetSymbolCount());
    // The cloned runs form one chain, and each line's firstRun points into it.
    EXPECT_EQ(copy->GetLine(1).firstRun, copy->GetLine(0).firstRun->next.get());
}

TEST(TextFragmentsTest, CopyFromMakesAFullCopyOfAParagraphBlockOnly) {
    auto layout = BuildStyledLayout(R"("a{2}b{3}c|")");
    Text* text = CaretText(*layout);
    MakeBold(*text, 1, 3);
    MarkRecords(*text, 5);
    text->SetWidth(4321);
    documenttest::GiveParagraphLines(*text);
    auto copy = NewText(*layout);
    copy->CopyFrom(text, 0);
    EXPECT_EQ(copy->GetTextBuffer(), text->GetTextBuffer());
    EXPECT_EQ(PrintRuns(*copy), PrintRuns(*text));
    EXPECT_EQ(PrintParagraphs(*copy), "L<<5");
    EXPECT_EQ(copy->GetWidth(), 4321);
    EXPECT_EQ(copy->GetObjectCount(), 2);
    EXPECT_NE(copy->GetFirstObject(), text->GetFirstObject());
    EXPECT_EQ(copy->GetLineCount(), 1);
    EXPECT_EQ(Editor::CheckTextInvariants(*copy), "");

    Editor::Table table(layout.get(), nullptr, 0, 0, 1);
    table.BuildGrid(1, 1);
    // The source is a table and not a paragraph block, so the call leaves the copy as it was.
    copy->CopyFrom(&table, 0);
    EXPECT_EQ(copy->GetTextBuffer(), text->GetTextBuffer());
}

// A fragment's paragraph block: "xy{1}" in bold, records marked from 100.
std::unique_ptr<Editor::Layout> Fragment(const char* spec) {
    // The text belongs to this layout, which is why the function returns the layout and not the
    // block.
    auto fragment = BuildStyledLayout(spec);
    Text* text = static_cast<Text*>(fragment->GetElement(0));
    MakeBold(*text, 0, text->GetSymbolCount());
    // Starting at 100 keeps the fragment's records apart from those of targets marked from 10.
    MarkRecords(*text, 100);
    return fragment;
}

// The parameters hold only a raw pointer into the fragment, so the fragment must outlive the
// paste. The cast is unchecked: element 0 has to be a paragraph block.
Editor::FragmentInsertParams PasteOf(const Editor::Layout& fragment) {
    Editor::FragmentInsertParams params;
    params.sourceText = static_cast<const Text*>(fragment.GetElement(0));
    return params;
}

TEST(TextFragmentsTest, PastingIntoARunCutsItAndInsertsTheFragmentsRuns) {
    auto layout = BuildStyledLayout(R"("ab|cd")");
    auto fragment = Fragment(R"("xy{1}")");
    Text* text = CaretText(*layout);
    ASSERT_EQ(text->InsertFragment(PasteOf(*fragment)), 1);
    // The pasted symbols stay selected, with the anchor before them and the caret after. Tests
    // that want a plain caret collapse the selection before printing.
    EXPECT_EQ(PrintText(*text), R"("ab^xy{1}|cd")");
    // The cut at 2 divides the plain run of four into 2 and 2, with the fragment's three bold
    // symbols between them.
    EXPECT_EQ(PrintRuns(*text), "2 3b 2");
    // The object is a clone: the fragment keeps its own.
    EXPECT_NE(text->GetExtObjAt(4), static_cast<Text*>(fragment->GetElement(0))->GetFirstObject());
    EXPECT_EQ(Editor::CheckTextInvariants(*text), "");
    EXPECT_EQ(Editor::CheckLayoutInvariants(*fragment), "");
}

TEST(TextFragmentsTest, PastedParagraphsKeepTheirFormatsAndSoDoTheParagraphsAfterThem) {
    struct Case {
        const char* target;
        const char* fragment;
        const char* text;
        const char* paragraphs;
    };
    // In the first case the fragment's records are 100, 110 and 120. The first two arrive with
    // their paragraph ends; 120 is dropped, because z joins c in the paragraph that keeps 20.
    const Case cases[] = {
        // The paragraph whose end came with the fragment takes the fragment's record; the one
        // that keeps the split paragraph's own end keeps its record.
        {"\"a\xC2\xB6"
         "b|c\xC2\xB6"
         "d\"",
         "\"x\xC2\xB6"
         "y\xC2\xB6"
         "z\"",
         "\"a\xC2\xB6"
         "bx\xC2\xB6"
         "y\xC2\xB6"
         "z|c\xC2\xB6"
         "d\"",
         "L<<10 L<<100 C<<110 C<<20 R<<30"},
        {"\"a|\xC2\xB6"
         "d\"",
         "\"x\xC2\xB6\"",
         "\"ax\xC2\xB6|\xC2\xB6"
         "d\"",
         "L<<100 L<<10 C<<20"},
        {"\"|a\"", "\"x\"", "\"x|a\"", "L<<10"},
        {"\"a|\"", "\"\xC2\xB6x\"", "\"a\xC2\xB6x|\"", "L<<100 L<<10"},
    };
    for (const Case& c : cases) {
        auto layout = BuildStyledLayout(c.target);
        Text* text = CaretText(*layout);
        MarkRecords(*text, 10);
        auto fragment = Fragment(c.fragment);
        text->InsertFragment(PasteOf(*fragment));
        text->CollapseSelection();
        EXPECT_EQ(PrintText(*text), c.text) << c.target << " " << c.fragment;
        EXPECT_EQ(PrintParagraphs(*text), c.paragraphs) << c.target << " " << c.fragment;
        EXPECT_EQ(Editor::CheckTextInvariants(*text), "");
    }
}

TEST(TextFragmentsTest, ALargePasteGoesInWhole) {
    auto layout = BuildStyledLayout(R"("a{2}b|c{3}d")");
    std::string spec = "\"";
    // Every tenth symbol is an object, which wins over the paragraph end at multiples of 37. That
    // gives 200 objects and 49 paragraph ends among 2000 symbols.
    for (int i = 0; i < 2000; ++i) spec += i % 10 == 0 ? "{1}" : (i % 37 == 0 ? "\xC2\xB6" : "x");
    spec += "\"";
    auto fragment = Fragment(spec.c_str());
    Text* source = static_cast<Text*>(fragment->GetElement(0));
    Text* text = CaretText(*layout);
    text->InsertFragment(PasteOf(*fragment));
    EXPECT_EQ(text->GetSymbolCount(), 6 + source->GetSymbolCount());
    EXPECT_EQ(text->GetObjectCount(), 2 + source->GetObjectCount());
    // The target is a single paragraph, so the 49 pasted ends make 50 paragraphs, the same count
    // as in the source.
    EXPECT_EQ(text->GetParagraphCount(), source->GetParagraphCount());
    EXPECT_EQ(text->GetCaret(), 3 + source->GetSymbolCount());
    EXPECT_EQ(Editor::CheckTextInvariants(*text), "");
}

TEST(TextFragmentsTest, PastingReplacesTheSelectionOnRequestAndSkipsAnActiveObject) {
    auto layout = BuildStyledLayout(R"("a^bc|d")");
    auto fragment = Fragment(R"("x")");
    Text* text = CaretText(*layout);
    Editor::FragmentInsertParams params = PasteOf(*fragment);
    // The selected "bc" is deleted first, and x goes in where it stood.
    params.deleteBlockSelection = 1;
    text->InsertFragment(params);
    text->CollapseSelection();
    EXPECT_EQ(PrintText(*text), R"("ax|d")");

    // An active picture takes no text: nothing is pasted, and the answer is still 1.
    auto withPicture = BuildStyledLayout(R"("a|{2}")");
    Text* pictureText = CaretText(*withPicture);
    pictureText->SetActiveObject(pictureText->GetExtObjAt(1));
    EXPECT_EQ(pictureText->InsertFragment(PasteOf(*fragment)), 1);
    EXPECT_EQ(PrintText(*pictureText), R"("a|{2}")");
}

TEST(TextFragmentsTest, PastingMarksTheLinesFromThePasteToTheParagraphEnd) {
    auto layout = BuildStyledLayout(
        "\"aaa\xC2\xB6"
        "bb|b\xC2\xB6"
        "ccc\"");
    Text* text = CaretText(*layout);
    documenttest::GiveParagraphLines(*text);
    auto fragment = Fragment(R"("xy")");
    text->InsertFragment(PasteOf(*fragment));
    EXPECT_EQ(PrintDirtyRanges(*text), "0-2:2");
}

// --- Split.

struct SplitCase {
    const char* name;
    const char* start;
    // A symbol index, so "ab", a paragraph end and "c" make 4 the end of the block.
    int pos;
    const char* head;
    const char* headRuns;
    const char* headParagraphs;
    const char* rest;
    const char* restRuns;
    const char* restParagraphs;
};

// A split inside a paragraph leaves its record in both halves, as with C<<20 in the last case. A
// half without symbols still has one record and one zero-length run, and that run is not bold here
// even when the neighbouring text is.
const SplitCase kSplitCases[] = {
    {"at the start", R"("ab{2}")", 0, R"("|")", "0", "L<<10", R"("|ab{2}")", "1 2b", "L<<10"},
    {"at the end",
     "\"ab\xC2\xB6"
     "c\"",
     4,
     "\"|ab\xC2\xB6"
     "c\"",
     "1 3b", "L<<10 C<<20", R"("|")", "0", "C<<20"},
    {"inside a run", R"("abcde")", 3, R"("|abc")", "1 2b", "L<<10", R"("|de")", "2b", "L<<10"},
    {"before an object", R"("ab{2}c")", 2, R"("|ab")", "1 1b", "L<<10", R"("|{2}c")", "2b",
     "L<<10"},
    {"inside the middle paragraph",
     "\"a\xC2\xB6"
     "bc\xC2\xB6"
     "d\"",
     3,
     "\"|a\xC2\xB6"
     "b\"",
     "1 2b", "L<<10 C<<20",
     "\"|c\xC2\xB6"
     "d\"",
     "3b", "C<<20 R<<30"},
};

// Holds no state; it only lets the test body run once for each row of the table.
class Split : public testing::TestWithParam<SplitCase> {};

TEST_P(Split, MovesEverythingFromThePositionOn) {
    const SplitCase& c = GetParam();
    auto layout = BuildStyledLayout(c.start);
    Text* text = CaretText(*layout);
    MarkRecords(*text, 10);
    // Bold starts at 1, so each block has a format boundary and the run lengths show where the cut
    // fell.
    MakeBold(*text, 1, text->GetSymbolCount());
    std::unique_ptr<Text> rest = text->SplitAt(c.pos);
    EXPECT_EQ(PrintText(*text), c.head);
    EXPECT_EQ(PrintRuns(*text), c.headRuns);
    EXPECT_EQ(PrintParagraphs(*text), c.headParagraphs);
    EXPECT_EQ(PrintText(*rest), c.rest);
    EXPECT_EQ(PrintRuns(*rest), c.restRuns);
    EXPECT_EQ(PrintParagraphs(*rest), c.restParagraphs);
    EXPECT_EQ(Editor::CheckTextInvariants(*text), "");
    EXPECT_EQ(Editor::CheckTextInvariants(*rest), "");
    EXPECT_EQ(rest->GetOwner(), text->GetOwner());

    // Joining the two again gives back the block.
    text->AppendText(std::move(rest));
    // The split changed the first block, so the expected state is built afresh with the same marks
    // and bold range.
    auto original = BuildStyledLayout(c.start);
    Text* expected = CaretText(*original);
    MarkRecords(*expected, 10);
    MakeBold(*expected, 1, expected->GetSymbolCount());
    EXPECT_EQ(text->GetTextBuffer(), expected->GetTextBuffer());
    // Both halves carried the split paragraph's record. The join has to merge them into one, or
    // the list would be longer than the original.
    EXPECT_EQ(PrintParagraphs(*text), PrintParagraphs(*expected));
    EXPECT_EQ(text->GetObjectCount(), expected->GetObjectCount());
    EXPECT_EQ(Editor::CheckTextInvariants(*text), "");
}

INSTANTIATE_TEST_SUITE_P(TextFragmentsTest, Split, testing::ValuesIn(kSplitCases),
                         [](const testing::TestParamInfo<SplitCase>& info) {
                             // GoogleTest requires parameter names to be unique and free of
                             // spaces, so the readable case name is converted first.
                             return documenttest::CaseName(info.param.name);
                         });

TEST(TextFragmentsTest, SplitStyleAtCutsOnlyInsideARun) {
    auto layout = BuildStyledLayout(R"("abcde")");
    Text* text = CaretText(*layout);
    MakeBold(*text, 2, 5);
    text->SplitStyleAt(2);
    // Position 2 is already a boundary between runs, so nothing changes.
    EXPECT_EQ(PrintRuns(*text), "2 3b");
    text->SplitStyleAt(3);
    EXPECT_EQ(PrintRuns(*text), "2 1b 2b");
    text->SplitStyleAt(5);
    text->SplitStyleAt(0);
    // Cutting at the block's end or start adds no empty run.
    EXPECT_EQ(PrintRuns(*text), "2 1b 2b");
}

TEST(TextFragmentsTest, SplittingMidLineCarriesTheLinesAndMarksBothSplitLines) {
    auto layout = BuildStyledLayout(
        "\"aaabbb\xC2\xB6"
        "ccc\"");
    Text* text = CaretText(*layout);
    // The second line holds "bbb" from 3 to 6, and the third starts with the paragraph end at 6.
    // The split at 4 therefore falls inside the second line.
    documenttest::GiveFakeLines(*text, {3, 6, 10});
    std::unique_ptr<Text> rest = text->SplitAt(4);
    ASSERT_EQ(text->GetLineCount(), 2);
    // The second line now ends at 4 instead of 6, hence the shift of -2.
    EXPECT_EQ(PrintDirtyRanges(*text), "1-1:-2");
    ASSERT_EQ(rest->GetLineCount(), 2);
    EXPECT_EQ(rest->GetLine(0).top, 0);
    EXPECT_EQ(rest->GetLine(0).endPos, 2);
    // Positions in the new block count from the split, so the ends 6 and 10 become 2 and 6.
    EXPECT_EQ(rest->GetLine(1).endPos, 6);
    EXPECT_EQ(rest->GetLine(1).top, 30);
    EXPECT_EQ(PrintDirtyRanges(*rest), "0-0:0");
    // The split line's runs are copied; the lines after it take theirs along.
    ASSERT_NE(rest->GetLine(0).firstRun, nullptr);
    EXPECT_EQ(rest->GetLine(0).firstRun->next.get(), rest->GetLine(1).firstRun);
    // The head's run chain must stop at its last line, since the runs after it now belong to the
    // other block.
    EXPECT_EQ(text->GetLine(1).firstRun->next, nullptr);
    EXPECT_EQ(Editor::CheckTextInvariants(*text), "");
    EXPECT_EQ(Editor::CheckTextInvariants(*rest), "");
}

TEST(TextFragmentsTest, SplittingABlockThatWaitsForARelayoutDropsItsLines) {
    auto layout = BuildStyledLayout(R"("aaabbb|")");
    Text* text = CaretText(*layout);
    documenttest::GiveFakeLines(*text, {3, 6});
    // Deleting a symbol leaves the block waiting for a relayout, so its stored lines no longer
    // match the text. The split then discards them in both halves instead of rebasing them, and
    // the dirty ranges go too.
    text->DeleteSymbols(0, 1);
    std::unique_ptr<Text> rest = text->SplitAt(2);
    EXPECT_EQ(text->GetLineCount(), 0);
    EXPECT_EQ(rest->GetLineCount(), 0);
    EXPECT_EQ(PrintDirtyRanges(*text), "");
    EXPECT_FALSE(text->IsUpToDate());
}

TEST(TextFragmentsTest, SplittingMovesTheActiveObjectsAndCursorsOut) {
    auto layout = BuildStyledLayout(R"("a{2}b{3}|")");
    Text* text = CaretText(*layout);
    text->SetActiveObject(text->GetExtObjAt(3));
    text->ResetEditCursor();
    std::unique_ptr<Text> rest = text->SplitAt(2);
    // The active object stood at 3 and now belongs to the other block. The head must drop its
    // pointers to it, or they would refer to an object it does not own.
    EXPECT_EQ(text->GetActiveObjectRaw(), nullptr);
    EXPECT_EQ(text->GetEditCursor().object, nullptr);
    // The caret stood at 4, beyond the two symbols that remain, and is brought back to the new
    // end.
    EXPECT_EQ(text->GetCaret(), 2);
    EXPECT_EQ(Editor::CheckTextInvariants(*text), "");
    EXPECT_EQ(Editor::CheckTextInvariants(*rest), "");
}

}  // namespace
