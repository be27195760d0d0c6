/*
 * Runs a table of file names through ImageFormatFromExtension: the text after the last dot of the
 * file name decides, in either case, and a dot in a folder name does not count.
 */
#include <gtest/gtest.h>

#include "pictures/codecs/ImageFormat.h"

namespace {

struct ExtensionCase {
    std::u16string_view name;
    ImageFormat format;
};

TEST(ImageFormatTest, FormatComesFromTheLastExtensionOfTheFileName) {
    const ExtensionCase cases[] = {
        {u"photo.JPEG", kImageJpeg},
        {u"photo.jpg", kImageJpeg},
        {u"scan.TIF", kImageTiff},
        {u"scan.tiff", kImageTiff},
        {u"scan.tifx", kImageTiff},  // only the first four characters of "tiff" count
        {u"x.tgaa", kImageTga},
        {u"a.bmp", kImageBmp},
        {u"a.gif", kImageGif},
        {u"a.Png", kImagePng},
        {u"a.ico", kImageIco},
        {u"a.pcx", kImagePcx},
        {u"noext", kImageUnknown},
        {u"a.txt", kImageUnknown},
        {u"a.jp", kImageUnknown},
        {u"a.", kImageUnknown},
        {u"a.b.png", kImagePng},
        {u"archive.png.bmp", kImageBmp},
        {u"/home/me/pictures.d/noext", kImageUnknown},
        {u"/home/me/pictures.png/photo.jpeg", kImageJpeg},
    };
    for (const ExtensionCase& c : cases) {
        // The names are UTF-16 but hold ASCII only, so copying them unit by unit into a
        // std::string for the message loses nothing.
        EXPECT_EQ(ImageFormatFromExtension(c.name), c.format)
            << std::string(c.name.begin(), c.name.end());
    }
}

}  // namespace
