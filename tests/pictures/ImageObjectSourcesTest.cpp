// Pictures coming into a picture object: files of each format, content that names its format,
// clipboard bitmaps.
#include <gtest/gtest.h>

#include <filesystem>

#include "PictureTestSupport.h"
#include "pictures/ImageObject.h"
#include "pictures/codecs/ImageFormat.h"
#include "platform/LittleEndian.h"
#include "platform/MemoryStream.h"
#include "support/ImageObjectKit.h"
#include "support/ScratchFolder.h"
#include "support/StartupFakes.h"

using Editor::ImageObject;
using picturetest::U16;

namespace {

// Each fixture goes through a whole load. The decoded size is held against a reference picture and
// the object's bytes against the file itself, so re-encoding a stored format on load would show up
// here.
TEST(ImageObjectSources, PictureFileOfEachStoredFormatIsDecodedAndItsBytesKept) {
    struct Case {
        const char* fixture;
        int format;
    };
    const Case cases[] = {
        {"bmp-info-24.bmp", kImageBmp},
        {"gif-im-40.gif", kImageGif},
        {"jpeg-rgb.jpg", kImageJpeg},
        {"png-rgba-8.png", kImagePng},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        shelltest::RecordedNotices notices;
        const std::string name = c.fixture;
        picturetest::Reference reference;
        // The reference shares the fixture's base name: cutting at the last dot turns
        // gif-im-40.gif into gif-im-40.pam. Without it the size checks below have nothing to
        // compare with, so the test stops here.
        ASSERT_TRUE(
            picturetest::ReadReference(name.substr(0, name.rfind('.')) + ".pam", reference));
        const auto object = picturetest::ObjectFromFixture(name);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetFormat(), c.format);
        ASSERT_NE(object->GetPicture(), nullptr);
        EXPECT_EQ(object->GetPicture()->Width(), reference.width);
        EXPECT_EQ(object->GetPicture()->Height(), reference.height);
        ASSERT_NE(object->GetPictureBytes(), nullptr);
        EXPECT_EQ(*object->GetPictureBytes(), picturetest::ReadFixture(name));
        EXPECT_TRUE(notices.notices.empty());
    }
}

// In query.png?size=2 the text after the last dot is png?size=2, which names no format, so the BMP
// bytes decide. A known extension is binding: JPEG bytes under a .png name are refused, not
// recognised.
TEST(ImageObjectSources, FormatComesFromTheExtensionOrElseFromTheContent) {
    struct Case {
        const char* fileName;
        const char* fixture;  // null: bytes that are no picture
        int format;           // -1: refused
    };
    const Case cases[] = {
        {"upper.PNG", "png-rgb-8.png", kImagePng},
        {"long.jpeg", "jpeg-rgb.jpg", kImageJpeg},
        {"none", "png-rgb-8.png", kImagePng},
        {"dotted.folder/none", "gif-im-40.gif", kImageGif},
        {"query.png?size=2", "bmp-info-8.bmp", kImageBmp},
        // A format that documents do not store is kept as PNG.
        {"scan.tif", "tiff-rgb-lzw.tif", kImagePng},
        // The extension wins over the content.
        {"lying.png", "jpeg-rgb.jpg", -1},
        {"noise.dat", nullptr, -1},
    };
    shelltest::ScratchFolder scratch;
    // The case dotted.folder/none needs this folder before its bytes can be written. Its dot
    // belongs to the folder and must not be taken for the start of a file extension.
    std::filesystem::create_directory(scratch / "dotted.folder");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        shelltest::RecordedNotices notices;
        const std::vector<uint8_t> bytes =
            c.fixture ? picturetest::ReadFixture(c.fixture) : std::vector<uint8_t>(300, 0x17);
        shelltest::WriteBytes(scratch / c.fileName, bytes);
        ImageObject object(U16(scratch.Path()), u"5");
        const bool loaded = object.LoadFromFileOrUrl(U16(scratch / c.fileName), 0);
        EXPECT_EQ(loaded, c.format >= 0);
        // A refused load leaves no picture and gives exactly one notice. The checks after this
        // block need picture bytes, so a refused case ends here.
        if (c.format < 0) {
            EXPECT_EQ(object.GetPicture(), nullptr);
            EXPECT_EQ(notices.notices,
                      std::vector<std::u16string>{u"Bitmap could not be attached"});
            continue;
        }
        EXPECT_EQ(object.GetFormat(), c.format);
        ASSERT_NE(object.GetPictureBytes(), nullptr);
        EXPECT_EQ(object.GetPictureBytesFormat(), c.format);
        // Byte equality holds when the file's own format is the one kept. scan.tif becomes PNG and
        // so has other bytes than the file, which its fixture name reveals. The null fixture can't
        // reach std::string here, because its case has format -1 and has already left.
        if (c.format != kImagePng || std::string(c.fixture).ends_with(".png")) {
            EXPECT_EQ(*object.GetPictureBytes(), bytes);
        }
        // A local file is read where it is: nothing is copied into the session's folder.
        EXPECT_FALSE(shelltest::Exists(scratch / ("5" + std::string(".png"))));
    }
}

