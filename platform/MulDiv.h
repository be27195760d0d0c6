#pragma once

#include <cstdint>

// number * numerator / denominator with a 64-bit intermediate, rounded half away from zero,
// as Windows does; -1 when the denominator is 0 or the result does not fit in 32 bits.
int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator);
