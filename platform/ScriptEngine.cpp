/*
 * Keeps the one engine choice that the whole process shares and passes shaped runs on to the
 * device context. A null choice stands for the default engine, which is built on first use.
 */
#include "platform/ScriptEngine.h"

#include "platform/ScriptHarfBuzzEngine.h"

namespace {

// Not owned: an installed engine must live until another takes its place.
ScriptEngine* current = nullptr;

ScriptEngine& DefaultEngine() {
    static ScriptHarfBuzzEngine engine;
    return engine;
}

}  // namespace

bool ScriptTextOut(DeviceContext& dc, int x, int y, const ShapedRun& run) {
    GlyphRun glyphs;
    glyphs.face = run.face;
    glyphs.glyphs = run.glyphs.data();
    glyphs.advances = run.advances.data();
    glyphs.offsets = run.offsets.data();
    glyphs.count = run.glyphCount;
    return dc.GlyphRunOut(x, y, glyphs);
}

ScriptEngine& Scripts() {
    return current ? *current : DefaultEngine();
}

void SetScriptEngine(ScriptEngine* engine) {
    current = engine;
}

ScriptEngineScope::ScriptEngineScope(ScriptEngine& engine) : previous_(current) {
    current = &engine;
}

ScriptEngineScope::~ScriptEngineScope() {
    current = previous_;
}
