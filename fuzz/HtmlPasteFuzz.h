#pragma once

#include <cstdint>
#include <string_view>

#include "ReaderDocumentFuzz.h"
#include "convert/HTMLConverter2.h"
#include "document/flow/Layout.h"
#include "platform/LogFont.h"
#include "platform/MemoryStream.h"
#include "platform/ScriptFakeEngine.h"

// Reads UTF-8 HTML into a small document as a paste reads it, then lays it out and draws it: the
// reader must finish on every source, and what it builds must keep the document sound. No
// picture is fetched: no folder for pictures is given.
inline void PasteHtmlAndCheck(std::string_view html) {
    static ScriptFakeEngine engine;
    static ScriptEngineScope scope(engine);
    const LOGFONTW textFont = MakeLogFont(u"Arial", -16);
    const LOGFONTW formulaFont = MakeLogFont(u"Times New Roman", -19);

    Editor::Layout layout(nullptr, nullptr, 0, 0);
    layout.Reset(&textFont, 0x800000, &formulaFont, 0xFF0000);
    layout.SetScale(1.0);
    layout.SetWidth(400, 1);
    HTMLConverter2 converter(HTMLConverter2::FunctionNames{}, false, u"english");
    MemoryStream units;
    HTMLConverter2::DecodeUTF8(reinterpret_cast<const uint8_t*>(html.data()),
                               static_cast<int64_t>(html.size()), units);
    converter.ReadHTML(units, layout, true);
    CheckReaderLayout(layout);
}
