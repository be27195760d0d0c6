#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <limits>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "document/flow/ExtObject.h"
#include "platform/LogFont.h"
#include "platform/MemoryStream.h"
#include "platform/RasterDeviceContext.h"
#include "platform/ScriptEngine.h"
#include "support/CaretKeys.h"
#include "support/LayoutKit.h"
#include "support/ProbeObject.h"
#include "support/TestOutput.h"

// Drawing a paragraph block into the recording device context, with the fake script engine
// (10 pixels a character, capitals right to left; 16-pixel text: lines 20 high, 30 apart).

namespace {

using documenttest::AdoptOnly;
using documenttest::LayoutText;
using documenttest::TestFont;
using Editor::ElementDrawState;
using Editor::Text;

constexpr int kNoLimit = std::numeric_limits<int>::max() / 2;

// The drawing calls of a log in short: glyph runs as "text@x,y" (the fake engine's glyphs are
// the character codes), the rest as logged, selected font and colour calls left out.
std::vector<std::string> Drawn(const RecordingDeviceContext& dc) {
    static const std::regex glyphs(R"(GlyphRunOut\((-?\d+),(-?\d+),face \d+,\[([\d,]*)\].*)");
    std::vector<std::string> out;
    for (const std::string& line : dc.Log()) {
        std::smatch m;
        if (std::regex_match(line, m, glyphs)) {
            std::string text;
            std::string codes = m[3];
            size_t at = 0;
            while (at < codes.size()) {
                const size_t comma = codes.find(',', at);
                text += static_cast<char>(std::stoi(codes.substr(at, comma - at)));
                at = comma == std::string::npos ? codes.size() : comma + 1;
            }
            out.push_back(text + "@" + m[1].str() + "," + m[2].str());
        } else if (line.rfind("InvertRect", 0) == 0 || line.rfind("FillRect", 0) == 0 ||
                   line.rfind("Rectangle", 0) == 0) {
            out.push_back(line);
        }
    }
    return out;
}

std::vector<std::string> Only(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    }
    return out;
}

class TextDrawingTest : public documenttest::CaretTest {
protected:
    // One draw call of the block at (0, y); answers Draw's answer and leaves y where it ends.
    int DrawAt(Text& text, int* y, ElementDrawState& state, int budget = kNoLimit,
               int limitY = kNoLimit, int mode = 0, int caretHere = 1, int rtl = 0) {
        int x = 0;
        return text.Draw(&dc, &x, y, budget, limitY, caretHere, 0, mode, &state, rtl, 0, nullptr);
    }
    int DrawAt(Text& text, int y = 0, int mode = 0) {
        ElementDrawState state;
        return DrawAt(text, &y, state, kNoLimit, kNoLimit, mode);
    }
};

TEST_F(TextDrawingTest, SelectionModes) {
    // "abc def": abc at 0..30, the space at 30..40, def at 40..70; caret 2, anchor 5.
    struct ModeCase {
        int mode;
        std::vector<std::string> inverted;
    };
    const ModeCase cases[] = {
        {0, {"InvertRect(20,0,30,20)", "InvertRect(30,0,40,20)", "InvertRect(40,0,50,20)"}},
        {1, {}},
        {2, {"InvertRect(0,0,30,20)", "InvertRect(30,0,40,20)", "InvertRect(40,0,70,20)"}},
        {3, {"InvertRect(20,0,30,20)", "InvertRect(30,0,40,20)", "InvertRect(40,0,70,20)"}},
        {4, {"InvertRect(0,0,20,20)"}},
        {5, {"InvertRect(50,0,70,20)"}},
        {6, {"InvertRect(0,0,30,20)", "InvertRect(30,0,40,20)", "InvertRect(40,0,50,20)"}},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        LayoutText* text = Place("abc def", 200);
        text->SetCaret(2);
        text->SetAnchor(5);
        dc.ClearLog();
        EXPECT_EQ(DrawAt(*text, 0, c.mode), 1);
        const std::vector<std::string> drawn = Drawn(dc);
        EXPECT_EQ(Only(drawn, "InvertRect"), c.inverted);
        EXPECT_EQ(Only(drawn, "abc@"), std::vector<std::string>{"abc@0,0"});
        EXPECT_EQ(Only(drawn, "def@"), std::vector<std::string>{"def@40,0"});
    }
}

