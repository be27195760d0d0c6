#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pictures/ImageObject.h"
#include "platform/GdiTypes.h"

namespace picturetest {

// Hands out picture numbers from first on, for the life of the object.
class PictureNumberCounter {
public:
    explicit PictureNumberCounter(int32_t first);
    ~PictureNumberCounter();
    PictureNumberCounter(const PictureNumberCounter&) = delete;
    PictureNumberCounter& operator=(const PictureNumberCounter&) = delete;

private:
    std::shared_ptr<std::atomic<int32_t>> next_;
};

// A picture whose four quadrants are red, green, blue and black (top-left, top-right,
// bottom-left, bottom-right).
Bitmap QuadrantBitmap(int width, int height);

// The object's record at the version, and an object read back from such bytes (null when the
// record is refused).
std::vector<uint8_t> SavedRecord(const Editor::ImageObject& object, int version, int withMetrics);
std::unique_ptr<Editor::ImageObject> LoadedObject(const std::vector<uint8_t>& record,
                                                  const std::u16string& prefix, int version,
                                                  int withMetrics);

// A picture object filled from a fixture file.
std::unique_ptr<Editor::ImageObject> ObjectFromFixture(const std::string& name);

std::u16string U16(const std::string& text);
std::string Utf8(const std::u16string& text);

}  // namespace picturetest
