#pragma once

#include <memory>
#include <string_view>

class MESequence;
struct FormulaNotation;

namespace formulatest {

// Plays keys into a formula's root row as the embedded formula hands them on. Every character
// is typed with TypeChar (style 0, with the notation); a key name in angle brackets is a
// request:
//   <L> <R> <U> <D> <H> <E>  caret left, right, up, down, home, end; <S-L> ... with Shift
//   <BS> <DEL>               Backspace, Delete
//   <NL>                     Enter
//   <5:p>                    the character p typed with style 5
//   <REC>                    function-name recognition, as before every measure
//   <I:1> <I:8:12>           an insert request of the type code, with a sub-code in hex
//   <I:12:0:2:3>             ... and the rows and the columns (a 2 x 3 matrix)
//   <TC:2:-1:-1>             a table command with its column and row
//   <LT>                     the character '<'
// The text is UTF-8, so "π" and "°" may be written as they are.
void PlayKeys(MESequence& root, std::string_view keys, const FormulaNotation* notation);

// A new root row with the keys played into it, without a notation.
std::unique_ptr<MESequence> Built(std::string_view keys);

}  // namespace formulatest
