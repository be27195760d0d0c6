#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "document/layout/LayoutInvariants.h"
#include "platform/LogFont.h"
#include "platform/RasterDeviceContext.h"
#include "support/LayoutKit.h"

// Paragraph blocks laid out with the real script engine on the packaged fonts: properties of
// the lines, not their pixels.

namespace {

using documenttest::LayoutText;
using documenttest::LineRecords;
using Editor::Text;

// Latin, Hebrew ("shalom"), European digits, Arabic with a lam-alef ("la salam"), Latin.
const char* const kMixed =
    "abc \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D 123 \xD9\x84\xD8\xA7 \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 "
    "def";

class TextLayoutScriptsTest : public ::testing::Test {
protected:
    RasterDeviceContext dc;
    std::unique_ptr<Editor::Layout> owner = documenttest::MakeOwner();

    std::unique_ptr<LayoutText> Make(const char* spec, int width) {
        return std::make_unique<LayoutText>(owner.get(), spec, width,
                                            MakeLogFont(u"DejaVu Sans", -16));
    }
    void Recalc(Text& text) {
        int x = 0, y = 0;
        text.Recalc(&dc, &x, &y, 0, 0);
        ASSERT_TRUE(text.IsUpToDate());
        ASSERT_EQ(Editor::CheckTextInvariants(text), "");
    }
    // The start of every line after the first.
    static std::vector<int> LineStarts(const Text& text) {
        std::vector<int> starts;
        for (int i = 0; i + 1 < text.GetLineCount(); ++i) {
            const Text::TLineInfo& line = text.GetLine(i);
            starts.push_back(line.endPos + (line.endsParagraph ? 1 : 0));
        }
        return starts;
    }
};

TEST_F(TextLayoutScriptsTest, RunsFollowDirectionAndLinesKeepClustersWhole) {
    auto text = Make(kMixed, 1000);
    Recalc(*text);
    ASSERT_EQ(text->GetLineCount(), 1);
    // Every right-to-left letter lies in a right-to-left run; Latin letters and digits do not.
    int pos = 0;
    for (const Text::TRunInfo* run = text->GetRunList(); run; run = run->next.get()) {
        for (int i = pos; i < pos + run->length; ++i) {
            if (text->GetSymbolCode(i) == u' ') continue;
            EXPECT_EQ(run->analysis.IsRtl(), text->GetSymbolLevel(i) == 1) << "symbol " << i;
        }
        pos += run->length;
    }
    const int wide = text->GetLine(0).endX - text->GetLine(0).startX;
    EXPECT_GT(wide, 0);

    // So narrow that every line holds one cluster: each lam-alef ligature stays on one line.
    const int lams[] = {13, 17};
    text->SetWidth(3);
    text->Invalidate(0);
    text->ClearDirtyRanges();
    Recalc(*text);
    const std::vector<int> starts = LineStarts(*text);
    for (int lam : lams) {
        ASSERT_EQ(text->GetSymbolCode(lam), u'\u0644');
        EXPECT_EQ(std::count(starts.begin(), starts.end(), lam + 1), 0) << "lam at " << lam;
    }
    EXPECT_GE(text->GetLineCount(), 20);
}

TEST_F(TextLayoutScriptsTest, TypingGivesTheLinesOfAFullRelayout) {
    std::string spec;
    for (int i = 0; i < 4; ++i) spec += std::string(kMixed) + " ";
    spec += "\xC2\xB6" + std::string(kMixed);
    auto text = Make(spec.c_str(), 120);
    Recalc(*text);
    // An Arabic letter typed inside a lam-alef, a digit and a space in Latin text.
    text->InsertRaw(14, u'\u0628', 1);
    text->InsertRaw(2, u'7');
    text->InsertRaw(40, u' ');
    Recalc(*text);
    const std::string incremental = LineRecords(*text);
    int x = 0, y = 0;
    text->RecalcAll(&dc, &x, &y, 0);
    EXPECT_EQ(incremental, LineRecords(*text));
}

}  // namespace
