#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

// What sets one compound element class apart from the others in the shared frame
// (MECompound), stated as data: how many parts it holds, the four orders over them, how the
// caret leaves a part, and which of the Here requests it hands on.
//
// Parts are named by their storage index, 0 to count - 1, the order in which the element
// holds them. The caret numbers them 1 to n in its own left-to-right walk; 0 means the caret
// stands before the element.
namespace Compound {

// Most parts an element of fixed shape holds.
constexpr int kMaxParts = 4;

// Storage indices in some order.
class PartList {
public:
    constexpr PartList() = default;
    constexpr PartList(std::initializer_list<int> indices) {
        for (int index : indices) {
            if (count_ < kMaxParts)
                at_[static_cast<size_t>(count_++)] = static_cast<uint8_t>(index);
        }
    }

    constexpr int Count() const { return count_; }
    constexpr int operator[](int i) const { return at_[static_cast<size_t>(i)]; }
    constexpr const uint8_t* begin() const { return at_.data(); }
    constexpr const uint8_t* end() const { return at_.data() + count_; }

private:
    std::array<uint8_t, kMaxParts> at_{};
    int count_ = 0;
};

// The moves that can run out inside a part and be handed to the element.
enum class ExitKind : uint8_t { kLeft, kRight, kUp, kDown, kHome, kEnd };
constexpr int kExitKinds = 6;

// What the element does when a move runs out.
enum class ExitAction : uint8_t {
    // The parent's same exit decides, and its answer is the element's.
    kParent,
    // The same, then the selection is cleared unless extending.
    kParentReset,
    // The parent's same exit; the answer is false (true without a parent).
    kParentEnd,
    // The caret stands before the element.
    kBefore,
    // The same, and the selection is cleared unless extending.
    kBeforeReset,
    // The caret goes into a part, at its start.
    kEnterStart,
    // Extending: the parent's same exit; otherwise kEnterStart.
    kEnterStartUnlessSelect,
    // The caret goes into a part, at its end.
    kEnterEnd,
    // The caret goes into a part where that part's own caret stands; the selection is cleared
    // unless extending.
    kKeep,
    // Nothing moves.
    kStay,
};

struct ExitStep {
    ExitAction action = ExitAction::kStay;
    uint8_t part = 0;  // the caret number a step into a part goes to
};

constexpr ExitStep ToParent() {
    return {ExitAction::kParent, 0};
}
constexpr ExitStep ToParentReset() {
    return {ExitAction::kParentReset, 0};
}
constexpr ExitStep ToParentEnd() {
    return {ExitAction::kParentEnd, 0};
}
constexpr ExitStep Before() {
    return {ExitAction::kBefore, 0};
}
constexpr ExitStep BeforeReset() {
    return {ExitAction::kBeforeReset, 0};
}
constexpr ExitStep EnterStart(int part) {
    return {ExitAction::kEnterStart, static_cast<uint8_t>(part)};
}
constexpr ExitStep EnterStartUnlessSelect(int part) {
    return {ExitAction::kEnterStartUnlessSelect, static_cast<uint8_t>(part)};
}
constexpr ExitStep EnterEnd(int part) {
    return {ExitAction::kEnterEnd, static_cast<uint8_t>(part)};
}
constexpr ExitStep Keep(int part) {
    return {ExitAction::kKeep, static_cast<uint8_t>(part)};
}
constexpr ExitStep Stay() {
    return {};
}

// One exit by the caret value of the element when a part hands the move over: [k] for part k,
// [0] for the caret before the element. Caret values the row does not name stay put.
struct ExitRow {
    std::array<ExitStep, kMaxParts + 1> byCaret{};
};

// The steps from parts 1, 2, ... in caret order; at caret 0 the parent decides unless told
// otherwise.
constexpr ExitRow FromParts(std::initializer_list<ExitStep> fromParts,
                            ExitStep atZero = ToParent()) {
    ExitRow row;
    row.byCaret[0] = atZero;
    size_t k = 1;
    for (ExitStep step : fromParts) {
        if (k <= kMaxParts) row.byCaret[k++] = step;
    }
    return row;
}

// Home at the start of any part puts the caret before the element.
constexpr ExitRow kHomeBeforeElement =
    FromParts({BeforeReset(), BeforeReset(), BeforeReset(), BeforeReset()});

// End from an earlier part goes to the last part where its caret stands; from the last part it
// goes on to the end of the enclosing row.
constexpr ExitRow EndAtLastPart(int parts) {
    ExitRow row = FromParts({});
    for (int k = 1; k < parts; ++k) row.byCaret[static_cast<size_t>(k)] = Keep(parts);
    row.byCaret[static_cast<size_t>(parts)] = ToParentEnd();
    return row;
}

struct ExitTable {
    ExitRow left;
    ExitRow right;
    ExitRow up;
    ExitRow down;
    ExitRow home = kHomeBeforeElement;
    ExitRow end;

