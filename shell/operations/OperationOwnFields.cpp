/*
 * Pairs, for each operation class, the method that writes its values to the journal with the one
 * that reads them back. Two forms occur: a list of named fields closed by a list end, and a single
 * field whose value packs several parts in a fixed order. Readers assign straight into the
 * members, so a record whose read returned false may be half filled. A field absent from a list
 * leaves its member as it was, which is why reading relies on a newly made record. Writer and
 * reader must change together, since an unknown name fails the whole record.
 */
#include <bit>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "document/flow/Layout.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "shell/operations/FormatOperations.h"
#include "shell/operations/FragmentOperations.h"
#include "shell/operations/InsertionOperations.h"
#include "shell/operations/JournalFields.h"
#include "shell/operations/ReplayContext.h"
#include "shell/operations/TypingOperations.h"

// The own fields of each record class in the journal. Values the undo executor needs beyond
// the classic fields (the font mask, a captioned picture's caption side, a logarithm's base
// flag) are written too, so that a replay rebuilds the same document.

using journal::ReadFieldList;
using journal::ReadFlag;
using journal::ReadSingleField;
using journal::ReadText;
using journal::WriteField;
using journal::WriteFlag;
using journal::WriteFlagField;
using journal::WriteInt32Field;
using journal::WriteListEnd;
using journal::WriteText;

namespace {

// Sign bit set, exponent 127, mantissa 0: the default of coefInterval_. It is compared as bits, so
// only this exact pattern counts as unchanged.
constexpr uint32_t kUnchangedIntervalBits = 0xBF800000u;  // -1.0f

// The interval travels as its 32 raw bits, which brings it back without the rounding a decimal
// text could cause.
float FloatOfBits(uint32_t bits) {
    return std::bit_cast<float>(bits);
}
uint32_t BitsOfFloat(float value) {
    return std::bit_cast<uint32_t>(value);
}

}  // namespace

// --- Typed character: WChar, Inv, SpecChar (only when not 0).

void TypeTextOperation::WriteOwnFields(RecordWriter& writer, int) const {
    WriteField(writer, "WChar", [&] { writer.Char16(wChar_); });
    WriteFlagField(writer, "Inv", inv_);
    // WChar and Inv are written in every case, so the list meets the reader's demand for at least
    // one field even when SpecChar is left out.
    if (specChar_ != 0) WriteInt32Field(writer, "SpecChar", specChar_);
    WriteListEnd(writer);
}

bool TypeTextOperation::ReadOwnFields(RecordReader& reader, int, const ReplayContext&) {
    // The callback's result only says whether the name is known. A value cut short is caught by
    // the Ok check that ReadFieldAfterMark makes after the callback.
    return ReadFieldList(reader, false, [this](std::string_view name, RecordReader& r) {
        if (name == "WChar") {
            wChar_ = r.Char16();
        } else if (name == "Inv") {
            inv_ = ReadFlag(r);
        } else if (name == "SpecChar") {
            specChar_ = r.I32();
        } else {
            return false;
        }
        return true;
    });
}

// --- Character format: Font, Color, WithText, WithFormula, Mask.

void ChangeFontOperation::WriteOwnFields(RecordWriter& writer, int) const {
    WriteField(writer, "Font", [&] { writer.LogFont(font_); });
    WriteField(writer, "Color", [&] { writer.Color(color_); });
    WriteFlagField(writer, "WithText", withText_);
    WriteFlagField(writer, "WithFormula", withFormula_);
    WriteInt32Field(writer, "Mask", mask_);
    WriteListEnd(writer);
}

bool ChangeFontOperation::ReadOwnFields(RecordReader& reader, int, const ReplayContext&) {
    // A field that comes twice is not an error and the later one wins: Mask 1 followed by Mask 4
    // leaves mask_ at 4.
    return ReadFieldList(reader, false, [this](std::string_view name, RecordReader& r) {
        if (name == "Font") {
            font_ = r.LogFont();
        } else if (name == "Color") {
            color_ = r.Color();
        } else if (name == "WithText") {
            withText_ = ReadFlag(r);
        } else if (name == "WithFormula") {
            withFormula_ = ReadFlag(r);
        } else if (name == "Mask") {
            mask_ = r.I32();
        } else {
            return false;
        }
        return true;
    });
}

