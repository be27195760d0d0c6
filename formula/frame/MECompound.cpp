/*
 * Does what formula elements built from child parts have in common, and asks the shape table and
 * the deriving class only for the differences. Commands travel down the caret path: with the caret
 * in a part the part gets them, and with caret_ at 0, before the element, they go to the parent.
 * Coming back up, a part that the caret leaves calls a ChildExit method, and a request made at a
 * part's own caret arrives in a Here method. caret_ numbers parts from 1 in caret order while
 * parts_ is in storage order, so conversions go through GetPart and GetPartNumber. Code that adds
 * or takes out parts must keep marks_ in step, since the selection operations visit only marked
 * parts.
 */
#include "formula/frame/MECompound.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "formula/glyphs/FormulaFontSet.h"
#include "formula/interface/DrawReset.h"
#include "formula/interface/ElementLimits.h"
#include "formula/record/ElementRecord.h"
#include "formula/row/MESequence.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

using Compound::ExitAction;
using Compound::ExitKind;
using Compound::Here;
using Compound::HereRule;

namespace {

using ParentExitCall = bool (MEObject::*)(bool);

// The parent's exit of each kind, by ExitKind.
constexpr ParentExitCall kParentExits[Compound::kExitKinds] = {
    &MEObject::ChildExitLeft, &MEObject::ChildExitRight, &MEObject::ChildExitUp,
    &MEObject::ChildExitDown, &MEObject::ChildExitHome,  &MEObject::ChildExitEnd,
};

// Calling through the returned pointer still dispatches virtually, so the parent's own override
// answers.
ParentExitCall ParentExitOf(ExitKind kind) {
    // The enum value is the index, so the order of kParentExits must follow the order of the
    // ExitKind values.
    return kParentExits[static_cast<size_t>(kind)];
}

// A part's selection counts with whatever is selected inside the element at its caret.
bool PartHasSelection(const MEObject& part) {
    // A part need not be a row, since a PartMaker may supply another kind; such a part answers
    // with its plain HasSelection.
    const auto* row = dynamic_cast<const MESequence*>(&part);
    return row ? row->HasSelectionDeep(true) : part.HasSelection();
}

}  // namespace

// With no maker, each part the shape asks for becomes an empty row.
MECompound::MECompound(MEObject* parent, const Compound::CompoundShape& shape)
    : MECompound(parent, shape, nullptr) {}

// The shape is held by address and shared with copies, so it must outlive them all. makePart runs
// while the element is still being constructed, before the deriving class's constructor body, so
// it may store the pointer it is given but must not count on that class's state.
MECompound::MECompound(MEObject* parent, const Compound::CompoundShape& shape, PartMaker makePart)
    : MEObject(parent), shape_(&shape) {
    parts_.reserve(static_cast<size_t>(shape.parts));
    for (int i = 0; i < shape.parts; ++i) {
        std::unique_ptr<MEObject> part = makePart ? makePart(i, this) : nullptr;
        if (!part) part = std::make_unique<MESequence>(this);
        // The mark is registered while part still owns the object; after the move in the next step
        // the pointer is null.
        marks_.Add(*part, *this);
        parts_.push_back(std::move(part));
    }
}

// The marks are built afresh from the copies, because those of the other element refer to its own
// parts.
MECompound::MECompound(const MECompound& other, MEObject* parent)
    : MEObject(other, parent), shape_(other.shape_) {
    parts_.reserve(other.parts_.size());
    for (const auto& part : other.parts_) {
        std::unique_ptr<MEObject> copy = part->Clone();
        // A part is never missing; one that cannot be copied leaves an empty row.
        if (!copy) copy = std::make_unique<MESequence>(this);
        // The clone must point at this element before use, or its exits and requests would not
        // arrive here.
        copy->SetParent(this);
        marks_.Add(*copy, *this);
        parts_.push_back(std::move(copy));
    }
}

// Popped by hand, because the standard leaves open in which order a vector destroys its elements.
MECompound::~MECompound() {
    // The parts go in reverse storage order.
    while (!parts_.empty()) parts_.pop_back();
}

// Ownership stays here. The null for an index out of range is relied upon: in a run of rows
// GetPart(0) asks for index -1 and so finds no part.
MEObject* MECompound::StoredPart(int storageIndex) const {
    if (storageIndex < 0 || storageIndex >= static_cast<int>(parts_.size())) return nullptr;
    return parts_[static_cast<size_t>(storageIndex)].get();
}

