#include "platform/MulDiv.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct MulDivCase {
    int32_t number, numerator, denominator, expected;
};

TEST(MulDivTest, RoundsHalfAwayFromZeroWithWideIntermediate) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const MulDivCase cases[] = {
        {12, 96, 72, 16},         // 12 pt at 96 dpi
        {10, 96, 72, 13},         // 13.33 rounds down
        {5, 3, 2, 8},             // 7.5 rounds up
        {-5, 3, 2, -8},           // -7.5 rounds away from zero
        {5, -3, 2, -8},
        {5, 3, -2, -8},
        {-5, -3, -2, -8},
        {7, 1, 3, 2},
        {-7, 1, 3, -2},
        {kMax, kMax, kMax, kMax}, // the product needs 64 bits
        {kMax, 2, 1, -1},         // does not fit
        {1, 1, 0, -1},            // division by zero
        {0, 5, 7, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
    }
}

}  // namespace
