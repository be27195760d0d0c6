/*
 * Typed characters, keys and mouse events become caret and selection moves on the layout or
 * changes through the recorded edits, while scrolling, repainting, mouse capture and the text
 * caret are asked of the host. OnChar and OnKeyDown first ask the host whether a journal replay
 * runs and then leave the document alone; the mouse methods make no such check. A drag is a
 * sequence: OnMouseDown sets mouseSelecting_, OnMouseMove extends the selection while it is set,
 * and OnMouseUp clears it.
 */
#include "shell/window/EditorInput.h"

#include <memory>

#include "document/flow/Layout.h"
#include "formula/interface/ElementType.h"
#include "shell/operations/RecordedEdits.h"

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kEnter = 13;
constexpr char16_t kEscape = 27;
// The symbol style of the Greek letters.
constexpr int kGreekStyle = 5;

}  // namespace

// The letters are scanned from A to Z and the first one held wins, so with B and G both down the
// result is B. Alt alone gives nothing, and Shift wins over Ctrl when both are held.
std::optional<MEObjectParameter> GreekLetterOfKeys(KeyModifiers modifiers,
                                                   const std::function<bool(int)>& isKeyDown) {
    if (!modifiers.alt || (!modifiers.shift && !modifiers.ctrl)) return std::nullopt;
    for (int letter = 'A'; letter <= 'Z'; ++letter) {
        if (!isKeyDown(letter)) continue;
        MEObjectParameter element(ElementType::kSymbol);
        // The code stays that of a Latin letter and the symbol style makes it Greek. With Ctrl, G
        // (0x47) becomes g (0x47 + 0x20 = 0x67).
        element.WChar = static_cast<char16_t>(modifiers.shift ? letter : letter + 0x20);
        element.SpecChar = kGreekStyle;
        element.Inv = 0;
        return element;
    }
    return std::nullopt;
}

EditorInput::EditorInput(Editor::Layout& layout, RecordedEdits& edits, InputHost& host)
    : layout_(layout), edits_(edits), host_(host) {}

void EditorInput::OnChar(char16_t ch) {
    if (host_.GetReplayState() > 0) return;
    switch (ch) {
        case kBackspace:
            edits_.TypeBackspace(true);
            return;
        // Escape also arrives as a character; without this case the default branch would type it
        // into the text.
        case kEscape:
            return;
        case kEnter:
            if (!edits_.TypeEnter(true)) SplitLineAfterRefusedEnter();
            return;
        default:
            // Each typed character starts an undo group of its own.
            edits_.TypeChar(ch, Editor::IsComplexScriptSymbol(ch) ? 1 : 0, 0, true);
            host_.RequestScrollToCaret();
            host_.Invalidate();
            return;
    }
}

// The rest of the line is selected, copied into a fragment, deleted, and put back after a new
// Enter. The copy must come before the deletion, which removes its source. Only DeleteRange passes
// true and starts an undo group; the Enter and the insertion pass false and join it, so one undo
// takes back the whole split.
void EditorInput::SplitLineAfterRefusedEnter() {
    layout_.MoveCaretEnd(1, 0, Editor::IsComplexScriptKeyboard() ? 1 : 0);
    std::unique_ptr<Editor::Layout> rest = layout_.MakeFragment();
    layout_.CopySelection(rest.get(), 0);
    edits_.DeleteRange(true);
    layout_.MoveCaretRight(0, 0, 0);
    edits_.TypeEnter(false);
    Editor::FragmentInsertParams params;
    params.fragment = rest.get();
    params.deleteBlockSelection = 0;
    params.formulaInsertFlag = layout_.IsRightToLeft() ? 0 : 1;
    params.conversionFlag = 1;
    edits_.InsertFragment(params, false);
    layout_.CollapseSelection();
}

void EditorInput::InsertGreekLetter(KeyModifiers modifiers) {
    const auto letter =
        GreekLetterOfKeys(modifiers, [this](int key) { return host_.IsKeyDown(key); });
    if (!letter) return;
    host_.InsertFormulaElement(*letter);
    host_.Invalidate();
}

