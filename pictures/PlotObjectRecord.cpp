// A plot's record: its fields, then curves, points, asymptotes, ticks and the two axes.
#include <algorithm>
#include <cmath>

#include "pictures/PlotLabels.h"
#include "pictures/PlotLimits.h"
#include "pictures/PlotObject.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace Editor {

namespace {

// The scales came into the record with this version.
constexpr int kScalesVersion = 5;
// The smallest record a label can have: the base part and the font count.
constexpr int64_t kMinLabelBytes = 8;

// NaN and infinities fail, as does a value outside the limits; a value equal to either limit
// passes.
bool IsSaneScale(double scale) {
    return std::isfinite(scale) && scale >= PlotLimits::kSmallestScale &&
           scale <= PlotLimits::kLargestScale;
}

bool IsSaneZoom(double zoom) {
    return std::isfinite(zoom) && zoom >= PlotLimits::kSmallestZoom &&
           zoom <= PlotLimits::kLargestZoom;
}

// Takes 8 bytes, x before y as in WritePoint. Load counts on that size when it bounds the number
// of samples.
POINT ReadPoint(RecordReader& reader) {
    POINT point;
    point.x = reader.I32();
    point.y = reader.I32();
    return point;
}

void WritePoint(RecordWriter& writer, const POINT& point) {
    writer.I32(point.x);
    writer.I32(point.y);
}

// A new label with the default notation, read from the record.
std::unique_ptr<FormulaObject> ReadLabel(RecordReader& reader, const std::u16string& imagePrefix,
                                         int version, int withMetrics) {
    auto label = std::make_unique<FormulaObject>(nullptr);
    // A reader that has already failed gives null without a load, so callers need not check the
    // fields they read just before. A label that loads only in part is destroyed here, and null is
    // how callers learn of either failure.
    if (!reader.Ok() || !label->Load(reader, imagePrefix, version, withMetrics)) return nullptr;
    return label;
}

// The record has no field tags, so the order and widths must match WriteStyle exactly. Nothing is
// checked here: Load tests the reader and both zooms before it keeps the result. The unused fields
// are carried along so that a later save writes back what was read.
GraphStyle ReadStyle(RecordReader& reader) {
    GraphStyle style;
    style.curvePenWidth = reader.U32();
    style.pointMarkerSize = reader.U32();
    style.curveColor = reader.Color();
    style.pointColor = reader.Color();
    style.axisColor = reader.Color();
    style.unused1 = reader.U32();
    style.heightZoom = reader.F64();
    style.widthZoom = reader.F64();
    style.unusedFlag = reader.U32();
    style.unused2 = reader.U32();
    return style;
}

void WriteStyle(RecordWriter& writer, const GraphStyle& style) {
    writer.U32(style.curvePenWidth);
    writer.U32(style.pointMarkerSize);
    writer.U32(style.curveColor);
    writer.U32(style.pointColor);
    writer.U32(style.axisColor);
    writer.U32(style.unused1);
    writer.F64(style.heightZoom);
    writer.F64(style.widthZoom);
    writer.U32(style.unusedFlag);
    writer.U32(style.unused2);
}

}  // namespace

// The coordinates are not checked on their own: if reading them fails, ReadLabel sees the failed
// reader and returns null, which makes this false.
bool GraphPoint::Load(RecordReader& reader, const std::u16string& imagePrefix, int version,
                      int withMetrics) {
    x = reader.I32();
    y = reader.I32();
    label = ReadLabel(reader, imagePrefix, version, withMetrics);
    return label != nullptr;
}

bool GraphAsympt::Load(RecordReader& reader, const std::u16string& imagePrefix, int version,
                       int withMetrics) {
    // The kind and the two points take 4 + 8 + 8 = 20 bytes, the figure GraphObject::Load adds to
    // the smallest label. A change to these fields must change that figure too.
    kind = reader.U32();
    a = ReadPoint(reader);
    b = ReadPoint(reader);
    label = ReadLabel(reader, imagePrefix, version, withMetrics);
    return label != nullptr;
}

