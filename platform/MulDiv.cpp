/*
 * Scales an integer by a fraction on unsigned magnitudes and puts the sign back at the end.
 */
#include "platform/MulDiv.h"

#include <cstdlib>
#include <limits>

int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator) {
    if (denominator == 0) return -1;
    const int64_t product = static_cast<int64_t>(number) * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    const uint64_t p = product < 0 ? 0 - static_cast<uint64_t>(product) : product;
    const uint64_t d = denominator < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(denominator))
                                       : static_cast<uint64_t>(denominator);
    // Adding half the divisor rounds halves up: 5 * 1 / 2 gives (5 + 1) / 2 = 3, and -5 gives -3.
    const uint64_t q = (p + d / 2) / d;
    if (q > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) + (negative ? 1u : 0u)) {
        return -1;
    }
    return negative ? static_cast<int32_t>(-static_cast<int64_t>(q)) : static_cast<int32_t>(q);
}
