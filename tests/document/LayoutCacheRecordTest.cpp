/*
 * Checks that the lines and runs of a text block survive being saved in a layout record and loaded
 * again. A layout is built from a short spec, given lines by hand or by a layout pass, saved with
 * the cache switched on or off, and loaded into a second layout that is compared with the first.
 * The helpers turn blocks and bytes into plain lists and strings, since run pointers differ
 * between two layouts. Other tests cover the cases where no lines come back: a cache switched off,
 * an early record version, a block never laid out, and lines that contradict their text.
 */
#include <gtest/gtest.h>

#include <functional>

#include "document/flow/Layout.h"
#include "document/layout/LayoutInvariants.h"
#include "document/text/TextCacheRecord.h"
#include "platform/LogFont.h"
#include "support/DocumentPrinter.h"
#include "support/HandLayout.h"
#include "support/LayoutKit.h"
#include "support/LayoutRecordBytes.h"
#include "support/ProbeObject.h"

namespace {

using documenttest::BuildLayout;
using documenttest::HandLaidText;
using documenttest::LayOutByHand;
using documenttest::LoadBytes;
using documenttest::SaveBytes;
using Editor::Layout;
using Editor::Text;

// These sizes must agree with the record as it is written: the tests find the cache by counting
// back from the end of the bytes, past the formats that follow it.
constexpr size_t kLayoutFormatsBytes = 192;
constexpr size_t kLineBytes = 32;
// A run takes 121 bytes including its tag, while a change of line and the end take one byte each.
constexpr size_t kRunBytes = 1 + 4 + 112 + 4;

// The cast is unchecked, so element i has to be a text block. The callers here pass index 0 of
// layouts whose spec starts with text.
const Text* TextAt(const Layout& layout, int i) {
    return static_cast<const Text*>(layout.GetElement(i));
}

// The runs of a block, and for each line the index of its first run (-1: none).
struct RunShape {
    std::vector<int> lengths;
    std::vector<int> firstRuns;
    friend bool operator==(const RunShape&, const RunShape&) = default;
};

// Replaces pointers by positions in the run list, so that blocks of different layouts can be
// compared. For runs of 3, 2, 1 and 2 symbols in lines of 1, 2 and 1 runs, the first runs are 0, 1
// and 3.
RunShape ShapeOf(const Text& text) {
    RunShape shape;
    std::vector<const Text::TRunInfo*> runs;
    for (const Text::TRunInfo* run = text.GetRunList(); run; run = run->next.get()) {
        runs.push_back(run);
        shape.lengths.push_back(run->length);
    }
    for (int i = 0; i < text.GetLineCount(); ++i) {
        // The list holds no null, so a null first run gives -1, and so does a pointer to a run
        // that is not in this block's list.
        const auto found = std::find(runs.begin(), runs.end(), text.GetLine(i).firstRun);
        shape.firstRuns.push_back(found == runs.end() ? -1
                                                      : static_cast<int>(found - runs.begin()));
    }
    return shape;
}

// The tags of the run stream: 'R' per run, '|' per change of line, '.' at the end. The cache
// stands between the record without it and the layout's formats.
std::string RunTags(const std::vector<uint8_t>& bytes, size_t plainSize, size_t lines) {
    const size_t end = bytes.size() - kLayoutFormatsBytes;
    // The cache begins where the formats begin in the plain record, so plainSize must come from
    // the same layout and version saved without it. The 4-byte line count and the line records
    // come before the tags: with 3 lines the tags start 4 + 3 * 32 = 100 bytes into the cache.
    size_t at = plainSize - kLayoutFormatsBytes + 4 + lines * kLineBytes;
    std::string tags;
    while (at < end) {
        const uint8_t tag = bytes[at];
        // An unexpected byte becomes '?', so a stream that is out of step shows up as a readable
        // mismatch in the tags.
        tags += tag == 'R' ? "R" : tag == 0xFF ? "|" : tag == 0 ? "." : "?";
        // Only a run has data after its tag. The stream "R|RR|R." spans 4 * 121 + 2 + 1 = 487
        // bytes.
        at += tag == 'R' ? kRunBytes : 1;
    }
    return tags;
}

struct CacheCase {
    const char* name;
    const char* spec;
    // Lengths count symbols; a paragraph end or an object counts as one.
    std::vector<int> runLengths;
    // The entries add up to the number of runs. A closing line without a run has no entry.
    std::vector<int> runsPerLine;
    // 'R' per run, '|' per change of line, '.' at the end.
    std::string tags;
};

// The literals are split after \xB6 where the next letter is a hex digit, because the escape would
// otherwise take in "ef" or "d" as more digits.
const CacheCase kCacheCases[] = {
    // A wrapped line, a paragraph end, a last line without one.
    {"two paragraphs",
     "\"ab cd\xC2\xB6"
     "ef\"",
     {3, 2, 1, 2},
     {1, 2, 1},
     "R|RR|R."},
    // The closing line after a paragraph end has no run: no change of line before it.
    {"ends with a paragraph end", "\"ab\xC2\xB6\"", {2, 1}, {2}, "RR."},
    {"empty block", "\"\"", {}, {}, "."},
    {"empty paragraphs", "\"\xC2\xB6\xC2\xB6\"", {1, 1}, {1, 1}, "R|R."},
    {"objects alone in their runs", "\"a{2}{3}b\"", {1, 1, 1, 1}, {2, 2}, "RR|RR."},
    // The paragraph end opens a line of its own after a line wrapped just before it.
    {"paragraph end on its own line",
     "\"abc\xC2\xB6"
     "d\"",
     {3, 1, 1},
     {1, 1, 1},
     "R|R|R."},
};

TEST(LayoutCacheRecordTest, CacheRoundTripsLineByLine) {
    documenttest::RegisterProbeObjectClasses();
    for (const CacheCase& c : kCacheCases) {
        SCOPED_TRACE(c.name);
        auto layout = BuildLayout(c.spec);
        HandLaidText* text = LayOutByHand(*layout, 0, c.runLengths, c.runsPerLine);
        Editor::SymbolBuffer symbols;
        for (int i = 0; i < text->GetSymbolCount(); ++i) symbols.push_back(*text->GetSymbol(i));
        // The lines made by hand must be consistent first, since inconsistent ones would not come
        // back and the comparisons below would fail for the wrong reason.
        ASSERT_TRUE(Editor::IsConsistentLayoutCache(symbols, text->Lines(), text->GetRunList()));

        const std::vector<uint8_t> bytes = SaveBytes(*layout, 14, 1);
        // The save without the cache supplies only its size, which tells RunTags where the cache
        // starts.
        EXPECT_EQ(RunTags(bytes, SaveBytes(*layout, 14, 0).size(),
                          static_cast<size_t>(text->GetLineCount())),
                  c.tags);
        Layout read(nullptr, nullptr, 0, 0);
        const documenttest::LoadOutcome outcome = LoadBytes(read, bytes);
        ASSERT_EQ(outcome.result, 1);
        EXPECT_EQ(outcome.headerFlag, 1);
        EXPECT_EQ(Editor::CheckLayoutInvariants(read), "");
        const Text& back = *TextAt(read, 0);
        EXPECT_TRUE(back.IsUpToDate());
        ASSERT_EQ(back.GetLineCount(), text->GetLineCount());
        for (int i = 0; i < back.GetLineCount(); ++i) {
            const Text::TLineInfo& a = text->GetLine(i);
            const Text::TLineInfo& b = back.GetLine(i);
            // firstRun is left out because it points into each block's own run list; ShapeOf
            // compares it by position below.
            EXPECT_EQ(
                std::tie(a.startX, a.endX, a.top, a.bottom, a.endPos, a.ascent, a.endsParagraph),
                std::tie(b.startX, b.endX, b.top, b.bottom, b.endPos, b.ascent, b.endsParagraph))
                << "line " << i;
        }
        EXPECT_EQ(ShapeOf(back), ShapeOf(*text));
        // Saving the loaded layout again also covers the fields that are not compared one by one
        // above.
        EXPECT_EQ(SaveBytes(read, 14, 1), bytes);

        // Without the cache the block is laid out again by whoever shows it.
        Layout plain(nullptr, nullptr, 0, 0);
        ASSERT_EQ(LoadBytes(plain, SaveBytes(*layout, 14, 0)).result, 1);
        EXPECT_EQ(TextAt(plain, 0)->GetLineCount(), 0);
        EXPECT_FALSE(TextAt(plain, 0)->IsUpToDate());
        // The cache affects only lines and runs: the content prints the same whether it was loaded
        // or not.
        EXPECT_EQ(documenttest::PrintLayout(plain), documenttest::PrintLayout(read));
    }
}

// One style spans all five symbols of "ab cd", but the line break cuts them into runs of 3 and 2.
// Both lengths have to be stored, because neither can stand in for the other.
TEST(LayoutCacheRecordTest, RunKeepsItsOwnLengthBesideItsStyleLength) {
    auto layout = BuildLayout("\"ab cd\"");
    HandLaidText* text = LayOutByHand(*layout, 0, {3, 2}, {1, 1});
    // Makes sure the style is longer than the first run; with equal lengths the test could not
    // tell the two apart.
    ASSERT_EQ(text->GetRunList()->style->length, 5);
    Layout read(nullptr, nullptr, 0, 0);
    ASSERT_EQ(LoadBytes(read, SaveBytes(*layout, 14, 1)).result, 1);
    const Text::TRunInfo* run = TextAt(read, 0)->GetRunList();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->length, 3);
    EXPECT_EQ(run->style->length, 5);
    EXPECT_EQ(run->next->length, 2);
}

