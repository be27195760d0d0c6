/*
 * Drives a formula's caret by keys or clicks and reports where it stands as a CaretPath string,
 * laying out and painting between keys.
 */
#include "support/CaretWalk.h"

#include "formula/row/MESequence.h"
#include "support/ElementPrinter.h"
#include "support/KeyScript.h"
#include "support/SymbolFixture.h"

namespace formulatest {

void Repaint(MESequence& root) {
    SymbolFixture f;
    root.Measure(f.dc, f.fonts, nullptr);
    root.SetPosition(0, 0);
    root.Draw(f.dc, f.fonts, true, false);
}

std::vector<std::string> WalkPaths(MESequence& root, std::string_view keys) {
    std::vector<std::string> paths;
    // The first key already meets a formula that is laid out and painted.
    Repaint(root);
    while (!keys.empty()) {
        // One character, or one key name in angle brackets.
        const size_t end = keys.front() == '<' ? keys.find('>') + 1 : 1;
        PlayKeys(root, keys.substr(0, end), nullptr);
        Repaint(root);
        keys.remove_prefix(end);
        // One path per key, none for the starting position: "a<D>" gives two entries.
        paths.push_back(CaretPath(root));
    }
    return paths;
}

std::string HitPath(MESequence& root, int x, int y) {
    root.CaretToStart();
    root.HitTest(x, y, false);
    return CaretPath(root);
}

}  // namespace formulatest
