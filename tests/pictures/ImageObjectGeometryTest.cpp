// A picture object's measuring, drawing, resizing, copying and rendering.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "PictureTestSupport.h"
#include "document/flow/ExtObjectFactory.h"
#include "pictures/ImageObject.h"
#include "pictures/PictureBitmaps.h"
#include "pictures/PictureObjects.h"
#include "pictures/codecs/ImageFormat.h"
#include "platform/RasterDeviceContext.h"
#include "support/ImageObjectKit.h"
#include "support/ScratchFolder.h"
#include "support/StartupFakes.h"

using Editor::ImageObject;
using picturetest::U16;

namespace {

// Gives an unmeasured object with no folder and no base name, at scale 1.0. Tests call Recalc
// themselves, since sizes and shown scales come from measuring.
std::unique_ptr<ImageObject> Picture(int width, int height) {
    auto object = std::make_unique<ImageObject>(u"", u"");
    object->CopyBitmapFrom(picturetest::QuadrantBitmap(width, height));
    return object;
}

// The margins take 12 from each direction before the picture is fitted. In a room 76 wide, 64 is
// left for 128 pixels, so the shown x scale is 0.5 and y drops by the same ratio from 0.5 to 0.25;
// the height is 16 + 12 = 28, split into an ascent and a descent of 14. In a room 70 wide, the
// scale is 58 / 128 and the height 14.5 is cut to 14, giving 13 and 13.
TEST(ImageObjectGeometry, MeasureFitsTheRoomAndKeepsTheRatio) {
    struct Case {
        const char* name;
        int availableWidth;
        int availableHeight;
        int width;
        int ascent;
        double xScale;
        double yScale;
    };
    // A picture of 128 x 64 at scales 1.0 and 0.5.
    const Case cases[] = {
        {"room enough", 1000, 1000, 140, 22, 1.0, 0.5},
        {"no limit", -1, -1, 140, 22, 1.0, 0.5},
        {"narrow", 76, 1000, 76, 14, 0.5, 0.25},
        {"narrow, height truncated", 70, 1000, 70, 13, 0.453125, 0.2265625},
        {"low", 1000, 20, 44, 10, 0.25, 0.125},
        {"narrow and low", 76, 16, 28, 8, 0.125, 0.0625},
        {"width exactly the margins", 12, 1000, 12, 6, 1.0, 0.5},
        {"no width", 0, 1000, 12, 6, 1.0, 0.5},
        {"height below the margins", 1000, 5, 12, 6, 1.0, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto object = Picture(128, 64);
        object->SetScales(1.0, 0.5, {});
        object->Recalc(nullptr, c.availableWidth, c.availableHeight);
        EXPECT_EQ(object->GetWidth(), c.width);
        EXPECT_EQ(object->GetAscent(), c.ascent);
        EXPECT_EQ(object->GetDescent(), c.ascent);
        EXPECT_DOUBLE_EQ(object->GetShownXScale(), c.xScale);
        EXPECT_DOUBLE_EQ(object->GetShownYScale(), c.yScale);
        // The user's scales stay.
        EXPECT_DOUBLE_EQ(object->GetXScale(), 1.0);
        EXPECT_DOUBLE_EQ(object->GetYScale(), 0.5);
        EXPECT_EQ(object->NeedsMeasuring(), 0);
        // These cases leave no room for the picture inside the margins. The object is then the
        // bare margins and the shown scales stay at the user's, so the sum below would not hold.
        if (c.width == 12) continue;
        // The width is exactly the shown picture and its margins, within the room.
        EXPECT_EQ(object->GetWidth(), static_cast<int>(128 * object->GetShownXScale()) + 12);
    }
}

// A narrow room (a narrow page, a narrow table cell) shows the picture smaller for as long as it
// lasts: a wider room shows it at its size again, and its record keeps the user's scales.
TEST(ImageObjectGeometry, ANarrowRoomDoesNotShrinkThePictureForGood) {
    // At full size the box is 140 x 76, and in a room 76 wide the picture is shown at half size.
    const auto object = Picture(128, 64);
    object->Recalc(nullptr, 76, 1000);
    EXPECT_EQ(object->GetWidth(), 76);
    object->Recalc(nullptr, 1000, 1000);
    EXPECT_EQ(object->GetWidth(), 140);
    EXPECT_EQ(object->GetHeight(), 76);
    object->Recalc(nullptr, 76, 1000);
    // The record is saved while the picture is shown at half size, so a shown scale leaking into
    // it would read back as 0.5.
    const auto loaded =
        picturetest::LoadedObject(picturetest::SavedRecord(*object, 14, 0), u"", 14, 0);
    ASSERT_NE(loaded, nullptr);
    EXPECT_DOUBLE_EQ(loaded->GetXScale(), 1.0);
    EXPECT_DOUBLE_EQ(loaded->GetYScale(), 1.0);
    // A drag starts from the size shown: the picture grows from there, not from its own size.
    object->SetResizeMode(1);
    object->Draw(nullptr, 0, 0, 0, 0, 0);
    // The box shown is 76 wide and the drag ends at 152, a factor of 2. Applied to the shown scale
    // 0.5 it gives 1.0; applied to the user's scale 1.0 it would give 2.0.
    object->ResizeTo(nullptr, 2 * object->GetWidth(), 2 * object->GetHeight());
    EXPECT_DOUBLE_EQ(object->GetXScale(), 2 * 64.0 / 128);
}

TEST(ImageObjectGeometry, EmptyPictureMeasuresAsTheSmallestObject) {
    ImageObject empty(u"", u"");
    empty.Recalc(nullptr, 500, 500);
    EXPECT_EQ(empty.GetWidth(), 12);
    EXPECT_EQ(empty.GetHeight(), 12);
}

TEST(ImageObjectGeometry, MeasuringAgainWithTheSameWidthChangesNothingUntilAZoom) {
    const auto object = Picture(100, 50);
    // The picture is 100 wide and only 68 is left inside the margins, so this measure has to
    // shrink it.
    object->Recalc(nullptr, 80, 1000);
    const int width = object->GetWidth();
    object->SetScales(1.0, 1.0, {});  // not a zoom: the last measure still stands
    object->Recalc(nullptr, 80, 1000);
    EXPECT_EQ(object->GetWidth(), width);
    object->ZoomX(0.5);
    EXPECT_EQ(object->NeedsMeasuring(), 1);
    object->Recalc(nullptr, 80, 1000);
    // Half of 100 plus the margins is 62, which fits into 80 without further shrinking.
    EXPECT_EQ(object->GetWidth(), 62);
}

TEST(ImageObjectGeometry, ZoomKeepsOnlyProductsAboveTheSmallestScale) {
    struct Case {
        double factor;
        double scale;
    };
    // The limit itself is refused: 0.001 leaves the scale at 1.0 while 0.0011 is taken. Negative
    // and infinite factors leave it alone too.
    for (const Case& c :
         {Case{0.0005, 1.0}, Case{0.001, 1.0}, Case{0.0011, 0.0011}, Case{-2.0, 1.0},
          Case{3.0, 3.0}, Case{std::numeric_limits<double>::infinity(), 1.0}}) {
        SCOPED_TRACE(c.factor);
        const auto object = Picture(10, 10);
        // Measuring first clears the flag, so that a refused zoom can be seen to leave it at 0
        // below.
        object->Recalc(nullptr, 500, 500);
        object->ZoomX(c.factor);
        EXPECT_DOUBLE_EQ(object->GetXScale(), c.scale);
        EXPECT_EQ(object->NeedsMeasuring(), c.scale != 1.0 ? 1 : 0);
    }
}

// The factor is the drag's distance over the whole box, margins included. For the corner, 224 /
// 112 = 2 and 93 / 62 = 1.5, and the smaller wins; modes 2 and 3 look at one direction and ignore
// the 1000 in the other. Without a mode, or with the end left of the object, the scales stay.
TEST(ImageObjectGeometry, ResizeUsesOneFactorForBothAxesInEveryMode) {
    struct Case {
        const char* name;
        int mode;
        int dx;  // the drag's end from the object's top-left corner
        int dy;
        double scale;
    };
    // The box is 112 x 62 (100 x 50 and the margins).
    const Case cases[] = {
        {"corner takes the smaller", 1, 224, 93, 1.5},
        {"horizontal", 2, 56, 1000, 0.5},
        {"vertical", 3, 1000, 124, 2.0},
        {"no mode", 0, 224, 124, 1.0},
        {"dragged past the corner", 1, -20, 50, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto object = Picture(100, 50);
        object->Recalc(nullptr, 5000, 5000);
        // Drawing places the object even without a device context. ResizeTo takes the drag's end
        // in the same coordinates and measures it from this corner, so Draw has to come first.
        object->Draw(nullptr, 30, 40, 0, 0, 0);
        object->SetResizeMode(c.mode);
        object->ResizeTo(nullptr, 30 + c.dx, 40 + c.dy);
        EXPECT_DOUBLE_EQ(object->GetXScale(), c.scale);
        EXPECT_DOUBLE_EQ(object->GetYScale(), c.scale);
    }
}

TEST(ImageObjectGeometry, DrawStretchesThePictureInsideItsMargins) {
    const auto object = Picture(4, 4);
    object->ZoomX(2.0);
    object->ZoomY(3.0);
    object->Recalc(nullptr, 500, 500);
    // The 4 x 4 picture becomes 8 x 12 under the two zooms, and the margins add 6 on each side.
    ASSERT_EQ(object->GetWidth(), 8 + 12);
    ASSERT_EQ(object->GetHeight(), 12 + 12);
    auto target = std::make_shared<Bitmap>(60, 60, RGB(200, 200, 200));
    RasterDeviceContext dc(target);
    object->Draw(&dc, 10, 20, 0, 0, 0);
    EXPECT_EQ(object->GetX(), 10);
    EXPECT_EQ(object->GetY(), 20);
    struct Probe {
        int x;
        int y;
        COLORREF color;
    };
    // Drawn at 10, 20, the picture covers x 16 to 23 and y 26 to 37. The first four probes are its
    // outermost pixels, one in each coloured quadrant, and the others lie one pixel outside, so an
    // error of one in position or size shows.
    const Probe probes[] = {
        {16, 26, RGB(255, 0, 0)},      // top-left corner of the picture
        {23, 26, RGB(0, 255, 0)},      // top-right
        {16, 37, RGB(0, 0, 255)},      // bottom-left
        {23, 37, RGB(0, 0, 0)},        // bottom-right
        {15, 26, RGB(200, 200, 200)},  // the margin is not painted
        {24, 37, RGB(200, 200, 200)}, {23, 38, RGB(200, 200, 200)},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(target->GetPixel(p.x, p.y), p.color) << p.x << "," << p.y;
    }
}

TEST(ImageObjectGeometry, CopyHasItsOwnBitmapAndEverythingElseOfTheOriginal) {
    const auto object = picturetest::ObjectFromFixture("gif-im-40.gif");
    ASSERT_NE(object, nullptr);
    // Both scales are exact in binary, which lets the copy be compared with EXPECT_EQ.
    object->SetScales(0.5, 0.75, {9, 8, 7, 6, 5, 4, 3, 2});
    object->Recalc(nullptr, 300, 300);
    object->SetDistanceToNext(4);
    const std::unique_ptr<Editor::ExtObject> made = object->Clone(nullptr);
    const auto& copy = static_cast<const ImageObject&>(*made);
    EXPECT_EQ(copy.GetType(), Editor::kImageObject);
    EXPECT_EQ(copy.GetFolder(), object->GetFolder());
    EXPECT_EQ(copy.GetBaseName(), object->GetBaseName());
    EXPECT_EQ(copy.GetFormat(), kImageGif);
    EXPECT_EQ(copy.GetXScale(), 0.5);
    EXPECT_EQ(copy.GetYScale(), 0.75);
    EXPECT_EQ(copy.GetReserved(), object->GetReserved());
    EXPECT_EQ(copy.GetWidth(), object->GetWidth());
    EXPECT_EQ(copy.GetAscent(), object->GetAscent());
    EXPECT_EQ(copy.GetDistanceToNext(), 4);
    // The bitmaps must be two objects with equal pixels; a shared one would let a change to the
    // copy reach the original.
    EXPECT_NE(copy.GetPicture(), object->GetPicture());
    EXPECT_EQ(copy.GetPicture()->GetPixel(3, 3), object->GetPicture()->GetPixel(3, 3));
    // The copy carries the picture file's own bytes as well, so saving it needs no new encoding.
    EXPECT_EQ(*copy.GetPictureBytes(), picturetest::ReadFixture("gif-im-40.gif"));
}

TEST(ImageObjectGeometry, RenderWritesThePictureAtItsShownSize) {
    shelltest::ScratchFolder scratch;
    shelltest::RecordedNotices notices;
    const auto object = Picture(40, 20);
    object->ZoomX(0.5);
    object->ZoomY(0.5);
    object->Recalc(nullptr, 500, 500);
    // The file is 20 x 10, the 40 x 20 picture at half scale; the last argument of 3.0 does not
    // enlarge it.
    ASSERT_EQ(object->RenderToPicture(U16(scratch / "shown.png"), 0, 0, kImagePng, 3.0), 1);
    BitmapPtr shown;
    ASSERT_TRUE(LoadPictureAsBitmap(U16(scratch / "shown.png"), kImagePng, &shown));
    EXPECT_EQ(shown->Width(), 20);
    EXPECT_EQ(shown->Height(), 10);
    // The last pixel comes from the black bottom-right quadrant, so the picture was scaled as a
    // whole and not cropped.
    EXPECT_EQ(shown->GetPixel(19, 9), RGB(0, 0, 0));
    EXPECT_TRUE(notices.notices.empty());

    // Both failures, a folder that does not exist and an object without a picture, return 0 and
    // give one notice each. The successful render above gave none.
    EXPECT_EQ(object->RenderToPicture(U16(scratch / "missing/shown.png"), 0, 0, kImagePng, 1.0), 0);
    ImageObject unmeasured(u"", u"");
    EXPECT_EQ(unmeasured.RenderToPicture(U16(scratch / "empty.png"), 0, 0, kImagePng, 1.0), 0);
    EXPECT_EQ(notices.notices,
              (std::vector<std::u16string>{u"Couldn't save image", u"Couldn't save image"}));
}

TEST(ImageObjectGeometry, AnswersOfAnObjectWithoutCaret) {
    ImageObject object(u"", u"");
    EXPECT_EQ(object.GetType(), 2);
    EXPECT_EQ(object.IsResizable(), 1);
    EXPECT_EQ(object.IsEditable(), 0);
    EXPECT_EQ(object.IsScribed(), 0);
    EXPECT_EQ(object.GetWrapIndent(), 3);
    EXPECT_EQ(object.GetHitInsetY(), 3);
    EXPECT_EQ(object.GetHitMarginY(), 2);
    EXPECT_EQ(object.Backspace(), 1);
    EXPECT_EQ(object.MoveLeft(0), 1);
}

// Registration has to come before Create, which finds the maker by the object's type. The
// context's folder and the given base name end up in the objects made, and a file that cannot be
// read gives null.
TEST(ImageObjectGeometry, FactoryMakesPicturesOnceRegistered) {
    shelltest::ScratchFolder scratch;
    RegisterPictureObjects({});
    Editor::ExtObjectContext context;
    context.pictureFolder = U16(scratch / "s~");
    const auto made = Editor::ExtObjectFactory::Instance().Create(Editor::kImageObject, context);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<const ImageObject&>(*made).GetFolder(), context.pictureFolder);

    const auto loaded = Editor::ExtObjectFactory::Instance().LoadPicture(
        context, u"9", U16(picturetest::FixturePath("png-rgb-8.png")), 0);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(static_cast<const ImageObject&>(*loaded).GetBaseName(), u"9");
    shelltest::RecordedNotices notices;
    EXPECT_EQ(Editor::ExtObjectFactory::Instance().LoadPicture(context, u"9", u"/none.png", 0),
              nullptr);
}

}  // namespace
