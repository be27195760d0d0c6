/*
 * Turns a small patterned picture each way and compares the result with a copy taken beforehand.
 * The fixture builds the picture once per bit depth; a test turns it, then hands the result to the
 * shared check with a lambda that maps a turned position back to its source position. Two plain
 * tests follow, one pinning down what left means on screen and one for an image with no pixels.
 */
#include <gtest/gtest.h>

#include "PictureTestSupport.h"
#include "pictures/codecs/DibImage.h"

namespace {

// Every turn, for every depth, moves each pixel (and its alpha) to where the turn puts it.
class DibImageGeometryTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // Width and height differ, so a quarter turn that forgets to swap them shows up. Seven
        // pixels also end inside a byte at 1 and 4 bits.
        ASSERT_NE(image_.Create(7, 3, GetParam(), kImageBmp), nullptr);
        picturetest::FillPattern(image_);
        ASSERT_TRUE(image_.CreateAlphaPlane());
        for (int y = 0; y < 3; ++y) {
            // Gives each pixel its own alpha, from 0 at (0,0) to 62 at (6,2), so a misplaced value
            // cannot match by chance.
            for (int x = 0; x < 7; ++x) image_.SetAlpha(x, y, static_cast<uint8_t>(x * 10 + y));
        }
        image_.SetTransparentIndex(2);
        original_.Copy(image_);
    }

    void ExpectMoved(const DibImage& turned, int width, int height, auto from) {
        // The sizes are asserted first because the loops and the lambda rely on them. A failed
        // ASSERT leaves only this helper, not the calling test.
        ASSERT_EQ(turned.GetWidth(), width);
        ASSERT_EQ(turned.GetHeight(), height);
        EXPECT_EQ(turned.GetBitCount(), original_.GetBitCount());
        EXPECT_EQ(turned.GetTransparentIndex(), 2);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const auto [sx, sy] = from(x, y);
                ASSERT_EQ(turned.GetPixelColor(x, y), original_.GetPixelColor(sx, sy))
                    << x << "," << y;
                ASSERT_EQ(turned.GetAlpha(x, y), original_.GetAlpha(sx, sy));
            }
        }
    }

    DibImage image_{kImageBmp};
    DibImage original_{kImageBmp};
};

TEST_P(DibImageGeometryTest, Flip) {
    ASSERT_TRUE(image_.Flip());
    ExpectMoved(image_, 7, 3, [](int x, int y) { return std::pair{x, 2 - y}; });
}

TEST_P(DibImageGeometryTest, Mirror) {
    ASSERT_TRUE(image_.Mirror());
    ExpectMoved(image_, 7, 3, [](int x, int y) { return std::pair{6 - x, y}; });
}

TEST_P(DibImageGeometryTest, RotateLeft) {
    ASSERT_TRUE(image_.RotateLeft());
    // Row 0 is the bottom row: turned (0,6), the top left, comes from (6,2), the old top right.
    ExpectMoved(image_, 3, 7, [](int x, int y) { return std::pair{y, 2 - x}; });
}

TEST_P(DibImageGeometryTest, RotateRightIntoAnotherImage) {
    DibImage target(kImagePng);
    ASSERT_TRUE(image_.RotateRight(&target));
    ExpectMoved(target, 3, 7, [](int x, int y) { return std::pair{6 - y, x}; });
    EXPECT_EQ(image_.GetWidth(), 7);  // the source is left as it was
}

INSTANTIATE_TEST_SUITE_P(Depths, DibImageGeometryTest, testing::Values(1, 4, 8, 24));

TEST(DibImageGeometryTest, RotateLeftPutsTheTopRightPixelTopLeft) {
    DibImage image(3, 2, 24, kImageBmp);
    image.SetPixelColor(2, 1, RGB(9, 8, 7));  // top right, as seen on screen
    ASSERT_TRUE(image.RotateLeft());
    ASSERT_EQ(image.GetWidth(), 2);
    ASSERT_EQ(image.GetHeight(), 3);
    EXPECT_EQ(image.GetPixelColor(0, 2), MakeRgbQuad(9, 8, 7));
}

TEST(DibImageGeometryTest, EmptyImageCannotTurn) {
    DibImage image(kImageBmp);
    EXPECT_FALSE(image.Flip());
    EXPECT_FALSE(image.Mirror());
    EXPECT_FALSE(image.RotateLeft());
    EXPECT_FALSE(image.RotateRight());
}

}  // namespace