bool GraphAxisPoint::Load(RecordReader& reader, const std::u16string& imagePrefix, int version,
                          int withMetrics) {
    value = reader.I32();
    label = ReadLabel(reader, imagePrefix, version, withMetrics);
    return label != nullptr;
}

// Writes the fields in the order Load reads them, each list preceded by its count. Returns 0 as
// soon as the base part or a label cannot be saved, and what was written up to then stays in the
// writer. Both axes must exist, since they are used without a test.
int GraphObject::Save(RecordWriter& writer, int version, int withMetrics) const {
    if (!ExtObject::Save(writer, version, withMetrics)) return 0;
    if (withMetrics) {
        writer.U32(static_cast<uint32_t>(width_));
        writer.U32(static_cast<uint32_t>(ascent_));
        writer.U32(static_cast<uint32_t>(descent_));
    }
    fonts_.Write(writer);
    writer.U32(reserved_);
    writer.I32(xExtent_);
    writer.I32(yExtent_);
    writer.U8(keepAspect_ ? 1 : 0);
    writer.U32(static_cast<uint32_t>(pointStyle_));
    // The same test stands in Load. Writing the scales for an older version would shift each later
    // field by 16 bytes for its reader.
    if (version >= kScalesVersion) {
        writer.F64(xScale_);
        writer.F64(yScale_);
    }
    WriteStyle(writer, style_);

    const auto writeLabel = [&](const std::unique_ptr<FormulaObject>& label) {
        return SaveLabel(writer, label.get(), fonts_, version, withMetrics);
    };

    writer.U32(static_cast<uint32_t>(curves_.size()));
    for (const auto& curve : curves_) {
        writer.U32(curve->tag);
        writer.U32(static_cast<uint32_t>(curve->samples.size()));
        for (const POINT& sample : curve->samples) WritePoint(writer, sample);
    }
    writer.U32(static_cast<uint32_t>(points_.size()));
    for (const auto& point : points_) {
        writer.I32(point->x);
        writer.I32(point->y);
        if (!writeLabel(point->label)) return 0;
    }
    writer.U32(static_cast<uint32_t>(asymptotes_.size()));
    for (const auto& asymptote : asymptotes_) {
        writer.U32(asymptote->kind);
        WritePoint(writer, asymptote->a);
        WritePoint(writer, asymptote->b);
        if (!writeLabel(asymptote->label)) return 0;
    }
    // The x ticks come first, then the y ticks, each list with its own count even when it is
    // empty.
    for (const auto* ticks : {&xTicks_, &yTicks_}) {
        writer.U32(static_cast<uint32_t>(ticks->size()));
        for (const auto& tick : *ticks) {
            writer.I32(tick->value);
            if (!writeLabel(tick->label)) return 0;
        }
    }
    for (const GraphAxis* axis : {xAxis_.get(), yAxis_.get()}) {
        writer.I32(axis->crossing);
        writer.U16(axis->letter);
    }
    return writer.Ok() ? 1 : 0;
}

