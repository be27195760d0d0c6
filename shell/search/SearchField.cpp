/*
 * Holds one small document in a Layout and turns keys, characters, the mouse and editing commands
 * into calls on it. The constructor copies the source's text into the layout's first element and
 * Commit copies that element back; between the two, edits touch the layout alone. SetClientSize
 * should run before input that pages, since it supplies both the wrapping width and the page step.
 * Paint recalculates, draws and then returns the caret, which the caller has to draw itself.
 */
#include "shell/search/SearchField.h"

#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "platform/DeviceContext.h"
#include "platform/KeyboardService.h"
#include "platform/LogFont.h"
#include "platform/MulDiv.h"

using Editor::Layout;

namespace {

// Sizes are in points and become pixels in the constructor: 12 points at 96 pixels per inch give
// 12 * 96 / 72 = 16 pixels, and 19 points give about 25.
constexpr int kTextPoints = 12;
constexpr int kFormulaPoints = 19;
constexpr int kPointsPerInch = 72;
constexpr COLORREF kTextColor = RGB(0, 0, 128);
constexpr COLORREF kFormulaColor = RGB(0, 0, 255);
constexpr COLORREF kBackground = RGB(255, 255, 255);
// The field's one page: far higher than it ever grows, without gaps or margins.
constexpr int kPageHeight = 100000;

constexpr char16_t kBackspace = 8;
constexpr char16_t kEnter = 13;
constexpr char16_t kEscape = 27;

// The keyboard is asked again at each call, so a switch of language between two keys counts from
// the next key on.
int ComplexKeyboard() {
    return Editor::IsComplexScriptKeyboard() ? 1 : 0;
}

}  // namespace

// The layout receives the address of the notation_ member, not of the caller's object. notation_
// must therefore stay declared before layout_: it is then built first and destroyed last.
SearchField::SearchField(Editor::Text* source, const FormulaNotation& notation, int rightToLeft,
                         int switchKeyboardForFormulas, int pixelsPerInch)
    : source_(source),
      notation_(notation),
      rightToLeft_(rightToLeft),
      layout_(
          std::make_unique<Layout>(nullptr, &notation_, rightToLeft, switchKeyboardForFormulas)) {
    // The height is negative because a LOGFONT reads a negative value as the height of the
    // characters and a positive one as the height of the whole cell.
    const LOGFONTW text =
        MakeLogFont(u"Arial", -MulDiv(kTextPoints, pixelsPerInch, kPointsPerInch));
    const LOGFONTW formula =
        MakeLogFont(u"Times New Roman", -MulDiv(kFormulaPoints, pixelsPerInch, kPointsPerInch),
                    FW_NORMAL, true);
    layout_->Reset(&text, kTextColor, &formula, kFormulaColor);
    std::unique_ptr<Editor::Text> field = layout_->MakeText(0);
    // Without a source the element goes in as it was made, so the layout has its first element in
    // both cases.
    if (source_) field->CopyFrom(source_, 0);
    layout_->AppendElement(std::move(field));
    layout_->SetPageMetrics(kPageHeight, 0, 0, 0);
}

// Defined here because the header just forward-declares Layout, and unique_ptr needs the complete
// type to delete it.
SearchField::~SearchField() = default;

// The source is borrowed, so it must still be alive at this call. With a null source nothing is
// copied and null comes back.
Editor::Text* SearchField::Commit() {
    if (source_ && layout_->GetCount() > 0) source_->CopyFrom(layout_->GetElement(0), 0);
    return source_;
}

// The width arrives in pixels and is converted to layout units before it is set. The height stays
// in pixels, for Page Up and Page Down; before the first call it is 0.
void SearchField::SetClientSize(int width, int height) {
    clientHeight_ = height;
    int units = 0;
    layout_->PixelsToUnits(width, &units);
    layout_->SetWidth(units, 1);
    layout_->SetPageMetrics(kPageHeight, 0, 0, 0);
}

