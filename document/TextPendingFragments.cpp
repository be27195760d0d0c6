#include "document/NotBuilt.h"
#include "document/Text.h"

// Paragraph block operations still to be built: copying and pasting fragments.

namespace Editor {

void Text::CopySelection(Layout*, int) {
    NotBuilt("Text::CopySelection");
}

void Text::CopyFrom(const LayoutElement*, int) {
    NotBuilt("Text::CopyFrom");
}

int Text::InsertFragment(FragmentInsertParams) {
    NotBuilt("Text::InsertFragment");
}

void Text::SplitStyleAt(int) {
    NotBuilt("Text::SplitStyleAt");
}

std::unique_ptr<Text> Text::SplitAt(int) {
    NotBuilt("Text::SplitAt");
}

}  // namespace Editor
