/*
 * Holds a list of fonts and, from SelectInto to Restore, the device context in use and the font to
 * give back to it. Outside that span Select and SelectFont do nothing. The context is kept as a
 * bare pointer, so it must outlive the span.
 */
#include "formula/glyphs/FormulaFontSet.h"

#include <climits>
#include <cstdlib>

#include "platform/DeviceContext.h"
#include "platform/LogFont.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

// The device context and the remembered font stay as they are, so a set assigned to in the middle
// of a pass can still be restored.
FormulaFontSet& FormulaFontSet::operator=(const FormulaFontSet& other) {
    entries_ = other.entries_;
    return *this;
}

void FormulaFontSet::SetPair(const LOGFONTW& first, const LOGFONTW& second) {
    Clear();
    entries_.push_back(NormalizedLogFont(first));
    entries_.push_back(NormalizedLogFont(second));
}

void FormulaFontSet::Clear() {
    entries_.clear();
}

void FormulaFontSet::GetAt(int i, LOGFONTW& out) const {
    if (i >= 0 && i < Count()) out = entries_[static_cast<size_t>(i)];
}

int FormulaFontSet::GetHeight(int i) const {
    if (i < 0 || i >= Count()) return 0;
    // Widened first because the lowest 32-bit value has no positive counterpart in an int; that
    // height comes back as INT_MAX.
    const long long h = std::llabs(entries_[static_cast<size_t>(i)].lfHeight);
    return h > INT_MAX ? INT_MAX : static_cast<int>(h);
}

void FormulaFontSet::SelectInto(DeviceContext& dc) {
    dc_ = &dc;
    // An empty set still remembers the current font, which gives Restore a font to select.
    previousFont_ = entries_.empty() ? dc.GetCurrentFont() : dc.SelectFont(entries_.front());
}

void FormulaFontSet::Select(int i) {
    if (i >= 0 && i < Count()) SelectFont(entries_[static_cast<size_t>(i)]);
}

void FormulaFontSet::SelectFont(const LOGFONTW& font) {
    if (dc_) dc_->SelectFont(font);
}

void FormulaFontSet::Restore() {
    if (!dc_) return;
    dc_->SelectFont(previousFont_);
    dc_ = nullptr;
}

int FormulaFontSet::TextExtent(DeviceContext& dc, int i, std::u16string_view text) const {
    if (i < 0 || i >= Count()) return 0;
    FontSelection selection(dc, entries_[static_cast<size_t>(i)]);
    return dc.GetTextExtentPoint32(text).cx;
}

bool FormulaFontSet::Write(RecordWriter& writer) const {
    writer.I32(Count());
    for (const LOGFONTW& font : entries_) writer.LogFont(font);
    return writer.Ok();
}

bool FormulaFontSet::Read(RecordReader& reader, Entries needed) {
    const int32_t count = reader.Count(kLogFontRecordSize, kMaxEntries);
    if (needed == Entries::Pair && count < 2) reader.Fail();
    std::vector<LOGFONTW> entries;
    for (int32_t i = 0; i < count && reader.Ok(); ++i) {
        const LOGFONTW font = reader.LogFont();
        if (std::llabs(font.lfHeight) > kMaxFontHeight) reader.Fail();
        entries.push_back(font);
    }
    if (!reader.Ok()) return false;
    // Entries are gathered in a local vector and moved over only here, after the last check.
    entries_ = std::move(entries);
    return true;
}
