#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "document/flow/CursorTree.h"
#include "formula/interface/MEObjectParameter.h"
#include "platform/WinTypes.h"

class CVFile;
class RecordReader;
class RecordWriter;
struct ReplayContext;

namespace Editor {
class ExtObject;
class Layout;
}  // namespace Editor

// Kind codes of operation records.
enum OperationKind : int {
    kNoOperation = 0,
    kTypeTextOperation = 1,
    kTypeDeleteOperation = 2,
    kTypeBackspaceOperation = 3,
    kCreateObjectOperation = 4,
    kChangeFontOperation = 5,
    kPasteOperation = 6,
    kCreateTableOperation = 7,
    kInsertMEObjectOperation = 8,
    kChangeFormulaObjectOperation = 9,
    kChangeParDataOperation = 12,
    kDoOptionOperation = 13,
    kUndoMarkOperation = 14,
    kRedoMarkOperation = 15,
    // A column of a table dragged to a width.
    kColumnWidthOperation = 16,
    // The page's paper and margins: journalled, but no undo step.
    kPageSetupOperation = 17,
};
inline constexpr int kLastOperationKind = kPageSetupOperation;

// The journal keyword of a kind code; empty for 10, 11 and codes outside the table.
std::string_view OperationKeyword(int kind);

// One editing action, as the document model sees it: a kind, a copy of the embedded object the
// action took place in (taken before the change), and caret snapshots before and after. The
// record classes of the editing window derive from it and add their own fields; the document
// model fills the parts it knows while it carries the action out.
class EditorOperation {
public:
    EditorOperation();
    virtual ~EditorOperation();
    EditorOperation(const EditorOperation&) = delete;
    EditorOperation& operator=(const EditorOperation&) = delete;

    virtual int GetKind() const = 0;
    // The journal keyword of the kind ("TYPE_TEXT", ...); empty for a code no record uses.
    virtual std::string_view GetName() const;

    // What the undo executor reads of the kinds that carry it; the other kinds answer the
    // neutral values below.
    // Typed text: the character (13 is Enter), its complex-script flag and its symbol style.
    virtual char16_t GetChar() const { return 0; }
    virtual int GetInv() const { return 0; }
    virtual int GetSpecChar() const { return 0; }
    // Typed text: the paragraph block's default text format before the symbol went in, which
    // typing it notes for undo. The layout passes after it make the default the format of the
    // block's first symbol, the typed one too; an emptied block has no symbol to take it from.
    struct TextFormat {
        LOGFONTW font{};
        COLORREF color = 0;
    };
    virtual const TextFormat* GetTextFormatBefore() const { return nullptr; }
    virtual void NoteTextFormatBefore(const TextFormat& /*format*/) {}
    // The removed, pasted or saved content, owned by the operation; setting one frees the one
    // it replaces. Kinds without one ignore it.
    virtual Editor::Layout* GetFragment() const { return nullptr; }
    virtual void SetFragment(std::unique_ptr<Editor::Layout> fragment);
    // An object created: kind 1 formula, 2 picture, 5 numbered formula, 6 captioned picture;
    // for a picture its path, folder and base name; the number side and the caption side.
    struct CreateObjectParameter {
        int kind = 1;
        std::u16string path;
        std::u16string folder;
        std::u16string baseName;
        int numberSide = 0;
        int captionSide = 0;
    };
    virtual CreateObjectParameter GetCreateParameter() const { return {}; }
    // A character format change, with the mask of the attributes the user chose.
    virtual const LOGFONTW* GetFont() const { return nullptr; }
    virtual COLORREF GetColor() const { return 0; }
    virtual int GetWithText() const { return 0; }
    virtual int GetWithFormula() const { return 0; }
    virtual int GetFontMask() const { return -1; }
    // A table created.
    virtual int GetCols() const { return 0; }
    virtual int GetRows() const { return 0; }
    // A formula element inserted.
    virtual MEObjectParameter GetElementParameter() const { return {}; }
    // A paragraph format change; -1 leaves a value as it is.
    virtual float GetCoefInterval() const { return -1.0f; }
    virtual int GetLeftOffset() const { return -1; }
    virtual int GetRightOffset() const { return -1; }
    // A table or alignment command, 0 to 8.
    virtual int GetDoOption() const { return 6; }
    // A column width: the column of the table at the caret and its width in pixels, and what
    // the column was before, which applying the record notes for undo (its fixed width in
    // pixels, 0 for none, and its cells' width in document units).
    struct ColumnWidthChange {
        int column = -1;
        int pixels = 0;
        int pixelsBefore = 0;
        int cellWidthBefore = 0;
    };
    virtual ColumnWidthChange GetColumnWidthChange() const { return {}; }
    virtual void NoteColumnBefore(int /*pixels*/, int /*cellWidth*/) {}

    // Replaces the copy held so far with a copy of the object; with flag set a captioned
    // picture keeps only what undo needs of it.
    void SetObject(const Editor::ExtObject* object, int flag);
    Editor::ExtObject* GetObject() const { return object_.get(); }

    // Snapshots of the whole document: the root of the layout given is captured or restored.
    void CaptureCursorBefore(const Editor::Layout* layout);
    void CaptureCursorAfter(const Editor::Layout* layout);
    // False, changing nothing, when the snapshot does not fit the document.
    bool RestoreCursorBefore(Editor::Layout* layout);
    bool RestoreCursorAfter(Editor::Layout* layout);
    Editor::CursorTree& CursorBefore() { return before_; }
    Editor::CursorTree& CursorAfter() { return after_; }
    const Editor::CursorTree& CursorBefore() const { return before_; }
    const Editor::CursorTree& CursorAfter() const { return after_; }

    // --- Journal record.
    // Head, own fields and base part, built whole and handed to the file in one write call, so
    // that a crash leaves the journal with whole records and at most one cut at its end. False,
    // writing nothing, when a part cannot be written; else whether the file took every byte.
    bool Write(CVFile& file, int formatVersion) const;
    // Reads what follows the head; false at the first mismatch, the file left where it stopped.
    // What was read before stays owned by the record.
    bool Read(CVFile& file, int formatVersion, const ReplayContext& context);

protected:
    // The record's own fields, in the form of its kind; kinds without any keep these.
    virtual void WriteOwnFields(RecordWriter&, int /*formatVersion*/) const {}
    virtual bool ReadOwnFields(RecordReader&, int /*formatVersion*/, const ReplayContext&) {
        return true;
    }

private:
    void WriteBasePart(RecordWriter& writer, int formatVersion) const;
    bool ReadBasePart(RecordReader& reader, int formatVersion, const ReplayContext& context);
    bool ReadBaseField(RecordReader& reader, int formatVersion, const ReplayContext& context);

    std::unique_ptr<Editor::ExtObject> object_;
    Editor::CursorTree before_;
    Editor::CursorTree after_;
};

// A group mark, and the holder of a short-lived caret snapshot.
class NoOperation : public EditorOperation {
public:
    int GetKind() const override { return kNoOperation; }
};
