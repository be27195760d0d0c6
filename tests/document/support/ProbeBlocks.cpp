/*
 * Implements text and table blocks that take a layout's calls without doing the editing or
 * typesetting. Many overrides only append an entry to the test's log, and several answers come
 * from public fields the test can set. Recalc and Draw keep just enough geometry for blocks to
 * stack: Recalc copies laidOutHeight into height_ and Draw advances by height_, so Recalc has to
 * come first. FillAroundProbeTable puts a probe table between two texts.
 */
#include "ProbeBlocks.h"

#include <cstring>

#include "DocumentPrinter.h"

namespace documenttest {

ProbeText::ProbeText(Editor::Layout* owner, std::string name, CallLog* log)
    : Editor::Text(owner, &owner->GetNotation(), 0, 0), name_(std::move(name)), log_(log) {}

void ProbeText::TypeChar(char16_t, int, int, int, const FormulaNotation*, EditorOperation*) {
    Log("TypeChar");
}
// handled may be null; when given it is set to 0, and no paragraph is split.
void ProbeText::NewParagraph(int* handled, int, EditorOperation*) {
    if (handled) *handled = 0;
    Log("NewParagraph");
}
void ProbeText::SetFont(const LOGFONTW*) {
    Log("SetFont");
}
void ProbeText::SetColor(COLORREF) {
    Log("SetColor");
}
void ProbeText::SetCharFormat(const LOGFONTW*, const COLORREF*, int, int, int, EditorOperation*) {
    Log("SetCharFormat");
}
// The parameter is called out because one named mask would hide the member written through it.
// Font and colour are left untouched, and out must not be null.
void ProbeText::GetCharFormat(LOGFONTW*, COLORREF*, int* out, int, int) {
    Log("GetCharFormat");
    *out = mask;
}
void ProbeText::SetParagraphFormat(float, int, int, EditorOperation*) {
    Log("SetParagraphFormat");
}
void ProbeText::SetDefaultAlignment(int) {
    Log("SetDefaultAlignment");
}
// Not logged, like ComputeHash, so a test notices the call only through the value returned.
int ProbeText::GetContentWidth() {
    return contentWidth;
}
int ProbeText::ComputeHash() {
    return hash;
}
bool ProbeText::IsTableCommandEnabled(int) {
    Log("IsTableCommandEnabled");
    return true;
}
int ProbeText::MoveCaretUp(DeviceContext*, int, int) {
    Log("MoveCaretUp");
    return atEdge;
}
int ProbeText::MoveCaretDown(DeviceContext*, int, int) {
    Log("MoveCaretDown");
    return atEdge;
}
void ProbeText::RunTableCommand(int, Editor::CellDefaults, EditorOperation*) {
    Log("RunTableCommand");
}

ProbeTable::ProbeTable(Editor::Layout* owner, std::string name, CallLog* log, int columns, int rows)
    : Editor::Table(owner, &owner->GetNotation(), owner->IsRightToLeft(), 0, 1),
      name_(std::move(name)),
      log_(log) {
    // Runs once name_, log_ and the answer fields are set, so an override reached from here has a
    // log to write to.
    BuildGrid(columns, rows);
}

void ProbeTable::TypeChar(char16_t, int, int, int, const FormulaNotation*, EditorOperation*) {
    Log("TypeChar");
}
void ProbeTable::SetFont(const LOGFONTW*) {
    Log("SetFont");
}
void ProbeTable::SetColor(COLORREF) {
    Log("SetColor");
}
void ProbeTable::SetCharFormat(const LOGFONTW*, const COLORREF*, int, int, int, EditorOperation*) {
    Log("SetCharFormat");
}
void ProbeTable::GetCharFormat(LOGFONTW*, COLORREF*, int* out, int, int) {
    Log("GetCharFormat");
    *out = mask;
}
void ProbeTable::SetParagraphFormat(float, int, int, EditorOperation*) {
    Log("SetParagraphFormat");
}
void ProbeTable::SetDefaultAlignment(int) {
    Log("SetDefaultAlignment");
}
int ProbeTable::GetContentWidth() {
    return contentWidth;
}
int ProbeTable::ComputeHash() {
    return hash;
}
bool ProbeTable::AutoFitTable(int) {
    Log("AutoFitTable");
    return fits;
}
// Logged without calling Table's version, so the selection stays as it was. The caret calls below
// work the same way.
void ProbeTable::SelectAll() {
    Log("SelectAll");
}
void ProbeTable::CollapseSelection() {
    Log("CollapseSelection");
}
void ProbeTable::MoveToStart(int) {
    Log("MoveToStart");
}
void ProbeTable::MoveToEnd(int) {
    Log("MoveToEnd");
}
int ProbeTable::MoveCaretLeft(int, int, int) {
    Log("MoveCaretLeft");
    return atEdge;
}
int ProbeTable::MoveCaretRight(int, int, int, int) {
    Log("MoveCaretRight");
    return atEdge;
}
int ProbeTable::MoveCaretUp(DeviceContext*, int, int) {
    Log("MoveCaretUp");
    return atEdge;
}
int ProbeTable::MoveCaretDown(DeviceContext*, int, int) {
    Log("MoveCaretDown");
    return atEdge;
}
void ProbeTable::SetCaretToStart() {
    Log("SetCaretToStart");
}
void ProbeTable::SetCaretToEnd() {
    Log("SetCaretToEnd");
}
void ProbeTable::RunTableCommand(int, Editor::CellDefaults, EditorOperation*) {
    Log("RunTableCommand");
}
// The code is part of the entry: code 3 on a table named T logs EditStructure3@T. RunTableCommand
// leaves its number out.
void ProbeTable::EditStructure(int code, Editor::CellDefaults) {
    Log("EditStructure" + std::to_string(code));
}

// From y 100 with laidOutHeight 30, y_ becomes 100, and *y and the result become 130; x is left
// alone. Changing laidOutHeight later has no effect until the next Recalc.
int ProbeText::Recalc(DeviceContext*, int* x, int* y, int, int) {
    x_ = *x;
    y_ = *y;
    height_ = laidOutHeight;
    *y += height_;
    Log("Recalc");
    return *y;
}

int ProbeText::Draw(DeviceContext*, int*, int* y, int, int, int caretHere, int, int selectionPart,
                    Editor::ElementDrawState*, int, int, CVFile*) {
    // Logged before the stop is tested, so a stopped draw has its entry too. Part 1 with the caret
    // here gives Draw1c.
    Log("Draw" + std::to_string(selectionPart) + (caretHere ? "c" : ""));
    if (stopOnce) {
        // Cleared so that the repeated call completes. The stopped call leaves y alone, so the
        // height is added only once.
        stopOnce = false;
        return 0;
    }
    *y += height_;
    return 1;
}

void ProbeText::HitTest(DeviceContext*, int x, int y, int extend, int, int, int*) {
    Log("HitTest" + std::to_string(x) + "," + std::to_string(y) + (extend ? "e" : ""));
}

// Reports a caret 20 high at caretY, whatever y_ holds; all five outputs are written.
void ProbeText::GetCaretPosition(int* x, int* y, int* height, int* moved, int* visible, int) {
    *x = 0;
    *y = caretY;
    *height = 20;
    *moved = 0;
    *visible = 1;
}

int ProbeTable::Recalc(DeviceContext*, int* x, int* y, int, int) {
    x_ = *x;
    y_ = *y;
    height_ = laidOutHeight;
    *y += height_;
    Log("Recalc");
    return *y;
}

int ProbeTable::Draw(DeviceContext*, int*, int* y, int, int, int caretHere, int, int selectionPart,
                     Editor::ElementDrawState*, int, int, CVFile*) {
    Log("Draw" + std::to_string(selectionPart) + (caretHere ? "c" : ""));
    if (stopOnce) {
        stopOnce = false;
        return 0;
    }
    *y += height_;
    return 1;
}

void ProbeTable::HitTest(DeviceContext*, int x, int y, int extend, int, int, int*) {
    Log("HitTest" + std::to_string(x) + "," + std::to_string(y) + (extend ? "e" : ""));
}

void ProbeTable::GetCaretPosition(int* x, int* y, int* height, int* moved, int* visible, int) {
    *x = 0;
    *y = caretY;
    *height = 20;
    *moved = 0;
    *visible = 1;
}

// Each string must describe one block, because element 1 is taken as the text after the table. The
// layout owns the table, so the returned pointer is valid only while the table stays there.
ProbeTable* FillAroundProbeTable(Editor::Layout& layout, const char* before, const char* after,
                                 CallLog* log, int columns, int rows) {
    FillLayout(layout, std::string(before) + " " + after);
    auto table = std::make_unique<ProbeTable>(&layout, "T", log, columns, rows);
    ProbeTable* probe = table.get();
    // Lifted out and pushed back after the table, which gives the order text, table, text.
    std::unique_ptr<Editor::LayoutElement> last = layout.TakeElement(1);
    layout.PushElement(std::move(table));
    layout.PushElement(std::move(last));
    const bool caretBefore = std::strchr(before, '|') != nullptr;
    const bool caretAfter = std::strchr(after, '|') != nullptr;
    // A mark in before wins over one in after: "ab|" and "cd" give 0, "ab" and "|cd" give 2, and
    // no mark gives 1.
    const int caret = caretBefore ? 0 : (caretAfter ? 2 : 1);
    layout.SetCaretElement(caret);
    layout.SetAnchor(caret);
    return probe;
}

}  // namespace documenttest
