/*
 * Saves the carets, anchors and active objects of a layout, table, text, object or formula row as
 * records in a CursorTree, and sets them again from those records. The tree works as a stack: each
 * capture function has a counterpart in Restorer that must pop exactly what it pushed. Block
 * levels push index pairs tagged 0, while formula elements push a caret tagged with their letter.
 * SnapshotOf serves both directions, so the order of an element's parts is decided in one place.
 * The numbers of cells and row elements are not recorded, so a restore takes them from the
 * document as it stands.
 */
#include <algorithm>
#include <vector>

#include "document/flow/CursorTree.h"
#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "document/objects/FormulaObject.h"
#include "document/objects/ScribedFormulaObject.h"
#include "document/record/DocumentLimits.h"
#include "formula/elements/MEArrow.h"
#include "formula/elements/MEBigOperator.h"
#include "formula/elements/MEBrackets.h"
#include "formula/elements/MEDefFunc.h"
#include "formula/elements/MELogarithm.h"
#include "formula/elements/MENamedFunction.h"
#include "formula/elements/MEPower.h"
#include "formula/elements/MEUpDownSequence.h"
#include "formula/frame/MECellArray.h"
#include "formula/frame/MECompound.h"
#include "formula/interface/ElementType.h"
#include "formula/row/MESequence.h"

// Capturing a snapshot walks the caret path's levels and pushes the deepest records first;
// restoring pops a level's own record and then restores the levels inside it in reverse order.
// A restore is all or nothing: it is first run against a copy of the records without changing
// the document, and applied only when every record fits.

