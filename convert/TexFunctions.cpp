#include <array>
#include <string>
#include <vector>

#include "convert/HTMLConverter2.h"
#include "convert/LatexCharacters.h"
#include "convert/TexCommand.h"
#include "convert/TexTextOps.h"
#include "document/flow/Layout.h"
#include "document/objects/FormulaObject.h"
#include "formula/interface/ElementType.h"
#include "formula/interface/FormulaNotation.h"
#include "platform/Utf16.h"

// The TeX constructs of named functions, logarithms and limits: trigonometric functions and the
// special logarithms with an optional exponent and an operand, "\log" with an optional base,
// operator names that become user functions (or trigonometric ones they spell), named operators
// with an optional limit below, and "\lim". Elements are built and the caret moved in the build
// mode only; the blank mode overwrites what a construct read (the dispatch does it).

namespace {

constexpr char16_t kLogName[] = u"log";

// Operator names that spell a trigonometric function: the names of other languages, and the
// names of the functions themselves, as the writer spells those LaTeX has no command for.
struct SpelledFunction {
    std::u16string_view name;
    int typeCode;
};
constexpr std::array<SpelledFunction, 18> kSpelledFunctions = {{
    {u"tg", ElementType::kTan},
    {u"ctg", ElementType::kCot},
    {u"cosec", ElementType::kCosec},
    {u"arctg", ElementType::kArctan},
    {u"arcctg", ElementType::kArccot},
    {u"arccosec", ElementType::kArccsc},
    {u"sin", ElementType::kSin},
    {u"cos", ElementType::kCos},
    {u"tan", ElementType::kTan},
    {u"cot", ElementType::kCot},
    {u"sec", ElementType::kSec},
    {u"csc", ElementType::kCosec},
    {u"arcsin", ElementType::kArcsin},
    {u"arccos", ElementType::kArccos},
    {u"arctan", ElementType::kArctan},
    {u"arccot", ElementType::kArccot},
    {u"arcsec", ElementType::kArcsec},
    {u"arccsc", ElementType::kArccsc},
}};

// Words inside an operator name whose own argument is the name.
constexpr std::array<std::u16string_view, 4> kNameWrappers = {u"\\mathrm", u"\\mbox", u"\\textrm",
                                                              u"\\text"};

// The one character of text that the text of "\text" stands for, as the LaTeX writer spells it:
// a character that is no ASCII character, or a Cyrillic letter of the writer's font. Empty for
// any other text.
std::u16string SingleTextCharacter(std::u16string_view text) {
    size_t end = 0;
    const char32_t code = text.empty() ? 0 : NextCodePoint(text, end);
    if (code >= 0x80 && end == text.size() && (code < 0xD800 || code > 0xDFFF))
        return std::u16string(text);
    const std::u16string opening = u"\\" + std::u16string(latexchars::kCyrillicCommand) + u"{";
    if (!text.starts_with(opening) || !text.ends_with(u"}")) return {};
    const std::u16string_view digits =
        text.substr(opening.size(), text.size() - opening.size() - 1);
    if (digits.empty() || digits.size() > 3) return {};
    int slot = 0;
    for (char16_t digit : digits) {
        if (digit < u'0' || digit > u'9') return {};
        slot = slot * 10 + (digit - u'0');
    }
    const char32_t letter = latexchars::CyrillicOfSlot(slot);
    return letter ? std::u16string(1, static_cast<char16_t>(letter)) : std::u16string();
}

// "\limits_", then "_", each at most once, at the position: the position moves past them.
bool TakeLimitMarks(std::u16string_view source, int32_t& position) {
    const bool limits = TeXTakeKeyword(source, position, {u"\\limits_"});
    return TeXTakeKeyword(source, position, {u"_"}) || limits;
}

}  // namespace

std::u16string HTMLConverter2::TeXFunctionName(int typeCode) {
    const int index = typeCode - ElementType::kLog;
    if (index < 0 || index >= kFunctionNameCount) return {};
    if (!functionNames_[static_cast<size_t>(index)].empty())
        return functionNames_[static_cast<size_t>(index)];
    // The converter of the application is given no names: the notation in force names them,
    // that of the formula being built, else that of the document.
    const FormulaNotation* notation = nullptr;
    if (layout_) {
        const auto* formula =
            dynamic_cast<const Editor::FormulaObject*>(layout_->GetActiveObject());
        notation = formula ? &formula->GetNotation() : &layout_->GetNotation();
    }
    if (notation && !notation->functionNames[static_cast<size_t>(index)].empty())
        return notation->functionNames[static_cast<size_t>(index)];
    return std::u16string(DefaultFunctionName(typeCode));
}

