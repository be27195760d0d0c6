#pragma once

#include <memory>
#include <string>

#include "formula/interface/MEObjectParameter.h"

class RecordedEdits;

namespace Editor {
class ExtObject;
class Layout;
}  // namespace Editor

// Which table the size dialog asks for: a new table and a matrix have rows and columns, a series
// table columns only.
enum class TableSizeFor { kTable, kMatrix, kSeriesTable };

// What the insert commands ask of the windows around the document.
class InsertHost {
public:
    virtual ~InsertHost() = default;

    // While the find-and-replace dialog is the active window its active field takes the element
    // (null: an empty formula); false when there is no such field.
    virtual bool InsertIntoFindField(const MEObjectParameter* element) = 0;
    // Text holding separators is about to become a formula: true converts it the standard way.
    virtual bool AskStandardConversion() = 0;
    // The picture file the user picks; empty when the dialog is cancelled.
    virtual std::u16string AskPictureFile() = 0;
    // The size the user confirms (rows untouched for a series table); false when cancelled.
    virtual bool AskTableSize(TableSizeFor what, int* rows, int* columns) = 0;
    // Where this session's pictures are kept (temporary folder, session name and "~"), and the
    // next picture's number there.
    virtual std::u16string GetTempFilePrefix() const = 0;
    virtual std::u16string NextPictureName() = 0;
};

// The commands that put new objects into the document at the caret: an empty or numbered
// formula (or one made of the selected text), one formula element, a picture from a file, a
// caption added to or removed from a picture, and a table. Each change goes through the recorded
// edits, so that it is undone as one step and reaches the journal in one write; the dialogs are
// asked before anything changes.
class InsertCommands {
public:
    InsertCommands(Editor::Layout& layout, RecordedEdits& edits, InsertHost& host);

    // numberStyle: 1 puts the number at the left, 0 at the right.
    void InsertFormulaObject(bool numbered, int numberStyle, bool boundary);
    // An element from a palette or a key: into the find dialog's field while it is active, else
    // into the document as one undo step.
    void InsertFormulaElement(const MEObjectParameter& element);
    // Into the active formula; without one a new formula at the caret takes it.
    void InsertElement(const MEObjectParameter& element, bool boundary);
    void InsertImage(bool boundary);
    // side: 0 above the picture, 1 below. Only on a picture without a caption.
    void AddScribeToImage(int side);
    // Only on a captioned picture: the picture stays, the caption goes.
    void RemoveScribeFromImage();
    void InsertTable();

private:
    // Two new paragraphs with the caret in the middle one, where a numbered formula stands.
    void MakeRoomForNumberedFormula();
    // A new formula at the caret, recorded; false when the paragraph took none.
    bool CreateFormula(bool numbered, int numberStyle);
    // How the selected text becomes a formula: text with separators may be converted the
    // standard way, if the user says so.
    int ConversionModeOf(const Editor::Layout& fragment);
    // The text that was selected, fed into the new formula.
    void ConvertIntoFormula(Editor::Layout& fragment, int mode);
    // The picture inserted at the caret (into a captioned picture that is active), its record
    // holding a copy so that redo and replay need no file.
    void PutPictureBack(std::unique_ptr<Editor::ExtObject> picture);

    Editor::Layout& layout_;
    RecordedEdits& edits_;
    InsertHost& host_;
};