TEST(LayoutCacheRecordTest, BlockWithoutLinesStillWritesTheEndByte) {
    // No lines are laid out here, by hand or by a pass, so the block has nothing to cache.
    auto layout = BuildLayout("\"ab\"");
    const std::vector<uint8_t> bytes = SaveBytes(*layout, 14, 1);
    const std::vector<uint8_t> plain = SaveBytes(*layout, 14, 0);
    // The flag byte of the header differs; the cache adds a line count of 0 and the end byte.
    ASSERT_EQ(bytes.size(), plain.size() + 5);
    // Four bytes of line count and one end byte stand directly before the formats.
    const size_t cache = bytes.size() - kLayoutFormatsBytes - 5;
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + static_cast<long>(cache),
                                   bytes.begin() + static_cast<long>(cache) + 5),
              (std::vector<uint8_t>{0, 0, 0, 0, 0}));
    Layout read(nullptr, nullptr, 0, 0);
    const documenttest::LoadOutcome outcome = LoadBytes(read, bytes);
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.left, 0);
    EXPECT_EQ(TextAt(read, 0)->GetLineCount(), 0);
}

// Asking for the cache in these versions changes nothing: the bytes equal those of a save without
// it, and the header flag reads back as 0.
TEST(LayoutCacheRecordTest, NoCacheBelowVersion8) {
    auto layout = BuildLayout("\"ab\"");
    // The block needs valid lines, or their absence after loading would prove nothing about the
    // version.
    LayOutByHand(*layout, 0, {2}, {1});
    for (int version : {1, 5, 7}) {
        const std::vector<uint8_t> bytes = SaveBytes(*layout, version, 1);
        EXPECT_EQ(bytes, SaveBytes(*layout, version, 0)) << version;
        Layout read(nullptr, nullptr, 0, 0);
        const documenttest::LoadOutcome outcome = LoadBytes(read, bytes);
        EXPECT_EQ(outcome.result, 1);
        EXPECT_EQ(outcome.headerFlag, 0);
        EXPECT_EQ(TextAt(read, 0)->GetLineCount(), 0);
    }
}

