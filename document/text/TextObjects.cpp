#include <algorithm>

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/objects/ScribedExtObject.h"

// The object chain of a paragraph block: lookups by position, the three cursors that shorten
// them, the active object, and how the chain follows insertions and deletions.

namespace Editor {

ExtObject* Text::FindExtObjAt(int pos, ExtObject* from, int fromPos) const {
    // A cursor past the asked position cannot reach it walking forward: the nearest cursor
    // before it can.
    if (!from || fromPos > pos) return GetExtObjAt(pos);
    ExtObject* object = from;
    int position = fromPos;
    while (position < pos) {
        ExtObject* next = object->GetNext();
        if (!next) return nullptr;
        position += object->GetDistanceToNext();
        object = next;
    }
    return position == pos ? object : nullptr;
}

ExtObject* Text::GetExtObjAt(int pos) const {
    const ObjectCursor at = FirstObjectFrom(pos);
    return at.position == pos ? at.object : nullptr;
}

ExtObject* Text::GetExtObj(int pos) const {
    return FindExtObjAt(pos, drawCursor_.object, drawCursor_.position);
}

ExtObject* Text::GetExtObjForEdit(int pos) const {
    return FindExtObjAt(pos, editCursor_.object, editCursor_.position);
}

ExtObject* Text::GetExtObjForFormat(int pos) const {
    return FindExtObjAt(pos, formatCursor_.object, formatCursor_.position);
}

void Text::SeekObjectCursor(int pos, ObjectCursor* cursor) const {
    int position = 0;
    ExtObject* object = LastObjectBefore(pos, &position);
    *cursor = object ? ObjectCursor{object, position} : ObjectCursor();
}

int Text::GetObjectPosition(const ExtObject* object) const {
    int position = firstObjectPos_;
    for (const ExtObject* o = firstObject_.get(); o; o = o->GetNext()) {
        if (o == object) return position;
        position += o->GetDistanceToNext();
    }
    return -1;
}

void Text::SetActiveObject(ExtObject* object) {
    ForgetObjectSelectionOf(object);
    activeObject_ = object;
}

void Text::ForgetObjectSelectionOf(ExtObject* object) {
    selectionMemo_.valid = false;
    collapseCandidates_.Add(object);
}
void Text::ClearActiveObject() {
    activeObject_ = nullptr;
}

void Text::ForgetObject(const ExtObject* object) {
    if (!object) return;
    ForgetObjectSelection();
    if (activeObject_ == object) activeObject_ = nullptr;
    // A cursor only shortens walks, so the head is always a safe place for it.
    for (ObjectCursor* cursor : ObjectCursors()) {
        if (cursor->object == object) *cursor = ObjectCursor();
    }
}

void Text::ForgetAllObjects() {
    ForgetObjectSelection();
    activeObject_ = nullptr;
    for (ObjectCursor* cursor : ObjectCursors()) *cursor = ObjectCursor();
}

void Text::ShiftObjectCursors(int pos, int delta) {
    for (ObjectCursor* cursor : ObjectCursors()) {
        if (cursor->object && cursor->position >= pos) cursor->position += delta;
    }
}

ExtObject* Text::LastObjectBefore(int pos, int* objectPos) const {
    ExtObject* object = firstObject_.get();
    int position = firstObjectPos_;
    if (!object || position >= pos) return nullptr;
    // The nearest cursor before pos shortens the walk: the caret and the view lie far into a
    // long block.
    for (const ObjectCursor* cursor : ObjectCursors()) {
        if (cursor->object && cursor->position < pos && cursor->position > position) {
            object = cursor->object;
            position = cursor->position;
        }
    }
    while (object->GetNext() && position + object->GetDistanceToNext() < pos) {
        position += object->GetDistanceToNext();
        object = object->GetNext();
    }
    lookupCursor_ = {object, position};
    *objectPos = position;
    return object;
}

Text::ObjectCursor Text::FirstObjectFrom(int pos) const {
    int position = 0;
    if (ExtObject* before = LastObjectBefore(pos, &position)) {
        return before->GetNext()
                   ? ObjectCursor{before->GetNext(), position + before->GetDistanceToNext()}
                   : ObjectCursor();
    }
    return firstObject_ ? ObjectCursor{firstObject_.get(), firstObjectPos_} : ObjectCursor();
}

Text::ObjectCursor Text::NextObject(const ObjectCursor& at) {
    ExtObject* next = at.object ? at.object->GetNext() : nullptr;
    return next ? ObjectCursor{next, at.position + at.object->GetDistanceToNext()} : ObjectCursor();
}

void Text::ShiftSelectionMemo(int pos, int delta) {
    if (!selectionMemo_.valid) return;
    // Positions at or after pos move with the symbols; those inside a removed range go to its
    // start. Every object keeps its place relative to the remembered range.
    auto shift = [pos, delta](int& p) {
        if (p >= pos) p = std::max(p + delta, pos);
    };
    shift(selectionMemo_.lo);
    shift(selectionMemo_.hi);
    shift(selectionMemo_.activePos);
}

void Text::ShiftObjectsOnInsert(int pos, int n) {
    if (n == 0) return;
    ShiftSelectionMemo(pos, n);
    if (!firstObject_) return;
    ShiftObjectCursors(pos, n);
    if (pos <= firstObjectPos_) {
        firstObjectPos_ += n;
        return;
    }
    int position = 0;
    ExtObject* before = LastObjectBefore(pos, &position);
    // The object after it and all behind move with its distance; the last object moves nothing.
    if (before->GetNext()) before->SetDistanceToNext(before->GetDistanceToNext() + n);
}

void Text::RemoveObjectsOnDelete(int pos, int n) {
    if (n <= 0) return;
    // An object removed drops the memo as it is forgotten.
    ShiftSelectionMemo(pos, -n);
    if (!firstObject_) return;
    // Cursors on objects behind the range follow them; those on removed objects are forgotten
    // as the objects go.
    ShiftObjectCursors(pos + n, -n);
    if (pos < firstObjectPos_) {
        const int before = std::min(n, firstObjectPos_ - pos);
        firstObjectPos_ -= before;
        n -= before;
        if (n == 0) return;
    }
    if (pos == firstObjectPos_) {
        while (n > 0 && firstObject_) {
            std::unique_ptr<ExtObject> head = std::move(firstObject_);
            firstObject_ = head->TakeNext();
            // The last object's distance means nothing: the rest of the range lies behind it.
            const int distance = firstObject_ ? head->GetDistanceToNext() : n;
            const int taken = std::min(distance, n);
            n -= taken;
            firstObjectPos_ += distance - taken;
            ForgetObject(head.get());
        }
        if (!firstObject_) firstObjectPos_ = 0;
        return;
    }
    int position = 0;
    ExtObject* before = LastObjectBefore(pos, &position);
    while (before->GetNext() && n > 0) {
        const int nextPos = position + before->GetDistanceToNext();
        if (nextPos >= pos + n) {
            before->SetDistanceToNext(before->GetDistanceToNext() - n);
            return;
        }
        // The symbols from pos through the next object's placeholder go.
        n -= nextPos - pos + 1;
        std::unique_ptr<ExtObject> removed = before->TakeNext();
        before->SetDistanceToNext(pos - position - 1 + removed->GetDistanceToNext());
        before->SetNext(removed->TakeNext());
        ForgetObject(removed.get());
    }
}

ExtObject* Text::InsertObjectAt(int pos, std::unique_ptr<ExtObject> object, int keepStyles,
                                int atEnd) {
    if (!object || pos < 0 || pos > GetSymbolCount() || !HasRoomForObject() ||
        !HasRoomForCaptions(*object)) {
        return nullptr;
    }
    atEnd = atEnd && pos == GetSymbolCount() ? 1 : 0;
    const char16_t code = kObjectPlaceholder;
    const int level = 0;
    int count = 1;
    InsertSymbols(pos, &code, &level, &count, keepStyles, atEnd);
    if (count != 1) return nullptr;
    object->SetOwnerLayout(owner_);
    if (ScribedExtObject* captioned = AsScribed(object.get())) {
        captioned->GetCaption()->SetCaptionDepth(captionDepth_ + 1);
    }
    ExtObject* raw = object.get();
    ForgetObjectSelectionOf(raw);
    if (!firstObject_) {
        firstObject_ = std::move(object);
        firstObjectPos_ = pos;
    } else if (atEnd) {
        // Linked after the real tail, which the edit cursor usually names already.
        ExtObject* tail = editCursor_.object;
        int tailPos = editCursor_.position;
        if (!tail) {
            tail = firstObject_.get();
            tailPos = firstObjectPos_;
        }
        while (tail->GetNext()) {
            tailPos += tail->GetDistanceToNext();
            tail = tail->GetNext();
        }
        tail->SetDistanceToNext(pos - tailPos);
        tail->SetNext(std::move(object));
    } else if (firstObjectPos_ > pos) {
        object->SetDistanceToNext(firstObjectPos_ - pos);
        object->SetNext(std::move(firstObject_));
        firstObject_ = std::move(object);
        firstObjectPos_ = pos;
    } else {
        int position = 0;
        ExtObject* before = LastObjectBefore(pos, &position);
        if (before->GetNext()) {
            object->SetDistanceToNext(before->GetDistanceToNext() + position - pos);
        }
        object->SetNext(before->TakeNext());
        before->SetDistanceToNext(pos - position);
        before->SetNext(std::move(object));
    }
    if (atEnd) editCursor_ = {raw, pos};
    if (objectCount_ >= 0) ++objectCount_;
    return raw;
}

int Text::GetObjectCount() {
    if (objectCount_ < 0) objectCount_ = CountObjects();
    return objectCount_;
}

int Text::CountObjects() const {
    int count = 0;
    for (const ExtObject* o = firstObject_.get(); o; o = o->GetNext()) ++count;
    return count;
}

void Text::ResetObjectCursor() {
    SeekObjectCursor(std::min(caret_, anchor_), &formatCursor_);
}

void Text::ResetEditCursor() {
    SeekObjectCursor(caret_, &editCursor_);
}

}  // namespace Editor