int MECompound::GetChildCount() const {
    return StoredPartCount();
}

MEObject* MECompound::GetChild(int i) const {
    return StoredPart(i);
}

// Each row goes in by way of the caret: the caret is put on the receiving part and the ordinary
// Paste does the rest. A null row is skipped and its part left as it was.
void MECompound::TakeScripts(std::unique_ptr<MEObject> base, std::unique_ptr<MEObject> exponent) {
    constexpr int kExponentHeld = 0;
    constexpr int kBaseHeld = 1;
    auto pasteInto = [this](int held, std::unique_ptr<MEObject> row) {
        if (!row) return;
        // The receiving part must be in the caret order. A part outside it has number 0, the place
        // before the element, from where Paste turns to the parent.
        SetCaret(GetPartNumber(held));
        ElementList one;
        one.push_back(std::move(row));
        Paste(one);
    };
    // The base goes first, so that the caret ends in the exponent when both are given.
    pasteInto(kBaseHeld, std::move(base));
    pasteInto(kExponentHeld, std::move(exponent));
}

// The cast is unchecked: the caller must know that the part exists and is a MESequence. ReadPart,
// which cannot know, tests with dynamic_cast instead.
MESequence& MECompound::Row(int storageIndex) const {
    return static_cast<MESequence&>(*StoredPart(storageIndex));
}

// The index is clamped rather than refused: with 3 parts, 7 appends and -2 inserts at the front.
// caret_ is not adjusted, so in a run of rows a caller inserting at or before the caret's part
// must set the caret itself.
void MECompound::InsertPart(int storageIndex, std::unique_ptr<MEObject> part) {
    if (!part) return;
    part->SetParent(this);
    marks_.Add(*part, *this);
    const int at = std::clamp(storageIndex, 0, StoredPartCount());
    parts_.insert(parts_.begin() + at, std::move(part));
}

// The caller always gets back what this element does not keep: the old part after a replacement,
// or the part it passed in when the index is out of range. The old part still has its parent
// pointer set to this element.
std::unique_ptr<MEObject> MECompound::ReplacePart(int storageIndex,
                                                  std::unique_ptr<MEObject> part) {
    if (!part || storageIndex < 0 || storageIndex >= StoredPartCount()) return part;
    part->SetParent(this);
    marks_.Add(*part, *this);
    // After the swap, part holds the old part, which is the one whose mark has to go.
    std::swap(parts_[static_cast<size_t>(storageIndex)], part);
    marks_.Remove(*part);
    return part;
}

// The marks go with the parts, which now belong to the caller. The element is left without parts
// until new ones are inserted, and caret_ keeps its value.
std::vector<std::unique_ptr<MEObject>> MECompound::TakeAllParts() {
    marks_.Clear();
    return std::exchange(parts_, {});
}

// The gap closes, so later parts move down one index: after part 1 of 3 is taken, the former part
// 2 is part 1. As with InsertPart, the caret is left to the caller.
std::unique_ptr<MEObject> MECompound::TakePart(int storageIndex) {
    if (storageIndex < 0 || storageIndex >= StoredPartCount()) return nullptr;
    std::unique_ptr<MEObject> part = std::move(parts_[static_cast<size_t>(storageIndex)]);
    parts_.erase(parts_.begin() + storageIndex);
    marks_.Remove(*part);
    return part;
}

// The marks are cleared before the parts are destroyed, so that none is left naming a dead part.
void MECompound::RemoveAllParts() {
    marks_.Clear();
    while (!parts_.empty()) parts_.pop_back();
}

// Outside a run of rows only the parts in the caret order count, which can be fewer than are
// stored.
int MECompound::GetPartCount() const {
    return shape_->rowArray ? StoredPartCount() : CaretOrder().Count();
}

// k counts from 1, and 0 or a number past the end gives null. With a caret order of {2, 0},
// GetPart(1) is stored part 2, GetPart(2) is stored part 0 and GetPart(3) is null.
MEObject* MECompound::GetPart(int k) const {
    if (shape_->rowArray) return StoredPart(k - 1);
    const Compound::PartList& order = CaretOrder();
    if (k < 1 || k > order.Count()) return nullptr;
    return StoredPart(order[k - 1]);
}

