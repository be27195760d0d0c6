/*
 * Names the operation on stderr and aborts without unwinding, so no destructors run.
 */
#include "document/NotBuilt.h"

#include <cstdio>
#include <cstdlib>

namespace Editor {

void NotBuilt(const char* operation) {
    std::fprintf(stderr, "velmora: %s is not built yet\n", operation);
    std::abort();
}

}  // namespace Editor
