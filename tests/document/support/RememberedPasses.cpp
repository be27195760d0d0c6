/*
 * Walks a layout recursively to clear remembered state, and maps single script characters to calls
 * on a layout. The clearing descends from blocks into table cells, each handled as a layout of its
 * own, and from text into captions, so nested tables and captions are reached too. Neither part
 * keeps state between calls.
 */
#include "support/RememberedPasses.h"

#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "document/objects/ScribedExtObject.h"

namespace documenttest {

namespace {

// A caption is handled as a text that may itself hold captioned objects, hence the recursion;
// objects that fail the cast are passed over.
void ForgetInText(Editor::Text& text) {
    text.ForgetObjectSelection();
    for (Editor::ExtObject* o = text.GetFirstObject(); o; o = o->GetNext()) {
        if (auto* captioned = dynamic_cast<Editor::ScribedExtObject*>(o)) {
            ForgetInText(*captioned->GetCaption());
        }
    }
}

}  // namespace

void ForgetRememberedPasses(Editor::Layout& layout) {
    layout.ForgetReachedBlocks();
    for (int i = 0; i < layout.GetCount(); ++i) {
        Editor::LayoutElement* block = layout.GetElement(i);
        if (auto* text = dynamic_cast<Editor::Text*>(block)) ForgetInText(*text);
        if (auto* table = dynamic_cast<Editor::Table*>(block)) {
            // Laid out whole again, and every pass visits every cell.
            table->Invalidate(0);
            for (int c = 0; c < table->GetCellCount(); ++c) {
                ForgetRememberedPasses(*table->GetCellAt(c));
            }
        }
    }
}

void PlayEditStep(Editor::Layout& layout, char step) {
    switch (step) {
        case 'r':
        case 'R':
            layout.MoveCaretRight(step == 'R', 0, 0);
            break;
        case 'l':
        case 'L':
            layout.MoveCaretLeft(step == 'L', 0);
            break;
        case 't':
            layout.TypeChar(u'z', 0, 0, 0, nullptr, nullptr);
            break;
        case 'e': {
            int handled = 0;
            layout.NewParagraph(&handled, 0, nullptr);
            break;
        }
        case 'b':
            layout.Backspace(nullptr, nullptr);
            break;
        case 'd':
            layout.Delete(nullptr, nullptr);
            break;
        case 'a':
            layout.SelectAll();
            break;
        case 'c':
            layout.CollapseSelection();
            break;
        case 'j':
        case 'J': {
            // With three blocks, j gives 0 and J gives 2. J needs at least one block, since a
            // count of 0 would give -1.
            const int block = step == 'j' ? 0 : layout.GetCount() - 1;
            layout.SetCaretElement(block);
            layout.SetAnchor(block);
            break;
        }
        default:
            break;
    }
}

}  // namespace documenttest
