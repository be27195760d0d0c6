#include "formula/interface/DrawReset.h"

namespace DrawReset {

namespace {

// Per thread: workers draw formulas of their own.
thread_local bool subtreeAtStart = false;

}  // namespace

bool SubtreeAtStart() {
    return subtreeAtStart;
}

Scope::Scope(bool atStart) : previous_(subtreeAtStart) {
    subtreeAtStart = subtreeAtStart || atStart;
}

Scope::~Scope() {
    subtreeAtStart = previous_;
}

}  // namespace DrawReset
