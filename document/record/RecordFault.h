#pragma once

namespace Editor {

// Why a document record could not be read, for the message its caller shows.
enum class RecordFault {
    kNone,
    // The record ends before a field it needs.
    kShortRecord,
    // Written in a version this program cannot read (outside 1 to 14).
    kUnknownVersion,
    // A count larger than the record could hold or than a document may hold.
    kBadCount,
    // A layout record without blocks.
    kNoBlocks,
    // A block tag other than a paragraph block or a table, or a header out of its place.
    kUnknownBlock,
    kMisplacedHeader,
    // Tables in tables, or captions in captions, deeper than a document may nest.
    kTooDeep,
    // A block whose own record is bad (a table, or a paragraph block for a reason below).
    kBadBlock,
    // A paragraph block that does not begin with its magic text.
    kBadMagic,
    // A value out of its range: a font height, a line spacing, an offset, a style length.
    kBadValue,
    // An embedded object of an unknown type, one this program cannot make, or one whose own
    // record is bad.
    kUnknownObject,
    kBadObject,
    // The stored layout of a paragraph block is not framed as it must be.
    kBadLayoutCache,
};

// A sentence for the user.
const char* RecordFaultText(RecordFault fault);

}  // namespace Editor