void HTMLConverter2::InsertTeXNamedElement(int typeCode) {
    MEObjectParameter request(typeCode);
    request.Flag = 1;
    // The formula exists before its notation is asked for.
    EnsureTeXFormula();
    request.FunctionName = TeXFunctionName(typeCode);
    InsertMEObject(std::move(request));
}

// The body shared by the trigonometric functions, "\lg", "\ln" and the trigonometric operator
// names (code: the element type): an optional exponent, then the operand as the argument.
int HTMLConverter2::ParseTeXFunction(std::u16string& source, int32_t& position, int mode,
                                     int code) {
    const bool build = mode == kTeXBuild;
    if (build) InsertTeXNamedElement(code);
    SkipTeXSpacing(source, position, /*forward=*/true);
    if (TeXTakeKeyword(source, position, {u"\\limits^", u"^"})) {
        const TeXArgumentSpan exponent = FindTeXArgument(source, position);
        if (exponent.IsEmpty()) return 0;
        if (build) StepTeXCaret(TeXStep::kLeft);
        if (!FillTeXArgument(source, position, mode, exponent, /*rewrite=*/true)) return 0;
        if (build) StepTeXCaret(TeXStep::kRight);
    }
    if (!FillTeXOperand(source, position, mode, /*rewrite=*/true)) return 0;
    if (build) StepTeXCaret(TeXStep::kRight);
    return 1;
}

// "\log": a base after "_" makes a logarithm with a base, else the common logarithm; no
// exponent.
int HTMLConverter2::ParseTeXLog(std::u16string& source, int32_t& position, int mode, int) {
    const bool build = mode == kTeXBuild;
    SkipTeXSpacing(source, position, /*forward=*/true);
    if (TeXStartsWithAt(source, position, u"_")) {
        ++position;
        if (build) {
            MEObjectParameter request(ElementType::kLogarithm);
            request.FunctionName = kLogName;
            request.BaseFlag = 0;
            InsertMEObject(std::move(request));
            StepTeXCaret(TeXStep::kLeft);
        }
        const TeXArgumentSpan base = FindTeXArgument(source, position);
        if (base.IsEmpty()) return 0;
        if (!FillTeXArgument(source, position, mode, base, /*rewrite=*/true)) return 0;
        if (build) StepTeXCaret(TeXStep::kRight);
    } else if (build) {
        InsertTeXNamedElement(ElementType::kLog);
    }
    if (!FillTeXOperand(source, position, mode, /*rewrite=*/true)) return 0;
    if (build) StepTeXCaret(TeXStep::kRight);
    return 1;
}

// "\operatorname", "\mathop", "\mathbf", "\mathrm", "\mbox", "\textrm", "\text": a name that
// spells a trigonometric function makes one, any other a user function named by it; the text
// after it is read on by the dispatch.
int HTMLConverter2::ParseTeXOperatorName(std::u16string& source, int32_t& position, int mode,
                                         int code) {
    std::u16string name = TakeTeXArgumentText(source, position);
    if (code == kTeXTextOfItsOwn) {
        // One character of text is that character: the writer puts there what the fonts of
        // formulas lack.
        const std::u16string character = SingleTextCharacter(name);
        if (!character.empty()) {
            if (mode == kTeXBuild) {
                for (char16_t unit : character) TypeTeXChar(unit);
            }
            return 1;
        }
    }
    for (std::u16string_view wrapper : kNameWrappers) {
        if (!TeXWordAt(name, 0, wrapper)) continue;
        int32_t inner = static_cast<int32_t>(wrapper.size());
        name = TakeTeXArgumentText(name, inner);
        break;
    }
    for (const SpelledFunction& spelled : kSpelledFunctions) {
        if (name == spelled.name) return ParseTeXFunction(source, position, mode, spelled.typeCode);
    }
    if (mode != kTeXBuild) return 1;
    InsertMEObject(MEObjectParameter(ElementType::kDefFunc));
    int32_t at = 0;
    if (!ParseTeXLevel(name, at, kTeXBuild, TeXScope::kAll)) return 0;
    StepTeXCaret(TeXStep::kRight);
    return 1;
}

