#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "convert/HTMLConverter2.h"
#include "document/Layout.h"
#include "document/LayoutInvariants.h"
#include "platform/LogFont.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/ScriptFakeEngine.h"
#include "platform/Utf16.h"

// A TeX formula (UTF-8) is built into a small document, which is then laid out and drawn: the
// parser must finish on every text, and what it builds must keep the document sound.

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScriptFakeEngine engine;
    static ScriptEngineScope scope(engine);
    const LOGFONTW textFont = MakeLogFont(u"Arial", -16);
    const LOGFONTW formulaFont = MakeLogFont(u"Times New Roman", -16, FW_NORMAL, true);

    Editor::Layout layout(nullptr, nullptr, 0, 0);
    layout.Reset(&textFont, 0, &formulaFont, 0x800000);
    layout.SetScale(1.0);
    layout.SetWidth(400, 1);
    HTMLConverter2 converter(HTMLConverter2::FunctionNames{}, false, u"english");
    converter.SetTargetLayout(&layout);
    const std::u16string tex =
        Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
    converter.InsertTeXFormula(tex);
    converter.InsertTeXFormula(u"x");

    const std::string fault = Editor::CheckLayoutInvariants(layout);
    if (!fault.empty()) {
        std::fprintf(stderr, "invariant broken: %s\n", fault.c_str());
        std::abort();
    }
    RecordingDeviceContext dc;
    layout.RecalcAllWithObjects(&dc, 0, 0, 0);
    Editor::Layout::DrawProgress progress;
    layout.Draw(&dc, 0, 0, 1 << 20, 1 << 20, 1, 0, 0, &progress, 0, nullptr);
    return 0;
}
