/*
 * Keeps a row of formula elements and carries out movement, typing, deletion, pasting and building
 * at its caret. A command usually goes down to the child at the caret; the row acts itself when
 * the caret stands past the last child or, for editing, when it holds a selection. Work that a
 * child gives back arrives through the ChildExit and Here methods. children_ and marks_ have to
 * change together, and the caret is placed before ResetSelection, which draws the anchor to it.
 * Size and nesting limits are tested before a selection is cut or replaced.
 */
#include "formula/row/MESequence.h"

#include <algorithm>
#include <optional>

#include "formula/interface/ElementLimits.h"
#include "formula/interface/ElementType.h"
#include "formula/interface/FormulaNotation.h"
#include "formula/record/ElementFactory.h"
#include "formula/row/MESymbol.h"

namespace {

constexpr char16_t kMiddleDot = 0x00B7;
constexpr char16_t kMinusSign = 0x2212;
constexpr char16_t kGreekPi = 0x03C0;

// What a key typed with style 0 becomes besides itself: another code and style. The keys that
// build elements ('(', '^') are the factory's (ElementFactory::RequestForKey).
struct KeyRule {
    char16_t key;
    // With the prime style this is the number of primes; for pi it is 0 and the style alone tells
    // the sign.
    char16_t code;
    int style;
};

constexpr KeyRule kPlainKeys[] = {
    // A double quote and an apostrophe give that many primes.
    {u'"', 2, MESymbol::kStylePrime},
    {u'\'', 1, MESymbol::kStylePrime},
    {u'*', kMiddleDot, MESymbol::kStylePlain},
    {u'-', kMinusSign, MESymbol::kStylePlain},
    {kGreekPi, 0, MESymbol::kStylePi},
};

const KeyRule* FindKeyRule(char16_t key) {
    for (const KeyRule& rule : kPlainKeys) {
        if (rule.key == key) return &rule;
    }
    return nullptr;
}

}  // namespace

MESequence::MESequence(MEObject* parent) : MEObject(parent) {}

MESequence::MESequence(const MESequence& other, MEObject* parent)
    : MEObject(other, parent),
      placeholderWidth_(other.placeholderWidth_),
      anchor_(other.anchor_),
      widePlaceholder_(other.widePlaceholder_) {
    NoteSelection();
    // Comes last, because it clamps the caret and anchor to the number of children that were
    // really cloned.
    AppendClonesOf(other);
}

MESequence::~MESequence() = default;

// Null outside the row. Much of the code below relies on it: a caret equal to GetCount() stands at
// the end and finds no child.
MEObject* MESequence::GetAt(int i) const {
    return i >= 0 && i < GetCount() ? children_[static_cast<size_t>(i)].get() : nullptr;
}

int MESequence::GetChildCount() const {
    return GetCount();
}

MEObject* MESequence::GetChild(int i) const {
    return GetAt(i);
}

MEObject* MESequence::AtCaret() const {
    return GetAt(caret_);
}

// Caret and anchor may stand in either order. Caret 4 with anchor 1 gives start 1 and end 4, so
// children 1, 2 and 3 are selected.
int MESequence::SelectionStart() const {
    return std::clamp(std::min(caret_, anchor_), 0, GetCount());
}

int MESequence::SelectionEnd() const {
    return std::clamp(std::max(caret_, anchor_), 0, GetCount());
}

void MESequence::SelectAllToEnd() {
    anchor_ = 0;
    PlaceCaret(GetCount());
}

void MESequence::SelectAllToStart() {
    anchor_ = GetCount();
    PlaceCaret(0);
}

// Also true for an empty row, where start, end and count are all 0 although nothing is selected.
bool MESequence::IsAllSelected() const {
    return SelectionStart() == 0 && SelectionEnd() == GetCount();
}

// The row's own selection counts in both modes; deep additionally asks the child at the caret, and
// no other child.
bool MESequence::HasSelectionDeep(bool deep) const {
    if (caret_ != anchor_ || !deep) return caret_ != anchor_;
    const MEObject* child = AtCaret();
    return child && child->HasSelection();
}