// The inverse of GetPart: with a caret order of {2, 0}, storage index 0 gives 2. Index 1, which
// the caret does not visit, gives 0, the same number as the place before the element.
int MECompound::GetPartNumber(int storageIndex) const {
    if (shape_->rowArray) return StoredPart(storageIndex) ? storageIndex + 1 : 0;
    const Compound::PartList& order = CaretOrder();
    for (int k = 1; k <= order.Count(); ++k) {
        if (order[k - 1] == storageIndex) return k;
    }
    return 0;
}

// --- Caret movement: inside a part the part moves; before the element the parent row does.

bool MECompound::MoveLeft(bool select) {
    if (MEObject* part = ActivePart()) return part->MoveLeft(select);
    return ParentExit(ExitKind::kLeft, select);
}

// From before the element, Right enters its first part at the start; extending, the selection
// grows over the whole element instead.
bool MECompound::MoveRight(bool select) {
    if (MEObject* part = ActivePart()) return part->MoveRight(select);
    // An element without parts has nothing to enter and is passed over; the GetPart(1) below
    // depends on that case having left here.
    if (select || GetPartCount() == 0) return ParentExit(ExitKind::kRight, select);
    caret_ = 1;
    GetPart(1)->CaretToStart();
    return false;
}

bool MECompound::MoveUp(bool select) {
    if (MEObject* part = ActivePart()) return part->MoveUp(select);
    return ParentExit(ExitKind::kUp, select);
}

bool MECompound::MoveDown(bool select) {
    if (MEObject* part = ActivePart()) return part->MoveDown(select);
    return ParentExit(ExitKind::kDown, select);
}

bool MECompound::MoveHome(bool select) {
    if (MEObject* part = ActivePart()) return part->MoveHome(select);
    return ParentExit(ExitKind::kHome, select);
}

bool MECompound::MoveEnd(bool select) {
    if (MEObject* part = ActivePart()) return part->MoveEnd(select);
    return ParentExit(ExitKind::kEnd, select);
}

// In this and the five exits that follow, caret_ still names the part being left, and TakeExit
// picks its step by it.
bool MECompound::ChildExitLeft(bool select) {
    return TakeExit(ExitKind::kLeft, select);
}
bool MECompound::ChildExitRight(bool select) {
    return TakeExit(ExitKind::kRight, select);
}
bool MECompound::ChildExitUp(bool select) {
    return TakeExit(ExitKind::kUp, select);
}
bool MECompound::ChildExitDown(bool select) {
    return TakeExit(ExitKind::kDown, select);
}
bool MECompound::ChildExitHome(bool select) {
    return TakeExit(ExitKind::kHome, select);
}
bool MECompound::ChildExitEnd(bool select) {
    return TakeExit(ExitKind::kEnd, select);
}

// Leaves this element as if it were itself a child being left. With no parent there is nowhere to
// go and the answer is true, whereas a move settled inside the element answers false.
bool MECompound::ParentExit(ExitKind kind, bool select) {
    return parent_ ? (parent_->*ParentExitOf(kind))(select) : true;
}

// The step is looked up by direction and by caret. If the Right row holds "enter the start of part
// 2" at caret 1, leaving part 1 to the right sets caret_ to 2 and puts the caret at the start of
// that part.
bool MECompound::TakeExit(ExitKind kind, bool select) {
    const Compound::ExitRow& row = Exits()[kind];
    // The table has entries for carets 0 to kMaxParts. A run of rows can be longer than that, and
    // there the caret stays unless the class overrides the exit.
    const Compound::ExitStep step = caret_ >= 0 && caret_ <= Compound::kMaxParts
                                        ? row.byCaret[static_cast<size_t>(caret_)]
                                        : Compound::Stay();
    // Null when the step names no part; the cases that enter a part test for it before they change
    // caret_, so a missing target leaves the caret where it was.
    MEObject* target = GetPart(step.part);
    switch (step.action) {
        case ExitAction::kParent:
            return ParentExit(kind, select);
        case ExitAction::kParentReset:
            return AskParent(ParentExitOf(kind), select);
        case ExitAction::kParentEnd:
            if (!parent_) return true;
            // The parent's answer is dropped: the exit counts as settled once a parent has been
            // asked.
            ParentExit(kind, select);
            return false;
        case ExitAction::kBefore:
            caret_ = 0;
            return false;
        case ExitAction::kBeforeReset:
            caret_ = 0;
            // While extending, the selection must survive the step, so it is reset only for a
            // plain move.
            if (!select) ResetSelection();
            return false;
        case ExitAction::kEnterStartUnlessSelect:
            // Extending leaves the element instead of entering the part; a plain move goes on as
            // kEnterStart.
            if (select) return ParentExit(kind, select);
            [[fallthrough]];
        case ExitAction::kEnterStart:
            if (!target) return false;
            caret_ = step.part;
            target->CaretToStart();
            return false;
        case ExitAction::kEnterEnd:
            if (!target) return false;
            caret_ = step.part;
            target->CaretToEnd();
            return false;
        case ExitAction::kKeep:
            if (!target) return false;
            // Unlike the entering cases this does not move the caret inside the target, which
            // resumes at the position it last had.
            caret_ = step.part;
            if (!select) ResetSelection();
            return false;
        case ExitAction::kStay:
            break;
    }
    return false;
}

