#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "support/DocumentPrinter.h"
#include "support/LayoutKit.h"
#include "support/TextKeyScript.h"

// Edits mark the lines they touch, so that the incremental relayout after them gives the lines a
// full layout gives, whether the lines are laid out after every key or only at the end.

namespace {

using documenttest::BuildStyledLayout;
using documenttest::CaretText;
using documenttest::LineRecords;
using documenttest::LineSplit;
using documenttest::PlayTextKeys;
using Editor::Text;

class TextEditingRelayoutTest : public documenttest::FakeLayoutTest {
protected:
    static std::string Lines(const Text& text) {
        return LineRecords(text) + "height " + std::to_string(text.GetHeight());
    }
    // The dirty ranges account for every symbol that came or went since the last layout, so that
    // the relayout can stay incremental.
    static std::string DirtyRangesCoverTheEdits(const Text& text) {
        if (text.GetLineCount() == 0) return {};
        int64_t covered = text.GetLine(text.GetLineCount() - 1).endPos;
        for (const Text::TRecalcedInfo& range : text.GetDirtyRanges()) covered += range.symbolDelta;
        if (covered == text.GetSymbolCount()) return {};
        return "the dirty ranges cover " + std::to_string(covered) + " of " +
               std::to_string(text.GetSymbolCount()) + " symbols";
    }
    std::string FullRelayout(Text& text) {
        int x = 0, y = 0;
        text.RecalcAll(&dc, &x, &y, 0);
        EXPECT_EQ(Editor::CheckTextInvariants(text), "");
        return Lines(text);
    }
};

struct RelayoutCase {
    const char* name;
    const char* start;
    // Pixels; the fake engine gives every character 10.
    int width;
    const char* keys;
};

const RelayoutCase kRelayoutCases[] = {
    {"typing at the end wraps", R"("aa bb|")", 50, " cc dd ee"},
    {"typing at the start pushes words down",
     "\"|aa bb cc\xC2\xB6"
     "dd\"",
     50, "x y z "},
    {"Enter and typing", R"("aa bb c|c dd")", 50, "<NL>x<NL><NL>y"},
    {"Backspace joins paragraphs",
     "\"aa\xC2\xB6"
     "bb\xC2\xB6"
     "|cc dd ee\"",
     50, "<BS><BS><BS><BS>"},
    {"Delete joins paragraphs",
     "\"aa|\xC2\xB6"
     "bb\xC2\xB6"
     "cc\"",
     50, "<DEL><DEL><DEL>"},
    {"deleting a selection over paragraph ends",
     "\"aa bb\xC2\xB6"
     "cc dd\xC2\xB6"
     "ee f|f\"",
     40, "<S-L><S-L><S-L><S-L><S-L><S-L><S-L><S-L><DEL>x"},
    {"emptying the block and typing again", R"("ab cd|")", 30, "<BS><BS><BS><BS><BS>xy"},
    {"objects typed and deleted", R"("aa |bb")", 50, "<O:2> <O:3><BS>x<L><L><DEL>"},
    {"a taller font for the selection",
     "\"aa bb cc\xC2\xB6"
     "d|d\"",
     50, "<S-L><S-L><S-L><S-L><S-L><H:32>"},
    {"a taller font chosen before typing", R"("aa bb |cc")", 50, "<H:30>xx"},
    {"Enter and Backspace at a wrap point", R"("aa bb |cc dd")", 50, "<NL><BS><BS>x<BS><BS>"},
    {"deleting the last line of a wrapped paragraph", R"("aa bb cc|")", 50, "<BS><BS><BS>"},
    {"Delete at the end of a wrapped line", R"("aa bb| cc dd")", 50, "<DEL><DEL><DEL>"},
    {"alignment and indent of the selected paragraphs",
     "\"aa bb\xC2\xB6"
     "cc dd\xC2\xB6"
     "e|e\"",
     50, "<S-L><S-L><S-L><S-L><A:1><IN:10>"},
};

class EditsAndRelayout : public TextEditingRelayoutTest,
                         public testing::WithParamInterface<RelayoutCase> {};

TEST_P(EditsAndRelayout, GiveTheLinesOfAFullLayout) {
    const RelayoutCase& c = GetParam();
    std::array<std::string, 2> incremental;
    for (const bool relayoutAfterEveryKey : {false, true}) {
        SCOPED_TRACE(relayoutAfterEveryKey ? "relaid out after every key"
                                           : "relaid out at the end");
        auto layout = BuildStyledLayout(c.start);
        layout->SetScale(1.0);
        Text* text = CaretText(*layout);
        text->SetWidth(c.width);
        Recalc(*text);
        // After every key the edit's dirty ranges are checked and, in the second run, the lines
        // laid out again and compared with a full layout.
        const auto afterKey = [&] {
            EXPECT_EQ(DirtyRangesCoverTheEdits(*text), "") << LineSplit(*text);
            if (!relayoutAfterEveryKey) return;
            Recalc(*text);
            // Only the incremental relayout raises the caret's line for a waiting format.
            if (text->HasPendingFormat()) return;
            const std::string lines = Lines(*text);
            EXPECT_EQ(lines, FullRelayout(*text)) << LineSplit(*text);
        };
        ASSERT_EQ(PlayTextKeys(*layout, c.keys, afterKey), "");
        Recalc(*text);
        incremental[relayoutAfterEveryKey] = Lines(*text);
        EXPECT_EQ(incremental[relayoutAfterEveryKey], FullRelayout(*text)) << LineSplit(*text);
    }
    EXPECT_EQ(incremental[0], incremental[1]);
}

INSTANTIATE_TEST_SUITE_P(TextEditingRelayoutTest, EditsAndRelayout,
                         testing::ValuesIn(kRelayoutCases),
                         [](const testing::TestParamInfo<RelayoutCase>& info) {
                             return documenttest::CaseName(info.param.name);
                         });

struct SplitLinesCase {
    const char* name;
    int pos;
    // Where the caret shows a position at a wrap point: the end of the line before, or not.
    int caretAtLineEnd;
    const char* head;
    const char* rest;
};

TEST_F(TextEditingRelayoutTest, BothHalvesOfASplitBlockKeepTheirLinesInStep) {
    const SplitLinesCase cases[] = {
        {"inside a line", 13, 0, "aa bb\xC2\xB6/cc dd /e", "e\xC2\xB6/ff"},
        {"at a wrap point", 12, 0, "aa bb\xC2\xB6/cc dd ", "ee\xC2\xB6/ff"},
        {"at a wrap point shown at the line end", 12, 1, "aa bb\xC2\xB6/cc dd ", "ee\xC2\xB6/ff"},
        {"before a paragraph end", 14, 0, "aa bb\xC2\xB6/cc dd /ee", "\xC2\xB6/ff"},
    };
    for (const SplitLinesCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto layout = BuildStyledLayout(
            "\"aa bb\xC2\xB6"
            "cc dd ee\xC2\xB6"
            "ff|\"");
        layout->SetScale(1.0);
        Text* text = CaretText(*layout);
        text->SetWidth(50);
        Recalc(*text);
        ASSERT_EQ(LineSplit(*text), "aa bb\xC2\xB6/cc dd /ee\xC2\xB6/ff");
        text->SetCaretAtLineEnd(c.caretAtLineEnd);
        std::unique_ptr<Text> rest = text->SplitAt(c.pos);
        EXPECT_EQ(Editor::CheckTextInvariants(*text), "");
        EXPECT_EQ(Editor::CheckTextInvariants(*rest), "");
        for (Text* half : {text, rest.get()}) {
            Recalc(*half);
            const std::string lines = Lines(*half);
            EXPECT_EQ(lines, FullRelayout(*half)) << LineSplit(*half);
        }
        EXPECT_EQ(LineSplit(*text), c.head);
        EXPECT_EQ(LineSplit(*rest), c.rest);
        // What the layout derives from the lines follows them into both halves.
        EXPECT_EQ(text->ParagraphOfLine(1), 1);
        EXPECT_EQ(rest->ParagraphOfLine(rest->GetLineCount() - 1), 1);
    }
}

}  // namespace
