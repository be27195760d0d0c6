/*
 * Turns a list of runs into lines with positions and metrics. Styles and objects have to be
 * measured before BuildLines, which then takes one line at a time: it finds the paragraph's end,
 * picks the line's last run from a kept break or from BreakLines, sums widths and heights, and
 * appends the line to the build's output. The build carries position, run, paragraph and bottom
 * from line to line, so these have to advance in step. AddClosingLine relies on that state to
 * place an empty line after the last one.
 */
#include <algorithm>

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/flow/TextLayoutPass.h"

// Building the lines of a paragraph block from its runs: line breaking, metrics, alignment and
// spacing, shared by the full and the incremental relayout.

namespace Editor {

namespace {

// The descent of the line above is what its height leaves below the ascent: top 0, bottom 20 and
// ascent 15 give 5.
int SpacingGap(const Text::TLineInfo& above, int ascent, float spacing) {
    return SpacingGapOf(int64_t{above.bottom} - above.top - above.ascent, ascent, spacing);
}

// The left edge of a line of the given width in the room from offset `left` on.
int64_t AlignedLeft(int alignment, int64_t room, int64_t width, int64_t left) {
    // With room 400, width 100 and left 20, alignment 0 gives 20, alignment 1 gives 150 + 20 = 170
    // and alignment 2 gives 300 + 20 = 320.
    switch (alignment) {
        case 0:
            return left;
        case 1:
            return (room - width) / 2 + left;
        case 2:
            return room - width + left;
        default:
            return 0;
    }
}

}  // namespace

// Both ends of the range are included and cut to the styles that exist, so an empty style list
// measures nothing. BuildLines reads these ascents and descents through the runs.
void Text::MeasureStyles(DeviceContext* dc, int first, int last) {
    for (int i = std::max(first, 0); i <= last && i < GetStyleCount(); ++i) {
        TextStyle& style = styles_[static_cast<size_t>(i)];
        FontSelection selection(*dc, style.font);
        TEXTMETRICW metrics;
        dc->GetTextMetrics(metrics);
        style.ascent = metrics.tmAscent;
        style.descent = metrics.tmDescent;
    }
}

// Measures the objects from start to end, both included, before lines are broken around them. The
// paragraph passed in has to be the one that holds start, since its offsets narrow the room an
// object gets.
void Text::MeasureObjects(DeviceContext* dc, int start, int end, int paragraph) {
    if (!firstObject_) return;
    int pageHeight = 100, pageGap = 0, topMargin = 0, bottomMargin = 0;
    if (owner_) owner_->GetPageMetrics(&pageHeight, &pageGap, &topMargin, &bottomMargin);
    const int available = GetAvailableWidth();
    // The first object at or after start: the one after the last object before it.
    ObjectCursor cursor;
    SeekObjectCursor(start, &cursor);
    ExtObject* object = firstObject_.get();
    int position = firstObjectPos_;
    if (cursor.object && cursor.object->GetNext()) {
        position = cursor.position + cursor.object->GetDistanceToNext();
        object = cursor.object->GetNext();
    } else if (cursor.object) {
        // The last object before start ends the chain, so none lies in the range.
        return;
    }
    int walked = start;
    while (object && position <= end) {
        if (position >= start) {
            // Paragraph ends between the last object and this one move to the next room.
            for (; walked < position && walked < GetSymbolCount(); ++walked) {
                if (symbols_[static_cast<size_t>(walked)].code == kParagraphEnd) ++paragraph;
            }
            int room = available;
            if (paragraph >= 0 && paragraph < GetParagraphCount()) {
                const TParagraphInfo& format = paragraphs_[static_cast<size_t>(paragraph)];
                room = ClampExtent(int64_t{available} - format.leftOffset - format.rightOffset);
            }
            object->Recalc(dc, room, pageHeight - topMargin - bottomMargin);
        }
        ExtObject* next = object->GetNext();
        const int distance = object->GetDistanceToNext();
        // A distance that is not positive would keep the walk from advancing, so it stops there.
        if (!next || distance <= 0) break;
        position += distance;
        object = next;
    }
}

// Finds the run that ends the next line where the earlier layout broke it; the number of lines
// already built picks the saved break. Null means no run reached that break before the paragraph's
// end, and the line then takes the rest of the paragraph.
Text::TRunInfo* Text::KeptLineEnd(TextLayoutPass& pass, TextLineBuild& b, int parEnd) const {
    const auto& kept = *b.kept;
    const size_t index = b.out.size();
    const int savedEnd = kept[index].first;
    const int savedFlag = kept[index].second;
    TRunInfo* previous = nullptr;
    int pos = b.pos;
    for (TRunInfo* run = b.run; run && pos < parEnd; pos += run->length, run = run->next.get()) {
        const int runEnd = pos + run->length;
        if (pass.Code(pos) == kObjectPlaceholder) {
            // When an object's run passes the saved end, a kept line that ended its paragraph
            // stops at the run before the object, if there is one; otherwise the line takes the
            // object in.
            if (runEnd > savedEnd) return savedFlag && previous ? previous : run;
        } else if (runEnd >= savedEnd) {
            return run;
        }
        previous = run;
    }
    return nullptr;
}

// Returns false when breaking or shaping fails; the lines finished before that stay in b.out, and
// the failed line is not added.
bool Text::BuildLines(TextLayoutPass& pass, TextLineBuild& b) {
    while (b.pos < b.end && b.run) {
        const int parEnd = b.paragraphEnd.At(pass, b.pos, b.end);
        // The context is kept while lines of the same paragraph are built, so it still starts
        // where the paragraph was entered and not at the current line.
        if (parEnd != pass.contextEnd || b.pos < pass.contextStart || b.pos > parEnd) {
            pass.contextStart = b.pos;
            pass.contextEnd = parEnd;
        }
        const TParagraphInfo format = b.paragraph >= 0 && b.paragraph < GetParagraphCount()
                                          ? paragraphs_[static_cast<size_t>(b.paragraph)]
                                          : TParagraphInfo{defaultAlignment_, 1.0f, 0, 0};
        const int64_t room = int64_t{pass.availableWidth} - format.rightOffset - format.leftOffset;
        const int n = parEnd - b.pos;

        TLineInfo line;
        line.firstRun = b.run;
        // The first run's style gives the least ascent, even when the line holds nothing but a low
        // object.
        int ascent = b.run->style->ascent;
        int descent = 0;
        int extra = 0;
        int64_t width = 0;
        int endPos = parEnd;
        // A line ends its paragraph at a symbol 13 or at the end of the text; a dirty range
        // that ends inside a paragraph ends its last line there without ending the paragraph.
        bool endsParagraph = parEnd >= GetSymbolCount() || pass.Code(parEnd) == kParagraphEnd;
        // An empty paragraph has no run to measure, so the style at its end gives the line its
        // height.
        if (n == 0) {
            const TextStyle& style = styles_[static_cast<size_t>(StyleIndexAt(b.pos))];
            ascent = style.ascent;
            descent = style.descent;
        } else {
            TRunInfo* last = nullptr;
            // Lines beyond the saved breaks are broken afresh.
            if (b.kept && b.out.size() < b.kept->size()) {
                last = KeptLineEnd(pass, b, parEnd);
            } else {
                bool failed = false;
                last = BreakLines(pass, b.run, b.pos, n, ClampExtent(room), b.objects, &failed);
                if (failed) return false;
            }
            int pos = b.pos;
            TRunInfo* run = b.run;
            // If last is null, the loop runs to the paragraph's end and endPos keeps its value of
            // parEnd. A placeholder without an object takes up a position but adds no size.
            while (run && pos < parEnd) {
                if (pass.Code(pos) == kObjectPlaceholder) {
                    if (const ExtObject* object = ObjectAtCursor(pos, b.objects)) {
                        const int a = std::clamp(object->GetAscent(), 0, kMaxObjectExtent);
                        const int d = std::clamp(object->GetDescent(), 0, kMaxObjectExtent);
                        width += std::clamp(object->GetWidth(), 0, kMaxObjectExtent);
                        ascent = std::max(ascent, a);
                        descent = std::max(descent, d);
                        extra = std::clamp(object->GetHeight(), 0, kMaxObjectExtent) - a - d;
                    }
                } else {
                    // A negative width marks a run that still has to be shaped, as can happen on
                    // the kept path, where BreakLines is not called.
                    if (run->width < 0 && ShapeRun(pass, run, pos) != ShapeResult::Ok) {
                        return false;
                    }
                    width += run->width;
                    ascent = std::max(ascent, run->style->ascent);
                    descent = std::max(descent, run->style->descent);
                }
                pos += run->length;
                TRunInfo* done = run;
                run = run->next.get();
                // A line broken where its paragraph ends anyway ends the paragraph.
                if (done == last && pos < parEnd) {
                    endPos = pos;
                    endsParagraph = false;
                    break;
                }
            }
            b.run = run;
        }
        if (b.raiseCaretLine && pendingFont_) {
            const int lineStart = b.pos;
            // At a break inside a paragraph the caret's position is both the end of one line and
            // the start of the next, and it counts for the upper one. For a line from 10 to 20,
            // caret 20 is on it, but caret 10 is only if symbol 9 ends a paragraph.
            const bool holdsCaret =
                (lineStart < caret_ && caret_ <= endPos) ||
                (caret_ == lineStart &&
                 (lineStart == 0 ||
                  symbols_[static_cast<size_t>(lineStart - 1)].code == kParagraphEnd));
            if (holdsCaret) {
                FontSelection selection(*pass.dc, *pendingFont_);
                TEXTMETRICW metrics;
                pass.dc->GetTextMetrics(metrics);
                ascent = std::max(ascent, metrics.tmAscent);
                descent = std::max(descent, metrics.tmDescent);
            }
        }

        const int height = ClampExtent(int64_t{ascent} + descent + extra);
        const int64_t left = AlignedLeft(format.alignment, room, width, format.leftOffset);
        const int64_t right = left + width;
        int64_t top = b.bottom;
        line.ascent = ascent;
        line.endPos = endPos;
        line.endsParagraph = endsParagraph ? 1 : 0;
        // Start and end follow the reading direction: left 20 and width 100 give startX 120 and
        // endX 20 in a right-to-left block. HitTest walks the runs from startX on this basis.
        line.startX = ClampExtent(b.rtl ? right : left);
        line.endX = ClampExtent(b.rtl ? left : right);
        // The first line of a partial relayout is spaced from the line before the rebuilt range;
        // the block's very first line has none above and gets no gap.
        const TLineInfo* above =
            !b.out.empty() ? &b.out.back() : (b.hasPrevious ? &b.previous : nullptr);
        if (above) top += SpacingGap(*above, ascent, format.lineSpacing);
        line.top = ClampExtent(top);
        line.bottom = ClampExtent(top + height);
        b.bottom = line.bottom;
        b.out.push_back(line);

        b.pos = endPos;
        // endPos is the index of the paragraph end itself, so the next line starts one symbol
        // later: a paragraph of two symbols at 0 has its end at 2, and the next begins at 3. After
        // a break inside a paragraph, the next line starts at endPos itself.
        if (endsParagraph) {
            ++b.pos;
            ++b.paragraph;
            // The one-symbol run of the paragraph end is no line's run.
            if (b.run && endPos < GetSymbolCount() && pass.Code(endPos) == kParagraphEnd) {
                b.run = b.run->next.get();
            }
        }
    }
    return true;
}

// Adds the empty line that follows a final paragraph end, or the only line of an empty text. It
// has to come after BuildLines, which leaves the paragraph and bottom it uses; no symbol stands
// here, so the caller supplies the style.
void Text::AddClosingLine(TextLayoutPass& pass, TextLineBuild& b, int endPos, TRunInfo* firstRun,
                          const TextStyle& style) {
    const TParagraphInfo format = b.paragraph >= 0 && b.paragraph < GetParagraphCount()
                                      ? paragraphs_[static_cast<size_t>(b.paragraph)]
                                      : TParagraphInfo{defaultAlignment_, 1.0f, 0, 0};
    const int64_t room = int64_t{pass.availableWidth} - format.rightOffset - format.leftOffset;
    int ascent = style.ascent;
    int descent = style.descent;
    if (b.raiseCaretLine && pendingFont_ && caret_ == endPos) {
        FontSelection selection(*pass.dc, *pendingFont_);
        TEXTMETRICW metrics;
        pass.dc->GetTextMetrics(metrics);
        ascent = std::max(ascent, metrics.tmAscent);
        descent = std::max(descent, metrics.tmDescent);
    }
    TLineInfo line;
    // The width is zero, so both edges coincide and the direction makes no difference: room 400
    // with alignment 1 and no offset puts them at 200.
    const int64_t left = AlignedLeft(format.alignment, room, 0, format.leftOffset);
    line.startX = ClampExtent(left);
    line.endX = line.startX;
    line.ascent = ascent;
    line.endPos = endPos;
    line.endsParagraph = 1;
    line.firstRun = firstRun;
    int64_t top = b.bottom;
    const TLineInfo* above =
        !b.out.empty() ? &b.out.back() : (b.hasPrevious ? &b.previous : nullptr);
    if (above) top += SpacingGap(*above, ascent, format.lineSpacing);
    line.top = ClampExtent(top);
    line.bottom = ClampExtent(top + int64_t{ascent} + descent);
    b.bottom = line.bottom;
    b.out.push_back(line);
}

}  // namespace Editor
