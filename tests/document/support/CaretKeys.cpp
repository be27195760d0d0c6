/*
 * Plays a script of key names, separated by blanks, on a Layout and answers with a short
 * description of the caret. RunKeys hands each word to Key, which turns it into one Layout call,
 * and can paint after every key; CaretState then reads the block that holds the caret.
 */
#include "CaretKeys.h"

#include <limits>
#include <sstream>
#include <stdexcept>

#include "document/flow/ExtObject.h"

namespace documenttest {

namespace {

// Half the int range, which leaves room to add a coordinate without overflow.
constexpr int kNoLimit = std::numeric_limits<int>::max() / 2;

void Key(Editor::Layout& layout, DeviceContext& dc, std::string key) {
    const int kbRTL = Editor::IsComplexScriptKeyboard() ? 1 : 0;
    int extend = 0;
    // The prefix is cut off before the name is matched, so it also works with clicks:
    // "S-Click:12,30" extends the selection.
    if (key.rfind("S-", 0) == 0) {
        extend = 1;
        key = key.substr(2);
    }
    if (key == "Left") {
        layout.MoveCaretLeft(extend, 0);
    } else if (key == "Right") {
        layout.MoveCaretRight(extend, 0, 0);
    } else if (key == "Up") {
        layout.MoveCaretUp(&dc, extend);
    } else if (key == "Down") {
        layout.MoveCaretDown(&dc, extend);
    } else if (key == "Home" || key == "LHome") {
        layout.MoveCaretHome(extend, key == "LHome" ? 1 : 0, kbRTL);
    } else if (key == "End" || key == "LEnd") {
        layout.MoveCaretEnd(extend, key == "LEnd" ? 1 : 0, kbRTL);
    } else if (key.rfind("Click:", 0) == 0) {
        const size_t comma = key.find(',');
        // For "Click:12,30" the comma is at 8, so two characters from position 6 give 12, and the
        // rest gives 30.
        const int x = std::stoi(key.substr(6, comma - 6));
        const int y = std::stoi(key.substr(comma + 1));
        layout.HitTest(&dc, x, y, extend, kbRTL, nullptr);
    } else if (key.rfind("Type:", 0) == 0 || key == "Enter" || key == "BS" || key == "Del") {
        if (key == "Enter") {
            int handled = 0;
            layout.NewParagraph(&handled, 0, nullptr);
        } else if (key == "BS") {
            layout.Backspace(nullptr, nullptr);
        } else if (key == "Del") {
            layout.Delete(nullptr, nullptr);
        } else {
            // Only the first character after the colon is typed: "Type:ab" types a.
            layout.TypeChar(static_cast<char16_t>(key[5]), 0, 0, 0, nullptr, nullptr);
        }
        // Edits are laid out again at once, so that the next key or paint works on current lines.
        layout.Recalc(&dc, layout.GetX(), layout.GetY(), 0);
    } else {
        throw std::invalid_argument("unknown key: " + key);
    }
}

}  // namespace

std::string RunKeys(Editor::Layout& layout, DeviceContext& dc, std::string_view keys, bool paint) {
    std::istringstream in{std::string(keys)};
    std::string key;
    while (in >> key) {
        Key(layout, dc, key);
        if (paint) PaintLayout(layout, dc);
    }
    return CaretState(layout);
}

std::string CaretState(const Editor::Layout& layout) {
    const auto* block = layout.GetElement(layout.GetCaretElement());
    // For example "c3 a1 end": caret 3, anchor 1, caret at a line end.
    std::string out = "c" + std::to_string(block->GetCaret());
    if (block->GetAnchor() != block->GetCaret()) out += " a" + std::to_string(block->GetAnchor());
    if (const auto* text = dynamic_cast<const Editor::Text*>(block)) {
        if (text->IsCaretAtLineEnd()) out += " end";
        if (text->GetActiveObjectRaw()) out += " obj";
    }
    return out;
}

void PaintLayout(Editor::Layout& layout, DeviceContext& dc) {
    Editor::Layout::DrawProgress progress;
    layout.Draw(&dc, layout.GetX(), layout.GetY(), kNoLimit, kNoLimit, 1, 0, 0, &progress, 0,
                nullptr);
}

}  // namespace documenttest
