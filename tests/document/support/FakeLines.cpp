/*
 * Computes line and run records from a list of end positions and hands them to a paragraph block
 * as if it had been laid out. The runs form one owning chain, while the lines only point into it,
 * so the block must receive both. The variant with one line per paragraph just finds the ends and
 * passes them on.
 */
#include "FakeLines.h"

#include <memory>

#include "document/flow/Text.h"

namespace documenttest {

namespace {

constexpr int kLineHeight = 30;
constexpr int kLineAscent = 24;

// A block's laid-out flag is its own to set; a derived class names it for the test.
struct LaidOutFlag : Editor::Text {
    static void Set(Editor::Text& text) {
        // The flag is reachable only by naming it through the derived class. The resulting member
        // pointer belongs to the base, so it works on any block without a cast.
        int Editor::LayoutElement::*flag = &LaidOutFlag::upToDate_;
        text.*flag = 1;
    }
};

}  // namespace

void GiveFakeLines(Editor::Text& text, const std::vector<int>& lineEnds) {
    const int count = text.GetSymbolCount();
    std::vector<Editor::Text::TLineInfo> lines;
    std::unique_ptr<Editor::Text::TRunInfo> head;
    std::unique_ptr<Editor::Text::TRunInfo>* link = &head;
    int start = 0;
    for (int end : lineEnds) {
        Editor::Text::TLineInfo line;
        const bool paragraphEnd = end < count && text.GetSymbolCode(end) == Editor::kParagraphEnd;
        line.endPos = end;
        line.endsParagraph = paragraphEnd || end == count ? 1 : 0;
        // A paragraph end belongs to the line's run but not to its endPos. For "ab", a paragraph
        // end and "cd" with ends 2 and 5, the runs are 3 and 2 long.
        const int next = end + (paragraphEnd ? 1 : 0);
        // An empty line gets no run.
        if (next > start) {
            *link = std::make_unique<Editor::Text::TRunInfo>();
            (*link)->length = next - start;
            line.firstRun = link->get();
            link = &(*link)->next;
        }
        lines.push_back(line);
        start = next;
    }
    if (count > 0 && text.GetSymbolCode(count - 1) == Editor::kParagraphEnd) {
        Editor::Text::TLineInfo closing;
        closing.endPos = count;
        closing.endsParagraph = 1;
        lines.push_back(closing);
    }
    int top = 0;
    for (Editor::Text::TLineInfo& line : lines) {
        line.top = top;
        line.bottom = top + kLineHeight;
        line.ascent = kLineAscent;
        top = line.bottom;
        text.AppendLine(line);
    }
    text.SetRunList(std::move(head));
    LaidOutFlag::Set(text);
}

void GiveParagraphLines(Editor::Text& text) {
    std::vector<int> ends;
    const int count = text.GetSymbolCount();
    for (int i = 0; i < count; ++i) {
        if (text.GetSymbolCode(i) == Editor::kParagraphEnd) ends.push_back(i);
    }
    if (count == 0 || text.GetSymbolCode(count - 1) != Editor::kParagraphEnd) ends.push_back(count);
    GiveFakeLines(text, ends);
}

}  // namespace documenttest