void EditorInput::OnKeyDown(int virtualKey, KeyModifiers modifiers) {
    if (host_.GetReplayState() > 0) {
        // The key that resumes a paused replay is used up by that and has no effect on the
        // document.
        if (host_.GetPauseAfterStep() != 0) host_.ResumeReplay();
        return;
    }
    // The Alt and Ctrl cases do not return: a letter key then falls through Navigate's default
    // branch, which answers false, so no scroll is requested here.
    if (modifiers.alt) InsertGreekLetter(modifiers);
    if (modifiers.ctrl && host_.IsKeyDown(VirtualKey::kAsterisk)) {
        edits_.TypeChar(kAsteriskOperator, 0, kOperatorStyle, true);
        host_.Invalidate();
    }
    if (Navigate(virtualKey, modifiers, Editor::IsComplexScriptKeyboard() ? 1 : 0)) {
        host_.RequestScrollToCaret();
    }
}

bool EditorInput::Navigate(int virtualKey, KeyModifiers modifiers, int keyboardFlag) {
    const int extend = modifiers.shift ? 1 : 0;
    DeviceContext* dc = host_.GetMemoryDC();
    switch (virtualKey) {
        case VirtualKey::kPageUp:
            layout_.PageUp(dc, host_.GetClientHeight(), extend, keyboardFlag);
            break;
        case VirtualKey::kPageDown:
            layout_.PageDown(dc, host_.GetClientHeight(), extend, keyboardFlag);
            break;
        case VirtualKey::kEnd:
            if (!modifiers.ctrl) {
                layout_.MoveCaretEnd(extend, 0, keyboardFlag);
            } else if (extend) {
                layout_.SetCaretToEnd();
            } else {
                layout_.MoveToEnd(0);
            }
            break;
        case VirtualKey::kHome:
            if (!modifiers.ctrl) {
                layout_.MoveCaretHome(extend, 0, keyboardFlag);
            } else if (extend) {
                layout_.SetCaretToStart();
            } else {
                layout_.MoveToStart(0);
            }
            break;
        case VirtualKey::kLeft:
            layout_.MoveCaretLeft(extend, 0);
            break;
        case VirtualKey::kUp:
            layout_.MoveCaretUp(dc, extend);
            break;
        case VirtualKey::kRight:
            layout_.MoveCaretRight(extend, 0, 0);
            break;
        case VirtualKey::kDown:
            layout_.MoveCaretDown(dc, extend);
            break;
        // Delete is a recorded edit, not a caret move. It returns ahead of the shared Invalidate
        // below, but its true still makes OnKeyDown scroll to the caret.
        case VirtualKey::kDelete:
            edits_.DeleteRange(true);
            return true;
        default:
            return false;
    }
    host_.Invalidate();
    return true;
}

void EditorInput::OnMouseDown(int x, int y, bool extend) {
    // A press right of the pages starts no drag: mouseSelecting_ stays as it was and the mouse is
    // not captured.
    if (x > host_.GetPagesRightEdge()) return;
    host_.CaptureMouse(true);
    mouseSelecting_ = true;
    int handled = 0;
    layout_.HitTest(host_.GetMemoryDC(), x, y, extend ? 1 : 0,
                    Editor::IsComplexScriptKeyboard() ? 1 : 0, &handled);
    if (!extend) layout_.CollapseSelection();
    host_.RequestScrollToCaret();
    host_.Invalidate();
}

void EditorInput::OnMouseMove(int x, int y) {
    if (mouseSelecting_) {
        int handled = 0;
        layout_.HitTest(host_.GetMemoryDC(), x, y, 1, Editor::IsComplexScriptKeyboard() ? 1 : 0,
                        &handled);
        host_.RequestScrollToCaret();
        host_.Invalidate();
    }
    // This runs without a drag too, so the pointer follows the layout's resize mode while the
    // mouse only hovers.
    host_.SetPointerShape(layout_.IsObjectResizing());
}

void EditorInput::OnMouseUp() {
    mouseSelecting_ = false;
    host_.CaptureMouse(false);
    layout_.SetResizingFlag(0);
}

void EditorInput::OnDoubleClick(int x, int y) {
    int handled = 0;
    layout_.HitTest(host_.GetMemoryDC(), x, y, 0, Editor::IsComplexScriptKeyboard() ? 1 : 0,
                    &handled);
    // The object is looked up at the caret, so the hit test has to place the caret first.
    layout_.SelectObjectAtCaret();
    host_.Invalidate();
}

void EditorInput::OnFocusIn() {
    int x = 0, y = 0, height = 0, moved = 0, visible = 0;
    layout_.GetCaretPosition(&x, &y, &height, &moved, &visible, 0);
    host_.ShowTextCaret(x, y, height, visible != 0);
}

void EditorInput::OnFocusOut() {
    host_.DestroyTextCaret();
}
