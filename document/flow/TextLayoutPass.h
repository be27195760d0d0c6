#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/flow/Text.h"
#include "platform/ScriptEngine.h"

// What the layout of a paragraph block works with while it lays a stretch of symbols out;
// private to the layout's files.

namespace Editor {

// Object sizes are clamped to this before they enter line geometry, so that sums of many
// lines stay far from overflowing.
constexpr int kMaxObjectExtent = 1 << 20;

inline int ClampExtent(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, -(int64_t{1} << 30), int64_t{1} << 30));
}

// The gap that spreads a line to the base-line pitch times its spacing below the line above:
// trunc(pitch x spacing) - ascent - descent of the line above, never negative. A spacing read
// from outside is bounded before it becomes pixels.
inline int SpacingGapOf(int64_t aboveDescent, int ascent, float spacing) {
    const double factor = std::isfinite(spacing) ? std::clamp(double{spacing}, -1e4, 1e4) : 1.0;
    const auto pitch = static_cast<int64_t>(Text::kBaseLinePitch * factor);
    return ClampExtent(std::max<int64_t>(0, pitch - ascent - aboveDescent));
}

struct TextLayoutPass {
    DeviceContext* dc = nullptr;
    ScriptEngine* engine = nullptr;
    // The codes of symbols [textStart, textStart + text.size()).
    std::u16string text;
    int textStart = 0;
    // The paragraph being laid out (within the copied text), which shaping sees as context.
    int contextStart = 0;
    int contextEnd = 0;
    int availableWidth = 100;
    // Glyph buffers reused from run to run, and the run they hold.
    ShapedRun shaped;
    const Text::TRunInfo* shapedRun = nullptr;
    int shapedLength = 0;
    std::vector<int> widths;
    std::vector<uint8_t> breaks;
    std::vector<ScriptItem> items;
    // Consecutive runs of one font and one analysis are shaped together once, and each run
    // takes its glyphs from that shaping: [segmentStart, segmentEnd) shaped with segmentFont.
    ShapedRun segment;
    bool segmentValid = false;
    int segmentStart = 0;
    int segmentEnd = 0;
    LOGFONTW segmentFont;
    uint32_t segmentAnalysis = 0;

    char16_t Code(int pos) const { return text[static_cast<size_t>(pos - textStart)]; }
    std::u16string_view Context() const {
        return std::u16string_view(text).substr(static_cast<size_t>(contextStart - textStart),
                                                static_cast<size_t>(contextEnd - contextStart));
    }
    // The next paragraph end (13) at or after pos, or limit.
    int ParagraphEnd(int pos, int limit) const { return std::min(limit, NextParagraphEnd(pos)); }
    // The next paragraph end at or after pos, or INT_MAX when the text holds none.
    int NextParagraphEnd(int pos) const {
        const size_t at = text.find(kParagraphEnd, static_cast<size_t>(pos - textStart));
        return at == std::u16string::npos ? INT_MAX : textStart + static_cast<int>(at);
    }
};

// The paragraph end for the lines of a build, which ask from each line's start: the text is
// searched once per paragraph, so that breaking one long paragraph into lines stays linear in
// its length.
class ParagraphEndCursor {
public:
    // As TextLayoutPass::ParagraphEnd.
    int At(const TextLayoutPass& pass, int pos, int limit) {
        // Between from_ and next_ the text holds no paragraph end.
        if (pos < from_ || pos > next_) {
            from_ = pos;
            next_ = pass.NextParagraphEnd(pos);
        }
        return std::min(limit, next_);
    }

private:
    int from_ = INT_MAX;
    int next_ = INT_MIN;
};

// The state of a line build: where the next line starts and what it continues from.
struct TextLineBuild {
    int pos = 0;
    // The build stops here: the symbol count, or the end of a dirty range.
    int end = 0;
    Text::TRunInfo* run = nullptr;
    // The paragraph that holds pos.
    int paragraph = 0;
    // Continuous bottom of the line before the next one.
    int64_t bottom = 0;
    // The line before the first one built, for its spacing gap.
    bool hasPrevious = false;
    Text::TLineInfo previous;
    Text::ObjectCursor objects;
    int rtl = 0;
    // Keep-breaks mode: the saved ends and ends-paragraph flags of the old lines.
    const std::vector<std::pair<int, int>>* kept = nullptr;
    // The caret line takes the pending format's metrics (incremental relayout only).
    bool raiseCaretLine = false;
    ParagraphEndCursor paragraphEnd;
    std::vector<Text::TLineInfo> out;
};

}  // namespace Editor
