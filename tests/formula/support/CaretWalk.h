#pragma once

#include <string>
#include <string_view>
#include <vector>

class MESequence;

namespace formulatest {

// What the editor does after every key: lays the formula out and paints it, which sends every
// element the caret has left back to its start.
void Repaint(MESequence& root);

// Plays the keys (a key script, see KeyScript.h) one key at a time, repainting after each, and
// answers the caret path (CaretPath) after each key.
std::vector<std::string> WalkPaths(MESequence& root, std::string_view keys);

// The caret path after a click at the point, with the formula's carets at their start before.
std::string HitPath(MESequence& root, int x, int y);

}  // namespace formulatest
