#include <algorithm>
#include <cstring>

#include "document/flow/ExtObject.h"
#include "document/flow/Text.h"
#include "document/flow/TextLayoutPass.h"
#include "platform/LogFont.h"
#include "platform/ScriptCodes.h"
#include "platform/ScriptRunGeometry.h"

// The runs of a paragraph block: cutting the symbols into runs of one format and one script
// item, shaping a run, and finding where a line ends among the runs.

namespace Editor {

namespace {

constexpr char16_t kSpace = 32;

// What a symbol makes of a run in the direction rules: a symbol of a right-to-left stretch, a
// space, or anything else (which keeps the item's analysis).
enum class RunKind { Item, RightToLeft, Space };

RunKind KindOf(const TextSymbol& symbol) {
    if (symbol.code == kSpace) return RunKind::Space;
    return symbol.level != 0 ? RunKind::RightToLeft : RunKind::Item;
}

}  // namespace

ExtObject* Text::ObjectAtCursor(int pos, ObjectCursor& cursor) const {
    if (!cursor.object || cursor.position > pos) {
        int position = 0;
        ExtObject* before = LastObjectBefore(pos, &position);
        cursor = before ? ObjectCursor{before, position}
                        : ObjectCursor{firstObject_.get(), firstObjectPos_};
    }
    while (cursor.object && cursor.position < pos) {
        ExtObject* next = cursor.object->GetNext();
        if (!next) break;
        const int nextPosition = cursor.position + cursor.object->GetDistanceToNext();
        if (nextPosition > pos || nextPosition <= cursor.position) break;
        cursor = {next, nextPosition};
    }
    return cursor.object && cursor.position == pos ? cursor.object : nullptr;
}

void Text::ItemizeRuns(TextLayoutPass& pass, std::unique_ptr<TRunInfo>* head, int* count, int start,
                       int length) {
    head->reset();
    *count = 0;
    const int end = start + length;
    if (length <= 0 || GetStyleCount() == 0) return;
    const std::u16string_view text = std::u16string_view(pass.text).substr(
        static_cast<size_t>(start - pass.textStart), static_cast<size_t>(length));
    // A text that cannot be itemized gets no runs; its lines get no text width.
    if (!pass.engine->Itemize(text, pass.items) || pass.items.empty()) return;

    std::unique_ptr<TRunInfo>* tail = head;
    auto emit = [&](int from, int to, const RunStyle& style, ScriptAnalysis analysis) {
        auto node = std::make_unique<TRunInfo>();
        node->length = to - from;
        node->style = style;
        node->analysis = analysis;
        *tail = std::move(node);
        tail = &(*tail)->next;
        ++*count;
    };

    size_t item = 0;
    const RunHint at = StyleRunAt(start);
    int style = at.index;
    int styleStart = at.start;
    // The runs cut from one style run share its format.
    int sharedIndex = -1;
    RunStyle shared;
    int pos = start;
    while (pos < end) {
        while (item + 1 < pass.items.size() && start + pass.items[item + 1].start <= pos) ++item;
        while (style + 1 < GetStyleCount() &&
               styleStart + styles_[static_cast<size_t>(style)].length <= pos) {
            styleStart += styles_[static_cast<size_t>(style)].length;
            ++style;
        }
        const int itemEnd = item + 1 < pass.items.size() ? start + pass.items[item + 1].start : end;
        const int styleEnd = styleStart + styles_[static_cast<size_t>(style)].length;
        int runEnd = std::min(itemEnd, styleEnd > pos ? styleEnd : end);
        if (sharedIndex != style) {
            shared = RunStyle(styles_[static_cast<size_t>(style)]);
            sharedIndex = style;
        }
        const RunStyle& format = shared;
        const ScriptAnalysis itemAnalysis = pass.items[item].analysis;

        // An object's placeholder and a paragraph end are runs of one symbol each.
        const char16_t code = pass.Code(pos);
        if (code == kObjectPlaceholder || code == kParagraphEnd) {
            emit(pos, pos + 1, format, itemAnalysis);
            ++pos;
            continue;
        }
        for (int k = pos; k < runEnd; ++k) {
            const char16_t c = pass.Code(k);
            if (c == kObjectPlaceholder || c == kParagraphEnd) {
                runEnd = k;
                break;
            }
        }
        // Right-to-left stretches and space stretches become runs of their own.
        int k = pos;
        while (k < runEnd) {
            const TextSymbol& first = symbols_[static_cast<size_t>(k)];
            const RunKind kind = KindOf(first);
            int j = k + 1;
            while (
                j < runEnd && KindOf(symbols_[static_cast<size_t>(j)]) == kind &&
                (kind != RunKind::Space || symbols_[static_cast<size_t>(j)].level == first.level)) {
                ++j;
            }
            ScriptAnalysis analysis = itemAnalysis;
            if (kind == RunKind::RightToLeft) {
                analysis.SetRtl(true);
                analysis.SetLayoutRtl(true);
                analysis.SetLevel(1);
            } else if (kind == RunKind::Space) {
                analysis.SetRtl(first.level & 1);
                analysis.SetLayoutRtl(first.level & 1);
                analysis.SetLevel(first.level);
            }
            emit(k, j, format, analysis);
            k = j;
        }
        pos = runEnd;
    }
}

ShapeResult Text::ShapeRun(TextLayoutPass& pass, TRunInfo* run, int pos) {
    DeviceContext& dc = *pass.dc;
    // The context keeps the last format selected, so that consecutive runs of one format do
    // not select it again; it stays selected after the layout, as GDI leaves it.
    dc.SelectTextStyle(run->style->font, run->style->color);
    if (pos < pass.contextStart || pos + run->length > pass.contextEnd) {
        // Outside the paragraph the line loop set: the run's own paragraph within the copy.
        int from = pos;
        while (from > pass.textStart && pass.Code(from - 1) != kParagraphEnd) --from;
        pass.contextStart = from;
        pass.contextEnd =
            pass.ParagraphEnd(pos, pass.textStart + static_cast<int>(pass.text.size()));
    }
    if (ShapeRunFromSegment(pass, run, pos)) return ShapeResult::Ok;
    const std::u16string_view context = pass.Context();
    const int start = pos - pass.contextStart;
    ShapeResult result =
        pass.engine->Shape(dc, context, start, run->length, run->analysis, pass.shaped);
    if (result == ShapeResult::ScriptNotInFont) {
        result = pass.engine->Shape(dc, context, start, run->length, run->analysis, pass.shaped);
    }
    if (result == ShapeResult::ScriptNotInFont) {
        run->analysis.SetScript(ScriptCodes::kUndefined);
        result = pass.engine->Shape(dc, context, start, run->length, run->analysis, pass.shaped);
    }
    if (result != ShapeResult::Ok) {
        pass.shapedRun = nullptr;
        return result;
    }
    pass.shapedRun = run;
    pass.shapedLength = run->length;
    run->width = pass.shaped.width;
    return result;
}

namespace {

// Longest stretch shaped at once: long enough that the shaping of short runs costs little, short
// enough that a run split off later is not shaped with a whole long paragraph.
constexpr int kMaxSegment = 2048;

bool SameFont(const LOGFONTW& a, const LOGFONTW& b) {
    return std::memcmp(&a, &b, sizeof(LOGFONTW)) == 0;
}

}  // namespace

bool Text::ShapeRunFromSegment(TextLayoutPass& pass, TRunInfo* run, int pos) {
    const int end = pos + run->length;
    const bool inSegment = pass.segmentValid && pos >= pass.segmentStart &&
                           end <= pass.segmentEnd && SameFont(pass.segmentFont, run->style->font) &&
                           pass.segmentAnalysis == run->analysis.packed;
    if (!inSegment) {
        // The stretch from this run on: runs of the same font and analysis, within the
        // paragraph, up to an object or a paragraph end.
        int segmentEnd = pos;
        for (const TRunInfo* r = run; r && segmentEnd + r->length <= pass.contextEnd &&
                                      segmentEnd + r->length - pos <= kMaxSegment;
             r = r->next.get()) {
            const char16_t code = pass.Code(segmentEnd);
            if (code == kObjectPlaceholder || code == kParagraphEnd ||
                !SameFont(r->style->font, run->style->font) ||
                r->analysis.packed != run->analysis.packed) {
                break;
            }
            segmentEnd += r->length;
        }
        pass.segmentValid = false;
        if (segmentEnd < end) return false;
        if (pass.engine->Shape(*pass.dc, pass.Context(), pos - pass.contextStart, segmentEnd - pos,
                               run->analysis, pass.segment) != ShapeResult::Ok) {
            return false;
        }
        pass.segmentValid = true;
        pass.segmentStart = pos;
        pass.segmentEnd = segmentEnd;
        pass.segmentFont = run->style->font;
        pass.segmentAnalysis = run->analysis.packed;
    }
    // The run's glyphs, unless a cluster crosses one of its ends.
    const ShapedRun& segment = pass.segment;
    const auto& clusters = segment.clusters;
    const int a = pos - pass.segmentStart;
    const int b = end - pass.segmentStart;
    const int n = pass.segmentEnd - pass.segmentStart;
    if ((a > 0 && clusters[static_cast<size_t>(a)] == clusters[static_cast<size_t>(a - 1)]) ||
        (b < n && clusters[static_cast<size_t>(b)] == clusters[static_cast<size_t>(b - 1)])) {
        return false;
    }
    int first = 0;
    int last = 0;
    if (run->analysis.IsRtl()) {
        first = clusters[static_cast<size_t>(b - 1)];
        last = a > 0 ? clusters[static_cast<size_t>(a - 1)] : segment.glyphCount;
    } else {
        first = clusters[static_cast<size_t>(a)];
        last = b < n ? clusters[static_cast<size_t>(b)] : segment.glyphCount;
    }
    if (first > last) return false;
    ShapedRun& out = pass.shaped;
    const auto from = static_cast<std::ptrdiff_t>(first);
    const auto to = static_cast<std::ptrdiff_t>(last);
    out.glyphs.assign(segment.glyphs.begin() + from, segment.glyphs.begin() + to);
    out.advances.assign(segment.advances.begin() + from, segment.advances.begin() + to);
    out.offsets.assign(segment.offsets.begin() + from, segment.offsets.begin() + to);
    out.clusters.resize(static_cast<size_t>(run->length));
    for (int i = 0; i < run->length; ++i) {
        out.clusters[static_cast<size_t>(i)] = clusters[static_cast<size_t>(a + i)] - first;
    }
    out.glyphCount = last - first;
    out.charCount = run->length;
    out.face = segment.face;
    out.width = 0;
    for (int32_t advance : out.advances) out.width += advance;
    pass.shapedRun = run;
    pass.shapedLength = run->length;
    run->width = out.width;
    return true;
}

namespace {

// A run taken onto the line, for stepping back.
struct TakenRun {
    Text::TRunInfo* run;
    int pos;
    int width;
};

}  // namespace

Text::TRunInfo* Text::BreakLines(TextLayoutPass& pass, TRunInfo* first, int start, int length,
                                 int room, ObjectCursor cursor, bool* failed) {
    *failed = false;
    const int end = start + length;
    int64_t sum = 0;
    int chars = 0;
    TRunInfo* stretchStart = first;
    std::vector<TakenRun> taken;
    int pos = start;
    for (TRunInfo* run = first; run && pos < end; pos += run->length, run = run->next.get()) {
        if (pass.Code(pos) == kObjectPlaceholder) {
            stretchStart = nullptr;
            const ExtObject* object = ObjectAtCursor(pos, cursor);
            const int w = object ? std::clamp(object->GetWidth(), 0, kMaxObjectExtent) : 0;
            // An object wider than an empty line stands alone on it.
            if (sum + w > room && sum > 0) return taken.back().run;
            sum += w;
            chars += run->length;
            taken.push_back({run, pos, w});
            continue;
        }
        if (!stretchStart || stretchStart->analysis.IsRtl() != run->analysis.IsRtl()) {
            stretchStart = run;
        }
        if (run->width < 0 && ShapeRun(pass, run, pos) != ShapeResult::Ok) {
            *failed = true;
            return nullptr;
        }
        const int w = run->width;
        if (sum + w <= room) {
            sum += w;
            chars += run->length;
            taken.push_back({run, pos, w});
            continue;
        }
        int left = ClampExtent(room - sum);
        // A run that starts a new direction stretch goes to the next line whole.
        if (run == stretchStart && chars > 0) return taken.back().run;
        const int lineEmpty = chars == 0 ? 1 : 0;
        int width = 0;
        int breakBefore = 0;
        if (BreakRun(pass, run, pos, left, lineEmpty, &cursor, &width, &breakBefore)) return run;
        TRunInfo* current = run;
        for (;;) {
            // The line ends after a run that may break before it (a run of spaces hangs past
            // the edge), or after the run that starts the direction stretch.
            if (breakBefore || current == stretchStart || taken.empty()) return current;
            // Step back: the earlier run of the stretch gets its own width of room back.
            const TakenRun previous = taken.back();
            taken.pop_back();
            current = previous.run;
            left = ClampExtent(int64_t{left} + previous.width);
            if (BreakRun(pass, current, previous.pos, left, lineEmpty, &cursor, &width,
                         &breakBefore)) {
                return current;
            }
        }
    }
    return nullptr;
}

int Text::BreakRun(TextLayoutPass& pass, TRunInfo* run, int pos, int room, int lineEmpty,
                   ObjectCursor* cursor, int* width, int* breakBefore) {
    *width = 0;
    *breakBefore = 0;
    if (pass.Code(pos) == kObjectPlaceholder) {
        if (lineEmpty) {
            const ExtObject* object = ObjectAtCursor(pos, *cursor);
            *width = object ? std::clamp(object->GetWidth(), 0, kMaxObjectExtent) : 0;
        }
        return 1;
    }
    if ((pass.shapedRun != run || pass.shapedLength != run->length) &&
        ShapeRun(pass, run, pos) != ShapeResult::Ok) {
        return 0;
    }
    const int length = run->length;
    ScriptRunGeometry::LogicalWidths(pass.shaped, pass.widths);
    int i = 0;
    int64_t sum = 0;
    while (i < length && sum + pass.widths[static_cast<size_t>(i)] < room) {
        sum += pass.widths[static_cast<size_t>(i)];
        ++i;
    }
    pass.engine->Break(std::u16string_view(pass.text).substr(
                           static_cast<size_t>(pos - pass.textStart), static_cast<size_t>(length)),
                       pass.breaks);
    constexpr uint8_t kBreakable = kSoftBreakBefore | kWhiteSpace;
    while (i > 0 && i < length && !(pass.breaks[static_cast<size_t>(i)] & kBreakable)) {
        --i;
        sum -= pass.widths[static_cast<size_t>(i)];
    }
    *breakBefore = (pass.breaks[0] & kBreakable) ? 1 : 0;
    *width = ClampExtent(sum);
    if (lineEmpty && i == 0) {
        // Nothing fits: the first cluster goes to the line whole.
        int advance = 0;
        i = ScriptRunGeometry::FirstClusterLength(pass.shaped, &advance);
        *width = advance;
    }
    if (i < 1 || i >= length) return 0;
    auto rest = std::make_unique<TRunInfo>();
    rest->length = length - i;
    rest->style = run->style;
    rest->analysis = run->analysis;
    rest->next = std::move(run->next);
    run->next = std::move(rest);
    run->length = i;
    run->width = -1;
    pass.shapedRun = nullptr;
    return 1;
}

}  // namespace Editor
