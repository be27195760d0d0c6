// The record readers of plots and number lines. The first byte chooses the version (before or
// after the plot's scales came, or the current one), whether the record carries sizes and which
// object reads it; the rest is the record. A record that reads must save and read again to the
// same bytes, and is then measured, drawn both ways and resized.
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "pictures/AxisObject.h"
#include "pictures/PlotObject.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "platform/RecordingDeviceContext.h"

namespace {

constexpr std::array<int, 3> kVersions = {4, 5, 14};

std::unique_ptr<Editor::ExtObject> Made(bool axis) {
    if (axis) return std::make_unique<Editor::AxisObject>();
    return std::make_unique<Editor::GraphObject>(0.3, 0.6, 1, 0);
}

std::vector<uint8_t> Saved(const Editor::ExtObject& object, int version, int withMetrics) {
    MemoryStream stream;
    RecordWriter writer(stream);
    if (!object.Save(writer, version, withMetrics)) std::abort();
    return stream.TakeData();
}

std::unique_ptr<Editor::ExtObject> Loaded(bool axis, const std::vector<uint8_t>& bytes,
                                          int version, int withMetrics) {
    std::unique_ptr<Editor::ExtObject> object = Made(axis);
    MemoryStream stream(bytes);
    RecordReader reader(stream);
    if (!object->Load(reader, u"", version, withMetrics)) return nullptr;
    return object;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // A small screen keeps the plots, and so their caches, small.
    static const bool screen = [] {
        Editor::SetPlotScreenSize([] { return SIZE{160, 120}; });
        return true;
    }();
    (void)screen;
    const int version = kVersions[data[0] % kVersions.size()];
    const int withMetrics = (data[0] / kVersions.size()) % 2;
    const bool axis = (data[0] / (2 * kVersions.size())) % 2 != 0;
    const auto object = Loaded(axis, std::vector<uint8_t>(data + 1, data + size), version,
                               withMetrics);
    if (!object) return 0;

    const std::vector<uint8_t> saved = Saved(*object, version, withMetrics);
    const auto again = Loaded(axis, saved, version, withMetrics);
    if (!again || Saved(*again, version, withMetrics) != saved) std::abort();

    // Measured and drawn with simple font metrics; the log is dropped between the passes.
    RecordingDeviceContext canvas(200, 200);
    object->Recalc(&canvas, 400, -1);
    object->Draw(&canvas, 3, 4, 0, 1, 0);
    object->Draw(&canvas, 3, 4, 0, 0, 0);
    canvas.ClearLog();
    object->SetResizeMode(1);
    object->ResizeTo(&canvas, 50, 60);
    object->Recalc(&canvas, 400, 100);
    object->Draw(&canvas, 0, 0, 0, 0, 0);
    return 0;
}
