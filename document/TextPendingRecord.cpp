#include "document/NotBuilt.h"
#include "document/Text.h"

// Paragraph block operations still to be built: the paragraph record.

namespace Editor {

int Text::Save(RecordWriter&, int, const PageSetup*, int) {
    NotBuilt("Text::Save");
}

int Text::Load(RecordReader&, const std::u16string&, int*, int, PageSetup*) {
    NotBuilt("Text::Load");
}

}  // namespace Editor