namespace Editor {

namespace {

// The record letter of each element kind, and the parts its snapshot covers in capture order.
struct ElementSnapshot {
    // Zero marks an element that leaves no record; both walks then skip it together with whatever
    // it contains. Block levels use 0 as their tag, so no element kind may take it as its letter.
    uint8_t letter = 0;
    std::vector<MEObject*> parts;
};

// Style bits of a big operator that say which of its three parts exist.
constexpr uint16_t kFirstPartBit = 1;
constexpr uint16_t kSecondPartBit = 2;
constexpr uint16_t kThirdPartBit = 4;

void AddIf(std::vector<MEObject*>& parts, bool present, MEObject* part) {
    if (present && part) parts.push_back(part);
}

// Elements without a letter (series tables, lines) record nothing and restore nothing.
ElementSnapshot SnapshotOf(const MEObject* element) {
    namespace T = ElementType;
    ElementSnapshot s;
    const int type = element->GetType();
    // The cast gives null for a kind that is not a compound, and the three lambdas below then give
    // null as well. Such parts are dropped before the return.
    const auto* compound = dynamic_cast<const MECompound*>(element);
    auto first = [&] { return compound ? compound->FirstPart() : nullptr; };
    auto second = [&] { return compound ? compound->SecondPart() : nullptr; };
    auto third = [&] { return compound ? compound->ThirdPart() : nullptr; };
    switch (type) {
        case T::kFraction:
            s = {'F', {first(), second()}};
            break;
        case T::kPower:
            s = {'P', {first()}};
            break;
        case T::kIndex:
            s = {'I', {first()}};
            break;
        case T::kPowerIndex:
            s = {'p', {first(), second()}};
            break;
        case T::kRoot:
            s = {'r', {first()}};
            break;
        case T::kNRoot:
            s = {'R', {first(), second()}};
            break;
        case T::kBrackets:
            s = {'B', {&static_cast<const MEBrackets*>(element)->GetContent()}};
            break;
        case T::kAbs:
            s = {'A', {first()}};
            break;
        case T::kSystem:
        case T::kSystemBracket:
        case T::kMatrix: {
            const auto* cells = static_cast<const MECellArray*>(element);
            // kSystem and kSystemBracket share 'E', so their records cannot be told apart. Every
            // cell is a part: a matrix of six cells puts the records of six cells ahead of its own
            // 'M'.
            s.letter = type == T::kMatrix ? 'M' : 'E';
            for (int i = 0; i < cells->GetCellCount(); ++i) s.parts.push_back(cells->GetCellAt(i));
            break;
        }
        case T::kSymbol:
            // A symbol has no parts to walk, only a caret of 0 or 1.
            s.letter = 's';
            break;
        case T::kLogarithm: {
            const auto* log = static_cast<const MELogarithm*>(element);
            s = {'L', {first(), &log->GetBase(), &log->GetArgument()}};
            break;
        }
        case T::kDefFunc: {
            s = {'D', {first()}};
            AddIf(s.parts, static_cast<const MEDefFunc*>(element)->HasArgument(), second());
            break;
        }
        case T::kLimit:
            s = {'m', {first(), second()}};
            break;
        case T::kSumma:
        case T::kInterUnion:
        case T::kIntegral: {
            // The bits are independent of each other. Style 5 (1 + 4) captures the first part and
            // then the third, and the restore takes the third before the first.
            const uint16_t style = static_cast<const MEBigOperator*>(element)->GetStyle();
            s.letter = type == T::kSumma ? 'u' : (type == T::kInterUnion ? 'U' : 'i');
            AddIf(s.parts, style & kFirstPartBit, first());
            AddIf(s.parts, style & kSecondPartBit, second());
            AddIf(s.parts, style & kThirdPartBit, third());
            break;
        }
        case T::kVector:
            s = {'v', {first()}};
            break;
        case T::kArrow:
            // An arrow with a row on each side of the shaft records both, so that its caret
            // comes back in either.
            s = {'a', {first()}};
            AddIf(s.parts, static_cast<const MEArrow*>(element)->GetStyle() & MEArrow::kTwoRows,
                  second());
            break;
        case T::kUpDownSequence: {
            // The bits mean something else here than for a big operator: 1 stands for the second
            // part and 2 for the third. The first part needs no bit and goes last, so a restore
            // meets it before the others. Style 2 gives the order third, first.
            const uint16_t style = static_cast<const MEUpDownSequence*>(element)->GetStyle();
            s.letter = 'd';
            AddIf(s.parts, style & 1, second());
            AddIf(s.parts, style & 2, third());
            s.parts.push_back(first());
            break;
        }
        default:
            // This relies on the order of the ElementType values: a kind between kLog and kArccsc
            // without a case above is cast to MENamedFunction, and those up to kLn must come
            // before the rest to get 'l'. A new kind placed in that range needs its own case.
            if (type >= T::kLog && type <= T::kArccsc) {
                // Special logarithms and trigonometric functions: the power, then the argument.
                const auto* function = static_cast<const MENamedFunction*>(element);
                s.letter = type <= T::kLn ? 'l' : 'T';
                s.parts = {static_cast<MEObject*>(&function->GetPower()), &function->GetArgument()};
            }
            break;
    }
    // Both walks dereference the parts without a check, so nulls must go here. std::remove keeps
    // the order of the rest, on which the pairing of push and pop depends.
    s.parts.erase(std::remove(s.parts.begin(), s.parts.end(), nullptr), s.parts.end());
    return s;
}

// The largest caret an element accepts.
int MaxCaret(const MEObject* element) {
    // The limit is inclusive: a compound of two parts accepts 0, 1 and 2, and a kind that is
    // neither symbol nor compound accepts only 0.
    if (element->GetType() == ElementType::kSymbol) return 1;
    if (const auto* compound = dynamic_cast<const MECompound*>(element)) {
        return compound->GetPartCount();
    }
    return 0;
}

// One restore pass over the records; with apply unset nothing in the document changes.
class Restorer {
public:
    // The tree is held by reference, and pops consume its records in either mode; an unset apply
    // spares only the document. A trial run therefore has to be given a copy.
    Restorer(CursorTree& tree, bool apply) : tree_(tree), apply_(apply) {}

    bool Layout(Editor::Layout* layout, int depth) {
        // Depth grows by one on entering a table cell or a caption, and a level deeper than
        // kMaxBlockNesting fails the whole restore, which bounds the recursion through blocks.
        if (depth > kMaxBlockNesting) return false;
        int caret = 0, anchor = 0;
        // An empty layout gives the range 0 to -1, which no index can meet, so its restore fails.
        if (!PopIndices(&caret, &anchor, 0, layout->GetCount() - 1)) return false;
        if (apply_) {
            layout->SetCaretElement(caret);
            layout->SetAnchor(anchor);
        }
        // A selection may run either way, hence min and max. With caret 2 and anchor 4 the capture
        // took blocks 2, 3, 4, so their records come off as 4, 3, 2.
        for (int i = std::max(caret, anchor); i >= std::min(caret, anchor); --i) {
            if (!Element(layout->GetElement(i), depth)) return false;
        }
        return true;
    }

