#pragma once

// A draw sends every element that the caret path does not run through back to its start, so
// that a part the caret has left shows no stale selection and is entered from its start again.
// Sending an element there reaches its whole subtree. While that subtree is drawn, its elements
// know that theirs stands there already and do not send it again, so a draw touches every
// element a bounded number of times however deep the formula nests.
namespace DrawReset {

// Whether an enclosing draw has sent the subtree being drawn to its start already; where it has
// not, an element to be sent there is sent by its CaretToStart.
bool SubtreeAtStart();

// For its lifetime, tells the elements drawn that their subtrees stand at their start when
// atStart is set (the element about to be drawn was just sent there); inside such a scope they
// stay so whatever inner scopes say.
class Scope {
public:
    explicit Scope(bool atStart);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    bool previous_;
};

}  // namespace DrawReset
