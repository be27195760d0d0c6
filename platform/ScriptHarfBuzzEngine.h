#pragma once

#include "platform/ScriptEngine.h"

// The script engine of the editor: levels from FriBidi (one paragraph per 13, left-to-right
// base), scripts from HarfBuzz's script property, shaping with HarfBuzz on the file that draws
// the font (hinted as the screen shows it, so that advances agree with drawing), and line-break
// opportunities from ICU. Fonts and buffers are kept per thread; the engine itself holds no
// state, so one instance serves every thread.
class ScriptHarfBuzzEngine : public ScriptEngine {
public:
    bool Itemize(std::u16string_view text, std::vector<ScriptItem>& items) override;
    ShapeResult Shape(DeviceContext& dc, std::u16string_view context, int start, int length,
                      const ScriptAnalysis& analysis, ShapedRun& out) override;
    void Break(std::u16string_view text, std::vector<uint8_t>& attributes) override;
};