void MESequence::CopyFrom(const MESequence& other) {
    // Copying a row onto itself would destroy the children in RemoveAll before they could be
    // cloned.
    if (&other == this) return;
    CopyBaseFrom(other);
    PlaceAnchor(other.anchor_);
    placeholderWidth_ = other.placeholderWidth_;
    RemoveAll();
    AppendClonesOf(other);
}

// Caret and anchor keep their old values, so a caller that goes on using the row must bring them
// into range, as AppendClonesOf does for CopyFrom.
void MESequence::RemoveAll() {
    children_.clear();
    marks_.Clear();
}

// Unlike InsertAt, this leaves the element's parent as it is; the caller sets it, as SplitAt does.
void MESequence::Append(std::unique_ptr<MEObject> element) {
    if (!element) return;
    NoteChildIn(element.get());
    children_.push_back(std::move(element));
}

void MESequence::DeleteAt(int i) {
    if (i < 0 || i >= GetCount()) return;
    // The marks must let go of the child while it still exists; the erase destroys it. The caret
    // is left to the caller.
    NoteChildOut(children_[static_cast<size_t>(i)].get());
    children_.erase(children_.begin() + i);
}

void MESequence::NoteChildIn(MEObject* child) {
    if (!dynamic_cast<const MESymbol*>(child)) marks_.Add(*child, *this);
}

// Harmless for a symbol, which was never added: Remove finds that it is not held and returns.
void MESequence::NoteChildOut(MEObject* child) {
    marks_.Remove(*child);
}

// Rebuilds the marks from scratch after several children have left at once. Clear does not touch
// the old pointers, some of which may be dead by now, and Add gives the remaining children new
// slots.
void MESequence::CollectNestedChildren() {
    marks_.Clear();
    for (const auto& child : children_) NoteChildIn(child.get());
}

void MESequence::AppendClonesOf(const MESequence& other) {
    children_.reserve(children_.size() + other.children_.size());
    for (const auto& child : other.children_) {
        std::unique_ptr<MEObject> clone = child->Clone();
        if (!clone) continue;
        // A clone may still name the parent of its source, as the clone of a row does, so it is
        // pointed at this row before it is taken in.
        clone->SetParent(this);
        NoteChildIn(clone.get());
        children_.push_back(std::move(clone));
    }
    // A child that cannot be copied leaves a shorter row.
    caret_ = std::clamp(caret_, 0, GetCount());
    PlaceAnchor(std::clamp(anchor_, 0, GetCount()));
}

// An index outside the row is clamped, so a large one appends. The caret does not move: inserting
// at the caret leaves it on the new element, which Build and MergeScripts need in order to enter
// it.
MEObject* MESequence::InsertAt(int i, std::unique_ptr<MEObject> element) {
    if (!element) return nullptr;
    element->SetParent(this);
    MEObject* inserted = element.get();
    NoteChildIn(inserted);
    children_.insert(children_.begin() + std::clamp(i, 0, GetCount()), std::move(element));
    return inserted;
}

// The sum is taken in 64 bits, so a huge count cannot overflow into a small one. A count of 0 or
// less passes.
bool MESequence::MayGrowBy(int count) const {
    return count <= 0 || (ElementLimits::MayHoldChildren(*this) &&
                          int64_t{GetCount()} + count <= ElementLimits::kMaxRowChildren);
}

// The argument leaving is the number of children that will be deleted first: a full row with 3
// selected children has room for 3 new ones, not 4. Depth is tested as well, since the elements
// bring their own nesting.
bool MESequence::MayTake(std::span<const std::unique_ptr<MEObject>> elements, int leaving) const {
    return int64_t{GetCount()} - leaving + static_cast<int64_t>(elements.size()) <=
               ElementLimits::kMaxRowChildren &&
           ElementLimits::FitInRowAt(ElementLimits::NestingDepth(*this), elements);
}

// A view into children_, valid until the row next changes.
std::span<const std::unique_ptr<MEObject>> MESequence::Selected() const {
    const auto start = children_.begin() + SelectionStart();
    return {start, children_.begin() + SelectionEnd()};
}

