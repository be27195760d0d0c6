/*
 * Types a captioned picture into a small document, puts a real bitmap picture inside it, and
 * checks the outer object's measurements against its parts. The same layout is then saved and
 * loaded at two record versions, and the picture bytes and caption text are compared with the
 * original. The fixture supplies the backing folder and the registered picture class, so both must
 * be in place before a picture is made or a record is read.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "document/objects/ScribedImageObject.h"
#include "pictures/ImageObject.h"
#include "pictures/PictureObjects.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/ScriptFakeEngine.h"
#include "support/DocumentPrinter.h"
#include "support/LayoutRecordBytes.h"
#include "support/ProbeObject.h"
#include "support/TextKeyScript.h"

// A captioned picture holding a real picture object: measured, stored at the versions with and
// without the presence byte, and read back with the picture's own bytes.

namespace {

using documenttest::BuildStyledLayout;
using documenttest::CaptionedAt;
using Editor::ImageObject;
using Editor::Layout;

// A folder of its own for the pictures' backing files, removed afterwards; the picture object
// joins the factory for the test and the probes come back after it.
class ScribedPictureTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes running at the same time out of each
        // other's folder.
        folder = std::filesystem::temp_directory_path() /
                 ("velmora-captioned-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // The counter lives in the closure, so calls yield 1, 2, 3 and so on, and every SetUp
        // starts again at 1.
        RegisterPictureObjects([next = 1]() mutable { return next++; });
    }
    void TearDown() override {
        documenttest::RegisterProbeObjectClasses();
        // The test body's layouts and pictures are already destroyed here, since locals end before
        // TearDown runs.
        std::filesystem::remove_all(folder);
    }

    std::u16string Prefix() const {
        const std::string text = (folder / "p~").string();
        return std::u16string(text.begin(), text.end());
    }

    std::unique_ptr<ImageObject> Picture() const {
        auto picture = std::make_unique<ImageObject>(Prefix(), u"0");
        picture->CopyBitmapFrom(Bitmap(40, 30, RGB(10, 20, 30)));
        return picture;
    }

    std::filesystem::path folder;
};

TEST_F(ScribedPictureTest, ARealPictureIsMeasuredStoredAndReadBack) {
    ScriptFakeEngine engine;
    // Declared after the engine, so the scope ends before the engine it refers to.
    ScriptEngineScope scope{engine};
    RecordingDeviceContext dc;
    auto layout = BuildStyledLayout(R"*("a|b")*");
    ASSERT_EQ(documenttest::PlayTextKeys(*layout, "<CP:1>fig"), "");
    // The caret is still in the captioned object after typing "fig", so the picture lands inside
    // it rather than beside it in the paragraph.
    layout->InsertObject(Picture(), nullptr);
    Editor::ScribedExtObject* captioned = CaptionedAt(*layout, 1);
    ASSERT_NE(captioned, nullptr);
    ASSERT_NE(dynamic_cast<ImageObject*>(captioned->GetInner()), nullptr);
    layout->SetPageMetrics(2000, 0, 0, 0);
    layout->SetWidth(20000, 1);
    layout->Recalc(&dc, 0, 0, 0);
    EXPECT_EQ(captioned->GetWidth(), captioned->GetInner()->GetWidth() + 10);
    EXPECT_EQ(captioned->GetAscent(), captioned->GetInner()->GetAscent());
    // With the caption below, its height adds to the descent alone: an inner descent of 5 and a
    // caption 12 high would give 17.
    EXPECT_EQ(captioned->GetDescent(),
              captioned->GetInner()->GetDescent() + captioned->GetCaption()->GetHeight());

    // Version 11 has no presence byte and version 14 has one, so both record forms are read.
    for (int version : {11, 14}) {
        SCOPED_TRACE(version);
        const std::vector<uint8_t> bytes = documenttest::SaveBytes(*layout, version);
        ASSERT_FALSE(bytes.empty());
        Layout read(nullptr, nullptr, 0, 0);
        MemoryStream stream(bytes);
        RecordReader reader(stream);
        int headerFlag = 0;
        ASSERT_EQ(read.Load(reader, Prefix(), &headerFlag, version, nullptr), 1);
        EXPECT_EQ(Editor::CheckLayoutInvariants(read), "");
        const auto* back = dynamic_cast<const ImageObject*>(CaptionedAt(read, 1)->GetInner());
        ASSERT_NE(back, nullptr);
        const auto* original = static_cast<const ImageObject*>(captioned->GetInner());
        // Compares the contents, not the pointers, as each object holds its own bytes.
        EXPECT_EQ(*back->GetPictureBytes(), *original->GetPictureBytes());
        EXPECT_EQ(CaptionedAt(read, 1)->GetCaption()->GetTextBuffer(), u"fig");
        // Written again, it differs only in the picture's number, which a read renews.
        EXPECT_EQ(documenttest::SaveBytes(read, version).size(), bytes.size());
    }
}

}  // namespace
