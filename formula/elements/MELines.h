#pragma once

#include <cstdint>

#include "formula/frame/MEStackedRows.h"

// Lines stacked between two dotted bars. Enter opens an empty line below, Backspace at the
// start of a line deletes it with its content. A new element has one empty line.
class MELines : public MEStackedRows {
public:
    static constexpr uint8_t kRecordTag = 'e';

    explicit MELines(MEObject* parent);
    MELines(const MELines& other, MEObject* parent);

    int GetLineCount() const { return GetCellCount(); }
    // Line i; null outside the element.
    MESequence* GetLine(int i) const { return GetCellAt(i); }

    int GetType() const override;
    std::unique_ptr<MEObject> Clone() const override;

protected:
    void DrawDelimiters(DeviceContext& dc) const override;
    bool WriteFields(RecordWriter& writer, int version, bool layout) const override;
    bool ReadFields(RecordReader& reader, int version, bool layout) override;
};
