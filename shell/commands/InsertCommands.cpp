#include "shell/commands/InsertCommands.h"

#include <memory>
#include <utility>

#include "document/flow/ExtObject.h"
#include "document/flow/ExtObjectFactory.h"
#include "document/flow/Layout.h"
#include "document/objects/ScribedExtObject.h"
#include "formula/interface/ElementType.h"
#include "shell/commands/InsertEnabling.h"
#include "shell/operations/InsertionOperations.h"
#include "shell/operations/RecordedEdits.h"
#include "shell/operations/TypingOperations.h"

using Editor::ExtObject;
using Editor::Layout;

namespace {

// Conversion modes of text fed into a formula.
constexpr int kStandardConversion = 0;
constexpr int kSpecialConversion = 1;
constexpr int kLeftNumberedFormula = 41420;

int ActiveType(Layout& layout) {
    const ExtObject* active = layout.GetActiveObject();
    return active ? active->GetType() : 0;
}

// The numbered formula's own menu rule: the document holds one only where its number can have
// paragraphs of its own, not inside another object such as a numbered formula's caption.
bool CanHoldNumberedFormula(Layout& layout) {
    InsertContext context;
    context.activeType = ActiveType(layout);
    return InsertCommandStateOf(kLeftNumberedFormula, context).enabled;
}

}  // namespace

InsertCommands::InsertCommands(Layout& layout, RecordedEdits& edits, InsertHost& host)
    : layout_(layout), edits_(edits), host_(host) {}

void InsertCommands::InsertFormulaObject(bool numbered, int numberStyle, bool boundary) {
    if (host_.InsertIntoFindField(nullptr)) return;
    if (numbered && !CanHoldNumberedFormula(layout_)) return;
    if (!layout_.HasSelection(1)) {
        const JournalBatch batch = edits_.OneJournalWrite();
        if (boundary) edits_.PushUndoBoundary();
        if (numbered) MakeRoomForNumberedFormula();
        CreateFormula(numbered, numberStyle);
        return;
    }
    // The selected text becomes the content of the new formula.
    std::unique_ptr<Layout> fragment = layout_.MakeFragment();
    layout_.CopySelection(fragment.get(), 0);
    if (!edits_.CanInsertFragment(*fragment, true)) return;
    // Asked before anything changes: no question waits in the middle of the edit.
    const int mode = ConversionModeOf(*fragment);
    const JournalBatch batch = edits_.OneJournalWrite();
    edits_.DeleteRange(boundary);
    if (numbered) MakeRoomForNumberedFormula();
    if (!CreateFormula(numbered, numberStyle)) return;
    ConvertIntoFormula(*fragment, mode);
}

void InsertCommands::MakeRoomForNumberedFormula() {
    edits_.TypeEnter(false);
    edits_.TypeEnter(false);
    if (layout_.IsRightToLeft()) {
        layout_.MoveCaretRight(0, 1, 0);
    } else {
        layout_.MoveCaretLeft(0, 1);
    }
}

bool InsertCommands::CreateFormula(bool numbered, int numberStyle) {
    const int kind = numbered ? Editor::kScribedFormulaObject : Editor::kFormulaObject;
    auto record =
        std::make_unique<CreateObjectOperation>(kind, u"", u"", u"", numbered ? numberStyle : 0, 0);
    record->CaptureCursorBefore(&layout_);
    const ExtObject* made = numbered ? layout_.InsertScribedFormula(numberStyle, record.get())
                                     : layout_.InsertFormula(0, record.get());
    // A paragraph without room for another object takes none; nothing is recorded then.
    if (!made) return false;
    edits_.Record(std::move(record));
    return true;
}

int InsertCommands::ConversionModeOf(const Layout& fragment) {
    return fragment.ContainsSeparator() && host_.AskStandardConversion() ? kStandardConversion
                                                                         : kSpecialConversion;
}

void InsertCommands::ConvertIntoFormula(Layout& fragment, int mode) {
    Editor::FragmentInsertParams params;
    params.fragment = &fragment;
    params.deleteBlockSelection = 1;
    params.formulaInsertFlag = layout_.IsRightToLeft() ? 0 : 1;
    params.conversionFlag = mode;
    edits_.InsertFragment(params, false);
    layout_.CollapseSelection();
}

void InsertCommands::InsertFormulaElement(const MEObjectParameter& element) {
    if (host_.InsertIntoFindField(&element)) return;
    InsertElement(element, true);
}

void InsertCommands::InsertElement(const MEObjectParameter& element, bool boundary) {
    const JournalBatch batch = edits_.OneJournalWrite();
    if (boundary) edits_.PushUndoBoundary();
    if (!IsFormulaActive(layout_)) {
        if (layout_.HasSelection(1)) edits_.DeleteRange(false);
        InsertFormulaObject(false, 0, false);
        // Where no formula could be made, the element has no place.
        if (!IsFormulaActive(layout_)) return;
    }
    if (element.TypeCode == ElementType::kSymbol) {
        edits_.TypeChar(element.WChar, element.Inv, element.SpecChar, false);
        return;
    }
    auto record = std::make_unique<InsertMEObjectOperation>(element);
    record->CaptureCursorBefore(&layout_);
    layout_.InsertMEObject(element, record.get());
    edits_.Record(std::move(record));
}

