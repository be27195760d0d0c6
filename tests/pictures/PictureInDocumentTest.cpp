// Pictures inside a document: inserted through the paragraph, stored with the document and read
// back through the object factory.
#include <gtest/gtest.h>

#include "PictureTestSupport.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "pictures/ImageObject.h"
#include "pictures/PictureObjects.h"
#include "platform/LogFont.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "support/ImageObjectKit.h"
#include "support/ScratchFolder.h"

using Editor::ImageObject;
using Editor::Layout;
using picturetest::U16;

namespace {

// Takes for granted that element 0 is a Text. The dynamic_cast gives null when its first object is
// absent or of another kind, which the callers test for.
const Editor::ImageObject* FirstPicture(const Layout& layout) {
    const auto* text = static_cast<const Editor::Text*>(layout.GetElement(0));
    return dynamic_cast<const ImageObject*>(text->GetFirstObject());
}

TEST(PictureInDocument, InsertedPictureIsStoredAndReadBackWithAFreshNumber) {
    shelltest::ScratchFolder scratch;
    const std::u16string prefix = U16(scratch / "s~");
    // Loading creates the picture through the object factory, so its maker has to be registered
    // first.
    RegisterPictureObjects({});
    const LOGFONTW font = MakeLogFont(u"Times New Roman", -16);

    Layout document(nullptr, nullptr, 0, 0);
    document.Reset(&font, 0, &font, 0);
    const std::u16string path = U16(picturetest::FixturePath("jpeg-rgb.jpg"));
    // Stored under base name 0, which differs from the 7 handed out on reading; a reader that kept
    // the old name would be noticed.
    document.InsertImage(&path, prefix, u"0", 0, 0);
    ASSERT_NE(FirstPicture(document), nullptr);
    EXPECT_EQ(Editor::CheckLayoutInvariants(document), "");

    MemoryStream stored;
    RecordWriter writer(stored);
    ASSERT_EQ(document.Save(writer, u"banner", 14, nullptr, 0), 1);

    // Set up before Load, because reading the picture takes its number from this counter.
    picturetest::PictureNumberCounter numbers(7);
    Layout reopened(nullptr, nullptr, 0, 0);
    // The written bytes go into a second stream, so reading does not depend on where the writer
    // stopped.
    MemoryStream source(stored.TakeData());
    RecordReader reader(source);
    int headerFlag = 0;
    ASSERT_EQ(reopened.Load(reader, prefix, &headerFlag, 14, nullptr), 1);
    EXPECT_EQ(Editor::CheckLayoutInvariants(reopened), "");
    const ImageObject* picture = FirstPicture(reopened);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetBaseName(), u"7");
    EXPECT_EQ(*picture->GetPictureBytes(), picturetest::ReadFixture("jpeg-rgb.jpg"));
    // The reader makes a backing file under the new number. Both documents share one prefix, so
    // the number is what keeps their files apart.
    EXPECT_EQ(shelltest::ReadBytes(scratch / "s~7.jpg"), picturetest::ReadFixture("jpeg-rgb.jpg"));
}

}  // namespace
