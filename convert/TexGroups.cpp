#include <vector>

#include "convert/HTMLConverter2.h"
#include "convert/TexCommand.h"
#include "formula/row/MESymbol.h"

// The groups that build no element of their own: parentheses and angle brackets, whose closing
// sign ends the level of their contents, and braces.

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

// The dispatch entries of these constructs, in test order (TexTables.h).
std::vector<TeXCommand> TeXTables::GroupCommands() {
    using C = HTMLConverter2;
    using B = TeXBlank;
    constexpr int kSign = MESymbol::kStyleFaceByCode;
    return TeXCommandsOf({
        {{u"("}, &C::ParseTeXParenGroup, {0}, B::kAll},
        {{u"\\langle"}, &C::ParseTeXParenGroup, {1}, B::kAll},
        {{u")"}, &C::InsertTeXSymbolCommand, {TeXSymbolCode(u')', kSign)}, B::kNone, true},
        {{u"\\rangle"}, &C::TypeTeXCommand, {TeXTypeCode(u'>')}, B::kNone, true},
        {{u"{"}, &C::ParseTeXBraceGroup, {}, B::kAll},
    });
}
