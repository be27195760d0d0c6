#include <algorithm>

#include "document/flow/EditorOperation.h"
#include "document/flow/ExtObject.h"
#include "document/flow/Text.h"
#include "document/record/DocumentLimits.h"
#include "document/text/TextStyleRuns.h"

// Pasting the first paragraph block of a fragment at the caret: into the active object when one
// takes keystrokes, else into the text, in one insertion however long the fragment is.

namespace Editor {

namespace {

constexpr char16_t kLineFeed = 10;

// What a fragment block gives the text it is pasted into: its symbols, its runs over them and
// clones of its objects (positions relative to the paste). Line feeds, and placeholders whose
// object is missing from a broken chain, are left out with their share of the runs.
struct PastedContent {
    std::vector<TextSymbol> symbols;
    std::vector<TextStyle> runs;
    std::vector<std::pair<int, std::unique_ptr<ExtObject>>> objects;
};

}  // namespace

int Text::InsertFragment(FragmentInsertParams params) {
    if (params.deleteBlockSelection && HasSelection(0)) Delete(0, nullptr, nullptr, 1);
    // An active object takes the paste, or nothing is pasted (a picture takes no text).
    if (activeObject_) {
        // Undo gives a captioned object its content back from this copy.
        if (params.operation && activeObject_->IsScribed()) {
            params.operation->SetObject(activeObject_, 1);
        }
        if (!InsertFragmentIntoObject(activeObject_, params)) return 0;
        AddDirtyPosition(caret_, 0);
        return 1;
    }
    if (params.sourceText) InsertTextFragment(*params.sourceText);
    return 1;
}

void Text::InsertTextFragment(const Text& source) {
    PastedContent pasted;
    const int n = source.GetSymbolCount();
    pasted.symbols.reserve(static_cast<size_t>(n));
    const ExtObject* object = source.firstObject_.get();
    int objectPos = source.firstObjectPos_;
    int run = -1;
    int left = 0;
    for (int i = 0; i < n; ++i) {
        while (left == 0 && run + 1 < source.GetStyleCount()) {
            ++run;
            left = source.styles_[static_cast<size_t>(run)].length;
            pasted.runs.push_back(source.styles_[static_cast<size_t>(run)]);
            pasted.runs.back().length = 0;
        }
        if (left == 0) break;  // runs that do not cover the symbols: the rest is not pasted
        --left;
        const TextSymbol symbol = source.symbols_[static_cast<size_t>(i)];
        if (symbol.code == kLineFeed) continue;
        if (symbol.code == kObjectPlaceholder) {
            while (object && objectPos < i && object->GetNext()) {
                objectPos += object->GetDistanceToNext();
                object = object->GetNext();
            }
            if (!object || objectPos != i) continue;
            const int at = static_cast<int>(pasted.symbols.size());
            pasted.objects.emplace_back(at, object->Clone(owner_));
            objectPos += object->GetDistanceToNext();
            object = object->GetNext();
        }
        pasted.symbols.push_back(symbol);
        ++pasted.runs.back().length;
    }
    const int m = static_cast<int>(pasted.symbols.size());
    if (m == 0) return;
    // A paste that would pass the limits is refused whole.
    if (GetSymbolCount() > kMaxSymbols - m) return;
    if (!pasted.objects.empty() &&
        GetObjectCount() > kMaxObjects - static_cast<int>(pasted.objects.size())) {
        return;
    }
    for (const auto& object : pasted.objects) {
        if (!HasRoomForCaptions(*object.second)) return;
        // Captions measure against this block's layout, never the fragment's.
        object.second->SetOwnerLayout(owner_);
    }

    const int pos = caret_;
    // Runs: the fragment's runs go in at the caret, cutting the run there.
    if (symbols_.empty()) styles_.clear();
    const int firstPasted = BoundaryAt(styles_, pos);
    int index = firstPasted;
    for (TextStyle& style : pasted.runs) {
        if (style.length > 0) styles_.insert(styles_.begin() + index++, style);
    }
    // Pasted runs of the format beside them become one run with it.
    JoinRunsOfOneFormat(styles_, firstPasted - 1, index);
    styleCacheIndex_ = 0;
    styleCacheStart_ = 0;

    symbols_.insert(static_cast<size_t>(pos), pasted.symbols.begin(), pasted.symbols.end());
    modified_ = 1;
    ShiftObjectsOnInsert(pos, m);
    SpliceObjects(pos, &pasted.objects);
    SetCaptionDepth(captionDepth_);
    caret_ += m;

    // A paragraph's format belongs to its end: the paragraphs ended by pasted ends take the
    // fragment's records, and the one ended by the split paragraph's own end keeps its record.
    const int ends = static_cast<int>(
        std::count_if(pasted.symbols.begin(), pasted.symbols.end(),
                      [](const TextSymbol& s) { return s.code == kParagraphEnd; }));
    if (ends > 0) {
        if (paragraphs_.empty()) {
            resyncParagraphs_ = 1;
            NotePassesDue(kLayoutDue);
        } else {
            const int at = std::min(ParagraphIndexAt(pos), GetParagraphCount() - 1);
            std::vector<TParagraphInfo> records;
            for (int i = 0; i < ends; ++i) {
                records.push_back(i < source.GetParagraphCount()
                                      ? source.paragraphs_[static_cast<size_t>(i)]
                                      : paragraphs_[static_cast<size_t>(at)]);
            }
            paragraphs_.insert(paragraphs_.begin() + at, records.begin(), records.end());
        }
    }

    Invalidate(0);
    AddDirtySpan(pos, pos, m);
    caretAtLineEnd_ = 0;
}

void Text::SpliceObjects(int pos,
                         std::vector<std::pair<int, std::unique_ptr<ExtObject>>>* objects) {
    if (objects->empty()) return;
    ForgetObjectSelection();
    // Chain the new objects among themselves.
    ExtObject* head = objects->front().second.get();
    const int headPos = pos + objects->front().first;
    for (size_t i = objects->size() - 1; i > 0; --i) {
        auto& [at, object] = (*objects)[i - 1];
        object->SetDistanceToNext((*objects)[i].first - at);
        object->SetNext(std::move((*objects)[i].second));
    }
    std::unique_ptr<ExtObject> chain = std::move(objects->front().second);
    ExtObject* tail = head;
    while (tail->GetNext()) tail = tail->GetNext();
    const int tailPos = pos + objects->back().first;
    objects->clear();

    int beforePos = 0;
    ExtObject* before = LastObjectBefore(pos, &beforePos);
    std::unique_ptr<ExtObject> after;
    int afterPos = 0;
    if (before) {
        if (before->GetNext()) afterPos = beforePos + before->GetDistanceToNext();
        after = before->TakeNext();
        before->SetDistanceToNext(headPos - beforePos);
        before->SetNext(std::move(chain));
    } else {
        afterPos = firstObjectPos_;
        after = std::move(firstObject_);
        firstObject_ = std::move(chain);
        firstObjectPos_ = headPos;
    }
    if (after) {
        tail->SetDistanceToNext(afterPos - tailPos);
        tail->SetNext(std::move(after));
    }
}

}  // namespace Editor
