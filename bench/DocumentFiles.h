#pragma once

#include <string>

namespace Editor {
class Layout;
}

namespace benchdoc {

// Fills an empty document to a size (pages, rows).
using DocumentFill = void (*)(Editor::Layout& layout, int size);

// The native file "<name>-<size>.zdm" of the document that fill makes at that size, saved as the
// editing window saves it, made at the first request; empty when it could not be saved. The files
// go to a scratch folder of the run, removed at its end, or, when VELMORA_BENCH_DOCUMENTS names a
// folder, stay there for the program itself to open (measured from outside).
std::string DocumentFile(const std::string& name, DocumentFill fill, int size);

}  // namespace benchdoc
