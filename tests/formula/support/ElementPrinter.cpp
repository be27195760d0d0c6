#include "support/ElementPrinter.h"

#include "formula/MESymbol.h"
#include "platform/Utf16.h"

namespace formulatest {

namespace {

std::string PrintSymbol(const MESymbol& symbol) {
    std::string out;
    if (symbol.GetCode() == MESymbol::kLineBreak) {
        out = "\\r";
    } else if (symbol.GetCode() != 0) {
        out = Utf16ToUtf8(std::u16string(1, symbol.GetCode()));
    }
    if (symbol.GetStyle() != MESymbol::kStylePlain) {
        out += "{" + std::to_string(symbol.GetStyle()) + "}";
    }
    return out;
}

}  // namespace

std::string PrintElement(const MEObject& element) {
    if (const auto* symbol = dynamic_cast<const MESymbol*>(&element)) return PrintSymbol(*symbol);
    return "?" + std::to_string(element.GetType());
}

}  // namespace formulatest
