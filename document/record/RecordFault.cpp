/*
 * Maps each reason a record failed to load to one fixed English sentence. The texts are string
 * literals, so callers may keep the pointer and must not free it.
 */
#include "document/record/RecordFault.h"

namespace Editor {

const char* RecordFaultText(RecordFault fault) {
    // Without a default label, compilers can warn when a new enumerator has no sentence here.
    switch (fault) {
        case RecordFault::kNone:
            return "The document was read.";
        case RecordFault::kShortRecord:
            return "The document ends before its last part is complete.";
        case RecordFault::kUnknownVersion:
            return "The document was written in a format version this program cannot read.";
        case RecordFault::kBadCount:
            return "The document claims more content than it holds.";
        case RecordFault::kNoBlocks:
            return "The document holds no content.";
        case RecordFault::kUnknownBlock:
            return "The document holds a part of an unknown kind.";
        case RecordFault::kMisplacedHeader:
            return "The document holds a header where content belongs.";
        case RecordFault::kTooDeep:
            return "The document nests tables or captions too deeply.";
        case RecordFault::kBadBlock:
            return "A paragraph or a table of the document is damaged.";
        // The user gets plain words only: a wrong magic text reads as a damaged paragraph, while
        // kBadBlock, which also covers tables, names both.
        case RecordFault::kBadMagic:
            return "A paragraph of the document is damaged.";
        case RecordFault::kBadValue:
            return "The document holds a format value out of range.";
        case RecordFault::kUnknownObject:
            return "The document holds an embedded object of an unknown kind.";
        case RecordFault::kBadObject:
            return "An embedded object of the document is damaged.";
        case RecordFault::kBadLayoutCache:
            return "The stored layout of the document is damaged.";
    }
    // Reached only by a value that matches no case, so the result is never null.
    return "The document is damaged.";
}

}  // namespace Editor
