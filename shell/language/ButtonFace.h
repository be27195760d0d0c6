#pragma once

#include "platform/WinTypes.h"

// The colour of the desktop's buttons: what the white of a toolbar image is shown in. Without a
// GUI application, the light grey of a classic desktop.
COLORREF ButtonFaceColor();
