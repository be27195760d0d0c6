/*
 * Gives the paragraph block its answers about embedded objects according to their kind. Where a
 * hook tests IsScribed, a captioned object ends the program through NotBuilt, and any other object
 * gets a neutral answer with nothing changed. Those hooks use the object without a null test, so
 * the caller must pass a real one.
 */
#include "document/EditorOperation.h"
#include "document/ExtObject.h"
#include "document/NotBuilt.h"
#include "document/Text.h"

// What a paragraph block asks of particular kinds of embedded objects, kept in one place.

namespace Editor {

void Text::ApplyFormatToFormulas(int, int, const LOGFONTW*, const COLORREF*, int) {}

bool Text::ApplyFormatToActiveObject(ExtObject* object, const LOGFONTW*, const COLORREF*, int, int,
                                     EditorOperation*) {
    // The message names the block operation being carried out, not this hook, so the output points
    // at what the user did.
    if (object->IsScribed()) NotBuilt("Text::SetCharFormat of a captioned object");
    return false;
}

// Receives no object to test, so reaching it at all ends the program.
void Text::AskCaptionedCharFormat(LOGFONTW*, COLORREF*, int*, int, int) {
    NotBuilt("Text::GetCharFormat of a captioned object");
}

void Text::RestoreObjectContent(ExtObject* object, const ExtObject&) {
    if (object->IsScribed()) NotBuilt("Text::UndoOperation of a captioned object");
}

int Text::InsertFragmentIntoObject(ExtObject* object, const FragmentInsertParams&) {
    if (object->IsScribed()) NotBuilt("Text::InsertFragment into a captioned object");
    // An object without a caption gets 1 although the fragment is neither read nor inserted.
    return 1;
}

std::unique_ptr<ExtObject> Text::CopyObjectSelection(ExtObject*) const {
    // Callers get null for every object and must be ready for it.
    return nullptr;
}

bool Text::RunObjectTableCommand(ExtObject* object, int, const CellDefaults&, EditorOperation*) {
    if (object->IsScribed()) NotBuilt("Text::RunTableCommand in a captioned object");
    return false;
}

bool Text::FormulaCanRunStructureCommand(const ExtObject*, int) const {
    // The formula itself is not asked, so its own table queries have no influence here.
    return false;
}

bool Text::FormulaOffersTableCommand(const ExtObject*, int) const {
    return false;
}

}  // namespace Editor
