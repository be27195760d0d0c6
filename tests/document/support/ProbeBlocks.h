/*
 * Declares two blocks that sit in a layout like its ordinary text and table, so that a test can
 * see which blocks a call reaches and in what order. The test keeps one CallLog and passes it to
 * the probes, sets their public fields, drives the layout, and then compares the log or the
 * counters. Both classes store laidOutHeight at Recalc and use the stored height in Draw.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"

namespace documenttest {

// Blocks that log the block-interface calls a layout forwards to them, as "<call>@<name>", for
// tests of which blocks a layout reaches. Calls the test does not log behave as in the block.
using CallLog = std::vector<std::string>;

// Remains a Text in whatever it does not override. Typing and formatting are overridden and only
// logged, so TypeChar adds no symbol and SetFont changes no style.
class ProbeText : public Editor::Text {
public:
    // The log is held as a plain pointer and must outlive the block. Probes that share a log need
    // different names, or their entries cannot be told apart.
    ProbeText(Editor::Layout* owner, std::string name, CallLog* log);

    void TypeChar(char16_t, int, int, int, const FormulaNotation*, EditorOperation*) override;
    void NewParagraph(int* handled, int, EditorOperation*) override;
    void SetFont(const LOGFONTW*) override;
    void SetColor(COLORREF) override;
    void SetCharFormat(const LOGFONTW*, const COLORREF*, int, int, int, EditorOperation*) override;
    void GetCharFormat(LOGFONTW*, COLORREF*, int* mask, int, int) override;
    void SetParagraphFormat(float, int, int, EditorOperation*) override;
    void SetDefaultAlignment(int) override;
    int GetContentWidth() override;
    int ComputeHash() override;
    bool IsTableCommandEnabled(int) override;
    int MoveCaretUp(DeviceContext*, int, int) override;
    int MoveCaretDown(DeviceContext*, int, int) override;
    void RunTableCommand(int, Editor::CellDefaults, EditorOperation*) override;

    int Recalc(DeviceContext*, int* x, int* y, int, int) override;
    int Draw(DeviceContext*, int* x, int* y, int budget, int limitY, int caretHere, int,
             int selectionPart, Editor::ElementDrawState*, int, int, CVFile*) override;
    void HitTest(DeviceContext*, int x, int y, int extend, int, int, int*) override;
    void GetCaretPosition(int* x, int* y, int* height, int* moved, int* visible, int) override;
    // The state arrives by value, so it is destroyed by the time the call is over.
    void DeleteDrawState(std::unique_ptr<Editor::ElementDrawState>) override {}
    std::unique_ptr<Editor::ElementDrawState> CreateDrawState() override {
        // The base state is enough, because the Draw override ignores the state it is handed.
        return std::make_unique<Editor::ElementDrawState>();
    }
    // Counted, not logged: a collapse and a settle pass reach many blocks.
    void CollapseSelection() override {
        // The base call still does the collapse, unlike in ProbeTable, where the call is only
        // logged.
        ++collapses;
        Text::CollapseSelection();
    }
    int collapses = 0;
    void UpdateObjectSelection() override {
        ++settles;
        Text::UpdateObjectSelection();
    }
    // Grows with each UpdateObjectSelection and is not reset here, so compare it with its value
    // before the action under test.
    int settles = 0;
    // Its laid-out height, and a draw that stops once (budget exhausted) when set.
    int laidOutHeight = 30;
    bool stopOnce = false;
    // Top of the 20-high caret that GetCaretPosition reports; Recalc does not change it.
    int caretY = 0;
    // What the probe answers.
    int mask = 0;
    int contentWidth = 0;
    int hash = 0;
    // Result of both MoveCaretUp and MoveCaretDown, which leave the caret where it is.
    int atEdge = 1;

private:
    // Probes sharing a log write to one list in call order: TypeChar on a block named A, then on
    // B, gives TypeChar@A, TypeChar@B.
    void Log(const std::string& call) { log_->push_back(call + "@" + name_); }
    std::string name_;
    CallLog* log_;
};

// Replaces caret movement and selection as well as editing, and keeps no state behind them. After
// MoveToEnd or SelectAll only the log has changed, so tests should check the entries and not the
// caret.
class ProbeTable : public Editor::Table {
public:
    // Builds a grid of columns by rows, a single cell by default.
    ProbeTable(Editor::Layout* owner, std::string name, CallLog* log, int columns = 1,
               int rows = 1);

    void TypeChar(char16_t, int, int, int, const FormulaNotation*, EditorOperation*) override;
    void SetFont(const LOGFONTW*) override;
    void SetColor(COLORREF) override;
    void SetCharFormat(const LOGFONTW*, const COLORREF*, int, int, int, EditorOperation*) override;
    void GetCharFormat(LOGFONTW*, COLORREF*, int* mask, int, int) override;
    void SetParagraphFormat(float, int, int, EditorOperation*) override;
    void SetDefaultAlignment(int) override;
    int GetContentWidth() override;
    int ComputeHash() override;
    // Answers the field and not a count of the cells' content, so a test can claim 5 symbols
    // without typing any. GetObjectCount and ContainsSeparator do the same.
    int GetSymbolCount() const override { return symbols; }
    int GetObjectCount() override { return objects; }
    bool AutoFitTable(int) override;
    bool ContainsSeparator() const override { return separator; }
    void SelectAll() override;
    void CollapseSelection() override;
    void MoveToStart(int) override;
    void MoveToEnd(int) override;
    int MoveCaretLeft(int, int, int) override;
    int MoveCaretRight(int, int, int, int) override;
    int MoveCaretUp(DeviceContext*, int, int) override;
    int MoveCaretDown(DeviceContext*, int, int) override;
    void SetCaretToStart() override;
    void SetCaretToEnd() override;
    void RunTableCommand(int, Editor::CellDefaults, EditorOperation*) override;
    void EditStructure(int, Editor::CellDefaults) override;
    // This answer and the next two are constant: no selection is reported even after SelectAll,
    // and the caret counts as being at the selection end.
    int CompareCaret(const Editor::LayoutElement*) const override { return 0; }
    bool HasSelection(int) override { return false; }
    bool IsCaretAtSelectionEnd() override { return true; }
    void MoveCaretToSelectionStart() override { Log("MoveCaretToSelectionStart"); }
    void MoveCaretToSelectionEnd() override { Log("MoveCaretToSelectionEnd"); }
    void SwapCaretAndAnchor() override { Log("SwapCaretAndAnchor"); }
    // Stores the width without a log entry or a new layout.
    void SetWidth(int width) override { width_ = width; }

    int Recalc(DeviceContext*, int* x, int* y, int, int) override;
    int Draw(DeviceContext*, int* x, int* y, int budget, int limitY, int caretHere, int,
             int selectionPart, Editor::ElementDrawState*, int, int, CVFile*) override;
    void HitTest(DeviceContext*, int x, int y, int extend, int, int, int*) override;
    void GetCaretPosition(int* x, int* y, int* height, int* moved, int* visible, int) override;
    void DeleteDrawState(std::unique_ptr<Editor::ElementDrawState>) override {}
    std::unique_ptr<Editor::ElementDrawState> CreateDrawState() override {
        return std::make_unique<Editor::ElementDrawState>();
    }
    // Its laid-out height, and a draw that stops once (budget exhausted) when set.
    int laidOutHeight = 30;
    bool stopOnce = false;
    int caretY = 0;
    int mask = 0;
    int contentWidth = 0;
    int hash = 0;
    int symbols = 0;
    int objects = 0;
    // Answer of AutoFitTable, which resizes nothing.
    bool fits = false;
    bool separator = false;
    // One value answers all four caret moves; to make directions differ, set it between calls.
    int atEdge = 1;

private:
    void Log(const std::string& call) const { log_->push_back(call + "@" + name_); }
    std::string name_;
    CallLog* log_;
};

// Fills the layout with [a text, a probe table, a text], the texts given in the printed form of
// DocumentPrinter.h; the caret block is the one whose text holds "|" (the table when neither
// does).
ProbeTable* FillAroundProbeTable(Editor::Layout& layout, const char* before, const char* after,
                                 CallLog* log, int columns = 1, int rows = 1);

}  // namespace documenttest
