#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "pictures/AxisObject.h"
#include "pictures/PlotObject.h"

// Plots and number lines as the readers bring them, for the tests of the objects and of the
// documents that hold them.
namespace plottest {

// The height of a new plot's first font (19 points for 300-dpi renderings): documents sent by the
// solver bring their labels in it.
constexpr int32_t kSolverLabelHeight = -79;

// A label typed into a formula in Times New Roman and Arial of this height.
std::unique_ptr<Editor::FormulaObject> Label(std::u16string_view text, int32_t height);

// Data 0..100 by 0..100 at scales 0.4 by 0.5: a rising and falling curve, one point, one
// asymptote, ticks on both axes ("5" on x, "10" on y) and the axis letters x and y.
std::unique_ptr<Editor::GraphObject> FullPlot(int pointStyle, int32_t labelHeight);

// Scale 30, column factor 100, the columns and as many lines without points or arcs.
std::unique_ptr<Editor::AxisObject> EmptyAxis(int lines, int columns);

// A sign chart over three columns: a first line with points "-1" (filled) and "3" (open), a
// shaded "-" open to the left, a "+" between them and a shaded "0" open to the right; a second
// line with a point "10" and a shaded "+" open to the right.
std::unique_ptr<Editor::AxisObject> SignChart(int32_t labelHeight);

}  // namespace plottest