// Moves the children from the index on into a new row; -1 means the caret. Splitting 5 children at
// 2 keeps 0 and 1 and hands over 2, 3 and 4. The new row names the same parent, but placing it
// there is the caller's task.
std::unique_ptr<MESequence> MESequence::SplitAt(int index) {
    const int from = std::clamp(index == -1 ? caret_ : index, 0, GetCount());
    auto tail = std::make_unique<MESequence>(parent_);
    for (auto it = children_.begin() + from; it != children_.end(); ++it) {
        (*it)->CaretToStart();
        (*it)->SetParent(tail.get());
        tail->Append(std::move(*it));
    }
    children_.erase(children_.begin() + from, children_.end());
    // Append has given the moved children slots in the tail, while this row's marks still point at
    // them; a rebuild drops those pointers.
    CollectNestedChildren();
    caret_ = std::min(caret_, GetCount());
    PlaceAnchor(std::min(anchor_, GetCount()));
    return tail;
}

// These containers are offered Backspace at the start of a row and Delete at its end.
bool MESequence::IsStackContainerType(int type) {
    return type == ElementType::kSystem || type == ElementType::kSystemBracket ||
           type == ElementType::kLines;
}

void MESequence::DeleteElementArray(ElementList& list) {
    list.clear();
    list.shrink_to_fit();
}

int MESequence::GetType() const {
    return ElementType::kSequence;
}

void MESequence::SetCaret(int caret) {
    PlaceCaret(caret);
}

void MESequence::CopyBaseFrom(const MEObject& other) {
    MEObject::CopyBaseFrom(other);
    // The copied caret may differ from this row's anchor, and that counts as a selection to be
    // marked.
    NoteSelection();
}

// --- Caret movement.

bool MESequence::MoveLeft(bool select) {
    // A selection already begun in this row grows or shrinks here by whole children, without
    // entering them. At the left edge it stays as it is.
    if (HasSelection() && select) {
        if (caret_ == 0) return false;
        PlaceCaret(caret_ - 1);
        if (MEObject* child = AtCaret()) child->CaretToStart();
        return false;
    }
    if (MEObject* child = AtCaret()) return child->MoveLeft(select);
    if (children_.empty()) {
        if (select) return false;
        return parent_ ? parent_->ChildExitLeft(false) : true;
    }
    // No child at the caret and a row that is not empty mean that the caret is at the end, so it
    // is at least 1 and can step back.
    StepBack(select);
    return false;
}

// Extending, the selection grows over the child before the caret whole; otherwise the caret
// enters that child from its end.
void MESequence::StepBack(bool select) {
    // Needs a caret of at least 1; both callers see to that.
    PlaceCaret(caret_ - 1);
    MEObject* child = AtCaret();
    if (select) {
        if (child) child->CaretToStart();
    } else {
        // Must follow PlaceCaret. In the reverse order the anchor would stay behind and a plain
        // move would leave a selection.
        ResetSelection();
        if (child) child->CaretToEnd();
    }
}

// The answer is true when the caret would leave a row that has no parent, and false when the move
// ends inside the formula.
bool MESequence::MoveRight(bool select) {
    if (HasSelection() && select) {
        if (caret_ < GetCount()) PlaceCaret(caret_ + 1);
        if (MEObject* child = AtCaret()) child->CaretToStart();
        return false;
    }
    if (MEObject* child = AtCaret()) return child->MoveRight(select);
    // Without a selection, extending at the row's end does nothing; it does not climb into the
    // parent.
    if (select) return false;
    return parent_ ? parent_->ChildExitRight(false) : true;
}

bool MESequence::MoveUp(bool select) {
    if (MEObject* child = AtCaret()) return child->MoveUp(select);
    return parent_ ? parent_->ChildExitUp(select) : true;
}

bool MESequence::MoveDown(bool select) {
    if (MEObject* child = AtCaret()) return child->MoveDown(select);
    return parent_ ? parent_->ChildExitDown(select) : true;
}

bool MESequence::MoveHome(bool select) {
    // An empty row has no start to go to, so the key passes straight to the parent.
    if (children_.empty()) return parent_ ? parent_->ChildExitHome(select) : true;
    if (MEObject* child = AtCaret()) return child->MoveHome(select);
    // Reached only with the caret at the end of a row that has children.
    PlaceCaret(0);
    if (!select) ResetSelection();
    return false;
}

