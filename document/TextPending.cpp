/*
 * Ends the program through NotBuilt as soon as one of these paragraph operations is called. No
 * body reads its arguments or the block's state, so nothing has changed when the stop comes.
 * NotBuilt is marked [[noreturn]], which is why the functions with a result need no return
 * statement. The string is all that tells the calls apart on stderr, so it has to follow when a
 * method is renamed.
 */
#include "document/NotBuilt.h"
#include "document/Text.h"

// Operations of the paragraph block still to be built.

namespace Editor {

void Text::SetDefaultAlignment(int) {
    NotBuilt("Text::SetDefaultAlignment");
}
// Even a const getter stops here, so no made-up alignment can reach the caller.
int Text::GetDefaultAlignment() const {
    NotBuilt("Text::GetDefaultAlignment");
}
void Text::SetSelectionAlignment(int) {
    NotBuilt("Text::SetSelectionAlignment");
}
int Text::MoveCaretUp(DeviceContext*, int, int) {
    NotBuilt("Text::MoveCaretUp");
}
int Text::MoveCaretDown(DeviceContext*, int, int) {
    NotBuilt("Text::MoveCaretDown");
}
int Text::MoveCaretHome(int, int, int, int) {
    NotBuilt("Text::MoveCaretHome");
}
int Text::MoveCaretEnd(int, int, int, int) {
    NotBuilt("Text::MoveCaretEnd");
}
// The output pointer is not written before the stop.
void Text::HitTest(DeviceContext*, int, int, int, int, int, int*) {
    NotBuilt("Text::HitTest");
}
void Text::SelectObjectAtCaret() {
    NotBuilt("Text::SelectObjectAtCaret");
}
void Text::SetObjectResizing(int) {
    NotBuilt("Text::SetObjectResizing");
}
// Reports a name of its own, so the output tells typing with a colour from plain typing.
void Text::TypeCharWithColor(char16_t, int, int, COLORREF, const FormulaNotation*,
                             EditorOperation*) {
    NotBuilt("Text::TypeCharWithColor");
}
void Text::TypeChar(char16_t, int, int, int, const FormulaNotation*, EditorOperation*) {
    NotBuilt("Text::TypeChar");
}
void Text::NewParagraph(int*, int, EditorOperation*) {
    NotBuilt("Text::NewParagraph");
}
// FormulaObject::Backspace edits its own tree and does not pass through here; the same holds for
// Delete.
void Text::Backspace(int, EditorOperation*, Layout*) {
    NotBuilt("Text::Backspace");
}
void Text::Delete(int, EditorOperation*, Layout*, int) {
    NotBuilt("Text::Delete");
}
void Text::SetFont(const LOGFONTW*) {
    NotBuilt("Text::SetFont");
}
void Text::SetColor(COLORREF) {
    NotBuilt("Text::SetColor");
}
// ApplyFormatToActiveObject reports this same name with "of a captioned object" added, so the
// output shows which of the two places was reached.
void Text::SetCharFormat(const LOGFONTW*, const COLORREF*, int, int, int, EditorOperation*) {
    NotBuilt("Text::SetCharFormat");
}
void Text::GetCharFormat(LOGFONTW*, COLORREF*, int*, int, int) {
    NotBuilt("Text::GetCharFormat");
}
// RestoreObjectContent uses a longer message with the same beginning; the bare name means that
// this function was called.
void Text::UndoOperation(EditorOperation*) {
    NotBuilt("Text::UndoOperation");
}
void Text::CopySelection(Layout*, int) {
    NotBuilt("Text::CopySelection");
}
void Text::CopyFrom(const LayoutElement*, int) {
    NotBuilt("Text::CopyFrom");
}
// The parameters arrive by value, so the caller's copy or move of them is done before the stop.
int Text::InsertFragment(FragmentInsertParams) {
    NotBuilt("Text::InsertFragment");
}
ExtObject* Text::InsertFormula(int, EditorOperation*) {
    NotBuilt("Text::InsertFormula");
}
ExtObject* Text::InsertScribedFormula(int, int, EditorOperation*) {
    NotBuilt("Text::InsertScribedFormula");
}
void Text::InsertMEObject(MEObjectParameter, EditorOperation*) {
    NotBuilt("Text::InsertMEObject");
}
// The caller has already given up the object through the unique_ptr when the stop comes. Since
// abort runs no destructors, the object is not destroyed in an orderly way either.
void Text::InsertObject(std::unique_ptr<ExtObject>, EditorOperation*) {
    NotBuilt("Text::InsertObject");
}
void Text::InsertImage(const std::u16string*, std::u16string, std::u16string, int, int) {
    NotBuilt("Text::InsertImage");
}
void Text::InsertScribedImage(int, int, int) {
    NotBuilt("Text::InsertScribedImage");
}
void Text::InsertObjectPlain(std::unique_ptr<ExtObject>) {
    NotBuilt("Text::InsertObjectPlain");
}
void Text::InsertObjectPlain2(std::unique_ptr<ExtObject>) {
    NotBuilt("Text::InsertObjectPlain2");
}
// Ownership of the table passes in the same way as in InsertObject.
void Text::InsertTableObject(std::unique_ptr<LayoutElement>, int, EditorOperation*) {
    NotBuilt("Text::InsertTableObject");
}
void Text::InsertTable(int, int, int, int, FragmentInsertParams) {
    NotBuilt("Text::InsertTable");
}
void Text::RunTableCommand(int, CellDefaults, EditorOperation*) {
    NotBuilt("Text::RunTableCommand");
}
// The queries about rows and columns stop the program too instead of answering false, so code that
// only wants to know which commands to offer must not reach them.
bool Text::CanAppendRow() {
    NotBuilt("Text::CanAppendRow");
}
bool Text::CanAppendColumn() {
    NotBuilt("Text::CanAppendColumn");
}
bool Text::CanInsertRow() {
    NotBuilt("Text::CanInsertRow");
}
bool Text::CanInsertColumn() {
    NotBuilt("Text::CanInsertColumn");
}
bool Text::CanRemoveRow() {
    NotBuilt("Text::CanRemoveRow");
}
bool Text::CanRemoveColumn() {
    NotBuilt("Text::CanRemoveColumn");
}
bool Text::IsTableCommandEnabled(int) {
    NotBuilt("Text::IsTableCommandEnabled");
}
// Differs from FormulaCanRunStructureCommand, which returns false to its caller and lets the
// program go on.
bool Text::CanRunFormulaTableCommand(int) {
    NotBuilt("Text::CanRunFormulaTableCommand");
}
// Asking an object directly through IsScribed does not come through here.
bool Text::IsActiveObjectScribed() {
    NotBuilt("Text::IsActiveObjectScribed");
}
void Text::SetParagraphFormat(float, int, int, EditorOperation*) {
    NotBuilt("Text::SetParagraphFormat");
}
void Text::GetParagraphFormat(int*, float*, int*, int*) {
    NotBuilt("Text::GetParagraphFormat");
}
bool Text::Find(const std::u16string&, int, int, int, int, const std::string&) {
    NotBuilt("Text::Find");
}
// Neither equal nor different is reported, so no caller can act on an invented comparison.
bool Text::IsEqualTo(const LayoutElement*, int) const {
    NotBuilt("Text::IsEqualTo");
}
// The size outputs stay unwritten, so no layout can go on with stale numbers.
int Text::Recalc(DeviceContext*, int*, int*, int, int) {
    NotBuilt("Text::Recalc");
}
void Text::BeginStepRecalc() {
    NotBuilt("Text::BeginStepRecalc");
}
// A caller that steps in a loop ends at its first step instead of waiting for a result that never
// changes.
bool Text::StepRecalc(DeviceContext*, ExtObject**, int*) {
    NotBuilt("Text::StepRecalc");
}
int Text::Draw(DeviceContext*, int*, int*, int, int, int, int, int, ElementDrawState*, int, int,
               CVFile*) {
    NotBuilt("Text::Draw");
}
void Text::GetCaretRect(DeviceContext*, int*, int*, int*, int*, int) {
    NotBuilt("Text::GetCaretRect");
}
void Text::GetCaretLineInfo(int*, int*, int*, int*) {
    NotBuilt("Text::GetCaretLineInfo");
}
int Text::SetRecalcEnabled(int) {
    NotBuilt("Text::SetRecalcEnabled");
}
void Text::RecalcAllWithObjects(DeviceContext*, int*, int*, int, int) {
    NotBuilt("Text::RecalcAllWithObjects");
}
void Text::RecalcAll(DeviceContext*, int*, int*, int) {
    NotBuilt("Text::RecalcAll");
}
void Text::GetCaretPosition(int*, int*, int*, int*, int*, int) {
    NotBuilt("Text::GetCaretPosition");
}
// SetActiveObject, ClearActiveObject and ForgetObject keep activeObject_ up to date without this
// getter; only reading it through here stops the program.
ExtObject* Text::GetActiveObject() {
    NotBuilt("Text::GetActiveObject");
}
int Text::DeleteActiveObject(int, EditorOperation*, Layout*) {
    NotBuilt("Text::DeleteActiveObject");
}
// The stop comes before this block hands anything to the writer.
int Text::Save(RecordWriter&, int, const PageSetup*, int) {
    NotBuilt("Text::Save");
}
// Neither the block nor the outputs hold any loaded data at this point.
int Text::Load(RecordReader&, const std::u16string&, int*, int, PageSetup*) {
    NotBuilt("Text::Load");
}
void Text::SetNotation(const FormulaNotation*) {
    NotBuilt("Text::SetNotation");
}
int Text::GetMaxFormulaWidth() {
    NotBuilt("Text::GetMaxFormulaWidth");
}
void Text::UpdateObjectSelection() {
    NotBuilt("Text::UpdateObjectSelection");
}
ExtObject* Text::FindNextFormula(int, int) {
    NotBuilt("Text::FindNextFormula");
}
void Text::MoveCaretToSelectionStart() {
    NotBuilt("Text::MoveCaretToSelectionStart");
}
void Text::MoveCaretToSelectionEnd() {
    NotBuilt("Text::MoveCaretToSelectionEnd");
}
void Text::MoveCaretToParagraphStart() {
    NotBuilt("Text::MoveCaretToParagraphStart");
}
void Text::MoveCaretToParagraphEnd() {
    NotBuilt("Text::MoveCaretToParagraphEnd");
}
ExtObject* Text::GetFirstFormulaObject() {
    NotBuilt("Text::GetFirstFormulaObject");
}
ExtObject* Text::GetSelectedFormulaObject() {
    NotBuilt("Text::GetSelectedFormulaObject");
}
// A fixed number in place of a hash would make different paragraphs look the same, so none is
// returned.
int Text::ComputeHash() {
    NotBuilt("Text::ComputeHash");
}

}  // namespace Editor