// "\max", "\min", "\sup", "\limsup", ... (code: how the name is shown and whether a limit is
// taken): a user function named by the keyword, within a row with a limit below when "_"
// follows; the text after it is read on by the dispatch.
int HTMLConverter2::ParseTeXNamedOperator(std::u16string& source, int32_t& position, int mode,
                                          int code) {
    std::u16string name = std::u16string(TeXKeywordBefore(source, position));
    if (code & kTeXShownAsMod) name = u"\\mod";
    // "\limsup" and "\liminf" are shown as two words.
    if (code & kTeXShownAsTwoWords) name.insert(4, 1, u' ');
    SkipTeXSpacing(source, position, /*forward=*/true);
    const bool limit = !(code & kTeXTakesNoLimit) && TakeLimitMarks(source, position);
    const bool build = mode == kTeXBuild;
    if (build) {
        if (limit) {
            MEObjectParameter rows(ElementType::kUpDownSequence);
            rows.Kind = kTeXRowBelow;
            InsertMEObject(std::move(rows));
        }
        InsertMEObject(MEObjectParameter(ElementType::kDefFunc));
        for (size_t i = 1; i < name.size(); ++i) TypeTeXChar(name[i]);
        StepTeXCaret(TeXStep::kRight);
    }
    if (!limit) return 1;
    const TeXArgumentSpan below = FindTeXArgument(source, position);
    if (below.IsEmpty()) return 0;
    if (build) StepTeXCaret(TeXStep::kDown);
    if (!FillTeXArgument(source, position, mode, below, /*rewrite=*/true)) return 0;
    if (build) StepTeXCaret(TeXStep::kRight);
    return 1;
}

// "\lim": with a subscript a limit element over the operand, without one a user function "lim".
int HTMLConverter2::ParseTeXLimit(std::u16string& source, int32_t& position, int mode, int) {
    const bool build = mode == kTeXBuild;
    SkipTeXSpacing(source, position, /*forward=*/true);
    if (!TakeLimitMarks(source, position)) {
        if (build) {
            InsertMEObject(MEObjectParameter(ElementType::kDefFunc));
            for (char16_t ch : std::u16string_view(u"lim")) TypeTeXChar(ch);
            StepTeXCaret(TeXStep::kRight);
        }
        return 1;
    }
    if (build) {
        MEObjectParameter limit(ElementType::kLimit);
        limit.Flag = 1;
        InsertMEObject(std::move(limit));
        // The new limit's lower row holds a template, "x" tending to infinity: it goes.
        StepTeXCaret(TeXStep::kLeft);
        for (int i = 0; i < 3 && layout_; ++i) layout_->Backspace(nullptr, nullptr);
    }
    const TeXArgumentSpan below = FindTeXArgument(source, position);
    if (below.IsEmpty()) return 0;
    if (!FillTeXArgument(source, position, mode, below, /*rewrite=*/true)) return 0;
    if (build) StepTeXCaret(TeXStep::kRight);
    if (!FillTeXOperand(source, position, mode, /*rewrite=*/true)) return 0;
    if (build) StepTeXCaret(TeXStep::kRight);
    return 1;
}

// The dispatch entries of these constructs, in test order (TexTables.h).
std::vector<TeXCommand> TeXTables::FunctionCommands() {
    using C = HTMLConverter2;
    using B = TeXBlank;
    return TeXCommandsOf({
        {{u"\\operatorname", u"\\mathop", u"\\mathbf", u"\\mathrm", u"\\mbox", u"\\textrm"},
         &C::ParseTeXOperatorName,
         {},
         B::kArgs},
        {{u"\\text"}, &C::ParseTeXOperatorName, {kTeXTextOfItsOwn}, B::kArgs},
        {{u"\\max", u"\\min", u"\\det", u"\\deg", u"\\arg", u"\\exp", u"\\dim", u"\\ker", u"\\hom",
          u"\\Pr", u"\\mod", u"\\bmod", u"\\pmod"},
         &C::ParseTeXNamedOperator,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kTeXShownAsMod, kTeXShownAsMod},
         B::kArgs},
        {{u"\\sup"}, &C::ParseTeXNamedOperator, {0}, B::kArgs},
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
        {{u"\\lim"}, &C::ParseTeXLimit, {}, B::kAll},
        {{u"\\log"}, &C::ParseTeXLog, {}, B::kAll},
        {{u"\\lg", u"\\ln"}, &C::ParseTeXFunction, {ElementType::kLog, ElementType::kLn}, B::kAll},
    });
}
