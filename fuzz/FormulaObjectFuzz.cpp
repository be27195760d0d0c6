#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "document/flow/LayoutElement.h"
#include "document/objects/FormulaObject.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "platform/RecordingDeviceContext.h"

namespace {

using Editor::FormulaObject;

// The current document version and those at which element records changed.
constexpr int kVersions[] = {14, 0, 1, 13};

std::vector<uint8_t> Saved(const FormulaObject& formula, int version, int withMetrics) {
    MemoryStream out;
    RecordWriter writer(out);
    if (!formula.Save(writer, version, withMetrics)) std::abort();
    return out.TakeData();
}

// What was saved loads again and saves to the same bytes.
void ExpectRoundTrip(const FormulaObject& formula, int version, int withMetrics) {
    const std::vector<uint8_t> bytes = Saved(formula, version, withMetrics);
    MemoryStream in(bytes);
    RecordReader reader(in);
    FormulaObject again(nullptr);
    if (!again.Load(reader, u"", version, withMetrics) || reader.Remaining() != 0) std::abort();
    if (Saved(again, version, withMetrics) != bytes) std::abort();
}

// Folds, draws, clicks and edits a loaded formula, so that stored values reach every path.
void Exercise(FormulaObject& formula, int version, int withMetrics) {
    RecordingDeviceContext dc;
    int dx = 0, dy = 0, h = 0;
    // The stored fold is drawn and clicked as it is before anything measures it.
    formula.Draw(&dc, 3, 4, 1, 0, 0);
    formula.GetCaretOffset(&dc, &dx, &dy, &h, 0);
    formula.HitTest(&dc, 50, 1000, 0, 0);
    for (const auto& [width, height] :
         {std::pair{-1, -1}, std::pair{60, -1}, std::pair{24, 10}, std::pair{0, 0}}) {
        formula.Recalc(&dc, width, height);
        formula.Draw(&dc, 0, 0, 1, 0, 0);
        formula.CaretToEnd();
        formula.GetCaretOffset(&dc, &dx, &dy, &h, 0);
        formula.HitTest(&dc, dx + 1, dy + 1, 1, 0);
    }
    ExpectRoundTrip(formula, version, withMetrics);
    ExpectRoundTrip(formula, version, !withMetrics);

    const std::unique_ptr<Editor::ExtObject> copy = formula.Clone(nullptr);
    if (!static_cast<FormulaObject&>(*copy).IsEqualTo(&formula)) std::abort();
    formula.FindNext(static_cast<FormulaObject*>(copy.get()), 1, 0, 1, 1);
    formula.MoveLeft(1);
    FormulaObject selection(nullptr);
    formula.CopySelectionFrom(&selection);
    formula.TableCommand(1, Editor::CellDefaults{});
    formula.SelectAll();
    formula.Backspace();
    formula.InsertElement(&selection, 0);
    formula.Recalc(&dc, 40, -1);
    formula.Draw(&dc, 0, 0, 1, 0, 0);
    ExpectRoundTrip(formula, version, 1);
}

}  // namespace

// The first byte's bit 0 says whether the record carries metrics, its bits 1 and 2 which
// document version it is read with; the rest is a formula object's record.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int withMetrics = data[0] & 1;
    const int version = kVersions[(data[0] >> 1) & 3];
    MemoryStream stream(data + 1, size - 1);
    RecordReader reader(stream);
    FormulaObject formula(nullptr);
    if (formula.Load(reader, u"", version, withMetrics)) Exercise(formula, version, withMetrics);
    return 0;
}