bool MESequence::MoveEnd(bool select) {
    if (MEObject* child = AtCaret()) return child->MoveEnd(select);
    // The caret is already at this row's end, so the key works on the surroundings. The parent's
    // answer is dropped.
    if (!parent_) return true;
    parent_->ChildExitEnd(select);
    return false;
}

// Called when the caret leaves a child by its left side. From child 2 the caret goes to 1 and
// enters child 1 from its end; from child 0 a plain move leaves the row, while an extending one
// stays.
bool MESequence::ChildExitLeft(bool select) {
    if (caret_ >= 1) {
        StepBack(select);
        return false;
    }
    if (select) return false;
    if (!parent_) return true;
    ResetSelection();
    return parent_->ChildExitLeft(false);
}

bool MESequence::ChildExitRight(bool select) {
    // The caret stops at the row's end; the next move right leaves the row.
    PlaceCaret(std::min(caret_ + 1, GetCount()));
    if (MEObject* child = AtCaret()) child->CaretToStart();
    // When extending, the anchor stays and the child just left is selected whole: leaving child 1
    // gives caret 2 and anchor 1.
    if (!select) ResetSelection();
    return false;
}

bool MESequence::ChildExitHome(bool select) {
    // The first Home stops at the start of this row; when the caret is there already, the parent's
    // turn comes.
    if (caret_ == 0) {
        if (!parent_) return true;
        parent_->ChildExitHome(select);
        return false;
    }
    PlaceCaret(0);
    if (!select) ResetSelection();
    if (MEObject* first = AtCaret()) first->CaretToStart();
    return false;
}

bool MESequence::ChildExitEnd(bool select) {
    // The same in the other direction: the row's end first, then the parent.
    if (caret_ != GetCount()) {
        PlaceCaret(GetCount());
        if (!select) ResetSelection();
        return false;
    }
    if (!parent_) return true;
    parent_->ChildExitEnd(select);
    return false;
}

void MESequence::CaretToStart() {
    for (auto& child : children_) child->CaretToStart();
    // Setting both alike leaves no selection, so nothing has to be marked. An older mark may
    // remain until ClearSelection drops it.
    caret_ = anchor_ = 0;
}

void MESequence::CaretToEnd() {
    for (auto& child : children_) child->CaretToEnd();
    caret_ = anchor_ = GetCount();
}

// --- Typing.

void MESequence::ApplyDivisionSign(const FormulaNotation* notation) {
    for (auto& child : children_) child->ApplyDivisionSign(notation);
}

// Translates the key, then sends it down. Keys that build elements are looked up first and
// kPlainKeys after them; a colon becomes the notation's division sign if a notation is given. The
// answer is 1 when something was inserted or built.
int MESequence::TypeChar(char16_t ch, int style, const FormulaNotation* notation) {
    if (style == MESymbol::kStylePlain) {
        if (std::optional<MEObjectParameter> request =
                ElementFactory::Instance().RequestForKey(ch)) {
            return Insert(std::move(*request)) ? 1 : 0;
        }
        if (const KeyRule* rule = FindKeyRule(ch)) {
            ch = rule->code;
            style = rule->style;
        } else if (ch == u':' && notation) {
            ch = notation->divisionSign;
        }
    } else if (style == MESymbol::kStyleGreek && ch == u'p') {
        ch = 0;
        style = MESymbol::kStylePi;
    }
    return CarryOutChar(ch, style) ? 1 : 0;
}

// A leaf at the caret hands the character back to InsertCharHere of this row; a compound
// element passes it into its active part.
bool MESequence::CarryOutChar(char16_t ch, int style) {
    // An inner row runs TypeChar again on the translated pair. That changes nothing more, because
    // no code put in by kPlainKeys is a key there, and without a notation a colon stays a colon.
    if (MEObject* child = AtCaret()) return child->TypeChar(ch, style, nullptr) != 0;
    return InsertCharHere(ch, style);
}

bool MESequence::InsertCharHere(char16_t ch, int style) {
    // With the prime style a code other than 0 is a count and 0 is one prime symbol. InsertPrimes
    // sends 0, so the call does not come round to it again.
    if (style == MESymbol::kStylePrime && ch != 0) return InsertPrimes(ch);
    if (!MayGrowBy(1)) return false;
    auto symbol = std::make_unique<MESymbol>(this);
    symbol->SetCode(ch);
    symbol->SetStyle(style);
    InsertAt(caret_, std::move(symbol));
    // The caret passes the new symbol before the anchor is drawn to it, so the next character
    // follows this one.
    PlaceCaret(caret_ + 1);
    ResetSelection();
    return true;
}

