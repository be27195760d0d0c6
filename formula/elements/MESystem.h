#pragma once

#include <cstdint>

#include "formula/frame/MEStackedRows.h"

// A system of equations: rows stacked behind a curly brace (form 0, type 10) or a square
// bracket (form 1, type 11). Enter splits the row at the caret, Backspace at the start of a row
// joins it to the row above. A new system has two empty rows.
class MESystem : public MEStackedRows {
public:
    static constexpr uint8_t kRecordTag = 'E';

    explicit MESystem(MEObject* parent);
    MESystem(const MESystem& other, MEObject* parent);

    void SetForm(int form) { form_ = form; }
    int GetForm() const { return form_; }
    int GetCount() const { return GetCellCount(); }
    // Row i; null outside the system.
    MESequence* GetAt(int i) const { return GetCellAt(i); }

    int GetType() const override;
    std::unique_ptr<MEObject> Clone() const override;

protected:
    void DrawDelimiters(DeviceContext& dc) const override;
    bool WriteFields(RecordWriter& writer, int version, bool layout) const override;
    bool ReadFields(RecordReader& reader, int version, bool layout) override;
    bool SameFields(const MECompound& other) const override;

private:
    void DrawBrace(DeviceContext& dc) const;

    int form_ = 0;
};
