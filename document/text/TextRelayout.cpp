#include <algorithm>

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/flow/TextLayoutPass.h"

// The incremental relayout of a paragraph block: only the lines of the dirty ranges are laid
// out again; the lines behind each range move.

namespace Editor {

namespace {

// Replaces entries [first, first + removed) of a per-line array with `added` new ones.
template <typename T>
void Splice(std::vector<T>& values, size_t first, size_t removed, size_t added) {
    if (added < removed) {
        values.erase(values.begin() + static_cast<std::ptrdiff_t>(first + added),
                     values.begin() + static_cast<std::ptrdiff_t>(first + removed));
    } else if (added > removed) {
        values.insert(values.begin() + static_cast<std::ptrdiff_t>(first + removed),
                      added - removed, T());
    }
}

}  // namespace

bool Text::LinesCoverSymbols() const {
    // A new empty block is up to date without lines until something invalidates it.
    if (lines_.empty()) return GetSymbolCount() == 0 && upToDate_;
    if (GetSymbolCount() > 0 && !runList_) return false;
    int64_t covered = lines_.back().endPos;
    for (const TRecalcedInfo& range : dirtyRanges_) covered += range.symbolDelta;
    return covered == GetSymbolCount();
}

void Text::FollowDefaultFonts() {
    const int count = GetSymbolCount();
    for (int i = 0; i < count; ++i) {
        if (symbols_[static_cast<size_t>(i)].code == kObjectPlaceholder) continue;
        // From the start: the cached run stays near the caret.
        const TextStyle& style = styles_[static_cast<size_t>(StyleOfPositionFromStart(i))];
        textFont_ = style.font;
        textColor_ = style.color;
        break;
    }
    if (firstObject_ && firstObjectPos_ > 0) {
        int position = firstObjectPos_;
        for (const ExtObject* o = firstObject_.get(); o; o = o->GetNext()) {
            if (o->GetType() == kFormulaObject) {
                if (position >= 0 && position < count) {
                    const TextStyle& style =
                        styles_[static_cast<size_t>(StyleOfPositionFromStart(position))];
                    formulaFont_ = style.font;
                    formulaColor_ = style.color;
                }
                break;
            }
            position += o->GetDistanceToNext();
        }
    }
}

void Text::RecalcDirty(DeviceContext* dc, int rtl, int keepBreaks) {
    FollowDefaultFonts();
    // Lines that do not cover the symbols (a fresh copy, pasted content, a relayout that
    // failed halfway) cannot be patched: the block is laid out whole.
    if (!LinesCoverSymbols()) {
        if (!LayOutWhole(dc, rtl, keepBreaks, true)) return;
        dirtyRanges_.clear();
    } else if (!upToDate_) {
        {
            TextLayoutPass pass;
            pass.dc = dc;
            pass.engine = &Scripts();
            pass.availableWidth = GetAvailableWidth();
            while (!upToDate_ && !lines_.empty()) {
                if (!RelayOutFirstRange(pass, rtl, keepBreaks)) return;
            }
        }
    }
    UpdateHeight();
}

bool Text::RelayOutFirstRange(TextLayoutPass& pass, int rtl, int keepBreaks) {
    const int count = GetSymbolCount();
    const int lineCount = GetLineCount();
    int first = 0;
    int last = lineCount - 1;
    int delta = count - lines_.back().endPos;
    const bool recorded = !dirtyRanges_.empty();
    if (recorded) {
        const TRecalcedInfo& range = dirtyRanges_.front();
        first = std::clamp(range.firstLine, 0, lineCount - 1);
        last = std::clamp(range.lastLine, first, lineCount - 1);
        delta = range.symbolDelta;
    }
    // An empty closing line right behind the range is laid out with it.
    if (last + 1 < lineCount && !lines_[static_cast<size_t>(last + 1)].firstRun) ++last;

    const TLineInfo* before = first > 0 ? &lines_[static_cast<size_t>(first - 1)] : nullptr;
    const int start = before ? before->endPos + (before->endsParagraph ? 1 : 0) : 0;
    // The range never ends before it starts, whatever the deltas say.
    const int end = static_cast<int>(std::clamp<int64_t>(
        int64_t{lines_[static_cast<size_t>(last)].endPos} + delta, std::min(start, count), count));
    const int paragraph = LineParagraphs()[static_cast<size_t>(first)];

    MeasureStyles(pass.dc, StyleIndexAt(start), StyleIndexAt(end));
    MeasureObjects(pass.dc, start, end, paragraph);

    // The runs of the range: after the last run that ends at the range's start, up to the first
    // run of the line behind it.
    TRunInfo* runAfter =
        last + 1 < lineCount ? lines_[static_cast<size_t>(last + 1)].firstRun : nullptr;
    TRunInfo* runBefore = nullptr;
    if (start > 0) {
        int anchorLine = first - 1;
        while (anchorLine >= 0 && !lines_[static_cast<size_t>(anchorLine)].firstRun) --anchorLine;
        TRunInfo* run = runList_.get();
        int pos = 0;
        if (anchorLine >= 0) {
            run = lines_[static_cast<size_t>(anchorLine)].firstRun;
            if (anchorLine > 0) {
                const TLineInfo& l = lines_[static_cast<size_t>(anchorLine - 1)];
                pos = l.endPos + (l.endsParagraph ? 1 : 0);
            }
        }
        for (; run && pos + run->length <= start; pos += run->length, run = run->next.get()) {
            runBefore = run;
        }
    }
    std::unique_ptr<TRunInfo>& link = runBefore ? runBefore->next : runList_;
    // Detach the range's runs, and check that the run behind it is really in the list.
    std::unique_ptr<TRunInfo> removed = std::move(link);
    std::unique_ptr<TRunInfo> behind;
    if (runAfter) {
        if (removed.get() == runAfter) {
            behind = std::move(removed);
        } else {
            TRunInfo* node = removed.get();
            while (node && node->next.get() != runAfter) node = node->next.get();
            if (node) behind = std::move(node->next);
        }
        if (!behind) {
            // The runs are not in step with the lines: lay the whole block out again.
            link = std::move(removed);
            lines_.clear();
            ForgetLineCaches();
            return LayOutWhole(pass.dc, rtl, keepBreaks, false) && (dirtyRanges_.clear(), true);
        }
    }
    removed.reset();

    // The symbols of the range, and the paragraph end behind it, which is a run of its own.
    const int copyEnd = std::min(end + 1, count);
    pass.text.resize(static_cast<size_t>(copyEnd - start));
    for (int i = start; i < copyEnd; ++i) {
        pass.text[static_cast<size_t>(i - start)] = symbols_[static_cast<size_t>(i)].code;
    }
    pass.textStart = start;
    pass.contextStart = start;
    pass.contextEnd = start;
    pass.shapedRun = nullptr;
    pass.segmentValid = false;
    const int itemizeEnd = end < count && pass.Code(end) == kParagraphEnd ? end + 1 : end;
    std::unique_ptr<TRunInfo> fresh;
    int runs = 0;
    ItemizeRuns(pass, &fresh, &runs, start, itemizeEnd - start);
    TRunInfo* firstFresh = fresh.get();
    if (fresh) {
        TRunInfo* tail = fresh.get();
        while (tail->next) tail = tail->next.get();
        tail->next = std::move(behind);
        link = std::move(fresh);
    } else {
        link = std::move(behind);
    }

    const int64_t y0 = before ? before->bottom : 0;
    const int64_t oldHeight = int64_t{lines_[static_cast<size_t>(last)].bottom} - y0;
    std::vector<std::pair<int, int>> kept;
    if (keepBreaks) {
        for (int k = first; k <= last; ++k) {
            kept.emplace_back(lines_[static_cast<size_t>(k)].endPos,
                              lines_[static_cast<size_t>(k)].endsParagraph);
        }
    }

    TextLineBuild build;
    build.pos = start;
    build.end = end;
    build.run = firstFresh;
    build.paragraph = paragraph;
    build.bottom = y0;
    build.hasPrevious = before != nullptr;
    if (before) build.previous = *before;
    build.rtl = rtl;
    build.kept = keepBreaks ? &kept : nullptr;
    build.raiseCaretLine = true;
    if (!BuildLines(pass, build)) {
        // The old lines name runs that are gone: drop lines and runs, so that the next Recalc
        // lays the block out whole.
        lines_.clear();
        ForgetLineCaches();
        FreeRunList();
        return false;
    }
    // A closing line where the text needs one: after a final 13 (or in an empty block), and for
    // an empty paragraph that the range ends with.
    if (build.pos == end) {
        const bool atEnd = end == count;
        if (atEnd ? (count == 0 || symbols_[static_cast<size_t>(count - 1)].code == kParagraphEnd)
                  : (pass.Code(end) == kParagraphEnd &&
                     (end == 0 || symbols_[static_cast<size_t>(end - 1)].code == kParagraphEnd))) {
            TRunInfo* endRun = atEnd ? nullptr : build.run;
            const TextStyle& style = styles_[static_cast<size_t>(StyleIndexAt(end))];
            AddClosingLine(pass, build, end, endRun, style);
            if (!atEnd) ++build.paragraph;
        }
    }

    // The new lines replace the range; the lines behind move.
    const size_t oldLines = static_cast<size_t>(last - first + 1);
    const size_t newLines = build.out.size();
    int oldParagraphEnds = 0;
    for (int k = first; k <= last; ++k)
        oldParagraphEnds += lines_[static_cast<size_t>(k)].endsParagraph;
    int newParagraphEnds = 0;
    for (const TLineInfo& line : build.out) newParagraphEnds += line.endsParagraph;
    const bool paragraphsKnown = lineParagraphs_.size() == lines_.size();
    const bool pagedKnown = pagedTops_.size() == lines_.size() && CurrentPagedKey() == pagedKey_;
    // Where the old range ended on its page, to see whether the lines behind stay in place.
    const int pagedValidBefore = pagedValid_;
    const bool pagedBehindKnown = pagedKnown && pagedValid_ > last;
    int64_t pagedBottomBefore = 0;
    int64_t pagedLimitBefore = 0;
    if (pagedBehindKnown) {
        pagedBottomBefore = int64_t{pagedTops_[static_cast<size_t>(last)]} + GetLineHeight(last);
        pagedLimitBefore = pagedLimits_[static_cast<size_t>(last)];
    }
    Splice(lines_, static_cast<size_t>(first), oldLines, newLines);
    std::copy(build.out.begin(), build.out.end(), lines_.begin() + first);
    const int64_t shift = (build.bottom - y0) - oldHeight;
    for (size_t k = static_cast<size_t>(first) + newLines; k < lines_.size(); ++k) {
        TLineInfo& line = lines_[k];
        line.top = ClampExtent(line.top + shift);
        line.bottom = ClampExtent(line.bottom + shift);
        line.endPos = ClampExtent(int64_t{line.endPos} + delta);
    }
    if (paragraphsKnown) {
        Splice(lineParagraphs_, static_cast<size_t>(first), oldLines, newLines);
        int32_t p = paragraph;
        for (size_t k = 0; k < newLines; ++k) {
            lineParagraphs_[static_cast<size_t>(first) + k] = p;
            p += build.out[k].endsParagraph;
        }
        const int32_t moved = newParagraphEnds - oldParagraphEnds;
        if (moved != 0) {
            for (size_t k = static_cast<size_t>(first) + newLines; k < lineParagraphs_.size();
                 ++k) {
                lineParagraphs_[k] += moved;
            }
        }
    } else {
        lineParagraphs_.clear();
    }
    if (pagedKnown) {
        Splice(pagedTops_, static_cast<size_t>(first), oldLines, newLines);
        Splice(pagedLimits_, static_cast<size_t>(first), oldLines, newLines);
    }
    pagedValid_ = std::min(pagedValid_, first);
    // Typing mostly changes no height: when the new lines end on the same paged y with the
    // same page limit, every line behind keeps its paged place and is not walked again.
    if (pagedBehindKnown && shift == 0 && newLines == oldLines && newLines > 0) {
        const int newLast = first + static_cast<int>(newLines) - 1;
        ExtendPagedLines(newLast);
        if (int64_t{pagedTops_[static_cast<size_t>(newLast)]} + GetLineHeight(newLast) ==
                pagedBottomBefore &&
            pagedLimits_[static_cast<size_t>(newLast)] == pagedLimitBefore) {
            pagedValid_ = pagedValidBefore;
        }
    }

    if (recorded) dirtyRanges_.erase(dirtyRanges_.begin());
    if (dirtyRanges_.empty()) {
        upToDate_ = 1;
    } else {
        const int moved = static_cast<int>(newLines) - static_cast<int>(oldLines);
        for (TRecalcedInfo& range : dirtyRanges_) {
            range.firstLine += moved;
            range.lastLine += moved;
        }
    }
    return true;
}

}  // namespace Editor