// --- Paste: the inserted fragment as a document record, when there is one.

void PasteOperation::WriteOwnFields(RecordWriter& writer, int formatVersion) const {
    // The kept bytes can go out unchanged only if they were written at the version asked for.
    // Bytes kept at version 7 for a journal at version 8 take the other branch, where GetFragment
    // parses them and Save writes them anew at 8.
    if (!fragmentRecord_.empty() && recordVersion_ == formatVersion) {
        WriteField(writer, "Fragment", [&] {
            writer.WriteBytes(fragmentRecord_.data(), static_cast<int64_t>(fragmentRecord_.size()));
        });
    } else if (Editor::Layout* fragment = GetFragment()) {
        WriteField(writer, "Fragment", [&] {
            // The callback returns nothing, so a failed save is passed on through the writer's own
            // error state.
            if (!fragment->Save(writer, u"", formatVersion, nullptr, 0)) writer.Fail();
        });
    }
    // Without a fragment the list end is all that is written, which the reader accepts as an empty
    // list.
    WriteListEnd(writer);
}

// Serves both the journal reader and GetFragment, so that a paste read back for a redo is laid out
// just as a replayed one. The record has no length in front: Load must stop exactly where Save
// ended, or the line end check after the field fails.
std::unique_ptr<Editor::Layout> PasteOperation::ReadFragment(RecordReader& reader,
                                                             int formatVersion,
                                                             const ReplayContext& context) {
    auto fragment = std::make_unique<Editor::Layout>(nullptr, &context.notation, 0, 0);
    // Load needs a place for this flag; its value is not used here.
    int headerFlag = 0;
    // Pictures unpack under this session's prefix, never into the working folder.
    if (!fragment->Load(reader, context.tempPrefix, &headerFlag, formatVersion, nullptr)) {
        return nullptr;
    }
    // The page sizes go in before the recalculation, so that lines and pages are computed with the
    // context's measures.
    fragment->SetWidth(context.pageWidth, 1);
    fragment->SetPageMetrics(context.pageHeight, context.pageGap, context.topMargin,
                             context.bottomMargin);
    // Without a device context the fragment is returned loaded but not recalculated.
    if (context.dc) fragment->RecalcAllWithObjects(context.dc, 0, 0, 0);
    return fragment;
}

bool PasteOperation::ReadOwnFields(RecordReader& reader, int formatVersion,
                                   const ReplayContext& context) {
    return ReadFieldList(reader, true, [&](std::string_view name, RecordReader& r) {
        if (name != "Fragment") return false;
        // Drops the old fragment, and with it any kept bytes, before reading. A failed read thus
        // leaves no fragment, and a second Fragment field replaces the first.
        SetFragment(nullptr);
        std::unique_ptr<Editor::Layout> fragment = ReadFragment(r, formatVersion, context);
        if (!fragment) return false;
        SetFragment(std::move(fragment));
        return true;
    });
}

// --- Insert Table: Cols, Rows.

void CreateTableOperation::WriteOwnFields(RecordWriter& writer, int) const {
    WriteInt32Field(writer, "Cols", cols_);
    WriteInt32Field(writer, "Rows", rows_);
    WriteListEnd(writer);
}

bool CreateTableOperation::ReadOwnFields(RecordReader& reader, int, const ReplayContext&) {
    // The list may hold just one of the two fields. With Cols 5 alone, a new record becomes 5
    // columns by its default 3 rows.
    return ReadFieldList(reader, false, [this](std::string_view name, RecordReader& r) {
        if (name == "Cols") {
            cols_ = r.I32();
        } else if (name == "Rows") {
            rows_ = r.I32();
        } else {
            return false;
        }
        return true;
    });
}

// --- Paragraph format: each value only when it changes something.

