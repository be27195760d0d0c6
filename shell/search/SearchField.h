#pragma once

#include <functional>
#include <memory>

#include "document/flow/LayoutElement.h"
#include "formula/interface/FormulaNotation.h"
#include "formula/interface/MEObjectParameter.h"
#include "shell/window/EditorInput.h"

class DeviceContext;

namespace Editor {
class Layout;
class Text;
}  // namespace Editor

// One input field of the find and replace dialog: a small document of one paragraph block, laid
// out, typed into and drawn by the document model's own code, so that it holds formulas and
// text in any font. It edits a copy of its source (the editing window's find or replace text)
// and writes it back only when asked. Nothing it does is recorded for undo.
class SearchField {
public:
    // The caret as the last paint placed it, in field pixels.
    struct Caret {
        int x = 0;
        int y = 0;
        int height = 0;
        bool visible = false;
    };

    // source may be null (an empty field that writes back nowhere); pixelsPerInch is the
    // screen's vertical resolution, which the default font heights follow.
    SearchField(Editor::Text* source, const FormulaNotation& notation, int rightToLeft,
                int switchKeyboardForFormulas, int pixelsPerInch);
    ~SearchField();
    SearchField(const SearchField&) = delete;
    SearchField& operator=(const SearchField&) = delete;

    Editor::Layout& GetLayout() { return *layout_; }
    // The field's text written back into its source; the source.
    Editor::Text* Commit();
    // The layout takes the client width and a page far higher than the field, so that it never
    // breaks into pages.
    void SetClientSize(int width, int height);

    // --- Input. dc is the one the field is measured in. Each answers whether the field changed
    // or its caret moved (it is to be painted again).
    bool OnChar(char16_t ch);
    bool OnKeyDown(int virtualKey, KeyModifiers modifiers,
                   const std::function<bool(int virtualKey)>& isKeyDown, DeviceContext* dc);
    void OnMouseDown(DeviceContext* dc, int x, int y, bool extend);
    void OnMouseMove(DeviceContext* dc, int x, int y);
    void OnMouseUp() { dragging_ = false; }
    bool IsDragging() const { return dragging_; }

    // --- What the editing window's commands do in the field while the dialog is active.
    // A new formula at the caret takes the element unless the caret already stands in one.
    void InsertFormulaElement(const MEObjectParameter& element);
    void InsertFormula(DeviceContext* dc);
    // The field's default formats given to target, and its selection copied into it.
    void CopySelectionTo(Editor::Layout& target);
    void InsertFragment(Editor::Layout& fragment, DeviceContext* dc);
    void DeleteSelection();
    bool HasSelection();

    // Lays the field out and draws it on white; answers where the caret stands.
    Caret Paint(DeviceContext& dc, int width, int height);

private:
    bool Navigate(int virtualKey, KeyModifiers modifiers, DeviceContext* dc);
    // Places the caret again by a hit test at its own position, as a keyboard of the other
    // direction needs before an insertion.
    void ReplaceCaret(DeviceContext* dc);

    Editor::Text* source_;
    FormulaNotation notation_;
    int rightToLeft_;
    std::unique_ptr<Editor::Layout> layout_;
    int clientHeight_ = 0;
    bool dragging_ = false;
};
