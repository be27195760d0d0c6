#pragma once

#include "pictures/PlotObject.h"

// Adds the plot object (type code 3, made as the readers make plots) and the number-line object
// (type code 4) to the document model's object factory, and installs the screen size that plots' scales are fractions of. The
// program calls it at start-up, before any document is read.
void RegisterPlotObjects(Editor::ScreenSizeSource screenSize);
