#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "document/flow/Layout.h"
#include "document/layout/LayoutInvariants.h"
#include "platform/LogFont.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/ScriptFakeEngine.h"

// The document the converter's readers build into, and the check of what they built: it must
// keep the document's invariants and lay out and draw.

// Aborts when what was built breaks an invariant; lays it out and draws it.
inline void CheckReaderLayout(Editor::Layout& layout) {
    const std::string fault = Editor::CheckLayoutInvariants(layout);
    if (!fault.empty()) {
        std::fprintf(stderr, "invariant broken: %s\n", fault.c_str());
        std::abort();
    }
    RecordingDeviceContext dc;
    layout.RecalcAllWithObjects(&dc, 0, 0, 0);
    Editor::Layout::DrawProgress progress;
    layout.Draw(&dc, 0, 0, 1 << 20, 1 << 20, 1, 0, 0, &progress, 0, nullptr);
}

// A small document in known fonts, laid out by the fake script engine.
class ReaderFuzzDocument {
public:
    ReaderFuzzDocument() {
        static ScriptFakeEngine engine;
        static ScriptEngineScope scope(engine);
        const LOGFONTW textFont = MakeLogFont(u"Arial", -16);
        const LOGFONTW formulaFont = MakeLogFont(u"Times New Roman", -16, FW_NORMAL, true);
        layout.Reset(&textFont, 0, &formulaFont, 0x800000);
        layout.SetScale(1.0);
        layout.SetWidth(400, 1);
    }

    void Check() { CheckReaderLayout(layout); }

    Editor::Layout layout{nullptr, nullptr, 0, 0};
};
