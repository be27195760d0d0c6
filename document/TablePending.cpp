#include "document/NotBuilt.h"
#include "document/Table.h"

// Operations of the table block still to be built.

namespace Editor {

void Table::SetDefaultFonts(const LOGFONTW*, COLORREF, const LOGFONTW*, COLORREF) {
    NotBuilt("Table::SetDefaultFonts");
}
void Table::SetTextFont(const LOGFONTW*, COLORREF) {
    NotBuilt("Table::SetTextFont");
}
void Table::SetFormulaFont(const LOGFONTW*, COLORREF) {
    NotBuilt("Table::SetFormulaFont");
}
void Table::SetDefaultAlignment(int) {
    NotBuilt("Table::SetDefaultAlignment");
}
int Table::GetDefaultAlignment() const {
    NotBuilt("Table::GetDefaultAlignment");
}
void Table::SetSelectionAlignment(int) {
    NotBuilt("Table::SetSelectionAlignment");
}
int Table::MoveCaretLeft(int, int, int) {
    NotBuilt("Table::MoveCaretLeft");
}
int Table::MoveCaretRight(int, int, int, int) {
    NotBuilt("Table::MoveCaretRight");
}
int Table::MoveToNextCell(int, int) {
    NotBuilt("Table::MoveToNextCell");
}
int Table::MoveCaretUp(DeviceContext*, int, int) {
    NotBuilt("Table::MoveCaretUp");
}
int Table::MoveCaretDown(DeviceContext*, int, int) {
    NotBuilt("Table::MoveCaretDown");
}
int Table::MoveCaretHome(int, int, int, int) {
    NotBuilt("Table::MoveCaretHome");
}
int Table::MoveCaretEnd(int, int, int, int) {
    NotBuilt("Table::MoveCaretEnd");
}
void Table::MoveCaretToEnd(int) {
    NotBuilt("Table::MoveCaretToEnd");
}
void Table::SetCaretToStart() {
    NotBuilt("Table::SetCaretToStart");
}
void Table::SetCaretToEnd() {
    NotBuilt("Table::SetCaretToEnd");
}
void Table::SetAnchorToStart() {
    NotBuilt("Table::SetAnchorToStart");
}
void Table::SetAnchorToEnd() {
    NotBuilt("Table::SetAnchorToEnd");
}
void Table::MoveToStart(int) {
    NotBuilt("Table::MoveToStart");
}
void Table::MoveToEnd(int) {
    NotBuilt("Table::MoveToEnd");
}
int Table::CompareCaret(const LayoutElement*) const {
    NotBuilt("Table::CompareCaret");
}
void Table::HitTest(DeviceContext*, int, int, int, int, int, int*) {
    NotBuilt("Table::HitTest");
}
void Table::SelectObjectAtCaret() {
    NotBuilt("Table::SelectObjectAtCaret");
}
void Table::SetObjectResizing(int) {
    NotBuilt("Table::SetObjectResizing");
}
int Table::AppendSymbol(char16_t, int) {
    NotBuilt("Table::AppendSymbol");
}
void Table::TypeCharWithColor(char16_t, int, int, COLORREF, const FormulaNotation*,
                              EditorOperation*) {
    NotBuilt("Table::TypeCharWithColor");
}
void Table::TypeChar(char16_t, int, int, int, const FormulaNotation*, EditorOperation*) {
    NotBuilt("Table::TypeChar");
}
void Table::NewParagraph(int*, int, EditorOperation*) {
    NotBuilt("Table::NewParagraph");
}
void Table::Backspace(int, EditorOperation*, Layout*) {
    NotBuilt("Table::Backspace");
}
void Table::Delete(int, EditorOperation*, Layout*, int) {
    NotBuilt("Table::Delete");
}
void Table::SetFont(const LOGFONTW*) {
    NotBuilt("Table::SetFont");
}
void Table::SetColor(COLORREF) {
    NotBuilt("Table::SetColor");
}
void Table::SetCharFormat(const LOGFONTW*, const COLORREF*, int, int, int, EditorOperation*) {
    NotBuilt("Table::SetCharFormat");
}
void Table::GetCharFormat(LOGFONTW*, COLORREF*, int*, int, int) {
    NotBuilt("Table::GetCharFormat");
}
int Table::GetContentWidth() {
    NotBuilt("Table::GetContentWidth");
}
void Table::UndoOperation(EditorOperation*) {
    NotBuilt("Table::UndoOperation");
}
void Table::DoOperation(EditorOperation*) {
    NotBuilt("Table::DoOperation");
}
void Table::CopySelection(Layout*, int) {
    NotBuilt("Table::CopySelection");
}
void Table::CopyFrom(const LayoutElement*, int) {
    NotBuilt("Table::CopyFrom");
}
int Table::InsertFragment(FragmentInsertParams) {
    NotBuilt("Table::InsertFragment");
}
void Table::SelectAllText() {
    NotBuilt("Table::SelectAllText");
}
ExtObject* Table::InsertFormula(int, EditorOperation*) {
    NotBuilt("Table::InsertFormula");
}
ExtObject* Table::InsertScribedFormula(int, int, EditorOperation*) {
    NotBuilt("Table::InsertScribedFormula");
}
void Table::InsertMEObject(MEObjectParameter, EditorOperation*) {
    NotBuilt("Table::InsertMEObject");
}
void Table::InsertObject(std::unique_ptr<ExtObject>, EditorOperation*) {
    NotBuilt("Table::InsertObject");
}
void Table::InsertImage(const std::u16string*, std::u16string, std::u16string, int, int) {
    NotBuilt("Table::InsertImage");
}
void Table::InsertScribedImage(int, int, int) {
    NotBuilt("Table::InsertScribedImage");
}
void Table::InsertObjectPlain(std::unique_ptr<ExtObject>) {
    NotBuilt("Table::InsertObjectPlain");
}
void Table::InsertObjectPlain2(std::unique_ptr<ExtObject>) {
    NotBuilt("Table::InsertObjectPlain2");
}
void Table::InsertTableObject(std::unique_ptr<LayoutElement>, int, EditorOperation*) {
    NotBuilt("Table::InsertTableObject");
}
void Table::InsertTable(int, int, int, int, FragmentInsertParams) {
    NotBuilt("Table::InsertTable");
}
void Table::RunTableCommand(int, CellDefaults, EditorOperation*) {
    NotBuilt("Table::RunTableCommand");
}
void Table::EditStructure(int, CellDefaults) {
    NotBuilt("Table::EditStructure");
}
bool Table::CanAppendRow() {
    NotBuilt("Table::CanAppendRow");
}
bool Table::CanAppendColumn() {
    NotBuilt("Table::CanAppendColumn");
}
bool Table::CanInsertRow() {
    NotBuilt("Table::CanInsertRow");
}
bool Table::CanInsertColumn() {
    NotBuilt("Table::CanInsertColumn");
}
bool Table::CanRemoveRow() {
    NotBuilt("Table::CanRemoveRow");
}
bool Table::CanRemoveColumn() {
    NotBuilt("Table::CanRemoveColumn");
}
bool Table::TableCanAppendRow() {
    NotBuilt("Table::TableCanAppendRow");
}
bool Table::TableCanAppendColumn() {
    NotBuilt("Table::TableCanAppendColumn");
}
bool Table::TableCanInsertRow() {
    NotBuilt("Table::TableCanInsertRow");
}
bool Table::TableCanInsertColumn() {
    NotBuilt("Table::TableCanInsertColumn");
}
bool Table::TableCanRemoveRow() {
    NotBuilt("Table::TableCanRemoveRow");
}
bool Table::TableCanRemoveColumn() {
    NotBuilt("Table::TableCanRemoveColumn");
}
bool Table::IsTableCommandEnabled(int) {
    NotBuilt("Table::IsTableCommandEnabled");
}
bool Table::TableIsCommandEnabled(int) {
    NotBuilt("Table::TableIsCommandEnabled");
}
bool Table::CanRunFormulaTableCommand(int) {
    NotBuilt("Table::CanRunFormulaTableCommand");
}
bool Table::IsActiveObjectScribed() {
    NotBuilt("Table::IsActiveObjectScribed");
}
void Table::SetParagraphFormat(float, int, int, EditorOperation*) {
    NotBuilt("Table::SetParagraphFormat");
}
void Table::GetParagraphFormat(int*, float*, int*, int*) {
    NotBuilt("Table::GetParagraphFormat");
}
bool Table::Find(const std::u16string&, int, int, int, int, const std::string&) {
    NotBuilt("Table::Find");
}
bool Table::IsEqualTo(const LayoutElement*, int) const {
    NotBuilt("Table::IsEqualTo");
}
std::unique_ptr<ElementDrawState> Table::CreateDrawState() {
    NotBuilt("Table::CreateDrawState");
}
int Table::Recalc(DeviceContext*, int*, int*, int, int) {
    NotBuilt("Table::Recalc");
}
void Table::BeginStepRecalc() {
    NotBuilt("Table::BeginStepRecalc");
}
bool Table::StepRecalc(DeviceContext*, ExtObject**, int*) {
    NotBuilt("Table::StepRecalc");
}
int Table::Draw(DeviceContext*, int*, int*, int, int, int, int, int, ElementDrawState*, int, int,
                CVFile*) {
    NotBuilt("Table::Draw");
}
void Table::GetCaretRect(DeviceContext*, int*, int*, int*, int*, int) {
    NotBuilt("Table::GetCaretRect");
}
void Table::GetCaretLineInfo(int*, int*, int*, int*) {
    NotBuilt("Table::GetCaretLineInfo");
}
int Table::SetRecalcEnabled(int) {
    NotBuilt("Table::SetRecalcEnabled");
}
void Table::RecalcAllWithObjects(DeviceContext*, int*, int*, int, int) {
    NotBuilt("Table::RecalcAllWithObjects");
}
void Table::RecalcAll(DeviceContext*, int*, int*, int) {
    NotBuilt("Table::RecalcAll");
}
void Table::Invalidate(int) {
    NotBuilt("Table::Invalidate");
}
void Table::ClearDirtyRanges() {
    NotBuilt("Table::ClearDirtyRanges");
}
void Table::GetCaretPosition(int*, int*, int*, int*, int*, int) {
    NotBuilt("Table::GetCaretPosition");
}
bool Table::HasSelection(int) {
    NotBuilt("Table::HasSelection");
}
ExtObject* Table::GetActiveObject() {
    NotBuilt("Table::GetActiveObject");
}
int Table::DeleteActiveObject(int, EditorOperation*, Layout*) {
    NotBuilt("Table::DeleteActiveObject");
}
int Table::GetObjectCount() {
    NotBuilt("Table::GetObjectCount");
}
void Table::SelectAll() {
    NotBuilt("Table::SelectAll");
}
void Table::CollapseSelection() {
    NotBuilt("Table::CollapseSelection");
}
void Table::SetWidth(int) {
    NotBuilt("Table::SetWidth");
}
int Table::Save(RecordWriter&, int, const PageSetup*, int) {
    NotBuilt("Table::Save");
}
int Table::Load(RecordReader&, const std::u16string&, int*, int, PageSetup*) {
    NotBuilt("Table::Load");
}
void Table::SetNotation(const FormulaNotation*) {
    NotBuilt("Table::SetNotation");
}
bool Table::AutoFitTable(int) {
    NotBuilt("Table::AutoFitTable");
}
int Table::GetMaxFormulaWidth() {
    NotBuilt("Table::GetMaxFormulaWidth");
}
void Table::UpdateObjectSelection() {
    NotBuilt("Table::UpdateObjectSelection");
}
void Table::ResetCaretCache() {
    NotBuilt("Table::ResetCaretCache");
}
void Table::ResetObjectCursor() {
    NotBuilt("Table::ResetObjectCursor");
}
int Table::GetSymbolCount() const {
    NotBuilt("Table::GetSymbolCount");
}
ExtObject* Table::FindNextFormula(int, int) {
    NotBuilt("Table::FindNextFormula");
}
bool Table::IsCaretAtSelectionEnd() {
    NotBuilt("Table::IsCaretAtSelectionEnd");
}
void Table::MoveCaretToSelectionStart() {
    NotBuilt("Table::MoveCaretToSelectionStart");
}
void Table::MoveCaretToSelectionEnd() {
    NotBuilt("Table::MoveCaretToSelectionEnd");
}
void Table::SwapCaretAndAnchor() {
    NotBuilt("Table::SwapCaretAndAnchor");
}
void Table::MoveCaretToParagraphStart() {
    NotBuilt("Table::MoveCaretToParagraphStart");
}
void Table::MoveCaretToParagraphEnd() {
    NotBuilt("Table::MoveCaretToParagraphEnd");
}
bool Table::SelectToTableStart(int) {
    NotBuilt("Table::SelectToTableStart");
}
bool Table::SelectToTableEnd(int) {
    NotBuilt("Table::SelectToTableEnd");
}
void Table::ShiftCaret(int) {
    NotBuilt("Table::ShiftCaret");
}
ExtObject* Table::GetFirstFormulaObject() {
    NotBuilt("Table::GetFirstFormulaObject");
}
ExtObject* Table::GetSelectedFormulaObject() {
    NotBuilt("Table::GetSelectedFormulaObject");
}
bool Table::ContainsSeparator() const {
    NotBuilt("Table::ContainsSeparator");
}
int Table::ComputeHash() {
    NotBuilt("Table::ComputeHash");
}

}  // namespace Editor