// The parts are sent to their starts too, not just the one the caret was in.
void MECompound::CaretToStart() {
    caret_ = 0;
    ForEachPart([](MEObject& part) { part.CaretToStart(); });
}

void MECompound::CaretToEnd() {
    // For an element without parts this is 0, the place before it.
    caret_ = GetPartCount();
    ForEachPart([](MEObject& part) { part.CaretToEnd(); });
}

// --- Editing: routed into the active part, or handed to the parent row before the element.

void MECompound::ApplyDivisionSign(const FormulaNotation* notation) {
    ForEachPart([notation](MEObject& part) { part.ApplyDivisionSign(notation); });
}

// The part gets no notation: the division sign is the business of the row the key reached
// first.
int MECompound::TypeChar(char16_t ch, int style, const FormulaNotation*) {
    if (MEObject* part = ActivePart()) return part->TypeChar(ch, style, nullptr);
    return parent_ && parent_->InsertCharHere(ch, style) ? 1 : 0;
}

int MECompound::NewLine(int& handled) {
    // Cleared first, so that the caller reads 0 when nobody takes the key.
    handled = 0;
    if (MEObject* part = ActivePart()) return part->NewLine(handled);
    return parent_ ? parent_->NewLineHere(handled) : 0;
}

void MECompound::Backspace() {
    if (MEObject* part = ActivePart()) {
        part->Backspace();
    } else if (parent_) {
        parent_->BackspaceHere();
    }
}

void MECompound::Delete() {
    if (MEObject* part = ActivePart()) {
        part->Delete();
    } else if (MEObject* first = GetPart(1); first && shape_->deleteIntoFirstPart) {
        // The content of the first part is deleted from in front of the element, and caret_ stays
        // 0.
        first->Delete();
    } else if (parent_) {
        // The row may delete this element: nothing here is touched afterwards.
        parent_->DeleteHere();
    }
}

// The gate for the Here requests that come up from a part. Under kParentBeforeElement a request is
// passed on at caret 0 but stops here at caret 2; kParentAlways passes it on at either.
bool MECompound::HandsOn(Here request) const {
    // The Here methods use parent_ without a test of their own once this function has answered
    // true.
    if (!parent_) return false;
    switch (shape_->here[request]) {
        case HereRule::kParentBeforeElement:
            return caret_ == 0;
        case HereRule::kParentAlways:
            return true;
        case HereRule::kIgnore:
            break;
    }
    return false;
}

bool MECompound::InsertCharHere(char16_t ch, int style) {
    return HandsOn(Here::kInsertChar) && parent_->InsertCharHere(ch, style);
}

// When the request stops here, handled keeps the value the caller gave it.
int MECompound::NewLineHere(int& handled) {
    return HandsOn(Here::kNewLine) ? parent_->NewLineHere(handled) : 0;
}

// No row of this element goes away; whatever the parent row does concerns its own children.
bool MECompound::BackspaceHere() {
    if (HandsOn(Here::kBackspace)) parent_->BackspaceHere();
    return false;
}

bool MECompound::DeleteHere() {
    if (HandsOn(Here::kDelete)) parent_->DeleteHere();
    return false;
}

// The element is owned by this call, so with neither an active part nor a parent it is destroyed
// on return.
bool MECompound::InsertObject(std::unique_ptr<MEObject> element) {
    if (MEObject* part = ActivePart()) return part->InsertObject(std::move(element));
    return parent_ && parent_->InsertObjectHere(std::move(element));
}

