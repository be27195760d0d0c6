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
// A compound element prints as its record tag and its parts in storage order, "F(S[a],S[b])";
// brackets, vectors, arrows and stacked rows add their kind or style word and big operators
// their style word in hexadecimal, "B30(S[a])", "u8F(S[k,=,1],S[n],S[])", a system its form,
// "E0(S[a],S[b])"; a logarithm with its base before the name adds "d", and the other named
// functions their name, T"sin"(P(S[]),S[x]). A grid separates its rows with ";",
// "M(S[a],S[b];S[c],S[d])". The caret path continues into the part
// its caret names, and the row before it then shows no "|": "S[a,F(S[b|],S[c])]" has the caret
// after b in the numerator, "S[a|F(S[b],S[c])]" before the fraction. Any other element prints as
// "?<type>".
std::string PrintElement(const MEObject& element);

// The caret path from a root row as numbers: each row's caret index, and after it the part
// number of the compound element the path enters there. "1/2/0": caret index 1 in the root,
// part 2 of the element there, index 0 in that part. A part that is an element itself (the
// power of a function) adds its own part number, or "/0" when the caret stands before it.
std::string CaretPath(const MEObject& root);

// The element's place and extent: "x,y widthxascent+descent".
std::string Box(const MEObject& element);

}  // namespace formulatest
