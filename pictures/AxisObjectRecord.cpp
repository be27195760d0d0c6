// A number-line object's record: its fields, the columns, then every line with its points and
// arcs.
#include <algorithm>

#include "pictures/AxisObject.h"
#include "pictures/PlotLabels.h"
#include "pictures/PlotLimits.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace Editor {

namespace {

// The smallest record a label can have: the base part and the font count.
constexpr int64_t kMinLabelBytes = 8;

// Caps the value while it is still unsigned, so a side never comes back negative: 4294967295,
// which Save writes for -1, is read as kMaxSide.
int StoredSide(uint32_t value) {
    return static_cast<int>(std::min<uint32_t>(value, PlotLimits::kMaxSide));
}

}  // namespace

// The label loads into a local object and moves into the point only on success, so a failed read
// leaves label as it was, with column and kind already overwritten.
bool AxisPoint::Load(RecordReader& reader, const std::u16string& imagePrefix, int version,
                     int withMetrics) {
    column = reader.I32();
    kind = reader.I32();
    if (!reader.Ok()) return false;
    auto read = std::make_unique<FormulaObject>(nullptr);
    if (!read->Load(reader, imagePrefix, version, withMetrics)) return false;
    label = std::move(read);
    return true;
}

// A point is added even when its load fails, so after a false the line can end in a point without
// a label.
bool AxisAxe::Load(RecordReader& reader, const std::u16string& imagePrefix, int version,
                   int withMetrics) {
    // A point takes at least 16 bytes: column and kind at 4 each, then the 8 of the smallest
    // label.
    const int32_t pointCount = reader.Count(8 + kMinLabelBytes, PlotLimits::kMaxItems);
    for (int32_t i = 0; i < pointCount && reader.Ok(); ++i) {
        auto point = std::make_unique<AxisPoint>();
        const bool loaded = point->Load(reader, imagePrefix, version, withMetrics);
        points.push_back(std::move(point));
        if (!loaded) return false;
    }
    const int32_t intervalCount = reader.Count(16, PlotLimits::kMaxItems);
    for (int32_t i = 0; i < intervalCount && reader.Ok(); ++i) {
        AxisInterval interval;
        interval.from = reader.I32();
        interval.to = reader.I32();
        interval.shaded = reader.I32();
        interval.sign = reader.I32();
        intervals.push_back(interval);
    }
    return reader.Ok();
}

// Writes the fields in the order Load reads them, so a change here needs the same change there.
// Nothing this method itself writes tells whether the measured fields are present: Load must be
// given the same withMetrics, or it would take a width for font data.
int AxisObject::Save(RecordWriter& writer, int version, int withMetrics) const {
    if (!ExtObject::Save(writer, version, withMetrics)) return 0;
    if (withMetrics) {
        writer.U32(static_cast<uint32_t>(width_));
        writer.U32(static_cast<uint32_t>(ascent_));
        writer.U32(static_cast<uint32_t>(descent_));
    }
    fonts_.Write(writer);
    writer.Color(color_);
    writer.U32(static_cast<uint32_t>(columnCount_));
    if (withMetrics) {
        // Columns not measured yet are written as 0.
        for (int i = 0; i < columnCount_; ++i) writer.U32(static_cast<uint32_t>(ColumnWidth(i)));
        for (int i = 0; i < columnCount_; ++i) writer.U32(static_cast<uint32_t>(ColumnCentre(i)));
    }
    writer.U32(static_cast<uint32_t>(columnFactor_));
    writer.U32(static_cast<uint32_t>(scale_));
    writer.U32(static_cast<uint32_t>(axes_.size()));
    for (const auto& axe : axes_) {
        writer.U32(static_cast<uint32_t>(axe->points.size()));
        for (const auto& point : axe->points) {
            writer.I32(point->column);
            writer.I32(point->kind);
            if (!SaveLabel(writer, point->label.get(), fonts_, version, withMetrics)) return 0;
        }
        writer.U32(static_cast<uint32_t>(axe->intervals.size()));
        for (const AxisInterval& interval : axe->intervals) {
            writer.I32(interval.from);
            writer.I32(interval.to);
            writer.I32(interval.shaded);
            writer.I32(interval.sign);
        }
    }
    return writer.Ok() ? 1 : 0;
}

// Returns 0 at the first bad field and keeps what was read so far, so an object that failed to
// load is only partly filled. Lines are appended to axes_, which is not emptied here: the object
// must start without lines.
int AxisObject::Load(RecordReader& reader, const std::u16string& imagePrefix, int version,
                     int withMetrics) {
    if (!ExtObject::Load(reader, imagePrefix, version, withMetrics)) return 0;
    if (withMetrics) {
        width_ = StoredSide(reader.U32());
        ascent_ = StoredSide(reader.U32());
        descent_ = StoredSide(reader.U32());
    }
    fonts_.Clear();
    if (!fonts_.Read(reader)) return 0;
    color_ = reader.Color();
    const uint32_t columns = reader.U32();
    // Compared as unsigned, before the cast: a count of -1 arrives as 4294967295 and is refused.
    // Too many columns end the load, while an oversized side is only cut.
    if (!reader.Ok() || columns > static_cast<uint32_t>(PlotLimits::kMaxColumns)) return 0;
    columnCount_ = static_cast<int>(columns);
    if (withMetrics) {
        // Each column has a 4-byte width and a 4-byte centre, so 10 columns need 80 bytes.
        // Checking first keeps a short record from sizing the vectors.
        if (reader.Remaining() < int64_t{8} * columnCount_) return 0;
        columnWidths_.assign(columns, 0);
        columnCentres_.assign(columns, 0);
        for (int& width : columnWidths_) width = StoredSide(reader.U32());
        for (int& centre : columnCentres_) centre = StoredSide(reader.U32());
    }
    const uint32_t factor = reader.U32();
    const uint32_t scale = reader.U32();
    if (!reader.Ok() || factor > static_cast<uint32_t>(PlotLimits::kMaxColumnFactor) ||
        scale > static_cast<uint32_t>(PlotLimits::kMaxAxisScale)) {
        return 0;
    }
    columnFactor_ = static_cast<int>(factor);
    scale_ = static_cast<int>(scale);
    // A line without points or intervals still takes 8 bytes, its two counts.
    const int32_t lineCount = reader.Count(8, PlotLimits::kMaxItems);
    for (int32_t i = 0; i < lineCount && reader.Ok(); ++i) {
        auto axe = std::make_unique<AxisAxe>();
        const bool loaded = axe->Load(reader, imagePrefix, version, withMetrics);
        axes_.push_back(std::move(axe));
        if (!loaded) return 0;
    }
    return reader.Ok() ? 1 : 0;
}

}  // namespace Editor
