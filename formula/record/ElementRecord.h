#pragma once

#include <cstdint>
#include <memory>

class MEObject;
class MESequence;
class RecordReader;
class RecordWriter;

// The framing every element record shares: the class's tag byte; with layout, the eight base
// fields; the class's own fields; then each embedded row as a full row record opening with its
// own tag 'S'. A class writes and reads its own fields between these steps. The version is
// handed unchanged to every nested record.
namespace ElementRecord {

// The fewest bytes one element record takes, tag included: a plain symbol (tag and code), or
// with layout the tag and the base fields. Bounds a stored count of elements.
int MinRecordBytes(bool layout);

// The tag and, with layout, the base fields.
bool WriteOpening(RecordWriter& writer, const MEObject& element, uint8_t tag, int version,
                  bool layout);

// An embedded row: its whole record, 'S' first.
bool WriteRow(RecordWriter& writer, const MESequence& row, int version, bool layout);
// An embedded row: fails unless the next byte is 'S', then the row's own Load.
bool ReadRow(RecordReader& reader, MESequence& row, int version, bool layout);

// One element record from its tag on: the tag chooses the class, the element is made with the
// parent and loads the rest. Null, with the reader failed, when the tag belongs to no class or
// the record is bad.
std::unique_ptr<MEObject> ReadElement(RecordReader& reader, MEObject* parent, int version,
                                      bool layout);

// A stored size or position of a class's layout fields; fails the reader when it lies beyond
// MEObject::kMaxCoordinate, as the base fields do.
int ReadCoordinate(RecordReader& reader);

// After loading, the caret of a compound element must name a part, 0 to lastPart; fails the
// reader otherwise.
bool CheckPartCaret(RecordReader& reader, const MEObject& element, int lastPart);

}  // namespace ElementRecord