bool SearchField::OnChar(char16_t ch) {
    switch (ch) {
        case kBackspace: {
            // The fragment handed over for the removed content is freed at the end of this case,
            // as the field keeps nothing for undo.
            std::unique_ptr<Layout> removed = layout_->MakeFragment();
            layout_->Backspace(nullptr, removed.get());
            return true;
        }
        case kEnter: {
            int refused = 0;
            layout_->NewParagraph(&refused, 0, nullptr);
            return true;
        }
        case kEscape:
            // Escape is the one character refused, so that the caller can pass it on.
            return false;
        default:
            // The script flag comes from the character itself and not from the current keyboard.
            layout_->TypeChar(ch, Editor::IsComplexScriptSymbol(ch) ? 1 : 0, 0, 0, &notation_,
                              nullptr);
            return true;
    }
}

// The first match wins: Greek letter keys, then Ctrl with the asterisk key, then navigation. A key
// used for a letter thus can't also move the caret. False leaves the key to the caller, which may
// still send it to OnChar as text.
bool SearchField::OnKeyDown(int virtualKey, KeyModifiers modifiers,
                            const std::function<bool(int)>& isKeyDown, DeviceContext* dc) {
    if (const auto letter = GreekLetterOfKeys(modifiers, isKeyDown)) {
        InsertFormulaElement(*letter);
        return true;
    }
    if (modifiers.ctrl && isKeyDown(VirtualKey::kAsterisk)) {
        layout_->TypeChar(kAsteriskOperator, 0, kOperatorStyle, 0, &notation_, nullptr);
        return true;
    }
    return Navigate(virtualKey, modifiers, dc);
}

bool SearchField::Navigate(int virtualKey, KeyModifiers modifiers, DeviceContext* dc) {
    const int extend = modifiers.shift ? 1 : 0;
    switch (virtualKey) {
        case VirtualKey::kPageUp:
            layout_->PageUp(dc, clientHeight_, extend, ComplexKeyboard());
            return true;
        case VirtualKey::kPageDown:
            layout_->PageDown(dc, clientHeight_, extend, ComplexKeyboard());
            return true;
        case VirtualKey::kHome:
            if (modifiers.ctrl) {
                layout_->MoveToStart(0);
            } else {
                layout_->MoveCaretHome(extend, 0, ComplexKeyboard());
            }
            return true;
        case VirtualKey::kEnd:
            if (modifiers.ctrl) {
                layout_->MoveToEnd(0);
            } else {
                layout_->MoveCaretEnd(extend, 0, ComplexKeyboard());
            }
            return true;
        case VirtualKey::kLeft:
            layout_->MoveCaretLeft(extend, 0);
            return true;
        case VirtualKey::kRight:
            layout_->MoveCaretRight(extend, 0, 0);
            return true;
        case VirtualKey::kUp:
            layout_->MoveCaretUp(dc, extend);
            return true;
        case VirtualKey::kDown:
            layout_->MoveCaretDown(dc, extend);
            return true;
        case VirtualKey::kDelete:
            DeleteSelection();
            return true;
        default:
            return false;
    }
}

// A plain press drops the old selection once the hit test has set the caret; with extend the
// selection is kept and reaches to the point hit. dragging_ stays set until OnMouseUp, and
// OnMouseMove extends the selection in the meantime.
void SearchField::OnMouseDown(DeviceContext* dc, int x, int y, bool extend) {
    dragging_ = true;
    int handled = 0;
    layout_->HitTest(dc, x, y, extend ? 1 : 0, ComplexKeyboard(), &handled);
    if (!extend) layout_->CollapseSelection();
}

void SearchField::OnMouseMove(DeviceContext* dc, int x, int y) {
    if (!dragging_) return;
    int handled = 0;
    layout_->HitTest(dc, x, y, 1, ComplexKeyboard(), &handled);
}

