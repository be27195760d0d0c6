#include "support/ElementPrinter.h"

#include "formula/MESequence.h"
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

std::string Print(const MEObject& element, bool onCaretPath);

std::string PrintRow(const MESequence& row, bool onCaretPath) {
    const int caret = row.GetCaret();
    const int anchor = row.GetAnchor();
    auto marks = [&](int i) {
        std::string m;
        if (!onCaretPath) return m;
        if (anchor == i && anchor != caret) m += "^";
        if (caret == i) m += "|";
        return m;
    };
    std::string out = "S[";
    for (int i = 0; i <= row.GetCount(); ++i) {
        const std::string m = marks(i);
        if (i > 0 && i < row.GetCount() && m.empty()) out += ",";
        out += m;
        if (i < row.GetCount()) out += Print(*row.GetAt(i), onCaretPath && i == caret);
    }
    return out + "]";
}

std::string Print(const MEObject& element, bool onCaretPath) {
    if (const auto* symbol = dynamic_cast<const MESymbol*>(&element)) return PrintSymbol(*symbol);
    if (const auto* row = dynamic_cast<const MESequence*>(&element)) {
        return PrintRow(*row, onCaretPath);
    }
    return "?" + std::to_string(element.GetType());
}

}  // namespace

std::string PrintElement(const MEObject& element) {
    return Print(element, true);
}

}  // namespace formulatest