    bool Element(LayoutElement* block, int depth) {
        switch (block->GetType()) {
            case kTextBlock:
                return Text(static_cast<Editor::Text*>(block), depth);
            case kTableBlock:
                return Table(static_cast<Editor::Table*>(block), depth);
            default:
                return false;
        }
    }

    bool Table(Editor::Table* table, int depth) {
        int caret = 0, anchor = 0;
        if (!PopIndices(&caret, &anchor, 0, table->GetCellCount() - 1)) return false;
        if (apply_) {
            table->SetCaret(caret);
            table->SetAnchor(anchor);
        }
        for (int i = std::max(caret, anchor); i >= std::min(caret, anchor); --i) {
            if (!Layout(table->GetCellAt(i), depth + 1)) return false;
        }
        return true;
    }

    bool Text(Editor::Text* text, int depth) {
        int caret = 0, anchor = 0;
        // The symbol count itself is allowed, since a text caret can stand after the last symbol:
        // five symbols accept 0 to 5, and an empty text accepts 0.
        if (!PopIndices(&caret, &anchor, 0, text->GetSymbolCount())) return false;
        if (apply_) {
            text->SetCaret(caret);
            text->SetAnchor(anchor);
        }
        if (caret != anchor) {
            // A selection is captured without an active object, since none takes keys while
            // there is one: an object left active by an earlier record would take the edit.
            if (apply_) text->ClearActiveObject();
            return true;
        }
        bool present = false;
        // The flag was pushed only for a collapsed caret, so it is popped only once the pair has
        // shown caret and anchor to be equal. Popping it for a selection would take a record that
        // belongs to another level.
        if (!tree_.PopFlag(&present)) return false;
        if (!present) {
            if (apply_) text->ClearActiveObject();
            return true;
        }
        // The object is looked up by the popped caret and not by the text's own, which a trial run
        // has left unchanged. Both runs thus reach the same object.
        ExtObject* object = text->GetExtObjAt(caret);
        if (!object) return false;
        if (apply_) text->SetActiveObject(object);
        return Object(object, depth);
    }

    bool Object(ExtObject* object, int depth) {
        switch (object->GetType()) {
            case kImageObject:
            case kGraphObject:
            case kAxisObject:
                // CaptureObject writes nothing for these kinds, so there is nothing to pop: being
                // the active object is all that comes back.
                return true;
            case kFormulaObject:
                return Sequence(static_cast<FormulaObject*>(object)->GetRootRow());
            case kScribedFormulaObject:
                return NumberedFormula(static_cast<ScribedFormulaObject*>(object), depth);
            case kScribedImageObject:
                return Caption(static_cast<ScribedExtObject*>(object), depth);
            default:
                return false;
        }
    }

    bool Caption(ScribedExtObject* object, int depth) {
        // Text does not test the depth itself, unlike Layout, so the limit is applied before the
        // caption is entered.
        if (depth + 1 > kMaxBlockNesting) return false;
        return Text(object->GetCaption(), depth + 1);
    }

    // The part that held the caret: 0 the number, 1 the formula.
    bool NumberedFormula(ScribedFormulaObject* object, int depth) {
        int part = -2, again = -2;
        // The capture pushes the part number twice, as caret and as anchor, so a pair that differs
        // cannot be this level's record.
        if (!tree_.Pop(&part, &again, 0) || part != again) return false;
        if (part == 0) {
            if (apply_) object->MoveCaretToNumber();
            return Caption(object, depth);
        }
        if (part != 1) return false;
        if (apply_) object->MoveCaretToFormula();
        return Object(object->GetInner(), depth);
    }