// The row the primes go into is asked first, so that no power is made for primes that cannot
// follow: this row, or the exponent of a function name before the caret or of a new power, which
// takes in the selection too.
bool MESequence::InsertPrimes(int n) {
    if (!PrimeNeedsPower()) {
        if (!MayGrowBy(n)) return false;
    } else {
        // The selection moves into the exponent along with the primes: 2 selected children and a
        // double quote need room for 4.
        const int selected = SelectionEnd() - SelectionStart();
        const MESequence* exponent = FunctionExponentBefore(SelectionStart());
        const bool room = exponent ? exponent->MayGrowBy(selected + n)
                                   : selected + n <= ElementLimits::kMaxRowChildren;
        if (!room || !Insert(MEObjectParameter(ElementType::kPower))) return false;
    }
    // The insertion has left the caret inside the exponent, so the primes travel down to it
    // through the child at the caret.
    for (int i = 0; i < n; ++i) CarryOutChar(0, MESymbol::kStylePrime);
    return true;
}

// An apostrophe after x makes a power and leaves the caret behind the prime in its exponent. A
// second apostrophe finds that prime before the caret and joins it, with no power inside the
// power.
bool MESequence::PrimeNeedsPower() const {
    if (caret_ == 0) {
        // The start of an exponent takes the primes itself.
        if (parent_ && parent_->GetType() == ElementType::kPower) return false;
        if (parent_ && parent_->GetType() == ElementType::kPowerIndex && parent_->GetCaret() == 2) {
            return false;
        }
        return true;
    }
    const auto* before = dynamic_cast<const MESymbol*>(GetAt(caret_ - 1));
    return !before || before->GetStyle() != MESymbol::kStylePrime;
}

bool MESequence::EndsWithPrime() const {
    // In an empty row this asks for index -1, gets null and answers false.
    const auto* last = dynamic_cast<const MESymbol*>(GetAt(GetCount() - 1));
    return last && last->GetStyle() == MESymbol::kStylePrime;
}

// --- Enter.

int MESequence::NewLine(int& handled) {
    handled = 0;
    if (MEObject* child = AtCaret()) return child->NewLine(handled);
    return NewLineHere(handled);
}

int MESequence::NewLineHere(int& handled) {
    if (parent_) {
        // A nested row passes on its parent's answer but reports handled as 0, whatever the parent
        // stored there.
        const int answer = parent_->NewLineHere(handled);
        handled = 0;
        return answer;
    }
    // The root row takes Enter only with the caret strictly inside it.
    handled = caret_ >= 1 && caret_ < GetCount() ? 1 : 0;
    return handled;
}

// --- Deletion.

void MESequence::Backspace() {
    if (HasSelection()) {
        Delete();
        return;
    }
    // Comes before the child at the caret gets the key. After a true answer the call ends at once,
    // because this row may no longer exist.
    if (caret_ == 0 && parent_ && IsStackContainerType(parent_->GetType())) {
        // The container may merge this row into the one above and delete it.
        if (parent_->BackspaceHere()) return;
    }
    if (MEObject* child = AtCaret()) {
        child->Backspace();
        return;
    }
    BackspaceHere();
}

bool MESequence::BackspaceHere() {
    if (caret_ >= 1) {
        // Stepping back first makes caret_ the index of the child to delete: from caret 3, child 2
        // goes and the caret stays at 2.
        PlaceCaret(caret_ - 1);
        ResetSelection();
        DeleteAt(caret_);
    }
    return false;
}

void MESequence::Delete() {
    if (HasSelection()) {
        const int start = SelectionStart();
        children_.erase(children_.begin() + start, children_.begin() + SelectionEnd());
        // Must come before ResetSelection, which visits marked children and would otherwise reach
        // those just destroyed.
        CollectNestedChildren();
        PlaceCaret(start);
        ResetSelection();
        return;
    }
    if (MEObject* child = AtCaret()) {
        child->Delete();
        return;
    }
    // At the end: the container may merge the next row into this one.
    if (parent_ && IsStackContainerType(parent_->GetType())) parent_->DeleteHere();
}

