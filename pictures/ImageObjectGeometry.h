#pragma once

// The picture object's margin and the bounds of its displayed size, shared by its measuring,
// drawing and record.
namespace Editor::ImageGeometry {

// The picture is drawn 6 pixels inside its box on every side.
constexpr int kMargin = 6;
constexpr int kMargins = 2 * kMargin;
// A scale change is refused when the product would not exceed this.
constexpr double kSmallestScale = 0.001;
// Widths and heights shown, in pixels: scales have no upper limit, so the displayed size is cut
// here to keep line and page sums far inside int.
constexpr int kMaxShownExtent = 1 << 16;

}  // namespace Editor::ImageGeometry
