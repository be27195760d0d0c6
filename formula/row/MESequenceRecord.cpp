// The row record: the children's records behind a count, and with layout the row's measured
// lines.
#include <cstdlib>

#include "formula/interface/ElementLimits.h"
#include "formula/record/ElementRecord.h"
#include "formula/row/MESequence.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

constexpr int kInt32Bytes = 4;

// The count goes first, so a row without line breaks, whose lists Measure leaves empty, writes a
// single 0 here.
void WriteLines(RecordWriter& writer, const std::vector<int>& values) {
    writer.I32(static_cast<int32_t>(values.size()));
    for (int v : values) writer.I32(v);
}

// The list is collected aside and handed over only when it was read whole, so a failure leaves the
// caller's vector as it was. The limit is one above that of the children because a row of n line
// breaks has n + 1 lines.
bool ReadLines(RecordReader& reader, std::vector<int>& values) {
    const int32_t count = reader.Count(kInt32Bytes, ElementLimits::kMaxRowChildren + 1);
    std::vector<int> read;
    read.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count && reader.Ok(); ++i) {
        const int v = reader.I32();
        // Widened first, since the absolute value of the smallest int does not fit in an int.
        if (std::abs(static_cast<long long>(v)) > MEObject::kMaxCoordinate) reader.Fail();
        read.push_back(v);
    }
    if (!reader.Ok()) return false;
    values = std::move(read);
    return true;
}

bool InCoordinateRange(int v) {
    return std::abs(static_cast<long long>(v)) <= MEObject::kMaxCoordinate;
}

}  // namespace

bool MESequence::Save(RecordWriter& writer, int version, bool layout) const {
    ElementRecord::WriteOpening(writer, *this, kRecordTag, version, layout);
    if (layout) {
        writer.I32(placeholderWidth_);
        writer.I32(anchor_);
        WriteLines(writer, lineAscents_);
        WriteLines(writer, lineDescents_);
    }
    writer.I32(GetCount());
    for (const auto& child : children_) {
        if (!child->Save(writer, version, layout)) return false;
    }
    return writer.Ok();
}

// Whatever the record set of the caret and the anchor, read whole or not, is marked.
bool MESequence::Load(RecordReader& reader, int version, bool layout) {
    const bool loaded = ReadRecord(reader, version, layout);
    NoteSelection();
    return loaded;
}

// Reads in the order Save writes. A failure midway does not undo the fields already set or the
// children already appended.
bool MESequence::ReadRecord(RecordReader& reader, int version, bool layout) {
    if (!LoadBase(reader, version, layout)) return false;
    if (layout) {
        const int placeholderWidth = reader.I32();
        const int anchor = reader.I32();
        if (!reader.Ok() || !InCoordinateRange(placeholderWidth)) {
            reader.Fail();
            return false;
        }
        placeholderWidth_ = placeholderWidth;
        // The anchor can be checked only at the end, once the number of children is known.
        anchor_ = anchor;
        if (!ReadLines(reader, lineAscents_) || !ReadLines(reader, lineDescents_)) return false;
    }
    const int32_t count =
        reader.Count(ElementRecord::MinRecordBytes(layout), ElementLimits::kMaxRowChildren);
    if (!reader.Ok()) return false;
    // A row nested too deep may still be read as long as it is empty.
    if (count > 0 && !ElementLimits::MayHoldChildren(*this)) {
        reader.Fail();
        return false;
    }
    children_.reserve(children_.size() + static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        std::unique_ptr<MEObject> child = ElementRecord::ReadElement(reader, this, version, layout);
        if (!child) return false;
        // This has to come before the move below, which leaves the local pointer null.
        NoteChildIn(child.get());
        children_.push_back(std::move(child));
    }
    // A caret beyond the end is pulled back with the anchor, as the caret rectangle would;
    // anything else outside the row is a corrupt record.
    if (caret_ > GetCount()) caret_ = anchor_ = GetCount();
    // With 3 children, a caret of 5 has just become 3 together with its anchor and passes, while a
    // caret of 2 with an anchor of 4 fails.
    if (caret_ < 0 || anchor_ < 0 || anchor_ > GetCount()) {
        reader.Fail();
        return false;
    }
    return true;
}