void InsertCommands::InsertImage(bool boundary) {
    const std::u16string path = host_.AskPictureFile();
    if (path.empty()) return;
    std::u16string prefix = host_.GetTempFilePrefix();
    std::u16string number = host_.NextPictureName();
    if (number.empty()) return;
    // The picture is decoded before anything changes: a file that does not decode has shown its
    // message and leaves the document and the history as they were.
    Editor::ExtObjectContext context;
    context.notation = &layout_.GetNotation();
    context.pictureFolder = prefix;
    std::unique_ptr<ExtObject> picture =
        Editor::ExtObjectFactory::Instance().LoadPicture(context, number, path, 0);
    if (!picture) return;
    const JournalBatch batch = edits_.OneJournalWrite();
    // A picture is an undo step of its own with or without a selection to replace.
    if (layout_.HasSelection(1)) {
        edits_.DeleteRange(boundary);
    } else if (boundary) {
        edits_.PushUndoBoundary();
    }
    auto record = std::make_unique<CreateObjectOperation>(
        Editor::kImageObject, path, std::move(prefix), std::move(number), 0, 0);
    record->CaptureCursorBefore(&layout_);
    layout_.InsertObject(std::move(picture), record.get());
    edits_.Record(std::move(record));
}

void InsertCommands::AddScribeToImage(int side) {
    const ExtObject* picture = layout_.GetActiveObject();
    if (!picture || picture->GetType() != Editor::kImageObject) return;
    // The three records below are one step of their own: an undo stops at this mark.
    const JournalBatch batch = edits_.OneJournalWrite();
    edits_.PushUndoBoundary();
    std::unique_ptr<ExtObject> copy = picture->Clone(nullptr);
    edits_.DeleteActiveObject();
    auto captioned = std::make_unique<CreateObjectOperation>(Editor::kScribedImageObject, u"", u"",
                                                             u"", 0, side);
    captioned->CaptureCursorBefore(&layout_);
    layout_.InsertScribedImage(side, 0);
    edits_.Record(std::move(captioned));
    PutPictureBack(std::move(copy));
}

void InsertCommands::PutPictureBack(std::unique_ptr<ExtObject> picture) {
    auto record =
        std::make_unique<CreateObjectOperation>(Editor::kImageObject, u"", u"", u"", 0, 0);
    record->SetObject(picture.get(), 0);
    record->CaptureCursorBefore(&layout_);
    layout_.InsertObject(std::move(picture), record.get());
    edits_.Record(std::move(record));
}

void InsertCommands::RemoveScribeFromImage() {
    if (ActiveType(layout_) != Editor::kScribedImageObject) return;
    const auto* captioned = static_cast<const Editor::ScribedExtObject*>(layout_.GetActiveObject());
    const ExtObject* inner = captioned->GetInner();
    // A caption without a picture has nothing to keep.
    if (!inner) return;
    const JournalBatch batch = edits_.OneJournalWrite();
    edits_.PushUndoBoundary();
    std::unique_ptr<ExtObject> copy = inner->Clone(nullptr);
    edits_.DeleteActiveObject();
    PutPictureBack(std::move(copy));
}

void InsertCommands::InsertTable() {
    // Tables are not made inside tables (the command is disabled there).
    if (IsCaretInTable(layout_)) return;
    int rows = 0;
    int columns = 0;
    if (!host_.AskTableSize(TableSizeFor::kTable, &rows, &columns)) return;
    const JournalBatch batch = edits_.OneJournalWrite();
    edits_.PushUndoBoundary();
    auto table = std::make_unique<CreateTableOperation>(columns, rows);
    table->CaptureCursorBefore(&layout_);
    auto removal = std::make_unique<TypeDeleteOperation>();
    removal->CaptureCursorBefore(&layout_);
    std::unique_ptr<Layout> cell = layout_.MakeFragment();

    Editor::FragmentInsertParams params;
    params.removedOut = cell.get();
    params.operation = table.get();
    params.deleteBlockSelection = 1;
    params.formulaInsertFlag = 1;
    params.conversionFlag = 1;
    params.deleteOperation = removal.get();
    layout_.InsertTable(columns, rows, layout_.GetWidth(), 0, params);
    // An insertion kept back before (by the undo boundary's pending steps) may still wait: the
    // layout took the table's record only when it kept the table itself.
    if (layout_.IsKeptOperation(table.get())) {
        // A selection was removed first; the layout keeps the table, with its record, for the
        // next pending-work step, and the removal is recorded now (its journal write waits for
        // the table's).
        EditorOperation* kept = table.release();
        kept->CaptureCursorBefore(&layout_);
        removal->SetFragment(std::move(cell));
        edits_.Record(std::move(removal));
        return;
    }
    edits_.Record(std::move(table));
}
