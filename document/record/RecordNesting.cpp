#include "document/record/RecordNesting.h"

#include "document/record/RecordLimits.h"

namespace Editor {

namespace {

// Documents are read on workers as well as on the interface thread.
thread_local int openRecords = 0;

}  // namespace

RecordNesting::RecordNesting() {
    ++openRecords;
}

RecordNesting::~RecordNesting() {
    --openRecords;
}

bool RecordNesting::TooDeep() const {
    return openRecords > kMaxRecordNesting;
}

}  // namespace Editor
