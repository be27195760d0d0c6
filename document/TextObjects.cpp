/*
 * Finds embedded objects along the chain of a paragraph, in which only the first object's position
 * is stored and later ones are summed from the distances between neighbours. Three cursors
 * remember an object with its position so that lookups for drawing, editing and formatting can
 * start closer to their goal. Lookups only read the cursors; the seek and reset methods place
 * them. Cursors and the active object are plain pointers into the chain, so ForgetObject must run
 * before an object leaves it.
 */
#include "document/ExtObject.h"
#include "document/Text.h"

// The object chain of a paragraph block: lookups by position, the three cursors that shorten
// them, and the active object.

namespace Editor {

// from and fromPos must belong together, since the walk adds distances to fromPos unchecked. With
// objects at 3, 7 and 12, asking for 7 returns the second; asking for 8 steps on to 12 and returns
// null.
ExtObject* Text::FindExtObjAt(int pos, ExtObject* from, int fromPos) const {
    ExtObject* object = from;
    int position = fromPos;
    // A cursor past the asked position cannot reach it walking forward: start at the head.
    if (!object || fromPos > pos) {
        object = firstObject_.get();
        position = firstObjectPos_;
    }
    if (!object) return nullptr;
    while (position < pos) {
        ExtObject* next = object->GetNext();
        if (!next) return nullptr;
        position += object->GetDistanceToNext();
        object = next;
    }
    return position == pos ? object : nullptr;
}

ExtObject* Text::GetExtObjAt(int pos) const {
    return FindExtObjAt(pos, nullptr, 0);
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

// Leaves the cursor on the last object strictly before pos, or empty when there is none. With
// objects at 3, 7 and 12 and pos 7 it stops at 3, so a lookup for 7 still finds its object one
// step further on.
void Text::SeekObjectCursor(int pos, ObjectCursor* cursor) const {
    *cursor = ObjectCursor();
    ExtObject* object = firstObject_.get();
    int position = firstObjectPos_;
    if (!object || position >= pos) return;
    for (;;) {
        *cursor = {object, position};
        ExtObject* next = object->GetNext();
        if (!next) return;
        const int nextPosition = position + object->GetDistanceToNext();
        if (nextPosition >= pos) return;
        object = next;
        position = nextPosition;
    }
}

int Text::GetObjectPosition(const ExtObject* object) const {
    int position = firstObjectPos_;
    for (const ExtObject* o = firstObject_.get(); o; o = o->GetNext()) {
        if (o == object) return position;
        position += o->GetDistanceToNext();
    }
    // The object is not in this chain; -1 cannot be mistaken for a position.
    return -1;
}

void Text::SetActiveObject(ExtObject* object) {
    activeObject_ = object;
}
void Text::ClearActiveObject() {
    activeObject_ = nullptr;
}

void Text::ForgetObject(const ExtObject* object) {
    if (!object) return;
    // Pointers are compared but the object is never used, and other cursors keep their places.
    if (activeObject_ == object) activeObject_ = nullptr;
    // A cursor only shortens walks, so the head is always a safe place for it.
    for (ObjectCursor* cursor : {&drawCursor_, &editCursor_, &formatCursor_}) {
        if (cursor->object == object) *cursor = ObjectCursor();
    }
}

void Text::ForgetAllObjects() {
    activeObject_ = nullptr;
    drawCursor_ = ObjectCursor();
    editCursor_ = ObjectCursor();
    formatCursor_ = ObjectCursor();
}

int Text::GetObjectCount() {
    int count = 0;
    for (const ExtObject* o = firstObject_.get(); o; o = o->GetNext()) ++count;
    return count;
}

void Text::ResetObjectCursor() {
    // The lower end of the selection is used, so the cursor lies before the whole selection
    // whichever way it was made.
    SeekObjectCursor(std::min(caret_, anchor_), &formatCursor_);
}

void Text::ResetEditCursor() {
    // Editing happens at the caret, so the anchor plays no part here.
    SeekObjectCursor(caret_, &editCursor_);
}

}  // namespace Editor
