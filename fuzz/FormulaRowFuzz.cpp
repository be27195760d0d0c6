#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "formula/glyphs/FormulaFontSet.h"
#include "formula/interface/ElementType.h"
#include "formula/interface/FormulaNotation.h"
#include "formula/interface/SelectionMarks.h"
#include "formula/record/ElementRecord.h"
#include "formula/row/MESequence.h"
#include "platform/LogFont.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "platform/RecordingDeviceContext.h"

namespace {

// The document versions the flag byte's bits 1 and 2 choose: the current one, and those at
// which element records changed (the integral's sign, the brackets' kind, the logarithm's flag).
constexpr int kVersions[] = {14, 0, 1, 13};

std::vector<uint8_t> Saved(const MESequence& row, int version, bool layout) {
    MemoryStream out;
    RecordWriter writer(out);
    if (!row.Save(writer, version, layout)) std::abort();
    return out.TakeData();
}

// What was saved loads again and saves to the same bytes.
void ExpectRoundTrip(const MESequence& row, int version, bool layout) {
    const std::vector<uint8_t> bytes = Saved(row, version, layout);
    MemoryStream in(bytes);
    RecordReader reader(in);
    MESequence again(nullptr);
    if (!ElementRecord::ReadRow(reader, again, version, layout) || reader.Remaining() != 0) {
        std::abort();
    }
    if (Saved(again, version, layout) != bytes) std::abort();
}

// Every row that holds a selection is marked, so that a key clears it.
void ExpectMarksHold(const MESequence& row) {
    if (!SelectionMarks::Check(row).empty()) std::abort();
}

// An edit that answers false must leave the formula as it was, caret and selection included.
template <class Edit>
void ExpectUnchangedUnlessTaken(const MESequence& row, int version, Edit edit) {
    const std::vector<uint8_t> before = Saved(row, version, true);
    if (!edit() && Saved(row, version, true) != before) std::abort();
    ExpectMarksHold(row);
}

// Typing, pasting and inserting at the caret as it was stored, so that seeds which sit at a
// limit (a full row, a row at the nesting cap) reach the refusals.
void AddAtTheCaret(MESequence& row, int version, const FormulaNotation& notation) {
    ExpectUnchangedUnlessTaken(row, version, [&] { return row.TypeChar(u'x', 0, &notation); });
    ElementList whole;
    whole.push_back(row.Clone());
    ExpectUnchangedUnlessTaken(row, version, [&] { return row.Paste(whole); });
    ExpectUnchangedUnlessTaken(row, version, [&] { return row.InsertObject(row.Clone()); });
    ExpectUnchangedUnlessTaken(
        row, version, [&] { return row.Insert(MEObjectParameter(ElementType::kFraction)); });
}

// A notation whose names differ from the built-in ones, so that renaming reaches every
// function element.
FormulaNotation OtherNames() {
    FormulaNotation notation;
    for (auto& name : notation.functionNames) name = u"f" + name;
    notation.dutchLogarithm = 1;
    return notation;
}

// Lays out, draws, edits and searches a loaded row, so that stored values reach every path.
void Exercise(MESequence& row, int version, bool layout) {
    ExpectMarksHold(row);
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
    ExpectRoundTrip(row, version, layout);
    ExpectRoundTrip(row, version, !layout);

    row.FindFirstOfType(ElementType::kBrackets);
    row.GetActiveOfType(ElementType::kFraction);

    AddAtTheCaret(row, version, notation);
    auto type = [&](char16_t key) {
        ExpectUnchangedUnlessTaken(row, version, [&] { return row.TypeChar(key, 0, &notation); });
    };
    auto insert = [&](const MEObjectParameter& request) {
        ExpectUnchangedUnlessTaken(row, version, [&] { return row.Insert(request); });
    };
    row.MoveLeft(true);
    type(u'\'');
    row.MoveRight(false);
    row.Backspace();
    row.MoveHome(true);
    // The selection pasted over itself, then once more after it.
    ElementList copy;
    row.CopySelectionTo(copy);
    ElementList again;
    row.CopySelectionTo(again);
    ExpectUnchangedUnlessTaken(row, version, [&] { return row.Paste(copy); });
    row.ClearSelection();
    ExpectUnchangedUnlessTaken(row, version, [&] { return row.Paste(again); });
    row.MoveHome(true);
    row.Delete();
    type(u'\r');
    // Requests that build and merge elements around whatever the caret stands in.
    row.MoveUp(false);
    type(u'^');
    insert(MEObjectParameter(ElementType::kIndex));
    row.MoveDown(true);
    type(u'(');
    insert(MEObjectParameter(ElementType::kFractionAtDenominator));
    row.UnwrapSoleBrackets();
    // Function and big-operator requests, and names that the notation then changes.
    MEObjectParameter sum(ElementType::kSumma);
    sum.Kind = 0x8f;
    insert(sum);
    row.MoveLeft(true);
    insert(MEObjectParameter(ElementType::kSin));
    type(u'^');
    MEObjectParameter log(ElementType::kLogarithm);
    log.BaseFlag = 1;
    insert(log);
    row.MoveRight(false);
    const FormulaNotation other = OtherNames();
    row.RecognizeFunctionNames(&other);
    row.ApplyDivisionSign(&other);
    // Enter, and the table commands, which grids and stacks of rows on the caret path take.
    int handled = 0;
    row.NewLine(handled);
    row.MoveUp(false);
    for (int command = 0; command <= 9; ++command) row.TableCommand(command, -1, -1);
    row.TableCommand(2, 1, 1);
    row.TableCommand(5, 0, 0);
    row.TableCommand(4, 7, 7);
    row.IsTableCommandAvailable(3);
    row.MoveDown(false);
    row.Backspace();
    insert(MEObjectParameter(ElementType::kSystem));
    row.NewLine(handled);
    insert(MEObjectParameter(ElementType::kSeriesTable));
    insert(MEObjectParameter(ElementType::kArrow));
    row.MoveEnd(false);
    fonts.SelectInto(dc);
    row.Measure(dc, fonts, &notation);
    row.SetPosition(0, 0);
    row.Draw(dc, fonts, true, false);
    fonts.Restore();
    row.HitTest(row.GetX() + row.GetWidth() / 2, row.GetY() + row.GetHeight() / 2, false);
    ExpectMarksHold(row);
    // However the edits went, the formula saves and loads again.
    ExpectRoundTrip(row, version, true);
    ExpectRoundTrip(row, version, false);
}

}  // namespace

// The first byte's bit 0 says whether the record carries layout, its bits 1 and 2 which
// document version it is read with; the rest is a row record from its tag 'S'.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool layout = data[0] & 1;
    const int version = kVersions[(data[0] >> 1) & 3];
    MemoryStream stream(data + 1, size - 1);
    RecordReader reader(stream);
    MESequence row(nullptr);
    if (ElementRecord::ReadRow(reader, row, version, layout)) Exercise(row, version, layout);
    return 0;
}
