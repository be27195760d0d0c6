#pragma once

#include <functional>
#include <optional>

#include "formula/interface/MEObjectParameter.h"

class DeviceContext;
class RecordedEdits;

namespace Editor {
class Layout;
}

// Virtual key codes of the keys the editing window handles itself.
namespace VirtualKey {
constexpr int kPageUp = 0x21;
constexpr int kPageDown = 0x22;
constexpr int kEnd = 0x23;
constexpr int kHome = 0x24;
constexpr int kLeft = 0x25;
constexpr int kUp = 0x26;
constexpr int kRight = 0x27;
constexpr int kDown = 0x28;
constexpr int kDelete = 0x2E;
// The key that types the asterisk operator with Ctrl.
constexpr int kAsterisk = 0x2A;
}  // namespace VirtualKey

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// The asterisk operator that Ctrl with '*' types, in the operator symbol style.
constexpr char16_t kAsteriskOperator = 0x2217;
constexpr int kOperatorStyle = 6;

// The Greek letter of the letter key held down with Alt and Shift (capital) or Alt and Ctrl
// (small), as a formula symbol; none when no such keys are down.
std::optional<MEObjectParameter> GreekLetterOfKeys(KeyModifiers modifiers,
                                                   const std::function<bool(int)>& isKeyDown);

// What the input handling needs of the editing window around the document.
class InputHost {
public:
    virtual ~InputHost() = default;

    // Above 0 while a journal replay runs: nothing typed reaches the document then.
    virtual int GetReplayState() const = 0;
    virtual int GetPauseAfterStep() const = 0;
    // A key press during a paused replay lets it go on.
    virtual void ResumeReplay() = 0;
    // The back buffer's device context, in which the layout measures.
    virtual DeviceContext* GetMemoryDC() = 0;
    virtual int GetClientHeight() const = 0;
    // The window x right of which no page lies.
    virtual int GetPagesRightEdge() const = 0;
    // Whether the key with the virtual code is held down now.
    virtual bool IsKeyDown(int virtualKey) const = 0;
    virtual void RequestScrollToCaret() = 0;
    virtual void Invalidate() = 0;
    virtual void CaptureMouse(bool capture) = 0;
    // The pointer for the layout's resize mode: 0 arrow, 1 diagonal, 2 horizontal, 3 vertical.
    virtual void SetPointerShape(int resizeMode) = 0;
    virtual void ShowTextCaret(int x, int y, int height, bool visible) = 0;
    virtual void DestroyTextCaret() = 0;
    // A formula element inserted as the insert commands insert it.
    virtual void InsertFormulaElement(const MEObjectParameter& element) = 0;
};

// Turns characters, navigation keys, clicks and drags into caret moves of the root layout or
// into recorded edits.
class EditorInput {
public:
    EditorInput(Editor::Layout& layout, RecordedEdits& edits, InputHost& host);

    void OnChar(char16_t ch);
    void OnKeyDown(int virtualKey, KeyModifiers modifiers);
    void OnMouseDown(int x, int y, bool extend);
    void OnMouseMove(int x, int y);
    void OnMouseUp();
    void OnDoubleClick(int x, int y);
    void OnFocusIn();
    void OnFocusOut();

    bool IsMouseSelecting() const { return mouseSelecting_; }

private:
    // Enter where the layout refuses a split moves the rest of the line into a new paragraph.
    void SplitLineAfterRefusedEnter();
    void InsertGreekLetter(KeyModifiers modifiers);
    // The navigation keys; false for any other key.
    bool Navigate(int virtualKey, KeyModifiers modifiers, int keyboardFlag);

    Editor::Layout& layout_;
    RecordedEdits& edits_;
    InputHost& host_;
    bool mouseSelecting_ = false;
};
