// The embedded-row records, kept apart from the framing every element uses so that the row's
// own elements (symbols) can use the framing.
#include "formula/record/ElementRecord.h"
#include "formula/row/MESequence.h"
#include "platform/RecordReader.h"

namespace ElementRecord {

bool WriteRow(RecordWriter& writer, const MESequence& row, int version, bool layout) {
    return row.Save(writer, version, layout);
}

bool ReadRow(RecordReader& reader, MESequence& row, int version, bool layout) {
    if (reader.U8() != MESequence::kRecordTag) {
        reader.Fail();
        return false;
    }
    if (row.Load(reader, version, layout)) return true;
    reader.Fail();
    return false;
}

}  // namespace ElementRecord
