#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/flow/ExtObject.h"
#include "document/layout/LayoutInvariants.h"
#include "platform/LogFont.h"
#include "support/LayoutKit.h"
#include "support/ProbeObject.h"

namespace {

using documenttest::LineRecords;
using documenttest::LineSplit;
using documenttest::MakeOwner;
using documenttest::TestFont;
using Editor::Text;

using TextLayoutTest = documenttest::FakeLayoutTest;

struct BreakCase {
    const char* name;
    const char* text;
    int width;
    const char* lines;
};

TEST_F(TextLayoutTest, BreaksLines) {
    const BreakCase cases[] = {
        {"words", "aaa bbb ccc", 65, "aaa /bbb /ccc"},
        {"a space that overflows hangs", "aaa bbb ccc", 75, "aaa bbb /ccc"},
        {"paragraphs",
         "ab\xC2\xB6\xC2\xB6"
         "cd",
         100, "ab\xC2\xB6/\xC2\xB6/cd"},
        {"closing line", "ab\xC2\xB6", 100, "ab\xC2\xB6/"},
        {"empty", "", 100, ""},
        {"spaces split after those that fit", "aaa     bbb", 60, "aaa  /   bbb"},
        {"spaces that do not fit hang", "aaaaa  bb", 55, "aaaaa  /bb"},
        {"a word wider than the line keeps its first cluster", "abcd", 25, "a/b/cd"},
        {"a cluster per line", "abcd", 5, "a/b/c/d"},
        {"the first cluster stays whole", "fia", 5, "fi/a"},
        {"a mark stays with its letter", "e\xCC\x81x", 5, "e\xCC\x81/x"},
        {"object wider than an empty line", "{2}ab", 15, "{}/a/b"},
        {"object starts the next line", "ab{2}", 30, "ab/{}"},
        {"a new direction stretch starts a line", "ab CD", 45, "ab /CD"},
        {"three glyphs for one character",
         "a\xE2\xB8\xBB"
         "b",
         100,
         "a\xE2\xB8\xBB"
         "b"},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto text = Make(c.text, c.width);
        Recalc(*text);
        EXPECT_EQ(LineSplit(*text), c.lines);
    }
}

TEST_F(TextLayoutTest, SteppingBackGivesTheEarlierRunItsWidthOfRoom) {
    // "dd" in another format follows "bb-cc" without a break; the line is full when it comes.
    // Stepped back to, "bb-cc" has its own 50 pixels of room and breaks after the hyphen.
    auto text = Make("aa bb-ccdd", 80);
    text->RestyleRaw(8, 10, MakeLogFont(u"Arial", -16, FW_BOLD));
    Recalc(*text);
    EXPECT_EQ(LineSplit(*text), "aa bb-/ccdd");
}

TEST_F(TextLayoutTest, LineMetricsSpacingAndAlignment) {
    // 16-pixel text: ascent 16, descent 4, spread to the 30-pixel pitch.
    auto text = Make("aa bb", 35);
    Recalc(*text);
    EXPECT_EQ(LineRecords(*text), "x0..30 y0..20 a16 e3\nx0..20 y30..50 a16 e5P\n");

    // Spacing 2.0 puts base lines 60 pixels apart.
    text->SetAllParagraphs({0, 2.0f, 0, 0});
    Recalc(*text);
    EXPECT_EQ(text->GetLine(1).top - text->GetLine(0).top, 60);
    EXPECT_EQ(text->GetSpacingGap(1, 2.0f), 40);

    // 40-pixel text needs no gap at spacing 1.0.
    auto big = std::make_unique<documenttest::LayoutText>(owner.get(), "aa bb", 35, TestFont(40));
    Recalc(*big);
    EXPECT_EQ(big->GetGapAbove(1), 0);
    EXPECT_EQ(big->GetLine(1).top, big->GetLine(0).bottom);

    struct AlignCase {
        Text::TParagraphInfo format;
        int rtl;
        int startX, endX;
    } aligns[] = {
        {{0, 1.0f, 7, 0}, 0, 7, 27},   // left, with a left offset
        {{1, 1.0f, 0, 0}, 0, 20, 40},  // centre: (61 - 20) / 2 = 20, toward zero
        {{2, 1.0f, 0, 5}, 0, 36, 56},  // right, less the right offset
        {{7, 1.0f, 3, 0}, 0, 0, 20},   // unknown alignment: at 0
        {{0, 1.0f, 0, 0}, 1, 20, 0},   // right to left: start edge on the right
    };
    for (const AlignCase& c : aligns) {
        auto line = Make("ab", 61);
        line->SetAllParagraphs(c.format);
        Recalc(*line, c.rtl);
        EXPECT_EQ(line->GetLine(0).startX, c.startX);
        EXPECT_EQ(line->GetLine(0).endX, c.endX);
    }
}

TEST_F(TextLayoutTest, PageBands) {
    // Pages of 100 pixels with a 10-pixel gap and margins of 15: bodies of 70 pixels.
    owner = MakeOwner(100, 10, 15, 15);
    auto text = Make("a b c d", 10);
    Recalc(*text);
    ASSERT_EQ(text->GetLineCount(), 4);
    // Continuous tops 0, 30, 60, 90; the line at 60 would end at 80 > 70 and moves to
    // 70 + 10 + 15 + 15 = 110.
    EXPECT_EQ(text->GetLineTop(1), 30);
    EXPECT_EQ(text->GetLineTop(2), 110);
    EXPECT_EQ(text->GetLineBottom(2), 130);
    EXPECT_EQ(text->GetLineTop(3), 140);
    EXPECT_EQ(text->GetHeight(), 160);

    // A block further down starts within the second page, whose body ends at 180.
    int x = 0, y = 150;
    text->Recalc(&dc, &x, &y, 0, 0);
    EXPECT_EQ(text->GetLineTop(0), 150);
    EXPECT_EQ(text->GetLineTop(1), 180 + 10 + 15 + 15);
}

TEST_F(TextLayoutTest, PageMetricsWithoutPitchHaveNoBands) {
    // A layout whose page height and gap are 0 has nothing to step by: no page breaks, no hang.
    auto text = Make("a b c", 10);
    Recalc(*text);
    EXPECT_EQ(text->GetLineTop(2), 60);
    EXPECT_EQ(text->GetHeight(), 80);
}

TEST_F(TextLayoutTest, EmptyBlockAndClosingLines) {
    auto empty = Make("", 100);
    Recalc(*empty);
    ASSERT_EQ(empty->GetLineCount(), 1);
    EXPECT_EQ(LineRecords(*empty), "x0..0 y0..20 a16 e0P\n");
    EXPECT_EQ(empty->GetLine(0).firstRun, nullptr);

    // A new empty block is up to date without lines until it is invalidated.
    Text fresh(owner.get(), nullptr, 0, 0);
    int x = 0, y = 5;
    EXPECT_EQ(fresh.Recalc(&dc, &x, &y, 0, 0), 5);
    EXPECT_EQ(fresh.GetLineCount(), 0);
}

TEST_F(TextLayoutTest, RunsCoverTheTextByFormatItemObjectAndDirection) {
    auto text = Make("ab CD  e{2}\xC2\xB6", 1000);
    Recalc(*text);
    std::string runs;
    for (const Text::TRunInfo* run = text->GetRunList(); run; run = run->next.get()) {
        runs += std::to_string(run->length) + (run->analysis.IsRtl() ? "R" : "") + " ";
    }
    // ab | space | CD (right to left) | two spaces | e | object | paragraph end.
    EXPECT_EQ(runs, "2 1 2R 2 1 1 1 ");
}

TEST_F(TextLayoutTest, ShapingThatFailsLeavesTheBlockConsistent) {
    auto text = Make(std::string("ab ") + "\xEF\xBF\xBF" + " cd", 100);
    int x = 0, y = 0;
    text->Recalc(&dc, &x, &y, 0, 0);
    EXPECT_FALSE(text->IsUpToDate());
    EXPECT_EQ(Editor::CheckTextInvariants(*text), "");
    // Each later Recalc tries again, and once the text can be shaped it is laid out.
    text->DeleteRaw(3);
    Recalc(*text);
    EXPECT_TRUE(text->IsUpToDate());
    EXPECT_EQ(LineSplit(*text), "ab  cd");
}

TEST_F(TextLayoutTest, ScriptNotInFontFallsBackToTheUndefinedScript) {
    auto text = Make(
        "a\xEE\x80\x80"
        "b",
        100);
    Recalc(*text);
    EXPECT_EQ(LineSplit(*text),
              "a\xEE\x80\x80"
              "b");
    EXPECT_EQ(text->GetLine(0).endX, 30);
}

TEST_F(TextLayoutTest, CharactersOfManyGlyphsAreLaidOut) {
    // Forty characters of three glyphs each: far more glyphs than characters.
    std::string spec = "a";
    for (int i = 0; i < 40; ++i) spec += "\xE2\xB8\xBB";
    spec += "b";
    auto text = Make(spec, 2000);
    Recalc(*text);
    EXPECT_EQ(LineSplit(*text), spec);
    EXPECT_EQ(text->GetLine(0).endX, 10 + 40 * 30 + 10);
}

TEST_F(TextLayoutTest, FullRelayoutWithObjectsRunsOnceAndCanKeepTheBreaks) {
    auto text = Make("aa bb cc", 40);
    Recalc(*text);
    ASSERT_EQ(LineSplit(*text), "aa /bb /cc");
    int x = 0, y = 0;
    text->SetWidth(1000);
    // Measured already: nothing happens until measuring is enabled again.
    text->RecalcAllWithObjects(&dc, &x, &y, 0, 0);
    EXPECT_EQ(LineSplit(*text), "aa /bb /cc");
    EXPECT_EQ(text->SetRecalcEnabled(1), 0);
    text->RecalcAllWithObjects(&dc, &x, &y, 0, 1);
    EXPECT_EQ(LineSplit(*text), "aa /bb /cc");
    EXPECT_EQ(Editor::CheckTextInvariants(*text), "");
    text->SetRecalcEnabled(1);
    text->RecalcAllWithObjects(&dc, &x, &y, 0, 0);
    EXPECT_EQ(LineSplit(*text), "aa bb cc");
    EXPECT_EQ(text->SetRecalcEnabled(0), 1);
}

// An object that notes the room it was measured in.
class RoomProbe : public documenttest::ProbeObject {
public:
    explicit RoomProbe(std::vector<int>* rooms) : rooms_(rooms) {}
    void Recalc(DeviceContext*, int availableWidth, int) override {
        rooms_->push_back(availableWidth);
    }

private:
    std::vector<int>* rooms_;
};

TEST_F(TextLayoutTest, StepRelayoutMeasuresOneObjectPerCallInItsParagraphsRoom) {
    auto text = Make("{2}a\xC2\xB6{2}b{2}", 100);
    text->Paragraphs()[1] = {0, 1.0f, 10, 5};
    std::vector<int> rooms;
    auto first = std::make_unique<RoomProbe>(&rooms);
    auto second = std::make_unique<RoomProbe>(&rooms);
    second->SetDistanceToNext(2);
    second->SetNext(std::make_unique<RoomProbe>(&rooms));
    first->SetDistanceToNext(3);
    first->SetNext(std::move(second));
    text->SetFirstObject(std::move(first));
    text->BeginStepRecalc();
    Editor::ExtObject* cursor = nullptr;
    int position = -1;
    int steps = 0;
    while (text->StepRecalc(&dc, &cursor, &position)) ++steps;
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(rooms, (std::vector<int>{100, 85, 85}));
    EXPECT_EQ(cursor, nullptr);
}

}  // namespace
