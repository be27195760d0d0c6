#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "convert/HTMLConverter2.h"
#include "platform/WinTypes.h"

// The LaTeX document reader's working state and limits, and the command syntax that the
// preamble scan and the body share.

namespace LatexLimits {

// The largest file read: far beyond any document the editor writes.
constexpr int64_t kMaxSourceBytes = int64_t{1} << 24;
// Formulas and table cells one document may bring; a file asking for more fails.
constexpr int32_t kMaxFormulas = 1 << 16;
constexpr int32_t kMaxCells = 1 << 16;
// Tables inside table cells.
constexpr int kMaxTableNesting = 8;
// Rows and columns of one table; cells beyond are read and dropped.
constexpr int kMaxTableColumns = 256;
constexpr int kMaxTableRows = 4096;
// The longest option list looked for after a command: no more than a few keys.
constexpr int32_t kMaxOptionsLength = 128;
// Commands whose argument is read as text of its own, one inside another.
constexpr int kMaxCommandNesting = 32;
// Column widths taken from a table's column list, in millimetres.
constexpr int kMaxColumnMillimetres = 2000;

}  // namespace LatexLimits

struct HTMLConverter2::TeXReading {
    explicit TeXReading(std::u16string source);

    std::u16string text;
    // For each "{" the position of the "}" that closes it, -1 when none does before the end of
    // its paragraph; -1 at every other position.
    std::vector<int32_t> closingBrace;
    size_t position = 0;

    // Blanks read since the last character typed, and a paragraph break read after it: typed
    // only when something follows, so that the frame the writer puts around formulas, cells and
    // tables is not read as content.
    std::u16string pendingBlanks;
    bool pendingBreak = false;
    // The break waiting is an empty line, not a line end alone.
    bool pendingBlankLine = false;
    // The break waiting is a line end alone before the end of the body: the frame's, unless
    // text follows.
    bool pendingFrameBreak = false;

    // Tables being read, one inside the other; the text read is a cell of the innermost, where
    // "&" ends the cell and "\\\\" the row (not in the argument of a command inside the cell).
    int tableDepth = 0;
    bool inCell = false;
    // Arguments of commands read as text of their own, one inside another.
    int nesting = 0;
    // The text format the next character is typed in, as the font commands set it.
    LOGFONTW textFont{};
    COLORREF textColor = 0;
    // Numbered formulas read so far.
    int equations = 0;
    int32_t formulasLeft = LatexLimits::kMaxFormulas;
    int32_t cellsLeft = LatexLimits::kMaxCells;
    // The text ended inside a formula or a table, or asked for more than the limits allow.
    bool failed = false;
    // The preamble named a document class: a file with one must have its body begun.
    bool sawDocumentClass = false;
    // Commands type text and build tables only in the body; the title is typed once.
    bool inBody = false;
    bool typingTitle = false;

    bool AtEnd() const { return position >= text.size(); }
    char16_t Peek(size_t ahead = 0) const {
        return position + ahead < text.size() ? text[position + ahead] : char16_t{0};
    }
};

namespace latexreader {

// Blanks as TeX skips them after a command name: every unit up to U+0020.
inline bool IsSkippable(char16_t c) {
    return c <= u' ';
}

// The run of ASCII letters and digits at the position; the position moves past it.
std::u16string ReadCommandName(HTMLConverter2::TeXReading& reading);

// After a command name: the blanks, an option list in brackets and an argument group in braces,
// each list split at its commas and each entry trimmed of blanks. A bracket or brace that is not
// closed (within its paragraph, and for options within a few units) opens no list.
void ReadCommandParameters(HTMLConverter2::TeXReading& reading,
                           HTMLConverter2::TeXCommandCall* command);

// The contents of the brace group at the position, the position moving past it; false (nothing
// moves) when no closed group starts there.
bool ReadBraceGroup(HTMLConverter2::TeXReading& reading, std::u16string* contents);

// Skips the blanks and line ends at the position.
void SkipBlanksAndLineEnds(HTMLConverter2::TeXReading& reading);

// At a "%": the comment up to the end of its line, the line end and the blanks that begin the
// next line, as TeX reads them: nothing.
void SkipComment(HTMLConverter2::TeXReading& reading);

// The text up to the closing text (an escaped character is taken whole, a comment left out), the
// position moving past that; false when the text ends first.
bool CollectUntil(HTMLConverter2::TeXReading& reading, std::u16string_view closing,
                  std::u16string* collected);

// Removes what marks an equation rather than being part of it: labels, tags and the commands
// that turn its number off.
void RemoveEquationMarks(std::u16string* tex);

// The first argument, or empty.
std::u16string_view FirstArgument(const HTMLConverter2::TeXCommandCall& command);

}  // namespace latexreader
