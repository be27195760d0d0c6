#include "document/text/TextDrawingLine.h"

#include <algorithm>

#include "document/flow/ExtObject.h"
#include "platform/ScriptRunGeometry.h"

// The runs of one laid-out line in logical and in walk order, and their shaping.

namespace Editor {

namespace {

// Symbols copied around a line for shaping: letters join across at most a few characters, and
// a bounded copy keeps a paragraph of any length cheap to draw.
constexpr int kShapingContext = 64;

}  // namespace

int Text::GetLineStart(int line) const {
    if (line <= 0 || line > GetLineCount()) return 0;
    const TLineInfo& previous = lines_[static_cast<size_t>(line - 1)];
    return previous.endPos + (previous.endsParagraph ? 1 : 0);
}

int Text::CaretLine(int pos) const {
    const int count = GetLineCount();
    if (count == 0) return -1;
    // Line ends rise: the first line ending at or after pos, by bisection.
    auto at = std::lower_bound(lines_.begin(), lines_.end(), pos,
                               [](const TLineInfo& line, int p) { return line.endPos < p; });
    int k = static_cast<int>(at - lines_.begin());
    while (k < count && lines_[static_cast<size_t>(k)].endPos == pos &&
           (!(lines_[static_cast<size_t>(k)].endsParagraph || caretAtLineEnd_) || activeObject_)) {
        ++k;
    }
    return std::min(k, count - 1);
}

bool Text::GetLineRuns(int line, ObjectCursor* objects, std::vector<LineRun>* out) const {
    out->clear();
    if (line < 0 || line >= GetLineCount()) return false;
    const TLineInfo& l = lines_[static_cast<size_t>(line)];
    const int count = GetSymbolCount();
    const int start = GetLineStart(line);
    const int end = l.endPos;
    if (start > end || end > count) return false;
    const TRunInfo* stop =
        line + 1 < GetLineCount() ? lines_[static_cast<size_t>(line + 1)].firstRun : nullptr;
    int pos = start;
    for (TRunInfo* run = l.firstRun; run && run != stop && pos < end; run = run->next.get()) {
        if (run->length <= 0 || run->length > end - pos) return false;
        LineRun entry;
        entry.node = run;
        entry.start = pos;
        entry.length = run->length;
        entry.rtl = run->analysis.IsRtl();
        const char16_t first = symbols_[static_cast<size_t>(pos)].code;
        if (first == kObjectPlaceholder) {
            // A placeholder is a run of its own.
            if (run->length != 1) return false;
            entry.placeholder = true;
            entry.object = ObjectAtCursor(pos, *objects);
        } else {
            for (int k = pos; k < pos + run->length; ++k) {
                const char16_t code = symbols_[static_cast<size_t>(k)].code;
                if (code == kObjectPlaceholder || code == kParagraphEnd) return false;
            }
        }
        out->push_back(entry);
        pos += run->length;
    }
    return pos == end;
}

void Text::VisualOrder(std::vector<LineRun>* runs, int rtl) {
    const int n = static_cast<int>(runs->size());
    if (n < 2) return;
    // In a right-to-left block the levels are mirrored (right-to-left text 0, everything else
    // 1), so that the order that comes out runs from the right edge.
    std::vector<int> levels(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const LineRun& run = (*runs)[static_cast<size_t>(i)];
        const bool rtlText = run.rtl && !run.placeholder;
        levels[static_cast<size_t>(i)] = rtl ? (rtlText ? 0 : 1) : run.node->analysis.Level();
    }
    std::vector<int> order(static_cast<size_t>(n));
    ScriptRunGeometry::VisualOrder(levels.data(), n, order.data());
    std::vector<LineRun> walk;
    walk.reserve(static_cast<size_t>(n));
    for (int k : order) walk.push_back((*runs)[static_cast<size_t>(k)]);
    runs->swap(walk);
}

int ObjectWidthOnLine(const ExtObject& object) {
    return std::clamp(object.GetWidth(), 0, kMaxObjectExtent);
}

LineShaper::LineShaper(Text& text, DeviceContext& dc) : text_(text) {
    pass_.dc = &dc;
    pass_.engine = &Scripts();
    pass_.availableWidth = text.GetAvailableWidth();
}

void LineShaper::Cover(int from, int to) {
    const int copied = static_cast<int>(pass_.text.size());
    if (copied > 0 && from >= pass_.textStart && to <= pass_.textStart + copied) return;
    const int count = text_.GetSymbolCount();
    int a = std::clamp(from, 0, count);
    int b = std::clamp(to, a, count);
    for (int k = 0; k < kShapingContext && a > 0 && text_.GetSymbolCode(a - 1) != kParagraphEnd;
         ++k) {
        --a;
    }
    for (int k = 0; k < kShapingContext && b < count && text_.GetSymbolCode(b) != kParagraphEnd;
         ++k) {
        ++b;
    }
    pass_.text.resize(static_cast<size_t>(b - a));
    for (int i = a; i < b; ++i) pass_.text[static_cast<size_t>(i - a)] = text_.GetSymbolCode(i);
    pass_.textStart = a;
    // An empty context makes the first shaping find the run's paragraph within the copy.
    pass_.contextStart = a;
    pass_.contextEnd = a;
    pass_.shapedRun = nullptr;
    pass_.segmentValid = false;
}

const ShapedRun* LineShaper::Shape(Text::LineRun& run) {
    Cover(run.start, run.End());
    if (text_.ShapeRun(pass_, run.node, run.start) != ShapeResult::Ok) return nullptr;
    run.width = pass_.shaped.width;
    return &pass_.shaped;
}

bool LineShaper::Measure(std::vector<Text::LineRun>& runs) {
    for (Text::LineRun& run : runs) {
        if (run.width >= 0) continue;
        if (run.placeholder) {
            run.width = run.object ? ObjectWidthOnLine(*run.object) : 0;
        } else if (!Shape(run)) {
            return false;
        }
    }
    return true;
}

const std::vector<int>& LineShaper::Edges(const Text::LineRun& run) {
    ScriptRunGeometry::CaretEdges(pass_.shaped, run.rtl, edges_);
    return edges_;
}

}  // namespace Editor