// An absent file ends like undecodable content: the load returns false and gives the same single
// notice.
TEST(ImageObjectSources, MissingFileIsRefusedWithANotice) {
    shelltest::RecordedNotices notices;
    ImageObject object(u"", u"");
    EXPECT_FALSE(object.LoadFromFileOrUrl(u"/nonexistent/velmora/picture.png", 0));
    EXPECT_EQ(notices.notices, std::vector<std::u16string>{u"Bitmap could not be attached"});
}

// A clipboard bitmap: 4 x 2 pixels, bottom row first.
picturetest::BmpFile ClipboardBitmap(uint16_t bitCount) {
    picturetest::BmpFile dib;
    // Without a file header the bytes start at the info header, which is the packed layout a
    // clipboard bitmap has.
    dib.fileHeader = false;
    dib.width = 4;
    dib.height = 2;
    dib.bitCount = bitCount;
    // Rows are padded to whole 32-bit words. At 24 bits, 4 pixels take 96 bits, and (96 + 31) / 32
    // * 4 gives 12 bytes; at 8 bits the result is 4.
    const int stride = (4 * bitCount + 31) / 32 * 4;
    dib.data.assign(static_cast<size_t>(stride) * 2, 0);
    return dib;
}

// The backing file is the packed bitmap with a 14-byte file header in front. The cases vary what
// lies between that header and the pixels, because the pixel offset has to be worked out from it.
TEST(ImageObjectSources, PackedBitmapIsKeptAsBmpBackingFileWithItsPixelOffset) {
    struct Case {
        const char* name;
        picturetest::BmpFile dib;
        uint32_t pixelOffset;
    };
    picturetest::BmpFile full = ClipboardBitmap(8);
    full.palette.assign(256 * 4, 0);
    // A palette entry is four bytes in the order blue, green, red, reserved, so 4 * 7 + 2 is the
    // red byte of entry 7.
    full.palette[4 * 7 + 2] = 0xFF;  // entry 7 is red
    full.data[0] = 7;                // bottom-left pixel
    picturetest::BmpFile used = ClipboardBitmap(8);
    // A stated colour count shortens the table: 16 entries of four bytes put the pixels at 14 + 40
    // + 64 = 118, where a full table puts them at 1078.
    used.colorsUsed = 16;
    used.palette.assign(16 * 4, 0);
    picturetest::BmpFile fields = ClipboardBitmap(16);
    // Compression 3 means bit fields: three 32-bit masks, here for 5-6-5 pixels, follow the
    // 40-byte header and move the pixels on to offset 66.
    fields.compression = 3;
    fields.masks = {0xF800, 0x07E0, 0x001F};
    picturetest::BmpFile deep = ClipboardBitmap(32);
    picturetest::BmpFile v5 = ClipboardBitmap(24);
    v5.headerSize = 124;
    const Case cases[] = {
        {"8 bits, 256 entries", full, 14 + 40 + 1024},
        {"8 bits, 16 used", used, 14 + 40 + 64},
        {"bit fields", fields, 14 + 40 + 12},
        {"32 bits", deep, 14 + 40},
        {"V5 header", v5, 14 + 124},
    };
    shelltest::ScratchFolder scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = c.dib.Bytes();
        // The size is taken before the padding below, since the nine extra bytes must not reach
        // the backing file.
        const size_t packedSize = bytes.size();
        bytes.resize(bytes.size() + 9, 0xEE);  // the clipboard may hand over more
        MemoryStream clipboard(bytes);
        // The first argument works as a path prefix: s~ and 3 join into the backing file name
        // s~3.bmp.
        ImageObject object(U16(scratch / "s~"), u"3");
        ASSERT_TRUE(object.AttachPackedDib(clipboard));
        ASSERT_NE(object.GetPicture(), nullptr);
        EXPECT_EQ(object.GetPicture()->Width(), 4);
        EXPECT_EQ(object.GetPicture()->Height(), 2);

        const std::vector<uint8_t> backing = shelltest::ReadBytes(scratch / "s~3.bmp");
        // Later checks rely on this size: they read fixed header positions, and std::equal takes
        // as many source bytes as the backing file holds after its header.
        ASSERT_EQ(backing.size(), 14 + packedSize);
        EXPECT_EQ(backing[0], 'B');
        EXPECT_EQ(backing[1], 'M');
        // In a BMP file header the 32-bit field at byte 2 is the size of the whole file and the
        // one at byte 10 is where the pixels start.
        EXPECT_EQ(le::Get32(&backing[2]), 14 + packedSize);
        EXPECT_EQ(le::Get32(&backing[10]), c.pixelOffset);
        EXPECT_TRUE(std::equal(backing.begin() + 14, backing.end(), bytes.begin()));
        // The object stores PNG: the bitmap is encoded once, now.
        EXPECT_EQ(object.GetFormat(), kImagePng);
        EXPECT_EQ(object.GetPictureBytesFormat(), kImagePng);
    }
    ImageObject red(u"", u"");
    MemoryStream clipboard(full.Bytes());
    ASSERT_TRUE(red.AttachPackedDib(clipboard));
    // The first data byte belongs to the bottom row, which is y = 1 in a picture two rows high.
    // Red here shows that both the palette and the row order were read correctly.
    EXPECT_EQ(red.GetPicture()->GetPixel(0, 1), RGB(255, 0, 0));
}

