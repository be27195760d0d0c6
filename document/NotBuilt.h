#pragma once

namespace Editor {

// Operations of the block interface that are not built yet end the program with their name,
// so that no caller can mistake a missing operation for one that did nothing.
[[noreturn]] void NotBuilt(const char* operation);

}  // namespace Editor
