/*
 * Supplies the picture tests with known inputs: a bitmap, an object filled from a fixture, and the
 * record an object saves or loads. A record is read back with the version and withMetrics values
 * it was saved with. Failures come back as values for the test to check, an empty vector from a
 * save and null from a load.
 */
#include "support/ImageObjectKit.h"

#include "PictureTestSupport.h"
#include "pictures/PictureNumbers.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "platform/Utf16.h"

namespace picturetest {

PictureNumberCounter::PictureNumberCounter(int32_t first)
    : next_(std::make_shared<std::atomic<int32_t>>(first)) {
    // The source holds its own share of the counter, so it never refers to this object. fetch_add
    // returns the value before the increment: a counter made with 5 gives 5, then 6.
    Editor::SetPictureNumberSource([next = next_] { return next->fetch_add(1); });
}

PictureNumberCounter::~PictureNumberCounter() {
    Editor::SetPictureNumberSource({});
}

Bitmap QuadrantBitmap(int width, int height) {
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Integer halves put the extra column of an odd width on the right, and the extra row
            // at the bottom: width 5 gives two left columns and three right ones.
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            COLORREF c = bottom ? (right ? RGB(0, 0, 0) : RGB(0, 0, 255))
                                : (right ? RGB(0, 255, 0) : RGB(255, 0, 0));
            bitmap.SetPixel(x, y, c);
        }
    }
    return bitmap;
}

std::vector<uint8_t> SavedRecord(const Editor::ImageObject& object, int version, int withMetrics) {
    MemoryStream stream;
    RecordWriter writer(stream);
    if (!object.Save(writer, version, withMetrics)) return {};
    return stream.TakeData();
}

std::unique_ptr<Editor::ImageObject> LoadedObject(const std::vector<uint8_t>& record,
                                                  const std::u16string& prefix, int version,
                                                  int withMetrics) {
    MemoryStream stream(record);
    RecordReader reader(stream);
    auto object = std::make_unique<Editor::ImageObject>(prefix, u"");
    if (!object->Load(reader, prefix, version, withMetrics)) return nullptr;
    return object;
}

std::unique_ptr<Editor::ImageObject> ObjectFromFixture(const std::string& name) {
    auto object = std::make_unique<Editor::ImageObject>(u"", u"");
    if (!object->LoadFromFileOrUrl(U16(FixturePath(name)), 0)) return nullptr;
    return object;
}

std::u16string U16(const std::string& text) {
    return Utf8ToUtf16(text);
}

}  // namespace picturetest

namespace picturetest {

std::string Utf8(const std::u16string& text) {
    return Utf16ToUtf8(text);
}

}  // namespace picturetest
