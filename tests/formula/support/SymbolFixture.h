#pragma once

#include <memory>
#include <string>

#include "formula/glyphs/FormulaFontSet.h"
#include "formula/row/MESymbol.h"
#include "platform/LogFont.h"
#include "platform/RecordingDeviceContext.h"

namespace formulatest {

// A recording device context with a formula's font pair selected into it, as the embedded
// formula sets it up before a measure or draw pass. Entry 0 is Times New Roman -16 upright in
// the default character set; entry 1 Times New Roman -20 italic in the ANSI set, so that the
// log tells the entries and the character-set rules apart.
struct SymbolFixture {
    explicit SymbolFixture(int normalHeight = -16, int latinHeight = -20) {
        normal = MakeLogFont(u"Times New Roman", normalHeight);
        latin = MakeLogFont(u"Times New Roman", latinHeight, FW_NORMAL, true, ANSI_CHARSET);
        fonts.SetPair(normal, latin);
        fonts.SelectInto(dc);
        dc.ClearLog();
    }

    std::unique_ptr<MESymbol> Measured(char16_t code, int style) {
        auto symbol = std::make_unique<MESymbol>(nullptr);
        symbol->SetCode(code);
        symbol->SetStyle(style);
        symbol->Measure(dc, fonts, nullptr);
        return symbol;
    }

    LOGFONTW normal;
    LOGFONTW latin;
    RecordingDeviceContext dc;
    FormulaFontSet fonts;
};

// The log line of selecting the font.
inline std::string SelectLine(const std::string& face, int height, int italic, int charset) {
    return "SelectFont(" + face + "," + std::to_string(height) + ",400," + std::to_string(italic) +
           "," + std::to_string(charset) + ")";
}

}  // namespace formulatest
