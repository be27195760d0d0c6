#pragma once

#include "document/record/PageSetup.h"
#include "platform/WinTypes.h"
#include "shell/operations/FragmentOperations.h"

// The formula and text font commands. The mask names the attributes the user chose (the
// groups of FontAttributeMask and the colour bit), so that applying the record again changes
// those and leaves the others of the selection as they are; a record made without values
// changes nothing.
class ChangeFontOperation : public SavingFragmentOperation {
public:
    ChangeFontOperation() = default;
    ChangeFontOperation(const LOGFONTW& font, COLORREF color, bool withText, bool withFormula,
                        int mask)
        : font_(font), color_(color), withText_(withText), withFormula_(withFormula), mask_(mask) {}

    int GetKind() const override { return kChangeFontOperation; }
    const LOGFONTW* GetFont() const override { return &font_; }
    COLORREF GetColor() const override { return color_; }
    int GetWithText() const override { return withText_ ? 1 : 0; }
    int GetWithFormula() const override { return withFormula_ ? 1 : 0; }
    int GetFontMask() const override { return mask_; }

protected:
    void WriteOwnFields(RecordWriter& writer, int formatVersion) const override;
    bool ReadOwnFields(RecordReader& reader, int formatVersion,
                       const ReplayContext& context) override;

private:
    LOGFONTW font_;
    COLORREF color_ = 0;
    bool withText_ = false;
    bool withFormula_ = false;
    int mask_ = 0;
};

// Line interval and paragraph offsets; -1 (-1.0 for the interval) leaves a value unchanged.
class ChangeParDataOperation : public SavingFragmentOperation {
public:
    ChangeParDataOperation() = default;
    ChangeParDataOperation(float coefInterval, int leftOffset, int rightOffset)
        : coefInterval_(coefInterval), leftOffset_(leftOffset), rightOffset_(rightOffset) {}

    int GetKind() const override { return kChangeParDataOperation; }
    float GetCoefInterval() const override { return coefInterval_; }
    int GetLeftOffset() const override { return leftOffset_; }
    int GetRightOffset() const override { return rightOffset_; }

protected:
    void WriteOwnFields(RecordWriter& writer, int formatVersion) const override;
    bool ReadOwnFields(RecordReader& reader, int formatVersion,
                       const ReplayContext& context) override;

private:
    float coefInterval_ = -1.0f;
    int leftOffset_ = -1;
    int rightOffset_ = -1;
};

// A table command (0 add column, 1 add row, 2 insert column, 3 insert row, 4 remove column,
// 5 remove row) or an alignment (6 left, 7 centre, 8 right).
class DoOptionOperation : public SavingFragmentOperation {
public:
    DoOptionOperation() = default;
    explicit DoOptionOperation(int doOption) : doOption_(doOption) {}

    int GetKind() const override { return kDoOptionOperation; }
    int GetDoOption() const override { return doOption_; }

protected:
    void WriteOwnFields(RecordWriter& writer, int formatVersion) const override;
    bool ReadOwnFields(RecordReader& reader, int formatVersion,
                       const ReplayContext& context) override;

private:
    int doOption_ = 6;
};

// A column edge of the table at the caret dragged: the column and its width in pixels, the
// cells' insets included; applying it notes what the column was, for undo.
class ColumnWidthOperation : public EditorOperation {
public:
    ColumnWidthOperation() = default;
    ColumnWidthOperation(int column, int pixels) {
        change_.column = column;
        change_.pixels = pixels;
    }

    int GetKind() const override { return kColumnWidthOperation; }
    ColumnWidthChange GetColumnWidthChange() const override { return change_; }
    void NoteColumnBefore(int pixels, int cellWidth) override {
        change_.pixelsBefore = pixels;
        change_.cellWidthBefore = cellWidth;
    }

protected:
    void WriteOwnFields(RecordWriter& writer, int formatVersion) const override;
    bool ReadOwnFields(RecordReader& reader, int formatVersion,
                       const ReplayContext& context) override;

private:
    ColumnWidthChange change_;
};

// The page set up anew: paper size and margins in 1/100 mm. The file stores them, so the change
// marks the document modified and goes to the journal; like the page setup itself it is no
// undo step, and a replay sets the page again.
class PageSetupOperation : public EditorOperation {
public:
    PageSetupOperation() = default;
    explicit PageSetupOperation(const Editor::PageSetup& page) : page_(page) {}

    int GetKind() const override { return kPageSetupOperation; }
    const Editor::PageSetup& GetPage() const { return page_; }

protected:
    void WriteOwnFields(RecordWriter& writer, int formatVersion) const override;
    bool ReadOwnFields(RecordReader& reader, int formatVersion,
                       const ReplayContext& context) override;

private:
    Editor::PageSetup page_;
};
