#include "formula/interface/DrawReset.h"

#include "formula/interface/MEObject.h"

namespace DrawReset {

namespace {

// Per thread: workers draw formulas of their own.
thread_local bool subtreeAtStart = false;

}  // namespace

void ToStart(MEObject& element) {
    if (!subtreeAtStart) element.CaretToStart();
}

Scope::Scope(bool atStart) : previous_(subtreeAtStart) {
    subtreeAtStart = subtreeAtStart || atStart;
}

Scope::~Scope() {
    subtreeAtStart = previous_;
}

}  // namespace DrawReset
