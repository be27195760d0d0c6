#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "LayoutKit.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "platform/DeviceContext.h"
#include "platform/KeyboardService.h"

namespace documenttest {

// Key scripts for caret tests, run on a layout as the editing window would call it. Keys are
// separated by blanks; "S-" in front extends the selection:
//   Left Right Up Down Home End   caret moves (Home and End visual where the keyboard asks)
//   LHome LEnd                    logical Home and End
//   Click:x,y                     a hit test at (x, y) (S-Click extends)
//   Type:c Enter BS Del           typing and deletion through the layout, then a relayout
// The keyboard's direction is the installed keyboard service's. With paint set the whole
// layout is drawn after every key; results must not depend on it.
std::string RunKeys(Editor::Layout& layout, DeviceContext& dc, std::string_view keys,
                    bool paint = false);

// The caret block's caret as "c5", with " a3" for an anchor elsewhere, " end" when it shows at
// the end of a wrapped line, " obj" while an object is active.
std::string CaretState(const Editor::Layout& layout);

// Draws the whole layout at its origin with the caret shown and the selection in mode 0.
void PaintLayout(Editor::Layout& layout, DeviceContext& dc);

// Makes the block the layout's only block (caret and anchor in it) and lays the layout out.
template <typename Block>
Block* AdoptOnly(Editor::Layout& layout, std::unique_ptr<Block> block, DeviceContext& dc) {
    Block* raw = block.get();
    layout.Clear();
    layout.PushElement(std::move(block));
    layout.SetCaretElement(0);
    layout.SetAnchor(0);
    layout.Recalc(&dc, 0, 0, 0);
    return raw;
}

// A fixture for caret tests: blocks laid out with the fake script engine as the only block of a
// fresh layout, and a keyboard service whose language the test chooses.
class CaretTest : public FakeLayoutTest {
protected:
    CaretTest() { SetKeyboardService(&keyboard); }
    ~CaretTest() override { SetKeyboardService(nullptr); }

    LayoutText* Place(std::string_view spec, int width, int rtl = 0) {
        owner = MakeOwner(0, 0, 0, 0, rtl);
        return AdoptOnly(*owner, std::make_unique<LayoutText>(owner.get(), spec, width, TestFont()),
                         dc);
    }
    void SetKeyboardRtl(int rtl) {
        keyboard.SetPrimaryLanguage(rtl ? KeyboardService::kHebrew : KeyboardService::kEnglish);
    }

    FixedKeyboardService keyboard;
};

}  // namespace documenttest
