#pragma once

#include "pictures/PlotObject.h"

// Adds the plot object to the document model's object factory (type code 3), made as the
// readers make plots, and installs the screen size that plots' scales are fractions of. The
// program calls it at start-up, before any document is read.
void RegisterPlotObjects(Editor::ScreenSizeSource screenSize);