void ChangeParDataOperation::WriteOwnFields(RecordWriter& writer, int) const {
    // Unchanged values are left out, and the -1 defaults of a new record stand in for them on
    // reading. An operation that only sets the left offset to 20 writes LeftOffset and the list
    // end, and reads back with the interval at -1.0 and the right offset at -1.
    const uint32_t intervalBits = BitsOfFloat(coefInterval_);
    if (intervalBits != kUnchangedIntervalBits) {
        WriteField(writer, "CoefInterval", [&] { writer.U32(intervalBits); });
    }
    if (leftOffset_ != -1) WriteInt32Field(writer, "LeftOffset", leftOffset_);
    if (rightOffset_ != -1) WriteInt32Field(writer, "RightOffset", rightOffset_);
    WriteListEnd(writer);
}

bool ChangeParDataOperation::ReadOwnFields(RecordReader& reader, int, const ReplayContext&) {
    // A record that changes nothing is written without fields, and reads back so.
    return ReadFieldList(reader, true, [this](std::string_view name, RecordReader& r) {
        if (name == "CoefInterval") {
            coefInterval_ = FloatOfBits(r.U32());
        } else if (name == "LeftOffset") {
            leftOffset_ = r.I32();
        } else if (name == "RightOffset") {
            rightOffset_ = r.I32();
        } else {
            return false;
        }
        return true;
    });
}

// --- Object created: kind, path, folder, base name, number side, caption side.

void CreateObjectOperation::WriteOwnFields(RecordWriter& writer, int) const {
    // The parts inside this value have no names, so their order and widths are the format:
    // inserting or moving one makes existing records unreadable. As a single field it ends with
    // its own CR LF, without a list end.
    WriteField(writer, "Parameter", [&] {
        // The kind has one byte, so it must lie in 0 to 255.
        writer.U8(static_cast<uint8_t>(parameter_.kind));
        WriteText(writer, parameter_.path);
        WriteText(writer, parameter_.folder);
        WriteText(writer, parameter_.baseName);
        // Only zero or not zero is kept of each side; any other value than 0 comes back as 1.
        WriteFlag(writer, parameter_.numberSide != 0);
        WriteFlag(writer, parameter_.captionSide != 0);
    });
}

bool CreateObjectOperation::ReadOwnFields(RecordReader& reader, int, const ReplayContext&) {
    return ReadSingleField(reader, "Parameter", [this](RecordReader& r) {
        parameter_.kind = r.U8();
        // The texts are read in writing order and the first failure stops the rest, since the
        // start of each part depends on the length of the text before it.
        if (!ReadText(r, &parameter_.path) || !ReadText(r, &parameter_.folder) ||
            !ReadText(r, &parameter_.baseName)) {
            return false;
        }
        parameter_.numberSide = ReadFlag(r) ? 1 : 0;
        parameter_.captionSide = ReadFlag(r) ? 1 : 0;
        // ReadFlag gives false for missing data too, so only Ok can tell a flag that is off from a
        // record that ends early.
        return r.Ok();
    });
}

// --- Formula element inserted: the request in its field order, the base flag last.

void InsertMEObjectOperation::WriteOwnFields(RecordWriter& writer, int) const {
    // CreateObjectOperation uses the same field name for a different layout, so the name does not
    // tell the two apart; the record's class must be settled before its fields are read.
    WriteField(writer, "Parameter", [&] {
        writer.I32(parameter_.TypeCode);
        writer.U16(parameter_.Kind);
        WriteFlag(writer, parameter_.Flag != 0);
        writer.I32(parameter_.Rows);
        writer.I32(parameter_.Columns);
        WriteText(writer, parameter_.FunctionName);
        writer.Char16(parameter_.WChar);
        // One byte is stored, to match the U8 on reading, so a code has to fit in 0 to 255 to come
        // back whole.
        writer.U8(static_cast<uint8_t>(parameter_.SpecChar & 0xFF));
        WriteFlag(writer, parameter_.Inv != 0);
        WriteFlag(writer, parameter_.BaseFlag != 0);
    });
}