    constexpr const ExitRow& operator[](ExitKind kind) const {
        switch (kind) {
            case ExitKind::kLeft:
                return left;
            case ExitKind::kRight:
                return right;
            case ExitKind::kUp:
                return up;
            case ExitKind::kDown:
                return down;
            case ExitKind::kHome:
                return home;
            case ExitKind::kEnd:
                break;
        }
        return end;
    }
};

// The requests a row answers for its own caret; a compound element only hands them on.
enum class Here : uint8_t {
    kInsertChar,
    kNewLine,
    kBackspace,
    kDelete,
    kInsertObject,
    kInsert,
    kPaste,
};
constexpr int kHereKinds = 7;

enum class HereRule : uint8_t {
    kParentBeforeElement,  // to the parent while the caret stands before the element
    kParentAlways,         // to the parent whatever the caret
    kIgnore,               // dropped
};

class HereRules {
public:
    static constexpr HereRules All(HereRule rule) {
        HereRules rules;
        rules.rules_.fill(rule);
        return rules;
    }
    constexpr HereRules With(std::initializer_list<Here> requests, HereRule rule) const {
        HereRules changed = *this;
        for (Here request : requests) changed.rules_[static_cast<size_t>(request)] = rule;
        return changed;
    }
    constexpr HereRule operator[](Here request) const {
        return rules_[static_cast<size_t>(request)];
    }

private:
    std::array<HereRule, kHereKinds> rules_{};
};

// The whole description of a class.
struct CompoundShape {
    // The byte that opens the element's record.
    uint8_t tag = 0;
    // How many parts the element holds.
    int parts = 0;
    // Part k of the caret's walk is caretOrder[k - 1].
    PartList caretOrder;
    // The order in which the record lists the parts.
    PartList recordOrder;
    // The order in which a search for the first element of a type asks the parts.
    PartList findOrder;
    ExitTable exits;
    HereRules here = HereRules::All(HereRule::kParentBeforeElement);
    // Drawing: every part is told whether the caret path runs through the element, not only
    // the part the caret is in.
    bool activeToEveryPart = false;
    // Delete with the caret before the element deletes inside part 1 instead.
    bool deleteIntoFirstPart = false;
    // A copy of the selection into a list is taken from the active part.
    bool copyToActivePart = true;
    // The parts are a run of rows whose number changes while the element lives (grids and
    // stacks of rows): the caret, the record and every walk take them in storage order, part k
    // being the row held at index k - 1. The orders and exit rows above are not used; parts
    // holds how many the element starts with.
    bool rowArray = false;
};

// The conventions of an element with one part: Left out of it puts the caret before the
// element, Right past it, Up and Down are the enclosing row's, End goes on to the row's end.
constexpr ExitTable SinglePartExits(ExitStep left = Before()) {
    ExitTable exits;
    exits.left = FromParts({left});
    exits.right = FromParts({ToParent()});
    exits.up = FromParts({ToParentReset()});
    exits.down = FromParts({ToParentReset()});
    exits.end = EndAtLastPart(1);
    return exits;
}

constexpr CompoundShape SinglePart(uint8_t tag, ExitStep left = Before()) {
    CompoundShape shape;
    shape.tag = tag;
    shape.parts = 1;
    shape.caretOrder = {0};
    shape.recordOrder = {0};
    shape.findOrder = {0};
    shape.exits = SinglePartExits(left);
    return shape;
}

}  // namespace Compound