TEST_F(TextDrawingTest, SelectionAcrossDirectionsAndTheCaretRecord) {
    // "abCD" shows CD as DC at 20..40; b and C are selected (positions 1 to 3).
    LayoutText* text = Place("abCD", 200);
    text->SetCaret(1);
    text->SetAnchor(3);
    dc.ClearLog();
    DrawAt(*text);
    EXPECT_EQ(Only(Drawn(dc), "InvertRect"),
              (std::vector<std::string>{"InvertRect(10,0,20,20)", "InvertRect(30,0,40,20)"}));
    int x = 0, y = 0, height = 0, changed = 0, ok = 0;
    text->GetCaretPosition(&x, &y, &height, &changed, &ok, 1);
    EXPECT_EQ((std::vector<int>{x, y, height, changed, ok}), (std::vector<int>{10, 0, 20, 1, 1}));
    // The height did not change since: the flag stays clear.
    DrawAt(*text);
    text->GetCaretPosition(&x, &y, &height, &changed, &ok, 1);
    EXPECT_EQ(changed, 0);
    // The caret at the end of the text is recorded after the last run.
    text->SetCaret(4);
    text->SetAnchor(4);
    DrawAt(*text);
    text->GetCaretPosition(&x, &y, &height, &changed, &ok, 0);
    EXPECT_EQ(x, 20);
}

TEST_F(TextDrawingTest, HeightBudgetStopsAndResumes) {
    // Lines "aaa ", "bbb ", "ccc ", "ddd" + paragraph end, "eee ", "fff", 30 pixels apart.
    LayoutText* text = Place(
        "aaa bbb ccc ddd\xC2\xB6"
        "eee fff",
        45);
    ElementDrawState state;
    struct Call {
        int answer;
        int yAfter;
        std::vector<std::string> runs;
    };
    // Each call starts at y 0 with a budget of 50: two lines fit.
    const Call calls[] = {
        {0, 60, {"aaa@0,0", " @30,0", "bbb@0,30", " @30,30"}},
        {0, 60, {"ccc@0,0", " @30,0", "ddd@0,30"}},
        {1, 50, {"eee@0,0", " @30,0", "fff@0,30"}},
    };
    for (const Call& call : calls) {
        dc.ClearLog();
        int y = 0;
        EXPECT_EQ(DrawAt(*text, &y, state, 50), call.answer);
        EXPECT_EQ(y, call.yAfter);
        EXPECT_EQ(Drawn(dc), call.runs);
    }
    // A budget below the first line's height draws nothing, and the next call starts there.
    ElementDrawState fresh;
    dc.ClearLog();
    int y = 0;
    EXPECT_EQ(DrawAt(*text, &y, fresh, 10), 0);
    EXPECT_TRUE(Drawn(dc).empty());
    EXPECT_EQ(DrawAt(*text, &y, fresh, 50), 0);
    EXPECT_EQ(Drawn(dc).front(), "aaa@0,0");
}

TEST_F(TextDrawingTest, OnlyVisibleLinesAreDrawn) {
    LayoutText* text = Place("aaa bbb ccc ddd eee fff", 45);
    ASSERT_EQ(text->GetLineCount(), 6);
    ElementDrawState state;
    // Wholly above the drawing area: nothing drawn, y at the block's bottom.
    int y = -500;
    dc.ClearLog();
    EXPECT_EQ(DrawAt(*text, &y, state), 1);
    EXPECT_EQ(y, -500 + 170);
    EXPECT_TRUE(Drawn(dc).empty());
    // Wholly below the clip: nothing drawn, y unchanged.
    y = 700;
    EXPECT_EQ(DrawAt(*text, &y, state, kNoLimit, 600), 1);
    EXPECT_EQ(y, 700);
    EXPECT_TRUE(Drawn(dc).empty());
    // Lines 1 to 3 reach into 0..60 when the block starts at -40.
    y = -40;
    EXPECT_EQ(DrawAt(*text, &y, state, kNoLimit, 60), 1);
    EXPECT_EQ(Only(Drawn(dc), "b"), std::vector<std::string>{"bbb@0,-10"});
    EXPECT_EQ(Only(Drawn(dc), "d"), std::vector<std::string>{"ddd@0,50"});
    EXPECT_TRUE(Only(Drawn(dc), "a").empty());
    EXPECT_TRUE(Only(Drawn(dc), "e").empty());
    EXPECT_EQ(y, 80);
}

