#pragma once

struct FormulaNotation;

namespace Editor {

class FormulaObject;
class Text;

// Pasted text goes into a formula as the keys and element insertions that build the same
// expression: superscript digits become powers, vulgar fractions fractions, bars absolute
// values, look-alike Cyrillic letters Latin ones, and embedded formulas merge into the target.
// literal 1 keeps characters as characters where there is a choice; 0 turns them into
// structure.

// Replays the symbols first .. last of the source (last -1: to its end) into the target.
// 1 on success; 0 without a target or when a placeholder has no object (what was replayed
// before stays in the target). A range outside the symbols is cut to them.
int ConvertRangeToFormula(const Text& source, FormulaObject* target,
                          const FormulaNotation* notation, int literal, int first, int last);

// One character. barCount counts the vertical bars met so far (even: the next one opens an
// absolute value); symbolFont tells that the character stands in a "Symbol" or "Formula" run.
void CharToFormulaKeys(char16_t code, FormulaObject* target, const FormulaNotation* notation,
                       int literal, int* barCount, int symbolFont);

}  // namespace Editor