bool MESequence::DeleteHere() {
    // At the row's end the index is out of range and nothing is deleted. Otherwise the caret keeps
    // its index and stands on the next child.
    DeleteAt(caret_);
    return false;
}

// --- Copy, paste and insertion.

int MESequence::CopySelection(std::unique_ptr<MESequence>& out) {
    if (HasSelection()) {
        ElementList clones;
        CopySelectionTo(clones);
        out = std::make_unique<MESequence>(nullptr);
        for (auto& clone : clones) out->InsertAt(out->GetCount(), std::move(clone));
        return 1;
    }
    MEObject* child = AtCaret();
    if (child && child->GetType() != ElementType::kSymbol) return child->CopySelection(out);
    out.reset();
    return 0;
}

// Appends clones, so the originals stay until the caller deletes them, as InsertHere does. A child
// that cannot be cloned is left out.
void MESequence::CopySelectionTo(ElementList& list) {
    if (HasSelection()) {
        for (int i = SelectionStart(); i < SelectionEnd(); ++i) {
            if (std::unique_ptr<MEObject> clone = children_[static_cast<size_t>(i)]->Clone()) {
                list.push_back(std::move(clone));
            }
        }
        return;
    }
    if (MEObject* child = AtCaret()) child->CopySelectionTo(list);
}

bool MESequence::Paste(ElementList& list) {
    if (HasSelection()) {
        // Tested before Delete, so a paste that does not fit keeps the selection. Its children
        // count as leaving, since they make room.
        if (!MayTake(list, SelectionEnd() - SelectionStart())) return false;
        Delete();
        return PasteHere(list);
    }
    if (MEObject* child = AtCaret()) return child->Paste(list);
    return PasteHere(list);
}

bool MESequence::PasteHere(ElementList& list) {
    if (!MayTake(list)) return false;
    TakeAtCaret(list);
    return true;
}

void MESequence::TakeAtCaret(ElementList& list) {
    for (auto& element : list) {
        if (!element) continue;
        InsertAt(caret_, std::move(element));
        // Only the caret steps on. If it stood on the anchor before, the elements taken in end up
        // selected, with the caret behind them.
        PlaceCaret(caret_ + 1);
    }
    DeleteElementArray(list);
}

bool MESequence::InsertObject(std::unique_ptr<MEObject> element) {
    MEObject* child = AtCaret();
    if (!HasSelection() && child) return child->InsertObject(std::move(element));
    return InsertObjectHere(std::move(element));
}

// The inserted elements are left selected, the caret in front of them.
bool MESequence::InsertObjectHere(std::unique_ptr<MEObject> element) {
    if (!element) return false;
    // A row is unpacked and never becomes a child itself; any other element goes in as one child.
    if (auto* row = dynamic_cast<MESequence*>(element.get())) {
        if (!MayTake(row->children_)) return false;
        // The row handed in gives up its children; it goes away empty.
        const int count = row->GetCount();
        for (int i = 0; i < count; ++i) {
            // InsertAt gives the child its new parent and its slot in this row's marks, and leaves
            // an empty pointer behind in the old row.
            InsertAt(caret_ + i, std::move(row->children_[static_cast<size_t>(i)]));
        }
        row->RemoveAll();
        // With caret 2 and 3 elements the anchor goes to 5, so children 2, 3 and 4 are selected.
        PlaceAnchor(caret_ + count);
        return true;
    }
    if (!MayTake({&element, 1})) return false;
    InsertAt(caret_, std::move(element));
    PlaceAnchor(caret_ + 1);
    return true;
}

bool MESequence::Insert(MEObjectParameter request) {
    MEObject* child = AtCaret();
    // A selection in this row keeps the request here, even with a child at the caret, since the
    // new element has to take in the selected children.
    if (!HasSelection() && child) return child->Insert(std::move(request));
    return InsertHere(std::move(request));
}

const MESequence* MESequence::FunctionExponentBefore(int i) const {
    // For i = 0 this asks for index -1 and gets null, so the start of a row needs no test of its
    // own.
    const MEObject* before = GetAt(i - 1);
    if (!before || !before->IsFunctionName()) return nullptr;
    return before->GetScript(Script::kExponent);
}

