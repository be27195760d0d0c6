#include <algorithm>

#include "document/flow/ExtObject.h"
#include "document/flow/Text.h"
#include "document/text/TextStyleRuns.h"

// Style lookups by position, splitting a paragraph block in two where a fragment goes in, and
// joining one paragraph block onto another (what the layout's normal form does to two
// neighbouring blocks).

namespace Editor {

int Text::StyleOfPosition(int pos, int startIndex, int startPos) const {
    const int count = GetStyleCount();
    if (count == 0 || pos < startPos) return 0;
    if (pos >= GetSymbolCount()) return count - 1;
    int rest = pos;
    int i = startIndex;
    while (rest >= startPos && i < count) {
        rest -= styles_[static_cast<size_t>(i)].length;
        ++i;
    }
    return i - 1;
}

int Text::StyleOfPositionFromStart(int pos) const {
    return StyleOfPosition(pos, 0, 0);
}

int Text::StyleOfPositionCached(int pos) const {
    const int count = GetStyleCount();
    if (styleCacheIndex_ >= count) {
        styleCacheIndex_ = 0;
        styleCacheStart_ = 0;
    }
    if (count == 0) return 0;
    if (pos >= GetSymbolCount()) return count - 1;
    // Walk from the cached run, back to one that starts at or before pos and then forward to the
    // one that holds it, keeping the cache at the run found.
    int i = styleCacheIndex_;
    int start = styleCacheStart_;
    while (i > 0 && start > pos) {
        --i;
        start -= styles_[static_cast<size_t>(i)].length;
    }
    while (i + 1 < count && start + styles_[static_cast<size_t>(i)].length <= pos) {
        start += styles_[static_cast<size_t>(i)].length;
        ++i;
    }
    styleCacheIndex_ = i;
    styleCacheStart_ = start;
    return i;
}

RunHint Text::StyleRunAt(int pos) const {
    const int index = StyleOfPositionCached(pos);
    if (index == styleCacheIndex_) return {index, styleCacheStart_};
    // Past the symbols the cache stays where it was.
    int start = 0;
    for (int i = 0; i < index; ++i) start += styles_[static_cast<size_t>(i)].length;
    return {index, start};
}

RunHint Text::KeepStyleCacheBefore(int pos) {
    int i = styleCacheIndex_ < GetStyleCount() ? styleCacheIndex_ : 0;
    int start = i > 0 ? styleCacheStart_ : 0;
    while (i > 0 && start + styles_[static_cast<size_t>(i)].length >= pos) {
        --i;
        start -= styles_[static_cast<size_t>(i)].length;
    }
    styleCacheIndex_ = i;
    styleCacheStart_ = start;
    return {i, start};
}

void Text::KeepStyleCacheAt(const RunPosition& at, int pos) {
    if (at.index < 0 || pos > GetSymbolCount()) return;
    styleCacheIndex_ = at.index;
    styleCacheStart_ = pos - at.offset;
}

void Text::StyleBeforePosition(int pos, int* index, int* start) const {
    const int count = GetStyleCount();
    *index = 0;
    *start = 0;
    if (count == 0 || pos <= 0) return;
    if (pos >= GetSymbolCount()) {
        *index = count - 1;
        *start = std::max(GetSymbolCount() - 1, 0);
        return;
    }
    int runStart = 0;
    for (int i = 0; i < count; ++i) {
        const int end = runStart + styles_[static_cast<size_t>(i)].length;
        if (end >= pos) {
            *index = i;
            *start = runStart;
            return;
        }
        runStart = end;
    }
    *index = count - 1;
    *start = runStart;
}

void Text::SplitStyleAt(int pos) {
    const RunPosition at = RunStartingAt(styles_, pos);
    if (at.index < 0 || at.offset == 0 ||
        at.offset >= styles_[static_cast<size_t>(at.index)].length)
        return;
    int count = 0;
    InsertSymbols(pos, nullptr, nullptr, &count, 1, 0);
}

std::unique_ptr<Text> Text::SplitAt(int pos) {
    const int count = GetSymbolCount();
    pos = std::clamp(pos, 0, count);
    SplitStyleAt(pos);
    auto rest = std::make_unique<Text>(owner_, &notation_, switchKeyboardForFormulas_, 0);
    rest->Reset(&textFont_, textColor_, &formulaFont_, formulaColor_);
    rest->SetWidth(width_);
    rest->symbols_.assign(symbols_.begin() + pos, symbols_.end());

    const int style = StyleOfPositionFromStart(pos);
    if (pos < count) {
        rest->styles_.assign(styles_.begin() + style, styles_.end());
        // A block left empty keeps a run (of no symbols) in the format it began with.
        const TextStyle first = styles_.front();
        styles_.erase(styles_.begin() + style, styles_.end());
        if (styles_.empty()) {
            styles_.push_back(first);
            styles_.back().length = 0;
        }
    }
    styleCacheIndex_ = 0;
    styleCacheStart_ = 0;

    // Objects from pos on move with their distances; nothing here may name them any more.
    ForgetObjectSelection();
    int beforePos = 0;
    ExtObject* before = LastObjectBefore(pos, &beforePos);
    if (before) {
        if (before->GetNext()) {
            rest->firstObjectPos_ = beforePos + before->GetDistanceToNext() - pos;
            rest->firstObject_ = before->TakeNext();
        }
    } else if (firstObject_) {
        rest->firstObjectPos_ = firstObjectPos_ - pos;
        rest->firstObject_ = std::move(firstObject_);
        firstObjectPos_ = 0;
    }
    for (ObjectCursor* cursor : ObjectCursors()) {
        if (cursor->object && cursor->position >= pos) *cursor = ObjectCursor();
    }
    if (activeObject_ && GetObjectPosition(activeObject_) < 0) activeObject_ = nullptr;

    // The split paragraph keeps its format on both sides.
    if (!paragraphs_.empty()) {
        const int paragraph = std::min(ParagraphIndexAt(pos), GetParagraphCount() - 1);
        rest->paragraphs_.assign(paragraphs_.begin() + paragraph, paragraphs_.end());
        paragraphs_.resize(static_cast<size_t>(paragraph) + 1);
    }
    symbols_.resize(static_cast<size_t>(pos));
    caret_ = std::min(caret_, pos);
    anchor_ = std::min(anchor_, pos);
    SyncParagraphs();
    rest->SyncParagraphs();
    if (pos < count) modified_ = 1;

    SplitLinesAt(pos, *rest);
    return rest;
}

void Text::SplitLinesAt(int pos, Text& rest) {
    if (lines_.empty()) return;
    if (!HasCurrentLines()) {
        // Lines that wait for a relayout cannot be cut: both blocks lay out whole.
        DropLayout();
        return;
    }
    const int lineCount = GetLineCount();
    int line = pos == 0 ? 0 : LineOfPosition(pos);
    // At a wrap point the line that starts there goes whole, whichever line the caret shows at:
    // cutting the line before would carry this block's runs into the new one.
    const bool atWrap = line >= 0 && line + 1 < lineCount &&
                        lines_[static_cast<size_t>(line)].endPos == pos &&
                        !lines_[static_cast<size_t>(line)].endsParagraph;
    if (atWrap) ++line;
    if (line < 0 || line >= lineCount || !lines_[static_cast<size_t>(line)].firstRun) return;
    TLineInfo& split = lines_[static_cast<size_t>(line)];

    // The split line's runs are copied into the new block, followed by the runs of the lines
    // after it, which leave this block.
    const TRunInfo* stop =
        line + 1 < lineCount ? lines_[static_cast<size_t>(line + 1)].firstRun : nullptr;
    std::unique_ptr<TRunInfo> head;
    std::unique_ptr<TRunInfo>* link = &head;
    TRunInfo* lastOfLine = nullptr;
    for (TRunInfo* run = split.firstRun; run && run != stop; run = run->next.get()) {
        *link = std::make_unique<TRunInfo>();
        (*link)->length = run->length;
        (*link)->style = run->style;
        (*link)->analysis = run->analysis;
        link = &(*link)->next;
        lastOfLine = run;
    }
    if (stop && lastOfLine) *link = std::move(lastOfLine->next);

    const int yShift = line > 0 ? lines_[static_cast<size_t>(line - 1)].bottom : 0;
    rest.lines_.assign(lines_.begin() + line, lines_.end());
    rest.ForgetLineCaches();
    rest.lines_.front().firstRun = head.get();
    for (TLineInfo& moved : rest.lines_) {
        moved.endPos -= pos;
        moved.top -= yShift;
        moved.bottom -= yShift;
    }
    rest.runList_ = std::move(head);
    // The new block's first line starts at the split, not where the line started.
    rest.Invalidate(0);
    rest.AddDirtyRange(0, 0, 0);

    // This block keeps its lines up to the split line, or up to the wrap point, where its last
    // line already ends at the split.
    const int kept = atWrap ? line - 1 : line;
    if (atWrap) {
        if (TRunInfo* before = FindPreviousRun(split.firstRun, runList_.get())) {
            before->next.reset();
        }
    }
    const int shift = pos - lines_[static_cast<size_t>(kept)].endPos;
    lines_.resize(static_cast<size_t>(kept) + 1);
    ForgetLineCaches();
    Invalidate(0);
    AddDirtyRange(kept, kept, shift);
}

void Text::TakeJunctionFormatOf(const Text& filling) {
    if (paragraphs_.empty() || filling.paragraphs_.empty()) return;
    const int n = GetSymbolCount();
    if (n > 0 && symbols_[static_cast<size_t>(n - 1)].code != kParagraphEnd) return;
    paragraphs_.back() = filling.paragraphs_.front();
}

void Text::AppendText(std::unique_ptr<Text> other) {
    Text& b = *other;
    const int n = GetSymbolCount();
    int l0 = GetLineCount();

    // A block that was never laid out makes the joined one lay out whole.
    const bool unlaidA = n > 0 && lines_.empty();
    const bool unlaidB = b.GetSymbolCount() > 0 && b.lines_.empty();
    const bool dropCache = unlaidA || unlaidB;

    // Styles. An empty block contributes no style; when neither contributes one the block keeps
    // its own first style, so that its empty paragraph keeps its font.
    const TextStyle ownFirst = styles_.empty() ? TextStyle() : styles_.front();
    if (n == 0 && !styles_.empty()) styles_.erase(styles_.begin());
    symbols_.insert(symbols_.size(), b.symbols_.begin(), b.symbols_.end());
    const int junction = GetStyleCount();
    for (const TextStyle& style : b.styles_) {
        if (style.length > 0) styles_.push_back(style);
    }
    JoinRunsOfOneFormat(styles_, junction - 1, junction);
    if (styles_.empty()) {
        TextStyle kept = ownFirst;
        kept.length = 0;
        styles_.push_back(kept);
    }
    styleCacheIndex_ = 0;
    styleCacheStart_ = 0;

    // Objects: B's chain follows A's.
    ForgetObjectSelection();
    if (b.firstObject_) {
        const int headPos = b.firstObjectPos_ + n;
        b.ForgetAllObjects();
        if (!firstObject_) {
            firstObject_ = std::move(b.firstObject_);
            firstObjectPos_ = headPos;
        } else {
            ExtObject* last = firstObject_.get();
            int lastPos = firstObjectPos_;
            while (last->GetNext()) {
                lastPos += last->GetDistanceToNext();
                last = last->GetNext();
            }
            last->SetDistanceToNext(headPos - lastPos);
            last->SetNext(std::move(b.firstObject_));
        }
    }

    // Paragraphs: the junction paragraph takes B's first format unless B starts a paragraph of
    // its own, is empty, or holds only one paragraph that continues one of A's with content. A
    // paragraph of A's with no content takes the format of what fills it (a pasted or restored
    // paragraph keeps its own format in an empty one).
    if (!b.paragraphs_.empty()) {
        const bool ownJunctionEmpty =
            n == 0 || symbols_[static_cast<size_t>(n - 1)].code == kParagraphEnd;
        const bool keepOwnFormat = b.symbols_.empty() || b.symbols_.front().code == kParagraphEnd ||
                                   (b.paragraphs_.size() == 1 && !ownJunctionEmpty);
        if (keepOwnFormat) {
            paragraphs_.insert(paragraphs_.end(), b.paragraphs_.begin() + 1, b.paragraphs_.end());
        } else {
            if (!paragraphs_.empty()) paragraphs_.pop_back();
            paragraphs_.insert(paragraphs_.end(), b.paragraphs_.begin(), b.paragraphs_.end());
        }
    }
    SyncParagraphs();

    if (dropCache) {
        DropLayout();
        return;
    }

    // Lines and runs carry over, shifted below A's, so that only the junction lays out again.
    if (!runList_ && !b.lines_.empty()) {
        lines_.clear();
        l0 = 0;
    }
    int endShift = 0;
    int yShift = 0;
    if (l0 > 0) {
        endShift = lines_[static_cast<size_t>(l0 - 1)].endPos;
        yShift = lines_[static_cast<size_t>(l0 - 1)].bottom;
    }
    for (TLineInfo line : b.lines_) {
        line.endPos += endShift;
        line.top += yShift;
        line.bottom += yShift;
        lines_.push_back(line);
    }
    if (b.runList_) {
        if (!runList_) {
            runList_ = std::move(b.runList_);
        } else {
            TRunInfo* tail = runList_.get();
            while (tail->next) tail = tail->next.get();
            tail->next = std::move(b.runList_);
        }
    }
    for (const TRecalcedInfo& range : b.dirtyRanges_) {
        AddDirtyRange(range.firstLine + l0, range.lastLine + l0, range.symbolDelta);
    }
    b.lines_.clear();
    ForgetLineCaches();

    Invalidate(0);
    AddDirtyLines(l0 - 1, 0);
    AddDirtyLines(l0, 0);
}

}  // namespace Editor
