#pragma once

#include <cstdint>
#include <vector>

class MEObject;
class MESequence;
class RecordReader;
class RecordWriter;

namespace Editor {

class ExtObject;
class Layout;
class LayoutElement;
class Table;
class Text;

// A snapshot of where the caret and the selection stand along the path from a layout down to
// the innermost formula row, kept by operation records for undo and in the session journal.
// A stack of records: a capture pushes the records of the deepest level first, a restore pops
// a level's own record first and then restores the levels inside it in reverse order.
class CursorTree {
public:
    // kind: 0 a layout, table, paragraph block or captioned side; '1' and '0' an active-object
    // flag; a letter for a formula element.
    struct BothCursor {
        int32_t caret = -1;
        int32_t selection = -1;
        uint8_t kind = 0;
        friend bool operator==(const BothCursor&, const BothCursor&) = default;
    };

    void Clear() { records_.clear(); }
    bool IsEmpty() const { return records_.empty(); }
    const std::vector<BothCursor>& Records() const { return records_; }

    void Push(int caret, int selection, uint8_t kind);
    // False when empty, or when kind is not 0 and differs from the record's (the record is
    // taken either way). -1 values leave the outputs alone.
    bool Pop(int* caret, int* selection, uint8_t kind);
    void PushMarker(uint8_t kind) { Push(-1, -1, kind); }
    bool PopMarker(uint8_t* kind);
    void PushFlag(bool present) { PushMarker(present ? '1' : '0'); }
    bool PopFlag(bool* present);

    // Records from the first to the last, each as u8 kind, u32 caret, u32 selection, then 0xFF.
    bool Save(RecordWriter& writer) const;
    // Fails on a stream that ends before the closing 0xFF or holds more records than it could.
    bool Load(RecordReader& reader);

    void CaptureLayout(const Layout* layout);
    bool RestoreLayout(Layout* layout);
    void CaptureElement(const LayoutElement* block);
    bool RestoreElement(LayoutElement* block);
    void CaptureTable(const Table* table);
    bool RestoreTable(Table* table);
    void CaptureText(const Text* text);
    bool RestoreText(Text* text);
    void CaptureObject(const ExtObject* object);
    bool RestoreObject(ExtObject* object);
    void CaptureNode(const MEObject* element);
    bool RestoreNode(MEObject* element);
    void CaptureSequence(const MESequence* row);
    bool RestoreSequence(MESequence* row);

private:
    std::vector<BothCursor> records_;
};

}  // namespace Editor