// The new element takes the selection's place in this row and the selection goes into one of
// its parts; a power after a function name puts it into the function's exponent instead.
bool MESequence::MayBuild(const MEObjectParameter& request) const {
    const int type = request.TypeCode;
    if (!ElementFactory::Instance().CanBuild(type)) return true;
    const int start = SelectionStart();
    if (type == ElementType::kPower && start >= 1 && GetAt(start - 1)->IsFunctionName()) {
        const MESequence* exponent = FunctionExponentBefore(start);
        return !exponent || exponent->MayTake(Selected());
    }
    const int selected = SelectionEnd() - start;
    // The selection leaves and one element comes: a full row can build around a selection of 1 or
    // more children, but not with none selected.
    return int64_t{GetCount()} - selected + 1 <= ElementLimits::kMaxRowChildren &&
           ElementLimits::MayNestInPart(*this, Selected());
}

bool MESequence::InsertHere(MEObjectParameter request) {
    // Asked before anything is cut, so a request refused here leaves the selection in place.
    if (!MayBuild(request)) return false;
    // The selection goes into the new element; whatever it does not take is dropped with the
    // list.
    ElementList cut;
    if (HasSelection()) {
        CopySelectionTo(cut);
        Delete();
    }
    const int type = request.TypeCode;
    if (type == ElementType::kPower && caret_ >= 1 && GetAt(caret_ - 1)->IsFunctionName()) {
        // A power typed after a function name goes into the function's own exponent.
        caret_ = anchor_ = caret_ - 1;
        MEObject* function = AtCaret();
        // The caret is set just before the exponent, and the plain move right then takes it
        // inside, where Paste puts the cut elements.
        function->CaretBeforeExponent();
        function->MoveRight(false);
        return function->Paste(cut);
    }
    MEObject* made = nullptr;
    // A null from MergeScripts means that it has changed nothing and the cut is still whole, so
    // Build can take over.
    if (type == ElementType::kPower || type == ElementType::kIndex) made = MergeScripts(type, cut);
    if (!made) made = ElementFactory::Instance().Build(*this, request, cut);
    if (made) made->SetColor(color_);
    return made != nullptr;
}

// A new power next to an index, or a new index next to a power, joins it in one element with
// both; the existing script's row is kept, and the cut elements go into the other row.
MEObject* MESequence::MergeScripts(int type, ElementList& cut) {
    const int other = type == ElementType::kPower   ? ElementType::kIndex
                      : type == ElementType::kIndex ? ElementType::kPower
                                                    : 0;
    if (other == 0 || !ElementLimits::MayNestElements(*this)) return nullptr;
    int at = caret_;
    // The script before the caret is preferred to the one at the caret.
    if (caret_ >= 1 && GetAt(caret_ - 1)->GetType() == other) {
        at = caret_ - 1;
    } else if (!AtCaret() || AtCaret()->GetType() != other) {
        return nullptr;
    }
    // Made before the old script is touched, so a failure here leaves the row unchanged.
    std::unique_ptr<MEObject> made =
        ElementFactory::Instance().MakeByType(MEObjectParameter(ElementType::kPowerIndex), this);
    if (!made) return nullptr;
    std::unique_ptr<MESequence> lower;
    std::unique_ptr<MESequence> upper;
    if (other == ElementType::kIndex) {
        // The script's row belongs to the element that DeleteAt is about to destroy, so a copy is
        // kept meanwhile.
        lower = std::make_unique<MESequence>(*GetAt(at)->GetScript(Script::kIndex), nullptr);
    } else {
        upper = std::make_unique<MESequence>(*GetAt(at)->GetScript(Script::kExponent), nullptr);
    }
    DeleteAt(at);
    // Removing a child before the caret shifts the caret left: an index at 1 with the caret at 2
    // leaves the caret at 1. If the script was at the caret, the position stays.
    if (at < caret_) {
        --caret_;
        PlaceAnchor(anchor_ - 1);
    }

    MEObject* both = InsertAt(caret_, std::move(made));
    MoveRight(false);  // into the index
    // Exactly one of lower and upper is set, so the cut is pasted once, into the script that is
    // new, and the caret ends up there.
    if (lower) {
        both->GetScript(Script::kIndex)->CopyFrom(*lower);
    } else {
        both->Paste(cut);
    }
    if (upper) {
        both->GetScript(Script::kExponent)->CopyFrom(*upper);
    } else {
        MoveUp(false);  // into the exponent
        both->Paste(cut);
    }
    return both;
}

