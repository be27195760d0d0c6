#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "document/objects/FormulaObject.h"
#include "platform/LogFont.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "support/KeyScript.h"

namespace documenttest {

// The document version records are written with in the tests.
constexpr int kFormulaRecordVersion = 14;
constexpr COLORREF kFormulaColor = RGB(0x20, 0x40, 0x80);

// The font pair a paragraph gives a new formula: entry 0 Times New Roman upright, entry 1 the
// same italic. Recording metrics of -16: ascent 16, descent 4, advance 8.
inline LOGFONTW FormulaFont(int height = -16) {
    return MakeLogFont(u"Times New Roman", height);
}
inline LOGFONTW LatinFont(int height = -16) {
    return MakeLogFont(u"Times New Roman", height, FW_NORMAL, true);
}

// A formula with the fixture's fonts, the keys typed into its root row (key names as
// formulatest::PlayKeys reads them), and then the fixture's colour for the whole tree.
inline std::unique_ptr<Editor::FormulaObject> TypedFormula(std::string_view keys,
                                                           int fontHeight = -16) {
    auto formula = std::make_unique<Editor::FormulaObject>(nullptr);
    formula->SetFonts(FormulaFont(fontHeight), LatinFont(fontHeight));
    formulatest::PlayKeys(*formula->GetRootRow(), keys, &formula->GetNotation());
    formula->SetColor(kFormulaColor);
    return formula;
}

inline std::vector<uint8_t> SavedObject(const Editor::ExtObject& object, int withMetrics) {
    MemoryStream stream;
    RecordWriter writer(stream);
    if (!object.Save(writer, kFormulaRecordVersion, withMetrics)) return {};
    return stream.TakeData();
}

struct LoadedFormula {
    std::unique_ptr<Editor::FormulaObject> formula;
    int answer = 0;
    // Bytes left behind the record.
    int64_t rest = 0;
};

inline LoadedFormula LoadFormula(const std::vector<uint8_t>& bytes, int withMetrics) {
    MemoryStream stream(bytes);
    RecordReader reader(stream);
    LoadedFormula out{std::make_unique<Editor::FormulaObject>(nullptr)};
    out.answer = out.formula->Load(reader, u"", kFormulaRecordVersion, withMetrics);
    out.rest = reader.Remaining();
    return out;
}

}  // namespace documenttest
