/*
 * Holds the state formula elements share (geometry, caret, colour, parent) and the default answers
 * of an element that has no parts and takes no editing request. Caret exits climb from child to
 * parent through member pointers until an element handles them or no parent is left. Copying and
 * records carry geometry, caret and colour but not the parent link, which the constructor or
 * SetParent sets.
 */
#include "formula/interface/MEObject.h"

#include <cstdlib>

#include "formula/interface/DrawReset.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

MEObject::MEObject(MEObject* parent) : parent_(parent) {}

MEObject::MEObject(const MEObject& other, MEObject* parent) : parent_(parent) {
    // While the base is being constructed no override of a derived class can run, and the
    // qualified call says so; a derived class has to copy its own parts itself.
    MEObject::CopyBaseFrom(other);
}

MEObject::~MEObject() = default;

bool MEObject::IsFunctionName() const {
    return false;
}
MEObject* MEObject::GetParent() const {
    return parent_;
}
int MEObject::GetX() const {
    return x_;
}
int MEObject::GetY() const {
    return y_;
}
int MEObject::GetWidth() const {
    return width_;
}
int MEObject::GetAscent() const {
    return ascent_;
}
int MEObject::GetDescent() const {
    return descent_;
}
// Goes through the getters, so a class that overrides either extent gets a matching height.
int MEObject::GetHeight() const {
    return GetAscent() + GetDescent();
}

int MEObject::AddAscent(int d) {
    ascent_ += d;
    return d;
}

int MEObject::AddDescent(int d) {
    descent_ += d;
    return d;
}

void MEObject::SetCaret(int caret) {
    caret_ = caret;
}
int MEObject::GetCaret() const {
    return caret_;
}
int MEObject::GetHitWidth() const {
    return hitWidth_;
}

bool MEObject::MoveLeft(bool) {
    return false;
}
bool MEObject::MoveRight(bool) {
    return false;
}
bool MEObject::MoveUp(bool) {
    return false;
}
bool MEObject::MoveDown(bool) {
    return false;
}
bool MEObject::MoveHome(bool) {
    return false;
}
bool MEObject::MoveEnd(bool) {
    return false;
}
bool MEObject::ChildExitLeft(bool) {
    return false;
}
bool MEObject::ChildExitRight(bool) {
    return false;
}

// Elements whose parts are not stacked vertically let the container decide.
bool MEObject::ChildExitUp(bool select) {
    return AskParent(&MEObject::ChildExitUp, select);
}
bool MEObject::ChildExitDown(bool select) {
    return AskParent(&MEObject::ChildExitDown, select);
}
bool MEObject::ChildExitHome(bool select) {
    return CaretTo(0, &MEObject::ChildExitHome, select);
}
bool MEObject::ChildExitEnd(bool select) {
    return CaretTo(1, &MEObject::ChildExitEnd, select);
}

bool MEObject::AskParent(Exit exit, bool select) {
    // A pointer to a virtual member still reaches the override of the parent's class, so one exit
    // can climb through elements of different kinds.
    const bool left = parent_ ? (parent_->*exit)(select) : true;
    if (!select) ResetSelection();
    return left;
}

// With the caret at 1, ChildExitHome moves it to 0 and stops there; called again, it finds the
// caret at 0 and hands the exit to the parent.
bool MEObject::CaretTo(int caret, Exit exit, bool select) {
    if (caret_ != caret) {
        caret_ = caret;
        if (!select) ResetSelection();
        return false;
    }
    if (!parent_) return true;
    (parent_->*exit)(select);
    // The parent's answer is dropped here, whereas AskParent passes it on.
    return false;
}

int MEObject::TypeChar(char16_t, int, const FormulaNotation*) {
    return 0;
}
int MEObject::NewLine(int&) {
    return 0;
}
void MEObject::Backspace() {}
void MEObject::Delete() {}
bool MEObject::InsertCharHere(char16_t, int) {
    return false;
}
int MEObject::NewLineHere(int&) {
    return 0;
}
bool MEObject::BackspaceHere() {
    return false;
}
bool MEObject::DeleteHere() {
    return false;
}
void MEObject::CopySelectionTo(ElementList&) {}
bool MEObject::Paste(ElementList&) {
    return false;
}
bool MEObject::PasteHere(ElementList&) {
    return false;
}