    bool Node(MEObject* element) {
        // A row has its own 'S' record and no entry in SnapshotOf, so it must branch off first;
        // otherwise it would count as an element without a letter and its records would stay on
        // the stack.
        if (element->GetType() == ElementType::kSequence) {
            return Sequence(static_cast<MESequence*>(element));
        }
        const ElementSnapshot snapshot = SnapshotOf(element);
        if (!snapshot.letter) return true;
        int caret = -1, selection = -1;
        if (!tree_.Pop(&caret, &selection, snapshot.letter)) return false;
        // A caret of -1 is accepted and leaves the element's caret as it is; other negative values
        // fail. The second popped value is not used, since only rows have an anchor to restore.
        if (caret != -1) {
            if (caret < 0 || caret > MaxCaret(element)) return false;
            if (apply_) element->SetCaret(caret);
        }
        // The parts are read backwards to mirror the capture: a fraction pushed as first, second,
        // 'F' is popped as 'F', second, first.
        for (auto part = snapshot.parts.rbegin(); part != snapshot.parts.rend(); ++part) {
            if (!Node(*part)) return false;
        }
        return true;
    }

    bool Sequence(MESequence* row) {
        int caret = -1, anchor = -1;
        if (!tree_.Pop(&caret, &anchor, 'S')) return false;
        const int count = row->GetCount();
        // Caret and anchor are judged separately, and -1 leaves that one unchanged. The count
        // itself is valid, as the place after the last element.
        if ((caret != -1 && (caret < 0 || caret > count)) ||
            (anchor != -1 && (anchor < 0 || anchor > count))) {
            return false;
        }
        if (apply_) {
            if (caret != -1) row->SetCaret(caret);
            if (anchor != -1) row->SetAnchor(anchor);
        }
        // Unlike the block levels, a row covers all its elements and not just those between caret
        // and anchor, so the pops needed depend on what the row holds now.
        for (int i = count - 1; i >= 0; --i) {
            if (!Node(row->GetAt(i))) return false;
        }
        return true;
    }

    CursorTree& Tree() { return tree_; }
    bool Applying() const { return apply_; }

private:
    // A level's own record: both indices must name something that exists.
    bool PopIndices(int* caret, int* anchor, int low, int high) {
        int c = -1, a = -1;
        if (!tree_.Pop(&c, &a, 0)) return false;
        // The caller's variables are written only after both indices have passed, so a rejected
        // pair never reaches them.
        if (c < low || c > high || a < low || a > high) return false;
        *caret = c;
        *anchor = a;
        return true;
    }