// An element that is not handed on is dropped.
bool MECompound::InsertObjectHere(std::unique_ptr<MEObject> element) {
    return HandsOn(Here::kInsertObject) && parent_->InsertObjectHere(std::move(element));
}

// Before an element of one part its part is copied; before one of several nothing is.
int MECompound::CopySelection(std::unique_ptr<MESequence>& out) {
    if (MEObject* part = ActivePart()) return part->CopySelection(out);
    if (GetPartCount() == 1) return GetPart(1)->CopySelection(out);
    return 0;
}

bool MECompound::Insert(MEObjectParameter request) {
    if (MEObject* part = ActivePart()) return part->Insert(std::move(request));
    return parent_ && parent_->InsertHere(std::move(request));
}

bool MECompound::InsertHere(MEObjectParameter request) {
    return HandsOn(Here::kInsert) && parent_->InsertHere(std::move(request));
}

void MECompound::CopySelectionTo(ElementList& list) {
    MEObject* part = ActivePart();
    // The list gains nothing before the element, or for a shape without copyToActivePart.
    if (part && shape_->copyToActivePart) part->CopySelectionTo(list);
}

bool MECompound::Paste(ElementList& list) {
    if (MEObject* part = ActivePart()) return part->Paste(list);
    return parent_ && parent_->PasteHere(list);
}

bool MECompound::PasteHere(ElementList& list) {
    return HandsOn(Here::kPaste) && parent_->PasteHere(list);
}

// --- Selection and the operations on every part.

// Only the marked parts can hold a selection.
bool MECompound::HasSelection() const {
    return selectionMarked_ && marks_.AnyMarked([this](const MEObject& part) {
        return IsPartInUse(part) && PartHasSelection(part);
    });
}

// The request climbs to the element without a parent and clearing starts there, so a selection
// outside this element goes as well.
void MECompound::ResetSelection() {
    if (parent_) {
        parent_->ResetSelection();
    } else {
        ClearSelection();
    }
}

void MECompound::ClearSelection() {
    // An unmarked element ends the descent, so that clearing visits only the marked branches.
    if (!selectionMarked_) return;
    marks_.ForEachMarked([this](MEObject& part) {
        if (IsPartInUse(part)) part.ClearSelection();
    });
    // A part out of use keeps what it holds, and its mark.
    selectionMarked_ = marks_.AnyMarked();
}

// Only the carets inside the marked parts move; caret_ keeps naming the same part. The same holds
// for CaretToSelectionEnd.
void MECompound::CaretToSelectionStart() {
    if (!selectionMarked_) return;
    marks_.ForEachMarked([this](MEObject& part) {
        if (IsPartInUse(part)) part.CaretToSelectionStart();
    });
}

void MECompound::CaretToSelectionEnd() {
    if (!selectionMarked_) return;
    marks_.ForEachMarked([this](MEObject& part) {
        if (IsPartInUse(part)) part.CaretToSelectionEnd();
    });
}

// The general answer; a class that puts parts out of use must answer for them, and the selection
// operations then pass over those parts.
bool MECompound::IsPartInUse(const MEObject&) const {
    return true;
}

void MECompound::RecognizeFunctionNames(const FormulaNotation* notation) {
    ForEachPart([notation](MEObject& part) { part.RecognizeFunctionNames(notation); });
}

void MECompound::UnwrapSoleBrackets() {
    ForEachPart([](MEObject& part) { part.UnwrapSoleBrackets(); });
}

// Before the element the caret is drawn at its left edge over its full height.
void MECompound::GetCaretRect(int& x, int& y, int& height) {
    if (MEObject* part = ActivePart()) {
        part->GetCaretRect(x, y, height);
        return;
    }
    MEObject::GetCaretRect(x, y, height);
}

void MECompound::SetColor(COLORREF color) {
    color_ = color;
    ForEachPart([color](MEObject& part) { part.SetColor(color); });
}

// --- Records: the tag, the base fields with layout, the class fields, then the parts.

bool MECompound::WriteFields(RecordWriter& writer, int, bool) const {
    // There are no class fields to write here. A class that adds some must read them back in
    // ReadFields in the same order.
    return writer.Ok();
}

bool MECompound::ReadFields(RecordReader& reader, int, bool) {
    return reader.Ok();
}