// Appends to the curve, point, asymptote and tick lists without clearing them, so it expects a
// newly made plot. After a return of 0 the plot may hold part of the record, and the last item of
// a list may have a null label.
int GraphObject::Load(RecordReader& reader, const std::u16string& imagePrefix, int version,
                      int withMetrics) {
    if (!ExtObject::Load(reader, imagePrefix, version, withMetrics)) return 0;
    if (withMetrics) {
        // Out-of-range sizes are pulled to the nearest limit rather than refused. A negative width
        // becomes 0, and as ascent and descent each get at most half of kMaxSide, their sum cannot
        // exceed it.
        width_ = std::clamp<int32_t>(reader.I32(), 0, PlotLimits::kMaxSide);
        ascent_ = std::clamp<int32_t>(reader.I32(), 0, PlotLimits::kMaxSide / 2);
        descent_ = std::clamp<int32_t>(reader.I32(), 0, PlotLimits::kMaxSide / 2);
    }
    fonts_.Clear();
    if (!fonts_.Read(reader)) return 0;
    reserved_ = reader.U32();
    xExtent_ = reader.I32();
    yExtent_ = reader.I32();
    keepAspect_ = reader.U8() != 0 ? 1 : 0;
    pointStyle_ = static_cast<int>(reader.U32());
    // The scales are read into locals and kept only when both pass, so a bad record does not leave
    // one new and one old. For an older version the plot keeps the scales it was made with.
    if (version >= kScalesVersion) {
        const double xScale = reader.F64();
        const double yScale = reader.F64();
        if (!reader.Ok() || !IsSaneScale(xScale) || !IsSaneScale(yScale)) return 0;
        xScale_ = xScale;
        yScale_ = yScale;
    }
    const GraphStyle style = ReadStyle(reader);
    // The reader is tested before the zooms because values from a failed read mean nothing.
    if (!reader.Ok() || !IsSaneZoom(style.heightZoom) || !IsSaneZoom(style.widthZoom)) return 0;
    style_ = style;
    // The fields have just been replaced, so anything cached from the earlier ones no longer
    // matches.
    cacheValid_ = 0;

    // The 8 is the smallest curve, a 4-byte tag and a 4-byte sample count with no samples. The
    // same figure for the samples below is one point of two 4-byte coordinates.
    const int32_t curveCount = reader.Count(8, PlotLimits::kMaxItems);
    for (int32_t i = 0; i < curveCount && reader.Ok(); ++i) {
        auto curve = std::make_unique<GraphCurve>();
        curve->tag = reader.U32();
        const int32_t samples = reader.Count(8, PlotLimits::kMaxSamples);
        curve->samples.reserve(static_cast<size_t>(samples));
        // Stops at the first failed read instead of filling the curve up to the claimed count. The
        // curve is still added, and the failure comes out at the final test of the reader, if not
        // before.
        for (int32_t s = 0; s < samples && reader.Ok(); ++s) {
            curve->samples.push_back(ReadPoint(reader));
        }
        curves_.push_back(std::move(curve));
    }
    // A point needs at least 8 bytes of coordinates and 8 of label, 16 in all.
    const int32_t pointCount = reader.Count(8 + kMinLabelBytes, PlotLimits::kMaxItems);
    for (int32_t i = 0; i < pointCount && reader.Ok(); ++i) {
        auto point = std::make_unique<GraphPoint>();
        const bool loaded = point->Load(reader, imagePrefix, version, withMetrics);
        points_.push_back(std::move(point));
        if (!loaded) return 0;
    }
    const int32_t asymptoteCount = reader.Count(20 + kMinLabelBytes, PlotLimits::kMaxItems);
    for (int32_t i = 0; i < asymptoteCount && reader.Ok(); ++i) {
        auto asymptote = std::make_unique<GraphAsympt>();
        const bool loaded = asymptote->Load(reader, imagePrefix, version, withMetrics);
        asymptotes_.push_back(std::move(asymptote));
        if (!loaded) return 0;
    }
    // The smallest tick is its 4-byte value and an 8-byte label, 12 bytes.
    for (auto* ticks : {&xTicks_, &yTicks_}) {
        const int32_t tickCount = reader.Count(4 + kMinLabelBytes, PlotLimits::kMaxItems);
        for (int32_t i = 0; i < tickCount && reader.Ok(); ++i) {
            auto tick = std::make_unique<GraphAxisPoint>();
            const bool loaded = tick->Load(reader, imagePrefix, version, withMetrics);
            ticks->push_back(std::move(tick));
            if (!loaded) return 0;
        }
    }
    // The axes are filled in place, not created, so both must exist before a load.
    for (GraphAxis* axis : {xAxis_.get(), yAxis_.get()}) {
        axis->crossing = reader.I32();
        axis->letter = reader.Char16();
    }
    return reader.Ok() ? 1 : 0;
}

}  // namespace Editor
