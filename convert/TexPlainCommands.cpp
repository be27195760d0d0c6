/*
 * Holds small handlers for TeX commands and the table rows that bind keywords to them. A handler
 * gets the parser's mode and the integer code of its row; it produces output only in the build
 * mode and leaves the source text and position alone. Those that use the code split it into two
 * 16-bit halves, each in its own way, so a row's code has to be packed for the handler it names.
 */
#include <vector>

#include "convert/HTMLConverter2.h"
#include "convert/TexCommand.h"
#include "formula/row/MESymbol.h"

// The entries the TeX parser answers by itself, without a construct: a keyword that ends the
// level, spacing and style commands that are skipped, a character typed, a symbol inserted. The
// symbol table's entries use the same actions.

int HTMLConverter2::SkipTeXCommand(std::u16string&, int32_t&, int, int) {
    return 1;
}

// The body does no more than SkipTeXCommand; what sets the level's end apart is the row in
// PlainCommands, the only one there with a final true.
int HTMLConverter2::EndTeXLevel(std::u16string&, int32_t&, int, int) {
    return 1;
}

// The low half is the character, the high half how often it is typed, with zero taken as once:
// 0x0003002E types three full stops, 0x0000007C one bar.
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

// Both halves are characters here, which leaves no room for a style, so it is fixed. The mask
// after the shift drops the sign bits that a first character from 0x8000 up would bring along.
int HTMLConverter2::InsertTeXSymbolPair(std::u16string&, int32_t&, int mode, int code) {
    if (mode != kTeXBuild) return 1;
    InsertTeXSymbol(static_cast<char16_t>((code >> 16) & 0xFFFF), MESymbol::kStyleFaceByCode);
    InsertTeXSymbol(static_cast<char16_t>(code & 0xFFFF), MESymbol::kStyleFaceByCode);
    return 1;
}

// The dispatch entries of these constructs, in test order (TexTables.h).
std::vector<TeXCommand> TeXTables::PlainCommands() {
    using C = HTMLConverter2;
    using B = TeXBlank;
    constexpr int kSign = MESymbol::kStyleFaceByCode;
    // Where a group lists several codes, they stand in the order of its keywords, so a keyword
    // added in the middle needs its code at the same place.
    return TeXCommandsOf({
        {{u"\\end", u"\\\\", u"&amp;"}, &C::EndTeXLevel, {}, B::kNone, true},
        {{u"\\textbf"}, &C::SkipTeXCommand, {}, B::kWord},
        {{u"\\supseteq", u"\\supset"},
         &C::InsertTeXSymbolCommand,
         {TeXSymbolCode(0x2287, kSign), TeXSymbolCode(0x2283, kSign)},
         B::kNone},
        {{u"\\infty", u"\\infin"},
         &C::InsertTeXSymbolCommand,
         {TeXSymbolCode(0x221E, kSign)},
         B::kNone},
        {{u"\\vert", u"\\mid"}, &C::TypeTeXCommand, {TeXTypeCode(u'|')}, B::kNone},
        {{u"\\leftarrow", u"\\rightarrow", u"\\leftrightarrow", u"\\Leftarrow", u"\\Rightarrow",
          u"\\Leftrightarrow", u"\\rightrightarrow", u"\\Rightrightarrow"},
         &C::InsertTeXSymbolCommand,
         {TeXSymbolCode(0x2190, kSign), TeXSymbolCode(0x2192, kSign), TeXSymbolCode(0x2194, kSign),
          TeXSymbolCode(0x21D0, kSign), TeXSymbolCode(0x21D2, kSign), TeXSymbolCode(0x21D4, kSign),
          TeXSymbolCode(0x2192, kSign), TeXSymbolCode(0x21D2, kSign)},
         B::kNone},
        {{u"\\ddots"}, &C::TypeTeXCommand, {TeXTypeCode(0x00B7, 3)}, B::kNone},
        {{u" "}, &C::SkipTeXCommand, {}, B::kNone},
        {{u"\\ ", u"~", u"\\,", u"\\;", u"\\!", u"\\qquad", u"\\quad"},
         &C::SkipTeXCommand,
         {},
         B::kNone},
        {{u"\\cdots", u"\\vdots"}, &C::TypeTeXCommand, {TeXTypeCode(0x00B7, 3)}, B::kNone},
        {{u"\\ldots", u"\\dots"}, &C::TypeTeXCommand, {TeXTypeCode(u'.', 3)}, B::kNone},
        {{u"\\colon"}, &C::TypeTeXCommand, {TeXTypeCode(u':')}, B::kNone},
        {{u"\\displaystyle", u"\\scriptstyle", u"\\hline", u"\\hfill", u"\\hfil", u"\\cases",
          u"\\bold"},
         &C::SkipTeXCommand,
         {},
         B::kWord},
    });
}
