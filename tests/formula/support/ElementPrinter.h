#pragma once

#include <string>

class MEObject;

namespace formulatest {

// A compact one-line form of an element tree for test expectations. A symbol prints as its
// character, followed by {style} when the style is not 0 ("x", "p{5}", "{9}" for a square
// without code); a line break prints as "\r".
std::string PrintElement(const MEObject& element);

}  // namespace formulatest