TEST_F(TextDrawingTest, LinesStandOnTheirPages) {
    // Pages of 100 with a gap of 10 and margins of 15: the third line moves to 110.
    owner = documenttest::MakeOwner(100, 10, 15, 15);
    LayoutText* text =
        AdoptOnly(*owner, std::make_unique<LayoutText>(owner.get(), "a b c d", 10, TestFont()), dc);
    dc.ClearLog();
    DrawAt(*text);
    std::vector<std::string> expected;
    for (int line = 0; line < 4; ++line) {
        expected.push_back(std::string(1, static_cast<char>('a' + line)) + "@0," +
                           std::to_string(text->GetLineTop(line)));
    }
    std::vector<std::string> letters;
    for (const std::string& run : Drawn(dc)) {
        if (run[0] != ' ') letters.push_back(run);
    }
    EXPECT_EQ(letters, expected);
    EXPECT_EQ(text->GetLineTop(2), 110);
}

TEST_F(TextDrawingTest, RightToLeftBlockDrawsLeftToRightWordsLeftToRight) {
    LayoutText* text = Place("ab cd", 100, 1);
    dc.ClearLog();
    ElementDrawState state;
    int y = 0;
    DrawAt(*text, &y, state, kNoLimit, kNoLimit, 0, 1, /*rtl=*/1);
    // The line's start edge is its right edge at 50; read from the left: ab, space, cd.
    EXPECT_EQ(Drawn(dc), (std::vector<std::string>{"cd@30,0", " @20,0", "ab@0,0"}));
}

TEST_F(TextDrawingTest, ObjectsFrameHandlesAndSelection) {
    // The picture stands at 10..30 with its top at 1 (line ascent 16, its ascent 15); its hit
    // rectangle reaches 6 further up and down, its frame only to the edges of its line, 0..21.
    LayoutText* text = Place("a{2}b", 100);
    Editor::ExtObject* picture = text->GetFirstObject();
    text->SetCaret(1);
    text->SetActiveObject(picture);
    picture->SetSelected(1);
    dc.ClearLog();
    DrawAt(*text);
    // The shading under the object; the frame and the handles over it.
    std::vector<std::string> boxes;
    for (const std::string& line : Drawn(dc)) {
        if (line.rfind("Rectangle", 0) == 0 || line.rfind("FillRect", 0) == 0) {
            boxes.push_back(line);
        }
    }
    EXPECT_EQ(boxes, (std::vector<std::string>{
                         "FillRect(10,1,30,21,C8C8C8)", "Rectangle(10,0,30,21)",
                         "FillRect(20,11,27,18,000000)", "FillRect(20,4,27,11,000000)",
                         "FillRect(13,11,20,18,000000)"}));
    EXPECT_EQ(picture->GetX(), 10);
    EXPECT_EQ(picture->GetY(), 1);
    // Drawing leaves the active object to the editing: not the caret's block, and the caret
    // elsewhere, and it stays active.
    text->SetCaret(0);
    dc.ClearLog();
    ElementDrawState state;
    int y = 0;
    DrawAt(*text, &y, state, kNoLimit, kNoLimit, 0, /*caretHere=*/0);
    EXPECT_TRUE(Only(Drawn(dc), "Rectangle").empty());
    EXPECT_EQ(text->GetActiveObjectRaw(), picture);
}

TEST_F(TextDrawingTest, PrinterShowsNoSelection) {
    LayoutText* text = Place("a{2}b", 100);
    text->GetFirstObject()->SetSelected(1);
    dc.SetTechnology(DT_RASPRINTER);
    dc.ClearLog();
    DrawAt(*text, 0, Editor::kSelectionAll);
    EXPECT_TRUE(Only(Drawn(dc), "InvertRect").empty());
    EXPECT_TRUE(Only(Drawn(dc), "FillRect").empty());
    EXPECT_EQ(Only(Drawn(dc), "b@"), std::vector<std::string>{"b@30,0"});
    // The layout's own inversion of a wholly selected layout is left out too.
    Editor::Layout::DrawProgress progress;
    owner->Draw(&dc, 0, 0, kNoLimit, kNoLimit, 0, 1, 2, &progress, 0, nullptr);
    EXPECT_TRUE(Only(Drawn(dc), "InvertRect").empty());
}

TEST_F(TextDrawingTest, FontsAreSelectedOnlyWhenTheFormatChanges) {
    LayoutText* text = Place("ab cd ef", 200);
    text->RestyleAll({{6, TestFont(14)}, {2, MakeLogFont(u"Arial", -14, FW_BOLD)}});
    owner->Recalc(&dc, 0, 0, 0);
    // A new context is never taken to hold the format: it selects the font first, once for
    // the runs of one format, again for the bold run.
    RecordingDeviceContext fresh;
    int x = 0, y = 0;
    ElementDrawState state;
    text->Draw(&fresh, &x, &y, kNoLimit, kNoLimit, 1, 0, 0, &state, 0, 0, nullptr);
    EXPECT_EQ(fresh.Calls("SelectFont").size(), 2u);
    ASSERT_FALSE(fresh.Log().empty());
    EXPECT_EQ(fresh.Log().front().rfind("SelectFont", 0), 0u);
    // Whatever else selects a font in between, the next draw selects its own again.
    fresh.SelectFont(TestFont(30));
    fresh.ClearLog();
    ElementDrawState again;
    y = 0;
    text->Draw(&fresh, &x, &y, kNoLimit, kNoLimit, 1, 0, 0, &again, 0, 0, nullptr);
    EXPECT_EQ(fresh.Calls("SelectFont").size(), 2u);
}

