#include "document/NotBuilt.h"
#include "document/Text.h"

// Paragraph block operations still to be built: find and compare.

namespace Editor {

bool Text::Find(const Text*, int, int, int, int, const std::string&) {
    NotBuilt("Text::Find");
}

bool Text::IsEqualTo(const LayoutElement*, int) const {
    NotBuilt("Text::IsEqualTo");
}

}  // namespace Editor
