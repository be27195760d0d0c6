#include <vector>

#include "convert/TexCommand.h"
#include "formula/interface/ElementType.h"
#include "formula/row/MESymbol.h"

// The dispatch table of the parse loop, in test order: a keyword comes before every shorter
// keyword that begins it.

namespace {

using C = HTMLConverter2;
using B = TeXBlank;
constexpr int kSign = MESymbol::kStyleFaceByCode;

struct Row {
    std::initializer_list<std::u16string_view> keywords;
    C::TeXConstruct action;
    // One code for every keyword of the row, or one per keyword.
    std::initializer_list<int> codes;
    B blank;
    bool endsLevel = false;
};

std::vector<TeXCommand> Flatten(std::initializer_list<Row> rows) {
    std::vector<TeXCommand> commands;
    for (const Row& row : rows) {
        size_t i = 0;
        for (std::u16string_view keyword : row.keywords) {
            int code = 0;
            if (row.codes.size() == row.keywords.size())
                code = row.codes.begin()[i];
            else if (row.codes.size() == 1)
                code = *row.codes.begin();
            commands.push_back({keyword, row.action, code, row.blank, row.endsLevel});
            ++i;
        }
    }
    return commands;
}

}  // namespace

const TeXCommandTable& TeXTables::Dispatch() {
    static const TeXCommandTable table(Flatten({
        {{u"\\begin"}, &C::ParseTeXEnvironment, {}, B::kArgs},
        {{u"\\end", u"\\\\", u"&amp;"}, &C::EndTeXLevel, {}, B::kNone, true},
        {{u"\\operatorname", u"\\mathop", u"\\mathbf", u"\\mathrm", u"\\mbox", u"\\textrm"},
         &C::ParseTeXOperatorName,
         {},
         B::kArgs},
        {{u"\\textbf"}, &C::SkipTeXCommand, {}, B::kWord},
        {{u"\\text"}, &C::ParseTeXOperatorName, {kTeXTextOfItsOwn}, B::kArgs},
        {{u"\\max", u"\\min", u"\\det", u"\\deg", u"\\arg", u"\\exp", u"\\dim", u"\\ker", u"\\hom",
          u"\\Pr", u"\\mod", u"\\bmod", u"\\pmod"},
         &C::ParseTeXNamedOperator,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kTeXShownAsMod, kTeXShownAsMod},
         B::kArgs},
        {{u"\\supseteq", u"\\supset"},
         &C::InsertTeXSymbolCommand,
         {TeXSymbolCode(0x2287, kSign), TeXSymbolCode(0x2283, kSign)},
         B::kNone},
        {{u"\\sup"}, &C::ParseTeXNamedOperator, {0}, B::kArgs},
        {{u"\\infty", u"\\infin"},
         &C::InsertTeXSymbolCommand,
         {TeXSymbolCode(0x221E, kSign)},
         B::kNone},
        {{u"\\inf", u"\\limsup", u"\\liminf", u"\\sinh", u"\\cosh", u"\\tanh", u"\\coth"},
         &C::ParseTeXNamedOperator,
         {0, kTeXShownAsTwoWords, kTeXShownAsTwoWords, kTeXTakesNoLimit, kTeXTakesNoLimit,
          kTeXTakesNoLimit, kTeXTakesNoLimit},
         B::kArgs},
        {{u"\\sin", u"\\cos", u"\\tan", u"\\cot", u"\\sec", u"\\csc", u"\\arcsin", u"\\arccos",
          u"\\arctan", u"\\arccot", u"\\arcsec", u"\\arccsc"},
         &C::ParseTeXFunction,
         {ElementType::kSin, ElementType::kCos, ElementType::kTan, ElementType::kCot,
          ElementType::kSec, ElementType::kCosec, ElementType::kArcsin, ElementType::kArccos,
          ElementType::kArctan, ElementType::kArccot, ElementType::kArcsec, ElementType::kArccsc},
         B::kArgs},
        {{u"\\vert", u"\\mid"}, &C::TypeTeXCommand, {TeXTypeCode(u'|')}, B::kNone},
        {{u"\\xleftarrow", u"\\xrightarrow", u"\\uparrow", u"\\downarrow"},
         &C::ParseTeXArrow,
         {1, 2, 20, 24},
         B::kArgs},
        {{u"\\leftarrow", u"\\rightarrow", u"\\leftrightarrow", u"\\Leftarrow", u"\\Rightarrow",
          u"\\Leftrightarrow", u"\\rightrightarrow", u"\\Rightrightarrow"},
         &C::InsertTeXSymbolCommand,
         {TeXSymbolCode(0x2190, kSign), TeXSymbolCode(0x2192, kSign), TeXSymbolCode(0x2194, kSign),
          TeXSymbolCode(0x21D0, kSign), TeXSymbolCode(0x21D2, kSign), TeXSymbolCode(0x21D4, kSign),
          TeXSymbolCode(0x2192, kSign), TeXSymbolCode(0x21D2, kSign)},
         B::kNone},
        {{u"\\left"}, &C::ParseTeXLeftDelimiter, {}, B::kArgs},
        {{u"\\right"}, &C::ParseTeXRightDelimiter, {}, B::kArgs, true},
        {{u"("}, &C::ParseTeXParenGroup, {0}, B::kAll},
        {{u"\\langle"}, &C::ParseTeXParenGroup, {1}, B::kAll},
        {{u")"}, &C::InsertTeXSymbolCommand, {TeXSymbolCode(u')', kSign)}, B::kNone, true},
        {{u"\\rangle"}, &C::TypeTeXCommand, {TeXTypeCode(u'>')}, B::kNone, true},
        {{u"\\frac", u"\\dfrac", u"\\tfrac", u"\\cfrac"}, &C::ParseTeXFraction, {}, B::kAll},
        {{u"\\binom", u"\\dbinom", u"\\tbinom"}, &C::ParseTeXBinomial, {}, B::kArgs},
        {{u"\\limits_", u"_"}, &C::ParseTeXScript, {ElementType::kIndex}, B::kAll},
        {{u"\\int", u"\\iint", u"\\iiint", u"\\oint"},
         &C::ParseTeXIntegral,
         {0, 0x10, 0x20, 0x40},
         B::kAll},
        {{u"\\limits^"}, &C::ParseTeXScript, {ElementType::kPower}, B::kAll},
        {{u"\\lim"}, &C::ParseTeXLimit, {}, B::kAll},
        {{u"\\log"}, &C::ParseTeXLog, {}, B::kAll},
        {{u"\\lg", u"\\ln"}, &C::ParseTeXFunction, {ElementType::kLog, ElementType::kLn}, B::kAll},
        {{u"^\\circ"}, &C::InsertTeXDegree, {}, B::kAll},
        {{u"'", u"\\prime"}, &C::ParseTeXPrimes, {}, B::kNone},
        {{u"^"}, &C::ParseTeXScript, {ElementType::kPower}, B::kAll},
        {{u"\\sum"}, &C::ParseTeXSum, {}, B::kAll},
        {{u"\\prod", u"\\cap", u"\\cup"}, &C::ParseTeXBigOperator, {0, 0x30, 0x10}, B::kAll},
        {{u"\\sqrt"}, &C::ParseTeXRoot, {}, B::kAll},
        {{u"\\overset", u"\\stackrel", u"\\underset"},
         &C::ParseTeXAnnotation,
         {kTeXRowAbove, kTeXRowAbove, kTeXRowBelow},
         B::kAll},
        {{u"\\vec", u"\\overrightarrow", u"\\overleftarrow", u"\\overline", u"\\bar",
          u"\\underline", u"\\hat", u"\\widehat", u"\\tilde"},
         &C::ParseTeXAccent,
         {0, 0, 1, 3, 3, 0x43, 7, 7, 5},
         B::kAll},
        {{u"\\overbrace", u"\\underbrace"}, &C::ParseTeXBrace, {8, 0x48}, B::kAll},
        {{u"\\dddot"}, &C::ParseTeXAccent, {11}, B::kAll},
        {{u"\\ddots"}, &C::TypeTeXCommand, {TeXTypeCode(0x00B7, 3)}, B::kNone},
        {{u"\\ddot"}, &C::ParseTeXAccent, {10}, B::kAll},
        {{u"\\mathcal"}, &C::ParseTeXCalligraphic, {}, B::kNone},
        {{u" "}, &C::SkipTeXCommand, {}, B::kNone},
        {{u"\\ ", u"~", u"\\,", u"\\;", u"\\!", u"\\qquad", u"\\quad"},
         &C::SkipTeXCommand,
         {},
         B::kNone},
        {{u"\\cdots", u"\\vdots"}, &C::TypeTeXCommand, {TeXTypeCode(0x00B7, 3)}, B::kNone},
        {{u"\\ldots", u"\\dots"}, &C::TypeTeXCommand, {TeXTypeCode(u'.', 3)}, B::kNone},
        {{u"\\dot"}, &C::ParseTeXAccent, {9}, B::kAll},
        {{u"\\colon"}, &C::TypeTeXCommand, {TeXTypeCode(u':')}, B::kNone},
        {{u"{"}, &C::ParseTeXBraceGroup, {}, B::kAll},
        {{u"\\displaystyle", u"\\scriptstyle", u"\\hline", u"\\hfill", u"\\hfil", u"\\cases",
          u"\\bold"},
         &C::SkipTeXCommand,
         {},
         B::kWord},
    }));
    return table;
}
