#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/WinTypes.h"

// The part of Word's object model that the Word export drives, one class per Word object with
// the members it calls. Arguments the export always leaves out are not parameters here: a move
// is always one character, a new document is always visible, a table always fits its content.
// A call that fails throws WordAutomationFailure; the export catches it on its worker thread.

struct WordAutomationFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Selection.Font: the character format of the insertion point.
class WordFont {
public:
    virtual ~WordFont() = default;
    virtual std::u16string GetName() = 0;
    virtual void SetName(std::u16string_view name) = 0;
    // Points; Word keeps half points.
    virtual float GetSize() = 0;
    virtual void SetSize(float points) = 0;
    virtual int32_t GetBold() = 0;
    virtual void SetBold(int32_t bold) = 0;
    virtual void SetItalic(int32_t italic) = 0;
    virtual void SetUnderline(int32_t underline) = 0;
    virtual void SetColor(COLORREF color) = 0;
};

// Selection.ParagraphFormat: live, every change applies to the insertion point's paragraph.
class WordParagraphFormat {
public:
    virtual ~WordParagraphFormat() = default;
    // 0 left, 1 centre, 2 right.
    virtual void SetAlignment(int32_t alignment) = 0;
    virtual void SetLeftIndent(float points) = 0;
    virtual void SetRightIndent(float points) = 0;
    // No space before the paragraph; twelve points before it.
    virtual void CloseUp() = 0;
    virtual void OpenUp() = 0;
    // Line spacing of one, one and a half and two lines.
    virtual void Space1() = 0;
    virtual void Space15() = 0;
    virtual void Space2() = 0;
};

// Table.Borders.
class WordBorders {
public:
    virtual ~WordBorders() = default;
    // 1 = single line.
    virtual void SetInsideLineStyle(int32_t style) = 0;
    virtual void SetOutsideLineStyle(int32_t style) = 0;
};

class WordTable {
public:
    virtual ~WordTable() = default;
    virtual WordBorders& Borders() = 0;
    // Puts the borders back into the table.
    virtual void PutBorders() = 0;
    virtual void SetTopPadding(float points) = 0;
    virtual void SetBottomPadding(float points) = 0;
    virtual void SetLeftPadding(float points) = 0;
    virtual void SetRightPadding(float points) = 0;
    // 1 = fit to content.
    virtual void AutoFitBehavior(int32_t behavior) = 0;
    // Table.Columns.AutoFit.
    virtual void AutoFitColumns() = 0;
};

// Selection.Fields.
class WordFields {
public:
    virtual ~WordFields() = default;
    // A new empty field at the insertion point, without its formatting kept; what is typed next
    // goes into its code.
    virtual void Add() = 0;
    virtual int32_t Update() = 0;
};

class WordSelection {
public:
    virtual ~WordSelection() = default;
    virtual WordFont& Font() = 0;
    virtual WordParagraphFormat& ParagraphFormat() = 0;
    // Puts the paragraph format back into the selection.
    virtual void PutParagraphFormat() = 0;
    virtual void SetLanguageID(int32_t language) = 0;
    // Tables.Add at the selection's range; the insertion point goes into the first cell.
    virtual WordTable& AddTable(int32_t rows, int32_t columns) = 0;
    virtual WordFields& Fields() = 0;
    // InlineShapes.AddPicture of a picture file, not linked, saved with the document, at the
    // insertion point, which then stands after it.
    virtual void AddPicture(const std::u16string& path) = 0;
    virtual void TypeText(std::u16string_view text) = 0;
    virtual void TypeParagraph() = 0;
    virtual void TypeBackspace() = 0;
    virtual void WholeStory() = 0;
    virtual void MoveLeft() = 0;
    virtual void MoveRight() = 0;
    virtual void RtlRun() = 0;
    virtual void LtrRun() = 0;
    virtual void RtlPara() = 0;
    // Toggles italic for what is typed next.
    virtual void ItalicRun() = 0;
};

class WordDocument {
public:
    virtual ~WordDocument() = default;
    // PageSetup.PageWidth, points.
    virtual float GetPageWidth() = 0;
    // Discards the document without saving it.
    virtual void Close() = 0;
    virtual void UndoClear() = 0;
    virtual void Activate() = 0;
};

class WordApplication {
public:
    virtual ~WordApplication() = default;
    // Documents.Add: a new visible document.
    virtual WordDocument& AddDocument() = 0;
    virtual WordSelection& Selection() = 0;
    virtual void SetVisible(bool visible) = 0;
    // Switches the keyboard language; answers the layout's id.
    virtual int32_t Keyboard(int32_t language) = 0;
};
