// A formula's record, and copying a formula.
#include "document/objects/FormulaObject.h"
#include "formula/record/ElementRecord.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace Editor {

namespace {

// Two constants follow the base part; readers ignore them.
constexpr uint32_t kRecordConstantA = 5;
constexpr uint32_t kRecordConstantB = 0;

// A copy's width before its first measure: the root's width and the insets at the first
// measure's indent.
constexpr int kCopyExtraWidth = 20;

}  // namespace

int FormulaObject::Save(RecordWriter& writer, int version, int withMetrics) const {
    if (!ExtObject::Save(writer, version, withMetrics)) return 0;
    writer.U32(kRecordConstantA);
    writer.U32(kRecordConstantB);
    fontSet_.Write(writer);
    writer.Color(color_);
    if (!Root().Save(writer, version, withMetrics != 0)) return 0;
    if (withMetrics) writer.I32(wrapWidth_);
    return writer.Ok() ? 1 : 0;
}

int FormulaObject::Load(RecordReader& reader, const std::u16string& imagePrefix, int version,
                        int withMetrics) {
    if (!ExtObject::Load(reader, imagePrefix, version, withMetrics)) return 0;
    reader.U32();
    reader.U32();
    // A formula is drawn with two fonts; the set keeps what it held when the record is bad.
    FormulaFontSet fonts;
    fonts.Read(reader, FormulaFontSet::Entries::Pair);
    const COLORREF color = reader.Color();
    // A record that fails part way leaves an empty formula, never a part of one.
    const auto clearRoot = [this] {
        Root().RemoveAll();
        Root().SetCaretToStart();
        Root().SetAnchorToStart();
    };
    clearRoot();
    if (!reader.Ok() || !ElementRecord::ReadRow(reader, Root(), version, withMetrics != 0)) {
        clearRoot();
        return 0;
    }
    int wrapWidth = wrapWidth_;
    if (withMetrics) {
        wrapWidth = reader.I32();
        if (wrapWidth < 0 || wrapWidth > MEObject::kMaxCoordinate) reader.Fail();
    }
    if (!reader.Ok()) {
        clearRoot();
        return 0;
    }
    fontSet_ = fonts;
    color_ = color;
    if (withMetrics) {
        // The row's record carried its sizes: the fold follows without measuring.
        wrapWidth_ = wrapWidth;
        wrapIndent_ = IndentFromFont();
        TakeRootSize(LineWidth(), 4 * wrapIndent_);
    }
    Root().SetColor(color_);
    return 1;
}

std::unique_ptr<ExtObject> FormulaObject::Clone(Layout*) const {
    auto copy = std::make_unique<FormulaObject>(&notation_);
    copy->CopyBaseFrom(*this);
    copy->fontSet_ = fontSet_;
    copy->SetColor(color_);
    copy->PasteSequence(&Root());
    // Folded as this object is, until the copy is measured.
    copy->wrapWidth_ = wrapWidth_;
    copy->wrapIndent_ = copy->IndentFromFont();
    copy->TakeRootSize(LineWidth(), kCopyExtraWidth);
    return copy;
}

}  // namespace Editor