    CursorTree& tree_;
    bool apply_;
};

// Declared ahead because rows and elements capture each other recursively.
void CaptureElementTree(CursorTree& tree, const MEObject* element);

void CaptureSequenceTree(CursorTree& tree, const MESequence* row) {
    // The elements go before the row's own record. A row holding one fraction with two empty rows
    // yields S, S, F, S, and a restore reads that from right to left.
    for (int i = 0; i < row->GetCount(); ++i) CaptureElementTree(tree, row->GetAt(i));
    tree.Push(row->GetCaret(), row->GetAnchor(), 'S');
}

void CaptureElementTree(CursorTree& tree, const MEObject* element) {
    if (element->GetType() == ElementType::kSequence) {
        CaptureSequenceTree(tree, static_cast<const MESequence*>(element));
        return;
    }
    const ElementSnapshot snapshot = SnapshotOf(element);
    if (!snapshot.letter) return;
    for (const MEObject* part : snapshot.parts) CaptureElementTree(tree, part);
    tree.Push(element->GetCaret(), -1, snapshot.letter);
}

}  // namespace

// --- Capture.

void CursorTree::CaptureLayout(const Layout* layout) {
    int caret = 0, anchor = 0;
    layout->GetCaretElements(&caret, &anchor);
    const int count = layout->GetCount();
    // The indices are tested before any block is captured, so a level that fails the test leaves
    // no partial records behind.
    if (caret < 0 || anchor < 0 || caret >= count || anchor >= count) return;
    for (int i = std::min(caret, anchor); i <= std::max(caret, anchor); ++i) {
        CaptureElement(layout->GetElement(i));
    }
    Push(caret, anchor, 0);
}

void CursorTree::CaptureElement(const LayoutElement* block) {
    if (block->GetType() == kTextBlock) {
        CaptureText(static_cast<const Text*>(block));
    } else if (block->GetType() == kTableBlock) {
        CaptureTable(static_cast<const Table*>(block));
    }
}

void CursorTree::CaptureTable(const Table* table) {
    const int caret = table->GetCaret();
    const int anchor = table->GetAnchor();
    const int count = table->GetCellCount();
    if (caret < 0 || anchor < 0 || caret >= count || anchor >= count) return;
    for (int i = std::min(caret, anchor); i <= std::max(caret, anchor); ++i) {
        CaptureLayout(table->GetCellAt(i));
    }
    Push(caret, anchor, 0);
}

void CursorTree::CaptureText(const Text* text) {
    const int caret = text->GetCaret();
    const int anchor = text->GetAnchor();
    // The order is the object's records, the flag, then the pair, so that a restore learns the
    // caret first, then whether an object was active, and only then enters it. A selection pushes
    // the pair alone.
    if (caret == anchor) {
        const ExtObject* active = text->GetActiveObjectRaw();
        if (active) CaptureObject(active);
        PushFlag(active != nullptr);
    }
    Push(caret, anchor, 0);
}

void CursorTree::CaptureObject(const ExtObject* object) {
    switch (object->GetType()) {
        case kImageObject:
        case kGraphObject:
        case kAxisObject:
            return;
        case kFormulaObject:
            CaptureSequence(static_cast<const FormulaObject*>(object)->GetRootRow());
            return;
        case kScribedFormulaObject: {
            const auto* numbered = static_cast<const ScribedFormulaObject*>(object);
            // Only the half that holds the caret is captured. Its number, 0 or 1, is pushed after
            // it, so a restore knows which half to enter before popping anything from it.
            if (numbered->IsCaretInNumber()) {
                CaptureText(numbered->GetCaption());
                Push(0, 0, 0);
            } else {
                CaptureObject(numbered->GetInner());
                Push(1, 1, 0);
            }
            return;
        }
        case kScribedImageObject:
            CaptureText(static_cast<const ScribedExtObject*>(object)->GetCaption());
            return;
        default:
            return;
    }
}

void CursorTree::CaptureNode(const MEObject* element) {
    CaptureElementTree(*this, element);
}

void CursorTree::CaptureSequence(const MESequence* row) {
    CaptureSequenceTree(*this, row);
}

// --- Restore: checked against a copy first, then applied.

namespace {

template <class Run>
bool RestoreAllOrNothing(CursorTree& tree, Run run) {
    // The trial pops from its own copy, so when a record does not fit, the caller's tree keeps all
    // its records and the document stays untouched. The callable runs twice on success and must
    // act only through the Restorer it is given.
    CursorTree trial = tree;
    Restorer check(trial, false);
    if (!run(check)) return false;
    Restorer apply(tree, true);
    return run(apply);
}

}  // namespace

// Depth starts at 0 in each public restore, so the nesting limit counts from the level it is
// called on and not from the root of the document.
bool CursorTree::RestoreLayout(Layout* layout) {
    return RestoreAllOrNothing(*this, [&](Restorer& r) { return r.Layout(layout, 0); });
}

bool CursorTree::RestoreElement(LayoutElement* block) {
    return RestoreAllOrNothing(*this, [&](Restorer& r) { return r.Element(block, 0); });
}

bool CursorTree::RestoreTable(Table* table) {
    return RestoreAllOrNothing(*this, [&](Restorer& r) { return r.Table(table, 0); });
}

bool CursorTree::RestoreText(Text* text) {
    return RestoreAllOrNothing(*this, [&](Restorer& r) { return r.Text(text, 0); });
}

bool CursorTree::RestoreObject(ExtObject* object) {
    return RestoreAllOrNothing(*this, [&](Restorer& r) { return r.Object(object, 0); });
}

bool CursorTree::RestoreNode(MEObject* element) {
    return RestoreAllOrNothing(*this, [&](Restorer& r) { return r.Node(element); });
}

bool CursorTree::RestoreSequence(MESequence* row) {
    return RestoreAllOrNothing(*this, [&](Restorer& r) { return r.Sequence(row); });
}

}  // namespace Editor