TEST_F(TextDrawingTest, OutOfStepLayoutStopsTheDrawAndIsLaidOutAgain) {
    // A placeholder whose object is missing: the chain is rebuilt by the next layout.
    LayoutText* text = Place("a{2}b", 100);
    text->ForgetAllObjects();
    std::unique_ptr<Editor::ExtObject> chain = text->SetFirstObject(nullptr);
    EXPECT_EQ(DrawAt(*text), 0);
    EXPECT_TRUE(text->NeedsObjectChainRebuild());
    EXPECT_FALSE(text->IsUpToDate());
    owner->Recalc(&dc, 0, 0, 0);
    EXPECT_EQ(DrawAt(*text), 1);
    EXPECT_NE(text->GetFirstObject(), nullptr);

    // A paragraph end inside a text run: the symbols changed under the lines.
    text = Place("abc", 100);
    text->InsertRaw(1, Editor::kParagraphEnd);
    EXPECT_EQ(DrawAt(*text), 0);
    owner->Recalc(&dc, 0, 0, 0);
    dc.ClearLog();
    EXPECT_EQ(DrawAt(*text), 1);
    EXPECT_EQ(Drawn(dc), (std::vector<std::string>{"a@0,0", "bc@0,30"}));
}

TEST_F(TextDrawingTest, EmptyBlockAdvancesYAndRecordsTheCaret) {
    owner = documenttest::MakeOwner();
    owner->Clear();
    owner->PushElement(std::make_unique<LayoutText>(owner.get(), "", 100, TestFont()));
    owner->PushElement(std::make_unique<LayoutText>(owner.get(), "abc", 100, TestFont()));
    owner->Recalc(&dc, 0, 0, 0);
    dc.ClearLog();
    documenttest::PaintLayout(*owner, dc);
    EXPECT_EQ(Drawn(dc), std::vector<std::string>{"abc@0,20"});
    int x = -1, y = -1, height = -1, changed = 0, ok = 0;
    owner->GetElement(0)->GetCaretPosition(&x, &y, &height, &changed, &ok, 0);
    EXPECT_EQ((std::vector<int>{x, y, height}), (std::vector<int>{0, 0, 20}));
}

TEST_F(TextDrawingTest, LayoutDrawsSelectionAcrossBlocksAndResumes) {
    owner = documenttest::MakeOwner();
    owner->Clear();
    owner->PushElement(std::make_unique<LayoutText>(owner.get(), "abcd", 100, TestFont()));
    owner->PushElement(std::make_unique<LayoutText>(owner.get(), "efgh", 100, TestFont()));
    owner->Recalc(&dc, 0, 0, 0);
    owner->SetCaretElement(0);
    owner->SetAnchor(1);
    owner->GetElement(0)->SetCaret(2);
    owner->GetElement(0)->SetAnchor(2);
    owner->GetElement(1)->SetCaret(2);
    owner->GetElement(1)->SetAnchor(2);
    dc.ClearLog();
    documenttest::PaintLayout(*owner, dc);
    // From the caret to the end of the first block, from the start of the second to its anchor.
    EXPECT_EQ(Only(Drawn(dc), "InvertRect"),
              (std::vector<std::string>{"InvertRect(20,0,40,20)", "InvertRect(0,20,20,40)"}));

    // A budget of 30 takes the first block's line; the next call draws the second block.
    Editor::Layout::DrawProgress progress;
    dc.ClearLog();
    EXPECT_EQ(owner->Draw(&dc, 0, 0, 30, kNoLimit, 1, 0, 1, &progress, 0, nullptr), 0);
    EXPECT_EQ(Drawn(dc), std::vector<std::string>{"abcd@0,0"});
    EXPECT_EQ(progress.index, 1);
    dc.ClearLog();
    EXPECT_EQ(owner->Draw(&dc, 0, 0, 30, kNoLimit, 1, 0, 1, &progress, 0, nullptr), 1);
    EXPECT_EQ(Drawn(dc), std::vector<std::string>{"efgh@0,0"});
}

