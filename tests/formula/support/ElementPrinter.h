#pragma once

#include <string>

class MEObject;

namespace formulatest {

// A compact one-line form of an element tree for test expectations.
//
// A symbol prints as its character, followed by {style} when the style is not 0 ("x", "p{5}",
// "{9}" for a square without code); a line break prints as "\r".
//
// A row prints as S[...] with its children separated by commas. Along the caret path the caret
// is shown as "|" before the child at its index (or at the end), and the anchor, where it
// differs, as "^": "S[^a,b|]" is a row of a and b, both selected, the caret after b.
//
// A compound element is meant to print as its letter and its parts in storage order,
// "F(S[a],S[b])", the caret path continuing into the part its caret names; each compound class
// adds its form in Print() when it arrives. Until then an element without a form prints as
// "?<type>".
std::string PrintElement(const MEObject& element);

}  // namespace formulatest
