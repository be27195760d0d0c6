#pragma once

#include <string_view>
#include <vector>

#include "platform/WinTypes.h"

class DeviceContext;
class RecordReader;
class RecordWriter;

// The pair of fonts formula elements are measured and drawn with: entry 0 for every character
// but Latin letters, entry 1 for the Latin letters A to Z and a to z and as the base of the
// special symbol fonts. Elements that draw parts smaller build reduced sets of their own.
//
// During a measure or draw pass the owner selects the set into the device context; elements
// then select entries through it, and the owner restores the font that was there before. Like
// any GDI selection, whatever an element selects stays selected until someone selects again.
class FormulaFontSet {
public:
    // How many entries a record must hold to be accepted.
    enum class Entries { Any, Pair };

    // Largest entry count a record may give; sets hold two.
    static constexpr int kMaxEntries = 64;
    // Largest absolute lfHeight a record may give, far above any usable font size; keeps the
    // scaled heights of the symbol styles within range.
    static constexpr int kMaxFontHeight = 32767;

    FormulaFontSet() = default;
    // A copy takes the entries; it is not selected anywhere.
    FormulaFontSet(const FormulaFontSet& other) : entries_(other.entries_) {}
    FormulaFontSet& operator=(const FormulaFontSet& other);

    void SetPair(const LOGFONTW& first, const LOGFONTW& second);
    void Clear();
    int Count() const { return static_cast<int>(entries_.size()); }
    // Copies entry i into out; out is left as it was when there is no entry i.
    void GetAt(int i, LOGFONTW& out) const;
    // Absolute lfHeight of entry i; 0 when there is no entry i.
    int GetHeight(int i) const;

    // Selects entry 0 into dc and remembers dc and the font it held before.
    void SelectInto(DeviceContext& dc);
    // Selects entry i into the remembered device context.
    void Select(int i);
    // Selects the font into the remembered device context.
    void SelectFont(const LOGFONTW& font);
    // Selects the remembered font back and forgets the device context.
    void Restore();
    bool IsSelected() const { return dc_ != nullptr; }

    // Width of the text in entry i; the device context's font is put back afterwards. 0 when
    // there is no entry i.
    int TextExtent(DeviceContext& dc, int i, std::u16string_view text) const;

    // The record: an int32 count, then 92 bytes per entry.
    bool Write(RecordWriter& writer) const;
    // Replaces the entries with those of the record. On a short or bad record (a count out of
    // range, a font height out of range, fewer than two entries where a pair is needed) the
    // reader fails and the set keeps what it held.
    bool Read(RecordReader& reader, Entries needed = Entries::Any);

private:
    std::vector<LOGFONTW> entries_;
    DeviceContext* dc_ = nullptr;
    LOGFONTW previousFont_;
};
