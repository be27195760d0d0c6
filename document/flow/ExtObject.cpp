/*
 * Supplies the shared part of embedded objects: the owning chain to the next object, stored
 * geometry, hit rectangles and the base of the saved record. Derived classes replace the virtual
 * getters where their sizes differ, and the rectangle code goes through those getters to follow
 * them. The second half answers the caret and key operations for objects that have no inside to
 * edit.
 */
#include "document/flow/ExtObject.h"

#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace Editor {

ExtObject::ExtObject() = default;

// The move assignment detaches the following object before the current one is deleted, so each
// destructor in the loop finds an empty link and does not recurse.
ExtObject::~ExtObject() {
    // Unlink the chain one object at a time: a paragraph may hold many thousands of objects.
    std::unique_ptr<ExtObject> rest = std::move(next_);
    while (rest) rest = std::move(rest->next_);
}

int ExtObject::IsScribed() const {
    return 0;
}
int ExtObject::IsEditable() const {
    return 0;
}
void ExtObject::SetDistanceToNext(int distance) {
    distanceToNext_ = distance;
}
int ExtObject::GetDistanceToNext() const {
    return distanceToNext_;
}

// To insert B between A and C, link B to A and hand the returned C to B; ignoring the result
// destroys C and everything after it. Distances are not adjusted here.
std::unique_ptr<ExtObject> ExtObject::SetNext(std::unique_ptr<ExtObject> next) {
    std::unique_ptr<ExtObject> previous = std::move(next_);
    next_ = std::move(next);
    return previous;
}

ExtObject* ExtObject::GetNext() const {
    return next_.get();
}
// Leaves the link null but the distance unchanged.
std::unique_ptr<ExtObject> ExtObject::TakeNext() {
    return std::move(next_);
}
void ExtObject::SetSelected(int selected) {
    selected_ = selected;
}
int ExtObject::IsSelected() const {
    return selected_;
}
int ExtObject::GetWidth() const {
    return width_;
}
int ExtObject::GetAscent() const {
    return ascent_;
}
int ExtObject::GetDescent() const {
    return descent_;
}
int ExtObject::GetHeight() const {
    return GetAscent() + GetDescent();
}
void ExtObject::AddAscent(int d) {
    ascent_ += d;
}
void ExtObject::AddDescent(int d) {
    descent_ += d;
}
int ExtObject::GetX() const {
    return x_;
}
int ExtObject::GetY() const {
    return y_;
}
int ExtObject::GetWrapIndent() const {
    return 5;
}
int ExtObject::GetHitInsetY() const {
    return 0;
}
int ExtObject::GetHitMarginY() const {
    return 6;
}

// Right and bottom lie one past the last pixel, as usual for a RECT.
void ExtObject::GetRectAt(int x, int y, RECT* out) const {
    out->left = x;
    out->top = y;
    out->right = x + GetWidth();
    out->bottom = y + GetHeight();
}

void ExtObject::GetRect(RECT* out) const {
    GetRectAt(x_, y_, out);
}

// With the default margin 6 and inset 0, an object 20 high at y 100 is hit from 94 to 126. Left
// and right are not widened, and an inset larger than the margin shrinks the rectangle.
void ExtObject::GetHitRectAt(DeviceContext*, int x, int y, RECT* out) const {
    const int grow = GetHitMarginY() - GetHitInsetY();
    GetRectAt(x, y, out);
    out->top -= grow;
    out->bottom += grow;
}

// Returns 1 on success and 0 on failure. The cast keeps the bit pattern, so the signed read in
// Load gets a negative distance back unchanged.
int ExtObject::Save(RecordWriter& writer, int, int) const {
    return writer.U32(static_cast<uint32_t>(distanceToNext_)) ? 1 : 0;
}

// The distance is stored only after a successful read, so a short stream leaves the old value.
int ExtObject::Load(RecordReader& reader, const std::u16string&, int, int) {
    const int32_t distance = reader.I32();
    if (!reader.Ok()) return 0;
    distanceToNext_ = distance;
    return 1;
}

// Reads through the virtual getters, so sizes that a derived class computes are copied as plain
// values. The resize mode is not copied.
void ExtObject::CopyBaseFrom(const ExtObject& other) {
    distanceToNext_ = other.GetDistanceToNext();
    selected_ = other.IsSelected();
    width_ = other.GetWidth();
    ascent_ = other.GetAscent();
    descent_ = other.GetDescent();
    x_ = other.GetX();
    y_ = other.GetY();
}

void ExtObject::SetResizeMode(int mode) {
    resizeMode_ = mode;
}

// An ordinary object has nothing to leave out, so undo keeps a full copy.
std::unique_ptr<ExtObject> ExtObject::CloneForUndo() const {
    return Clone(nullptr);
}

// Without a caption there is no owner to record.
void ExtObject::SetOwnerLayout(Layout*) {}

// --- Objects without a caret of their own.

int InertExtObject::HasSelection(int) const {
    return 0;
}
// Every move reports that the caret leaves at once, so the caret steps over the object as over one
// character.
int InertExtObject::MoveLeft(int) {
    return 1;
}
int InertExtObject::MoveRight(int) {
    return 1;
}
int InertExtObject::MoveUp(int) {
    return 1;
}
int InertExtObject::MoveDown(int) {
    return 1;
}
int InertExtObject::MoveHome(int) {
    return 1;
}
int InertExtObject::MoveEnd(int) {
    return 1;
}
void InertExtObject::CaretToStart() {}
void InertExtObject::CaretToEnd() {}
void InertExtObject::TypeChar(char16_t, int, int, const FormulaNotation*, EditorOperation*) {}
// The pointer may be null when the caller does not need the answer.
void InertExtObject::NewLine(int* handled) {
    if (handled) *handled = 0;
}
// Asks the caller to remove the whole object, as nothing inside can be deleted.
int InertExtObject::Backspace() {
    return 1;
}
int InertExtObject::Delete() {
    return 1;
}

// The caret stands at the object's top-left corner and spans its full height.
void InertExtObject::GetCaretRect(int* x, int* y, int* height) {
    *x = GetX();
    *y = GetY();
    *height = GetAscent() + GetDescent();
}

// Same caret as above, but relative to the object's corner, hence the zero offsets.
void InertExtObject::GetCaretOffset(DeviceContext*, int* dx, int* dy, int* height, int) {
    *dx = 0;
    *dy = 0;
    *height = GetAscent() + GetDescent();
}

void InertExtObject::HitTest(DeviceContext*, int, int, int, int) {}
void InertExtObject::SelectAll() {
    SetSelected(1);
}
void InertExtObject::Deselect() {
    SetSelected(0);
}
// Stays 0 even after SelectAll, which sets only the selected flag; callers must ask IsSelected
// instead.
int InertExtObject::IsAllSelected() const {
    return 0;
}
// Never empty, so it is not taken for an object with no content left.
int InertExtObject::IsEmpty() const {
    return 0;
}

}  // namespace Editor
