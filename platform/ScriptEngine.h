#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/DeviceContext.h"
#include "platform/ScriptAnalysis.h"

// The complex-script operations the text layout needs: cutting text into script items with
// their bidirectional levels, shaping a run of one item into glyphs, the break opportunities of
// a run, and drawing shaped glyphs. What a run's glyphs say about its characters (logical
// widths, caret positions) and the visual order of runs are computed alike for every engine, in
// ScriptRunGeometry.h.

// One script item: the characters from `start` up to the next item's start (or the end of the
// text) share one script and one bidirectional level.
struct ScriptItem {
    int start = 0;
    ScriptAnalysis analysis;
};

// The glyph buffers of one shaped run. They serve run after run and grow as needed, so that
// shaping never fails for lack of room, however many glyphs a character makes.
struct ShapedRun {
    // Glyph ids in visual order (left to right), of face `face` of the font that was selected.
    std::vector<uint32_t> glyphs;
    std::vector<int32_t> advances;
    std::vector<GlyphOffset> offsets;
    // One entry per character: the first glyph of the character's cluster. The characters of a
    // cluster share their entry.
    std::vector<int32_t> clusters;
    int glyphCount = 0;
    int charCount = 0;
    // Sum of the advances.
    int width = 0;
    // 0: the selected font's own file; higher numbers its fallbacks for characters it lacks.
    int face = 0;
};

// Break attributes of a character, as bits.
constexpr uint8_t kSoftBreakBefore = 1;  // a line may break before this character
constexpr uint8_t kWhiteSpace = 2;       // breakable white space

enum class ShapeResult {
    Ok,
    // The font has no glyphs for the item's script; shaping with the undefined script (0)
    // always succeeds, showing missing glyphs as the font's empty box.
    ScriptNotInFont,
    Failed,
};

class ScriptEngine {
public:
    virtual ~ScriptEngine() = default;

    // The items of the text, in logical order, covering it: levels of a paragraph with a
    // left-to-right base, script runs with common and inherited characters joined to their
    // neighbours, every paragraph end (13) an item of its own; object placeholders (0) pass
    // through as neutral characters. False (items empty) when the text cannot be itemized.
    virtual bool Itemize(std::u16string_view text, std::vector<ScriptItem>& items) = 0;

    // Shapes and places the characters [start, start + length) of `context` (the whole
    // paragraph, so that letters join across the run's ends) with the font selected in dc:
    // glyphs in visual order, integer advances and offsets, the cluster map and the width.
    virtual ShapeResult Shape(DeviceContext& dc, std::u16string_view context, int start, int length,
                              const ScriptAnalysis& analysis, ShapedRun& out) = 0;

    // One attribute byte per character of the text, which is taken alone (no break is reported
    // before its first character).
    virtual void Break(std::u16string_view text, std::vector<uint8_t>& attributes) = 0;
};

// Draws a shaped run with the font and text colour selected in dc; (x, y) is the top-left
// corner of the run's text cell, as for TextOut. Underline and strike-out follow the font.
bool ScriptTextOut(DeviceContext& dc, int x, int y, const ShapedRun& run);

// The engine in use; never null. The default shapes with HarfBuzz, takes levels from FriBidi
// and break opportunities from ICU. Installing null puts the default back.
ScriptEngine& Scripts();
void SetScriptEngine(ScriptEngine* engine);

// Installs an engine for a scope and puts the previous one back.
class ScriptEngineScope {
public:
    explicit ScriptEngineScope(ScriptEngine& engine);
    ~ScriptEngineScope();
    ScriptEngineScope(const ScriptEngineScope&) = delete;
    ScriptEngineScope& operator=(const ScriptEngineScope&) = delete;

private:
    ScriptEngine* previous_;
};
