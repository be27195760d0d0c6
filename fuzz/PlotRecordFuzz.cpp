// The plot object's record reader. The first byte chooses the version (before or after the
// scales came, or the current one) and whether the record carries sizes; the rest is the
// record. A record that reads is measured and drawn both ways, and must save and read again to
// the same bytes.
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "pictures/PlotObject.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "platform/RecordingDeviceContext.h"

namespace {

constexpr std::array<int, 3> kVersions = {4, 5, 14};

std::vector<uint8_t> Saved(const Editor::GraphObject& plot, int version, int withMetrics) {
    MemoryStream stream;
    RecordWriter writer(stream);
    if (!plot.Save(writer, version, withMetrics)) std::abort();
    return stream.TakeData();
}

std::unique_ptr<Editor::GraphObject> Loaded(const std::vector<uint8_t>& bytes, int version,
                                            int withMetrics) {
    auto plot = std::make_unique<Editor::GraphObject>(0.3, 0.6, 1, 0);
    MemoryStream stream(bytes);
    RecordReader reader(stream);
    if (!plot->Load(reader, u"", version, withMetrics)) return nullptr;
    return plot;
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
    const auto plot = Loaded(std::vector<uint8_t>(data + 1, data + size), version, withMetrics);
    if (!plot) return 0;

    const std::vector<uint8_t> saved = Saved(*plot, version, withMetrics);
    const auto again = Loaded(saved, version, withMetrics);
    if (!again || Saved(*again, version, withMetrics) != saved) std::abort();

    // Measured and drawn with simple font metrics; the log is dropped between the passes.
    RecordingDeviceContext canvas(200, 200);
    plot->Recalc(&canvas, 400, -1);
    plot->Draw(&canvas, 3, 4, 0, 1, 0);
    plot->Draw(&canvas, 3, 4, 0, 0, 0);
    canvas.ClearLog();
    plot->SetResizeMode(1);
    plot->ResizeTo(&canvas, 50, 60);
    plot->Recalc(&canvas, 400, 100);
    plot->Draw(&canvas, 0, 0, 0, 0, 0);
    return 0;
}
