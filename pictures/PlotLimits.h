#pragma once

#include <algorithm>
#include <cstdint>

namespace Editor::PlotLimits {

// Plots and their caches stay within a bitmap of at most kMaxSide pixels on each side.
constexpr int kMaxSide = 4096;
// Margins wider than this come only from absurd tick labels.
constexpr int kMaxMargin = 2000;
// Items a record may hold, each also bounded by the bytes that remain.
constexpr int32_t kMaxItems = 1 << 16;
constexpr int32_t kMaxSamples = 1 << 20;
// Scales a zoom can leave, and height and width zooms a stored style may hold.
constexpr double kSmallestScale = 0.001;
constexpr double kLargestScale = 1.0;
constexpr double kSmallestZoom = 0.01;
constexpr double kLargestZoom = 10.0;

// Number lines: columns, and the scale and column factor a record may give.
constexpr int kMaxColumns = 4096;
constexpr int kMaxAxisScale = 1000;
constexpr int kMaxColumnFactor = 100000;

// Pixel coordinates and data positions derived from a record stay this far from zero, so that
// the few pixels added around them cannot overflow.
constexpr int64_t kMaxCoordinate = int64_t{1} << 28;

inline int ClampCoordinate(int64_t value) {
    return static_cast<int>(std::clamp(value, -kMaxCoordinate, kMaxCoordinate));
}

}  // namespace Editor::PlotLimits
