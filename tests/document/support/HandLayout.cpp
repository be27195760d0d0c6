/*
 * Swaps a paragraph block for one whose lines and runs can be set directly, then builds both from
 * plain counts. The content moves over first, because the runs copy their styles and levels from
 * it. Lines point at runs that a separate chain owns, so the two are handed over together.
 */
#include "HandLayout.h"

#include "document/flow/Layout.h"

namespace documenttest {

namespace {

constexpr int kLineHeight = 20;
constexpr int kLineAscent = 15;
constexpr int kSymbolWidth = 10;

std::unique_ptr<Editor::Text::TRunInfo> MakeRuns(const Editor::Text& text,
                                                 const std::vector<int>& lengths) {
    std::unique_ptr<Editor::Text::TRunInfo> head;
    Editor::Text::TRunInfo* tail = nullptr;
    int position = 0;
    for (int length : lengths) {
        auto run = std::make_unique<Editor::Text::TRunInfo>();
        run->length = length;
        // Style and level come from the run's first symbol, so a run shouldn't cross a change of
        // either. An odd level means right to left: 1 sets the flag, 2 doesn't.
        run->style = Editor::RunStyle(*text.GetStyle(text.StyleOfPositionFromStart(position)));
        run->analysis.SetLevel(text.GetSymbolLevel(position));
        run->analysis.SetRtl(text.GetSymbolLevel(position) & 1);
        Editor::Text::TRunInfo* raw = run.get();
        if (tail) {
            tail->next = std::move(run);
        } else {
            head = std::move(run);
        }
        tail = raw;
        position += length;
    }
    return head;
}

Editor::Text::TLineInfo MakeLine(int index, int endPos, int endsParagraph, int width) {
    Editor::Text::TLineInfo line;
    line.top = index * kLineHeight;
    line.bottom = line.top + kLineHeight;
    line.ascent = kLineAscent;
    line.endX = width;
    line.endPos = endPos;
    line.endsParagraph = endsParagraph;
    return line;
}

}  // namespace

void HandLaidText::SetLayout(std::vector<TLineInfo> lines, std::unique_ptr<TRunInfo> runs) {
    lines_ = std::move(lines);
    ForgetLineCaches();
    runList_ = std::move(runs);
    dirtyRanges_.clear();
    upToDate_ = 1;
}

HandLaidText* LayOutByHand(Editor::Layout& layout, int index, const std::vector<int>& runLengths,
                           const std::vector<int>& runsPerLine) {
    std::unique_ptr<Editor::LayoutElement> old = layout.TakeElement(index);
    auto text = std::make_unique<HandLaidText>(&layout, &layout.GetNotation(),
                                               layout.GetSwitchKeyboardForFormulas(), 0);
    LOGFONTW textFont, formulaFont;
    COLORREF textColor = 0, formulaColor = 0;
    old->GetDefaultFonts(&textFont, &textColor, &formulaFont, &formulaColor);
    text->Reset(&textFont, textColor, &formulaFont, formulaColor);
    // The defaults were read above because this call takes the old block away. The cast requires a
    // paragraph block at the index.
    text->AppendText(std::unique_ptr<Editor::Text>(static_cast<Editor::Text*>(old.release())));
    HandLaidText* raw = text.get();
    layout.InsertElement(index, std::move(text));

    std::unique_ptr<Editor::Text::TRunInfo> runs = MakeRuns(*raw, runLengths);
    std::vector<Editor::Text::TLineInfo> lines;
    const int count = raw->GetSymbolCount();
    Editor::Text::TRunInfo* run = runs.get();
    int position = 0;
    for (int taken : runsPerLine) {
        Editor::Text::TRunInfo* first = run;
        const int start = position;
        Editor::Text::TRunInfo* last = nullptr;
        for (int i = 0; i < taken; ++i, run = run->next.get()) {
            last = run;
            position += run->length;
        }
        const bool endsParagraph =
            raw->GetSymbolCode(position - 1) == Editor::kParagraphEnd && last->length == 1;
        const int endPos = endsParagraph ? position - 1 : position;
        lines.push_back(MakeLine(static_cast<int>(lines.size()), endPos,
                                 endsParagraph || position == count ? 1 : 0,
                                 (endPos - start) * kSymbolWidth));
        lines.back().firstRun = first;
    }
    // The closing line has no symbols and therefore no first run.
    if (count == 0 || raw->GetSymbolCode(count - 1) == Editor::kParagraphEnd) {
        lines.push_back(MakeLine(static_cast<int>(lines.size()), count, 1, 0));
    }
    raw->SetLayout(std::move(lines), std::move(runs));
    return raw;
}

}  // namespace documenttest