// Fills a part that already exists; a missing part, or one that is not a row, fails the reader. A
// class with other kinds of parts has to read those itself.
bool MECompound::ReadPart(int storageIndex, RecordReader& reader, int version, bool layout) {
    auto* row = dynamic_cast<MESequence*>(StoredPart(storageIndex));
    if (!row) {
        reader.Fail();
        return false;
    }
    // The row is emptied first, so that nothing it held before is mixed with what the record
    // brings.
    row->RemoveAll();
    return ElementRecord::ReadRow(reader, *row, version, layout);
}

// The record has an order of its own, apart from the caret order. Save and Load both walk it, so
// changing it changes the stored format.
int MECompound::RecordPartCount() const {
    return shape_->rowArray ? StoredPartCount() : RecordOrder().Count();
}

int MECompound::RecordPartAt(int i) const {
    return shape_->rowArray ? i : RecordOrder()[i];
}

// No count of parts is written here: on loading, the number comes from the shape or, for a run of
// rows, from the class fields. Those fields must therefore come before the parts.
bool MECompound::Save(RecordWriter& writer, int version, bool layout) const {
    ElementRecord::WriteOpening(writer, *this, shape_->tag, version, layout);
    WriteFields(writer, version, layout);
    for (int i = 0; i < RecordPartCount(); ++i) {
        if (!StoredPart(RecordPartAt(i))->Save(writer, version, layout)) return false;
    }
    return writer.Ok();
}

// A run of rows learns its length from the class fields, which make the rows the record then
// fills.
bool MECompound::Load(RecordReader& reader, int version, bool layout) {
    if (!LoadBase(reader, version, layout)) return false;
    if (!ReadFields(reader, version, layout)) {
        // A class may refuse its fields although the reading itself succeeded; failing the reader
        // makes the refusal visible to whoever goes on reading.
        reader.Fail();
        return false;
    }
    for (int i = 0; i < RecordPartCount(); ++i) {
        if (!ReadPart(RecordPartAt(i), reader, version, layout)) return false;
    }
    // The stored caret must name a part the caret walks, or stand before the element.
    return ElementRecord::CheckPartCaret(reader, *this, GetPartCount());
}

// --- Comparison and search.

int MECompound::ComputeHash() const {
    // Unsigned, so that the sum wraps at 32 bits as it is meant to.
    uint32_t hash = 0;
    // A sum takes no account of order: two elements with the same parts exchanged have the same
    // hash. Equal hashes therefore do not prove equality, which IsEqual has to decide.
    ForEachPart([&hash](MEObject& part) { hash += static_cast<uint32_t>(part.ComputeHash()); });
    return static_cast<int>(hash);
}

// A class must compare here whatever its parts do not show: a grid of 2 x 3 and one of 3 x 2 both
// store 6 parts and differ only in their fields.
bool MECompound::SameFields(const MECompound&) const {
    return true;
}

bool MECompound::IsEqual(const MEObject& other) const {
    if (other.GetType() != GetType()) return false;
    const auto* same = dynamic_cast<const MECompound*>(&other);
    // The sizes must agree before the loop, which uses one index for both lists.
    if (!same || same->parts_.size() != parts_.size() || !SameFields(*same)) return false;
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (parts_[i]->IsDifferent(*same->parts_[i])) return false;
    }
    return true;
}

// Follows the steps of IsEqual, but each part is matched against the pattern's part at the same
// storage index, with matchCase handed down.
bool MECompound::Matches(const MEObject& pattern, bool matchCase) const {
    if (pattern.GetType() != GetType()) return false;
    const auto* same = dynamic_cast<const MECompound*>(&pattern);
    if (!same || same->parts_.size() != parts_.size() || !SameFields(*same)) return false;
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (!parts_[i]->Matches(*same->parts_[i], matchCase)) return false;
    }
    return true;
}

// Searches inside the parts only and does not test the element itself. The order decides which hit
// is first: storage order for a run of rows, otherwise the findOrder of the shape.
MEObject* MECompound::FindFirstOfType(int type) {
    if (shape_->rowArray) {
        for (const auto& part : parts_) {
            if (MEObject* found = part->FindFirstOfType(type)) return found;
        }
        return nullptr;
    }
    for (int index : shape_->findOrder) {
        if (MEObject* found = StoredPart(index)->FindFirstOfType(type)) return found;
    }
    return nullptr;
}

