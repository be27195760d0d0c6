#include "document/NotBuilt.h"
#include "document/Table.h"

// Operations of the table block still to be built.

namespace Editor {

int Table::Save(RecordWriter&, int, const PageSetup*, int) {
    NotBuilt("Table::Save");
}

int Table::Load(RecordReader&, const std::u16string&, int*, int, PageSetup*) {
    NotBuilt("Table::Load");
}

}  // namespace Editor