// Every case claims more than its bytes hold, or has a header that can't be used. Each must be
// refused before a picture exists.
TEST(ImageObjectSources, PackedBitmapHeaderIsCheckedAgainstItsSize) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // Two rows of 12 bytes make 24 bytes of pixels, far fewer than the 1000 the header will claim.
    picturetest::BmpFile shortRows = ClipboardBitmap(24);
    shortRows.imageSize = 1000;
    picturetest::BmpFile core = ClipboardBitmap(24);
    core.headerSize = 12;
    picturetest::BmpFile empty = ClipboardBitmap(24);
    empty.width = 0;
    picturetest::BmpFile huge = ClipboardBitmap(24);
    // About a million pixels each way at 24 bits comes to some 3 TB, a size that does not fit in
    // 32 bits.
    huge.width = 1 << 20;
    huge.height = 1 << 20;
    picturetest::BmpFile palette = ClipboardBitmap(8);  // 256 entries claimed, none there
    picturetest::BmpFile manyColours = ClipboardBitmap(24);
    // At four bytes an entry this count makes exactly 2^32 bytes, which wraps to 0 in 32-bit
    // arithmetic and would then look like an empty table.
    manyColours.colorsUsed = 0x40000000;
    const std::vector<uint8_t> full = ClipboardBitmap(24).Bytes();
    const Case cases[] = {
        {"rows beyond the end", shortRows.Bytes()},
        {"core header", core.Bytes()},
        {"no width", empty.Bytes()},
        {"too large", huge.Bytes()},
        {"palette beyond the end", palette.Bytes()},
        {"colour table beyond the end", manyColours.Bytes()},
        {"header cut", std::vector<uint8_t>(full.begin(), full.begin() + 30)},
        {"nothing", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shelltest::RecordedNotices notices;
        MemoryStream clipboard(c.bytes);
        ImageObject object(u"", u"");
        EXPECT_FALSE(object.AttachPackedDib(clipboard));
        EXPECT_EQ(object.GetPicture(), nullptr);
        EXPECT_EQ(notices.notices, std::vector<std::u16string>{u"LoadImage failed"});
    }
}

TEST(ImageObjectSources, BitmapFileAndCopiedBitmapAreEncodedOnceInTheObjectsFormat) {
    ImageObject fromFile(u"", u"");
    // The format is set before the bitmap arrives because it decides what the picture is encoded
    // as. For a BMP fixture kept as BMP the result must equal the file byte for byte.
    fromFile.SetFormat(kImageBmp);
    ASSERT_TRUE(fromFile.LoadBitmapFile(U16(picturetest::FixturePath("bmp-info-8.bmp"))));
    EXPECT_EQ(*fromFile.GetPictureBytes(), picturetest::ReadFixture("bmp-info-8.bmp"));

    ImageObject copied(u"", u"");
    copied.SetFormat(kImageGif);
    copied.CopyBitmapFrom(picturetest::QuadrantBitmap(6, 4));
    EXPECT_EQ(copied.GetPictureBytesFormat(), kImageGif);
    ASSERT_NE(copied.GetPictureBytes(), nullptr);
    // The last pixel of the 6 x 4 source is black, and it must come through the copy unchanged.
    EXPECT_EQ(copied.GetPicture()->GetPixel(5, 3), RGB(0, 0, 0));

    shelltest::RecordedNotices notices;
    ImageObject notBmp(u"", u"");
    // This path takes BMP files alone: a sound PNG is refused, with the notice used for bad
    // clipboard bitmaps.
    EXPECT_FALSE(notBmp.LoadBitmapFile(U16(picturetest::FixturePath("png-rgb-8.png"))));
    EXPECT_EQ(notices.notices, std::vector<std::u16string>{u"LoadImage failed"});
}

}  // namespace
