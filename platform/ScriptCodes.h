#pragma once

#include <cstdint>

// Our own numbering of scripts, as the script field of the analysis word stores it (and the
// layout cache of a document with it). 0 is the undefined script; the numbers of the table
// never change, new scripts are only appended. A number outside the table is unknown: the text
// keeps its direction and level, and the engine derives the script from the characters again.
namespace ScriptCodes {

constexpr int kUndefined = 0;

// The ISO 15924 tag of a script number, packed as four bytes 'L','a','t','n' -> 0x4C61746E;
// 0 for the undefined script and for unknown numbers.
uint32_t Tag(int script);
// The number of an ISO 15924 tag; kUndefined when the table does not hold it.
int FromTag(uint32_t tag);
bool IsKnown(int script);

}  // namespace ScriptCodes
