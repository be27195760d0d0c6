#pragma once

#include <array>

#include "pictures/codecs/DibTypes.h"

// The fixed palettes that pictures are reduced to when no palette is given: the 16 colours of
// a 4-bit display and the 256 colours of an 8-bit one.
const std::array<RGBQUAD, 16>& StandardPalette16();
const std::array<RGBQUAD, 256>& StandardPalette256();
