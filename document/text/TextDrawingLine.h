#pragma once

#include <vector>

#include "document/flow/Text.h"
#include "document/flow/TextLayoutPass.h"

// The runs of one laid-out line as drawing, the caret and the hit test see them, and their
// shaping; private to the files of those three.

namespace Editor {

struct Text::LineRun {
    TRunInfo* node = nullptr;
    // Logical position of its first symbol, and its length in symbols.
    int start = 0;
    int length = 0;
    // The analysis' right-to-left bit.
    bool rtl = false;
    // A placeholder's run; object is null when the chain lacks the object.
    bool placeholder = false;
    ExtObject* object = nullptr;
    // Pixels; -1 until measured.
    int width = -1;

    int End() const { return start + length; }
};

// Shapes runs of lines with the layout's own shaping, over a copy of the symbols around them
// within their paragraph (bounded, so that a paragraph of any length costs the same).
class LineShaper {
public:
    LineShaper(Text& text, DeviceContext& dc);

    // Makes the copy cover the positions [from, to).
    void Cover(int from, int to);
    // Shapes a text run (its width is stored in it); null on a shaping failure. The glyphs stay
    // valid until the next call.
    const ShapedRun* Shape(Text::LineRun& run);
    // The width of every run: an object's width, a text run's shaped width; false on a shaping
    // failure.
    bool Measure(std::vector<Text::LineRun>& runs);
    // The x of each character boundary 0 .. length of the run shaped last, from its left edge
    // (ScriptCPtoX of the leading edges).
    const std::vector<int>& Edges(const Text::LineRun& run);

private:
    Text& text_;
    TextLayoutPass pass_;
    std::vector<int> edges_;
};

// An object's width as the line takes it.
int ObjectWidthOnLine(const ExtObject& object);

}  // namespace Editor
