/*
 * Measures and draws script rows in a reduced font, sized against the element that stands before
 * them. MeasureRows rebuilds the script fonts that Draw later selects, so measuring, or reading a
 * record with layout, comes before drawing. The two record helpers carry those fonts only when
 * layout is asked for.
 */
#include "formula/frame/MEScript.h"

#include "formula/interface/ElementType.h"
#include "formula/row/MESequence.h"
#include "platform/DeviceContext.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

constexpr double kGapFactor = 0.1;

int FontHeight(const TEXTMETRICW& tm) {
    return tm.tmAscent + tm.tmDescent;
}

}  // namespace

MEScript::MEScript(MEObject* parent, const Compound::CompoundShape& shape)
    : MECompound(parent, shape) {}

MEScript::MEScript(const MEScript& other, MEObject* parent)
    : MECompound(other, parent), scriptFonts_(other.scriptFonts_), gap_(other.gap_) {}

// The base is the child before the script in its row, already measured; a script that opens
// its row (or stands anywhere else) measures against whatever font the device context holds.
MEScript::Surroundings MEScript::MeasureRows(DeviceContext& dc, const FormulaFontSet& fonts,
                                             const FormulaNotation* notation,
                                             std::initializer_list<MESequence*> rows) {
    Surroundings around{};
    // The type check makes the cast valid; without a parent row there is no base.
    const auto* row = parent_ && parent_->GetType() == ElementType::kSequence
                          ? static_cast<const MESequence*>(parent_)
                          : nullptr;
    const MEObject* base = row ? row->ChildBefore(this) : nullptr;
    if (base) {
        around.baseHeight = base->GetHeight();
        around.baseDescent = base->GetDescent();
    } else {
        TEXTMETRICW tm;
        dc.GetTextMetrics(tm);
        around.baseHeight = FontHeight(tm);
        around.baseDescent = tm.tmDescent;
    }

    BuildReducedFonts(scriptFonts_, fonts, kScriptScale);
    scriptFonts_.SelectInto(dc);
    for (MESequence* script : rows) script->Measure(dc, scriptFonts_, notation);
    scriptFonts_.Restore();

    TEXTMETRICW tm;
    // Read after Restore, so the line height is that of the surrounding font, not the script font.
    dc.GetTextMetrics(tm);
    around.lineHeight = FontHeight(tm);
    return around;
}

int MEScript::GapFor(const MESequence& row) {
    // Truncates: a height of 25 gives 2, and one below 10 gives 0.
    return static_cast<int>(row.GetHeight() * kGapFactor);
}

// Scripts draw no strokes of their own: their rows, in storage order, with the script fonts.
void MEScript::Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active, bool hideSelection) {
    MEObject::Draw(dc, fonts, active, hideSelection);
    scriptFonts_.SelectInto(dc);
    for (int i = 0; i < Shape().parts; ++i) {
        // DrawPart takes a caret number, so the storage index is converted first.
        DrawPart(GetPartNumber(i), dc, scriptFonts_, active, hideSelection);
    }
    scriptFonts_.Restore();
}

bool MEScript::WriteScriptFonts(RecordWriter& writer, bool layout) const {
    return layout ? scriptFonts_.Write(writer) : writer.Ok();
}

bool MEScript::ReadScriptFonts(RecordReader& reader, bool layout) {
    // Needs the same layout flag as the writing call, or the following fields are read from the
    // wrong place.
    return layout ? scriptFonts_.Read(reader) : reader.Ok();
}
