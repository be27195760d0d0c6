#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "formula/interface/MEObject.h"

// The leaf of a formula: one character or one fixed glyph, drawn in one of a few font classes
// (styles). Editing requests go back to the parent row.
//
// Styles: 0 the code (entry 1 of the font set for Latin letters, entry 0 otherwise); 1 "±";
// 2 italic "i"; 3 π from the "Symbol" face; 4 italic "e"; 5 the code in "Symbol"; 6 the code in
// a face chosen by the code; 7 the code in "Euclid Fraktur"; 8 in "Euclid Math Two"; 9 a filled
// square; 10 one prime; 11 and 12 markers without a glyph; 255 the drawn summation sign.
class MESymbol : public MEObject {
public:
    static constexpr uint8_t kRecordTag = 's';
    // The code of a symbol that breaks the row's line; it has no width and draws nothing.
    static constexpr char16_t kLineBreak = 13;

    static constexpr int kStylePlain = 0;
    static constexpr int kStylePlusMinus = 1;
    static constexpr int kStyleImaginaryUnit = 2;
    static constexpr int kStylePi = 3;
    static constexpr int kStyleEuler = 4;
    static constexpr int kStyleGreek = 5;
    static constexpr int kStyleFaceByCode = 6;
    static constexpr int kStyleFraktur = 7;
    static constexpr int kStyleDoubleStruck = 8;
    static constexpr int kStyleSquare = 9;
    static constexpr int kStylePrime = 10;
    static constexpr int kStylePowerMarker = 11;
    static constexpr int kStyleIndexMarker = 12;
    static constexpr int kStyleSum = 255;

    explicit MESymbol(MEObject* parent);
    MESymbol(const MESymbol& other, MEObject* parent);

    void SetCode(char16_t code) { code_ = code; }
    char16_t GetCode() const { return code_; }
    void SetStyle(int style) { style_ = style; }
    int GetStyle() const { return style_; }
    int GetBaselineShift() const { return baselineShift_; }

    // Selects the font the code is measured against: entry 1 for Latin letters, entry 0 for
    // everything else. It stays selected.
    void SelectTextFont(FormulaFontSet& fonts) const;

    // The symbol's own part of its record, which follows the tag and the base fields.
    bool WriteFields(RecordWriter& writer, bool layout) const;
    bool ReadFields(RecordReader& reader, bool layout);

    int GetType() const override;
    bool MoveLeft(bool select) override;
    bool MoveRight(bool select) override;
    bool MoveUp(bool select) override;
    bool MoveDown(bool select) override;
    bool MoveHome(bool select) override;
    bool MoveEnd(bool select) override;
    void CaretToStart() override;
    void CaretToEnd() override;

    void ApplyDivisionSign(const FormulaNotation* notation) override;
    int TypeChar(char16_t ch, int style, const FormulaNotation* notation) override;
    int NewLine(int& handled) override;
    void Backspace() override;
    void Delete() override;
    bool InsertObject(std::unique_ptr<MEObject> element) override;
    bool InsertObjectHere(std::unique_ptr<MEObject> element) override;
    int CopySelection(std::unique_ptr<MESequence>& out) override;
    bool Insert(MEObjectParameter request) override;
    bool InsertHere(MEObjectParameter request) override;
    bool Paste(ElementList& list) override;

    bool HasSelection() const override;
    void ResetSelection() override;
    void ClearSelection() override;
    void CaretToSelectionStart() override;
    void CaretToSelectionEnd() override;
    void RecognizeFunctionNames(const FormulaNotation* notation) override;
    void UnwrapSoleBrackets() override;

    void Measure(DeviceContext& dc, FormulaFontSet& fonts,
                 const FormulaNotation* notation) override;
    void SetPosition(int x, int y) override;
    void Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active, bool hideSelection) override;
    int HitTest(int x, int y, bool extend) override;
    void SetColor(COLORREF color) override;

    std::unique_ptr<MEObject> Clone() const override;
    bool Save(RecordWriter& writer, int version, bool layout) const override;
    bool Load(RecordReader& reader, int version, bool layout) override;
    int ComputeHash() const override;
    bool AppendColumn() override;
    bool AppendRow() override;
    bool InsertColumn(int index) override;
    bool InsertRow(int index) override;
    bool RemoveColumn(int index) override;
    bool RemoveRow(int index) override;
    void TableCommand(int command, int column, int row) override;
    bool CanAppendColumn() const override;
    bool CanAppendRow() const override;
    bool CanInsertColumn() const override;
    bool CanInsertRow() const override;
    bool CanRemoveColumn() const override;
    bool CanRemoveRow() const override;
    bool IsTableCommandAvailable(int command) const override;
    MEObject* FindNext(const MEObject& pattern, bool forward, bool matchCase, bool select,
                       bool fromCaret) override;
    MEObject* FindFirstOfType(int type) override;
    MEObject* GetActiveOfType(int type) override;
    bool IsEqual(const MEObject& other) const override;
    bool Matches(const MEObject& pattern, bool matchCase) const override;

private:
    // Sets every pure black pixel of the drawn summation sign to the element's colour.
    void RecolorBlack(DeviceContext& dc, int left, int top) const;

    char16_t code_ = 0;
    int style_ = kStylePlain;
    // How far the glyph's cell moves down so that a glyph in a special font sits on the row's
    // baseline; set by Measure.
    int baselineShift_ = 0;
};
