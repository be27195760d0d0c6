/*
 * Checks what DibImage::Draw puts on a device context, for plain pictures and for those with an
 * alpha plane, palette alpha or a transparent index. Most tests paint a small picture, draw it on
 * a 20 x 20 canvas and read the pixels back; the last one looks at the recorded calls instead.
 * Draw returns 1 when it drew and 0 when there was nothing to draw. Image rows count from the
 * bottom and canvas rows from the top, so image row 1 of the two-row picture lands on the upper
 * canvas row.
 */
#include <gtest/gtest.h>

#include <memory>

#include "pictures/codecs/DibImage.h"
#include "platform/RasterDeviceContext.h"
#include "platform/RecordingDeviceContext.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// The bitmap is declared before dc because members are built in that order and dc takes the
// bitmap. The tests count on a new canvas being white.
struct Canvas {
    Canvas() : bitmap(std::make_shared<Bitmap>(20, 20)), dc(bitmap) {}
    COLORREF At(int x, int y) const { return bitmap->GetPixel(x, y); }
    BitmapPtr bitmap;
    RasterDeviceContext dc;
};

// 3 x 2, as seen on screen: top row red, green, blue; bottom row black, grey, white.
void Paint(DibImage& image) {
    image.Create(3, 2, 24, kImageBmp);
    image.SetPixelColor(0, 1, RGB(255, 0, 0));
    image.SetPixelColor(1, 1, RGB(0, 255, 0));
    image.SetPixelColor(2, 1, RGB(0, 0, 255));
    image.SetPixelColor(0, 0, RGB(0, 0, 0));
    image.SetPixelColor(1, 0, RGB(128, 128, 128));
    image.SetPixelColor(2, 0, RGB(255, 255, 255));
}

TEST(DibImageDrawTest, DirectPathCopiesTheSourceRectangle) {
    Canvas canvas;
    DibImage image(kImageBmp);
    Paint(image);
    EXPECT_EQ(image.Draw(&canvas.dc, 5, 5), 1);
    EXPECT_EQ(canvas.At(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(7, 5), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(6, 6), RGB(128, 128, 128));
    EXPECT_EQ(canvas.At(8, 5), kWhite);
    EXPECT_EQ(canvas.At(5, 7), kWhite);

    // From (1, 1) of the picture, counted from its top-left corner; what lies outside the
    // picture is not drawn.
    Canvas part;
    EXPECT_EQ(image.Draw(&part.dc, 0, 0, 4, 4, 1, 1), 1);
    EXPECT_EQ(part.At(0, 0), RGB(128, 128, 128));
    EXPECT_EQ(part.At(1, 0), RGB(255, 255, 255));
    EXPECT_EQ(part.At(2, 0), kWhite);
    EXPECT_EQ(part.At(0, 1), kWhite);
}

TEST(DibImageDrawTest, NothingIsDrawnWithoutSomethingToDraw) {
    Canvas canvas;
    DibImage image(kImageBmp);
    Paint(image);
    EXPECT_EQ(image.Draw(nullptr, 0, 0), 0);
    EXPECT_EQ(image.Draw(&canvas.dc, 0, 0, 0, 2), 0);
    image.SetEnabled(false);
    EXPECT_EQ(image.Draw(&canvas.dc, 0, 0), 0);
    DibImage empty(kImageBmp);
    EXPECT_EQ(empty.Draw(&canvas.dc, 0, 0), 0);
    EXPECT_EQ(canvas.At(0, 0), kWhite);
}

TEST(DibImageDrawTest, AlphaBlendsWithWhatIsThere) {
    Canvas canvas;
    DibImage image(kImageBmp);
    Paint(image);
    ASSERT_TRUE(image.CreateAlphaPlane());  // all zero: fully transparent
    EXPECT_EQ(image.Draw(&canvas.dc, 0, 0), 1);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) EXPECT_EQ(canvas.At(x, y), kWhite);
    }

    image.FillAlpha(255);
    image.SetAlpha(0, 0, 128);  // the black pixel, bottom left
    image.Draw(&canvas.dc, 0, 0);
    // Opaque pixels must come out exact. The blend formula would give (255 x 255) >> 8 = 254, so
    // alpha 255 cannot go through it.
    EXPECT_EQ(canvas.At(0, 0), RGB(255, 0, 0));
    // (255 x (255 - 128) + 0 x 128) >> 8
    EXPECT_EQ(canvas.At(0, 1), RGB(126, 126, 126));

    // The alpha maximum scales every alpha value: ((127 + 1) x 255) >> 8 = 127.
    Canvas faint;
    image.SetAlphaMax(127);
    image.Draw(&faint.dc, 0, 0);
    // Blue over white with alpha 127: red and green are (255 x 128) >> 8 = 127, while blue gets
    // both shares, (255 x 255) >> 8 = 254.
    EXPECT_EQ(faint.At(2, 0), RGB(127, 127, 254));
}

TEST(DibImageDrawTest, TransparentIndexAndPaletteAlpha) {
    DibImage image(2, 1, 8, kImageBmp);
    image.SetPaletteColor(0, 10, 20, 30, 255);
    image.SetPaletteColor(1, 0, 0, 0, 128);
    image.SetPixelIndex(0, 0, 0);
    image.SetPixelIndex(1, 0, 1);

    Canvas keyed;
    image.SetTransparentIndex(0);
    image.Draw(&keyed.dc, 0, 0);
    EXPECT_EQ(keyed.At(0, 0), kWhite);
    // Entry 1 has palette alpha 128 but is drawn solid, as palette alpha counts only once it is
    // switched on below.
    EXPECT_EQ(keyed.At(1, 0), RGB(0, 0, 0));

    Canvas blended;
    image.SetTransparentIndex(-1);
    image.SetAlphaInPalette(true);
    image.Draw(&blended.dc, 0, 0);
    EXPECT_EQ(blended.At(0, 0), RGB(10, 20, 30));
    // ((128 + 1) x 255) >> 8 = 128
    EXPECT_EQ(blended.At(1, 0), RGB(126, 126, 126));
}

TEST(DibImageDrawTest, BlendedPathStaysInsideTheClip) {
    Canvas canvas;
    DibImage image(kImageBmp);
    Paint(image);
    image.CreateAlphaPlane();
    image.FillAlpha(255);
    const Region clip = Region::FromRect(RECT{1, 0, 20, 20});
    canvas.dc.SelectClipRgn(&clip);
    EXPECT_EQ(image.Draw(&canvas.dc, 0, 0), 1);
    EXPECT_EQ(canvas.At(0, 0), kWhite);
    EXPECT_EQ(canvas.At(1, 0), RGB(0, 255, 0));
    // Entirely outside the clip: nothing drawn.
    EXPECT_EQ(image.Draw(&canvas.dc, -10, 0), 0);
}

TEST(DibImageDrawTest, DrawsThroughAMemoryContext) {
    RecordingDeviceContext dc;
    DibImage image(kImageBmp);
    Paint(image);
    EXPECT_EQ(image.Draw(&dc, 4, 6), 1);
    // Without alpha the whole picture goes out as a single BitBlt, whose recorded text holds the
    // target position and size.
    EXPECT_EQ(dc.Calls("BitBlt").size(), 1u);
    EXPECT_NE(dc.Calls("BitBlt")[0].find("4,6,3,2"), std::string::npos) << dc.Calls("BitBlt")[0];
}

}  // namespace
