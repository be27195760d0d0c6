#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/flow/Layout.h"
#include "document/layout/LayoutInvariants.h"
#include "document/record/PageSetup.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "support/ProbeObject.h"

namespace {

std::vector<uint8_t> Save(Editor::Layout& layout, int flag, const Editor::PageSetup& page) {
    MemoryStream stream;
    RecordWriter writer(stream);
    if (!layout.Save(writer, u"fuzz", 14, &page, flag)) __builtin_trap();
    return stream.TakeData();
}

int Load(Editor::Layout& layout, const uint8_t* data, size_t size, int* flag,
         Editor::PageSetup* page) {
    MemoryStream stream(data, size);
    RecordReader reader(stream);
    const int read = layout.Load(reader, u"", flag, 14, page);
    // Read or not, the layout holds its invariants.
    if (!Editor::CheckLayoutInvariants(layout).empty()) __builtin_trap();
    return read;
}

// A document read is written, read and written again to the same bytes.
void Check(const uint8_t* data, size_t size) {
    Editor::Layout layout(nullptr, nullptr, 0, 0);
    Editor::PageSetup page;
    int flag = 0;
    if (!Load(layout, data, size, &flag, &page)) return;
    const std::vector<uint8_t> first = Save(layout, flag, page);
    Editor::Layout again(nullptr, nullptr, 0, 0);
    Editor::PageSetup pageAgain;
    int flagAgain = 0;
    if (!Load(again, first.data(), first.size(), &flagAgain, &pageAgain)) __builtin_trap();
    if (flagAgain != flag || Save(again, flagAgain, pageAgain) != first) __builtin_trap();
}

}  // namespace

// The input is a document record as a file holds it. Objects of types 2 to 4 are probes whose
// record is the base part alone.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (documenttest::RegisterProbeObjectClasses(), true);
    (void)registered;
    Check(data, size);
    return 0;
}