// Each case spoils one thing in a layout that is otherwise good. Saving must still succeed, and
// the loaded block must have no lines and count as not up to date, so that it gets laid out again.
TEST(LayoutCacheRecordTest, StaleOrBrokenLayoutIsWrittenAsNone) {
    documenttest::RegisterProbeObjectClasses();
    using Break = std::function<void(HandLaidText&)>;
    struct Case {
        const char* name;
        Break breakIt;
    };
    // The good layout has line ends 3, 6 and 8 and run lengths 3, 2, 1 and 2, which add up to the
    // 8 symbols. An end of 2 on the second line thus falls below the first, an end of 7 leaves a
    // symbol uncovered, and a first run of 4 makes the sum 9.
    const Case cases[] = {
        {"line ends fall", [](HandLaidText& t) { t.Lines()[1].endPos = 2; }},
        {"last line short of the end", [](HandLaidText& t) { t.Lines()[2].endPos = 7; }},
        {"flag neither 0 nor 1", [](HandLaidText& t) { t.Lines()[0].endsParagraph = 2; }},
        {"paragraph end flagged elsewhere",
         [](HandLaidText& t) { t.Lines()[0].endsParagraph = 1; }},
        {"lines overlap", [](HandLaidText& t) { t.Lines()[1].top = 10; }},
        {"negative height", [](HandLaidText& t) { t.Lines()[1].bottom = 10; }},
        {"far edge", [](HandLaidText& t) { t.Lines()[0].endX = 1 << 30; }},
        {"first run elsewhere", [](HandLaidText& t) { t.Lines()[1].firstRun = t.GetRunList(); }},
        {"line without its run", [](HandLaidText& t) { t.Lines()[2].firstRun = nullptr; }},
        {"run too long", [](HandLaidText& t) { t.GetRunList()->length = 4; }},
        {"run of nothing", [](HandLaidText& t) { t.GetRunList()->next->length = 0; }},
        {"paragraph end shares a run",
         [](HandLaidText& t) {
             // The run "cd" grows to take in the paragraph end, and the run of the paragraph end
             // is dropped. The lengths 3, 3 and 2 still add up to 8, so the sum alone would not
             // reveal the change.
             Text::TRunInfo* cd = t.GetRunList()->next.get();
             cd->length = 3;
             // Moving the tail up hands over its ownership before the dropped run is destroyed, so
             // the last run survives.
             cd->next = std::move(cd->next->next);
         }},
        {"a line over a paragraph end",
         [](HandLaidText& t) {
             // The second line now covers "cd", the paragraph end and "ef". It still ends at 8,
             // the end of the text, so only the paragraph end inside it is wrong.
             t.Lines()[1].endPos = 8;
             t.Lines().pop_back();
         }},
        {"lines edited since", [](HandLaidText& t) { t.AddDirtyRange(0, 0, 1); }},
        {"run style out of range",
         [](HandLaidText& t) {
             // Works on a copy and gives it to the first run alone, leaving the styles of the
             // other runs as they were.
             Editor::TextStyle style = *t.GetRunList()->style;
             style.font.lfHeight = INT32_MIN;
             t.GetRunList()->style = Editor::RunStyle(style);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // "ab cd\u00b6ef" in lines "ab ", "cd\u00b6", "ef".
        auto layout = BuildLayout(
            "\"ab cd\xC2\xB6"
            "ef\"");
        // Laid out afresh for each case, so that the damage of one does not carry over into the
        // next.
        HandLaidText* text = LayOutByHand(*layout, 0, {3, 2, 1, 2}, {1, 2, 1});
        c.breakIt(*text);
        const std::vector<uint8_t> bytes = SaveBytes(*layout, 14, 1);
        // A bad cache must not cost the document: the record is still written.
        ASSERT_FALSE(bytes.empty());
        Layout read(nullptr, nullptr, 0, 0);
        ASSERT_EQ(LoadBytes(read, bytes).result, 1);
        EXPECT_EQ(TextAt(read, 0)->GetLineCount(), 0);
        EXPECT_FALSE(TextAt(read, 0)->IsUpToDate());
        EXPECT_EQ(Editor::CheckLayoutInvariants(read), "");
    }
}

// The lines and runs of a layout pass (the fake script engine, 10 pixels a character) read back
// as they were written, and the first layout after loading keeps them.
using LaidOutCacheRecordTest = documenttest::FakeLayoutTest;

TEST_F(LaidOutCacheRecordTest, LinesOfALayoutPassReadBackAsTheyWere) {
    documenttest::RegisterProbeObjectClasses();
    struct Case {
        const char* name;
        const char* spec;
    };
    const Case cases[] = {
        {"wrapped lines, an empty paragraph, a closing line",
         "\"aaa bbb ccc\xC2\xB6\xC2\xB6"
         "dd ee{2}ff\xC2\xB6\""},
        {"right to left between left to right", "\"ab \xD7\x90\xD7\x91 cd{3}\""},
        {"an empty block", "\"\""},
        {"one line", "\"ab\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto layout = BuildLayout(c.spec);
        layout->SetScale(1.0);
        // At 10 pixels a character "aaa bbb" needs 70 pixels, so a width of 60 forces it to wrap.
        layout->SetWidth(60, 1);
        layout->Recalc(&dc, 0, 0, 0);
        ASSERT_EQ(Editor::CheckLayoutInvariants(*layout), "");
        const Text& text = *TextAt(*layout, 0);
        ASSERT_TRUE(text.IsUpToDate());
        // Even the empty block must have a line after the pass; without lines the comparisons
        // below would pass on nothing.
        ASSERT_GT(text.GetLineCount(), 0);

        const std::vector<uint8_t> bytes = SaveBytes(*layout, 14, 1);
        Layout read(nullptr, nullptr, 0, 0);
        // The second layout gets the same scale and width as the first, so the later Recalc has no
        // change of size to react to.
        read.SetScale(1.0);
        read.SetWidth(60, 1);
        const documenttest::LoadOutcome outcome = LoadBytes(read, bytes);
        ASSERT_EQ(outcome.result, 1);
        EXPECT_EQ(outcome.left, 0);
        EXPECT_EQ(Editor::CheckLayoutInvariants(read), "");
        const Text& back = *TextAt(read, 0);
        EXPECT_TRUE(back.IsUpToDate());
        EXPECT_EQ(documenttest::LineRecords(back), documenttest::LineRecords(text));
        EXPECT_EQ(ShapeOf(back), ShapeOf(text));
        // ShapeOf covers only lengths and positions, so the analysis of each run, in list order,
        // is compared separately.
        std::vector<uint32_t> analyses, analysesBack;
        for (auto* run = text.GetRunList(); run; run = run->next.get()) {
            analyses.push_back(run->analysis.packed);
        }
        for (auto* run = back.GetRunList(); run; run = run->next.get()) {
            analysesBack.push_back(run->analysis.packed);
        }
        EXPECT_EQ(analysesBack, analyses);
        EXPECT_EQ(SaveBytes(read, 14, 1), bytes);

        // Runs a pass over the loaded lines. The same line records and the same saved bytes
        // afterwards show that it kept them and did not mark them stale.
        read.Recalc(&dc, 0, 0, 0);
        EXPECT_EQ(Editor::CheckLayoutInvariants(read), "");
        EXPECT_EQ(documenttest::LineRecords(back), documenttest::LineRecords(text));
        EXPECT_EQ(SaveBytes(read, 14, 1), bytes);
    }
}

}  // namespace
