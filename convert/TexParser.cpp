#include <algorithm>
#include <string>

#include "convert/HTMLConverter2.h"
#include "convert/TexCommand.h"
#include "convert/TexLimits.h"
#include "convert/TexPendingEdits.h"
#include "convert/TexTextOps.h"
#include "formula/row/MESymbol.h"

// The dispatch loop of the TeX formula parser: each turn strips a size modifier, finds the first
// entry of the dispatch table whose keyword begins the text and runs it; the constructs read their
// arguments through the argument protocol (TexArguments.cpp). Every parse is bounded in depth and
// in work, so that any text finishes in time linear in its length.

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
    if (const TeXCommand* command = TeXTables::Dispatch().Find(source, position))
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

// --- The actions of the parser's own entries.

int HTMLConverter2::SkipTeXCommand(std::u16string&, int32_t&, int, int) {
    return 1;
}

int HTMLConverter2::EndTeXLevel(std::u16string&, int32_t&, int, int) {
    return 1;
}

int HTMLConverter2::TypeTeXCommand(std::u16string&, int32_t&, int mode, int code) {
    if (mode != kTeXBuild) return 1;
    const auto ch = static_cast<char16_t>(code & 0xFFFF);
    for (int i = 0; i < (code >> 16 ? code >> 16 : 1); ++i) TypeTeXChar(ch);
    return 1;
}

int HTMLConverter2::InsertTeXSymbolCommand(std::u16string&, int32_t&, int mode, int code) {
    if (mode == kTeXBuild) InsertTeXSymbol(static_cast<char16_t>(code & 0xFFFF), code >> 16);
    return 1;
}

int HTMLConverter2::InsertTeXSymbolPair(std::u16string&, int32_t&, int mode, int code) {
    if (mode != kTeXBuild) return 1;
    InsertTeXSymbol(static_cast<char16_t>((code >> 16) & 0xFFFF), MESymbol::kStyleFaceByCode);
    InsertTeXSymbol(static_cast<char16_t>(code & 0xFFFF), MESymbol::kStyleFaceByCode);
    return 1;
}

// "\mathbb", "\Bbb", "\mathfrak": the first character of the argument in the letter font.
int HTMLConverter2::InsertTeXLetterFont(std::u16string& source, int32_t& position, int mode,
                                        int code) {
    const std::u16string letters = TakeTeXArgumentText(source, position);
    if (mode != kTeXBuild || letters.empty()) return 1;
    if (TeXCharLength(letters, 0) == 2) {
        // A letter beyond the letter font's codes keeps its own face.
        TypeTeXChar(letters[0]);
        TypeTeXChar(letters[1]);
    } else {
        InsertTeXSymbol(letters.front(), code);
    }
    return 1;
}

// "(" and "\langle": the opening sign, then the contents up to the closing one.
int HTMLConverter2::ParseTeXParenGroup(std::u16string& source, int32_t& position, int mode,
                                       int code) {
    if (mode == kTeXBuild) {
        if (code == 0)
            InsertTeXSymbol(u'(', MESymbol::kStyleFaceByCode);
        else
            TypeTeXChar(u'<');
    }
    const int32_t start = position;
    const int result = ParseTeXLevel(source, position, mode, TeXScope::kAll);
    if (result && mode == kTeXBlank) BlankOutRange(source, start, position - start);
    return result;
}

// "{": the contents are built in place, in the current row, without an element for the braces.
int HTMLConverter2::ParseTeXBraceGroup(std::u16string& source, int32_t& position, int mode, int) {
    const TeXArgumentSpan span = FindTeXArgument(source, position - 1);
    int32_t end = span.contentEnd;
    if (!FillTeXText(source, span.contentStart, end, mode, /*rewrite=*/true)) return 0;
    position = end + (span.end - span.contentEnd);
    return 1;
}
