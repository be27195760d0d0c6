#include <algorithm>
#include <unordered_map>

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/objects/ScribedExtObject.h"
#include "document/text/TextStyleRuns.h"

// Copies of paragraph blocks and of their selections, as fragments for the clipboard, for undo
// and for the layout's paste. A copy carries the runs, the paragraph records, clones of the
// objects and, when the source is laid out, its lines and runs.

namespace Editor {

bool Text::HasCurrentLines() const {
    return upToDate_ && dirtyRanges_.empty() && !lines_.empty();
}

void Text::CopySelection(Layout* target, int noFormulaPart) {
    if (!target) return;
    auto copy = std::make_unique<Text>(target, &notation_, switchKeyboardForFormulas_, 0);
    copy->Reset(&textFont_, textColor_, &formulaFont_, formulaColor_);
    if (CopyRangeTo(copy.get(), noFormulaPart)) target->AppendElement(std::move(copy));
}

int Text::CopyRangeTo(Text* dst, int noFormulaPart) {
    if (!dst || dst == this || dst->GetSymbolCount() > 0) return 0;
    const int count = GetSymbolCount();
    std::vector<TextStyle> runs;
    int start = std::min(caret_, anchor_);
    int end = std::max(caret_, anchor_);
    int firstLine = -1;
    int lastLine = -1;
    if (count == 0) {
        if (!styles_.empty()) runs.push_back(styles_.front());
        start = end = 0;
    } else if (start < end) {
        // Objects are found walking forward, from the format cursor on.
        ObjectCursor cursor = formatCursor_;
        ExtObject* tail = nullptr;
        int tailPos = 0;
        dst->symbols_.assign(symbols_.begin() + start, symbols_.begin() + end);
        for (int i = start; i < end; ++i) {
            if (symbols_[static_cast<size_t>(i)].code != kObjectPlaceholder) continue;
            ExtObject* object = FindExtObjAt(i, cursor.object, cursor.position);
            if (!object) {
                rebuildObjectChain_ = 1;
                NotePassesDue(kLayoutDue);
                ClearDirtyRanges();
                dst->Clear();
                dst->styles_.push_back(TextStyle());
                return 0;
            }
            cursor = {object, i};
            dst->LinkCopiedObject(object->Clone(dst->owner_), i - start, &tail, &tailPos);
        }
        // The part of a formula selected up to the caret at the end comes along.
        if (!noFormulaPart && caret_ == end && end < count) {
            if (std::unique_ptr<ExtObject> part = CopyObjectSelection(GetExtObjForEdit(end))) {
                dst->symbols_.push_back(symbols_[static_cast<size_t>(end)]);
                dst->LinkCopiedObject(std::move(part), end - start, &tail, &tailPos);
                ++end;
            }
        }
        const RunPosition at = RunStartingAt(styles_, start);
        int left = end - start;
        int offset = at.offset;
        for (int i = at.index; left > 0 && i < GetStyleCount(); ++i) {
            TextStyle run = styles_[static_cast<size_t>(i)];
            run.length = std::min(run.length - offset, left);
            offset = 0;
            if (run.length <= 0) continue;
            left -= run.length;
            runs.push_back(run);
        }
        firstLine = LineOfPosition(start);
        lastLine = LineOfPosition(end);
    } else {
        ExtObject* object = GetExtObjForEdit(caret_);
        if (ScribedExtObject* captioned = AsScribed(object)) {
            // The object copies its own selection, with the runs, records and lines that go
            // with it; the lines of this block describe none of it.
            captioned->CopySelectionTo(dst, noFormulaPart);
            if (dst->styles_.empty()) dst->styles_.push_back(TextStyle());
            dst->SyncParagraphs();
            return 1;
        }
        if (object && object->IsEditable()) {
            if (std::unique_ptr<ExtObject> part =
                    noFormulaPart ? nullptr : CopyObjectSelection(object)) {
                dst->symbols_.push_back({kObjectPlaceholder, 0});
                dst->ForgetObjectSelection();
                dst->firstObject_ = std::move(part);
                dst->firstObjectPos_ = 0;
                TextStyle run = styles_[static_cast<size_t>(RunStartingAt(styles_, caret_).index)];
                run.length = 1;
                runs.push_back(run);
            }
        }
        firstLine = lastLine = LineOfPosition(caret_);
    }
    // The copied runs replace dst's own; a copy of nothing keeps a run of the format there.
    if (runs.empty()) {
        const int index = std::max(RunStartingAt(styles_, start).index, 0);
        runs.push_back(styles_.empty() ? TextStyle() : styles_[static_cast<size_t>(index)]);
        runs.back().length = 0;
    }
    dst->styles_ = std::move(runs);
    dst->styleCacheIndex_ = 0;
    dst->styleCacheStart_ = 0;

    // One record per copied paragraph, from the paragraphs of the copied symbols.
    if (NeedsParagraphResync()) SyncParagraphs();
    const int first = ParagraphIndexAt(start);
    const int last = std::max(ParagraphIndexAt(end), first);
    dst->paragraphs_.assign(paragraphs_.begin() + first, paragraphs_.begin() + last + 1);
    dst->SyncParagraphs();
    if (HasCurrentLines()) dst->CopyLayoutFrom(this, firstLine, lastLine, start);
    return 1;
}

void Text::LinkCopiedObject(std::unique_ptr<ExtObject> object, int pos, ExtObject** tail,
                            int* tailPos) {
    ExtObject* raw = object.get();
    ForgetObjectSelection();
    // A clone keeps the distance to the next object of its original's chain; here it is the
    // last until another follows.
    raw->SetDistanceToNext(0);
    if (!*tail) {
        firstObject_ = std::move(object);
        firstObjectPos_ = pos;
    } else {
        (*tail)->SetDistanceToNext(pos - *tailPos);
        (*tail)->SetNext(std::move(object));
    }
    *tail = raw;
    *tailPos = pos;
}

void Text::CopyLayoutFrom(const Text* source, int firstLine, int lastLine, int startPos) {
    const int count = source->GetLineCount();
    if (count == 0) return;
    if (firstLine < 0 || firstLine >= count) firstLine = 0;
    if (lastLine < 0 || lastLine >= count) lastLine = count - 1;
    lastLine = std::max(lastLine, firstLine);
    const int yShift =
        firstLine > 0 ? source->lines_[static_cast<size_t>(firstLine - 1)].bottom : 0;

    FreeRunList();
    lines_.assign(source->lines_.begin() + firstLine, source->lines_.begin() + lastLine + 1);
    ForgetLineCaches();
    for (TLineInfo& line : lines_) {
        line.top -= yShift;
        line.bottom -= yShift;
        if (startPos > 0) line.endPos -= startPos;
        line.firstRun = nullptr;
    }
    lines_.back().endPos = GetSymbolCount();

    // The runs of the copied lines, each line pointing at the copy of its first run.
    const TRunInfo* begin = nullptr;
    for (int i = firstLine; i <= lastLine && !begin; ++i) {
        begin = source->lines_[static_cast<size_t>(i)].firstRun;
    }
    const TRunInfo* stop = nullptr;
    for (int i = lastLine + 1; i < count && !stop; ++i) {
        stop = source->lines_[static_cast<size_t>(i)].firstRun;
    }
    std::unordered_map<const TRunInfo*, TRunInfo*> copies;
    std::unique_ptr<TRunInfo>* link = &runList_;
    for (const TRunInfo* run = begin; run && run != stop; run = run->next.get()) {
        *link = std::make_unique<TRunInfo>();
        (*link)->length = run->length;
        (*link)->style = run->style;
        (*link)->analysis = run->analysis;
        copies[run] = link->get();
        link = &(*link)->next;
    }
    for (int i = firstLine; i <= lastLine; ++i) {
        const TRunInfo* run = source->lines_[static_cast<size_t>(i)].firstRun;
        const auto found = copies.find(run);
        lines_[static_cast<size_t>(i - firstLine)].firstRun =
            found != copies.end() ? found->second : nullptr;
    }
}

void Text::CopyFrom(const LayoutElement* source, int) {
    if (!source || source == this || source->GetType() != kTextBlock) return;
    const Text& other = *static_cast<const Text*>(source);
    LOGFONTW textFont, formulaFont;
    COLORREF textColor = 0, formulaColor = 0;
    other.GetDefaultFonts(&textFont, &textColor, &formulaFont, &formulaColor);
    Reset(&textFont, textColor, &formulaFont, formulaColor);
    SetWidth(other.GetWidth());
    Clear();
    symbols_ = other.symbols_;
    styles_ = other.styles_;
    if (styles_.empty()) styles_.push_back(TextStyle());

    ExtObject* tail = nullptr;
    int tailPos = 0;
    int position = other.firstObjectPos_;
    for (const ExtObject* object = other.firstObject_.get(); object; object = object->GetNext()) {
        LinkCopiedObject(object->Clone(owner_), position, &tail, &tailPos);
        position += object->GetDistanceToNext();
    }
    // A block read with placeholders its record gave no object waits for its next layout to
    // fill them; the copy is filled now, since a paste joins it into blocks that are whole.
    if (other.rebuildObjectChain_) RebuildObjectList();

    paragraphs_ = other.paragraphs_;
    if (paragraphs_.empty()) {
        resyncParagraphs_ = 1;
        NotePassesDue(kLayoutDue);
    } else if (other.HasCurrentLines()) {
        CopyLayoutFrom(&other, -1, -1, 0);
    }
}

}  // namespace Editor
