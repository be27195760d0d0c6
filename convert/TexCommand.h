#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "convert/HTMLConverter2.h"
#include "convert/TexTables.h"

// What the blank mode overwrites after a command: its keyword and all it consumed, only what it
// consumed after the keyword, only the keyword, or nothing.
enum class TeXBlank { kAll, kArgs, kWord, kNone };

// One keyword of the TeX parser's tables and what it does. An entry that ends its level makes the
// running pass return the action's result at once.
struct TeXCommand {
    std::u16string_view keyword;
    HTMLConverter2::TeXConstruct action = nullptr;
    int code = 0;
    TeXBlank blank = TeXBlank::kNone;
    bool endsLevel = false;
};

// An ordered table of commands. A lookup answers the first entry whose keyword begins the text at
// the position, as a test of every entry in table order would, looking only at the entries that
// share the keyword's lead (its first character, or after a backslash its second). A keyword that
// ends in a control word matches only the whole word: no letter may follow it.
class TeXCommandTable {
public:
    explicit TeXCommandTable(std::vector<TeXCommand> commands);
    const TeXCommand* Find(std::u16string_view text, int32_t position) const;

private:
    static uint32_t LeadOf(std::u16string_view text);

    std::vector<TeXCommand> commands_;
    std::vector<bool> endsInWord_;
    std::unordered_map<uint32_t, std::vector<uint32_t>> byLead_;
};

// Entries that share an action and a blank policy, written as one row of a family's table: one
// code for every keyword, or one per keyword.
struct TeXCommandRow {
    std::initializer_list<std::u16string_view> keywords;
    HTMLConverter2::TeXConstruct action = nullptr;
    std::initializer_list<int> codes;
    TeXBlank blank = TeXBlank::kNone;
    bool endsLevel = false;
};
std::vector<TeXCommand> TeXCommandsOf(std::initializer_list<TeXCommandRow> rows);

// A character and its symbol style packed into one command code, for the symbol actions.
constexpr int TeXSymbolCode(char16_t ch, int style) {
    return static_cast<int>(ch) | (style << 16);
}
// A character typed count times, for the typing actions.
constexpr int TeXTypeCode(char16_t ch, int count = 1) {
    return static_cast<int>(ch) | (count << 16);
}

// Codes of the named operators: the name shown as "\mod", shown as two words ("\lim sup"), and
// no limit taken.
constexpr int kTeXShownAsMod = 1;
constexpr int kTeXShownAsTwoWords = 2;
constexpr int kTeXTakesNoLimit = 4;

// The code of "\\text": one character of text in it is that character, not an operator's name.
constexpr int kTeXTextOfItsOwn = 1;

// The rows a row with rows above and below shows besides its main row.
constexpr int kTeXRowAbove = 1;
constexpr int kTeXRowBelow = 2;

// What an environment builds around its cells.
enum class TeXFrame : int { kSystem, kLines, kMatrix, kMatrixInBrackets, kMatrixInAbs };

// A delimiter after "\left" or "\right" and the bracket shape it draws (-1: no side).
struct TeXDelimiter {
    std::u16string_view text;
    int shape = 0;
};
