/*
 * Cuts style runs at the ends of a selection so that a font or colour change stays inside it, and
 * walks the same runs to report a common format. SetFont and SetColor go through SetCharFormat,
 * which passes formulas their change first, handles a bare caret through the active object or the
 * pending format, and leaves the runs to RestyleRuns. GetCharFormat takes its values from the
 * first run that counts and narrows a bit mask as later runs differ.
 */
#include <algorithm>

#include "document/flow/ExtObject.h"
#include "document/flow/Text.h"
#include "document/text/TextStyleRuns.h"
#include "formula/glyphs/FontAttributeMask.h"

// The character format of a selection: setting the masked attributes of the runs (and of the
// formulas) in it, and asking which attributes are the same throughout.

namespace Editor {

namespace {

constexpr int kColorBit = 0x8000;
constexpr int kAllBitsButTop = 0x7FFFFFFF;

bool IsPlaceholder(const SymbolBuffer& symbols, int i) {
    return symbols[static_cast<size_t>(i)].code == kObjectPlaceholder;
}

}  // namespace

void Text::SetFont(const LOGFONTW* font) {
    SetCharFormat(font, nullptr, -1, 1, 1, nullptr);
}

// The mask of -1 has every bit set, kColorBit included, so the colour takes effect; the null font
// leaves fonts alone.
void Text::SetColor(COLORREF color) {
    SetCharFormat(nullptr, &color, -1, 1, 1, nullptr);
}

void Text::SetCharFormat(const LOGFONTW* font, const COLORREF* color, int mask, int withText,
                         int withFormulas, EditorOperation* op) {
    modified_ = 1;
    int start = std::min(caret_, anchor_);
    int end = std::max(caret_, anchor_);
    const bool setsColor = color && (mask & kColorBit);
    if (withFormulas) ApplyFormatToFormulas(start, end, font, color, mask);
    if (start == end) {
        ExtObject* object = GetExtObjForEdit(caret_);
        if (object && object == activeObject_ && object->IsEditable()) {
            if (ApplyFormatToActiveObject(object, font, color, mask, withText, withFormulas, op)) {
                // Widens the empty range to the object's placeholder, so that RestyleRuns also
                // changes the run it stands in: a caret at 4 gives [4, 5).
                end = caret_ + 1;
            }
        } else if (withText) {
            if (font) pendingFont_ = *font;
            if (setsColor) pendingColor_ = *color;
        }
    }
    if (start < end) RestyleRuns(start, end, font, color, mask, withText, withFormulas);
    Invalidate(0);
    AddDirtySpan(start, end, 0);
}

void Text::RestyleRuns(int start, int end, const LOGFONTW* font, const COLORREF* color, int mask,
                       int withText, int withFormulas) {
    const bool setsColor = color && (mask & kColorBit);
    int run = BoundaryAt(styles_, start);
    // This boundary keeps the change from reaching past end. It lies after start, so run still
    // indexes the run that begins at start.
    BoundaryAt(styles_, end);
    // When only one kind changes, objects and characters that share a run are parted, so that
    // each kind takes only the change meant for it.
    const bool oneKind = (withText != 0) != (withFormulas != 0);
    int pos = start;
    while (pos < end && run < GetStyleCount()) {
        const int length = styles_[static_cast<size_t>(run)].length;
        const bool objects = length > 0 && IsPlaceholder(symbols_, pos);
        if (oneKind) {
            // With only text asked, a run of two letters, an object and two letters is cut into 2,
            // 1 and 2 symbols over three passes, and the middle one keeps its style.
            int same = 1;
            while (same < length && IsPlaceholder(symbols_, pos + same) == objects) ++same;
            if (same < length) CutRun(styles_, run, same);
        }
        // Taken after the cut, which can move the storage of styles_. Its length is then the
        // shortened one, so pos lands on the start of the next run.
        TextStyle& style = styles_[static_cast<size_t>(run)];
        if (length > 0 && (objects ? withFormulas : withText)) {
            if (font) CopyFontAttributes(style.font, *font, mask);
            if (setsColor) style.color = *color;
        }
        pos += style.length;
        ++run;
    }
    // Cuts shift the run indexes, so a remembered index and start may no longer match; run 0 at
    // position 0 always does.
    styleCacheIndex_ = 0;
    styleCacheStart_ = 0;
}

void Text::GetCharFormat(LOGFONTW* font, COLORREF* color, int* mask, int withText,
                         int withFormulas) {
    const int startMask = color ? -1 : kAllBitsButTop;
    int answer = startMask;
    const auto answerDefaults = [&] {
        if (withText) {
            if (font) *font = textFont_;
            if (color) *color = textColor_;
        }
        // Formulas come second, so their defaults win when both kinds are asked.
        if (withFormulas) {
            if (font) *font = formulaFont_;
            if (color) *color = formulaColor_;
        }
        answer = startMask;
    };
    const auto answerRun = [&](int index) {
        const TextStyle& style = styles_[static_cast<size_t>(index)];
        if (font) *font = style.font;
        if (color) *color = style.color;
    };

    const int start = std::min(caret_, anchor_);
    const int end = std::max(caret_, anchor_);
    if (activeObject_) {
        if (activeObject_->IsScribed()) {
            AskCaptionedCharFormat(font, color, mask, withText, withFormulas);
            return;
        }
        // Text alone gets an empty mask here; if formulas are asked too, the run at the caret
        // answers and the full mask replaces the 0.
        if (withText) answer = 0;
        if (withFormulas && !styles_.empty()) {
            answerRun(RunStartingAt(styles_, caret_, KeepStyleCacheBefore(caret_)).index);
            answer = startMask;
        }
    } else if (start == end && start == 0) {
        answerDefaults();
    } else {
        // A bare caret reports the symbol before it: caret 5 reads only symbol 4, while a
        // selection from 2 to 6 reads 2 to 5.
        const int from = start == end ? start - 1 : start;
        const int to = start == end ? start : end;
        int first = -1;
        int previous = -1;
        // Readers ask at the end of a long block as they type: the search starts from the run
        // last looked at instead of the first.
        const RunPosition at = RunStartingAt(styles_, from, KeepStyleCacheBefore(from));
        KeepStyleCacheAt(at, from);
        int run = at.index;
        int left = run >= 0 ? styles_[static_cast<size_t>(run)].length - at.offset : 0;
        for (int i = from; i < to && run >= 0; ++i) {
            // A loop rather than a single step, so that runs of length 0 are passed over.
            while (left == 0 && run + 1 < GetStyleCount()) {
                ++run;
                left = styles_[static_cast<size_t>(run)].length;
            }
            --left;
            // With both kinds asked, every symbol counts; with one, only that kind.
            const bool object = IsPlaceholder(symbols_, i);
            if (withText != withFormulas && (object ? !withFormulas : !withText)) continue;
            if (first < 0) {
                first = run;
                answerRun(run);
            } else if (run != previous) {
                // Each new run is compared with the first one counted, whose values were handed
                // out; answer carries over from run to run, so a cleared colour bit is not set
                // again here.
                const TextStyle& a = styles_[static_cast<size_t>(first)];
                const TextStyle& b = styles_[static_cast<size_t>(run)];
                answer = CompareFontAttributes(a.font, b.font, answer);
                if (a.color != b.color) answer &= ~kColorBit;
            }
            previous = run;
        }
        // No symbol of the asked kind was in the range.
        if (first < 0) answerDefaults();
    }
    if (mask) *mask = answer;
}

}  // namespace Editor