// The active part is asked before the element tests itself, so the innermost match on the caret
// path wins.
MEObject* MECompound::GetActiveOfType(int type) {
    if (MEObject* part = ActivePart()) {
        if (MEObject* found = part->GetActiveOfType(type)) return found;
    }
    return GetType() == type ? this : nullptr;
}

// The parts are searched in caret order from the part the caret is in (before the element
// counts as before part 1) or from the first part on that side; a hit with select leaves the
// caret in the part where it lies.
MEObject* MECompound::FindNext(const MEObject& pattern, bool forward, bool matchCase, bool select,
                               bool fromCaret) {
    // Backwards from before the element nothing inside it precedes the caret.
    if (!forward && caret_ == 0) return nullptr;
    // The element as a whole comes before its parts, and such a hit leaves caret_ unchanged even
    // with select.
    if (pattern.IsEqual(*this)) return this;
    const int n = GetPartCount();
    const int step = forward ? 1 : -1;
    // With 3 parts and fromCaret, caret 0 forwards starts at part 1, and caret 2 backwards tries
    // part 2 and then part 1. Without fromCaret a backward search starts at part 3. The max keeps
    // the bounds of clamp in order when there are no parts, and the loop then does not run.
    int k = fromCaret ? std::clamp(caret_, 1, std::max(n, 1)) : (forward ? 1 : n);
    for (; k >= 1 && k <= n; k += step) {
        MEObject* found = GetPart(k)->FindNext(pattern, forward, matchCase, select, fromCaret);
        if (found) {
            if (select) caret_ = k;
            return found;
        }
    }
    return nullptr;
}

// --- Table commands go to the active part; before the element there is none to take them.

bool MECompound::AppendColumn() {
    return AskActive([](MEObject& p) { return p.AppendColumn(); }, false);
}
bool MECompound::AppendRow() {
    return AskActive([](MEObject& p) { return p.AppendRow(); }, false);
}
bool MECompound::InsertColumn(int index) {
    return AskActive([index](MEObject& p) { return p.InsertColumn(index); }, false);
}
bool MECompound::InsertRow(int index) {
    return AskActive([index](MEObject& p) { return p.InsertRow(index); }, false);
}
bool MECompound::RemoveColumn(int index) {
    return AskActive([index](MEObject& p) { return p.RemoveColumn(index); }, false);
}
bool MECompound::RemoveRow(int index) {
    return AskActive([index](MEObject& p) { return p.RemoveRow(index); }, false);
}
void MECompound::TableCommand(int command, int column, int row) {
    if (MEObject* part = ActivePart()) part->TableCommand(command, column, row);
}
// The queries take the same path as the commands, so they speak for the element that would receive
// the command.
bool MECompound::CanAppendColumn() const {
    return AskActive([](MEObject& p) { return p.CanAppendColumn(); }, false);
}
bool MECompound::CanAppendRow() const {
    return AskActive([](MEObject& p) { return p.CanAppendRow(); }, false);
}
bool MECompound::CanInsertColumn() const {
    return AskActive([](MEObject& p) { return p.CanInsertColumn(); }, false);
}
bool MECompound::CanInsertRow() const {
    return AskActive([](MEObject& p) { return p.CanInsertRow(); }, false);
}
bool MECompound::CanRemoveColumn() const {
    return AskActive([](MEObject& p) { return p.CanRemoveColumn(); }, false);
}
bool MECompound::CanRemoveRow() const {
    return AskActive([](MEObject& p) { return p.CanRemoveRow(); }, false);
}
bool MECompound::IsTableCommandAvailable(int command) const {
    return AskActive([command](MEObject& p) { return p.IsTableCommandAvailable(command); }, false);
}

// --- Helpers of the classes' geometry.

void MECompound::BuildReducedFonts(FormulaFontSet& out, const FormulaFontSet& fonts,
                                   double factor) {
    LOGFONTW first;
    LOGFONTW second;
    fonts.GetAt(0, first);
    fonts.GetAt(1, second);
    // The cast cuts towards zero and keeps the sign, which in a LOGFONTW tells character height
    // from cell height: -15 at a factor of 0.5 becomes -7. The other font attributes carry over
    // unchanged.
    first.lfHeight = static_cast<int32_t>(first.lfHeight * factor);
    second.lfHeight = static_cast<int32_t>(second.lfHeight * factor);
    out.SetPair(first, second);
}

