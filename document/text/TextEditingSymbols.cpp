#include <algorithm>

#include "document/flow/ExtObject.h"
#include "document/flow/Text.h"
#include "document/record/DocumentLimits.h"
#include "document/text/TextStyleRuns.h"

// The two primitives every change of a paragraph block's symbols goes through. They keep the
// style runs, the paragraph records, the object chain and the pending format in step with the
// symbols.

namespace Editor {

namespace {

constexpr char16_t kLineFeed = 10;

int CountParagraphEnds(const SymbolBuffer& symbols, int from, int to) {
    return symbols.CountParagraphEnds(static_cast<size_t>(from), static_cast<size_t>(to));
}

// Where symbols inserted at pos join the runs: at the end of the last run when the insertion is
// at the end, else in the run that ends at or holds pos.
RunPosition InsertionRun(const std::vector<TextStyle>& runs, int pos, int atEnd, RunHint from) {
    if (atEnd && !runs.empty()) {
        return {static_cast<int>(runs.size()) - 1, runs.back().length};
    }
    return RunEndingAt(runs, pos, from);
}

}  // namespace

void Text::ClearPendingFormat() {
    pendingFont_.reset();
    pendingColor_.reset();
}

int Text::ParagraphIndexAt(int pos) const {
    return symbols_.ParagraphEndsBefore(static_cast<size_t>(std::clamp(pos, 0, GetSymbolCount())));
}

void Text::InsertSymbols(int pos, const char16_t* codes, const int* levels, int* count,
                         int keepStyles, int atEnd) {
    const int asked = count ? std::max(*count, 0) : 0;
    if (count) *count = 0;
    const int symbolCount = GetSymbolCount();
    if (pos < 0 || pos > symbolCount || (asked > 0 && !codes)) return;

    std::vector<TextSymbol> incoming;
    incoming.reserve(static_cast<size_t>(asked));
    for (int i = 0; i < asked; ++i) {
        if (codes[i] == kLineFeed) continue;
        incoming.push_back({codes[i], levels ? levels[i] : 0});
    }
    const size_t room = static_cast<size_t>(std::max(kMaxSymbols - symbolCount, 0));
    if (incoming.size() > room) incoming.resize(room);
    // Only line feeds, or no room: nothing changes, not even the pending format.
    if (asked > 0 && incoming.empty()) return;
    const int n = static_cast<int>(incoming.size());
    // The end-of-text shortcut holds only where the insertion really is at the end.
    atEnd = atEnd && pos == symbolCount ? 1 : 0;

    // Without keepStyles the caller has put the runs right already, keeping the style cache
    // true (SettleFormulaFormat).
    if (keepStyles) SettleInsertedFormat(pos, n, atEnd);
    symbols_.insert(static_cast<size_t>(pos), incoming.begin(), incoming.end());
    if (n > 0) {
        modified_ = 1;
        // The lines no longer cover the symbols. Callers that mark no dirty range leave the
        // repair to the block's next layout, so the layout's walk must not pass it by.
        NotePassesDue(kLayoutDue);
    }
    ShiftObjectsOnInsert(pos, n);
    AddParagraphsForInsert(pos, CountParagraphEnds(symbols_, pos, pos + n), atEnd);
    *count = n;
}

int Text::InheritedRun(int pos, int runIndex, int runOffset) const {
    // The nearest character before pos (objects do not pass their format on to text).
    int run = runIndex;
    int offset = runOffset;
    for (int q = pos - 1; q >= 0 && run >= 0; --q) {
        while (offset == 0 && run > 0) {
            --run;
            offset = styles_[static_cast<size_t>(run)].length;
        }
        if (offset == 0) break;
        --offset;
        if (symbols_[static_cast<size_t>(q)].code != kObjectPlaceholder) return run;
    }
    return -1;
}

TextStyle Text::InheritedFormatAt(int pos) const {
    const RunPosition at = InsertionRun(styles_, pos, 0, {});
    const int inheritFrom = InheritedRun(pos, at.index, at.offset);
    TextStyle style;
    if (inheritFrom >= 0) {
        style.font = styles_[static_cast<size_t>(inheritFrom)].font;
        style.color = styles_[static_cast<size_t>(inheritFrom)].color;
    } else {
        style.font = textFont_;
        style.color = textColor_;
    }
    return style;
}

void Text::SettleInsertedFormat(int pos, int n, int atEnd) {
    const RunPosition at = InsertionRun(styles_, pos, atEnd, KeepStyleCacheBefore(pos));
    KeepStyleCacheAt(at, pos);
    const int inheritFrom = InheritedRun(pos, at.index, at.offset);

    const bool pending = pendingFont_ || pendingColor_;
    if (inheritFrom >= 0 && inheritFrom == at.index && !pending && n != 0) {
        styles_[static_cast<size_t>(at.index)].length += n;
        return;
    }
    TextStyle style;
    if (inheritFrom >= 0) {
        style.font = styles_[static_cast<size_t>(inheritFrom)].font;
        style.color = styles_[static_cast<size_t>(inheritFrom)].color;
    } else {
        style.font = textFont_;
        style.color = textColor_;
    }
    // A pending attribute overrides only itself: the other one stays what the symbols inherit.
    if (pendingFont_) style.font = *pendingFont_;
    if (pendingColor_) style.color = *pendingColor_;
    style.length = n;
    PlaceNewRun(at.index, at.offset, style);
    ClearPendingFormat();
}

TextStyle Text::SettleFormulaFormat(int pos, int atEnd) {
    const RunPosition at = InsertionRun(styles_, pos, atEnd, KeepStyleCacheBefore(pos));
    KeepStyleCacheAt(at, pos);
    const int formulaPos = LastFormulaBefore(pos);
    int formulaRun = -1;
    if (formulaPos >= 0 && at.index >= 0) {
        // The formula stands shortly before pos, as a rule: its run is found walking back from
        // the insertion run.
        RunHint hint{at.index, pos - at.offset};
        while (hint.index > 0 && hint.start > formulaPos) {
            --hint.index;
            hint.start -= styles_[static_cast<size_t>(hint.index)].length;
        }
        formulaRun = RunStartingAt(styles_, formulaPos, hint).index;
    }
    if (formulaRun >= 0 && formulaRun == at.index && !pendingFont_ && !pendingColor_) {
        styles_[static_cast<size_t>(at.index)].length += 1;
        return styles_[static_cast<size_t>(at.index)];
    }
    TextStyle style;
    style.font = formulaRun >= 0 ? styles_[static_cast<size_t>(formulaRun)].font : formulaFont_;
    style.color = formulaRun >= 0 ? styles_[static_cast<size_t>(formulaRun)].color : formulaColor_;
    style.length = 1;
    PlaceNewRun(at.index, at.offset, style);
    return style;
}

int Text::LastFormulaBefore(int pos) const {
    int position = 0;
    const ExtObject* last = LastObjectBefore(pos, &position);
    if (!last || last->GetType() == kFormulaObject) return last ? position : -1;
    // Another kind of object stands last: the formula lies further back.
    int formulaPos = -1;
    position = firstObjectPos_;
    for (const ExtObject* o = firstObject_.get(); o && position < pos; o = o->GetNext()) {
        if (o->GetType() == kFormulaObject) formulaPos = position;
        position += o->GetDistanceToNext();
    }
    return formulaPos;
}

bool Text::HasRoomForObject() {
    if (GetSymbolCount() >= kMaxSymbols) return false;
    return GetSymbolCount() < kMaxObjects || GetObjectCount() < kMaxObjects;
}

void Text::PlaceNewRun(int runIndex, int runOffset, const TextStyle& run) {
    if (symbols_.empty() || runIndex < 0) {
        // An empty text's one run of no symbols gives way to the new run.
        if (symbols_.empty() && !styles_.empty()) styles_.erase(styles_.begin());
        styles_.push_back(run);
        return;
    }
    int placed = runIndex;
    if (runOffset >= styles_[static_cast<size_t>(runIndex)].length) {
        placed = runIndex + 1;
    } else if (runOffset > 0) {
        CutRun(styles_, runIndex, runOffset);
        placed = runIndex + 1;
    }
    if (run.length <= 0) return;
    styles_.insert(styles_.begin() + placed, run);
    // A new run of a neighbour's format becomes part of it, as a deletion would join them: the
    // runs of a block are the same however its content came about. The run cache may then name
    // a run that starts elsewhere, so it starts again from the first.
    const size_t count = styles_.size();
    JoinRunsOfOneFormat(styles_, placed - 1, placed + 1);
    if (styles_.size() != count) {
        styleCacheIndex_ = 0;
        styleCacheStart_ = 0;
    }
}

void Text::AddParagraphsForInsert(int pos, int k, int atEnd) {
    if (k <= 0) return;
    if (paragraphs_.empty()) {
        resyncParagraphs_ = 1;
        NotePassesDue(kLayoutDue);
        return;
    }
    // Every paragraph the insertion splits off keeps the format of the paragraph it came from.
    const int last = GetParagraphCount() - 1;
    const int at = atEnd ? last : std::clamp(ParagraphIndexAt(pos), 0, last);
    const TParagraphInfo format = paragraphs_[static_cast<size_t>(at)];
    paragraphs_.insert(paragraphs_.begin() + at, static_cast<size_t>(k), format);
}

void Text::DeleteSymbols(int pos, int n) {
    const int count = GetSymbolCount();
    if (pos < 0 || pos >= count || n <= 0) return;
    n = std::min(n, count - pos);
    if (!TakeFromRuns(pos, n)) return;

    // The paragraph at pos keeps its record; the records of the paragraph ends removed go.
    const int ends = CountParagraphEnds(symbols_, pos, pos + n);
    const int records = GetParagraphCount();
    const int paragraph = ends > 0 ? ParagraphIndexAt(pos) : 0;
    if (ends > 0 && paragraph + 1 < records) {
        const int last = std::min(paragraph + ends, records - 1);
        paragraphs_.erase(paragraphs_.begin() + paragraph + 1, paragraphs_.begin() + last + 1);
    }

    symbols_.erase(static_cast<size_t>(pos), static_cast<size_t>(pos + n));
    ClearPendingFormat();
    modified_ = 1;
    RemoveObjectsOnDelete(pos, n);
    Invalidate(0);
    // The lines still describe the text before the edit, as the relayout expects.
    AddDirtySpan(pos, pos + n, -n);
}

bool Text::TakeFromRuns(int pos, int n) {
    const RunPosition at = RunStartingAt(styles_, pos, KeepStyleCacheBefore(pos));
    if (at.index < 0) return false;
    int64_t covered = -at.offset;
    for (int i = at.index; covered < n && i < GetStyleCount(); ++i) {
        covered += styles_[static_cast<size_t>(i)].length;
    }
    if (covered < n) return false;

    int remaining = n;
    int offset = at.offset;
    int first = at.index;
    int last = at.index;
    for (int i = at.index; remaining > 0 && i < GetStyleCount(); ++i) {
        TextStyle& style = styles_[static_cast<size_t>(i)];
        const int taken = std::min(remaining, style.length - offset);
        style.length -= taken;
        remaining -= taken;
        offset = 0;
        last = i;
    }
    // Runs left without symbols go, but a text keeps one run; the runs that meet where they
    // went become one when they have one format.
    for (int i = last; i >= first; --i) {
        if (styles_[static_cast<size_t>(i)].length == 0 && GetStyleCount() > 1) {
            styles_.erase(styles_.begin() + i);
        }
    }
    JoinRunsOfOneFormat(styles_, first - 1, first + 1);
    return true;
}

int Text::FirstLineEndingAtOrAfter(int pos) const {
    const auto at = std::lower_bound(lines_.begin(), lines_.end(), pos,
                                     [](const TLineInfo& line, int p) { return line.endPos < p; });
    return static_cast<int>(at - lines_.begin());
}

void Text::AddDirtySpan(int from, int to, int delta) {
    const int count = GetLineCount();
    if (count == 0) return;
    const int first = std::max(FirstLineEndingAtOrAfter(from) - 1, 0);
    int end = FirstLineEndingAtOrAfter(to);
    while (end < count && !lines_[static_cast<size_t>(end)].endsParagraph) ++end;
    const int last = std::min(end + 1, count - 1);
    AddDirtyRange(std::min(first, last), last, delta);
}

}  // namespace Editor
