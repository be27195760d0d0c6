#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "formula/ElementRecord.h"
#include "formula/ElementType.h"
#include "formula/FormulaFontSet.h"
#include "formula/FormulaNotation.h"
#include "formula/MESequence.h"
#include "platform/LogFont.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "platform/RecordingDeviceContext.h"

namespace {

constexpr int kVersion = 14;

std::vector<uint8_t> Saved(const MESequence& row, bool layout) {
    MemoryStream out;
    RecordWriter writer(out);
    if (!row.Save(writer, kVersion, layout)) std::abort();
    return out.TakeData();
}

// What was saved loads again and saves to the same bytes.
void ExpectRoundTrip(const MESequence& row, bool layout) {
    const std::vector<uint8_t> bytes = Saved(row, layout);
    MemoryStream in(bytes);
    RecordReader reader(in);
    MESequence again(nullptr);
    if (!ElementRecord::ReadRow(reader, again, kVersion, layout) || reader.Remaining() != 0) {
        std::abort();
    }
    if (Saved(again, layout) != bytes) std::abort();
}

// Lays out, draws, edits and searches a loaded row, so that stored values reach every path.
void Exercise(MESequence& row, bool layout) {
    RecordingDeviceContext dc;
    FormulaFontSet fonts;
    fonts.SetPair(MakeLogFont(u"Times New Roman", -16),
                  MakeLogFont(u"Times New Roman", -16, FW_NORMAL, true));
    const FormulaNotation notation;
    int x = 0, y = 0, h = 0;
    // A stored layout is drawn as it is before anything measures it.
    fonts.SelectInto(dc);
    row.SetPosition(row.GetX(), row.GetY());
    row.Draw(dc, fonts, true, false);
    row.GetCaretRect(x, y, h);
    row.RecognizeFunctionNames(&notation);
    row.Measure(dc, fonts, &notation);
    row.SetPosition(3, 4);
    row.Draw(dc, fonts, true, false);
    fonts.Restore();
    row.GetCaretRect(x, y, h);
    row.HitTest(x + 1, y + 1, true);
    row.ComputeHash();
    std::unique_ptr<MEObject> clone = row.Clone();
    if (!clone || !clone->IsEqual(row)) std::abort();
    row.FindNext(*clone, false, false, true, true);
    ExpectRoundTrip(row, layout);
    ExpectRoundTrip(row, !layout);

    row.FindFirstOfType(ElementType::kBrackets);
    row.GetActiveOfType(ElementType::kFraction);

    row.MoveLeft(true);
    row.TypeChar(u'\'', 0, &notation);
    row.MoveRight(false);
    row.Backspace();
    row.MoveHome(true);
    row.Delete();
    row.TypeChar(u'\r', 0, &notation);
    // Requests that build and merge elements around whatever the caret stands in.
    row.MoveUp(false);
    row.TypeChar(u'^', 0, &notation);
    row.Insert(MEObjectParameter(ElementType::kIndex));
    row.MoveDown(true);
    row.TypeChar(u'(', 0, &notation);
    row.Insert(MEObjectParameter(ElementType::kFractionAtDenominator));
    row.UnwrapSoleBrackets();
    row.MoveEnd(false);
    fonts.SelectInto(dc);
    row.Measure(dc, fonts, &notation);
    row.SetPosition(0, 0);
    row.Draw(dc, fonts, true, false);
    fonts.Restore();
    row.HitTest(row.GetX() + row.GetWidth() / 2, row.GetY() + row.GetHeight() / 2, false);
    ExpectRoundTrip(row, true);
}

}  // namespace

// The first byte's bit 0 says whether the record carries layout; the rest is a row record from
// its tag 'S'.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool layout = data[0] & 1;
    MemoryStream stream(data + 1, size - 1);
    RecordReader reader(stream);
    MESequence row(nullptr);
    if (ElementRecord::ReadRow(reader, row, kVersion, layout)) Exercise(row, layout);
    return 0;
}
