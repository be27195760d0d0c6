// The picture object's record reader. The first byte chooses the version (one of the gates at
// which fields came) and whether the record carries sizes; the rest is the record. A record that
// reads must save and read again to the same bytes.
#include <array>
#include <cstdlib>
#include <vector>

#include "pictures/ImageObject.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

constexpr std::array<int, 5> kVersions = {4, 5, 10, 11, 14};

std::vector<uint8_t> Saved(const Editor::ImageObject& object, int version, int withMetrics) {
    MemoryStream stream;
    RecordWriter writer(stream);
    if (!object.Save(writer, version, withMetrics)) std::abort();
    return stream.TakeData();
}

bool Load(Editor::ImageObject& object, const std::vector<uint8_t>& bytes, int version,
          int withMetrics) {
    MemoryStream stream(bytes);
    RecordReader reader(stream);
    return object.Load(reader, u"", version, withMetrics) != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int version = kVersions[data[0] % kVersions.size()];
    const int withMetrics = (data[0] / kVersions.size()) % 2;
    // No picture numbers are installed: a picture read here has no backing file.
    Editor::ImageObject object(u"", u"");
    if (!Load(object, std::vector<uint8_t>(data + 1, data + size), version, withMetrics)) return 0;
    object.Recalc(nullptr, 600, 800);

    const std::vector<uint8_t> saved = Saved(object, version, withMetrics);
    Editor::ImageObject again(u"", u"");
    if (!Load(again, saved, version, withMetrics)) std::abort();
    if (Saved(again, version, withMetrics) != saved) std::abort();
    return 0;
}
