#include <algorithm>
#include <string>
#include <vector>

#include "convert/HTMLConverter2.h"
#include "convert/TexCommand.h"
#include "convert/TexLimits.h"
#include "convert/TexPendingEdits.h"
#include "convert/TexTextOps.h"

// The core of the TeX formula parser, the dispatch loop: each turn strips a size modifier, finds
// the first entry of the dispatch table whose keyword begins the text and runs it, or else the
// single-symbol command there, or types the character. The loop knows the constructs only through
// those two tables, which the converter is given when it is made; the constructs read their
// arguments through the argument protocol (TexArguments.cpp), over what the core reads of the
// text here. Every parse is bounded in depth and in work, so that any text finishes in time linear
// in its length.

namespace {

// The changes of a text as the innermost held while its pass runs, however the pass ends.
class HeldEdits {
public:
    HeldEdits(TeXPendingEdits*& innermost, TeXPendingEdits& edits) : innermost_(innermost) {
        innermost_ = &edits;
    }
    ~HeldEdits() { innermost_ = innermost_->Outer(); }
    HeldEdits(const HeldEdits&) = delete;
    HeldEdits& operator=(const HeldEdits&) = delete;

private:
    TeXPendingEdits*& innermost_;
};

// The keywords that end an operand.
const TeXCommandTable& OperandStops() {
    static const TeXCommandTable table([] {
        std::vector<TeXCommand> stops;
        for (std::u16string_view keyword : {u"\\end",
                                            u"\\\\",
                                            u"&amp;",
                                            u")",
                                            u"\\rangle",
                                            u"+",
                                            u"-",
                                            u":",
                                            u"<",
                                            u">",
                                            u"=",
                                            u"\\cdot",
                                            u"\\sdot",
                                            u"&lt;",
                                            u"&gt;",
                                            u"\\pm",
                                            u"\\leqslant",
                                            u"\\leq",
                                            u"\\geqslant",
                                            u"\\geq",
                                            u"\\forall",
                                            u"\\notin",
                                            u"\\in",
                                            u"\\exists",
                                            u"\\cap",
                                            u"\\cup",
                                            u"\\vee",
                                            u"\\lor",
                                            u"\\wedge",
                                            u"\\land",
                                            u"\\approx",
                                            u"\\thickapprox",
                                            u"\\equiv",
                                            u"\\oplus",
                                            u"\\otimes",
                                            u"\\times",
                                            u"\\leftarrow",
                                            u"\\rightarrow",
                                            u"\\xleftarrow",
                                            u"\\xrightarrow",
                                            u"\\leftrightarrow",
                                            u"\\Leftarrow",
                                            u"\\Rightarrow",
                                            u"\\Leftrightarrow",
                                            u"\\longrightarrow",
                                            u"\\Longrightarrow",
                                            u"\\rightrightarrow",
                                            u"\\Rightrightarrow",
                                            u"\\to",
                                            u".",
                                            u"\\cdots",
                                            u"\\vdots",
                                            u"\\ddots",
                                            u"\\ldots",
                                            u"\\dots",
                                            u"\\colon",
                                            u"\\qquad",
                                            u"\\quad",
                                            u"\\right"})
            stops.push_back({keyword});
        return stops;
    }());
    return table;
}

}  // namespace

int HTMLConverter2::ParseTeX(std::u16string& source, int32_t& position, int mode) {
    if (texDepth_ == 0 && source.size() > static_cast<size_t>(TeXLimits::kMaxTextLength)) {
        texFault_ = TeXFault::kTooLong;
        return 0;
    }
    if (mode == kTeXOneItem)
        return ParseTeXLevel(source, position, kTeXMeasure, TeXScope::kOneItem);
    return ParseTeXLevel(source, position, mode, TeXScope::kAll);
}

int HTMLConverter2::ParseTeXLevel(std::u16string& source, int32_t& position, int mode,
                                  TeXScope scope) {
    if (texDepth_ == 0) {
        // A parse begins: its work is bounded by the length of its text.
        texFault_ = TeXFault::kNone;
        texWorkLeft_ = TeXLimits::kBaseWork +
                       TeXLimits::kWorkPerCharacter * static_cast<int64_t>(source.size());
    }
    if (position < 0 || texFault_ != TeXFault::kNone) return 0;
    if (static_cast<size_t>(position) >= source.size()) return 1;
    if (texDepth_ >= TeXLimits::kMaxNesting) {
        texFault_ = TeXFault::kTooDeep;
        return 0;
    }
    if (mode != kTeXPrepare || PendingTeXEdits(source.data()))
        return RunTeXLevel(source, position, mode, scope);
    // The pass over this text begins: its changes are made once it ends.
    TeXPendingEdits edits(source, texPendingEdits_);
    int result = 0;
    {
        const HeldEdits held(texPendingEdits_, edits);
        result = RunTeXLevel(source, position, mode, scope);
    }
    edits.Apply(source, position);
    return result;
}

int HTMLConverter2::RunTeXLevel(std::u16string& source, int32_t& position, int mode,
                                TeXScope scope) {
    ++texDepth_;
    int result = 1;
    for (;;) {
        if (scope == TeXScope::kOperand && BeginsWithOperandStop(source, position)) break;
        bool ended = false;
        result = ParseTeXTurn(source, position, mode, &ended);
        if (!result || ended || scope == TeXScope::kOneItem) break;
        if (static_cast<size_t>(position) >= source.size()) break;
    }
    --texDepth_;
    return result;
}