bool InsertMEObjectOperation::ReadOwnFields(RecordReader& reader, int, const ReplayContext&) {
    return ReadSingleField(reader, "Parameter", [this](RecordReader& r) {
        parameter_.TypeCode = r.I32();
        parameter_.Kind = r.U16();
        parameter_.Flag = ReadFlag(r) ? 1 : 0;
        parameter_.Rows = r.I32();
        parameter_.Columns = r.I32();
        // The parts after the name have no fixed offset, so a name that does not read ends the
        // record here, with the later members untouched.
        if (!ReadText(r, &parameter_.FunctionName)) return false;
        parameter_.WChar = r.Char16();
        parameter_.SpecChar = r.U8();
        parameter_.Inv = ReadFlag(r) ? 1 : 0;
        parameter_.BaseFlag = ReadFlag(r) ? 1 : 0;
        return r.Ok();
    });
}

// --- Table or alignment command: its code.

void DoOptionOperation::WriteOwnFields(RecordWriter& writer, int) const {
    // The codes 0 to 8 fit the single byte. There is no list end, because ReadSingleField stops
    // after the field's CR LF.
    WriteField(writer, "DoOption", [&] { writer.U8(static_cast<uint8_t>(doOption_)); });
}

bool DoOptionOperation::ReadOwnFields(RecordReader& reader, int, const ReplayContext&) {
    return ReadSingleField(reader, "DoOption", [this](RecordReader& r) {
        doOption_ = r.U8();
        return r.Ok();
    });
}

// --- Column width: Column, Width (pixels).

void ColumnWidthOperation::WriteOwnFields(RecordWriter& writer, int) const {
    // The widths from before the change are not written: they belong to the document at the moment
    // of applying and are noted again through NoteColumnBefore.
    WriteInt32Field(writer, "Column", change_.column);
    WriteInt32Field(writer, "Width", change_.pixels);
    WriteListEnd(writer);
}

bool ColumnWidthOperation::ReadOwnFields(RecordReader& reader, int, const ReplayContext&) {
    return ReadFieldList(reader, false, [this](std::string_view name, RecordReader& r) {
        if (name == "Column") {
            change_.column = r.I32();
        } else if (name == "Width") {
            change_.pixels = r.I32();
        } else {
            return false;
        }
        return true;
    });
}

// --- Page setup: PaperWidth, PaperHeight and the four margins.

void PageSetupOperation::WriteOwnFields(RecordWriter& writer, int) const {
    // All six values are written, changed or not, so a replay does not depend on the page setup
    // that was in force before. In 1/100 mm, a paper width of 210 mm is written as 21000.
    WriteInt32Field(writer, "PaperWidth", page_.paperWidth);
    WriteInt32Field(writer, "PaperHeight", page_.paperHeight);
    WriteInt32Field(writer, "LeftMargin", page_.leftMargin);
    WriteInt32Field(writer, "TopMargin", page_.topMargin);
    WriteInt32Field(writer, "RightMargin", page_.rightMargin);
    WriteInt32Field(writer, "BottomMargin", page_.bottomMargin);
    WriteListEnd(writer);
}

bool PageSetupOperation::ReadOwnFields(RecordReader& reader, int, const ReplayContext&) {
    // Each name is paired with the address of its member in this record. A new page value needs a
    // row here and a line in the writer, with the same spelling in both.
    const std::pair<std::string_view, int*> fields[] = {
        {"PaperWidth", &page_.paperWidth},   {"PaperHeight", &page_.paperHeight},
        {"LeftMargin", &page_.leftMargin},   {"TopMargin", &page_.topMargin},
        {"RightMargin", &page_.rightMargin}, {"BottomMargin", &page_.bottomMargin},
    };
    return ReadFieldList(reader, false, [&fields](std::string_view name, RecordReader& r) {
        for (const auto& [field, value] : fields) {
            // TopMargin with the value 2000 skips three rows, matches the fourth and sets
            // page_.topMargin to 20 mm.
            if (name != field) continue;
            *value = r.I32();
            return true;
        }
        // No row matched, so the name is unknown and the whole record is refused.
        return false;
    });
}
