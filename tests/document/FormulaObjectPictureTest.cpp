/*
 * Tests how a laid-out formula becomes a picture. MeasuredFormula types and measures one, then
 * RenderToPicture hands a bitmap of it to whichever PictureWriter is registered at that moment.
 * The registered writer is shared state, so each test holds a RegisteredWriter whose destructor
 * puts the earlier one back. Three tests use a counting writer or none at all; the last goes
 * through the real image layer and decodes the files it wrote.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <filesystem>
#include <string>

#include "document/objects/FormulaObject.h"
#include "document/record/PictureWriter.h"
#include "pictures/DibPictureWriter.h"
#include "platform/GdiTypes.h"
#include "platform/RasterDeviceContext.h"
#include "platform/Utf16.h"
#include "support/FormulaObjectFixture.h"
#include "support/TestOutput.h"

namespace {

using documenttest::TypedFormula;
using Editor::FormulaObject;

// Counts what reaches the writer and answers as told, in place of the picture layer.
class CountingWriter : public Editor::PictureWriter {
public:
    explicit CountingWriter(bool answer) : answer_(answer) {}
    bool SaveBitmapAsPicture(const std::u16string& path, int format,
                             const Bitmap& bitmap) override {
        ++calls;
        lastPath = path;
        lastFormat = format;
        width = bitmap.Width();
        height = bitmap.Height();
        return answer_;
    }
    int calls = 0;
    std::u16string lastPath;
    // Starts at -1, which no test passes as a format, so a call that never came cannot look like
    // one.
    int lastFormat = -1;
    int width = 0, height = 0;

private:
    bool answer_;
};

// Registers a writer for one test (or keeps the one registered) and puts back whatever was
// registered before.
class RegisteredWriter {
public:
    // Only notes the current writer, so a test can register another by its own means afterwards
    // and still have this one put back.
    RegisteredWriter() : previous_(Editor::GetPictureWriter()) {}
    explicit RegisteredWriter(Editor::PictureWriter* writer)
        : previous_(Editor::SetPictureWriter(writer)) {}
    ~RegisteredWriter() { Editor::SetPictureWriter(previous_); }
    // A copy would restore the same pointer a second time, perhaps over a writer registered in
    // between.
    RegisteredWriter(const RegisteredWriter&) = delete;
    RegisteredWriter& operator=(const RegisteredWriter&) = delete;

private:
    Editor::PictureWriter* previous_;
};

// The size is known only after Recalc, so it must come before rendering. A width of -1 sets no
// limit; 110, as used in the last test, is narrow enough to fold the row.
std::unique_ptr<FormulaObject> MeasuredFormula(int availableWidth) {
    auto formula = TypedFormula("x=<I:1>-b+<I:6>b<I:3>2<R>-4ac<R><D>2a<R>+y+z", -20);
    RasterDeviceContext dc;
    formula->Recalc(&dc, availableWidth, -1);
    return formula;
}

TEST(FormulaObjectPictureTest, RendersThroughTheRegisteredWriterAtTheMeasuredSize) {
    auto formula = MeasuredFormula(-1);
    CountingWriter writer(true);
    RegisteredWriter registered(&writer);
    EXPECT_EQ(formula->RenderToPicture(u"/tmp/x.jpg", 0, 0, 2, 1.0), 1);
    EXPECT_EQ(writer.calls, 1);
    EXPECT_EQ(writer.lastPath, u"/tmp/x.jpg");
    EXPECT_EQ(writer.lastFormat, 2);
    EXPECT_EQ(writer.width, formula->GetWidth());
    EXPECT_EQ(writer.height, formula->GetHeight());
}

TEST(FormulaObjectPictureTest, FailuresAreReported) {
    // Declared outside the block so that it outlives its registration.
    CountingWriter refusing(false);
    {
        RegisteredWriter registered(&refusing);
        EXPECT_EQ(MeasuredFormula(-1)->RenderToPicture(u"/tmp/x.png", 0, 0, 3, 1.0), 0);
        EXPECT_EQ(refusing.calls, 1);
        // Never measured: there is nothing to draw.
        FormulaObject unmeasured(nullptr);
        EXPECT_EQ(unmeasured.RenderToPicture(u"/tmp/x.png", 0, 0, 3, 1.0), 0);
        EXPECT_EQ(refusing.calls, 1);
    }
    RegisteredWriter none(nullptr);
    EXPECT_EQ(MeasuredFormula(-1)->RenderToPicture(u"/tmp/x.png", 0, 0, 3, 1.0), 0);
}

TEST(FormulaObjectPictureTest, RenderingLeavesTheFormulaWhereTheWindowDrewIt) {
    auto formula = MeasuredFormula(-1);
    RasterDeviceContext dc;
    formula->Draw(&dc, 70, 90, 1, 0, 0);
    // The root row's x is read back after drawing because it need not equal the object's 70, while
    // its y is expected to be exactly 90.
    const int rootX = formula->GetRootRow()->GetX();
    CountingWriter writer(true);
    RegisteredWriter registered(&writer);
    ASSERT_EQ(formula->RenderToPicture(u"/tmp/x.png", 0, 0, 3, 1.0), 1);
    EXPECT_EQ(formula->GetX(), 70);
    EXPECT_EQ(formula->GetY(), 90);
    EXPECT_EQ(formula->GetRootRow()->GetX(), rootX);
    EXPECT_EQ(formula->GetRootRow()->GetY(), 90);
}

// The image layer writes the picture a person may look at next to the test output.
TEST(FormulaObjectPictureTest, WritesPictureFilesThroughTheImageLayer) {
    // Must be constructed before the image layer registers itself; afterwards it would take that
    // writer for the earlier one and leave it in place for other tests.
    RegisteredWriter restore;
    RegisterDibPictureWriter();
    auto formula = MeasuredFormula(110);
    ASSERT_GE(formula->GetExtraLines(), 1);
    for (const auto& [name, format] :
         {std::pair{"formula-object.png", 3}, std::pair{"formula-object.jpg", 2},
          std::pair{"formula-object.gif", 1}, std::pair{"formula-object.bmp", 0}}) {
        const std::string path = testsupport::TestOutputPath(name);
        // A file left by an earlier run would otherwise decode and hide a write that produced
        // nothing.
        std::filesystem::remove(path);
        ASSERT_EQ(formula->RenderToPicture(Utf8ToUtf16(path), 0, 0, format, 1.0), 1) << name;
        QImage image(QString::fromStdString(path));
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.width(), formula->GetWidth()) << name;
        EXPECT_EQ(image.height(), formula->GetHeight()) << name;
        // Counts the pixels darker than mid grey: a blank picture of the right size would pass the
        // size checks but not this one.
        int dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
        }
        EXPECT_GT(dark, 50) << name;
        EXPECT_GT(qGray(image.pixel(0, 0)), 240) << name;  // the white background
    }
    const std::string missingFolder = testsupport::TestOutputPath("no-such-folder/formula.png");
    EXPECT_EQ(formula->RenderToPicture(Utf8ToUtf16(missingFolder), 0, 0, 3, 1.0), 0);
    EXPECT_FALSE(std::filesystem::exists(missingFolder));
    EXPECT_EQ(formula->RenderToPicture(Utf8ToUtf16(missingFolder), 0, 0, 99, 1.0), 0);
}

}  // namespace