// --- Selection.

bool MESequence::HasSelection() const {
    return caret_ != anchor_;
}

// Climbs to the root first, because a selection may lie in any row of the formula, not just in or
// below this one.
void MESequence::ResetSelection() {
    if (parent_) {
        parent_->ResetSelection();
    } else {
        ClearSelection();
    }
}

// Only marked rows can hold a selection, and only marked children lead to one.
void MESequence::ClearSelection() {
    if (!selectionMarked_) return;
    anchor_ = caret_;
    marks_.ForEachMarked([](MEObject& child) { child.ClearSelection(); });
    // The visit has dropped the children that are clear now; the row stays marked only if one
    // below it still is.
    selectionMarked_ = marks_.AnyMarked();
}

// Changes which end of the selection is active, not what is selected: caret 4 with anchor 1
// becomes caret 1 with anchor 4. The marks therefore stay.
void MESequence::CaretToSelectionStart() {
    if (!selectionMarked_) return;
    if (caret_ > anchor_) std::swap(caret_, anchor_);
    marks_.ForEachMarked([](MEObject& child) { child.CaretToSelectionStart(); });
}

void MESequence::CaretToSelectionEnd() {
    if (!selectionMarked_) return;
    if (caret_ < anchor_) std::swap(caret_, anchor_);
    marks_.ForEachMarked([](MEObject& child) { child.CaretToSelectionEnd(); });
}

void MESequence::SetColor(COLORREF color) {
    color_ = color;
    for (auto& child : children_) child->SetColor(color);
}

std::unique_ptr<MEObject> MESequence::Clone() const {
    // The clone names this row's parent but is not held by it; whoever takes it in sets the parent
    // anew.
    return std::make_unique<MESequence>(*this, parent_);
}

// --- Table commands go to the element at the caret; at the end there is none to take them.

bool MESequence::AppendColumn() {
    return AskAtCaret([](MEObject& c) { return c.AppendColumn(); });
}
bool MESequence::AppendRow() {
    return AskAtCaret([](MEObject& c) { return c.AppendRow(); });
}
bool MESequence::InsertColumn(int index) {
    return AskAtCaret([index](MEObject& c) { return c.InsertColumn(index); });
}
bool MESequence::InsertRow(int index) {
    return AskAtCaret([index](MEObject& c) { return c.InsertRow(index); });
}
bool MESequence::RemoveColumn(int index) {
    return AskAtCaret([index](MEObject& c) { return c.RemoveColumn(index); });
}
bool MESequence::RemoveRow(int index) {
    return AskAtCaret([index](MEObject& c) { return c.RemoveRow(index); });
}
void MESequence::TableCommand(int command, int column, int row) {
    if (MEObject* child = AtCaret()) child->TableCommand(command, column, row);
}
// The queries take the same path as the commands, so the answer comes from the element that the
// command would reach.
bool MESequence::CanAppendColumn() const {
    return AskAtCaret([](MEObject& c) { return c.CanAppendColumn(); });
}
bool MESequence::CanAppendRow() const {
    return AskAtCaret([](MEObject& c) { return c.CanAppendRow(); });
}
bool MESequence::CanInsertColumn() const {
    return AskAtCaret([](MEObject& c) { return c.CanInsertColumn(); });
}
bool MESequence::CanInsertRow() const {
    return AskAtCaret([](MEObject& c) { return c.CanInsertRow(); });
}
bool MESequence::CanRemoveColumn() const {
    return AskAtCaret([](MEObject& c) { return c.CanRemoveColumn(); });
}
bool MESequence::CanRemoveRow() const {
    return AskAtCaret([](MEObject& c) { return c.CanRemoveRow(); });
}
bool MESequence::IsTableCommandAvailable(int command) const {
    return AskAtCaret([command](MEObject& c) { return c.IsTableCommandAvailable(command); });
}
