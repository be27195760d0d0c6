// Turning typed letter runs into function elements, and unwrapping redundant brackets.
#include <unicode/uchar.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "formula/interface/ElementLimits.h"
#include "formula/interface/ElementType.h"
#include "formula/interface/FormulaNotation.h"
#include "formula/record/ElementFactory.h"
#include "formula/row/MESequence.h"
#include "formula/row/MESymbol.h"

struct RecognizedName {
    std::u16string_view letters;  // upper case
    int type;                     // the request's type; 0 for the π symbol
    int nameOf;                   // the type code whose notation name the element shows; 0: none
    std::u16string_view fixedName;
};

namespace {

using ElementType::kArccos, ElementType::kArccot, ElementType::kArccsc, ElementType::kArcsec,
    ElementType::kArcsin, ElementType::kArctan, ElementType::kCos, ElementType::kCosec,
    ElementType::kCot, ElementType::kSec, ElementType::kSin, ElementType::kTan;

// Looked for in this order; a name found is taken before those after it.
constexpr RecognizedName kFunctionNames[] = {
    {u"ARCCOS", kArccos, kArccos, {}},
    {u"ARCSIN", kArcsin, kArcsin, {}},
    {u"ARCTAN", kArctan, kArctan, {}},
    {u"ARCCTG", kArccot, kArccot, {}},
    {u"ARCTG", kArctan, kArctan, {}},
    {u"ARCCOT", kArccot, kArccot, {}},
    {u"ARCSEC", kArcsec, kArcsec, {}},
    {u"ARCCSC", kArccsc, kArccsc, {}},
    {u"SIN", kSin, kSin, {}},
    {u"COS", kCos, kCos, {}},
    {u"TAN", kTan, kTan, {}},
    {u"CTG", kCot, kCot, {}},
    {u"TG", kTan, kTan, {}},
    {u"COT", kCot, kCot, {}},
    {u"SEC", kSec, kSec, {}},
    {u"CSC", kCosec, kCosec, {}},
    {u"LOG", ElementType::kLogarithm, ElementType::kLog, {}},
    {u"LG", ElementType::kLog, ElementType::kLog, {}},
    {u"LN", ElementType::kLn, ElementType::kLn, {}},
    {u"SQRT", ElementType::kRoot, 0, {}},
    {u"SQR", ElementType::kRoot, 0, {}},
    {u"POWER", ElementType::kPower, 0, {}},
    {u"INDEX", ElementType::kIndex, 0, {}},
    {u"RANK", ElementType::kDefFunc, 0, u"rank"},
    {u"PI", 0, 0, {}},
};

constexpr std::u16string_view kSquareRootShort = u"SQR";

char16_t UpperCase(char16_t c) {
    const UChar32 upper = u_toupper(c);
    return upper <= 0xFFFF ? static_cast<char16_t>(upper) : c;
}

const MESymbol* PlainSymbol(const MEObject* element) {
    const auto* symbol = dynamic_cast<const MESymbol*>(element);
    return symbol && symbol->GetStyle() == MESymbol::kStylePlain ? symbol : nullptr;
}

bool IsDigit(int c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

void MESequence::RecognizeFunctionNames(const FormulaNotation* notation) {
    if (!ElementLimits::MayHoldChildren(*this)) return;
    RecognizeFrom(0, notation);
}

// The letters are collected from the start of a run; a name is taken as soon as its last letter
// is added, so it always ends the text collected so far. Any element or non-plain symbol ends
// the run, and the recognition starts again after it, as it does after a name.
void MESequence::RecognizeFrom(int s, const FormulaNotation* notation) {
    struct Found {
        int at;
        const RecognizedName* name;
    };
    std::vector<Found> found;
    std::u16string text;
    for (int i = s; i < GetCount(); ++i) {
        MEObject* child = children_[static_cast<size_t>(i)].get();
        const MESymbol* symbol = PlainSymbol(child);
        if (!symbol) {
            if (child->GetType() != ElementType::kSymbol) child->RecognizeFunctionNames(notation);
            text.clear();
            continue;
        }
        text.push_back(UpperCase(symbol->GetCode()));
        for (const RecognizedName& name : kFunctionNames) {
            if (!std::u16string_view(text).ends_with(name.letters)) continue;
            if (name.letters == kSquareRootShort) {
                const MESymbol* next = PlainSymbol(GetAt(i + 1));
                if (next && next->GetCode() == u't') continue;
            }
            if (!CanBuildHere(name)) continue;
            found.push_back({i + 1 - static_cast<int>(name.letters.size()), &name});
            text.clear();
            break;
        }
    }
    // The last name first: each name then takes its argument from a rest already recognised.
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        BuildFunction(it->at, *it->name, notation);
    }
}

bool MESequence::CanBuildHere(const RecognizedName& name) const {
    if (name.type == 0) return true;
    return ElementFactory::Instance().CanBuild(name.type) && ElementLimits::MayNestElements(*this);
}

void MESequence::BuildFunction(int at, const RecognizedName& name,
                               const FormulaNotation* notation) {
    const int letters = static_cast<int>(name.letters.size());
    if (name.type != 0) {
        // The scripts and the argument go into the new element's parts; where they would lie
        // too deep there, the letters stay letters.
        const int from = at + letters;
        const int scripts = FindScriptsAfterName(from, name.type).count;
        const int taken = scripts + ArgumentLength(from + scripts);
        const std::span<const std::unique_ptr<MEObject>> children(children_);
        if (!ElementLimits::MayNestInPart(*this, children.subspan(from, taken))) return;
    }
    const auto first = children_.begin() + at;
    children_.erase(first, first + letters);
    CollectNestedChildren();
    if (name.type == 0) {
        caret_ = anchor_ = at;
        TypeChar(0, MESymbol::kStylePi, nullptr);
        return;
    }
    MEObjectParameter request(name.type);
    if (name.nameOf != 0) {
        request.FunctionName = notation ? notation->functionNames[static_cast<size_t>(
                                              name.nameOf - FormulaNotation::kFirstFunction)]
                                        : std::u16string(DefaultFunctionName(name.nameOf));
    } else {
        request.FunctionName = name.fixedName;
    }
    if (name.type == ElementType::kLogarithm) {
        request.BaseFlag = notation ? notation->dutchLogarithm : 0;
    }
    ScriptRows scripts = TakeScriptsAfterName(at, name.type);
    // A logarithm without a base is the common logarithm.
    if (name.type == ElementType::kLogarithm && !scripts.base) request.TypeCode = ElementType::kLog;

    const int n = ArgumentLength(at);
    caret_ = at;
    PlaceAnchor(at + n);
    Insert(std::move(request));
    if (MEObject* function = GetAt(caret_)) {
        function->UnwrapSoleBrackets();
        PlaceScripts(*function, scripts);
    }
}

MESequence::ScriptsFound MESequence::FindScriptsAfterName(int at, int type) const {
    ScriptsFound found;
    const MEObject* next = GetAt(at);
    if (type == ElementType::kLogarithm && next) {
        if (next->GetType() == ElementType::kPowerIndex) {
            found = {next->GetScript(Script::kIndex), next->GetScript(Script::kExponent), 1};
        } else if (next->GetType() == ElementType::kIndex) {
            found = {next->GetScript(Script::kIndex), nullptr, 1};
        }
    }
    const bool function = type >= ElementType::kLogarithm && type <= ElementType::kArccsc;
    next = GetAt(at + found.count);
    if (function && !found.exponent && next && next->GetType() == ElementType::kPower) {
        found.exponent = next->GetScript(Script::kExponent);
        ++found.count;
    }
    return found;
}

MESequence::ScriptRows MESequence::TakeScriptsAfterName(int at, int type) {
    const ScriptsFound found = FindScriptsAfterName(at, type);
    auto copyOf = [](const MESequence* row) {
        return row ? std::make_unique<MESequence>(*row, nullptr) : nullptr;
    };
    ScriptRows scripts{copyOf(found.base), copyOf(found.exponent)};
    for (int i = 0; i < found.count; ++i) DeleteAt(at);
    return scripts;
}

void MESequence::PlaceScripts(MEObject& function, ScriptRows& scripts) {
    function.TakeScripts(std::move(scripts.base), std::move(scripts.exponent));
}

// The digits from i on and the letter that ends them (2x), or else the one child at i.
int MESequence::ArgumentLength(int i) const {
    if (i < 0 || i >= GetCount()) return 0;
    auto codeAt = [this](int j) -> int {
        const auto* symbol = dynamic_cast<const MESymbol*>(GetAt(j));
        return symbol ? symbol->GetCode() : -1;
    };
    int end = i;
    while (end < GetCount() && IsDigit(codeAt(end))) ++end;
    if (end == i) return 1;
    int n = end - i;
    const int after = codeAt(end);
    if (after >= u'A' && after <= u'z') ++n;
    return std::min(n, GetCount() - i);
}

// An only child that is a pair of brackets gives its content, the one part it holds, to this row.
void MESequence::UnwrapSoleBrackets() {
    if (GetCount() == 1 && children_.front()->GetType() == ElementType::kBrackets) {
        AppendClonesOf(static_cast<const MESequence&>(*children_.front()->GetChild(0)));
        DeleteAt(0);
        // The caret stood before or after the brackets; it stays within what came out of them.
        caret_ = std::min(caret_, GetCount());
        PlaceAnchor(std::min(anchor_, GetCount()));
    }
    for (auto& child : children_) child->UnwrapSoleBrackets();
}