namespace {

// Adding 0 uses the sum for its clamping alone. Callers compute in 64 bits and narrow here, so a
// large formula is held at the layout limits instead of overflowing an int.
int WithinLayout(int64_t v) {
    return ElementLimits::ClampedSum(v, 0);
}

}  // namespace

void MECompound::SetExtent(int64_t width, int64_t ascent, int64_t descent, int64_t hitWidth) {
    width_ = WithinLayout(width);
    ascent_ = WithinLayout(ascent);
    descent_ = WithinLayout(descent);
    hitWidth_ = WithinLayout(hitWidth);
}

void MECompound::Place(MEObject& part, int64_t x, int64_t y) {
    part.SetPosition(WithinLayout(x), WithinLayout(y));
}

// The fonts are selected only for the time of the measurement and restored before returning. A
// part measured with reduced fonts should be drawn with the same ones through DrawPartWith, or its
// extents will not fit what is drawn.
void MECompound::MeasureWith(MEObject& part, DeviceContext& dc, FormulaFontSet& fonts,
                             const FormulaNotation* notation) {
    fonts.SelectInto(dc);
    part.Measure(dc, fonts, notation);
    fonts.Restore();
}

void MECompound::DrawPart(int k, DeviceContext& dc, FormulaFontSet& fonts, bool active,
                          bool hideSelection) {
    MEObject* part = GetPart(k);
    if (!part) return;
    // Normally just the part with the caret is drawn as active: at caret 2 part 1 is drawn
    // inactive. A shape with activeToEveryPart hands the state on to each part.
    const bool partActive = shape_->activeToEveryPart ? active : active && caret_ == k;
    // Drawn before the element, the element was sent to its start as a whole (MEObject::Draw).
    const DrawReset::Scope sentToStart(caret_ == 0);
    // sentToStart has to be a named local, so that it lasts until this nested drawing is done.
    part->Draw(dc, fonts, partActive, hideSelection);
}

void MECompound::DrawPartWith(int k, DeviceContext& dc, FormulaFontSet& fonts, bool active,
                              bool hideSelection) {
    fonts.SelectInto(dc);
    DrawPart(k, dc, fonts, active, hideSelection);
    fonts.Restore();
}

int MECompound::HitPart(int k, int x, int y, bool extend) {
    MEObject* part = GetPart(k);
    if (!part) return 0;
    // A drag extends only within the part where the caret is, or from before the element. With the
    // caret in part 1, a drag into part 2 is tested there as a plain click.
    const int answer = part->HitTest(x, y, extend && (caret_ == 0 || caret_ == k));
    // Set after the test, which needs the old caret, and only for a hit, so that a miss leaves the
    // caret alone.
    if (answer != 0) caret_ = k;
    return answer;
}

// Pulls the point onto the part's rectangle, so that a point beside it still lands at its nearest
// edge. For a part at x 10 with width 20, a point at 50 becomes 30 and one at 3 becomes 10.
int MECompound::HitPartInside(int k, int x, int y, bool extend) {
    const MEObject* part = GetPart(k);
    if (!part) return 0;
    auto into = [](int v, int low, int high) { return std::min(std::max(v, low), high); };
    return HitPart(k, into(x, part->GetX(), part->GetX() + part->GetWidth()),
                   into(y, part->GetY(), part->GetY() + part->GetHeight()), extend);
}

int MECompound::HitBeforeOrPart(int k, int x, int y, bool extend) {
    MEObject* part = GetPart(k);
    if (!part) return 0;
    const int partX = part->GetX();
    // The halfway line between the element's left edge and the part decides. With the edge at 0
    // and the part at 20, a point at 9 puts the caret before the element, while one at 10 is moved
    // to 20 and tested in the part.
    if (x < (x_ + partX) / 2) {
        caret_ = 0;
        return 1;
    }
    return HitPart(k, std::max(x, partX), y, extend);
}

// For a point to the right of the last content: the caret is put at the end of part k and then
// moved one step right, so that the usual exit rules decide where it lands. The answer is 1 even
// when the part is missing, and then nothing moves.
int MECompound::HitPastEnd(int k, bool extend) {
    MEObject* part = GetPart(k);
    if (!part) return 1;
    // Must precede MoveRight, which sends the step through the part that caret_ names.
    caret_ = k;
    part->CaretToEnd();
    MoveRight(extend);
    return 1;
}
