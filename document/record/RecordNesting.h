#pragma once

namespace Editor {

// Counts the block records (layouts, paragraph blocks) being read on this thread's stack, so that
// tables in tables and captions in captions nest no deeper than kMaxRecordNesting however a
// record is made. Every block reader holds one while it reads; object readers in between need
// not know of it.
class RecordNesting {
public:
    RecordNesting();
    ~RecordNesting();
    RecordNesting(const RecordNesting&) = delete;
    RecordNesting& operator=(const RecordNesting&) = delete;

    bool TooDeep() const;
};

}  // namespace Editor
