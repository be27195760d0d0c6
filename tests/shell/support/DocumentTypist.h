#pragma once

#include <string>
#include <string_view>

#include "platform/LogFont.h"
#include "platform/WinTypes.h"

namespace Editor {
class Layout;
}

namespace shelltest {

// Types into one layout (the document or a table cell) at its caret through the document model's
// editing calls, as the editing window makes them.
class DocumentTypist {
public:
    explicit DocumentTypist(Editor::Layout& layout) : layout_(layout) {}

    void Type(std::string_view utf8);
    void Enter();
    // The font and colour of what is typed next.
    void Font(const LOGFONTW& font, COLORREF color);
    // A formula at the caret with the keys typed into it (key names as the formula tests write
    // them); the caret then leaves it to the right.
    bool Formula(std::string_view keys);
    // A formula on a line of its own with its number at the right, as the numbered formula
    // command makes it; the caret then stands at the start of the paragraph after it.
    bool NumberedFormula(std::string_view keys);
    // The picture file, shown zoom times its size, as the picture command inserts it.
    bool Picture(const std::u16string& path, double zoom);

private:
    bool LeaveObject();

    Editor::Layout& layout_;
};

}  // namespace shelltest