int HTMLConverter2::ParseTeXTurn(std::u16string& source, int32_t& position, int mode, bool* ended) {
    if (!SpendTeXWork(1)) return 0;
    StripTeXSizeModifier(source, position, mode);
    if (static_cast<size_t>(position) >= source.size()) return 1;
    if (IsBareCellSeparator(source, position)) {
        // Ends the cell, as the escaped separator does.
        ++position;
        *ended = true;
        return 1;
    }
    if (const TeXCommand* command = texDispatch_.Find(source, position))
        return RunTeXCommand(*command, source, position, mode, ended);
    return ParseTeXSymbol(source, position, mode);
}

int HTMLConverter2::RunTeXCommand(const TeXCommand& command, std::u16string& source,
                                  int32_t& position, int mode, bool* ended) {
    const int32_t start = position;
    const auto keywordLength = static_cast<int32_t>(command.keyword.size());
    position += keywordLength;
    const int result = (this->*command.action)(source, position, mode, command.code);
    if (result && mode == kTeXBlank) {
        switch (command.blank) {
            case TeXBlank::kAll:
                BlankOutRange(source, start, position - start);
                break;
            case TeXBlank::kArgs:
                BlankOutRange(source, start + keywordLength, position - start - keywordLength);
                break;
            case TeXBlank::kWord:
                BlankOutRange(source, start, keywordLength);
                break;
            case TeXBlank::kNone:
                break;
        }
    }
    if (command.endsLevel) *ended = true;
    return result;
}

bool HTMLConverter2::SpendTeXWork(int64_t units) {
    if (texFault_ != TeXFault::kNone) return false;
    texWorkLeft_ -= units;
    if (texWorkLeft_ >= 0) return true;
    texFault_ = TeXFault::kOverBudget;
    return false;
}

int HTMLConverter2::ParseAndBlank(std::u16string& source, int32_t& position, int mode) {
    const int32_t start = position;
    const int result = ParseTeX(source, position, mode);
    if (result && mode == kTeXBlank) BlankOutRange(source, start, position - start);
    return result;
}

int HTMLConverter2::ParseTeXSymbol(std::u16string& source, int32_t& position, int mode) {
    if (position < 0 || static_cast<size_t>(position) >= source.size()) return 1;
    if (const TeXCommand* command = texSymbols_.Find(source, position)) {
        bool ended = false;
        return RunTeXCommand(*command, source, position, mode, &ended);
    }
    const int32_t length = TeXCharLength(source, position);
    for (int32_t i = 0; i < length; ++i) {
        if (mode == kTeXBuild) TypeTeXChar(source[static_cast<size_t>(position)]);
        ++position;
    }
    return 1;
}

// --- Reading the text: what the dispatch and the argument protocol ask of it.

bool HTMLConverter2::IsBareCellSeparator(std::u16string_view source, int32_t position) const {
    if (texEnvironmentDepth_ == 0 || !TeXStartsWithAt(source, position, u"&")) return false;
    for (std::u16string_view escape : {u"&amp;", u"&lt;", u"&gt;"})
        if (TeXStartsWithAt(source, position, escape)) return false;
    return true;
}

bool HTMLConverter2::BeginsWithOperandStop(std::u16string_view source, int32_t position) const {
    if (IsBareCellSeparator(source, position)) return true;
    // A size modifier goes with the delimiter it sizes: "\\bigr)" ends an operand as ")" does,
    // and so does the right delimiter "\\r" that the prepare pass makes of it.
    if (const auto modifier = static_cast<int32_t>(TeXSizeModifierAt(source, position))) {
        return TeXStartsWithAt(source, position + modifier, u"r") ||
               BeginsWithOperandStop(source, position + modifier);
    }
    if (TeXWordAt(source, position, u"\\r")) return true;
    if (!OperandStops().Find(source, position)) return false;
    // A construct that overwrites its own keyword in the blank mode hides the stop that keyword
    // begins with from the search: "\int" is no "\in", "\cap" with limits no "\cap".
    const TeXCommand* command = texDispatch_.Find(source, position);
    return !command || command->blank == TeXBlank::kArgs || command->blank == TeXBlank::kNone;
}

HTMLConverter2::TeXArgumentSpan HTMLConverter2::FindTeXArgument(std::u16string_view source,
                                                                int32_t position) {
    const auto size = static_cast<int32_t>(source.size());
    TeXArgumentSpan span;
    span.contentStart = span.contentEnd = span.end = position;
    int32_t i = std::max(position, 0);
    while (i < size && source[static_cast<size_t>(i)] == u' ') ++i;
    if (i >= size) return span;
    if (source[static_cast<size_t>(i)] != u'{') {
        span.kind = TeXArgumentSpan::kItem;
        span.contentStart = span.contentEnd = span.end = i;
        return span;
    }
    span.kind = TeXArgumentSpan::kGroup;
    int depth = 1;
    int32_t j = i + 1;
    for (; j < size; ++j) {
        const char16_t ch = source[static_cast<size_t>(j)];
        if (ch == u'{')
            ++depth;
        else if (ch == u'}' && --depth == 0)
            break;
    }
    SpendTeXWork(j - i);
    if (j >= size) {
        // Unbalanced: the rest of the text is an empty group.
        span.contentStart = span.contentEnd = span.end = size;
        return span;
    }
    span.contentStart = i + 1;
    span.contentEnd = j;
    span.end = j + 1;
    return span;
}