void MEObject::Measure(DeviceContext&, FormulaFontSet&, const FormulaNotation*) {
    width_ = 0;
    ascent_ = 0;
    descent_ = 0;
}

void MEObject::SetPosition(int x, int y) {
    x_ = x;
    y_ = y;
}

// An element the caret has left starts from its beginning when the caret enters it again.
void MEObject::Draw(DeviceContext&, FormulaFontSet&, bool, bool) {
    // CaretToStart reaches the whole subtree, so without the check every nested level would walk
    // all those below it again: for a chain of four elements 4 + 3 + 2 + 1 visits instead of 4.
    if (caret_ == 0 && !DrawReset::SubtreeAtStart()) CaretToStart();
}

void MEObject::GetCaretRect(int& x, int& y, int& height) {
    x = x_;
    y = y_;
    height = GetHeight();
}

COLORREF MEObject::GetColor() const {
    return color_;
}

std::unique_ptr<MEObject> MEObject::Clone() const {
    return nullptr;
}

SelectionMarks* MEObject::HeldMarks() {
    return nullptr;
}

void MEObject::SetParent(MEObject* parent) {
    parent_ = parent;
}

int MEObject::GetChildCount() const {
    return 0;
}

MEObject* MEObject::GetChild(int) const {
    return nullptr;
}

int MEObject::GetAnchor() const {
    // Equal to the caret, so comparing the two shows an empty selection.
    return GetCaret();
}

MESequence* MEObject::GetScript(Script) const {
    return nullptr;
}

void MEObject::CaretBeforeExponent() {
    CaretToStart();
}

void MEObject::TakeScripts(std::unique_ptr<MEObject>, std::unique_ptr<MEObject>) {}

bool MEObject::IsDifferent(const MEObject& other) const {
    return !other.IsEqual(*this);
}

// The parent and the selection marks stay the element's own, since they describe where it is held
// and not what it looks like.
void MEObject::CopyBaseFrom(const MEObject& other) {
    width_ = other.GetWidth();
    ascent_ = other.GetAscent();
    descent_ = other.GetDescent();
    caret_ = other.GetCaret();
    hitWidth_ = other.GetHitWidth();
    color_ = other.GetColor();
    x_ = other.GetX();
    y_ = other.GetY();
}

// LoadBase needs the same layout flag and field order: nothing written here tells whether the
// fields are present.
bool MEObject::SaveBase(RecordWriter& writer, int, bool layout) const {
    if (layout) {
        for (int v : {x_, y_, width_, ascent_, descent_, caret_, hitWidth_}) writer.I32(v);
        writer.Color(color_);
    }
    return writer.Ok();
}

bool MEObject::LoadBase(RecordReader& reader, int, bool layout) {
    if (!layout) return reader.Ok();
    // Values wait in locals until the last check has passed, so a bad record cannot leave the
    // element half changed.
    int geometry[5];
    for (int& v : geometry) v = reader.I32();
    const int caret = reader.I32();
    const int hitWidth = reader.I32();
    const COLORREF color = reader.Color();
    for (int v : geometry) {
        // Widened before abs because -2147483648 has no positive counterpart in int. A magnitude
        // of exactly kMaxCoordinate, 268435456, still passes.
        if (std::abs(static_cast<long long>(v)) > kMaxCoordinate) reader.Fail();
    }
    if (std::abs(static_cast<long long>(hitWidth)) > kMaxCoordinate) reader.Fail();
    // One test covers both a failed read and a value out of range.
    if (!reader.Ok()) return false;
    x_ = geometry[0];
    y_ = geometry[1];
    width_ = geometry[2];
    ascent_ = geometry[3];
    descent_ = geometry[4];
    caret_ = caret;
    hitWidth_ = hitWidth;
    color_ = color;
    return true;
}