// Outside a formula the order matters: the selection is deleted, a formula is inserted in its
// place, and the element goes into that formula. With "abc" selected, a Greek letter replaces
// "abc" by a formula holding the letter. Inside a formula the element goes straight in.
void SearchField::InsertFormulaElement(const MEObjectParameter& element) {
    if (!layout_->GetActiveObject()) {
        if (layout_->HasSelection(1)) DeleteSelection();
        layout_->InsertFormula(0, nullptr);
    }
    layout_->InsertMEObject(element, nullptr);
}

void SearchField::ReplaceCaret(DeviceContext* dc) {
    int x = 0, y = 0, height = 0, moved = 0, visible = 0;
    layout_->GetCaretPosition(&x, &y, &height, &moved, &visible, 0);
    int handled = 0;
    // Half the caret's height is added so that the test hits the middle of its line and not the
    // border with the line above: y 10 and height 20 test at 20.
    layout_->HitTest(dc, x, y + height / 2, 0, ComplexKeyboard(), &handled);
}

void SearchField::InsertFormula(DeviceContext* dc) {
    if (Editor::IsComplexScriptKeyboard()) ReplaceCaret(dc);
    layout_->InsertFormula(0, nullptr);
}

void SearchField::CopySelectionTo(Layout& target) {
    LOGFONTW textFont{};
    LOGFONTW formulaFont{};
    COLORREF textColor = 0;
    COLORREF formulaColor = 0;
    layout_->GetDefaultFonts(&textFont, &textColor, &formulaFont, &formulaColor);
    // The target takes this field's default fonts before the copy, so the content arrives in a
    // layout with the same defaults.
    target.Reset(&textFont, textColor, &formulaFont, formulaColor);
    layout_->CopySelection(&target, 0);
}

void SearchField::InsertFragment(Layout& fragment, DeviceContext* dc) {
    char16_t first = 0;
    int firstRightToLeft = 0;
    // A fragment that begins in the other direction than the keyboard types needs the caret
    // placed for that direction.
    if (fragment.GetFirstCharDirection(&first, &firstRightToLeft) &&
        (firstRightToLeft != 0) != Editor::IsComplexScriptKeyboard()) {
        ReplaceCaret(dc);
    }
    Editor::FragmentInsertParams params;
    params.fragment = &fragment;
    params.deleteBlockSelection = 1;
    // Derived from the field's direction: 0 in a right-to-left field, 1 otherwise.
    params.formulaInsertFlag = rightToLeft_ ? 0 : 1;
    // False means that the fragment is still held back. The second call puts it in before this
    // method goes on, so the caret steps below follow the insertion in both cases.
    if (!layout_->InsertFragment(params)) {
        // The selection went first; the field has no timer to wait for.
        layout_->InsertKeptFragment(nullptr);
    }
    // The caret moves to the end before the selection is collapsed, which leaves it behind the
    // inserted content.
    layout_->MoveCaretToSelectionEnd();
    layout_->CollapseSelection();
}

void SearchField::DeleteSelection() {
    std::unique_ptr<Layout> removed = layout_->MakeFragment();
    layout_->Delete(nullptr, removed.get());
}

bool SearchField::HasSelection() {
    return layout_->HasSelection(1);
}

SearchField::Caret SearchField::Paint(DeviceContext& dc, int width, int height) {
    dc.FillSolidRect(RECT{0, 0, width, height}, kBackground);
    layout_->RecalcAllWithObjects(&dc, 0, 0, rightToLeft_);
    // What changed since the last paint, as the editing window's paint lays it out.
    layout_->Recalc(&dc, 0, 0, 0);
    // A cached caret position may predate the recalculation above, so it is dropped before
    // GetCaretRect is asked.
    layout_->ResetCaretCache();
    Editor::Layout::DrawProgress progress;
    layout_->Draw(&dc, 0, 0, layout_->GetTotalHeight(0), height, 1, 0, 0, &progress, 0, nullptr);
    Caret caret;
    int visible = 0;
    layout_->GetCaretRect(&dc, &caret.x, &caret.y, &caret.height, &visible);
    caret.visible = visible != 0;
    return caret;
}