TEST_F(TextDrawingTest, TraceNamesEveryStep) {
    LayoutText* text = Place("a{2}", 100);
    MemoryStream trace;
    int x = 0, y = 0;
    ElementDrawState state;
    text->Draw(&dc, &x, &y, kNoLimit, kNoLimit, 1, 0, 0, &state, 0, 1, &trace);
    std::string written(trace.Data().begin(), trace.Data().end());
    // Each line of the trace is a text and the time of day.
    std::vector<std::string> texts;
    size_t at = 0;
    while (at < written.size()) {
        const size_t end = written.find('\n', at);
        const std::string line = written.substr(at, end - at);
        texts.push_back(line.substr(0, line.find(" - ")));
        at = end + 1;
    }
    const std::vector<std::string> expected = {
        "   begin par",
        "      begin line",
        "         begin GetExtObj",
        "         end GetExtObj",
        "         begin count top_offset",
        "         end count top_offset",
        "         begin ParLineRun",
        "            begin shape place",
        "            end shape place",
        "            begin SCRIPTTEXTOUT",
        "            end SCRIPTTEXTOUT",
        "            begin caret handling",
        "            end caret handling",
        "         end ParLineRun",
        "         begin GetExtObj",
        "         end GetExtObj",
        "         begin count top_offset",
        "         end count top_offset",
        "         begin ParLineRun",
        "            begin ext.",
        "            begin DRAW ext.",
        "            end DRAW ext.",
        "         end ParLineRun",
        "      end line",
        "   end par",
    };
    EXPECT_EQ(texts, expected);
}

// A paragraph of mixed fonts drawn by the Qt raster backend with the real script engine, with
// a selection and the caret, saved next to the test output for a person to look at.
TEST(TextDrawingImageTest, MixedFontsSelectionAndCaret) {
    auto owner = documenttest::MakeOwner();
    RasterDeviceContext measure;
    const char* spec =
        "Integrals converge where the integrand decays; the bound holds for "
        "every positive x and fails at zero.";
    auto block =
        std::make_unique<LayoutText>(owner.get(), spec, 360, MakeLogFont(u"Times New Roman", -18));
    const int count = block->GetSymbolCount();
    LayoutText* text = block.get();
    text->RestyleAll({{10, MakeLogFont(u"Times New Roman", -18, FW_BOLD)},
                      {18, MakeLogFont(u"Times New Roman", -18)},
                      {7, MakeLogFont(u"Arial", -22), RGB(0, 0, 160)},
                      {20, MakeLogFont(u"Times New Roman", -18)},
                      {count - 55, MakeLogFont(u"Times New Roman", -18, FW_NORMAL, 1)}});
    AdoptOnly(*owner, std::move(block), measure);
    owner->SetWidth(360, 0);
    ASSERT_GT(text->GetLineCount(), 1);
    text->SetCaret(60);
    text->SetAnchor(40);

    constexpr int kMargin = 8;
    const int height = text->GetHeight() + 2 * kMargin;
    auto bitmap = std::make_shared<Bitmap>(360 + 2 * kMargin, height);
    RasterDeviceContext dc(bitmap);
    dc.FillRect(RECT{0, 0, bitmap->Width(), bitmap->Height()}, Brush::Solid(RGB(255, 255, 255)));
    owner->Recalc(&dc, kMargin, kMargin, 0);
    documenttest::PaintLayout(*owner, dc);
    // The window shows the caret as a bar, inverted, where the block says it is.
    int x = 0, y = 0, caretHeight = 0, visible = 0;
    owner->GetCaretRect(&dc, &x, &y, &caretHeight, &visible);
    dc.InvertRect(RECT{x, y, x + 2, y + caretHeight});

    const QImage image(bitmap->Data(), bitmap->Width(), bitmap->Height(), bitmap->BytesPerLine(),
                       QImage::Format_RGB32);
    EXPECT_TRUE(
        image.save(QString::fromStdString(testsupport::TestOutputPath("text-paragraph.png"))));

    // The selection shows as an inverted (dark) box, the text outside it as dark ink on white.
    int dark = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    text->GetCaretLineInfo(&left, &top, &right, &bottom);
    for (int px = left; px < right; ++px) {
        for (int py = top; py < bottom; ++py) {
            if ((dc.GetPixel(px, py) & 0xFF) < 128) ++dark;
        }
    }
    EXPECT_GT(dark, (right - left) * (bottom - top) / 4) << "the selection on the caret's line";
    EXPECT_TRUE(visible);
}

}  // namespace
